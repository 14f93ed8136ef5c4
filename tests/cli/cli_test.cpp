/*
 * Runs the quorvel-cli commands list, build, import, disasm and patch end to end through
 * RunQuorvelCli. Each test checks the exit status, standard output, standard error and the files
 * on disk. The Cli fixture builds a temporary program folder that is also the current folder. It
 * holds the kLibrary library, an FSDS folder with SDLMacros and a VarPresets.cfg holding only
 * "[SDL]", and a quorvel.ini naming that FSDS folder. Tests then change files, modes, environment
 * variables or rewrite hooks before a run, and compare text and bytes with exact expectations.
 */
#include "cli/cli.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <optional>
#include <sstream>

#include "core/app_state.h"
#include "core/settings.h"
#include "core/text_file.h"
#include "motions/motion_generators.h"
#include "sdl/code/disassembler.h"
#include "support/cli_run.h"
#include "support/environment.h"
#include "support/message_recorder.h"
#include "support/no_permission_override.h"
#include "support/rewrite_faults.h"
#include "support/sdl_test_support.h"
#include "support/temp_folder.h"

namespace quorvel {
namespace {

namespace fs = std::filesystem;
using testing::BytesOf;
using testing::HexBytes;

// Lines end in CRLF. Each entry has five colon-separated fields, which list prints as name,
// variable, kind, value1 and value2, and each entry belongs to the section header above it.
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

using testing::CliRun;
using testing::RunQuorvelCli;

// Sets or clears an environment variable for the life of the object.
class ScopedEnv {
public:
    // Keeps the old value, or none when the variable was unset, then sets the new one. A null
    // value is passed straight on to SetEnvironment.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        Set(value);
    }
    ~ScopedEnv() { Set(old_ ? old_->c_str() : nullptr); }
    // Copying is deleted so that no two objects restore the same variable.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

    void Set(const char* value) const { testing::SetEnvironment(name_, value); }

private:
    // Not owned: the name must outlive the object, which the string literals used here do.
    const char* name_;
    std::optional<std::string> old_;
};

class Cli : public ::testing::Test {
protected:
    // Every test starts with a library, an FSDS folder holding SDLMacros and a presets file with a
    // bare [SDL] line, and an ini naming that FSDS folder, so a plain build both delivers and
    // registers.
    Cli() {
        folder.Write("quorvel.cfg", kLibrary);
        fs::create_directories(Fsds() / "SDLMacros");
        folder.Write("FSDS/VarPresets.cfg", "[SDL]\r\n");
        WriteIni(Fsds().string());
    }

    // Uses its own AppState and recorder and leaves every other setting at its default.
    // ASSERT_TRUE returns from this helper only, so the calling test runs on after a failed write.
    void WriteIni(const std::string& fsdsPath) const {
        testing::MessageRecorder messages;
        AppState state(messages);
        state.programFolder = folder.path();
        state.settings.fsdsPath = fsdsPath;
        ASSERT_TRUE(WriteSettings(state));
    }
    fs::path Fsds() const { return folder.path() / "FSDS"; }
    std::string InFolder(const std::string& name) const { return (folder.path() / name).string(); }
    // The line a successful build prints. The ", registered in" part appears only for a non-empty
    // registeredIn; for example, Generated(p, "") ends in "(written to p)\n".
    std::string Generated(const fs::path& sdl, const std::string& registeredIn) const {
        return "quorvel-cli: Your new SDL has been generated and is now ready ! (written to " + sdl.string() +
               (registeredIn.empty() ? "" : ", registered in " + registeredIn) + ")\n";
    }

    // Members are built in declaration order, so here and dataHome use the folder after it exists.
    testing::TempProgramFolder folder;
    testing::CurrentFolder here{folder.path()};
    // The user's own program folder holds no library: the current folder is used.
    ScopedEnv dataHome{"XDG_DATA_HOME", (folder.path() / "data").string().c_str()};
};

TEST_F(Cli, BuildsDeliversAndDisassemblesAnAircraftSdl) {
    // Options act on the item before them: --limits -1 50 gives Gear Down its limits, and --false
    // marks Lights and Night.
    const CliRun build = RunQuorvelCli({"build", "aircraft", "Plane", "Gear Down", "--limits", "-1", "50", "Lights",
                                        "--false", "Smoke(Special)", "Night", "--false", "Blink(Timer)"});
    EXPECT_EQ(build.status, kCliSuccess) << build.err;
    // A plain build writes AIR_, the name and ".sdl" into FSDS/SDLMacros and adds a line for the
    // file after [SDL] in VarPresets.cfg. No copy stays in the program folder.
    const fs::path sdl = Fsds() / "SDLMacros" / "AIR_Plane.sdl";
    EXPECT_EQ(build.out, Generated(sdl, (Fsds() / "VarPresets.cfg").string()));
    EXPECT_EQ(build.err, "");
    EXPECT_EQ(HexBytes(folder.Read("FSDS/SDLMacros/AIR_Plane.sdl")),
              HexBytes(BytesOf("24 00 0E 00 C8 0B FE FF 32 00 0D 00 06 00 22 00 "
                               "39 00 0A 00 C8 0B 04 00 22 00 "
                               "24 00 0E 00 60 00 01 00 05 00 0D 00 06 00 22 00 "
                               "9F 00 00 00 00 00 24 00 0C 00 8C 02 01 00 02 00 22 00 "
                               "9F 00 00 00 00 00 24 00 0E 00 FC 05 00 00 3C 00 0D 00 1C 00 9F 00 00 00 00 00 "
                               "24 00 10 00 FC 05 64 00 FE 7F 7E 00 FC 05 00 00 22 00")));
    EXPECT_EQ(folder.Read("FSDS/VarPresets.cfg"), "[SDL]\r\nAIR_Plane.sdl:ff:SDL:0:0\r\n");
    EXPECT_FALSE(fs::exists(folder.path() / "AIR_Plane.sdl"));

    const CliRun disasm = RunQuorvelCli({"disasm", sdl.string()});
    EXPECT_EQ(disasm.status, kCliSuccess) << disasm.err;
    // Each line holds an offset, an instruction and its operands in hex, with the offset named
    // after "->" where the instruction has one.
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
    // The second [AIRCRAFT] section repeats names and adds special, elevator, custom, wheel and
    // gear entries. motions.dat holds the records those motion entries are built from.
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
    // The file must pass the disassembler's structure check; the listing is printed when it fails.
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
    // The elevator's code is given byte for byte, like the conditions before it.
    const std::string elevator = BytesOf(
        "46 00 18 00 00 00 4D 00 88 F8 00 00 00 00 00 80 00 00 00 00 00 00 22 00 "
        "46 00 18 00 00 00 00 00 00 00 70 FC 00 00 00 00 00 00 00 00 00 00 22 00 "
        "46 00 18 00 00 00 00 00 00 00 8E 03 00 00 FE 7F 00 00 00 00 4E 00 22 00 "
        "46 00 18 00 00 00 B1 FF 76 07 00 00 00 00 00 00 00 00 00 00 00 00 22 00");
    // Each motion's code as its generator writes it (each has its own byte-exact tests), in list order.
    MotionFileLines motions{true, *ReadTextLines(folder.path() / "motions.dat")};
    // The custom, wheel and gear code comes from the generators themselves. So this part of the
    // check covers only the order and placement of each motion, while the conditions and elevator
    // are compared byte for byte.
    WordWriter generated;
    EmitCustomMotion(generated, motions, "Door(Custom)", MacroShape::CustomH);
    EmitWheelMotion(generated, motions, "Nose(Wheel)");
    GenerateGearCode(generated, motions, "My Gear(Gear)");
    EXPECT_EQ(HexBytes(bytes), HexBytes(conditions + elevator + generated.bytes()));
}

TEST_F(Cli, ImportsAnSdlAsAListThatRebuildsItByteForByte) {
    // --no-register still delivers into SDLMacros, where import finds the file below.
    ASSERT_EQ(RunQuorvelCli({"build", "aircraft", "Plane", "--no-register", "Gear Down", "--limits", "-1", "50",
                             "Lights", "--false", "Night", "Blink(Timer)"})
                  .status,
              kCliSuccess);
    const fs::path sdl = Fsds() / "SDLMacros" / "AIR_Plane.sdl";
    // import reads the SDL back as a build list: a header comment, the section of its kind, and
    // one NAME:TRUE or NAME:FALSE line per macro, with limits where the macro has them.
    const CliRun imported = RunQuorvelCli({"import", sdl.string()});
    ASSERT_EQ(imported.status, kCliSuccess) << imported.err;
    EXPECT_EQ(imported.out,
              "; Quorvel build list: one macro a line, NAME:TRUE or FALSE[:LOWER:UPPER]\r\n"
              "[AIRCRAFT]\r\n"
              "Gear Down:TRUE:-1:50\r\n"
              "Lights:FALSE\r\n"
              "Night:TRUE:1:2\r\n"
              "Blink(Timer):TRUE:60:100\r\n");
    EXPECT_EQ(imported.err, "");

    folder.Write("plane.qvlist", imported.out);
    // --from builds from that list, and the result must equal the first SDL byte for byte.
    const CliRun rebuilt = RunQuorvelCli({"build", "aircraft", "Again", "--from", "plane.qvlist", "--no-register"});
    ASSERT_EQ(rebuilt.status, kCliSuccess) << rebuilt.err;
    EXPECT_EQ(HexBytes(folder.Read("FSDS/SDLMacros/AIR_Again.sdl")),
              HexBytes(folder.Read("FSDS/SDLMacros/AIR_Plane.sdl")));

    // The kind comes from --kind before the name's prefix; read as scenery, what no scenery macro
    // makes is kept as code.
    fs::copy_file(sdl, folder.path() / "SCE_Copy.sdl");
    const CliRun asScenery = RunQuorvelCli({"import", "SCE_Copy.sdl"});
    EXPECT_EQ(asScenery.status, kCliSuccess);
    EXPECT_EQ(asScenery.out,
              "; Quorvel build list: one macro a line, NAME:TRUE or FALSE[:LOWER:UPPER]\r\n"
              "[SCENERY]\r\n"
              "@CODE:24000E00C80BFEFF32000D000600220039000A00C80B040022009F0000000000\r\n"
              "Night:TRUE:1:2\r\n"
              "@CODE:9F000000000024000E00FC0500003C000D001C009F000000000024001000FC056400FE7F7E00FC0500002200\r\n");
    // Naming the kind makes the SCE_ copy import exactly as the AIR_ file did.
    EXPECT_EQ(RunQuorvelCli({"import", "SCE_Copy.sdl", "--kind", "aircraft"}).out, imported.out);
}

TEST_F(Cli, BuildFromAListFileRefusesWhatTheListCannotBe) {
    folder.Write("scenery.qvlist", "[SCENERY]\nNight:FALSE\n");
    // A list whose section is for scenery fails an aircraft build with the list's file and line,
    // and nothing is written. The same list builds a scenery SDL.
    const CliRun wrongKind = RunQuorvelCli({"build", "aircraft", "X", "--from", "scenery.qvlist", "--no-register"});
    EXPECT_EQ(wrongKind.status, kCliFailure);
    EXPECT_EQ(wrongKind.err, InFolder("scenery.qvlist") + ":1: the list is for the scenery build window\n");
    EXPECT_FALSE(fs::exists(Fsds() / "SDLMacros" / "AIR_X.sdl"));
    EXPECT_EQ(RunQuorvelCli({"build", "scenery", "X", "--from", "scenery.qvlist", "--no-register"}).status,
              kCliSuccess);

    // Only the entries the list names are kept, but the whole library is checked first, as for named items:
    // its fault stands before any fault of the list, and a list that cannot be read comes after it.
    const std::string brokenLibrary = std::string(kLibrary) + "Broken:1:2\r\n";
    folder.Write("quorvel.cfg", brokenLibrary);
    for (const char* list : {"scenery.qvlist", "missing.qvlist"}) {
        const CliRun broken = RunQuorvelCli({"build", "scenery", "X", "--from", list, "--no-register"});
        EXPECT_EQ(broken.err,
                  "quorvel-cli: quorvel.cfg File Format Incorrect\nquorvel-cli: " + InFolder("quorvel.cfg") +
                      ": line 10: an entry line needs exactly 4 colons, this one has 2\n")
            << list;
    }
    folder.Write("quorvel.cfg", kLibrary);
    // With the library whole again, the missing list file itself is reported.
    EXPECT_EQ(RunQuorvelCli({"build", "scenery", "X", "--from", "missing.qvlist", "--no-register"}).err,
              InFolder("missing.qvlist") + ": the file does not exist\n");

    // Named items and --from do not mix in either order, and --from needs a file. import needs
    // exactly one file and a known kind.
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"build", "aircraft", "X", "--from", "scenery.qvlist", "Night"},
             {"build", "aircraft", "X", "Night", "--from", "scenery.qvlist"},
             {"build", "aircraft", "X", "--from"},
             {"import"},
             {"import", "a.sdl", "b.sdl"},
             {"import", "a.sdl", "--kind", "boat"},
         }) {
        EXPECT_EQ(RunQuorvelCli(args).status, kCliUsageError) << args.back();
    }
}

TEST_F(Cli, ListsTheLibraryInLibraryOrder) {
    fs::create_directories(folder.path() / "elsewhere");
    // The current folder holds no library here, so only --dir leads list to the program folder.
    fs::current_path(folder.path() / "elsewhere");
    const CliRun list = RunQuorvelCli({"--dir", folder.path().string(), "list"});
    EXPECT_EQ(list.status, kCliSuccess);
    // Each entry prints its section, name, variable, kind and both values, separated by tabs, in
    // file order.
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
    // With sending off, the SDL stays in the program folder but is still registered. A name that
    // already ends in ".SDL" keeps that ending in its own case, with no second one added.
    const CliRun kept = RunQuorvelCli({"build", "scenery", "Bridge.SDL", "Night"});
    EXPECT_EQ(kept.status, kCliSuccess) << kept.err;
    EXPECT_EQ(HexBytes(folder.Read("SCE_Bridge.SDL")),
              HexBytes(BytesOf("24 00 0E 00 8C 02 01 00 02 00 0D 00 06 00 22 00")));
    EXPECT_EQ(folder.Read("FSDS/VarPresets.cfg"), "[SDL]\r\nSCE_Bridge.SDL:ff:SDL:0:0\r\n");

    // --no-register leaves VarPresets.cfg just as the first build left it.
    const CliRun local =
        RunQuorvelCli({"build", "scenery", "Quiet", "--no-register", "Blink(Timer)", "--limits", "1", "2"});
    EXPECT_EQ(local.status, kCliSuccess) << local.err;
    EXPECT_EQ(folder.Read("SCE_Quiet.sdl").size(), 32u);
    EXPECT_EQ(folder.Read("FSDS/VarPresets.cfg"), "[SDL]\r\nSCE_Bridge.SDL:ff:SDL:0:0\r\n");
}

// quorvel.ini writes its folders in Windows-1252 bytes: on Windows the name
// they spell, on Linux (whose names are bytes) the name of those bytes.
TEST_F(Cli, DeliversIntoAFolderTheIniNamesInWindows1252) {
#ifdef _WIN32
    const fs::path fsds = folder.path() / L"Mod\u00e8les" / "FSDS2";
#else
    const fs::path fsds = folder.path() / "Mod\xe8les" / "FSDS2";
#endif
    fs::create_directories(fsds / "SDLMacros");
    std::ofstream(fsds / "VarPresets.cfg", std::ios::binary) << "[SDL]\r\n";
    const char separator = static_cast<char>(fs::path::preferred_separator);
    // written is the byte string the ini gets, joined with the native separator. On Linux the
    // folder above was made with those same bytes in its name, and the build's message quotes the
    // string as it stands.
    const std::string written = folder.path().string() + separator + "Mod\xe8les" + separator + "FSDS2";
    WriteIni(written);
    const CliRun build = RunQuorvelCli({"build", "scenery", "Bridge", "Night"});
    EXPECT_EQ(build.status, kCliSuccess) << build.err;
    EXPECT_EQ(build.out, "quorvel-cli: Your new SDL has been generated and is now ready ! (written to " + written +
                             separator + "SDLMacros" + separator + "SCE_Bridge.sdl, registered in " + written +
                             separator + "VarPresets.cfg)\n");
    // Gives "(unreadable)" for a file that cannot be read, so the comparison fails with that text
    // instead of stopping the test.
    const auto read = [](const fs::path& file) { return ReadWholeFile(file).value_or("(unreadable)"); };
    EXPECT_EQ(HexBytes(read(fsds / "SDLMacros" / "SCE_Bridge.sdl")),
              HexBytes(BytesOf("24 00 0E 00 8C 02 01 00 02 00 0D 00 06 00 22 00")));
    EXPECT_EQ(read(fsds / "VarPresets.cfg"), "[SDL]\r\nSCE_Bridge.sdl:ff:SDL:0:0\r\n");
}

TEST_F(Cli, WithoutACompleteIniOnlyALocalBuildRuns) {
    fs::remove(folder.path() / "quorvel.ini");
    // Without quorvel.ini, a build that would send or register is refused before anything is
    // written.
    const CliRun refused = RunQuorvelCli({"build", "aircraft", "Plane", "Lights"});
    EXPECT_EQ(refused.status, kCliFailure);
    EXPECT_EQ(refused.err, "quorvel-cli: " + InFolder("quorvel.ini") +
                               " is missing or incomplete, so the FSDS path is not known. Start quorvel once to set "
                               "it, or build with --no-send --no-register.\n");
    EXPECT_FALSE(fs::exists(folder.path() / "AIR_Plane.sdl"));

    // With --no-send --no-register the build needs no ini. It keeps the SDL in the program folder,
    // prints no registration and creates no ini.
    const CliRun local = RunQuorvelCli({"build", "aircraft", "Plane", "--no-send", "--no-register", "Lights"});
    EXPECT_EQ(local.status, kCliSuccess) << local.err;
    EXPECT_EQ(local.out, Generated(folder.path() / "AIR_Plane.sdl", ""));
    EXPECT_EQ(HexBytes(folder.Read("AIR_Plane.sdl")), HexBytes(BytesOf("39 00 0C 00 C8 0B 04 00 0D 00 06 00 22 00")));
    EXPECT_FALSE(fs::exists(folder.path() / "quorvel.ini"));
}

// An unreadable quorvel.ini is named with its cause and never written: not
// by a build that needs it, not by a local one.
TEST_F(Cli, AnUnreadableIniIsReportedAndNeverWritten) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows has no mode bits that take away the right to read a file";
#else
    const std::string ini = folder.Read("quorvel.ini");
    // Mode 0 takes every permission away from the ini, and the saved copy lets the end of the test
    // show it was never rewritten.
    chmod((folder.path() / "quorvel.ini").c_str(), 0);
    const testing::NoPermissionOverride asAUser;
    const CliRun refused = RunQuorvelCli({"build", "aircraft", "Plane", "Lights"});
    EXPECT_EQ(refused.status, kCliFailure);
    EXPECT_EQ(refused.err, "quorvel-cli: " + InFolder("quorvel.ini") +
                               ": no permission, so the FSDS path is not known. It is left as it is; build with "
                               "--no-send --no-register to keep the SDL in the program folder.\n");
    // A local build still runs. patch, which needs the model path from the ini, refuses and asks
    // for --model.
    const CliRun local = RunQuorvelCli({"build", "aircraft", "Plane", "--no-send", "--no-register", "Lights"});
    EXPECT_EQ(local.status, kCliSuccess) << local.err;
    const CliRun patch = RunQuorvelCli({"patch", "travel", "rudder"});
    EXPECT_EQ(patch.status, kCliFailure);
    EXPECT_EQ(patch.err, "quorvel-cli: " + InFolder("quorvel.ini") +
                             ": no permission, so the model path is not known. It is left as it is; give --model "
                             "FILE.\n");
    // The mode is given back so the ini can be read again for the comparison.
    chmod((folder.path() / "quorvel.ini").c_str(), 0600);
    EXPECT_EQ(folder.Read("quorvel.ini"), ini);
#endif
}

TEST_F(Cli, PresetsWithoutAnSdlLineFailTheBuildAndStayAsTheyAre) {
    folder.Write("FSDS/VarPresets.cfg", "[General]\r\n");
    // Without an [SDL] line the SDL is still delivered, as the success line on standard output
    // shows. The run fails and the presets file stays byte for byte as it was.
    const CliRun run = RunQuorvelCli({"build", "aircraft", "Plane", "Lights"});
    EXPECT_EQ(run.status, kCliFailure);
    EXPECT_EQ(run.err,
              "quorvel-cli: Your SDL was not registered: the FSDS Presets file has no [SDL] line to register it "
              "under.\nquorvel-cli: " +
                  (Fsds() / "VarPresets.cfg").string() + "\n");
    EXPECT_EQ(run.out, Generated(Fsds() / "SDLMacros" / "AIR_Plane.sdl", ""));
    EXPECT_EQ(folder.Read("FSDS/VarPresets.cfg"), "[General]\r\n");
}

// Standard output that cannot be written (a full disk) fails the run.
TEST_F(Cli, OutputThatCannotBeWrittenFailsTheRun) {
    std::ostringstream out;
    std::ostringstream err;
    // badbit makes every write to out fail. RunCli is called directly so that it can be given
    // these streams.
    out.setstate(std::ios::badbit);
    EXPECT_EQ(RunCli({"list"}, out, err), kCliFailure);
    EXPECT_EQ(err.str(), "quorvel-cli: cannot write to standard output\n");
}

// What a build would not read as written is listed with a warning.
TEST_F(Cli, ListWarnsOfFieldsABuildDoesNotReadAsWritten) {
    // Each entry holds a field that a build reads otherwise: a variable that is too long, a number
    // out of range or unreadable, or a mask that is not hexadecimal.
    folder.Write("quorvel.cfg",
                 "[AIRCRAFT]\r\nWide:FFFFFFFFF:Range:1e400:40000\r\nMask:0BC8:And:0G:0\r\nFine:0BC8:Range:-5:5\r\n"
                 "Tail(Elevator):0:ELEVATOR:0:0\r\n[TIMERS]\r\nLong(Timer):FF:Range:70000:x\r\n");
    const CliRun list = RunQuorvelCli({"list"});
    EXPECT_EQ(list.status, kCliFailure);
    // All five entries are still listed, one line each, yet the run fails because of the warnings.
    EXPECT_EQ(std::count(list.out.begin(), list.out.end(), '\n'), 5);
    EXPECT_EQ(list.err,
              "quorvel-cli: \"Wide\": variable \"FFFFFFFFF\" is read as FFFF (only its first four digits count)\n"
              "quorvel-cli: \"Wide\": value1 \"1e400\" is read as 1\n"
              "quorvel-cli: \"Wide\": value2 \"40000\" is clamped to 32767\n"
              "quorvel-cli: \"Mask\": value1 \"0G\" is not hexadecimal: a build with it ends the program\n"
              "quorvel-cli: \"Long(Timer)\": value1 \"70000\" becomes the word 1117\n"
              "quorvel-cli: \"Long(Timer)\": value2 \"x\" is not a number: a build refuses it\n");
}

// A motion field that is not read as written: list warns of it, and a build
// says so, fails the run and writes the bytes of the number it read.
TEST_F(Cli, MotionFieldsNotReadAsWrittenAreWarnedOf) {
    // Each case replaces one field of the elevator record with text. readAs is text that a build
    // reads as the same number, and it gives the expected bytes.
    struct Case {
        int field;
        std::string text;
        std::string readAs;  // the field as a build reads it
        std::string warning;
    };
    // A million digits overflow a double. largest holds the largest double printed whole, over 300
    // digits, which fits the 400-byte buffer.
    const std::string manyDigits(1'000'000, '1');
    char largest[400];
    std::snprintf(largest, sizeof largest, "%.0f", std::numeric_limits<double>::max());
    // The NUL case keeps '\0' as a second character through the two-argument string constructor,
    // and the warning prints it as \x00.
    const std::vector<Case> cases = {
        {6, "abc", "0", "field 6 \"abc\" is not a number: it is read as 0"},
        {6, "1e308", "1", "field 6 \"1e308\" is not a number: it is read as 1"},
        {6, "inf", "0", "field 6 \"inf\" is not a number: it is read as 0"},
        {8, "nan", "0", "field 8 \"nan\" is not a number: it is read as 0"},
        {6, manyDigits, largest,
         "field 6 \"" + manyDigits.substr(0, 40) + "...\" is too large: it is read as 1.7976931348623157e+308"},
        {3, std::string("5\0", 2), "5", "field 3 \"5\\x00\" is not a number: it is read as 5"},
        {14, "", "0", "field 14 \"\" is not a number: it is read as 0"},
    };
    folder.Write("quorvel.cfg", "[AIRCRAFT]\r\nTail(Elevator):0:ELEVATOR:0:0\r\n");
    // The record of the elevator with one field replaced.
    const auto record = [](int field, const std::string& text) {
        std::istringstream fields("Tail(Elevator):ELEVATOR:0:0.5:-12.25:5:0:0:0:0:0:1:0:0:0:0:0:0:");
        std::string line;
        std::string value;
        // getline splits the record at each colon, counting from 1 at the name, and the line is
        // rebuilt with a colon after each field. For field 3 the result starts
        // "Tail(Elevator):ELEVATOR:" followed by the text and ":0.5:-12.25:". The trailing colon
        // adds no empty field, since getline fails at the end of the stream.
        for (int number = 1; std::getline(fields, value, ':'); ++number) line += (number == field ? text : value) + ":";
        return line + "\r\n";
    };
    const fs::path sdl = folder.path() / "AIR_Tail.sdl";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.warning.substr(0, 80));
        folder.Write("motions.dat", record(c.field, c.readAs));
        // The build with readAs gives the bytes that the faulty text must also produce.
        RunQuorvelCli({"build", "aircraft", "Tail", "Tail(Elevator)", "--no-send", "--no-register"});
        const std::string bytesRead = folder.Read("AIR_Tail.sdl");
        ASSERT_FALSE(bytesRead.empty());

        folder.Write("motions.dat", record(c.field, c.text));
        const std::string warning = "quorvel-cli: motions.dat \"Tail(Elevator)\": " + c.warning + "\n";
        const CliRun list = RunQuorvelCli({"list"});
        // list and build print the same warning. The build still writes the SDL, announces it and
        // fails.
        EXPECT_EQ(list.status, kCliFailure);
        EXPECT_EQ(list.err, warning);
        const CliRun build =
            RunQuorvelCli({"build", "aircraft", "Tail", "Tail(Elevator)", "--no-send", "--no-register"});
        EXPECT_EQ(build.status, kCliFailure);
        EXPECT_EQ(build.err, warning);
        EXPECT_EQ(build.out, Generated(sdl, ""));
        EXPECT_EQ(folder.Read("AIR_Tail.sdl"), bytesRead);
    }
}

// A motions.dat that is there but cannot be read stops the build with its cause; only a missing
// one is "Unable to find".
TEST_F(Cli, ABuildNamesWhyMotionsDatCouldNotBeRead) {
    folder.Write("quorvel.cfg", "[AIRCRAFT]\r\nTail(Elevator):0:ELEVATOR:0:0\r\n");
    fs::remove(folder.path() / "motions.dat");
    // A folder named motions.dat exists but cannot be read as a file.
    fs::create_directory(folder.path() / "motions.dat");
    const std::vector<std::string> build = {"build",          "aircraft",  "Tail",
                                            "Tail(Elevator)", "--no-send", "--no-register"};
    const CliRun notRead = RunQuorvelCli(build);
    EXPECT_EQ(notRead.status, kCliFailure);
    EXPECT_EQ(notRead.err, "quorvel-cli: " + (folder.path() / "motions.dat").string() +
                               ": not a regular file\nquorvel-cli: The motion Tail(Elevator) cannot be built without "
                               "it.\n");
    // Once it is gone, the message becomes "Unable to find" with the path. No SDL was written in
    // either run.
    fs::remove(folder.path() / "motions.dat");
    const CliRun missing = RunQuorvelCli(build);
    EXPECT_EQ(missing.status, kCliFailure);
    EXPECT_EQ(missing.err, "quorvel-cli: Unable to find motions.dat file to build the motion Tail(Elevator) (" +
                               (folder.path() / "motions.dat").string() + ")\n");
    EXPECT_FALSE(fs::exists(folder.path() / "AIR_Tail.sdl"));
}

TEST_F(Cli, ShownWarningsAndErrorsFailTheRun) {
    fs::remove_all(Fsds() / "SDLMacros");
    // With SDLMacros gone, the build fails before printing the success line.
    const CliRun lost = RunQuorvelCli({"build", "aircraft", "Plane", "Lights"});
    EXPECT_EQ(lost.status, kCliFailure);
    EXPECT_EQ(lost.out, "");
    EXPECT_EQ(lost.err, "quorvel-cli: FSDS path not found please reset the path\nquorvel-cli: " +
                            (Fsds() / "SDLMacros" / "AIR_Plane.sdl").string() + ": not found\n");

    // A name with a folder part is refused.
    const CliRun refused = RunQuorvelCli({"build", "aircraft", "../Plane", "Lights"});
    EXPECT_EQ(refused.status, kCliFailure);
    EXPECT_EQ(refused.err,
              "quorvel-cli: The SDL filename must be a plain file name, without folders, colons or control "
              "characters\n");

    const CliRun empty = RunQuorvelCli({"build", "aircraft", "Plane"});
    EXPECT_EQ(empty.status, kCliFailure);
    EXPECT_EQ(empty.err, "quorvel-cli: You must have at least one macro in the ready box\n");

    const CliRun noName = RunQuorvelCli({"build", "aircraft", "", "Lights"});
    EXPECT_EQ(noName.status, kCliFailure);
    EXPECT_EQ(noName.err, "quorvel-cli: You must have a filename for the SDL\n");

    const CliRun unknown = RunQuorvelCli({"build", "aircraft", "Plane", "Nothing"});
    EXPECT_EQ(unknown.status, kCliFailure);
    EXPECT_EQ(unknown.err, "quorvel-cli: no library entry is named \"Nothing\"\n");

    const CliRun wrongKind = RunQuorvelCli({"build", "scenery", "Bridge", "Lights"});
    EXPECT_EQ(wrongKind.status, kCliFailure);
    EXPECT_EQ(wrongKind.err, "quorvel-cli: \"Lights\" is an aircraft macro and cannot go into a scenery SDL\n");

    std::vector<std::string> tooMany = {"build", "aircraft", "Plane", "--no-send", "--no-register"};
    // 76 copies of Lights exceed the limit. Dropping one makes the same build succeed, so repeats
    // of one entry are allowed and 75 itself is accepted.
    tooMany.insert(tooMany.end(), 76, "Lights");
    const CliRun limit = RunQuorvelCli(tooMany);
    EXPECT_EQ(limit.status, kCliFailure);
    EXPECT_EQ(limit.err, "quorvel-cli: You have reached your maximun of 75 macros, I really think thats enough !\n");
    tooMany.pop_back();
    EXPECT_EQ(RunQuorvelCli(tooMany).status, kCliSuccess);
}

TEST_F(Cli, AFatalDataErrorPrintsItsMessage) {
    folder.Write("quorvel.cfg", "[AIRCRAFT]\r\nBroken:1:2\r\n");
    const CliRun run = RunQuorvelCli({"list"});
    EXPECT_EQ(run.status, kCliFailure);
    EXPECT_EQ(run.err, "quorvel-cli: quorvel.cfg File Format Incorrect\nquorvel-cli: " + InFolder("quorvel.cfg") +
                           ": line 2: an entry line needs exactly 4 colons, this one has 2\n");
}

TEST_F(Cli, DisasmFailsOnABrokenOrMissingFile) {
    // A jump that lands past the end of the file: the listing is still printed with the error
    // after it, and the run fails with the count of errors.
    folder.Write("bad.sdl", BytesOf("0D 00 08 00 22 00"));
    const CliRun bad = RunQuorvelCli({"disasm", "bad.sdl"});
    EXPECT_EQ(bad.status, kCliFailure);
    EXPECT_EQ(bad.out,
              "0000  jump       0008  -> 0008\n0004  return\nerror at 0000: distance of jump lands at 0008, "
              "beyond the end\n");
    EXPECT_EQ(bad.err, "quorvel-cli: structure check of " + InFolder("bad.sdl") + " failed with 1 error(s)\n");

    const CliRun missing = RunQuorvelCli({"disasm", "missing.sdl"});
    EXPECT_EQ(missing.status, kCliFailure);
    // A missing file is named by its full path, although the argument was relative.
    EXPECT_EQ(missing.err, "quorvel-cli: cannot read " + (folder.path() / "missing.sdl").string() + ": not found\n");

    folder.Write("empty.sdl", "");
    // An empty file prints nothing on standard output and fails with its own message.
    const CliRun empty = RunQuorvelCli({"disasm", "empty.sdl"});
    EXPECT_EQ(empty.status, kCliFailure);
    EXPECT_EQ(empty.out, "");
    EXPECT_EQ(empty.err, "quorvel-cli: " + InFolder("empty.sdl") + " is empty: it holds no SDL code\n");
}

// Without --dir the user's program folder is used, the one the quorvel command works in.
TEST_F(Cli, FindsTheUsersProgramFolder) {
    // Each library holds one entry whose name shows which folder was read.
    const auto library = [](const std::string& name) { return "[AIRCRAFT]\r\n" + name + ":0BC8:Range:0:1\r\n"; };
    const fs::path xdg = folder.path() / "xdg";
    const fs::path home = folder.path() / "home";
    const fs::path data = folder.path() / "data";
    fs::create_directories(xdg / "quorvel");
    fs::create_directories(home / ".local/share/quorvel");
    fs::create_directories(folder.path() / "other");
    std::ofstream(xdg / "quorvel" / "quorvel.cfg") << library("From XDG");
    std::ofstream(home / ".local/share/quorvel/quorvel.cfg") << library("From Home");
    std::ofstream(folder.path() / "other/quorvel.cfg") << library("From Other");
    const ScopedEnv homeVariable("HOME", home.string().c_str());
    const std::string xdgText = xdg.string();
    const std::string dataText = data.string();
    struct Case {
        const char* xdgDataHome;
        std::vector<std::string> args;
        std::string listed;
    };
    // With XDG_DATA_HOME set, its quorvel folder is used; when it is unset or empty, HOME's
    // .local/share/quorvel is used. When it names a folder with no quorvel folder, the current
    // folder's library is read. --dir, absolute or relative to the current folder, overrides all
    // of these.
    const Case cases[] = {
        {xdgText.c_str(), {"list"}, "From XDG"},
        {nullptr, {"list"}, "From Home"},
        {"", {"list"}, "From Home"},
        {dataText.c_str(), {"list"}, "Gear Down"},  // only the current folder holds one
        {xdgText.c_str(), {"--dir", (folder.path() / "other").string(), "list"}, "From Other"},
        {xdgText.c_str(), {"--dir", "other", "list"}, "From Other"},
    };
    for (const Case& c : cases) {
        const ScopedEnv dataHomeVariable("XDG_DATA_HOME", c.xdgDataHome);
        // Reset before each run, so a relative --dir resolves against the program folder.
        fs::current_path(folder.path());
        const CliRun list = RunQuorvelCli(c.args);
        EXPECT_EQ(list.status, kCliSuccess) << list.err;
        // "AIRCRAFT\t" is nine characters, so the search for a tab from index 9 finds the end of
        // the name, and the compared text is the section and the name alone.
        EXPECT_EQ(list.out.substr(0, list.out.find('\t', 9)), "AIRCRAFT\t" + c.listed)
            << (c.xdgDataHome ? c.xdgDataHome : "unset");
    }

    // A build goes into the user's folder, and says so.
    const ScopedEnv dataHomeVariable("XDG_DATA_HOME", xdgText.c_str());
    fs::current_path(folder.path());
    // The build goes into the folder that list read, and the success line names it.
    const CliRun build = RunQuorvelCli({"build", "aircraft", "Plane", "--no-send", "--no-register", "From XDG"});
    EXPECT_EQ(build.status, kCliSuccess) << build.err;
    EXPECT_EQ(build.out, Generated(xdg / "quorvel" / "AIR_Plane.sdl", ""));
    EXPECT_TRUE(fs::exists(xdg / "quorvel" / "AIR_Plane.sdl"));
}

TEST_F(Cli, AMissingLibraryOrFolderIsNamedInFull) {
    fs::remove(folder.path() / "quorvel.cfg");
    const CliRun noUserFolder = RunQuorvelCli({"list"});
    EXPECT_EQ(noUserFolder.status, kCliFailure);
    // With no library in the current folder, the user's folder under XDG_DATA_HOME is tried. It
    // does not exist, so only the start and end of the message are fixed, and the cause between
    // them is left open.
    EXPECT_TRUE(noUserFolder.err.starts_with("quorvel-cli: cannot enter the folder " +
                                             (folder.path() / "data" / "quorvel").string() + ": "))
        << noUserFolder.err;
    EXPECT_TRUE(noUserFolder.err.ends_with(" (start quorvel once to create it, or name the folder with --dir)\n"));

    // Once the folder exists but holds no library, the missing quorvel.cfg is named by its full
    // path.
    fs::create_directories(folder.path() / "data/quorvel");
    const CliRun missing = RunQuorvelCli({"list"});
    EXPECT_EQ(missing.status, kCliFailure);
    EXPECT_EQ(missing.err, "quorvel-cli: quorvel.cfg File not Found\nquorvel-cli: " +
                               (folder.path() / "data" / "quorvel" / "quorvel.cfg").string() + ": not found\n");

    fs::current_path(folder.path());
    // A relative --dir is named in full against the current folder.
    const CliRun noFolder = RunQuorvelCli({"--dir", "nowhere", "list"});
    EXPECT_EQ(noFolder.status, kCliFailure);
    EXPECT_TRUE(noFolder.err.starts_with("quorvel-cli: cannot enter the folder " + InFolder("nowhere") + ": "))
        << noFolder.err;
}

TEST_F(Cli, DeliveryMessagesNameTheFsdsFiles) {
    fs::remove(Fsds() / "VarPresets.cfg");
    std::string ini = folder.Read("quorvel.ini");
    ini.replace(ini.find("YES"), 3, "NO");  // .SENDTOSDLFOLDER
    folder.Write("quorvel.ini", ini);
    // Without VarPresets.cfg and with sending off, the SDL stays in the program folder and the
    // success line is printed. The run still fails, naming the missing presets file.
    const CliRun unregistered = RunQuorvelCli({"build", "scenery", "Bridge", "Night"});
    EXPECT_EQ(unregistered.status, kCliFailure);
    EXPECT_EQ(unregistered.err, "quorvel-cli: FSDS path could not be found. Please set FSDS path\nquorvel-cli: " +
                                    (Fsds() / "VarPresets.cfg").string() + ": not found\n");
    EXPECT_EQ(unregistered.out, Generated(folder.path() / "SCE_Bridge.sdl", ""));

    // An empty FSDS path is reported as not set.
    WriteIni("");
    const CliRun noPath = RunQuorvelCli({"build", "scenery", "Bridge", "Night"});
    EXPECT_EQ(noPath.status, kCliFailure);
    EXPECT_EQ(noPath.err,
              "quorvel-cli: FSDS path not found please reset the path\nquorvel-cli: The FSDS path is not set.\n");
}

// Each way a build's files can stand in its way: what the build says, its
// exit status, and every file as the message says it is.
TEST_F(Cli, ABuildWritesNoFileItMayNotAndSaysWhatIsOnDisk) {
    // The bytes that a build of Lights alone gives, as in the local build test.
    const std::string sdl = BytesOf("39 00 0C 00 C8 0B 04 00 0D 00 06 00 22 00");
    const fs::path local = folder.path() / "AIR_Plane.sdl";
    const fs::path sent = Fsds() / "SDLMacros" / "AIR_Plane.sdl";
    const fs::path presets = Fsds() / "VarPresets.cfg";
    const fs::path notes = folder.path() / "home" / "notes.txt";
    const std::string registered = "[SDL]\r\nAIR_Plane.sdl:ff:SDL:0:0\r\n";
    // The end of the message for a file whose rename went through but whose flush was not
    // confirmed.
    const std::string unconfirmed = ": holds the new content, but its flush to disk was not confirmed: disk error";
    struct Case {
        const char* what;
        std::function<void()> arrange;
        std::string err, out;
        // local and sent hold each file's expected content, or nothing when that file must not
        // exist.
        std::optional<std::string> local, sent;  // nothing: no such file
        std::string presets;
    };
    // A link at the local name, dangling or not, is refused, and nothing is written through it. An
    // SDL in SDLMacros that cannot be written keeps its old content, and the new SDL stays local.
    // A read-only presets file leaves the SDL delivered but unregistered. A rewrite error after
    // each rename leaves both files new, but the run fails.
    const std::vector<Case> cases = {
#ifndef _WIN32  // On Windows a link takes a privilege the tests do not have.
        {"a link at the local name", [&] { fs::create_symlink(notes, local); },
         "quorvel-cli: The SDL file could not be written in the program folder\nquorvel-cli: " + local.string() +
             ": a symbolic link\n",
         "", std::nullopt, std::nullopt, "[SDL]\r\n"},
        {"a dangling link at the local name", [&] { fs::create_symlink(folder.path() / "home" / "gone.sdl", local); },
         "quorvel-cli: The SDL file could not be written in the program folder\nquorvel-cli: " + local.string() +
             ": a symbolic link\n",
         "", std::nullopt, std::nullopt, "[SDL]\r\n"},
#endif
        {"a read-only SDL in SDLMacros",
         [&] {
             // A read-only file already in SDLMacros blocks delivery, and it still holds "old"
             // afterwards.
             folder.Write("FSDS/SDLMacros/AIR_Plane.sdl", "old");
             fs::permissions(sent, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
         },
         "quorvel-cli: The SDL could not be delivered: " + sent.string() +
             ": no permission\nquorvel-cli: It is kept in " + local.string() + "\n",
         "", sdl, "old", "[SDL]\r\n"},
        {"an SDL at mode 0000 in SDLMacros",
         [&] {
             // The same holds for a file that has no permissions at all.
             folder.Write("FSDS/SDLMacros/AIR_Plane.sdl", "old");
             fs::permissions(sent, fs::perms::none);
         },
         "quorvel-cli: The SDL could not be delivered: " + sent.string() +
             ": no permission\nquorvel-cli: It is kept in " + local.string() + "\n",
         "", sdl, "old", "[SDL]\r\n"},
        {"a read-only VarPresets.cfg", [&] { fs::permissions(presets, fs::perms::owner_read); },
         "quorvel-cli: " + presets.string() + ": no permission\nquorvel-cli: AIR_Plane.sdl is in " +
             sent.parent_path().string() + " but is not registered in VarPresets.cfg.\n",
         "", std::nullopt, sdl, "[SDL]\r\n"},
        {"a fault after each rename", [] {},
         "quorvel-cli: " + sent.string() + unconfirmed + "\nquorvel-cli: " + presets.string() + unconfirmed + "\n",
         Generated(sent, ""), std::nullopt, sdl, registered},
    };
    // Every case starts from the same state: home holding only notes.txt, no local or delivered
    // SDL, and a writable presets file with a bare [SDL] line.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(folder.path() / "home");
        fs::create_directory(folder.path() / "home");
        folder.Write("home/notes.txt", "my notes");
        fs::remove(local);
        if (fs::exists(sent)) fs::permissions(sent, fs::perms::owner_all);
        fs::remove(sent);
        fs::permissions(presets, fs::perms::owner_read | fs::perms::owner_write);
        folder.Write("FSDS/VarPresets.cfg", "[SDL]\r\n");
        c.arrange();
        // Only the last case expects the registered presets, so it alone runs with the rename
        // hook.
        const bool faultAfterRename = c.presets == registered;
        CliRun run;
        {
            const testing::NoPermissionOverride asAUser;
            // The optional holds the rewrite override, built in place, only for that case. The
            // enclosing block ends both overrides before the files are checked.
            const std::optional<RewriteCallsOverride> fault =
                faultAfterRename ? std::optional<RewriteCallsOverride>(std::in_place, testing::FaultAfterRename())
                                 : std::nullopt;
            run = RunQuorvelCli({"build", "aircraft", "Plane", "Lights"});
        }
        EXPECT_EQ(run.status, kCliFailure);
        EXPECT_EQ(run.err, c.err);
        EXPECT_EQ(run.out, c.out);
        // symlink_status does not follow a link, so a link left at the local name counts as no
        // file.
        EXPECT_EQ(
            fs::is_regular_file(fs::symlink_status(local)) ? std::optional(folder.Read("AIR_Plane.sdl")) : std::nullopt,
            c.local);
        // A case may leave the delivered file read-only or at mode 0000, so its permissions are
        // given back before it is read.
        if (fs::exists(sent)) fs::permissions(sent, fs::perms::owner_all);
        EXPECT_EQ(fs::exists(sent) ? std::optional(folder.Read("FSDS/SDLMacros/AIR_Plane.sdl")) : std::nullopt, c.sent);
        fs::permissions(presets, fs::perms::owner_read | fs::perms::owner_write);
        EXPECT_EQ(folder.Read("FSDS/VarPresets.cfg"), c.presets);
        // The link target and its folder stay as they were: notes.txt unchanged and no other file
        // beside it.
        EXPECT_EQ(folder.Read("home/notes.txt"), "my notes");
        EXPECT_EQ(std::distance(fs::directory_iterator(folder.path() / "home"), fs::directory_iterator{}), 1);
    }
}

// A limit that is no number would build as 0, and one the build would change
// builds another number than the one given: nothing is built, nothing
// written, whether the limits come with --limits or from a list file.
TEST_F(Cli, ALimitTheBuildWouldNotTakeAsGivenBuildsNothing) {
    struct Case {
        const char* item;
        const char* lower;
        const char* upper;
        const char* fault;
    };
    // Added to every message except those about a value that is not a number.
    const char* const rule = " (limits are whole numbers from -32767 to 32767)";
    const Case cases[] = {
        {"Gear Down", "a", "b", "the lower limit \"a\" is not a number"},
        {"Gear Down", "-1", "12abc", "the upper limit \"12abc\" is not a number"},
        {"Gear Down", "", "1", "the lower limit \"\" is not a number"},
        {"Blink(Timer)", "a", "1", "the lower limit \"a\" is not a number"},
        {"Gear Down", "0", "2.5", "the upper limit 2.5 is built as 2"},
        {"Gear Down", "0", "40000", "the upper limit 40000 is built as 32767"},
        {"Smoke(Special)", "-40000", "0", "the lower limit -40000 is built as -32767"},
        {"Gear Down", "-1.5", "0", "the lower limit -1.5 is built as -1"},
    };
    for (const Case& c : cases) {
        // For example, "the upper limit 2.5 is built as 2" gains the rule, while a message ending
        // in "is not a number" stays as it is.
        const std::string fault = std::string(c.fault) + (std::string(c.fault).ends_with("number") ? "" : rule);
        const CliRun build =
            RunQuorvelCli({"build", "aircraft", "Plane", "Gear Down", c.item, "--limits", c.lower, c.upper});
        EXPECT_EQ(build.status, kCliFailure) << c.lower;
        EXPECT_EQ(build.err, "quorvel-cli: --limits of \"" + std::string(c.item) + "\": " + fault + "\n");
        EXPECT_EQ(build.out, "");

        folder.Write("plane.qvlist",
                     "[AIRCRAFT]\r\nGear Down\r\n" + std::string(c.item) + ":TRUE:" + c.lower + ":" + c.upper + "\r\n");
        const CliRun listed = RunQuorvelCli({"build", "aircraft", "Plane", "--from", "plane.qvlist"});
        EXPECT_EQ(listed.status, kCliFailure) << c.lower;
        EXPECT_EQ(listed.err, InFolder("plane.qvlist") + ":3: " + fault + "\n");
        EXPECT_EQ(listed.out, "");
        // Neither the local nor the delivered SDL exists after either refusal.
        EXPECT_FALSE(fs::exists(folder.path() / "AIR_Plane.sdl")) << c.lower;
        EXPECT_FALSE(fs::exists(Fsds() / "SDLMacros" / "AIR_Plane.sdl")) << c.lower;
    }
    // Spaces and a tab around a whole number are accepted; the two limits land in bytes 6 to 9 of
    // the SDL.
    const CliRun numbers = RunQuorvelCli(
        {"build", "aircraft", "Plane", "--no-send", "--no-register", "Gear Down", "--limits", "-1", " 40\t"});
    EXPECT_EQ(numbers.status, kCliSuccess) << numbers.err;
    EXPECT_EQ(HexBytes(folder.Read("AIR_Plane.sdl").substr(6, 4)), HexBytes(BytesOf("FE FF 28 00")));
}

TEST_F(Cli, UsageErrorsAndHelp) {
    // Each of these is wrong as a command line, and each must end with the usage status and the
    // hint to try --help.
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
        {"disasm", ""},
        {"--dir", "", "list"},
        {"build", "aircraft", "Plane", "--from", ""},
    };
    for (const auto& args : usage) {
        const CliRun run = RunQuorvelCli(args);
        EXPECT_EQ(run.status, kCliUsageError) << (args.empty() ? "" : args[0]);
        EXPECT_NE(run.err.find("Try 'quorvel-cli --help'."), std::string::npos);
    }
    const CliRun help = RunQuorvelCli({"--help"});
    EXPECT_EQ(help.status, kCliSuccess);
    // Help must name every command and option, the exit status, and each place where the program
    // folder is looked for.
    for (const char* topic :
         {"list", "build aircraft|scenery", "--no-send", "--no-register", "--false", "--limits LOW HIGH", "disasm FILE",
          "Exit status", "$XDG_DATA_HOME/quorvel", "~/.local/share/quorvel", "current\nfolder", "quorvel-cli:"}) {
        EXPECT_NE(help.out.find(topic), std::string::npos) << topic;
    }
}

}  // namespace
}  // namespace quorvel
