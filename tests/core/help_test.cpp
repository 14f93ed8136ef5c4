/*
 * Checks the help actions against a fake desktop and a message recorder. Each test calls
 * ShowHelpContents, ShowTutorials, OpenAddress or FindUserGuide, then inspects which paths the
 * desktop was asked to open and which messages were shown. In these tests a failure to open gives
 * exactly one recorded message, and success gives none. That message is titled by the caller's
 * window or by the program name. The desktop's accepts and answersLater switches choose between an
 * immediate refusal and one held until AnswerHeldBack is called.
 */
#include "core/help.h"

#include <gtest/gtest.h>

#include "support/fake_desktop.h"
#include "support/message_recorder.h"
#include "support/temp_folder.h"

namespace quorvel {
namespace {

using testing::FakeDesktop;
using testing::MessageRecorder;
using testing::TempProgramFolder;

// Each test gets a fresh temporary folder, recorder and desktop, so the opened list and the shown
// messages start empty.
class HelpTest : public ::testing::Test {
protected:
    TempProgramFolder folder;
    MessageRecorder messages;
    FakeDesktop desktop;
};

TEST_F(HelpTest, NoHelpFileShowsTheMessageTitledWithTheCallingWindow) {
    // An empty path means there is no help file. Nothing reaches the desktop, and the title is the
    // fourth argument rather than the program name.
    ShowHelpContents(messages, desktop, {}, "Build a Scenery SDL");
    EXPECT_TRUE(desktop.opened.empty());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0],
              (Message{"Unable to display Help Contents. There is no Help associated with this project.",
                       "Build a Scenery SDL", MessageIcon::Information}));
}

TEST_F(HelpTest, TheHelpFileGoesToTheDesktop) {
    folder.Write("quorvel-guide.html", "<html></html>");
    ShowHelpContents(messages, desktop, folder.path() / "quorvel-guide.html", "Quorvel");
    // The desktop receives the full path as a string, in exactly one call.
    EXPECT_EQ(desktop.opened, std::vector{(folder.path() / "quorvel-guide.html").string()});
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(HelpTest, ADocumentTheDesktopCannotOpenIsNamedInAMessage) {
    folder.Write("tutorials.htm", "<html></html>");
    desktop.accepts = false;
    // ShowTutorials looks for tutorials.htm in the given folder. The file exists, so it is handed
    // to the desktop, which refuses it; the refusal names the full path and carries no icon.
    ShowTutorials(messages, desktop, folder.path());
    const std::string file = (folder.path() / "tutorials.htm").string();
    EXPECT_EQ(desktop.opened, std::vector{file});
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0], (Message{"The desktop could not open " + file + ".", "Quorvel", MessageIcon::None}));
}

TEST_F(HelpTest, ARefusalThatComesLaterIsStillNamed) {
    folder.Write("tutorials.htm", "<html></html>");
    desktop.answersLater = true;
    desktop.accepts = false;
    ShowTutorials(messages, desktop, folder.path());
    // With answersLater the refusal is held back, so no message may appear until AnswerHeldBack
    // delivers it. The message must therefore also come from a deferred answer.
    EXPECT_TRUE(messages.shown.empty());
    desktop.AnswerHeldBack();
    const std::string file = (folder.path() / "tutorials.htm").string();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0], (Message{"The desktop could not open " + file + ".", "Quorvel", MessageIcon::None}));
}

TEST_F(HelpTest, AMissingDocumentIsNamedInAMessage) {
    // No file was written, so the absence is caught before the desktop is asked. The opened list
    // stays empty, and the wording is "was not found" rather than "could not open".
    ShowTutorials(messages, desktop, folder.path());
    const std::string file = (folder.path() / "tutorials.htm").string();
    EXPECT_TRUE(desktop.opened.empty());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0], (Message{file + " was not found.", "Quorvel", MessageIcon::None}));
}

TEST_F(HelpTest, AnAddressTheDesktopRefusesIsNamedInAMessage) {
    desktop.accepts = false;
    // An address is passed through as given, not looked up in a folder, and a refusal quotes it in
    // the same sentence used for files.
    OpenAddress(messages, desktop, "mailto:someone@example.org");
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0],
              (Message{"The desktop could not open mailto:someone@example.org.", "Quorvel", MessageIcon::None}));
}

TEST_F(HelpTest, TheUserGuideIsFoundNextToTheProgramOrInTheSharedFolder) {
    const auto program = folder.path() / "libexec" / "quorvel";
    const auto shared = folder.path() / "share" / "quorvel";
    std::filesystem::create_directories(program);
    std::filesystem::create_directories(shared);
    // With neither copy present the result is an empty path, not an error. The relative second
    // argument is taken from the program folder, two levels up and into share/quorvel.
    EXPECT_EQ(FindUserGuide(program, "../../share/quorvel"), std::filesystem::path());

    folder.Write("share/quorvel/quorvel-guide.html", "installed");
    // Only the shared copy exists, so that copy is returned.
    EXPECT_EQ(FindUserGuide(program, "../../share/quorvel"), shared / "quorvel-guide.html");

    folder.Write("libexec/quorvel/quorvel-guide.html", "build tree");
    // Once a copy also sits next to the program, it is preferred over the shared one.
    EXPECT_EQ(FindUserGuide(program, "../../share/quorvel"), program / "quorvel-guide.html");
}

}  // namespace
}  // namespace quorvel
