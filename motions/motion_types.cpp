#include <array>
#include <string_view>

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

}  // namespace quorvel
