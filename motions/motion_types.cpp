/*
 * Maps each macro shape to the generator that builds it, and runs those generators on a scratch
 * writer to collect field warnings without building. MotionFieldCheck reads the motions file on
 * its first call for a shape that has a generator, groups the records by the text before their
 * first colon, and serves every later call from that map.
 */
#include "core/build_error.h"
#include "core/fatal_error.h"
#include "motions/motion_generators.h"

namespace quorvel {
namespace {

// Adapters that give the wheel and gear generators the MotionGenerator signature by ignoring the
// shape.
void EmitWheel(WordWriter& out, const MotionFileLines& motions, const std::string& name, MacroShape) {
    EmitWheelMotion(out, motions, name);
}

void EmitGear(WordWriter& out, const MotionFileLines& motions, const std::string& name, MacroShape) {
    GenerateGearCode(out, motions, name);
}

}  // namespace

MotionGenerator GeneratorOf(MacroShape shape) {
    switch (shape) {
        case MacroShape::Elevator:
        case MacroShape::Rudder:
        case MacroShape::Aileron:
        case MacroShape::Flap:
        case MacroShape::Spoiler:
        case MacroShape::Elevon:
        case MacroShape::Ruddervator: return EmitSurfaceMotion;
        case MacroShape::CustomP:
        case MacroShape::CustomB:
        case MacroShape::CustomH: return EmitCustomMotion;
        case MacroShape::Wheel: return EmitWheel;
        case MacroShape::Gear: return EmitGear;
        case MacroShape::Range:
        case MacroShape::Mask:
        case MacroShape::SpecialRange:
        case MacroShape::SpecialMask:
        case MacroShape::Other: return nullptr;
    }
    return nullptr;
}

std::vector<std::string> MotionFieldCheck::WarningsOf(const std::string& name, MacroShape shape) {
    const MotionGenerator generate = GeneratorOf(shape);
    if (!generate) return {};
    if (!recordsByName_) {
        recordsByName_.emplace();
        // Lines are moved out of the temporary read; a line without a colon is dropped, and an
        // unreadable file leaves the map empty for the rest of the object's life.
        for (std::string& line : ReadMotionFileLines(programFolder_).lines) {
            const auto colon = line.find(':');
            if (colon != std::string::npos) (*recordsByName_)[line.substr(0, colon)].push_back(std::move(line));
        }
    }
    const auto records = recordsByName_->find(name);
    if (records == recordsByName_->end()) return {};
    // Holds only this name's records; fieldWarnings is mutable, so the generator adds to it
    // through the const reference, and what it writes to scratch is discarded.
    const MotionFileLines own{true, records->second};
    WordWriter scratch;
    try {
        generate(scratch, own, name, shape);
    } catch (const BuildError&) {
        return {};
    } catch (const FatalError&) {
        return {};
    }
    return own.fieldWarnings;
}

}  // namespace quorvel
