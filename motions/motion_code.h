#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/word_writer.h"
#include "motions/motion_file.h"
#include "motions/motion_generators.h"

// Pieces shared by the four motion code generators.
namespace quorvel::motion_code {

// A transform call with its return: opcode, distance, nine operands, return.
inline constexpr std::uint16_t kTransformCallBytes = 24;
// Four chained transform calls.
inline constexpr std::uint16_t kChainBytes = 4 * kTransformCallBytes;
inline constexpr std::uint16_t kRangeTestBytes = 10;
inline constexpr std::uint16_t kJumpBytes = 4;
inline constexpr std::uint16_t kReturnBytes = 2;

// The control variables that surfaces and steerable wheels follow.
inline constexpr std::uint16_t kRudderVariable = 0x004C;
inline constexpr std::uint16_t kAileronVariable = 0x006A;

void WriteRangeTest(WordWriter& out, std::uint16_t skip, std::uint16_t variable, std::uint16_t low, std::uint16_t high);
void WriteJump(WordWriter& out, std::uint16_t distance);

// The nine operands of a transform call. Each is a whole number (a converted
// coordinate or angle, or a fixed word) and reaches the output by the word
// output path, so a negative conversion result becomes 0xFFFF.
struct Transform {
    double x = 0;
    double y = 0;
    double z = 0;
    double pitch = 0;
    double pitchVariable = 0;
    double bank = 0;
    double bankVariable = 0;
    double heading = 0;
    double headingVariable = 0;
};

void WriteTransformCall(WordWriter& out, const Transform& operands, std::uint16_t distance = kTransformCallBytes);

struct Point {
    double x = 0;
    double y = 0;
    double z = 0;

    Point operator-() const { return {-x, -y, -z}; }
};

// The opening call of a chain: to the point, turned by the bank word.
Transform MoveTo(const Point& point, double bankWord = 0);
double AngleWord(double degrees);

// The surface block: to the hinge point banked, swept, sweep and bank undone
// with the heading driven by variable, back from the hinge point.
void WriteSurfaceBlock(WordWriter& out, const Point& hinge, double sweepDegrees, double bankDegrees,
                       std::uint16_t variable);

// The record of one motion as a generator reads it. Refuses (BuildError,
// naming the motion) a missing motions.dat, a missing record and a record
// with fewer fields than the generator reads.
class GeneratorRecord {
public:
    GeneratorRecord(const MotionFileLines& motions, const std::string& name, const std::string& key, int fieldsRead);

    const std::string& Text(int field) const;
    // The field's leading number; a field not read as written adds its
    // warning to the motion file's fieldWarnings.
    double Number(int field) const;
    // The number rounded to a whole number, halves to even.
    double Whole(int field) const;
    Point Hinge() const;

    [[noreturn]] void RefuseOptions() const;

private:
    std::string name_;
    std::vector<std::string>* fieldWarnings_;
    std::array<std::string, MotionRecord::kFieldCount> fields_;
};

}  // namespace quorvel::motion_code
