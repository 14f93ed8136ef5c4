#include <array>
#include <string_view>

#include "core/build_error.h"
#include "core/fatal_error.h"
#include "motions/motion_generators.h"

namespace quorvel {
namespace {

void EmitWheel(WordWriter& out, const MotionFileLines& motions, const std::string& name, const std::string&) {
    EmitWheelMotion(out, motions, name);
}

void EmitGear(WordWriter& out, const MotionFileLines& motions, const std::string& name, const std::string&) {
    GenerateGearCode(out, motions, name);
}

struct MotionType {
    std::string_view type;
    MotionGenerator generator;
};

constexpr std::array<MotionType, 12> kMotionTypes = {{
    {"ELEVATOR", EmitSurfaceMotion},
    {"RUDDER", EmitSurfaceMotion},
    {"AILERON", EmitSurfaceMotion},
    {"FLAP", EmitSurfaceMotion},
    {"SPOILER", EmitSurfaceMotion},
    {"ELEVON", EmitSurfaceMotion},
    {"RUDDERVATOR", EmitSurfaceMotion},
    {"CUSTOMP", EmitCustomMotion},
    {"CUSTOMB", EmitCustomMotion},
    {"CUSTOMH", EmitCustomMotion},
    {"WHEEL", EmitWheel},
    {"GEAR", EmitGear},
}};

}  // namespace

MotionGenerator GeneratorOf(std::string_view upperType) {
    for (const MotionType& motion : kMotionTypes) {
        if (motion.type == upperType) return motion.generator;
    }
    return nullptr;
}

bool IsMotionType(std::string_view upperType) { return GeneratorOf(upperType) != nullptr; }

std::vector<std::string> MotionFieldCheck::WarningsOf(const std::string& name, const std::string& upperType) {
    const MotionGenerator generate = GeneratorOf(upperType);
    if (!generate) return {};
    if (!recordsByName_) {
        recordsByName_.emplace();
        for (std::string& line : ReadMotionFileLines(programFolder_).lines) {
            const auto colon = line.find(':');
            if (colon != std::string::npos) (*recordsByName_)[line.substr(0, colon)].push_back(std::move(line));
        }
    }
    const auto records = recordsByName_->find(name);
    if (records == recordsByName_->end()) return {};
    const MotionFileLines own{true, records->second};
    WordWriter scratch;
    try {
        generate(scratch, own, name, upperType);
    } catch (const BuildError&) {
        return {};
    } catch (const FatalError&) {
        return {};
    }
    return own.fieldWarnings;
}

}  // namespace quorvel
