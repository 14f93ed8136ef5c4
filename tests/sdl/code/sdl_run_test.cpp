/*
 * Runs the SDL interpreter on hand-built word sequences and assembled code, then checks what
 * RunSdl, RunTick, VariablesRead, FormatTrace and FormatMatrix report. Small builders turn 16-bit
 * words into code bytes for a range test, a timer and transform calls, and With seeds a
 * VariableValues with one variable. Each test compares whether the part is drawn, the trace text,
 * the variable writes, the placed points and the placement. RunTick is given one VariableValues
 * across calls, so a counter or write left by one tick is what the next tick reads. Bad code is
 * checked by the offset and message the run stops with.
 */
#include "sdl/code/sdl_run.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "core/word_writer.h"
#include "support/bgl_assembler.h"

namespace quorvel {
namespace {

// Aircraft variable 004E, used below as the heading variable of transform calls.
constexpr VariableName kElevator{VariableSpace::Aircraft, 0x004E};

// Each word takes two bytes, so an offset in a trace is twice the word's index: the fifth word of
// a fragment sits at 000A.
std::string Code(std::initializer_list<std::uint16_t> words) {
    WordWriter out;
    for (const std::uint16_t word : words) out.Word(word);
    return out.bytes();
}

// The range fragment "(TRUE)" on 0BC8 with limits low and high, then the part.
std::string RangeTrue(std::uint16_t low, std::uint16_t high) {
    // Laid out as range at 0000 with distance 000E, then jump at 000A with distance 0006, then
    // return at 000E. A failed test lands on the return and hides the part. A passed one reaches
    // the jump, which lands at 0010, the end of the 16 bytes.
    return Code({0x0024, 0x000E, 0x0BC8, low, high, 0x000D, 0x0006, 0x0022});
}

// The aircraft timer fragment with counts on and period.
std::string Timer(std::uint16_t on, std::uint16_t period) {
    // Variable base at 0000, then a range at 0006 on 05FC over 0..on. If it passes, the jump at
    // 0010 with distance 001C lands at 002C, the end. If it fails, it goes to a second variable
    // base at 0014 and a range at 001A over period..7FFE. That range either skips to the return at
    // 002A, or runs the 007E word at 0024, which writes 0 to 05FC before returning.
    return Code({0x009F, 0, 0,      0x0024, 0x000E, 0x05FC, 0,      on,     0x000D, 0x001C, 0x009F,
                 0,      0, 0x0024, 0x0010, 0x05FC, period, 0x7FFE, 0x007E, 0x05FC, 0,      0x0022});
}

// A transform call with its return: x, y, z, pitch, pitch variable, bank,
// bank variable, heading, heading variable.
std::string Call(std::initializer_list<std::uint16_t> operands) {
    // The distance 0018 is 24 bytes, the whole fragment including its return, so the call lands on
    // whatever follows it. Two Calls in a row nest, and the last lands on the end of the code.
    WordWriter out;
    out.Word(0x0046);
    out.Word(0x0018);
    for (const std::uint16_t operand : operands) out.Word(operand);
    out.Word(0x0022);
    return out.bytes();
}

// Every variable not set here reads as 0, as the trace with empty values shows.
VariableValues With(VariableName variable, std::int16_t value) {
    VariableValues values;
    values.Set(variable, value);
    return values;
}

void ExpectNear(const Vector3& actual, const Vector3& expected) {
    for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(actual[i], expected[i], 1e-9) << "coordinate " << i;
}

TEST(SdlRun, RangeTestGoesOnInsideItsSignedLimitsAndJumpsOutside) {
    struct Case {
        std::uint16_t low;
        std::uint16_t high;
        std::int16_t value;
        bool drawn;
    };
    // As signed words 0xC000 is -16384 and 0x3FFF is 16383, so 16384 falls outside, and
    // 0x8000..0x7FFF spans every int16 value.
    for (const Case& c : std::vector<Case>{{0, 100, 0, true},
                                           {0, 100, 100, true},
                                           {0, 100, 101, false},
                                           {0, 100, -1, false},
                                           {0xC000, 0x3FFF, -16384, true},
                                           {0xC000, 0x3FFF, 16384, false},
                                           {0x8000, 0x7FFF, -32768, true}}) {
        const SdlRun run =
            RunSdl(RangeTrue(c.low, c.high), SdlKind::Aircraft, With({VariableSpace::Aircraft, 0x0BC8}, c.value));
        EXPECT_TRUE(run.ok());
        EXPECT_EQ(run.drawn, c.drawn) << c.low << ".." << c.high << " with " << c.value;
    }
}

TEST(SdlRun, TraceGivesEachInstructionWhatItReadAndWhatItDecided) {
    // 200 is outside 0..100, so the range jumps straight to the return at 000E and the jump at
    // 000A never runs.
    const SdlRun run = RunSdl(RangeTrue(0, 100), SdlKind::Aircraft, With({VariableSpace::Aircraft, 0x0BC8}, 200));
    EXPECT_EQ(FormatTrace(run),
              "0000  range      000E 0BC8 0000 0064  -> 000E\n"
              "      ; aircraft 0BC8 = 200, not in 0..100: jump to 000E\n"
              "000E  return\n"
              "      ; return: the part is hidden\n"
              "hidden\n");
    // The default 0 is inside the range, so the run goes on to the jump at 000A, which lands at
    // 0010, the end of the code.
    const SdlRun drawn = RunSdl(RangeTrue(0, 100), SdlKind::Aircraft, {});
    EXPECT_EQ(FormatTrace(drawn),
              "0000  range      000E 0BC8 0000 0064  -> 000E\n"
              "      ; aircraft 0BC8 = 0, in 0..100: go on\n"
              "000A  jump       0006  -> 0010\n"
              "      ; jump to 0010\n"
              "0010  end\n"
              "      ; end of the code: the part is drawn\n"
              "drawn\n");
}

TEST(SdlRun, ReversedRangeIsNeverTrueAndSaysSo) {
    for (const std::int16_t value : {0, 50, 100, -1}) {
        // With the limits 100..0 no value can satisfy both bounds, so every value hides the part
        // and the decision names the reversal.
        const SdlRun run = RunSdl(RangeTrue(100, 0), SdlKind::Aircraft, With({VariableSpace::Aircraft, 0x0BC8}, value));
        EXPECT_FALSE(run.drawn) << value;
        ASSERT_FALSE(run.steps.empty());
        EXPECT_EQ(run.steps[0].decision, "aircraft 0BC8 = " + std::to_string(value) +
                                             ", lower limit above the upper 100..0: a reversed range, taken as never "
                                             "true: jump to 000E");
    }
}

TEST(SdlRun, MaskTestGoesOnWhenAnyBitOfTheMaskIsSet) {
    // In maskTrue, a set bit goes on to the jump at 0008, which lands at 000E, the end, while no
    // set bit jumps to the return at 000C. maskFalse does the opposite: a set bit falls into the
    // return at 0008, and no set bit jumps to 000A, the end. The mask 0006 covers bits 1 and 2, so
    // 9 (binary 1001) has none of them and -1 has all.
    const std::string maskTrue = Code({0x0039, 0x000C, 0x0BC8, 0x0006, 0x000D, 0x0006, 0x0022});
    const std::string maskFalse = Code({0x0039, 0x000A, 0x0BC8, 0x0006, 0x0022});
    const VariableName variable{VariableSpace::Aircraft, 0x0BC8};
    for (const auto& [value, set] : std::vector<std::pair<std::int16_t, bool>>{
             {0, false}, {1, false}, {2, true}, {4, true}, {-1, true}, {9, false}}) {
        EXPECT_EQ(RunSdl(maskTrue, SdlKind::Aircraft, With(variable, value)).drawn, set) << value;
        EXPECT_EQ(RunSdl(maskFalse, SdlKind::Aircraft, With(variable, value)).drawn, !set) << value;
    }
}

TEST(SdlRun, VariableBaseSendsOnlyTheNextInstructionToTheGlobals) {
    // Night (global 028C in 2..4) with the scenery prefix, then a range on the aircraft's 028C.
    const std::string code = Code({0x009F, 0, 0, 0x0024, 0x000E, 0x028C, 2, 4, 0x000D, 0x0006, 0x0022, 0x0024, 0x000E,
                                   0x028C, 7, 7, 0x000D, 0x0006, 0x0022});
    VariableValues values = With({VariableSpace::Global, 0x028C}, 3);
    EXPECT_FALSE(RunSdl(code, SdlKind::Aircraft, values).drawn);
    values.Set({VariableSpace::Aircraft, 0x028C}, 7);
    EXPECT_TRUE(RunSdl(code, SdlKind::Aircraft, values).drawn);
    EXPECT_EQ(VariablesRead(code, SdlKind::Aircraft),
              (std::vector<VariableName>{{VariableSpace::Global, 0x028C}, {VariableSpace::Aircraft, 0x028C}}));
    // Scenery code reads the globals only.
    EXPECT_EQ(VariablesRead(code, SdlKind::Scenery), (std::vector<VariableName>{{VariableSpace::Global, 0x028C}}));
    // For scenery, both ranges read global 028C, and no single value is both in 2..4 and equal to
    // 7, so the part stays hidden either way.
    EXPECT_FALSE(RunSdl(code, SdlKind::Scenery, values).drawn);
    values.Set({VariableSpace::Global, 0x028C}, 7);
    EXPECT_FALSE(RunSdl(code, SdlKind::Scenery, values).drawn);
}

TEST(SdlRun, TicksBlinkATimerWithItsOnCountAndPeriod) {
    const std::string timer = Timer(10, 20);
    VariableValues values;
    std::string strip;
    for (int tick = 0; tick < 60; ++tick) {
        // RunTick raises the counter before running, so the first tick sees 1. The counter reaches
        // 20 on ticks 20, 40 and 60, each time reset to 0, which gives three cycles of ten drawn
        // and ten hidden.
        const SdlRun run = RunTick(timer, SdlKind::Aircraft, values);
        ASSERT_TRUE(run.ok());
        strip += run.drawn ? '#' : '.';
    }
    // Ticks 1 to 10 draw; tick 20 hides and sets the counter back to 0.
    EXPECT_EQ(strip, "##########..........##########..........##########..........");
    // After tick 60 the counter is 0, so one more tick makes it 1.
    RunTick(timer, SdlKind::Aircraft, values);
    EXPECT_EQ(values.Get(kTickCounter), 1);
    values.Set(kTickCounter, 19);
    // 19 becomes 20 on this tick, which is inside 20..7FFE. The only write listed is the reset to
    // 0; the tick's own raise of the counter is not counted among the writes.
    const SdlRun last = RunTick(timer, SdlKind::Aircraft, values);
    ASSERT_EQ(last.writes.size(), 1u);
    EXPECT_EQ(last.writes[0].variable, kTickCounter);
    EXPECT_EQ(values.Get(kTickCounter), 0);
    EXPECT_EQ(last.steps.back().decision, "return: the part is hidden");
}

// "run --ticks" keeps no trace and no placement: each tick decides, writes and
// fails as the traced tick does, and leaves the same values for the next one.
TEST(SdlRun, TicksWithoutTheirTraceDecideAndWriteAsTracedTicks) {
    const VariableName beacon{VariableSpace::Global, testing::kBeaconCounter};
    // The transform reads aircraft 004E as its heading variable, then the variable base sends the
    // range's read of 05FC to the globals, hiding the part unless the counter is in 1..6.
    const std::string moveAndPoint = testing::BglAssembler()
                                         .To("jump", "main")
                                         .Label("sub")
                                         .Op("pnt", {0, 156, 0})
                                         .Op("return")
                                         .Label("main")
                                         .To("transform", "sub", {156, 0, 0, 0, 0x004E, 0, 0, 0, 0})
                                         .Op("varbase", {0, 0})
                                         .To("range", "hide", {0x05FC, 1, 6})
                                         .Op("eof")
                                         .Label("hide")
                                         .Op("return")
                                         .Bytes();
    const struct {
        const char* what;
        std::string code;
        SdlKind kind;
    } cases[] = {
        {"timer", Timer(3, 7), SdlKind::Aircraft},
        {"range", RangeTrue(2, 5), SdlKind::Aircraft},
        {"beacon", testing::GenericBeacon(), SdlKind::Scenery},
        {"fuel box", testing::GenericFuelBox(), SdlKind::Scenery},
        {"transform and point", moveAndPoint, SdlKind::Aircraft},
        {"calls too deep", Code({0x0046, 0x0000, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x0022}), SdlKind::Aircraft},
        {"loop", Code({0x000D, 0x0000}), SdlKind::Aircraft},
    };
    // Both runs start from equal copies, so any difference after a tick comes from the traced and
    // untraced paths alone. Running nine ticks lets the timer and range cases cross their limits.
    for (const auto& c : cases) {
        VariableValues traced = With(beacon, 0x0201);
        traced.Set({VariableSpace::Global, testing::kEyeX}, 10);
        VariableValues untraced = traced;
        for (int tick = 1; tick <= 9; ++tick) {
            // The 500 is the step limit, as the call with 1 in the error test shows. It makes the
            // loop case fail after 500 steps rather than 100000.
            const SdlRun full = RunTick(c.code, c.kind, traced, 500, RunTrace::Kept);
            const SdlRun bare = RunTick(c.code, c.kind, untraced, 500, RunTrace::None);
            const std::string where = std::string(c.what) + ", tick " + std::to_string(tick);
            EXPECT_EQ(bare.ok(), full.ok()) << where;
            EXPECT_EQ(bare.errorOffset, full.errorOffset) << where;
            EXPECT_EQ(bare.error, full.error) << where;
            EXPECT_EQ(bare.drawn, full.drawn) << where;
            EXPECT_EQ(bare.stepsTaken, full.stepsTaken) << where;
            EXPECT_EQ(bare.drawingSteppedOver, full.drawingSteppedOver) << where;
            ASSERT_EQ(bare.writes.size(), full.writes.size()) << where;
            for (std::size_t i = 0; i < full.writes.size(); ++i) {
                EXPECT_EQ(bare.writes[i].variable, full.writes[i].variable) << where;
                EXPECT_EQ(bare.writes[i].value, full.writes[i].value) << where;
            }
            // An untraced run keeps no steps, points or hinge, while the traced run of the same
            // tick always has steps.
            EXPECT_TRUE(bare.steps.empty() && bare.points.empty() && !bare.hinge) << where;
            EXPECT_FALSE(full.steps.empty()) << where;
            // Only the variables the code reads and the tick counter are compared, since those are
            // what the next tick depends on.
            for (const VariableName variable : VariablesRead(c.code, c.kind)) {
                EXPECT_EQ(untraced.Get(variable), traced.Get(variable)) << where;
            }
            EXPECT_EQ(untraced.Get(kTickCounter), traced.Get(kTickCounter)) << where;
        }
    }
}

TEST(SdlRun, TransformCallsNestHeadingOutermostThenPitchThenBankAndComposeInsideTheirCaller) {
    // Heading 90 with x 155 steps, then inside it pitch 90, then bank 90.
    const std::string code = Call({155, 0, 0, 0, 0, 0, 0, 0x4000, 0}) + Call({0, 0, 0, 0x4000, 0, 0x4000, 0, 0, 0});
    const SdlRun run = RunSdl(code, SdlKind::Aircraft, {});
    ASSERT_TRUE(run.drawn);
    // 155 * 0.0064103 = 0.9935965, which is the 0.993596500 at the end of the matrix text.
    const double x = 155 * 0.0064103;
    ExpectNear(*run.hinge, {x, 0, 0});
    // Bank turns +X to +Y, pitch +Y to +Z, heading +Z to +X.
    ExpectNear(run.placement.Apply({1, 0, 0}), {x + 1, 0, 0});
    ExpectNear(run.placement.Apply({0, 0, 1}), {x, -1, 0});
    ExpectNear(run.placement.Apply({0, 0, 0}), {x, 0, 0});
    EXPECT_EQ(FormatMatrix(run.placement),
              "matrix 1.000000000 0.000000000 0.000000000 0.000000000 0.000000000 -1.000000000 0.000000000 "
              "1.000000000 0.000000000 0.993596500 0.000000000 0.000000000");
}

TEST(SdlRun, TransformVariableAddsToItsAngleWordAndNegativeCoordinatesAreSigned) {
    // FF63 is -157 as a signed word, giving x = -157 * 0.0064103 = -1.0064. The heading word 2000
    // (45.00) plus elevator 2000 makes 4000 (90.00), as the decision string states.
    const std::string code = Call({0xFF63, 0, 0, 0, 0, 0, 0, 0x2000, 0x004E});
    const SdlRun run = RunSdl(code, SdlKind::Aircraft, With(kElevator, 0x2000));
    ASSERT_TRUE(run.drawn);
    // Heading 90 turns +Z to +X, so the point lands at 1 + x.
    ExpectNear(run.placement.Apply({0, 0, 1}), {1 - 157 * 0.0064103, 0, 0});
    EXPECT_EQ(run.steps[0].decision,
              "call: move -1.0064 0.0000 0.0000, heading 45.00 + aircraft 004E = 8192 = 90.00, pitch 0.00, bank 0.00");
    // The words go round the full turn.
    const SdlRun round = RunSdl(code, SdlKind::Aircraft, With(kElevator, -0x2000));
    ExpectNear(round.placement.rotation[0], {1, 0, 0});
}

TEST(SdlRun, BadCodeStopsWithAnErrorNamingItsOffset) {
    struct Case {
        std::string code;
        std::size_t offset;
        std::string error;
    };
    // A jump of 0004 lands on the third word. The range there needs 10 bytes but only 4 remain. A
    // range with distance 0010 from 0000 overshoots the 10-byte code. A transform with distance
    // 0000 calls itself until the nesting limit of 256. A jump of 0000 loops until the step limit.
    const std::vector<Case> cases = {
        {Code({0x0022}).substr(0, 1), 0, "truncated word: a single byte at the end"},
        {Code({0x000D, 0x0004, 0x1234}), 4, "unknown instruction word 1234"},
        {Code({0x000D, 0x0004, 0x0024, 0x000E}), 4, "truncated instruction range: needs 10 bytes, 4 left"},
        {Code({0x000D, 0x0006}), 0, "distance lands at 0006, beyond the end of the code at 0004"},
        {Code({0x0024, 0x0010, 0x0BC8, 1, 1}), 0, "distance lands at 0010, beyond the end of the code at 000A"},
        {Code({0x0046, 0x0000, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x0022}), 0, "calls nested deeper than 256"},
        {Code({0x009F, 1, 0}), 0, "no meaning known for a variable base other than 0000 0000"},
        {Code({0x000D, 0x0000}), 0, "more than 100000 steps: stopped"},
    };
    for (const Case& c : cases) {
        const SdlRun run = RunSdl(c.code, SdlKind::Aircraft, {});
        ASSERT_FALSE(run.ok()) << c.error;
        EXPECT_EQ(*run.errorOffset, c.offset) << c.error;
        EXPECT_EQ(run.error, c.error);
        EXPECT_FALSE(run.drawn);
    }
    const SdlRun loop = RunSdl(Code({0x000D, 0x0000}), SdlKind::Aircraft, {});
    // Only the first kMaxTraceSteps steps are kept. The trace's "98000 more steps" against the
    // 100000 limit puts that count at 2000.
    EXPECT_EQ(loop.steps.size(), kMaxTraceSteps);
    EXPECT_EQ(loop.stepsNotKept, kMaxRunSteps - kMaxTraceSteps);
    EXPECT_NE(FormatTrace(loop).find("(98000 more steps)\nerror at 0000: more than 100000 steps: stopped\n"),
              std::string::npos);
    // With a limit of 1, the range runs as the only step, and the run stops at the jump at 000A.
    const SdlRun stopped = RunSdl(RangeTrue(0, 100), SdlKind::Aircraft, {}, 1);
    EXPECT_EQ(FormatTrace(stopped),
              "0000  range      000E 0BC8 0000 0064  -> 000E\n"
              "      ; aircraft 0BC8 = 0, in 0..100: go on\n"
              "error at 000A: more than 1 steps: stopped\n");
}

TEST(SdlRun, RunsCodeWrittenAsTheSdkMacroFileWritesIt) {
    const VariableName beacon{VariableSpace::Global, testing::kBeaconCounter};
    struct Case {
        const char* what;
        std::string code;
        VariableValues values;
        std::size_t points;
        std::vector<VariableWrite> writes;
    };
    VariableValues overRamp = With({VariableSpace::Global, testing::kEyeX}, 10);
    // With eye x 10 and z -200, the fuel box writes 1 to the refuel flag. With eye x 300 it writes
    // nothing. The box draws no point in either case.
    overRamp.Set({VariableSpace::Global, testing::kEyeZ}, -200);
    VariableValues besideRamp = With({VariableSpace::Global, testing::kEyeX}, 300);
    const VariableName refuel{VariableSpace::Global, testing::kRefuelFlag};
    const Case cases[] = {
        {"beacon green", testing::GenericBeacon(), With(beacon, 0x0001), 1, {}},
        {"beacon white", testing::GenericBeacon(), With(beacon, 0x0200), 1, {}},
        {"beacon dark", testing::GenericBeacon(), With(beacon, 0x0004), 0, {}},
        {"fuel box over the ramp", testing::GenericFuelBox(), overRamp, 0, {{refuel, 1}}},
        {"fuel box beside it", testing::GenericFuelBox(), besideRamp, 0, {}},
    };
    for (const Case& c : cases) {
        const SdlRun run = RunSdl(c.code, SdlKind::Scenery, c.values);
        ASSERT_TRUE(run.ok()) << c.what << ": " << run.error;
        EXPECT_TRUE(run.drawn) << c.what;
        EXPECT_EQ(run.points.size(), c.points) << c.what;
        ASSERT_EQ(run.writes.size(), c.writes.size()) << c.what;
        for (std::size_t i = 0; i < c.writes.size(); ++i) {
            EXPECT_EQ(run.writes[i].variable, c.writes[i].variable) << c.what;
            EXPECT_EQ(run.writes[i].value, c.writes[i].value) << c.what;
        }
    }
    // For 0100, no bit of 0003 is set, so the first mask jumps to the second. That mask finds a
    // bit of 0300 set and goes on, so the lcolor is stepped over and one point is drawn at the
    // origin.
    EXPECT_EQ(FormatTrace(RunSdl(testing::GenericBeacon(), SdlKind::Scenery, With(beacon, 0x0100))),
              "0000  mask       0010 0282 0003  -> 0010\n"
              "      ; global 0282 = 256 (0100), no bit of 0003 set: jump to 0010\n"
              "0010  mask       0014 0282 0300  -> 0024\n"
              "      ; global 0282 = 256 (0100), a bit of 0300 set: go on\n"
              "0018  lcolor     F015\n"
              "      ; drawing, stepped over; placed at 0.0000 0.0000 0.0000\n"
              "001C  pnt        0000 0000 0000\n"
              "      ; point drawn at 0.0000 0.0000 0.0000\n"
              "0024  end\n"
              "      ; end of the code: the part is drawn\n"
              "drawn\n");
}

TEST(SdlRun, BackwardCallsReturnAndThePointIsPlacedByTheTransformAroundIt) {
    // The jump skips the subroutine, so the subroutine runs only through the transform call. The
    // return then goes back into main, where the range finds 0312 equal to 7 and the code ends
    // drawn.
    const std::string code = testing::BglAssembler()
                                 .To("jump", "main")
                                 .Label("sub")
                                 .Op("setwrd", {0x0312, 7})
                                 .Op("pnt", {0, 156, 0})  // one unit up
                                 .Op("return")
                                 .Label("main")
                                 .To("transform", "sub", {156, 0, 0, 0, 0, 0, 0, 0, 0})
                                 .To("range", "hide", {0x0312, 7, 7})
                                 .Op("eof")
                                 .Label("hide")
                                 .Op("return")
                                 .Bytes();
    const SdlRun run = RunSdl(code, SdlKind::Aircraft, {});
    ASSERT_TRUE(run.ok()) << run.error;
    EXPECT_TRUE(run.drawn);
    ASSERT_EQ(run.points.size(), 1u);
    // The point at y 156 is moved by the transform's x of 156, with no rotation.
    ExpectNear(run.points[0], {156 * 0.0064103, 156 * 0.0064103, 0});
    ASSERT_EQ(run.writes.size(), 1u);
    EXPECT_EQ(run.writes[0].variable, (VariableName{VariableSpace::Aircraft, 0x0312}));
    EXPECT_EQ(run.steps.back().instruction, "0034  eof");
}

TEST(SdlRun, TheVariableBaseOverrideWaitsForTheNextVariableRead) {
    const VariableName globalNight{VariableSpace::Global, 0x028C};
    // Builds varbase, then the given code, then a range on 028C over 2..4 that jumps to a return
    // when it fails.
    const auto code = [](auto between) {
        testing::BglAssembler out;
        out.Op("varbase", {0, 0});
        between(out);
        return out.To("range", "hide", {0x028C, 2, 4}).Op("eof").Label("hide").Op("return").Bytes();
    };
    const std::string acrossJump = code([](testing::BglAssembler& out) { out.To("jump", "next").Label("next"); });
    const std::string acrossCall = code([](testing::BglAssembler& out) {
        out.To("jump", "over").Label("sub").Op("return").Label("over").To("call", "sub");
    });
    const std::string acrossPlainTransform = code([](testing::BglAssembler& out) {
        out.To("jump", "over")
            .Label("sub")
            .Op("return")
            .Label("over")
            .To("transform", "sub", {0, 0, 0, 0, 0, 0, 0, 0, 0});
    });
    const std::string usedByTransform = code([](testing::BglAssembler& out) {
        out.To("jump", "over")
            .Label("sub")
            .Op("return")
            .Label("over")
            .To("transform", "sub", {0, 0, 0, 0, 0x0100, 0, 0, 0, 0});
    });
    // A jump, a call and a transform with all-zero operands read no variable, so the override is
    // still waiting when the range reads 028C from the globals.
    for (const std::string& reachesTheTest : {acrossJump, acrossCall, acrossPlainTransform}) {
        EXPECT_TRUE(RunSdl(reachesTheTest, SdlKind::Aircraft, With(globalNight, 3)).drawn);
        EXPECT_FALSE(RunSdl(reachesTheTest, SdlKind::Aircraft, With({VariableSpace::Aircraft, 0x028C}, 3)).drawn);
        EXPECT_EQ(VariablesRead(reachesTheTest, SdlKind::Aircraft), std::vector<VariableName>{globalNight});
    }
    // The pitch variable 0100 is the first read after the variable base, so it goes to the globals
    // and the range reads the aircraft's 028C. Transform operands of zero are not reported as
    // variables.
    EXPECT_TRUE(RunSdl(usedByTransform, SdlKind::Aircraft, With({VariableSpace::Aircraft, 0x028C}, 3)).drawn);
    EXPECT_EQ(VariablesRead(usedByTransform, SdlKind::Aircraft),
              (std::vector<VariableName>{{VariableSpace::Global, 0x0100}, {VariableSpace::Aircraft, 0x028C}}));
}

TEST(SdlRun, AnInstructionItCannotInterpretStopsTheRunWithItsOffsetAndName) {
    const std::string code = testing::BglAssembler()
                                 .Op("lcolor", {0xF010})
                                 .To("separation_plane", "end", {0, 0x7FFF, 0, 0, 0})
                                 .Label("end")
                                 .Bytes();
    const SdlRun run = RunSdl(code, SdlKind::Scenery, {});
    ASSERT_FALSE(run.ok());
    // lcolor fills 4 bytes, so separation_plane starts at offset 4.
    EXPECT_EQ(*run.errorOffset, 4u);
    EXPECT_EQ(run.error,
              "cannot interpret separation_plane (0025): what it does depends on the viewer, the scenery database or "
              "state the program does not model");
    EXPECT_FALSE(run.drawn);
}

TEST(SdlRun, VariablesReadAreTheTestsAndTheNamedTransformVariablesInOrder) {
    const std::string code = Timer(10, 20) + Call({0, 0, 0, 0, 0, 0, 0x006A, 0, 0x004E});
    // 05FC is read by two ranges in the timer but is listed once. The call's zero pitch variable
    // is skipped, and its bank and heading variables follow in operand order.
    EXPECT_EQ(VariablesRead(code, SdlKind::Aircraft),
              (std::vector<VariableName>{kTickCounter, {VariableSpace::Aircraft, 0x006A}, kElevator}));
}

}  // namespace
}  // namespace quorvel
