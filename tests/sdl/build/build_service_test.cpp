/*
 * Tests that building an SDL file from a build list writes the right bytes to the right place,
 * registers it in VarPresets.cfg and shows the right messages. Build works like a build window: it
 * turns the AppState settings into a BuildRequest, calls BuildSdlFile and shows each message of
 * the outcome through the MessageRecorder in order. The Delivery fixture makes a temporary program
 * folder holding an FSDS folder with an empty SDLMacros and a presets file that already lists
 * AIR_Old.sdl, plus a two-entry library and a one-item list. Most tests then check three things
 * together: the messages shown, the bytes written and the exact set of files under the temporary
 * folder, so a leftover or stray file fails them. The later tests call RegisterSdlPreset,
 * MotionFileSource and the BuildOutcome fields directly.
 */
#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <set>

#include "core/app_state.h"
#include "core/build_error.h"
#include "core/fatal_error.h"
#include "core/settings.h"
#include "motions/motion_generators.h"
#include "sdl/build/build_service.h"
#include "sdl/code/assembler.h"
#include "sdl/fsds/presets.h"
#include "sdl/fsds/sdl_file_name.h"
#include "support/failure_of.h"
#include "support/message_recorder.h"
#include "support/sdl_test_support.h"
#include "support/temp_folder.h"

namespace quorvel {
namespace {

namespace fs = std::filesystem;
using testing::BytesOf;

// The success message: the file, where it went and whether it is registered.
Message Generated(const std::string& sdl, const fs::path& folder, const std::optional<fs::path>& registeredIn) {
    // The text changes with registeredIn: with a path it ends "and registered in" that path, and
    // without one it says the SDL is not registered. Tests pass std::nullopt when registration is
    // off, the presets file is missing or it has no [SDL] line.
    return {"Your new SDL has been generated and is now ready !\n" + sdl + " was written to " + folder.string() +
                (registeredIn ? " and registered in " + registeredIn->string() + "."
                              : "; it is not registered in VarPresets.cfg."),
            "SDL generation complete", MessageIcon::Information};
}
// The warning for any failure to reach the FSDS folder or its presets after sending; tests add the
// cause with WithCause.
const Message kFsdsPathLost{"FSDS path not found please reset the path", "FSDS Path Error", MessageIcon::Warning};
// The warning when the presets file is missing but the SDL was not sent, so the build still
// completes.
const Message kPresetsNotFound{"FSDS path could not be found. Please set FSDS path", "FSDS Path Error",
                               MessageIcon::Warning};
// Expected bytes of the fixture's list built as an aircraft SDL, written as hex text that BytesOf
// turns into 12 bytes; the (TRUE) builds expect a longer sequence.
const char* kRangeBytes = "24 00 0C 00 C8 0B 00 00 64 00 22 00";

// The cause goes on a new line after the text, while the title and icon stay, so the detail never
// changes which kind of message is shown.
Message WithCause(const Message& message, const std::string& cause) {
    return {message.text + "\n" + cause, message.title, message.icon};
}

// Builds the list as a build window does and shows what it shows.
void Build(AppState& state, const BuildList& list, SdlKind kind, const std::string& fileName) {
    // Only the exact text "NO" turns an option off, as AnyOptionTextOtherThanNoMeansYes shows:
    // "no" and an empty setting both count as on.
    const BuildRequest request{kind, fileName, list, IsOn(state.settings.sendToSdlFolder),
                               IsOn(state.settings.addToVarPresets)};
    // Messages come only from MessagesToShow and are shown in its order, so comparing whole
    // vectors also checks that order.
    const BuildOutcome outcome = BuildSdlFile({state.programFolder, state.settings.fsdsPath}, state.library, request);
    for (const Message& message : outcome.MessagesToShow()) state.messages.Show(message);
}

// Members are built in declaration order, so folder and messages already exist when the
// constructor hands messages to state.
class Delivery : public ::testing::Test {
protected:
    Delivery() : state(messages) {
        state.programFolder = folder.path();
        state.settings.fsdsPath = Fsds().string();
        // The second entry, Tail(Elevator), is only put on a list by the tests that need a motion
        // that cannot be generated.
        state.library.entries = {{"AIRCRAFT", "Gear Down", "0BC8", "Range", "0", "100"},
                                 {"AIRCRAFT", "Tail(Elevator)", "0", "ELEVATOR", "0", "0"}};
        // One item, Gear Down with condition (FALSE); tests change items[0].condition to get the
        // other byte sequence.
        buildList = {{{"Gear Down", "(FALSE)"}}, {{"Gear Down", "0", "100"}}};
        fs::create_directories(Fsds() / "SDLMacros");
        // CR LF lines with a [General] section before [SDL Files], so tests can see that a new
        // entry goes right after the [SDL line and before AIR_Old.sdl.
        folder.Write("FSDS/VarPresets.cfg", "[General]\r\nx:1\r\n[SDL Files]\r\nAIR_Old.sdl:ff:SDL:0:0\r\n");
    }

    fs::path Fsds() const { return folder.path() / "FSDS"; }
    Message Delivered(const std::string& sdl = "AIR_Default.sdl") const {
        return Generated(sdl, Fsds() / "SDLMacros", Fsds() / "VarPresets.cfg");
    }
    std::string Presets() const { return folder.Read("FSDS/VarPresets.cfg"); }
    // Every file under the test folder, relative to it.
    std::set<std::string> Files() const {
        std::set<std::string> files;
        for (const auto& entry : fs::recursive_directory_iterator(folder.path())) {
            // Only regular files are listed, so empty folders such as SDLMacros do not appear;
            // generic_string keeps '/' separators on every platform.
            if (entry.is_regular_file()) files.insert(fs::relative(entry.path(), folder.path()).generic_string());
        }
        return files;
    }

    testing::TempProgramFolder folder;
    testing::MessageRecorder messages;
    AppState state;
    BuildList buildList;
    // Used only by TheOutcomeSaysWhatWasWrittenWhereOrWhatStoppedIt, whose arrange steps change it
    // before each build.
    BuildRequest request;
};

// The default path: sent to SDLMacros, registered first under [SDL Files], and no local copy left
// in the program folder.
TEST_F(Delivery, SendsAndRegistersAnAircraftSdl) {
    Build(state, buildList, SdlKind::Aircraft, "Default.sdl");
    EXPECT_EQ(messages.shown, std::vector<Message>{Delivered()});
    EXPECT_EQ(folder.Read("FSDS/SDLMacros/AIR_Default.sdl"), BytesOf(kRangeBytes));
    EXPECT_EQ(Presets(), "[General]\r\nx:1\r\n[SDL Files]\r\nAIR_Default.sdl:ff:SDL:0:0\r\nAIR_Old.sdl:ff:SDL:0:0\r\n");
    EXPECT_EQ(Files(), (std::set<std::string>{"FSDS/SDLMacros/AIR_Default.sdl", "FSDS/VarPresets.cfg"}));
}

// Both options off: the SDL stays in the program folder with the SCE_ prefix of a scenery build,
// the old file of that name is replaced and the presets are untouched.
TEST_F(Delivery, KeepsTheSdlLocalWhenNotSentAndReplacesAnOldOne) {
    state.settings.sendToSdlFolder = "NO";
    state.settings.addToVarPresets = "NO";
    folder.Write("SCE_Bridge.sdl", "old contents");
    state.library.entries[0].section = LibrarySection::Scenery;
    buildList.items[0].condition = "(TRUE)";
    Build(state, buildList, SdlKind::Scenery, "Bridge.sdl");
    EXPECT_EQ(messages.shown, std::vector<Message>{Generated("SCE_Bridge.sdl", folder.path(), std::nullopt)});
    EXPECT_EQ(folder.Read("SCE_Bridge.sdl"), BytesOf("24 00 0E 00 C8 0B 00 00 64 00 0D 00 06 00 22 00"));
    EXPECT_EQ(Files(), (std::set<std::string>{"SCE_Bridge.sdl", "FSDS/VarPresets.cfg"}));
}

// Lowercase "no" and an empty setting both leave sending and registering on.
TEST_F(Delivery, AnyOptionTextOtherThanNoMeansYes) {
    state.settings.sendToSdlFolder = "no";
    state.settings.addToVarPresets = "";
    Build(state, buildList, SdlKind::Scenery, "Bridge.sdl");
    EXPECT_EQ(messages.shown, std::vector<Message>{Delivered("SCE_Bridge.sdl")});
    EXPECT_TRUE(fs::exists(Fsds() / "SDLMacros" / "SCE_Bridge.sdl"));
    EXPECT_NE(Presets().find("[SDL Files]\r\nSCE_Bridge.sdl:ff:SDL:0:0\r\n"), std::string::npos);
}

// When sending fails, the local result is kept and the presets stay byte for byte as they were,
// since nothing was delivered to register.
TEST_F(Delivery, MissingSdlFolderKeepsTheLocalResult) {
    fs::remove_all(Fsds() / "SDLMacros");
    const std::string presets = Presets();
    Build(state, buildList, SdlKind::Aircraft, "Default.sdl");
    EXPECT_EQ(messages.shown, std::vector<Message>{WithCause(
                                  kFsdsPathLost, (Fsds() / "SDLMacros" / "AIR_Default.sdl").string() + ": not found")});
    EXPECT_EQ(folder.Read("AIR_Default.sdl"), BytesOf(kRangeBytes));
    EXPECT_EQ(Presets(), presets);
    EXPECT_EQ(Files(), (std::set<std::string>{"AIR_Default.sdl", "FSDS/VarPresets.cfg"}));
}

// When the program folder is SDLMacros itself, the local and the sent file are one file, so
// clearing the local copy after sending must not delete what was delivered.
TEST_F(Delivery, ProgramFolderThatIsSdlMacrosKeepsTheDeliveredFile) {
    // Once by the same path, once through a link: the two names are one file either way.
    std::vector<fs::path> programFolders = {Fsds() / "SDLMacros"};
#ifndef _WIN32  // On Windows a link takes a privilege the tests do not have.
    fs::create_directory_symlink(Fsds() / "SDLMacros", folder.path() / "linked");
    programFolders.push_back(folder.path() / "linked");
#endif
    for (const fs::path& programFolder : programFolders) {
        // Each pass starts without the SDL and with a minimal presets file, so one pass cannot
        // make the next one report "already registered".
        fs::remove(Fsds() / "SDLMacros" / "AIR_Default.sdl");
        folder.Write("FSDS/VarPresets.cfg", "[SDL]\r\n");
        messages.shown.clear();
        state.programFolder = programFolder;
        Build(state, buildList, SdlKind::Aircraft, "Default.sdl");
        EXPECT_EQ(messages.shown, std::vector<Message>{Delivered()});
        EXPECT_EQ(folder.Read("FSDS/SDLMacros/AIR_Default.sdl"), BytesOf(kRangeBytes));
        EXPECT_EQ(Presets(), "[SDL]\r\nAIR_Default.sdl:ff:SDL:0:0\r\n");
        EXPECT_EQ(Files(), (std::set<std::string>{"FSDS/SDLMacros/AIR_Default.sdl", "FSDS/VarPresets.cfg"}));
    }
}

// The program folder holds an SDLMacros too; the SDL must not go there, so an empty FSDS path
// cannot act as the current or program folder.
TEST_F(Delivery, EmptyFsdsPathIsNoFolder) {
    state.settings.fsdsPath.clear();
    fs::create_directories(folder.path() / "SDLMacros");
    Build(state, buildList, SdlKind::Aircraft, "Default.sdl");
    EXPECT_EQ(messages.shown, std::vector<Message>{WithCause(kFsdsPathLost, "The FSDS path is not set.")});
    EXPECT_TRUE(fs::exists(folder.path() / "AIR_Default.sdl"));
    EXPECT_FALSE(fs::exists(folder.path() / "SDLMacros" / "AIR_Default.sdl"));
}

// The send succeeded before the presets turned out to be missing, so the SDL stays in SDLMacros,
// the local copy is gone and the message says it was not registered.
TEST_F(Delivery, MissingPresetsAfterSendingKeepsTheFsdsCopy) {
    fs::remove(Fsds() / "VarPresets.cfg");
    Build(state, buildList, SdlKind::Aircraft, "Default.sdl");
    EXPECT_EQ(messages.shown,
              std::vector<Message>{WithCause(
                  kFsdsPathLost, (Fsds() / "VarPresets.cfg").string() + ": not found\nAIR_Default.sdl is in " +
                                     (Fsds() / "SDLMacros").string() + " but is not registered in VarPresets.cfg.")});
    EXPECT_EQ(Files(), std::set<std::string>{"FSDS/SDLMacros/AIR_Default.sdl"});
}

// Without sending, a missing presets file gives a warning first and then the success message with
// no registration, and only the local SDL remains.
TEST_F(Delivery, MissingPresetsWithoutSendingWarnsAndCompletes) {
    fs::remove(Fsds() / "VarPresets.cfg");
    state.settings.sendToSdlFolder = "NO";
    Build(state, buildList, SdlKind::Aircraft, "Default.sdl");
    EXPECT_EQ(messages.shown,
              (std::vector<Message>{WithCause(kPresetsNotFound, (Fsds() / "VarPresets.cfg").string() + ": not found"),
                                    Generated("AIR_Default.sdl", folder.path(), std::nullopt)}));
    EXPECT_EQ(Files(), std::set<std::string>{"AIR_Default.sdl"});
}

// Sends to a second file system, where a rename between the two fails with EXDEV.
TEST_F(Delivery, WorksWithFsdsOnAnotherFileSystem) {
#ifdef _WIN32
    GTEST_SKIP() << "no second file system is known to the tests on Windows";
#else
    const fs::path shared = "/dev/shm";
    struct stat here {};
    struct stat there {};
    // Skips unless both folders can be examined, lie on different devices and the shared one is
    // writable.
    if (stat(folder.path().c_str(), &here) != 0 || stat(shared.c_str(), &there) != 0 || here.st_dev == there.st_dev ||
        access(shared.c_str(), W_OK) != 0) {
        GTEST_SKIP() << "no second writable file system";
    }
    // The name takes the temporary folder's unique name, so parallel runs do not share an FSDS
    // folder.
    const fs::path fsds = shared / ("quorvel-fsds-" + folder.path().filename().string());
    fs::create_directories(fsds / "SDLMacros");
    std::ofstream(fsds / "VarPresets.cfg", std::ios::binary) << "[SDL]\r\n";
    state.settings.fsdsPath = fsds.string();
    Build(state, buildList, SdlKind::Aircraft, "Default.sdl");
    // Everything is read before remove_all, because EXPECT does not stop the test and the folder
    // outside the temporary one must always be removed.
    std::ifstream presets(fsds / "VarPresets.cfg", std::ios::binary);
    const std::string registered{std::istreambuf_iterator<char>(presets), std::istreambuf_iterator<char>()};
    const auto sdlSize =
        fs::exists(fsds / "SDLMacros" / "AIR_Default.sdl") ? fs::file_size(fsds / "SDLMacros" / "AIR_Default.sdl") : 0;
    // Counts entries in the FSDS folder and in SDLMacros: VarPresets.cfg and SDLMacros plus the
    // SDL gives 3, so any temporary file left behind raises it.
    const auto leftovers = std::distance(fs::directory_iterator(fsds), fs::directory_iterator{}) +
                           std::distance(fs::directory_iterator(fsds / "SDLMacros"), fs::directory_iterator{});
    fs::remove_all(fsds);
    EXPECT_EQ(messages.shown,
              std::vector<Message>{Generated("AIR_Default.sdl", fsds / "SDLMacros", fsds / "VarPresets.cfg")});
    EXPECT_EQ(registered, "[SDL]\r\nAIR_Default.sdl:ff:SDL:0:0\r\n");
    // 12 is the size of kRangeBytes, the SDL built from the fixture's list.
    EXPECT_EQ(sdlSize, 12u);
    EXPECT_EQ(leftovers, 3);  // VarPresets.cfg, SDLMacros and the SDL
    // The local copy is gone after sending; only the fixture's unused presets file remains.
    EXPECT_EQ(Files(), std::set<std::string>{"FSDS/VarPresets.cfg"});
#endif
}

TEST_F(Delivery, RefusedFileNamesWriteNothing) {
    const Message refused{"The SDL filename must be a plain file name, without folders, colons or control characters",
                          "Filename Error", MessageIcon::Warning};
    EXPECT_EQ(RefusedSdlFileNameMessage(), refused);
    const auto before = Files();
    // A root, a parent path, a subfolder, a backslash path, a name with a colon and CR LF that
    // could add a line to the presets, and a control character.
    for (const std::string name : {"/", "../x.sdl", "a/b.sdl", "..\\x.sdl", "x:ff:SDL:0:0\r\n[SDL]", "a\tb"}) {
        messages.shown.clear();
        Build(state, buildList, SdlKind::Aircraft, name);
        EXPECT_EQ(messages.shown, std::vector<Message>{refused}) << name;
    }
    EXPECT_EQ(Files(), before);
    // No file from the "../x.sdl" name may appear either beside or inside the program folder.
    EXPECT_FALSE(fs::exists(folder.path().parent_path() / "AIR_..") || fs::exists(folder.path() / "AIR_.."));
}

TEST_F(Delivery, AMotionThatCannotBeGeneratedDeliversNothing) {
    // The generator's own message is what the user sees.
    Message expected;
    try {
        WordWriter out;
        // There is no motions file in the program folder, so the generator throws BuildError, and
        // its message is the one the build must show.
        EmitSurfaceMotion(out, MotionFileLines{}, "Tail(Elevator)", MacroShape::Elevator);
    } catch (const BuildError& error) {
        expected = error.message();
    }
    ASSERT_FALSE(expected.text.empty());
    // Added after the Gear Down item, so the build fails after generating part of the list and
    // must still write nothing.
    buildList.items.push_back({"Tail(Elevator)", "(TRUE)"});
    const auto before = Files();
    Build(state, buildList, SdlKind::Aircraft, "Default.sdl");
    EXPECT_EQ(messages.shown, std::vector<Message>{expected});
    EXPECT_NE(expected.text.find("Tail(Elevator)"), std::string::npos) << expected.text;
    EXPECT_EQ(Files(), before);
}

TEST_F(Delivery, AWordThatIsNotHexPropagatesAndDeliversNothing) {
    state.library.entries[0].variable = "0BG8";
    const auto before = Files();
    // A variable that is not hex raises FatalError out of Build itself, before any message is
    // shown or any file is written.
    EXPECT_THROW(Build(state, buildList, SdlKind::Aircraft, "Default.sdl"), FatalError);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(Files(), before);
}

TEST_F(Delivery, TwoBuildsAtOnceEachDeliverAndRegisterTheirOwnBytes) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows has no fork to run two builds at once from one test";
#else
    constexpr int kBuilds = 25;
    const char* conditions[] = {"(TRUE)", "(FALSE)"};
    std::vector<pid_t> builders;
    for (const char* condition : conditions) {
        // Each child process runs 25 builds while the other does the same, so both write the same
        // presets file at once.
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            buildList.items[0].condition = condition;
            std::vector<Message> expected;
            for (int i = 0; i < kBuilds; ++i) {
                // Names such as "(TRUE)0.sdl" differ between the two children, so no build
                // overwrites another's file.
                const std::string name = condition + std::to_string(i) + ".sdl";
                Build(state, buildList, SdlKind::Aircraft, name);
                expected.push_back(Delivered("AIR_" + name));
            }
            // _exit ends the child without running the test framework's exit work, and its status
            // tells the parent whether every message matched.
            _exit(messages.shown == expected ? 0 : 1);
        }
        builders.push_back(pid);
    }
    for (const pid_t pid : builders) {
        int status = 0;
        waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    const std::string presets = Presets();
    for (const char* condition : conditions) {
        const std::string bytes = BytesOf(
            std::string(condition) == "(TRUE)" ? "24 00 0E 00 C8 0B 00 00 64 00 0D 00 06 00 22 00" : kRangeBytes);
        for (int i = 0; i < kBuilds; ++i) {
            const std::string sdl = std::string("AIR_") + condition + std::to_string(i) + ".sdl";
            EXPECT_EQ(folder.Read("FSDS/SDLMacros/" + sdl), bytes) << sdl;
            // The search starts with "\n", so the name must begin a line and cannot match the tail
            // of a longer name.
            EXPECT_NE(presets.find("\n" + sdl + ":ff:SDL:0:0\r\n"), std::string::npos) << sdl;
        }
    }
    // 25 SDL files from each of the two children plus the presets file: 51 files.
    EXPECT_EQ(Files().size(), 2u * kBuilds + 1);
}

TEST_F(Delivery, AMotionSourceForABuildHoldsOnlyTheRecordsItsItemsCanFind) {
    folder.Write("motions.dat",
                 ";Motions Data File\r\nTail:ELEVATOR:1:\r\nLeft Tail:ELEVATOR:2:\r\nA:b:CUSTOMP:3:\r\nA:c:\r\n"
                 "Tail(Rudder):RUDDER:4:\r\nTail:ELEVATOR:5:\r\n");
    MotionFileSource motions(folder.path());
    // "Tail" keeps both Tail:ELEVATOR records but not Left Tail or Tail(Rudder), "A:b" keeps A:b
    // but not A:c, and the header line goes; kept lines stay in file order.
    motions.KeepOnlyRecordsOf({"Tail", "A:b", "Missing"});
    EXPECT_TRUE(motions.Lines().found);
    EXPECT_EQ(motions.Lines().lines,
              (std::vector<std::string>{"Tail:ELEVATOR:1:", "A:b:CUSTOMP:3:", "Tail:ELEVATOR:5:"}));
    // A missing folder gives found false instead of an exception.
    MotionFileSource missing(folder.path() / "nowhere");
    missing.KeepOnlyRecordsOf({"Tail"});
    EXPECT_FALSE(missing.Lines().found);

    // Read ahead for the same names in another order: the same lines. Read
    // ahead for other names: dropped, and the file read for the build's.
    MotionFileSource ahead(folder.path());
    ahead.ReadAheadRecordsOf({"Missing", "A:b", "Tail", "Tail"});
    ahead.KeepOnlyRecordsOf({"Tail", "A:b", "Missing"});
    EXPECT_EQ(ahead.Lines().lines, motions.Lines().lines);
    MotionFileSource other(folder.path());
    other.ReadAheadRecordsOf({"Left Tail"});
    other.KeepOnlyRecordsOf({"Tail"});
    EXPECT_EQ(other.Lines().lines, (std::vector<std::string>{"Tail:ELEVATOR:1:", "Tail:ELEVATOR:5:"}));
    MotionFileSource aheadOfAMissingFile(folder.path() / "nowhere");
    aheadOfAMissingFile.ReadAheadRecordsOf({"Tail"});
    aheadOfAMissingFile.KeepOnlyRecordsOf({"Tail"});
    EXPECT_FALSE(aheadOfAMissingFile.Lines().found);
}

// One presets content before registration, the expected content after and a label shown on
// failure.
struct PresetsCase {
    const char* what;
    const char* before;
    const char* after;
};

TEST_F(Delivery, RegistrationFollowsTheSdlLines) {
    // Every line starting with [SDL, in any case, gets the entry after it; an equal line means
    // AlreadyThere; a longer name holding the SDL name is not a match; LF lines come back as CR
    // LF.
    const PresetsCase cases[] = {
        {"two [SDL lines, any case", "[SDL]\r\na\r\n[sdl extra]\r\n",
         "[SDL]\r\nAIR_Default.sdl:ff:SDL:0:0\r\na\r\n[sdl extra]\r\nAIR_Default.sdl:ff:SDL:0:0\r\n"},
        {"registered already", "[SDL]\r\nAIR_Default.sdl:ff:SDL:0:0\r\n", "[SDL]\r\nAIR_Default.sdl:ff:SDL:0:0\r\n"},
        {"inside a longer name", "[SDL]\nXAIR_Default.sdlX:ff:SDL:0:0\n",
         "[SDL]\r\nAIR_Default.sdl:ff:SDL:0:0\r\nXAIR_Default.sdlX:ff:SDL:0:0\r\n"},
        {"at the end of a longer name", "[SDL]\nAIR_Default.sdl2:ff:SDL:0:0\n",
         "[SDL]\r\nAIR_Default.sdl:ff:SDL:0:0\r\nAIR_Default.sdl2:ff:SDL:0:0\r\n"},
        {"LF lines come back with CR LF", "[SDL]\nb\n", "[SDL]\r\nAIR_Default.sdl:ff:SDL:0:0\r\nb\r\n"},
    };
    for (const auto& c : cases) {
        folder.Write("FSDS/VarPresets.cfg", c.before);
        const bool registeredAlready = std::string(c.what) == "registered already";
        EXPECT_EQ(RegisterSdlPreset(Fsds() / "VarPresets.cfg", folder.path(), "AIR_Default.sdl"),
                  registeredAlready ? PresetRegistration::AlreadyThere : PresetRegistration::Added)
            << c.what;
        EXPECT_EQ(Presets(), c.after) << c.what;
        // The second argument is the program folder, and no tempfile.cfg may remain there after
        // registration.
        EXPECT_FALSE(fs::exists(folder.path() / "tempfile.cfg")) << c.what;
    }
}

TEST_F(Delivery, BuildingTwiceRegistersOnce) {
    Build(state, buildList, SdlKind::Aircraft, "Default.sdl");
    Build(state, buildList, SdlKind::Aircraft, "Default.sdl");
    EXPECT_EQ(messages.shown, (std::vector<Message>{Delivered(), Delivered()}));
    // The second build finds the entry already there, so the presets are the same as after one
    // build.
    EXPECT_EQ(Presets(), "[General]\r\nx:1\r\n[SDL Files]\r\nAIR_Default.sdl:ff:SDL:0:0\r\nAIR_Old.sdl:ff:SDL:0:0\r\n");
}

TEST_F(Delivery, UnreadablePresetsFailRegistration) {
    fs::remove(Fsds() / "VarPresets.cfg");
    // FailureOf takes out the FileFailure, which names the file and the cause text.
    const FileFailure failure =
        testing::FailureOf(RegisterSdlPreset(Fsds() / "VarPresets.cfg", folder.path(), "SCE_Bridge.sdl"));
    EXPECT_EQ(failure.cause, "not found");
    EXPECT_EQ(failure.file, Fsds() / "VarPresets.cfg");
}

// Empty, [General] only, binary: the presets stay as they are, and the build
// says the SDL was not registered instead of saying it was.
TEST_F(Delivery, PresetsWithoutAnSdlLineAreLeftAloneAndTheBuildSaysSo) {
    const Message notRegistered{
        "Your SDL was not registered: the FSDS Presets file has no [SDL] line to register it "
        "under.\n" +
            (Fsds() / "VarPresets.cfg").string(),
        "FSDS Presets Error", MessageIcon::Warning};
    // Empty, [General] only, and nine binary bytes; the length is given so the string keeps its
    // embedded NUL byte.
    for (const std::string& presets : {std::string(), std::string("[General]\r\nx:1\r\n"),
                                       std::string("\x7f"
                                                   "ELF\0\x01[sd",
                                                   9)}) {
        folder.Write("FSDS/VarPresets.cfg", presets);
        messages.shown.clear();
        Build(state, buildList, SdlKind::Aircraft, "Default.sdl");
        EXPECT_EQ(
            messages.shown,
            (std::vector<Message>{notRegistered, Generated("AIR_Default.sdl", Fsds() / "SDLMacros", std::nullopt)}));
        EXPECT_EQ(Presets(), presets);
        EXPECT_EQ(folder.Read("FSDS/SDLMacros/AIR_Default.sdl"), BytesOf(kRangeBytes));
    }
#endif
}

// A device node, a FIFO or a folder where the SDL goes, reached through a
// link: the build refuses to write there, names the SDL and keeps its local copy.
TEST_F(Delivery, AnSdlPlaceThatIsNoRegularFileIsRefusedAndLeftAlone) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows has no device nodes or FIFOs";
#else
    const auto sent = Fsds() / "SDLMacros" / "AIR_Default.sdl";
    // Making a device node needs root, so this ASSERT stops the test when it does not run as root.
    ASSERT_EQ(mknod((folder.path() / "device").c_str(), S_IFCHR | 0600, makedev(1, 3)), 0) << "needs root";
    ASSERT_EQ(mkfifo((folder.path() / "fifo").c_str(), 0600), 0);
    fs::create_directories(folder.path() / "folder" / "inside");
    const std::string presets = Presets();
    for (const char* node : {"device", "fifo", "folder"}) {
        SCOPED_TRACE(node);
        fs::remove(sent);
        // The place where the SDL goes becomes a link to the node, device, FIFO or folder.
        fs::create_symlink(folder.path() / node, sent);
        const auto kind = fs::symlink_status(folder.path() / node).type();
        messages.shown.clear();
        Build(state, buildList, SdlKind::Aircraft, "Default.sdl");
        const Message notDelivered{"The SDL could not be delivered: " + sent.string() +
                                       ": not a regular file\nIt is kept in " +
                                       (folder.path() / "AIR_Default.sdl").string(),
                                   "File Error", MessageIcon::Error};
        EXPECT_EQ(messages.shown, std::vector<Message>{notDelivered});
        // The target keeps its type, so nothing was written through the link.
        EXPECT_EQ(fs::symlink_status(folder.path() / node).type(), kind);
        EXPECT_EQ(folder.Read("AIR_Default.sdl"), BytesOf(kRangeBytes));
        EXPECT_EQ(Presets(), presets);
    }
    // The local result itself behind a link to a device: no link there is followed.
    fs::remove(folder.path() / "AIR_Default.sdl");
    // The local output itself becomes a link to the device; the build refuses it as a link instead
    // of writing through it.
    fs::create_symlink(folder.path() / "device", folder.path() / "AIR_Default.sdl");
    messages.shown.clear();
    Build(state, buildList, SdlKind::Aircraft, "Default.sdl");
    const Message refused{"The SDL file could not be written in the program folder\n" +
                              (folder.path() / "AIR_Default.sdl").string() + ": a symbolic link",
                          "File Error", MessageIcon::Error};
    EXPECT_EQ(messages.shown, std::vector<Message>{refused});
    // The device stays a character device after the refused build.
    EXPECT_EQ(fs::symlink_status(folder.path() / "device").type(), fs::file_type::character);
#endif
}

// What the windows and the command line display comes from these fields alone.
TEST_F(Delivery, TheOutcomeSaysWhatWasWrittenWhereOrWhatStoppedIt) {
    struct Case {
        const char* what;
        std::function<void()> arrange;
        std::optional<BuildFailureKind> failure;
        // failureFile is checked only when the build failed; kept, delivered and registeredIn must
        // equal the outcome fields and decide which files exist.
        std::optional<fs::path> failureFile, kept, delivered, registeredIn;
    };
    const fs::path local = folder.path() / "AIR_Default.sdl";
    const fs::path sent = Fsds() / "SDLMacros" / "AIR_Default.sdl";
    const fs::path presets = Fsds() / "VarPresets.cfg";
    const std::vector<Case> cases = {
        {"sent and registered", [] {}, std::nullopt, std::nullopt, std::nullopt, sent, presets},
        {"kept at home", [&] { request.deliver = request.registerSdl = false; }, std::nullopt, std::nullopt, local,
         std::nullopt, std::nullopt},
        {"no SDLMacros", [&] { fs::remove_all(Fsds() / "SDLMacros"); }, BuildFailureKind::Delivery, sent, local,
         std::nullopt, std::nullopt},
        {"no motion record",
         [&] {
             // No motions.dat exists, so this item fails generation and the failure names
             // motions.dat in the program folder.
             request.list.items = {{"Tail(Elevator)", "(TRUE)"}};
         },
         BuildFailureKind::Generation, folder.path() / "motions.dat", std::nullopt, std::nullopt, std::nullopt},
        {"empty list", [&] { request.list.Clear(); }, BuildFailureKind::EmptyList, fs::path(), std::nullopt,
         std::nullopt, std::nullopt},
        {"a path for a name", [&] { request.fileName = "../x.sdl"; }, BuildFailureKind::RefusedFileName, fs::path(),
         std::nullopt, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        fs::remove(local);
        fs::remove(sent);
        // The request is reset before each case, so one case's arrange step cannot carry into the
        // next.
        request = {SdlKind::Aircraft, "Default.sdl", buildList, true, true};
        c.arrange();
        const BuildOutcome outcome = BuildSdlFile({folder.path(), Fsds().string()}, state.library, request);
        // Compares only the kind of failure, or nullopt for a build that succeeded.
        EXPECT_EQ(outcome.failure ? std::optional(outcome.failure->kind) : std::nullopt, c.failure) << c.what;
        if (outcome.failure) {
            // An empty list and a refused name name no file, so their expected failure file is an
            // empty path.
            EXPECT_EQ(outcome.failure->cause.file, *c.failureFile) << c.what;
        }
        EXPECT_EQ(outcome.keptFile, c.kept) << c.what;
        EXPECT_EQ(outcome.deliveredFile, c.delivered) << c.what;
        EXPECT_EQ(outcome.registeredIn, c.registeredIn) << c.what;
        // A kept or delivered path in the outcome must match a file that exists, and a missing one
        // must match no file.
        EXPECT_EQ(fs::exists(local), c.kept.has_value()) << c.what;
        EXPECT_EQ(fs::exists(sent), c.delivered.has_value()) << c.what;
    }
}

}  // namespace
}  // namespace quorvel
