/*
 * Runs the quorvel-cli patch command in-process against a temporary folder that holds a synthetic
 * model, with a program folder "prog" that holds the library file quorvel.cfg. Each test builds an
 * argument list, runs it with RunQuorvelCli, and compares four results: the exit status, standard
 * output, standard error, and the model's bytes against SyntheticModel patched by WithBytes at the
 * expected offsets. A successful patch prints one "OFFSET: OLD -> NEW" line per word and then a
 * two-line message; refusals and usage errors must leave every file as it was. Fault cases replace
 * the rewrite's fsync or close calls so the flush fails after the words are written.
 */
#include "cli/patch_command.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <optional>
#include <sstream>

#include "cli/cli.h"
#include "core/app_state.h"
#include "core/platform_files.h"
#include "core/settings.h"
#include "support/cli_run.h"
#include "support/message_recorder.h"
#include "support/model_file.h"
#include "support/no_permission_override.h"
#include "support/rewrite_faults.h"
#include "support/temp_folder.h"

namespace quorvel {
namespace {

namespace fs = std::filesystem;
using testing::SyntheticModel;
using testing::TempProgramFolder;
using testing::WithBytes;

using testing::CliRun;
using testing::RunQuorvelCli;

// Written to prog/quorvel.cfg with CRLF line ends. "Taxi Lights" is the SPECIALA entry the special
// patch applies. "Gear Down" is a Range entry, so naming it to special is refused. "Broken" holds
// 0G0C, which is not hex, and produces the file error.
constexpr const char* kLibrary =
    "[AIRCRAFT]\r\n"
    "Taxi Lights:0D0C:SPECIALA:4:0\r\n"
    "Gear Down:0BC8:Range:0:100\r\n"
    "Broken:0G0C:SPECIALR:1:2\r\n"
    "[SCENERY]\r\n"
    "[TIMERS]\r\n";

// The user's folder holds the model; the program folder "prog" holds the library.
class PatchCommandTest : public ::testing::Test {
protected:
    // The library is written in binary mode so the CRLF pairs reach the file unchanged on every
    // platform; every test starts from this library and an unpatched plane.mdl in the user's
    // folder.
    PatchCommandTest() {
        fs::create_directory(Program());
        std::ofstream(Program() / "quorvel.cfg", std::ios::binary) << kLibrary;
        folder.Write("plane.mdl", SyntheticModel());
    }
    fs::path Program() const { return folder.path() / "prog"; }
    // Saves quorvel.ini into the program folder through WriteSettings, using a throwaway AppState.
    // The ASSERT ends only this helper, so a calling test goes on and fails on its own checks if
    // the write did not happen.
    void WriteIni(const std::string& modelPath) const {
        testing::MessageRecorder messages;
        AppState state(messages);
        state.programFolder = Program();
        state.settings.modelPath = modelPath;
        ASSERT_TRUE(WriteSettings(state));
    }
    std::string Model() const { return folder.Read("plane.mdl"); }
    // A message of the patcher windows, naming the model file it is about.
    std::string About(const std::string& text, const std::string& model) const {
        // Builds the expected output that follows the word lines: the message text, then the
        // model's absolute path with the in-place notice, each line starting with the quorvel-cli
        // prefix.
        return "quorvel-cli: " + text + "\nquorvel-cli: " + (folder.path() / model).string() +
               " was changed in place; no copy of it was kept.\n";
    }
    std::string PathError(const std::string& model, const std::string& cause) const {
        return "quorvel-cli: Unable to find Model file. Please set path for Model.\nquorvel-cli: " +
               (folder.path() / model).string() + ": " + cause + "\n";
    }

    TempProgramFolder folder;
    // Members are built in declaration order, so folder exists before here reads its path.
    testing::CurrentFolder here{folder.path()};
};

// Each case lists the words that go after --dir prog, the expected output, and the byte runs the
// model must hold afterwards. Words at adjacent offsets may be given as one run: the elevator
// writes C1 F9 at 1218 and 03 66 at 1220, which is the four-byte run starting at 1218. Every old
// value in these cases is 55 55.
TEST_F(PatchCommandTest, PrintsEachWordWrittenAndTheWindowsMessage) {
    const auto travels = [this] { return About("Your model travels have been modified as specified !!", "plane.mdl"); };
    struct Case {
        std::vector<std::string> args;
        std::string out;
        std::vector<std::pair<std::size_t, std::string>> bytes;
    };
    const Case cases[] = {
        {{"patch", "special", "Taxi Lights"},
         "1204: 55 55 -> 0C 0D\n" + About("Your Model has been modified for the selected variable", "plane.mdl"),
         {{1204, "0C 0D"}}},
        {{"patch", "travel", "rudder", "--travel", "45"}, "1230: 55 55 -> F9 01\n" + travels(), {{1230, "F9 01"}}},
        {{"patch", "travel", "elevator", "--travel", "11"},
         "1218: 55 55 -> C1 F9\n1220: 55 55 -> 03 66\n" + travels(),
         {{1218, "C1 F9 03 66"}}},
        {{"patch", "travel", "gear"},
         "1260: 55 55 -> C1 E1\n1262: 55 55 -> 00 66\n" + travels(),
         {{1260, "C1 E1 00 66"}}},
        {{"patch", "travel", "props", "--speed", "1/4"},
         "1366: 55 55 -> E9 02\n1394: 55 55 -> 02 66\n1398: 55 55 -> FF 3F\n" + travels(),
         {{1366, "E9 02"}, {1394, "02 66"}, {1398, "FF 3F"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[2]);
        // Restores an unpatched model, since the previous case changed it in place.
        folder.Write("plane.mdl", SyntheticModel());
        // The command is --dir prog, then the case's words, then --model plane.mdl, a path
        // relative to the user's folder.
        std::vector<std::string> args = {"--dir", "prog"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        args.insert(args.end(), {"--model", "plane.mdl"});
        // The model file is found from the caller's folder, not the program folder.
        fs::current_path(folder.path());
        const CliRun run = RunQuorvelCli(args);
        EXPECT_EQ(run.status, kCliSuccess);
        EXPECT_EQ(run.out, c.out);
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(Model(), WithBytes(SyntheticModel(), c.bytes));
    }
}

// With no --model, the model path comes from quorvel.ini, which WriteIni fills with the absolute
// path of plane.mdl.
TEST_F(PatchCommandTest, TakesTheModelPathOfTheSettingsFile) {
    WriteIni((folder.path() / "plane.mdl").string());
    const CliRun run = RunQuorvelCli({"--dir", "prog", "patch", "travel", "flaps", "--travel", "22"});
    EXPECT_EQ(run.status, kCliSuccess) << run.err;
    EXPECT_EQ(run.out,
              "1272: 55 55 -> F9 02\n" + About("Your model travels have been modified as specified !!", "plane.mdl"));
    EXPECT_EQ(Model(), WithBytes(SyntheticModel(), {{1272, "F9 02"}}));
}

// quorvel.ini writes the model's folder in Windows-1252 bytes, where 0x8C is
// the letter OE (Latin-1 has a control character there); Linux takes the bytes.
TEST_F(PatchCommandTest, TakesAModelInAFolderTheIniNamesInWindows1252) {
#ifdef _WIN32
    // On Windows the folder is named with the letter OE itself, so a pass shows the ini's 0x8C
    // byte is read as Windows-1252.
    const fs::path works = folder.path() / L"\u0152uvres";
#else
    // Elsewhere the folder name is the raw byte 0x8C, the same byte the ini holds.
    const fs::path works = folder.path() / "\x8cuvres";
#endif
    fs::create_directory(works);
    std::ofstream(works / "plane.mdl", std::ios::binary) << SyntheticModel();
    const char separator = static_cast<char>(fs::path::preferred_separator);
    // The ini gets the path with the raw 0x8C byte on every platform, and the expected output
    // echoes this string rather than the folder's native path.
    const std::string model = folder.path().string() + separator + "\x8cuvres" + separator + "plane.mdl";
    WriteIni(model);
    const CliRun run = RunQuorvelCli({"--dir", "prog", "patch", "special", "Taxi Lights"});
    EXPECT_EQ(run.status, kCliSuccess) << run.err;
    EXPECT_EQ(run.out,
              "1204: 55 55 -> 0C 0D\nquorvel-cli: Your Model has been modified for the selected variable\n"
              "quorvel-cli: " +
                  model + " was changed in place; no copy of it was kept.\n");
    // Reads through the native path to confirm the patch reached the file inside that folder.
    EXPECT_EQ(ReadWholeFile(works / "plane.mdl"), WithBytes(SyntheticModel(), {{1204, "0C 0D"}}));
}

// short.mdl holds 1399 bytes, while the props patch ends with FF 3F at 1398 and so needs 1398 + 2
// = 1400 bytes; it must be refused with the file unchanged. The other cases are a missing model, a
// folder given as the model, a Range entry named to special, a bad hex number in the library, and
// no model path at all.
TEST_F(PatchCommandTest, ARefusalExitsWithOneAndLeavesTheFileAsItWas) {
    folder.Write("short.mdl", SyntheticModel(1399));
    struct Case {
        std::vector<std::string> args;
        std::string err;
    };
    const Case cases[] = {
        {{"--dir", "prog", "patch", "travel", "props", "--model", "short.mdl"},
         "quorvel-cli: The model file holds 1399 bytes, but the patch writes up to byte 1400. Nothing was "
         "changed.\nquorvel-cli: " +
             (folder.path() / "short.mdl").string() + "\n"},
        {{"--dir", "prog", "patch", "special", "Taxi Lights", "--model", "missing.mdl"},
         PathError("missing.mdl", "not found")},
        {{"--dir", "prog", "patch", "travel", "rudder", "--model", "prog"},
         "quorvel-cli: The model file could not be patched: " + Program().string() +
             ": not a regular file\nquorvel-cli: Nothing was changed.\n"},
        {{"--dir", "prog", "patch", "special", "Gear Down", "--model", "plane.mdl"},
         "quorvel-cli: no special macro is named \"Gear Down\"\n"},
        {{"--dir", "prog", "patch", "special", "Broken", "--model", "plane.mdl"},
         "quorvel-cli: One of the numbers in the quorvel.cfg file is not in hex format (" +
             (Program() / "quorvel.cfg").string() + ")\n"},
        {{"--dir", "prog", "patch", "travel", "rudder"},
         "quorvel-cli: " + (Program() / "quorvel.ini").string() +
             " is missing or incomplete, so the model path is not known. Set it in quorvel with \"Set Model Path\", "
             "or give --model FILE.\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[3] + " " + c.args[4]);
        fs::current_path(folder.path());
        const CliRun run = RunQuorvelCli(c.args);
        EXPECT_EQ(run.status, kCliFailure);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, c.err);
        // After every refusal both models keep their bytes, no missing.mdl is created, and no
        // quorvel.ini appears, so a refusal writes no settings either.
        EXPECT_EQ(Model(), SyntheticModel());
        EXPECT_EQ(folder.Read("short.mdl"), SyntheticModel(1399));
        EXPECT_FALSE(fs::exists(folder.path() / "missing.mdl"));
        EXPECT_FALSE(fs::exists(Program() / "quorvel.ini"));
    }
}

// What Windows keeps of a file's mode: whether it may be written (the read-only mark).
fs::perms ModeKept(fs::perms mode) {
#ifdef _WIN32
    return mode & fs::perms::owner_write;
#else
    return mode;
#endif
}

// A model the user may not write is refused and left alone; words written
// whose flush fails are in the file, and the message says so.
TEST_F(PatchCommandTest, AReadOnlyModelOrAFailedFlushIsReportedAsItStandsOnDisk) {
    // In the two permission cases the patch is refused and nothing is printed. In the sync and
    // close faults the rudder word F9 01 at 1230 is written and printed, yet the run still exits
    // with failure and says the flush was not confirmed.
    const std::string model = (folder.path() / "plane.mdl").string();
    const std::string written = WithBytes(SyntheticModel(), {{1230, "F9 01"}});
    const auto unconfirmed = [&](const std::string& cause) {
        return "quorvel-cli: " + model + " holds the new words, but their flush to disk was not confirmed: " + cause +
               "\nquorvel-cli: It was changed in place; no copy of it was kept.\n";
    };
    // EIO must show as "disk error" in the message.
    const auto failingSync = [](int /*fd*/) {
        errno = EIO;
        return -1;
    };
    struct Case {
        const char* what;
        fs::perms mode;
        std::optional<RewriteCalls> calls;
        std::string out, err, model;
    };
    const Case cases[] = {
        {"read-only", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read, std::nullopt, "",
         "quorvel-cli: The model file could not be patched: " + model +
             ": no permission\nquorvel-cli: Nothing was changed.\n",
         SyntheticModel()},
        {"mode 0000", fs::perms::none, std::nullopt, "",
         "quorvel-cli: The model file could not be patched: " + model +
             ": no permission\nquorvel-cli: Nothing was changed.\n",
         SyntheticModel()},
        {"sync fails", fs::perms::owner_read | fs::perms::owner_write,
         testing::CallsWith([&](RewriteCalls& c) { c.fsync = failingSync; }), "1230: 55 55 -> F9 01\n",
         unconfirmed("disk error"), written},
        {"close fails", fs::perms::owner_read | fs::perms::owner_write, testing::CallsWith([](RewriteCalls& c) {
             // Closes the real descriptor first so it does not stay open, then reports ENOSPC,
             // which must show as "disk full".
             c.close = [](int fd) {
                 platform::Close(fd);
                 errno = ENOSPC;
                 return -1;
             };
         }),
         "1230: 55 55 -> F9 01\n", unconfirmed("disk full"), written},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        folder.Write("plane.mdl", SyntheticModel());
        fs::permissions(folder.path() / "plane.mdl", c.mode);
        CliRun run;
        {
            // The guard and the optional fault override live only for the run inside these braces,
            // so the checks below and the next case's setup run without them.
            const testing::NoPermissionOverride asAUser;
            // Built in place from the case's RewriteCalls only when the case has any; otherwise no
            // override exists.
            const std::optional<RewriteCallsOverride> fault =
                c.calls ? std::optional<RewriteCallsOverride>(std::in_place, *c.calls) : std::nullopt;
            run = RunQuorvelCli({"--dir", "prog", "patch", "travel", "rudder", "--travel", "45", "--model", model});
        }
        EXPECT_EQ(run.status, kCliFailure);
        EXPECT_EQ(run.out, c.out);
        EXPECT_EQ(run.err, c.err);
        // The patch must leave the mode as it was; on Windows only the write mark is compared.
        EXPECT_EQ(ModeKept(fs::status(folder.path() / "plane.mdl").permissions()), ModeKept(c.mode));
        // Makes the file readable and writable again so Model() can read it, even after mode 0000,
        // and so the next case can overwrite it.
        fs::permissions(folder.path() / "plane.mdl", fs::perms::owner_read | fs::perms::owner_write);
        EXPECT_EQ(Model(), c.model);
    }
}

// No --dir or --model is given, yet each malformed command must exit with kCliUsageError and the
// help hint, leaving the model untouched. Names are case-sensitive ("Rudder"), and an option the
// chosen part does not use is refused.
TEST_F(PatchCommandTest, AMalformedCommandIsAUsageError) {
    const std::vector<std::string> cases[] = {
        {"patch"},
        {"patch", "special"},
        {"patch", "boat", "x"},
        {"patch", "travel", "wing"},
        {"patch", "travel", "Rudder"},
        {"patch", "travel", "rudder", "--travel", "30"},
        {"patch", "travel", "props", "--speed", "3"},
        {"patch", "travel", "rudder", "--model"},
        {"patch", "special", "Taxi Lights", "--speed", "1"},
        {"patch", "special", "Taxi Lights", "plane.mdl"},
        // An option that would change nothing is refused, not ignored.
        {"patch", "travel", "rudder", "--speed", "1/4"},
        {"patch", "travel", "props", "--travel", "11"},
    };
    for (const auto& args : cases) {
        SCOPED_TRACE(args.back());
        const CliRun run = RunQuorvelCli(args);
        EXPECT_EQ(run.status, kCliUsageError);
        EXPECT_TRUE(run.err.starts_with("quorvel-cli: ")) << run.err;
        EXPECT_TRUE(run.err.ends_with("Try 'quorvel-cli --help'.\n")) << run.err;
        EXPECT_EQ(Model(), SyntheticModel());
    }
}

// Checks the help text for the special synopsis and for the format of the printed word lines.
TEST_F(PatchCommandTest, HelpDescribesTheCommand) {
    const CliRun run = RunQuorvelCli({"--help"});
    EXPECT_EQ(run.status, kCliSuccess);
    EXPECT_NE(run.out.find("patch special NAME [--model FILE]"), std::string::npos);
    EXPECT_NE(run.out.find("OFFSET: OLD -> NEW"), std::string::npos);
}

}  // namespace
}  // namespace quorvel
