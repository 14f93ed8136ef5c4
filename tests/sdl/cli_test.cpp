/*
 * Runs RunCli, the quorvel-cli entry point, in-process against a temporary program folder and
 * checks its exit status, standard output and error text. The Cli fixture writes a small macro
 * library to quorvel.cfg, plus an FSDS tree with SDLMacros and VarPresets.cfg, and a quorvel.ini
 * pointing at that tree, so builds can deliver and register SDL files. The tests cover byte-exact
 * aircraft and scenery builds, the disasm listing, listing the library, the delivery and registry
 * options, refusals that must fail the run, and usage errors with help.
 */
#include "sdl/cli.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "core/app_state.h"
#include "core/settings.h"
#include "core/text_file.h"
#include "motions/motion_generators.h"
#include "sdl/disassembler.h"
#include "sdl_test_support.h"
#include "support/message_recorder.h"
#include "support/temp_folder.h"

namespace quorvel {
namespace {

namespace fs = std::filesystem;
using testing::BytesOf;
using testing::HexBytes;

// The library in quorvel.cfg form: a bracketed section per kind, then one line per entry holding a
// name and four colon-separated fields, with CRLF line ends.
constexpr const char* kLibrary =
    "; test library\r\n"
    "[AIRCRAFT]\r\n"
    "Gear Down:0BC8:Range:0:100\r\n"
    "Lights:0BC8:And:0004:0\r\n"
    "Smoke(Special):1234:SPECIALR:1:5\r\n"
    "[SCENERY]\r\n"
    "Night:028C:Range:1:2\r\n"
    "[TIMERS]\r\n"
    "Blink(Timer):FF:Range:60:100\r\n";

// Holds one run's exit status and everything the run wrote to each stream.
struct CliRun {
    int status = -1;
    std::string out;
    std::string err;
};

// Passes string streams in place of stdout and stderr, so the tests read both outputs as text
// after the run.
CliRun RunQuorvelCli(const std::vector<std::string>& args) {
    std::ostringstream out;
    std::ostringstream err;
    CliRun run;
    run.status = RunCli(args, out, err);
    run.out = out.str();
    run.err = err.str();
    return run;
}

class Cli : public ::testing::Test {
protected:
    // Each test starts with the library, an FSDS folder holding a VarPresets.cfg with only its
    // section header, and an ini naming that folder.
    Cli() {
        folder.Write("quorvel.cfg", kLibrary);
        fs::create_directories(Fsds() / "SDLMacros");
        folder.Write("FSDS/VarPresets.cfg", "[SDL]\r\n");
        WriteIni(Fsds().string());
    }

    // Writes quorvel.ini through the real WriteSettings from a throwaway AppState, so the file
    // matches what the program itself saves. A failing ASSERT_TRUE here ends only this helper, not
    // the calling test.
    void WriteIni(const std::string& fsdsPath) const {
        testing::MessageRecorder messages;
        AppState state(messages);
        state.programFolder = folder.path();
        state.settings.fsdsPath = fsdsPath;
        ASSERT_TRUE(WriteSettings(state));
    }
    fs::path Fsds() const { return folder.path() / "FSDS"; }

    testing::TempProgramFolder folder;
};

// The line a successful build prints, while refused runs leave stdout empty.
const char* kGenerated = "Your new SDL has been generated and is now ready !\n";

TEST_F(Cli, BuildsDeliversAndDisassemblesAnAircraftSdl) {
    // Options follow the entry they change: --limits and its two numbers belong to Gear Down, and
    // each --false belongs to the name just before it.
    const CliRun build = RunQuorvelCli({"build", "aircraft", "Plane", "Gear Down", "--limits", "-1", "50", "Lights",
                                        "--false", "Smoke(Special)", "Night", "--false", "Blink(Timer)"});
    EXPECT_EQ(build.status, kCliSuccess) << build.err;
    EXPECT_EQ(build.out, kGenerated);
    EXPECT_EQ(build.err, "");
    // The delivered file goes to FSDS/SDLMacros as the given name with an AIR_ prefix and .sdl
    // added. It is registered by one line in VarPresets.cfg, and no copy is left in the program
    // folder.
    const fs::path sdl = Fsds() / "SDLMacros" / "AIR_Plane.sdl";
    EXPECT_EQ(HexBytes(folder.Read("FSDS/SDLMacros/AIR_Plane.sdl")),
              HexBytes(BytesOf("24 00 0E 00 C8 0B FE FF 32 00 0D 00 06 00 22 00 "
                               "39 00 0A 00 C8 0B 04 00 22 00 "
                               "24 00 0E 00 60 00 01 00 05 00 0D 00 06 00 22 00 "
                               "9F 00 00 00 00 00 24 00 0C 00 8C 02 01 00 02 00 22 00 "
                               "9F 00 00 00 00 00 24 00 0E 00 FC 05 00 00 3C 00 0D 00 1C 00 9F 00 00 00 00 00 "
                               "24 00 10 00 FC 05 64 00 FE 7F 7E 00 FC 05 00 00 22 00")));
    EXPECT_EQ(folder.Read("FSDS/VarPresets.cfg"), "[SDL]\r\nAIR_Plane.sdl:ff:SDL:0:0\r\n");
    EXPECT_FALSE(fs::exists(folder.path() / "AIR_Plane.sdl"));

    // The listing shows each instruction's offset, name and operand words, and, after ->, the
    // offset it may pass control to.
    const CliRun disasm = RunQuorvelCli({"disasm", sdl.string()});
    EXPECT_EQ(disasm.status, kCliSuccess) << disasm.err;
    EXPECT_EQ(disasm.out,
              "0000  range      000E 0BC8 FFFE 0032  -> 000E\n"
              "000A  jump       0006  -> 0010\n"
              "000E  return\n"
              "0010  mask       000A 0BC8 0004  -> 001A\n"
              "0018  return\n"
              "001A  range      000E 0060 0001 0005  -> 0028\n"
              "0024  jump       0006  -> 002A\n"
              "0028  return\n"
              "002A  varbase    0000 0000\n"
              "0030  range      000C 028C 0001 0002  -> 003C\n"
              "003A  return\n"
              "003C  varbase    0000 0000\n"
              "0042  range      000E 05FC 0000 003C  -> 0050\n"
              "004C  jump       001C  -> 0068\n"
              "0050  varbase    0000 0000\n"
              "0056  range      0010 05FC 0064 7FFE  -> 0066\n"
              "0060  setglobal  05FC 0000\n"
              "0066  return\n");
    EXPECT_EQ(disasm.err, "");
}

TEST_F(Cli, BuildsEveryMacroAndMotionKindIntoASoundSdl) {
    // A second [AIRCRAFT] section is appended that repeats the first entries and adds one entry of
    // each motion kind, and the build must still succeed.
    folder.Write("quorvel.cfg", std::string(kLibrary) +
                                    "[AIRCRAFT]\r\n"
                                    "Gear Down:0BC8:Range:0:100\r\n"
                                    "Lights:0BC8:And:0004:0\r\n"
                                    "Smoke(Special):1234:SPECIALR:1:5\r\n"
                                    "Strobe(Special):1234:SPECIALA:0002:0\r\n"
                                    "Tail(Elevator):0:ELEVATOR:0:0\r\n"
                                    "Door(Custom):0:CUSTOMH:0:0\r\n"
                                    "Nose(Wheel):0:WHEEL:0:0\r\n"
                                    "My Gear(Gear):0:GEAR:0:0\r\n");
    // Four of the new entries get motion records here, and the generators below read them back by
    // name.
    folder.Write("motions.dat",
                 ";Motions Data File\r\n"
                 "Tail(Elevator):ELEVATOR:0:0.5:-12.25:5:0:0:0:0:0:1:0:0:0:0:0:0:\r\n"
                 "Door(Custom):CUSTOMH:1:0:2.5:0:0:90:0:0:6E:0:0:0:0:0:0:0:\r\n"
                 "Nose(Wheel):WHEEL:0.5:-0.25:3:0:0:0:0:0:0:0:0:0:0:1:0:1:\r\n"
                 "My Gear(Gear):GEAR:1.25:-0.4:2.0:0:0:0:0:10:0:1:0:0:0:0:0:1:\r\n");
    const CliRun build = RunQuorvelCli({"build", "aircraft", "Everything", "Gear Down", "Lights", "--false",
                                        "Smoke(Special)", "Strobe(Special)", "Night", "Blink(Timer)", "Tail(Elevator)",
                                        "Door(Custom)", "Nose(Wheel)", "My Gear(Gear)"});
    ASSERT_EQ(build.status, kCliSuccess) << build.err;
    const std::string bytes = folder.Read("FSDS/SDLMacros/AIR_Everything.sdl");
    const Disassembly disassembly = Disassemble(bytes);
    EXPECT_TRUE(disassembly.ok()) << FormatListing(disassembly);
    // The condition and timer code, 122 bytes, in list order.
    const std::string conditions = BytesOf(
        "24 00 0E 00 C8 0B 00 00 64 00 0D 00 06 00 22 00 "                    // Gear Down, true
        "39 00 0A 00 C8 0B 04 00 22 00 "                                      // Lights, false
        "24 00 0E 00 60 00 01 00 05 00 0D 00 06 00 22 00 "                    // Smoke(Special), true
        "39 00 0C 00 60 00 02 00 0D 00 06 00 22 00 "                          // Strobe(Special), true
        "9F 00 00 00 00 00 24 00 0E 00 8C 02 01 00 02 00 0D 00 06 00 22 00 "  // Night, scenery prefix
        "9F 00 00 00 00 00 24 00 0E 00 FC 05 00 00 3C 00 0D 00 1C 00 "        // Blink(Timer)
        "9F 00 00 00 00 00 24 00 10 00 FC 05 64 00 FE 7F 7E 00 FC 05 00 00 22 00");
    // The elevator bytes are spelled out in full. The other motions are rebuilt by their own
    // generators, so this test pins down what comes from where and in what order.
    const std::string elevator = BytesOf(
        "46 00 18 00 00 00 4D 00 88 F8 00 00 00 00 00 80 00 00 00 00 00 00 22 00 "
        "46 00 18 00 00 00 00 00 00 00 70 FC 00 00 00 00 00 00 00 00 00 00 22 00 "
        "46 00 18 00 00 00 00 00 00 00 8E 03 00 00 FE 7F 00 00 00 00 4E 00 22 00 "
        "46 00 18 00 00 00 B1 FF 76 07 00 00 00 00 00 00 00 00 00 00 00 00 22 00");
    // Each motion's code as its generator writes it (each has its own byte-exact tests), in list order.
    MotionFileLines motions{true, *ReadTextLines(folder.path() / "motions.dat")};
    WordWriter generated;
    EmitCustomMotion(generated, motions, "Door(Custom)", "CUSTOMH");
    EmitWheelMotion(generated, motions, "Nose(Wheel)");
    GenerateGearCode(generated, motions, "My Gear(Gear)");
    // The file must be exactly the condition code, then the elevator, then the generated motions,
    // with nothing between or after them.
    EXPECT_EQ(HexBytes(bytes), HexBytes(conditions + elevator + generated.bytes()));
}

TEST_F(Cli, ListsTheLibraryInLibraryOrder) {
    fs::create_directories(folder.path() / "elsewhere");
    // With the working directory elsewhere, only --dir can lead the CLI to quorvel.cfg.
    fs::current_path(folder.path() / "elsewhere");
    const CliRun list = RunQuorvelCli({"--dir", folder.path().string(), "list"});
    EXPECT_EQ(list.status, kCliSuccess);
    // Each entry comes out as its section and then its five fields, tab-separated, in file order.
    EXPECT_EQ(list.out,
              "AIRCRAFT\tGear Down\t0BC8\tRange\t0\t100\n"
              "AIRCRAFT\tLights\t0BC8\tAnd\t0004\t0\n"
              "AIRCRAFT\tSmoke(Special)\t1234\tSPECIALR\t1\t5\n"
              "SCENERY\tNight\t028C\tRange\t1\t2\n"
              "TIMERS\tBlink(Timer)\tFF\tRange\t60\t100\n");
}

TEST_F(Cli, FollowsTheSettingsAndTheDeliveryOptions) {
    WriteIni(Fsds().string());
    std::string ini = folder.Read("quorvel.ini");
    ini.replace(ini.find("YES"), 3, "NO");  // .SENDTOSDLFOLDER
    folder.Write("quorvel.ini", ini);
    // With sending off, the SDL stays in the program folder. A name already ending in .SDL keeps
    // that ending, gets SCE_ in front, and is still registered.
    const CliRun kept = RunQuorvelCli({"build", "scenery", "Bridge.SDL", "Night"});
    EXPECT_EQ(kept.status, kCliSuccess) << kept.err;
    EXPECT_EQ(HexBytes(folder.Read("SCE_Bridge.SDL")),
              HexBytes(BytesOf("24 00 0E 00 8C 02 01 00 02 00 0D 00 06 00 22 00")));
    EXPECT_EQ(folder.Read("FSDS/VarPresets.cfg"), "[SDL]\r\nSCE_Bridge.SDL:ff:SDL:0:0\r\n");

    // --no-register leaves VarPresets.cfg as it was, and here it comes before the names.
    const CliRun local =
        RunQuorvelCli({"build", "scenery", "Quiet", "--no-register", "Blink(Timer)", "--limits", "1", "2"});
    EXPECT_EQ(local.status, kCliSuccess) << local.err;
    EXPECT_EQ(folder.Read("SCE_Quiet.sdl").size(), 32u);
    EXPECT_EQ(folder.Read("FSDS/VarPresets.cfg"), "[SDL]\r\nSCE_Bridge.SDL:ff:SDL:0:0\r\n");
}

TEST_F(Cli, WithoutACompleteIniOnlyALocalBuildRuns) {
    // Without quorvel.ini the FSDS path is unknown, so a build that would send or register is
    // refused before anything is written.
    fs::remove(folder.path() / "quorvel.ini");
    const CliRun refused = RunQuorvelCli({"build", "aircraft", "Plane", "Lights"});
    EXPECT_EQ(refused.status, kCliFailure);
    EXPECT_EQ(refused.err,
              "quorvel-cli: quorvel.ini is missing or incomplete, so the FSDS path is not known. Start quorvel once to "
              "set it, or build with --no-send --no-register.\n");
    EXPECT_FALSE(fs::exists(folder.path() / "AIR_Plane.sdl"));

    // With both --no-send and --no-register the FSDS path is not needed: the file lands in the
    // program folder and no ini is created.
    const CliRun local = RunQuorvelCli({"build", "aircraft", "Plane", "--no-send", "--no-register", "Lights"});
    EXPECT_EQ(local.status, kCliSuccess) << local.err;
    EXPECT_EQ(local.out, kGenerated);
    EXPECT_EQ(HexBytes(folder.Read("AIR_Plane.sdl")), HexBytes(BytesOf("39 00 0C 00 C8 0B 04 00 0D 00 06 00 22 00")));
    EXPECT_FALSE(fs::exists(folder.path() / "quorvel.ini"));
}

TEST_F(Cli, ShownWarningsAndErrorsFailTheRun) {
    // Each refusal below is a message the build shows; the CLI prints it alone on stderr and exits
    // with kCliFailure.
    fs::remove_all(Fsds() / "SDLMacros");
    const CliRun lost = RunQuorvelCli({"build", "aircraft", "Plane", "Lights"});
    EXPECT_EQ(lost.status, kCliFailure);
    EXPECT_EQ(lost.out, "");
    EXPECT_EQ(lost.err, "FSDS path not found please reset the path\n");

    const CliRun refused = RunQuorvelCli({"build", "aircraft", "../Plane", "Lights"});
    EXPECT_EQ(refused.status, kCliFailure);
    EXPECT_EQ(refused.err,
              "The SDL filename must be a plain file name, without folders, colons or control characters\n");

    const CliRun empty = RunQuorvelCli({"build", "aircraft", "Plane"});
    EXPECT_EQ(empty.status, kCliFailure);
    EXPECT_EQ(empty.err, "You must have at least one macro in the ready box\n");

    const CliRun noName = RunQuorvelCli({"build", "aircraft", "", "Lights"});
    EXPECT_EQ(noName.status, kCliFailure);
    EXPECT_EQ(noName.err, "You must have a filename for the SDL\n");

    const CliRun unknown = RunQuorvelCli({"build", "aircraft", "Plane", "Nothing"});
    EXPECT_EQ(unknown.status, kCliFailure);
    EXPECT_EQ(unknown.err, "quorvel-cli: no library entry is named \"Nothing\"\n");

    const CliRun wrongKind = RunQuorvelCli({"build", "scenery", "Bridge", "Lights"});
    EXPECT_EQ(wrongKind.status, kCliFailure);
    EXPECT_EQ(wrongKind.err, "quorvel-cli: \"Lights\" is an aircraft macro and cannot go into a scenery SDL\n");

    // The prefix is five arguments, then 76 copies of Lights, which is one past the 75 a build
    // takes. Dropping the last copy lets the same run succeed.
    std::vector<std::string> tooMany = {"build", "aircraft", "Plane", "--no-send", "--no-register"};
    tooMany.insert(tooMany.end(), 76, "Lights");
    const CliRun limit = RunQuorvelCli(tooMany);
    EXPECT_EQ(limit.status, kCliFailure);
    EXPECT_EQ(limit.err, "You have reached your maximun of 75 macros, I really think thats enough !\n");
    tooMany.pop_back();
    EXPECT_EQ(RunQuorvelCli(tooMany).status, kCliSuccess);
}

TEST_F(Cli, AFatalDataErrorPrintsItsMessage) {
    // An entry line with too few fields makes reading the library fail, and the CLI prints that
    // message instead of a listing.
    folder.Write("quorvel.cfg", "[AIRCRAFT]\r\nBroken:1:2\r\n");
    const CliRun run = RunQuorvelCli({"list"});
    EXPECT_EQ(run.status, kCliFailure);
    EXPECT_EQ(run.err, "quorvel.cfg File Format Incorrect\n");
}

TEST_F(Cli, DisasmFailsOnABrokenOrMissingFile) {
    // A jump whose distance runs past the end of the file. The listing is still printed to stdout
    // with the error as its last line, while stderr gets the count of errors.
    folder.Write("bad.sdl", BytesOf("0D 00 08 00 22 00"));
    const CliRun bad = RunQuorvelCli({"disasm", "bad.sdl"});
    EXPECT_EQ(bad.status, kCliFailure);
    EXPECT_EQ(bad.out,
              "0000  jump       0008  -> 0008\n0004  return\nerror at 0000: distance of jump lands at 0008, "
              "beyond the end\n");
    EXPECT_EQ(bad.err, "quorvel-cli: structure check failed with 1 error(s)\n");

    const CliRun missing = RunQuorvelCli({"disasm", "missing.sdl"});
    EXPECT_EQ(missing.status, kCliFailure);
    // The missing file is named in full, as a path under the program folder.
    EXPECT_EQ(missing.err, "quorvel-cli: cannot read " + (folder.path() / "missing.sdl").string() + "\n");
}

TEST_F(Cli, UsageErrorsAndHelp) {
    // Each of these is malformed: no command, an unknown command, --dir without a folder, a stray
    // argument, an unknown kind, a build with no name, --false or --limits without what they need,
    // an unknown option, and disasm with no file.
    const std::vector<std::vector<std::string>> usage = {
        {},
        {"frobnicate"},
        {"--dir"},
        {"list", "extra"},
        {"build", "boat", "Plane", "Lights"},
        {"build", "aircraft"},
        {"build", "aircraft", "Plane", "--false"},
        {"build", "aircraft", "Plane", "Gear Down", "--limits", "1"},
        {"build", "aircraft", "Plane", "Lights", "--sideways"},
        {"disasm"},
    };
    for (const auto& args : usage) {
        const CliRun run = RunQuorvelCli(args);
        // Every usage error exits with kCliUsageError, which is kept apart from a refused build,
        // and carries the hint to run --help.
        EXPECT_EQ(run.status, kCliUsageError) << (args.empty() ? "" : args[0]);
        EXPECT_NE(run.err.find("Try 'quorvel-cli --help'."), std::string::npos);
    }
    const CliRun help = RunQuorvelCli({"--help"});
    EXPECT_EQ(help.status, kCliSuccess);
    // --help succeeds and must mention each command and option as well as the exit statuses.
    for (const char* topic : {"list", "build aircraft|scenery", "--no-send", "--no-register", "--false",
                              "--limits LOW HIGH", "disasm FILE", "Exit status"}) {
        EXPECT_NE(help.out.find(topic), std::string::npos) << topic;
    }
}

}  // namespace
}  // namespace quorvel
