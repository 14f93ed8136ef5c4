/*
 * Tests PathBrowser, the dialog logic for setting the FSDS folder and the model file path with no
 * window involved, along with the helpers it rests on: VolumeOf, JoinFolderAndFile, CanListFolder,
 * WineFsdsFolders and DefaultModelPath. Each test gets a fresh temporary program folder that is
 * also HOME, a MessageRecorder that records shown messages and answers questions from a queued
 * list, and an AppState that reports to that recorder. A browser opens over two volumes, "/" and
 * the program folder. A test moves it with TypeText, ClickFile, ChooseFolder and ChooseVolume,
 * then calls Accept, which stores the path in the settings and in quorvel.ini when the path is
 * taken.
 */
#include "app/path_browser.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "core/app_state.h"
#include "core/settings.h"
#include "core/text_file.h"
#include "support/environment.h"
#include "support/message_recorder.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;

namespace quorvel {
namespace {

using testing::MessageRecorder;
using testing::TempProgramFolder;

// Points HOME at the test folder, so the default model folder lies inside it.
class HomeInFolder {
public:
    // Saves the current HOME, if there is one, before overriding it, so the destructor can put it
    // back when the test ends.
    explicit HomeInFolder(const fs::path& home) {
        if (const char* old = std::getenv("HOME")) old_ = old;
        testing::SetEnvironment("HOME", home.string().c_str());
    }
    // Hands back the saved value, or nullptr when HOME was unset at construction.
    ~HomeInFolder() { testing::SetEnvironment("HOME", old_ ? old_->c_str() : nullptr); }

private:
    std::optional<std::string> old_;
};

// Members are built in declaration order. The folder exists before home points HOME at it, and
// messages exists before state, which is given the recorder. Destruction runs the other way, so
// HOME is restored before the folder goes.
class PathBrowserTest : public ::testing::Test {
protected:
    // Each browser in these tests falls back on this program folder when it has no better starting
    // folder.
    void SetUp() override { state.programFolder = folder.path(); }

    // Offers two volumes, "/" and the program folder. canRead defaults to CanListFolder, and a
    // test passes its own check to make a volume unreadable.
    PathBrowser Open(PathBrowserKind kind, VolumeCheck canRead = CanListFolder) {
        return PathBrowser(kind, state, {"/", folder.path()}, std::move(canRead));
    }
    // Lines are counted from zero: the tests find .FSDSPATH at index 6 and .FS2KPATH at index 7.
    std::string IniLine(std::size_t index) const {
        const auto lines = ReadTextLines(folder.path() / "quorvel.ini");
        // Returns "(no line)" when the file is missing or has no line at that index, so a failed
        // check prints that text instead of reading out of range.
        return lines && lines->size() > index ? (*lines)[index] : "(no line)";
    }

    TempProgramFolder folder;
    HomeInFolder home{folder.path()};
    MessageRecorder messages;
    AppState state{messages};
};

// With no FSDS setting, the FSDS dialog opens on the program folder, keeps its file list disabled
// and allows Cancel.
TEST_F(PathBrowserTest, FsdsDialogShowsTheProgramFolderAndOkStoresIt) {
    PathBrowser fsds = Open(PathBrowserKind::Fsds);
    EXPECT_EQ(fsds.folder(), folder.path());
    EXPECT_EQ(fsds.text(), folder.path().string());
    EXPECT_EQ(fsds.volume(), folder.path());
    EXPECT_FALSE(fsds.fileListEnabled());
    EXPECT_TRUE(fsds.cancelEnabled());

    // Accept returns the path it stored. Both the setting and the padded .FSDSPATH line of
    // quorvel.ini hold that path, and no plain message is shown.
    EXPECT_EQ(fsds.Accept(), folder.path().string());
    EXPECT_EQ(state.settings.fsdsPath, folder.path().string());
    EXPECT_EQ(IniLine(6), ".FSDSPATH            " + folder.path().string());
    EXPECT_TRUE(messages.shown.empty());
}

// Each kind reads its own setting. The FSDS dialog opens on the folder in fsdsPath, and the model
// dialog opens on the folder that holds the file in modelPath, with the whole file path in its
// text.
TEST_F(PathBrowserTest, EachDialogOpensOnItsCurrentSetting) {
    const fs::path fsdsFolder = folder.path() / "FSDS 2";
    fs::create_directories(fsdsFolder / "SDLMacros");
    fs::create_directories(folder.path() / "Planes");
    folder.Write("Planes/cub.mdl", "model");
    state.settings.fsdsPath = fsdsFolder.string();
    state.settings.modelPath = (folder.path() / "Planes" / "cub.mdl").string();
    PathBrowser fsds = Open(PathBrowserKind::Fsds);
    EXPECT_EQ(fsds.folder(), fsdsFolder);
    EXPECT_EQ(fsds.text(), fsdsFolder.string());
    PathBrowser model = Open(PathBrowserKind::Model);
    EXPECT_EQ(model.folder(), folder.path() / "Planes");
    EXPECT_EQ(model.text(), state.settings.modelPath);
    EXPECT_EQ(fsds.Accept(), fsdsFolder.string());
    // This FSDS folder holds SDLMacros, so Accept takes it without asking anything.
    EXPECT_TRUE(messages.asked.empty());

    // A setting that names nothing there opens where the dialog always did.
    state.settings.fsdsPath = "/no such folder";
    EXPECT_EQ(Open(PathBrowserKind::Fsds).folder(), folder.path());
}

TEST_F(PathBrowserTest, AFolderWithoutSdlMacrosOrPresetsIsTakenOnlyWhenTheUserSaysSo) {
    // The exact question expected: a warning titled like the dialog, whose default answer is No.
    const Message question{"The folder " + folder.path().string() +
                               " holds neither SDLMacros nor VarPresets.cfg, so FSDS does not seem to be there.\n"
                               "Use it as the FSDS folder anyway?",
                           "Set FSDS Path", MessageIcon::Warning, DefaultAnswer::No};
    // With the prompt pending, the program folder, which holds neither SDLMacros nor
    // VarPresets.cfg, sets off the question.
    state.pathPromptPending = true;
    PathBrowser fsds = Open(PathBrowserKind::Fsds);
    messages.answers = {false};
    // Answering No makes Accept return std::nullopt and change nothing: no setting, the prompt
    // still pending and no quorvel.ini.
    EXPECT_EQ(fsds.Accept(), std::nullopt);
    EXPECT_EQ(messages.asked, std::vector<Message>{question});
    EXPECT_EQ(state.settings.fsdsPath, "");
    EXPECT_TRUE(state.pathPromptPending);
    EXPECT_FALSE(fs::exists(folder.path() / "quorvel.ini"));

    // Answering Yes takes the same folder.
    messages.answers = {true};
    EXPECT_EQ(fsds.Accept(), folder.path().string());
    EXPECT_EQ(state.settings.fsdsPath, folder.path().string());
    fs::create_directories(folder.path() / "FSDS");
    folder.Write("FSDS/VarPresets.cfg", "");
    // A folder that holds VarPresets.cfg alone counts as an FSDS folder. Accept takes it without a
    // new question, so the count of questions stays at the two from before.
    fsds.ChooseFolder(folder.path() / "FSDS");
    EXPECT_EQ(fsds.Accept(), (folder.path() / "FSDS").string());
    EXPECT_EQ(messages.asked.size(), 2U);
}

TEST_F(PathBrowserTest, WineShortcutsAreTheFsdsFoldersBelowProgramFiles) {
    const fs::path prefix = folder.path() / "prefix";
    // Paths ending in '/' are made as folders and the others as empty files, both under a Wine
    // prefix and under HOME's .wine.
    for (const char* made : {"prefix/drive_c/Program Files/FSDS/SDLMacros/",
                             "prefix/drive_c/Program Files (x86)/Abacus/FSDS2/VarPresets.cfg",
                             "prefix/drive_c/Program Files/a/b/Deep/SDLMacros/", "prefix/drive_c/Games/FSDS/SDLMacros/",
                             ".wine/drive_c/Program Files/FSDS V3/SDLMacros/"}) {
        const std::string path = made;
        fs::create_directories((folder.path() / path).parent_path());
        if (!path.ends_with('/')) folder.Write(path, "");
    }
    // Folders one and two levels below "Program Files" or "Program Files (x86)" are found. The one
    // three levels down and the one under Games are not. The .wine folder under the home given as
    // the second argument comes first, then the prefix's folders.
    EXPECT_EQ(WineFsdsFolders(prefix.string(), folder.path()),
              (std::vector<fs::path>{folder.path() / ".wine/drive_c/Program Files/FSDS V3",
                                     prefix / "drive_c/Program Files/FSDS",
                                     prefix / "drive_c/Program Files (x86)/Abacus/FSDS2"}));
    // An empty prefix and a home without .wine give an empty list.
    EXPECT_TRUE(WineFsdsFolders("", folder.path() / "nobody").empty());
}

// While the path prompt is pending, only the FSDS dialog disables Cancel; the model dialog keeps
// it enabled.
TEST_F(PathBrowserTest, PathPromptDisablesCancelUntilOk) {
    state.pathPromptPending = true;
    PathBrowser prompted = Open(PathBrowserKind::Fsds);
    EXPECT_FALSE(prompted.cancelEnabled());
    EXPECT_TRUE(Open(PathBrowserKind::Model).cancelEnabled());

    // Accepting the prompted FSDS dialog clears the pending prompt, so a later FSDS dialog can be
    // cancelled again.
    prompted.Accept();
    EXPECT_FALSE(state.pathPromptPending);
    EXPECT_TRUE(Open(PathBrowserKind::Fsds).cancelEnabled());
}

TEST_F(PathBrowserTest, ATypedPathIsStoredAsTyped) {
    PathBrowser fsds = Open(PathBrowserKind::Fsds);
    // Leading and trailing spaces are kept, and a path that names nothing on disk is still stored.
    fsds.TypeText("  /no such/FSDS 2 ");
    fsds.Accept();
    EXPECT_EQ(state.settings.fsdsPath, "  /no such/FSDS 2 ");

    state.settings.modelPath = "old";
    PathBrowser model = Open(PathBrowserKind::Model);
    // An empty model path replaces the old one, and quorvel.ini writes the .FS2KPATH key with its
    // padding and no value. The FSDS setting from the first Accept stays.
    model.TypeText("");
    model.Accept();
    EXPECT_EQ(state.settings.modelPath, "");
    EXPECT_EQ(IniLine(7), ".FS2KPATH            ");
    EXPECT_EQ(state.settings.fsdsPath, "  /no such/FSDS 2 ");
}

TEST_F(PathBrowserTest, ModelDialogStartsInTheDefaultModelFolder) {
    // DefaultModelPath builds on HOME, which the fixture points at the program folder, so the
    // expected path lies inside that folder.
    const fs::path aircraft = DefaultModelPath();
    ASSERT_EQ(aircraft, folder.path() / ".wine/drive_c/Program Files/Microsoft Games/FS2000/AIRCRAFT");
    fs::create_directories(aircraft);
    PathBrowser model = Open(PathBrowserKind::Model);
    EXPECT_EQ(model.folder(), aircraft);
    EXPECT_EQ(model.text(), aircraft.string());
    // Unlike the FSDS dialog, the model dialog lists files.
    EXPECT_TRUE(model.fileListEnabled());
}

TEST_F(PathBrowserTest, ModelDialogWithoutTheModelFolderShowsTheProgramFolderAndNoPath) {
    state.pathPromptPending = true;
    PathBrowser model = Open(PathBrowserKind::Model);
    EXPECT_EQ(model.folder(), folder.path());
    // The default model folder is not created here, so the model dialog opens on the program
    // folder with an empty text.
    EXPECT_EQ(model.text(), "");

    // The clicked file is joined to the current folder, which gives the path that Accept stores.
    model.ClickFile("plane.mdl");
    model.Accept();
    EXPECT_EQ(state.settings.modelPath, (folder.path() / "plane.mdl").string());
    EXPECT_EQ(IniLine(7), ".FS2KPATH            " + (folder.path() / "plane.mdl").string());
    // Accepting the model dialog leaves the pending FSDS prompt as it was and does not touch
    // fsdsPath.
    EXPECT_TRUE(state.pathPromptPending);
    EXPECT_EQ(state.settings.fsdsPath, "");
}

TEST_F(PathBrowserTest, AFileInARootFolderGetsOneSeparator) {
#ifdef _WIN32
    GTEST_SKIP() << "the path dialogs are not built for Windows, and these are POSIX paths";
#else
    PathBrowser model = Open(PathBrowserKind::Model);
    // In "/" a clicked file becomes "/plane.mdl", not "//plane.mdl". In "/models" one separator is
    // added.
    model.ChooseFolder("/");
    EXPECT_EQ(model.text(), "/");
    model.ClickFile("plane.mdl");
    EXPECT_EQ(model.text(), "/plane.mdl");
    model.ChooseFolder("/models");
    model.ClickFile("plane.mdl");
    EXPECT_EQ(model.text(), "/models/plane.mdl");
#endif
}

TEST_F(PathBrowserTest, TheFsdsDialogChoosesNoFile) {
    PathBrowser fsds = Open(PathBrowserKind::Fsds);
    // ClickFile changes nothing in the FSDS dialog: its text keeps the folder.
    fsds.ClickFile("quorvel.cfg");
    EXPECT_EQ(fsds.text(), folder.path().string());
}

TEST_F(PathBrowserTest, AVolumeShowsItsCurrentFolder) {
    PathBrowser fsds = Open(PathBrowserKind::Fsds);
    // A readable volume returns true and moves the folder and the text to that volume's folder:
    // "/" for "/", and the program folder for the program folder's volume.
    EXPECT_TRUE(fsds.ChooseVolume("/"));
    EXPECT_EQ(fsds.volume(), "/");
    EXPECT_EQ(fsds.folder(), "/");
    EXPECT_EQ(fsds.text(), "/");
    EXPECT_TRUE(fsds.ChooseVolume(folder.path()));
    EXPECT_EQ(fsds.folder(), folder.path());
    EXPECT_EQ(fsds.text(), folder.path().string());
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(PathBrowserTest, AVolumeThatCannotBeReadGoesBackToTheOpeningVolume) {
    // The check refuses "/" only. The browser first moves into a subfolder, so the checks below
    // show that it returns to the opening volume's starting folder, not to the folder it was in.
    PathBrowser model = Open(PathBrowserKind::Model, [](const fs::path& root) { return root != "/"; });
    model.ChooseFolder(folder.path() / "sub");
    // ChooseVolume returns false and shows "Drive Not Ready" with no icon.
    EXPECT_FALSE(model.ChooseVolume("/"));
    EXPECT_EQ(messages.shown,
              std::vector<Message>{(Message{"Drive Not Ready", "Drive Select Error", MessageIcon::None})});
    EXPECT_EQ(model.volume(), folder.path());
    EXPECT_EQ(model.folder(), folder.path());
    EXPECT_EQ(model.text(), folder.path().string());
}

TEST(PathBrowserHelpers, VolumeOfTakesTheLongestRootThatHoldsThePath) {
    const std::vector<fs::path> roots = {"/", "/home", "/home/me/disc", "/media/usb"};
    // A root counts only when it holds the path as whole components. "/homework" falls to "/" and
    // not to "/home", and with no roots at all "/" is returned.
    EXPECT_EQ(VolumeOf("/home/me/x", roots), "/home");
    // A path equal to a root maps to that root, the longest match, ahead of "/home".
    EXPECT_EQ(VolumeOf("/home/me/disc", roots), "/home/me/disc");
    EXPECT_EQ(VolumeOf("/homework", roots), "/");
    EXPECT_EQ(VolumeOf("/etc", {}), "/");
}

TEST(PathBrowserHelpers, JoinFolderAndFileUsesOneSeparator) {
#ifdef _WIN32
    GTEST_SKIP() << "the path dialogs are not built for Windows, and these are POSIX paths";
#else
    EXPECT_EQ(JoinFolderAndFile("/", "a.mdl"), "/a.mdl");
    EXPECT_EQ(JoinFolderAndFile("/models", "a b.mdl"), "/models/a b.mdl");
    // A folder that already ends in a separator gets no second one, so "/models/" and "/models"
    // both give "/models/a.mdl".
    EXPECT_EQ(JoinFolderAndFile("/models/", "a.mdl"), "/models/a.mdl");
#endif
}

TEST(PathBrowserHelpers, CanListFolderNeedsAReadableFolder) {
    TempProgramFolder folder;
    EXPECT_TRUE(CanListFolder(folder.path()));
    // A folder that does not exist cannot be listed.
    EXPECT_FALSE(CanListFolder(folder.path() / "missing"));
}

}  // namespace
}  // namespace quorvel
