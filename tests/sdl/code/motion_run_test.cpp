// What every generated motion must do when its code runs: at rest it leaves
// the part where FSDS put it; moved, it turns the part about its hinge line
// through the hinge point by the variable's angle, in the direction its side
// and reverse flags say. Tested over many generated records of every kind.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

#include "core/word_writer.h"
#include "motions/motion_generators.h"
#include "sdl/code/sdl_run.h"

namespace quorvel {
namespace {

using Matrix = std::array<Vector3, 3>;

constexpr double kCoordinateStep = 0.0064103;
constexpr double kUnitsTolerance = 10 * kCoordinateStep;
constexpr double kRotationTolerance = 2e-3;  // about a tenth of a degree
constexpr std::int16_t kFortyFiveDegrees = 8192;
constexpr std::int16_t kGearDown = 16384;

constexpr VariableName Own(std::uint16_t word) { return {VariableSpace::Aircraft, word}; }
constexpr VariableName kOnGround{VariableSpace::Global, 0x07D4};

std::string Number(double value) {
    std::string text = std::to_string(value);
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
    return text == "-0" ? "0" : text;
}

std::string Fields(const std::vector<std::string>& fields) {
    std::string line;
    for (const auto& field : fields) line += field + ":";
    return line;
}

MotionFileLines Lines(const std::string& record) { return {true, {";Motions Data File", record}}; }

// Rodrigues' formula: the turn by degrees about axis, in the sense in which a
// positive heading turns +Z toward +X, a positive pitch +Y toward +Z and a
// positive bank +X toward +Y.
Matrix Rotation(Vector3 axis, double degrees) {
    const double length = std::sqrt(axis[0] * axis[0] + axis[1] * axis[1] + axis[2] * axis[2]);
    for (double& a : axis) a /= length;
    const double radians = degrees * std::numbers::pi / 180, c = std::cos(radians), s = std::sin(radians);
    const auto [x, y, z] = axis;
    return {{{c + x * x * (1 - c), x * y * (1 - c) - z * s, x * z * (1 - c) + y * s},
             {y * x * (1 - c) + z * s, c + y * y * (1 - c), y * z * (1 - c) - x * s},
             {z * x * (1 - c) - y * s, z * y * (1 - c) + x * s, c + z * z * (1 - c)}}};
}

Vector3 Times(const Matrix& m, const Vector3& v) {
    Vector3 r{};
    for (std::size_t i = 0; i < 3; ++i) r[i] = m[i][0] * v[0] + m[i][1] * v[1] + m[i][2] * v[2];
    return r;
}

const Vector3 kX{1, 0, 0}, kY{0, 1, 0}, kZ{0, 0, 1};

// The line a pitch, bank or heading turns about once the outer turns are made.
Vector3 Turned(Vector3 axis, const std::vector<std::pair<Vector3, double>>& outerFirst) {
    for (auto it = outerFirst.rbegin(); it != outerFirst.rend(); ++it)
        axis = Times(Rotation(it->first, it->second), axis);
    return axis;
}

double Distance(const Matrix& a, const Matrix& b) {
    double most = 0;
    for (std::size_t i = 0; i < 3; ++i) {
        for (std::size_t j = 0; j < 3; ++j) most = std::max(most, std::abs(a[i][j] - b[i][j]));
    }
    return most;
}

double Distance(const Vector3& a, const Vector3& b) {
    return std::max({std::abs(a[0] - b[0]), std::abs(a[1] - b[1]), std::abs(a[2] - b[2])});
}

bool AtRest(const SdlRun& run) {
    return run.drawn && Distance(run.placement.rotation, Rotation(kX, 0)) < kRotationTolerance &&
           Distance(run.placement.translation, {0, 0, 0}) < kUnitsTolerance;
}

// +1 or -1: the sense in which the run turns the part about axis through
// hinge by degrees; 0 when the hinge moves or the part turns otherwise.
int SenseOfTurn(const SdlRun& run, const Vector3& hinge, const Vector3& axis, double degrees) {
    if (!run.drawn || Distance(run.placement.Apply(hinge), hinge) > kUnitsTolerance) return 0;
    if (Distance(run.placement.rotation, Rotation(axis, degrees)) < kRotationTolerance) return 1;
    if (Distance(run.placement.rotation, Rotation(axis, -degrees)) < kRotationTolerance) return -1;
    return 0;
}

SdlRun RunWith(const std::string& code, const std::vector<std::pair<VariableName, std::int16_t>>& set) {
    VariableValues values;
    for (const auto& [variable, value] : set) values.Set(variable, value);
    return RunSdl(code, SdlKind::Aircraft, values);
}

// How the right surface moves against the left when the right one is the left
// one's mirror image (its X and bank negated): elevators, flaps and spoilers as
// mirror images (both trailing edges down together); ailerons against their
// mirror image (one up, one down), and twin rudders too (both to one side).
enum class Pair { AsMirrorImages, AgainstMirrorImages };

struct SurfacePass {
    std::uint16_t variable;
    Pair pair;
};

struct SurfaceKind {
    std::string tag;
    std::string type;
    std::vector<SurfacePass> passes;
};

const std::vector<SurfaceKind>& SurfaceKinds() {
    static const std::vector<SurfaceKind> kinds = {
        {"Elevator", "ELEVATOR", {{0x004E, Pair::AsMirrorImages}}},
        {"Rudder", "RUDDER", {{0x004C, Pair::AgainstMirrorImages}}},
        {"Aileron", "AILERON", {{0x006A, Pair::AgainstMirrorImages}}},
        {"Flap", "FLAP", {{0x006C, Pair::AsMirrorImages}}},
        {"Spoiler", "SPOILER", {{0x007C, Pair::AsMirrorImages}}},
        {"Elevon", "ELEVON", {{0x006A, Pair::AgainstMirrorImages}, {0x004E, Pair::AsMirrorImages}}},
        {"Ruddervator", "RUDDERVATOR", {{0x004C, Pair::AgainstMirrorImages}, {0x004E, Pair::AsMirrorImages}}},
    };
    return kinds;
}

struct Surface {
    Vector3 hinge;
    double sweep;
    double bank;
};

// Left surfaces; a bank of 90 is a level hinge line, 0 an upright one.
const std::vector<Surface> kLeftSurfaces = {
    {{-2.5, 0.5, -12.25}, 0, 90}, {{-6, -0.3, 1.5}, 12, 84}, {{-1, 2, -10}, 30, 0}, {{-3, 1, -11}, -5, 40}};

std::string SurfaceRecord(const SurfaceKind& kind, const Surface& s, bool left, int reverse) {
    return Fields({"S(" + kind.tag + ")", kind.type, Number(s.hinge[0]), Number(s.hinge[1]), Number(s.hinge[2]),
                   Number(s.sweep), "0", Number(s.bank), "0", "0", "0", left ? "1" : "0", left ? "0" : "1",
                   std::to_string(reverse), "0", "0", "0", "0"});
}

Surface Mirrored(const Surface& s) { return {{-s.hinge[0], s.hinge[1], s.hinge[2]}, s.sweep, -s.bank}; }

std::string SurfaceCode(const SurfaceKind& kind, const std::string& record) {
    WordWriter out;
    EmitSurfaceMotion(out, Lines(record), "S(" + kind.tag + ")", ShapeOfType(kind.type));
    return out.bytes();
}

// The hinge line: the upright turned by the sweep (a pitch), then by the bank.
Vector3 HingeLine(const Surface& s) { return Turned(kY, {{kZ, s.bank}, {kX, s.sweep}}); }

TEST(MotionRun, SurfacesRestAtZeroAndTurnAboutTheirHingeAsSideAndReverseSay) {
    int records = 0;
    for (const SurfaceKind& kind : SurfaceKinds()) {
        for (const Surface& left : kLeftSurfaces) {
            for (std::size_t pass = 0; pass < kind.passes.size(); ++pass) {
                int sense[2][2] = {};  // [left][reverse]
                for (const bool isLeft : {true, false}) {
                    const Surface surface = isLeft ? left : Mirrored(left);
                    for (const int reverse : {0, 1}) {
                        const std::string record = SurfaceRecord(kind, surface, isLeft, reverse);
                        SCOPED_TRACE(record);
                        const std::string code = SurfaceCode(kind, record);
                        ++records;
                        EXPECT_TRUE(AtRest(RunWith(code, {})));
                        const SdlRun moved = RunWith(code, {{Own(kind.passes[pass].variable), kFortyFiveDegrees}});
                        int& s = sense[isLeft ? 1 : 0][reverse];
                        s = SenseOfTurn(moved, surface.hinge, HingeLine(surface), 45);
                        EXPECT_NE(s, 0) << FormatTrace(moved);
                    }
                }
                SCOPED_TRACE(SurfaceRecord(kind, left, true, 0) + " pass " + std::to_string(pass + 1));
                for (const int side : {0, 1}) EXPECT_EQ(sense[side][1], -sense[side][0]) << "reverse turns it back";
                const int rightAgainstLeft = kind.passes[pass].pair == Pair::AsMirrorImages ? -1 : 1;
                EXPECT_EQ(sense[0][0], rightAgainstLeft * sense[1][0]) << "the right surface against the left";
            }
        }
    }
    EXPECT_EQ(records, 4 * 4 * (5 + 2 * 2));
}

TEST(MotionRun, FlapsGoDownAndSpoilersUpOnEitherSideOfALevelWing) {
    for (const auto& [type, down] : {std::pair{"FLAP", true}, std::pair{"SPOILER", false}}) {
        const SurfaceKind& kind = *std::find_if(SurfaceKinds().begin(), SurfaceKinds().end(),
                                                [&](const SurfaceKind& k) { return k.type == type; });
        for (const bool isLeft : {true, false}) {
            const Surface level{{isLeft ? -4.0 : 4.0, 0, 1}, 0, isLeft ? 90.0 : -90.0};
            const std::string record = SurfaceRecord(kind, level, isLeft, 0);
            const SdlRun run = RunWith(SurfaceCode(kind, record), {{Own(kind.passes[0].variable), kFortyFiveDegrees}});
            const Vector3 trailingEdge{level.hinge[0], 0, 0};
            EXPECT_EQ(run.placement.Apply({trailingEdge[0], 0, 0})[1] < 0, down) << record;
        }
    }
}

// Custom motions: the angle boxes orient the axis, the variable turns about it.
struct CustomAxis {
    std::string type;
    Vector3 axis;
};

std::string CustomRecord(const std::string& type, double first, double second, const std::string& variable,
                         int reverse) {
    // first and second: heading and bank (P), pitch and bank (H), heading and pitch (B).
    std::vector<std::string> f = {"C(Custom)", type, "1", "-0.5", "2.5", "0", "0", "0", "0",
                                  "0",         "0",  "0", "0",    "0",   "0", "0", "0", "0"};
    auto field = [&](int n) -> std::string& { return f[static_cast<std::size_t>(n - 1)]; };
    if (type == "CUSTOMP") field(10) = Number(first), field(8) = Number(second), field(7) = variable;
    if (type == "CUSTOMH") field(6) = Number(first), field(8) = Number(second), field(11) = variable;
    if (type == "CUSTOMB") field(10) = Number(first), field(6) = Number(second), field(9) = variable;
    field(14) = std::to_string(reverse);
    return Fields(f);
}

Vector3 CustomLine(const std::string& type, double first, double second) {
    if (type == "CUSTOMP") return Turned(kX, {{kZ, second}, {kY, first}});
    if (type == "CUSTOMH") return Turned(kY, {{kZ, second}, {kX, first}});
    return Turned(kZ, {{kX, second}, {kY, first}});
}

std::string CustomCode(const std::string& record, const std::string& type) {
    WordWriter out;
    EmitCustomMotion(out, Lines(record), "C(Custom)", ShapeOfType(type));
    return out.bytes();
}

const std::vector<std::pair<double, double>> kCustomAngles = {{0, 0}, {30, 0}, {0, 20}, {30, 20}, {90, 20}};

// A bank-axis motion reversed adds 180 to its heading and negates its pitch:
// with a pitch that tilts the axis (and a heading other than 90), it then turns
// about the axis tilted the other way instead of turning back.
bool ReverseTurnsAboutAnotherAxis(const std::string& type, double first, double second, int reverse) {
    return type == "CUSTOMB" && reverse == 1 && second != 0 && std::abs(first) != 90;
}

TEST(MotionRun, CustomMotionsRestAtZeroAndTurnAboutTheirAxisReversedByReverse) {
    for (const std::string type : {"CUSTOMP", "CUSTOMH", "CUSTOMB"}) {
        for (const auto& [first, second] : kCustomAngles) {
            int sense[2] = {};
            for (const int reverse : {0, 1}) {
                const std::string record = CustomRecord(type, first, second, "6E", reverse);
                SCOPED_TRACE(record);
                const std::string code = CustomCode(record, type);
                EXPECT_TRUE(AtRest(RunWith(code, {})));
                const SdlRun moved = RunWith(code, {{Own(0x006E), kFortyFiveDegrees}});
                sense[reverse] = SenseOfTurn(moved, {1, -0.5, 2.5}, CustomLine(type, first, second), 45);
                if (ReverseTurnsAboutAnotherAxis(type, first, second, reverse)) {
                    EXPECT_EQ(sense[reverse], 0);
                    continue;
                }
                EXPECT_NE(sense[reverse], 0) << FormatTrace(moved);
            }
            if (!ReverseTurnsAboutAnotherAxis(type, first, second, 1)) {
                EXPECT_EQ(sense[1], -sense[0]);
            }
        }
    }
}

TEST(MotionRun, ReversedBankAxisMotionWithAPitchTurnsAboutTheAxisTiltedTheOtherWay) {
    const std::string record = "C(Custom):CUSTOMB:1:-0.5:2.5:20:0:0:6E:0:0:0:0:1:0:0:0:0:";
    EXPECT_EQ(record, CustomRecord("CUSTOMB", 0, 20, "6E", 1));
    const SdlRun moved = RunWith(CustomCode(record, "CUSTOMB"), {{Own(0x006E), kFortyFiveDegrees}});
    EXPECT_EQ(SenseOfTurn(moved, {1, -0.5, 2.5}, CustomLine("CUSTOMB", 0, 20), 45), 0);
    EXPECT_EQ(SenseOfTurn(moved, {1, -0.5, 2.5}, CustomLine("CUSTOMB", 0, -20), 45), -1);
}

TEST(MotionRun, PartRotationAddsToTheVariable) {
    std::string record = CustomRecord("CUSTOMH", 0, 90, "6E", 0);
    record.replace(record.size() - 8, 1, "15");  // field 15
    const std::string code = CustomCode(record, "CUSTOMH");
    EXPECT_EQ(SenseOfTurn(RunWith(code, {}), {1, -0.5, 2.5}, CustomLine("CUSTOMH", 0, 90), 15), 1) << record;
    EXPECT_EQ(SenseOfTurn(RunWith(code, {{Own(0x006E), kFortyFiveDegrees}}), {1, -0.5, 2.5},
                          CustomLine("CUSTOMH", 0, 90), 60),
              1);
}

// Wheels: W(Wheel) at the hub, spin bank, steer pitch and the five flags.
struct Wheel {
    double spinBank;
    double steerPitch;
    int reverseSpin;
    int hide;
    int rudder;
    int reverseSteering;
    int steerable;
};

const Vector3 kHub{0.5, -0.25, 3};

std::string WheelCode(const Wheel& w, std::string& record) {
    record = Fields({"W(Wheel)", "WHEEL", "0.5", "-0.25", "3", "0", "0", Number(w.spinBank), "0", "0", "0", "0",
                     Number(w.steerPitch), std::to_string(w.reverseSpin), std::to_string(w.hide),
                     std::to_string(w.rudder), std::to_string(w.reverseSteering), std::to_string(w.steerable)});
    WordWriter out;
    EmitWheelMotion(out, Lines(record), "W(Wheel)");
    return out.bytes();
}

std::vector<Wheel> Wheels() {
    std::vector<Wheel> wheels;
    for (const double spinBank : {0, 30}) {
        for (const double steerPitch : {0, 10}) {
            for (const int flags : {0, 1, 2, 3, 4, 5, 6, 7, 8, 16, 31}) {
                wheels.push_back({spinBank, steerPitch, flags & 1, flags >> 1 & 1, flags >> 2 & 1 ? 0 : 1,
                                  flags >> 3 & 1, flags >> 4 & 1 ? 0 : 1});
            }
        }
    }
    return wheels;
}

// Reversed steering adds 180 to the steer bank without negating the steer
// pitch, so a raked steering axis is raked the other way.
bool ReverseSteeringTurnsAboutAnotherAxis(const Wheel& w) { return w.reverseSteering == 1 && w.steerPitch != 0; }

// Spin blocks 2 and 3 carry the spin bank + 180, reversed + 360: an angle word
// stops at 359.99 degrees, so a banked axle loses its bank there.
bool LaterSpinBlocksLoseTheBank(const Wheel& w) {
    return w.spinBank != 0 && w.spinBank + 180.0 * (1 + w.reverseSpin) >= 360;
}

TEST(MotionRun, WheelsRestOffTheGroundStillAndSteerAndSpinAboutTheirAxes) {
    for (const Wheel& wheel : Wheels()) {
        std::string record;
        const std::string code = WheelCode(wheel, record);
        SCOPED_TRACE(record);
        const SdlRun offGround = RunWith(code, {});
        if (wheel.hide == 1) {
            EXPECT_TRUE(offGround.ok() && !offGround.drawn);
        } else {
            EXPECT_TRUE(AtRest(offGround));
        }
        EXPECT_TRUE(AtRest(RunWith(code, {{kOnGround, 1}})));

        const std::uint16_t steering = wheel.rudder == 1 ? 0x004C : 0x006A;
        const int steerSense = SenseOfTurn(RunWith(code, {{kOnGround, 1}, {Own(steering), kFortyFiveDegrees}}), kHub,
                                           Turned(kY, {{kX, wheel.steerPitch}}), 45);
        if (wheel.steerable == 0) {
            EXPECT_EQ(steerSense, 0);
        } else if (ReverseSteeringTurnsAboutAnotherAxis(wheel)) {
            EXPECT_EQ(steerSense, 0);
        } else {
            // Rudder or ailerons turn the wheel one way, reversed steering the other.
            EXPECT_EQ(steerSense, wheel.reverseSteering == 1 ? -1 : 1);
        }

        // 007A in 0..10: block 1 (0006) while 0026 lies in C000..3FFF, else block 2; otherwise block 3 (0058).
        const Vector3 axle = Turned(kX, {{kZ, wheel.spinBank}});
        const int first =
            SenseOfTurn(RunWith(code, {{kOnGround, 1}, {Own(0x0006), kFortyFiveDegrees}}), kHub, axle, 45);
        const int second = SenseOfTurn(
            RunWith(code, {{kOnGround, 1}, {Own(0x0026), 16384}, {Own(0x0006), kFortyFiveDegrees}}), kHub, axle, 45);
        const int third = SenseOfTurn(
            RunWith(code, {{kOnGround, 1}, {Own(0x007A), 20}, {Own(0x0058), kFortyFiveDegrees}}), kHub, axle, 45);
        EXPECT_EQ(first, wheel.reverseSpin == 1 ? -1 : 1);
        if (LaterSpinBlocksLoseTheBank(wheel)) {
            EXPECT_EQ(second, 0);
            EXPECT_EQ(third, 0);
            continue;
        }
        EXPECT_EQ(second, -first);
        EXPECT_EQ(third, -first);
    }
}

TEST(MotionRun, ReversedSteeringOfARakedWheelTurnsAboutTheAxisRakedTheOtherWay) {
    std::string record;
    const std::string code = WheelCode({0, 10, 0, 0, 1, 1, 1}, record);
    EXPECT_EQ(record, "W(Wheel):WHEEL:0.5:-0.25:3:0:0:0:0:0:0:0:10:0:0:1:1:1:");
    const SdlRun run = RunWith(code, {{kOnGround, 1}, {Own(0x004C), kFortyFiveDegrees}});
    EXPECT_EQ(SenseOfTurn(run, kHub, Turned(kY, {{kX, 10}}), 45), 0);
    EXPECT_EQ(SenseOfTurn(run, kHub, Turned(kY, {{kX, -10}}), 45), -1);
}

TEST(MotionRun, ReversedSpinOfABankedWheelRollsBackAboutTheUnbankedAxle) {
    std::string record;
    const std::string code = WheelCode({30, 0, 1, 0, 1, 0, 1}, record);
    EXPECT_EQ(record, "W(Wheel):WHEEL:0.5:-0.25:3:0:0:30:0:0:0:0:0:1:0:1:0:1:");
    const SdlRun backward = RunWith(code, {{kOnGround, 1}, {Own(0x0026), 16384}, {Own(0x0006), kFortyFiveDegrees}});
    EXPECT_EQ(SenseOfTurn(backward, kHub, kX, 45), 1);
}

// Landing gear: G(Gear) at a hinge, bank and heading, flags and options.
struct Gear {
    Vector3 hinge;
    double bank;
    double heading;
    bool left;
    int reverseRotation;
    int reverseRetraction;
    int rotating;
    int options;
};

std::string GearCode(const Gear& g, std::string& record) {
    record = Fields({"G(Gear)", "GEAR", Number(g.hinge[0]), Number(g.hinge[1]), Number(g.hinge[2]), "0", "0",
                     Number(g.bank), "0", Number(g.heading), "0", g.left ? "1" : "0", g.left ? "0" : "1", "0",
                     std::to_string(g.reverseRotation), std::to_string(g.reverseRetraction), std::to_string(g.rotating),
                     std::to_string(g.options)});
    WordWriter out;
    GenerateGearCode(out, Lines(record), "G(Gear)");
    return out.bytes();
}

Gear MirroredGear(Gear g) {
    g.hinge[0] = -g.hinge[0];
    g.bank = -g.bank;
    g.heading = -g.heading;
    g.left = !g.left;
    return g;
}

// The gear as modelled is the gear down: 006E at 16384.
TEST(MotionRun, GearsRestDownTurnAboutTheirHingeAndMirrorLeftToRight) {
    const Matrix mirror{{{-1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
    int records = 0;
    for (const int options : {0, 8, 1, 2, 4}) {
        for (const int rotating : {0, 1}) {
            for (const int flags : {0, 1, 2, 3}) {
                for (const auto& [bank, heading] : std::vector<std::pair<double, double>>{{0, 0}, {20, 90}, {10, 30}}) {
                    const Gear left{{-2, -0.5, 1}, bank, heading, true, flags & 1, flags >> 1, rotating, options};
                    std::string leftRecord, rightRecord;
                    const std::string leftCode = GearCode(left, leftRecord);
                    const std::string rightCode = GearCode(MirroredGear(left), rightRecord);
                    SCOPED_TRACE(leftRecord + " / " + rightRecord);
                    ++records;
                    // Each chain of calls rounds its coordinates on the way there and back.
                    const double near = (options == 8 ? 2 : 1) * (rotating + 1) * 6 * kCoordinateStep;
                    EXPECT_TRUE(AtRest(RunWith(leftCode, {{Own(0x006E), kGearDown}})));
                    for (const std::int16_t down : {0, 2048, 6000, 8191, 8192, 12000, 16384}) {
                        const SdlRun l = RunWith(leftCode, {{Own(0x006E), down}});
                        const SdlRun r = RunWith(rightCode, {{Own(0x006E), down}});
                        ASSERT_TRUE(l.drawn && r.drawn) << down;
                        EXPECT_LT(Distance(l.placement.Apply(left.hinge), left.hinge), near) << down;
                        // The right gear is the left one's mirror image.
                        Matrix mirrored{};
                        for (std::size_t i = 0; i < 3; ++i) {
                            for (std::size_t j = 0; j < 3; ++j)
                                mirrored[i][j] = l.placement.rotation[i][j] * mirror[i][i] * mirror[j][j];
                        }
                        EXPECT_LT(Distance(r.placement.rotation, mirrored), kRotationTolerance) << down;
                        EXPECT_LT(Distance(r.placement.translation, Times(mirror, l.placement.translation)), near)
                            << down;
                    }
                }
            }
        }
    }
    EXPECT_EQ(records, 5 * 2 * 4 * 3);
}

TEST(MotionRun, ReverseRetractionSwingsAStandardGearTheOtherWay) {
    // Up (006E at 0) the gear has swung 90 degrees; a 180 gear at 4096 has swung 135.
    for (const int options : {0, 8, 1, 2, 4}) {
        const std::int16_t position = options == 8 ? 4096 : 0;
        const Gear gear{{-2, -0.5, 1}, 10, 30, true, 0, 0, 0, options};
        Gear reversed = gear;
        reversed.reverseRetraction = 1;
        std::string record, reversedRecord;
        const std::string code = GearCode(gear, record);
        const std::string reversedCode = GearCode(reversed, reversedRecord);
        const Vector3 line = Turned(kX, {{kZ, 10}, {kY, 30}});
        const double swing = options == 8 ? 135 : 90;
        SCOPED_TRACE(record);
        const int up = SenseOfTurn(RunWith(code, {{Own(0x006E), position}}), gear.hinge, line, swing);
        EXPECT_NE(up, 0);
        EXPECT_EQ(SenseOfTurn(RunWith(reversedCode, {{Own(0x006E), position}}), gear.hinge, line, swing), -up);
    }
}

}  // namespace
}  // namespace quorvel
