/*
 * Runs the quorvel-cli run command in-process on small SDL files written into a temporary folder
 * and checks its trace, its drawn or hidden result, its matrix, and its per-tick lines. Code turns
 * 16-bit words into file bytes through WordWriter, and kTimer, kTurn and kNight are fixed programs
 * built that way. The tests cover variables given with --set, including the global: form and which
 * files read globals. They also cover the step limit shared by all ticks of a run, errors reported
 * with their offset and exit status 1, and usage errors that exit 2 with nothing on standard
 * output.
 */
#include "cli/run_command.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "core/word_writer.h"
#include "support/cli_run.h"
#include "support/temp_folder.h"

namespace quorvel {
namespace {

using testing::CliRun;
using testing::RunQuorvelCli;

// The bytes follow whatever order WordWriter gives a word, so the tests do not depend on that
// order.
std::string Code(std::initializer_list<std::uint16_t> words) {
    WordWriter out;
    for (const std::uint16_t word : words) out.Word(word);
    return out.bytes();
}

// The aircraft timer fragment of a 1 s timer: on for 10 ticks of a 20-tick period.
const std::string kTimer = Code({0x009F, 0, 0,      0x0024, 0x000E, 0x05FC, 0,      10,     0x000D, 0x001C, 0x009F,
                                 0,      0, 0x0024, 0x0010, 0x05FC, 20,     0x7FFE, 0x007E, 0x05FC, 0,      0x0022});

// A call to 155 coordinate steps of x, heading 45 degrees plus the elevator.
const std::string kTurn = Code({0x0046, 0x0018, 155, 0, 0, 0, 0, 0, 0, 0x2000, 0x004E, 0x0022});

// Night, as a scenery SDL tests it: time of day 028C in 2..4.
const std::string kNight = Code({0x0024, 0x000E, 0x028C, 2, 4, 0x000D, 0x0006, 0x0022});

// Returns the last count lines, or all of them when there are fewer; getline drops each newline,
// so no entry ends with one.
std::vector<std::string> LastLines(const std::string& text, std::size_t count) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return {lines.end() - static_cast<std::ptrdiff_t>(std::min(count, lines.size())), lines.end()};
}

// Setting 004E to 8192 adds 8192 * 360 / 65536 = 45 degrees to the heading of 45, giving 90. The
// trace lines come first, then drawn, then the matrix.
TEST(RunCommand, PrintsTheTraceThenDrawnThenTheMatrix) {
    const testing::TempProgramFolder folder;
    const testing::CurrentFolder here{folder.path()};
    folder.Write("turn.sdl", kTurn);
    const CliRun run = RunQuorvelCli({"run", "turn.sdl", "--set", "004E=8192"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out,
              "0000  transform  0018 009B 0000 0000 0000 0000 0000 0000 2000 004E  -> 0018\n"
              "      ; call: move 0.9936 0.0000 0.0000, heading 45.00 + aircraft 004E = 8192 = 90.00, pitch 0.00, "
              "bank 0.00\n"
              "0018  end\n"
              "      ; end of the code: the part is drawn\n"
              "drawn\n"
              "matrix 0.000000000 0.000000000 1.000000000 0.000000000 1.000000000 0.000000000 -1.000000000 "
              "0.000000000 0.000000000 0.993596500 0.000000000 0.000000000\n");
    // A lowercase name is accepted too, and -8192 cancels the heading to 0, so the rotation part
    // of the matrix becomes the identity.
    const CliRun negative = RunQuorvelCli({"run", "turn.sdl", "--set", "004e=-8192"});
    EXPECT_EQ(LastLines(negative.out, 1)[0],
              "matrix 1.000000000 0.000000000 0.000000000 0.000000000 1.000000000 0.000000000 0.000000000 "
              "0.000000000 1.000000000 0.993596500 0.000000000 0.000000000");
}

// The night test passes only when 028C is set where the file's kind reads it. A scenery file,
// chosen by the SCE_ prefix or by --kind scenery, takes the global: form; any other file takes the
// plain form. --kind overrides the prefix, and global:28c shows that short lowercase names work.
TEST(RunCommand, GlobalVariablesAndSceneryCode) {
    const testing::TempProgramFolder folder;
    const testing::CurrentFolder here{folder.path()};
    folder.Write("SCE_night.sdl", kNight);
    folder.Write("night.sdl", kNight);
    struct Case {
        std::vector<std::string> args;
        std::string shown;
    };
    for (const Case& c :
         std::vector<Case>{{{"run", "SCE_night.sdl", "--set", "global:028C=3"}, "drawn"},
                           {{"run", "SCE_night.sdl", "--set", "028C=3"}, "hidden"},
                           {{"run", "night.sdl", "--set", "028C=3"}, "drawn"},
                           {{"run", "night.sdl", "--set", "global:028C=3"}, "hidden"},
                           {{"run", "night.sdl", "--kind", "scenery", "--set", "global:28c=4"}, "drawn"},
                           {{"run", "SCE_night.sdl", "--kind", "aircraft", "--set", "028C=2"}, "drawn"}}) {
        const CliRun run = RunQuorvelCli(c.args);
        EXPECT_EQ(run.status, 0) << c.args[3] << run.err;
        // The drawn or hidden line is the one just before the final matrix line.
        EXPECT_EQ(LastLines(run.out, 2)[0], c.shown) << c.args[1] << " " << c.args.back();
    }
}

// Tick t is drawn when (t - 1) % 20 < 10. So ticks 1 to 10, 21 to 30, and 41 to 42 are drawn,
// while 11 to 20 and 31 to 40 are hidden.
TEST(RunCommand, TicksPrintOneLinePerTickAndShowTheTimersBlink) {
    const testing::TempProgramFolder folder;
    const testing::CurrentFolder here{folder.path()};
    folder.Write("AIR_blink.sdl", kTimer);
    const CliRun run = RunQuorvelCli({"run", "AIR_blink.sdl", "--ticks", "42"});
    EXPECT_EQ(run.status, 0) << run.err;
    std::string expected;
    for (int tick = 1; tick <= 42; ++tick) {
        expected += "tick " + std::to_string(tick) + ((tick - 1) % 20 < 10 ? " drawn\n" : " hidden\n");
    }
    EXPECT_EQ(run.out, expected);
    // Starting from a set counter.
    const CliRun late = RunQuorvelCli({"run", "AIR_blink.sdl", "--set", "global:05FC=9", "--ticks", "3"});
    EXPECT_EQ(late.out, "tick 1 drawn\ntick 2 hidden\ntick 3 hidden\n");
}

// Each tick runs about 100,000 steps, so ticks 1 to 100 complete and print. Tick 101 crosses the
// shared limit, so the run exits 1 and the error names that tick.
TEST(RunCommand, OneRunCarriesOutTenMillionStepsAtMostOverAllItsTicks) {
    const testing::TempProgramFolder folder;
    const testing::CurrentFolder here{folder.path()};
    // 99,998 instructions and the end: under the bound of one tick, 100 ticks reach ten million.
    std::string noops;
    for (int i = 0; i < 99998; ++i) noops += Code({0x0002});
    folder.Write("AIR_long.sdl", noops);
    const CliRun run = RunQuorvelCli({"run", "AIR_long.sdl", "--ticks", "150"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(LastLines(run.out, 1), std::vector<std::string>{"tick 100 drawn"});
    EXPECT_EQ(run.err,
              "quorvel-cli: AIR_long.sdl: stopped in tick 101 of 150: the run reached 10000000 steps over all its "
              "ticks, the most one run carries out\n");
}

TEST(RunCommand, BadCodeExitsOneWithTheOffset) {
    const testing::TempProgramFolder folder;
    const testing::CurrentFolder here{folder.path()};
    // 0x000D jumps to offset 0004, where 0x1234 is no known instruction.
    folder.Write("bad.sdl", Code({0x000D, 0x0004, 0x1234}));
    // Keeps only the first 10 bytes of the transform call, which needs 22.
    folder.Write("cut.sdl", kTurn.substr(0, 10));
    struct Case {
        std::vector<std::string> args;
        std::string err;
    };
    for (const Case& c :
         std::vector<Case>{{{"run", "bad.sdl"}, "quorvel-cli: bad.sdl: error at 0004: unknown instruction word 1234\n"},
                           {{"run", "bad.sdl", "--ticks", "2"},
                            "quorvel-cli: bad.sdl: error at 0004: unknown instruction word 1234\n"},
                           {{"run", "cut.sdl"},
                            "quorvel-cli: cut.sdl: error at 0000: truncated instruction transform: needs 22 "
                            "bytes, 10 left\n"},
                           {{"run", "missing.sdl"}, "quorvel-cli: cannot read missing.sdl: not found\n"},
                           {{"run", "."}, "quorvel-cli: cannot read .: not a regular file\n"}}) {
        const CliRun run = RunQuorvelCli(c.args);
        EXPECT_EQ(run.status, 1) << c.args[1];
        EXPECT_EQ(run.err, c.err);
    }
    // Standard output keeps the trace up to the failing offset and repeats the error line there.
    const CliRun bad = RunQuorvelCli({"run", "bad.sdl"});
    EXPECT_EQ(bad.out,
              "0000  jump       0004  -> 0004\n"
              "      ; jump to 0004\n"
              "error at 0004: unknown instruction word 1234\n");
}

// Each usage error must exit 2, with only the message and the help hint on standard error.
// Variable names must be one to four hex digits. Values just past the 16-bit range, 65536 and
// -32769, are refused, as is a fraction. Ticks must run from 1 to 1000000.
TEST(RunCommand, UsageErrorsExitTwo) {
    const testing::TempProgramFolder folder;
    const testing::CurrentFolder here{folder.path()};
    folder.Write("turn.sdl", kTurn);
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    for (const Case& c : std::vector<Case>{
             {{"run"}, "run needs an SDL file"},
             {{"run", "turn.sdl", "other.sdl"}, "run: unexpected \"other.sdl\""},
             {{"run", "turn.sdl", "--set"}, "--set needs VAR=VALUE"},
             {{"run", "turn.sdl", "--set", "004E"}, "--set needs VAR=VALUE, not \"004E\""},
             {{"run", "turn.sdl", "--set", "0004E=1"}, "--set: \"0004E\" is not one to four hexadecimal digits"},
             {{"run", "turn.sdl", "--set", "=1"}, "--set: \"\" is not one to four hexadecimal digits"},
             {{"run", "turn.sdl", "--set", "4G=1"}, "--set: \"4G\" is not one to four hexadecimal digits"},
             {{"run", "turn.sdl", "--set", "004E=65536"}, "--set: \"65536\" is not a 16-bit decimal value"},
             {{"run", "turn.sdl", "--set", "004E=-32769"}, "--set: \"-32769\" is not a 16-bit decimal value"},
             {{"run", "turn.sdl", "--set", "004E=1.5"}, "--set: \"1.5\" is not a 16-bit decimal value"},
             {{"run", "turn.sdl", "--ticks", "0"}, "--ticks needs a number of ticks from 1 to 1000000"},
             {{"run", "turn.sdl", "--ticks"}, "--ticks needs a number of ticks from 1 to 1000000"},
             {{"run", "turn.sdl", "--kind", "boat"}, "--kind is aircraft or scenery"},
             {{"run", "turn.sdl", "--fast"}, "run: unexpected \"--fast\""}}) {
        const CliRun run = RunQuorvelCli(c.args);
        EXPECT_EQ(run.status, 2) << c.message;
        EXPECT_EQ(run.err, "quorvel-cli: " + c.message + "\nTry 'quorvel-cli --help'.\n");
        EXPECT_EQ(run.out, "");
    }
}

}  // namespace
}  // namespace quorvel
