/*
 * Tests the form functions behind the special-macro and motion-travels patchers without any
 * window. A fixture gives each test a temporary program folder holding a synthetic model, a
 * recorder for shown messages, and an AppState with a small macro library and a model path
 * setting. Each test runs the activate, load, choose and modify calls in the order a window would,
 * then checks the form fields, the recorded messages and the exact bytes written into the model
 * file.
 */
#include "model/patcher_forms.h"

#include <gtest/gtest.h>

#include "core/app_state.h"
#include "core/settings.h"
#include "support/message_recorder.h"
#include "support/model_file.h"
#include "support/temp_folder.h"

namespace quorvel {
namespace {

using testing::MessageRecorder;
using testing::SyntheticModel;
using testing::TempProgramFolder;
using testing::WithBytes;

class PatcherFormsTest : public ::testing::Test {
protected:
    PatcherFormsTest() {
        // The types mix exact upper case, mixed case and lower case. The name "Taxi Lights"
        // appears twice with different variables, so the tests can show which entry wins.
        state.library.entries = {
            {"AIRCRAFT", "Taxi Lights", "0D0C", "SPECIALA", "4", "0"},
            {"AIRCRAFT", "Gear Down", "0BC8", "Range", "0", "100"},
            {"AIRCRAFT", "Lower Case", "0123", "specialr", "1", "2"},
            {"SCENERY", "Beacon", "60", "SPECIALR", "1", "5"},
            {"SCENERY", "Taxi Lights", "0D0E", "SPECIALA", "8", "0"},
        };
        // The synthetic model is written before the setting points at it, so every modify call in
        // a test has a real file to patch.
        folder.Write("plane.mdl", SyntheticModel());
        state.programFolder = folder.path();
        state.settings.modelPath = (folder.path() / "plane.mdl").string();
    }
    std::string Model() const { return folder.Read("plane.mdl"); }
    std::filesystem::path ModelPath() const { return folder.path() / "plane.mdl"; }

    TempProgramFolder folder;
    MessageRecorder messages;
    // Members are built in declaration order, so messages exists before state takes it by
    // reference.
    AppState state{messages};
};

TEST_F(PatcherFormsTest, ActivationListsTheExactSpecialTypesAndForgetsTheChoice) {
    // The form starts filled with stale values to show that activation replaces all three.
    ModifySpecialForm form{{"Old"}, "Beacon", "old path"};
    ActivateModifySpecial(form, state);
    // Only the exact SPECIALA and SPECIALR types are listed. "Range" and the lower case "specialr"
    // are dropped, and both "Taxi Lights" entries stay in library order.
    EXPECT_EQ(form.specialMacros, (std::vector<std::string>{"Taxi Lights", "Beacon", "Taxi Lights"}));
    EXPECT_EQ(form.chosenMacro, "");
    EXPECT_EQ(form.modelPath, state.settings.modelPath);
}

TEST_F(PatcherFormsTest, ModifyModelWritesTheLastEntryOfTheChosenName) {
    ModifySpecialForm form;
    ActivateModifySpecial(form, state);
    ChooseSpecialMacro(form, "Taxi Lights");
    EXPECT_EQ(form.chosenMacro, "Taxi Lights");
    // The path box only shows; the setting decides which file is patched.
    form.modelPath = "elsewhere.mdl";
    ModifyModelForSpecial(form, state);
    EXPECT_EQ(messages.shown, (std::vector<Message>{testing::PatchedIn(kSpecialPatchedMessage, ModelPath())}));
    // The two "Taxi Lights" entries hold 0D0C and 0D0E. The bytes 0E 0D are the later entry's
    // variable, written low byte first.
    EXPECT_EQ(Model(), WithBytes(SyntheticModel(), {{1204, "0E 0D"}}));
}

TEST_F(PatcherFormsTest, ModifyModelWithoutAChosenMacroSaysToPickOneAndWithoutItsEntryDoesNothing) {
    ModifySpecialForm form;
    ActivateModifySpecial(form, state);
    ModifyModelForSpecial(form, state);
    EXPECT_EQ(messages.shown,
              (std::vector<Message>{{"No macro is chosen. Click a special macro in the list first, then Modify Model.",
                                     "Modify Model", MessageIcon::Information}}));
    messages.shown.clear();
    ChooseSpecialMacro(form, "Beacon");
    // pop_back removes the SCENERY "Taxi Lights" at index 4. Erasing index 3 then removes
    // "Beacon", so the chosen name no longer has any entry.
    state.library.entries.pop_back();
    state.library.entries.erase(state.library.entries.begin() + 3);
    ModifyModelForSpecial(form, state);
    // A chosen name with no library entry shows nothing and leaves the file untouched.
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(Model(), SyntheticModel());
}

TEST_F(PatcherFormsTest, TheDefaultModelPathIsAFolderAndGetsThePathError) {
    ResetSettingsToDefaults(state.settings);
    ModifySpecialForm special;
    // The macro is chosen without activating the form, so the path check is reached with no list
    // built.
    ChooseSpecialMacro(special, "Beacon");
    ModifyModelForSpecial(special, state);
    ModifyMotionTravels(LoadMotionTravelsForm(state), state);
    const Message refused{
        "Unable to find Model file. Please set path for Model.\n" + state.settings.modelPath + ": not found",
        "Model Path Error", MessageIcon::Warning};
    // Both patchers refuse with the same warning, which appends the setting's path and ": not
    // found".
    EXPECT_EQ(messages.shown, (std::vector<Message>{refused, refused}));
}

TEST_F(PatcherFormsTest, TravelsStartAtTheirDefaultsAndPatchTheSelectedSurface) {
    MotionTravelsForm form = LoadMotionTravelsForm(state);
    EXPECT_EQ(form.travel, Travel::Degrees90);
    EXPECT_EQ(form.surface, TravelSurface::LandingGear);
    EXPECT_EQ(form.propSpeed, PropSpeed::Normal);
    EXPECT_EQ(form.modelPath, state.settings.modelPath);
    ModifyMotionTravels(form, state);
    EXPECT_EQ(messages.shown, (std::vector<Message>{testing::PatchedIn(kTravelsPatchedMessage, ModelPath())}));
    // With the default choices, the patch is the four bytes at offset 1260.
    EXPECT_EQ(Model(), WithBytes(SyntheticModel(), {{1260, "C1 E1 00 66"}}));
}

}  // namespace
}  // namespace quorvel
