/*
 * Tests the build window's workflow through free functions over an AppState and the shared
 * BuildLists. Activating a window fills its macro and SDL boxes; selecting a macro sets the limit
 * boxes and the TRUE/FALSE option; adding, removing and clearing change both the current list and
 * the ready box. Building writes an SDL into the SDLMacros folder and may register it in
 * VarPresets.cfg, and deleting removes the file and its registrations. Later tests cover the code
 * listing, list files that are saved, opened and reopened, and SDLs read back into a list. Every
 * message shown or asked goes to a recorder whose queued answers reply to the questions.
 */
#include "sdl/build/build_form.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>

#include "core/app_state.h"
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

// The tests compare these with the recorded messages, so each text must match the code's word for
// word, spelling and spacing included.
const Message kPathError{"Path not found please set the FSDS Path", "Path Error", MessageIcon::Error};
const Message kLimitReached{"You have reached your maximun of 75 macros, I really think thats enough !",
                            "Macro limit error", MessageIcon::None};
const Message kCompileError{"You must have at least one macro in the ready box", "Compile Error", MessageIcon::Error};
const Message kFilenameError{"You must have a filename for the SDL", "Filename Error", MessageIcon::Error};
// The success message of an SDL written to a folder, registered in presets or not.
Message Generated(const std::string& where) {
    return {"Your new SDL has been generated and is now ready !\n" + where, "SDL generation complete",
            MessageIcon::Information};
}
// Asked with No as the default. The path is the SDL's full path inside SDLMacros, with its window
// prefix.
Message ConfirmDelete(const fs::path& sdl) {
    return {"Are you sure you want to delete the  selected SDL ?\n" + sdl.string(), "Delete SDL", MessageIcon::Warning,
            DefaultAnswer::No};
}
const Message kDeleted{" The selected SDL has been deleted from the FSDS SDL Macro folder", "SDL deletion complete",
                       MessageIcon::Information};
const Message kDeleteFailed{
    "The selected SDL could not be found in the SDL folder or the VarPresets could not be found. Check the FSDS Path ",
    "Path Error", MessageIcon::Warning};

// Each test gets a temporary program folder with an FSDS subfolder set as the configured path, a
// nine-entry library, an SDLMacros folder and a presets file that registers one aircraft and one
// scenery SDL.
class BuildFormTest : public ::testing::Test {
protected:
    // state takes the recorder and lists takes state, so the members must stay declared in the
    // order folder, messages, state, lists.
    BuildFormTest() : state(messages), lists(state) {
        state.programFolder = folder.path();
        state.settings.fsdsPath = Fsds().string();
        // Fields run section, name, variable, type, low, high. Section case varies ("Scenery" and
        // "SCENERY"), and "Twice" stands in both the AIRCRAFT and SCENERY sections with different
        // variables and limits. Later tests rely on both.
        state.library.entries = {
            {"AIRCRAFT", "Gear Down", "0BC8", "Range", "0", "100"},
            {"AIRCRAFT", "Tail", "0", "ELEVATOR", "0", "0"},
            {"AIRCRAFT", "Reversers", "088C", "SPECIALR", "-4096", "-1"},
            {"AIRCRAFT", "Taxi Lamps", "0D0C", "SPECIALA", "8", "0"},
            {"AIRCRAFT", "Twice", "0BC8", "Range", "1", "2"},
            {"Scenery", "Day", "028C", "And", "1", "0"},
            {"SCENERY", "Winter", "06F8", "Range", "0", "0"},
            {"SCENERY", "Twice", "06F8", "Range", "5", "6"},
            {"TIMERS", "Beacon", "FF", "Range", "20", "40"},
        };
        fs::create_directories(Fsds() / "SDLMacros");
        // Only AIR_Old.sdl belongs to the aircraft window, so an activated aircraft form lists
        // "Old.sdl" alone.
        WritePresets("[SDL Files]\r\nAIR_Old.sdl:ff:SDL:0:0\r\nSCE_Bridge.sdl:ff:SDL:0:0\r\n");
    }

    fs::path Fsds() const { return folder.path() / "FSDS"; }
    void WritePresets(const std::string& text) const { folder.Write("FSDS/VarPresets.cfg", text); }
    std::string Presets() const { return folder.Read("FSDS/VarPresets.cfg"); }
    // Collects every regular file under the temporary folder as a forward-slash relative path, so
    // a test can prove an action wrote or removed nothing.
    std::set<std::string> Files() const {
        std::set<std::string> files;
        for (const auto& entry : fs::recursive_directory_iterator(folder.path())) {
            if (entry.is_regular_file()) files.insert(fs::relative(entry.path(), folder.path()).generic_string());
        }
        return files;
    }

    // Activation also makes this kind's list the current one in lists, which the later list tests
    // rely on.
    BuildForm Activated(SdlKind kind) {
        BuildForm form(kind);
        ActivateBuildForm(state, lists, form);
        return form;
    }
    // The option is set after selecting, because selecting leaves it as it was (see the selection
    // test).
    void Add(BuildForm& form, const std::string& name, bool whenTrue = true) {
        SelectMacro(state.library, form, name);
        form.whenTrue = whenTrue;
        AddToBuildList(state, lists, form);
    }

    testing::TempProgramFolder folder;
    testing::MessageRecorder messages;
    AppState state;
    BuildLists lists;
};

TEST_F(BuildFormTest, ActivateOffersTheLibraryAndStartsAnEmptyList) {
    BuildForm form(SdlKind::Aircraft);
    form.readyLines = {"Gear Down(TRUE)"};
    lists.Current() = {{{"Gear Down", "(TRUE)"}}, {{"Gear Down", "0", "100"}}};
    form.chosenMacro = "Gear Down";
    form.lowLimit = "0";
    form.limitsReadOnly = false;
    form.whenTrue = false;
    form.conditionsEnabled = false;
    form.sdlFileName = "Mine.sdl";
    // A first activation resets everything the previous use left: the list, the ready box, the
    // chosen macro, the limit boxes and the option. It also fills the macro box.
    ActivateBuildForm(state, lists, form);

    // The aircraft window offers every entry in library order, including duplicates and the
    // scenery and timer sections.
    EXPECT_EQ(form.macros, (std::vector<std::string>{"Gear Down", "Tail", "Reversers", "Taxi Lamps", "Twice", "Day",
                                                     "Winter", "Twice", "Beacon"}));
    EXPECT_TRUE(lists.Current().items.empty());
    EXPECT_TRUE(lists.Current().limits.empty());
    EXPECT_TRUE(form.readyLines.empty());
    EXPECT_EQ(form.chosenMacro, "None Selected");
    EXPECT_EQ(form.lowLimit, "N/A");
    EXPECT_EQ(form.highLimit, "N/A");
    EXPECT_TRUE(form.limitsReadOnly);
    EXPECT_TRUE(form.whenTrue);
    // Only the AIR_ registration is listed, and the prefix is cut.
    EXPECT_EQ(form.sdlNames, std::vector<std::string>{"Old.sdl"});
    // What Activate leaves alone.
    EXPECT_FALSE(form.conditionsEnabled);
    EXPECT_EQ(form.sdlFileName, "Mine.sdl");
    EXPECT_TRUE(messages.shown.empty());

    // The scenery window offers only the Scenery, SCENERY and TIMERS entries, whatever the case of
    // the section name.
    EXPECT_EQ(Activated(SdlKind::Scenery).macros, (std::vector<std::string>{"Day", "Winter", "Twice", "Beacon"}));
}

struct ReturnCase {
    const char* name;
    const char* changedFile;  // written while the user was away, or ""
    bool keeps;
};

TEST_F(BuildFormTest, ComingBackKeepsTheListUnlessTheLibraryFilesChanged) {
    folder.Write("quorvel.cfg", "[AIRCRAFT]\r\n");
    folder.Write("motions.dat", "header\r\n");
    for (const ReturnCase& c : {ReturnCase{"nothing changed", "", true}, ReturnCase{"library", "quorvel.cfg", false},
                                ReturnCase{"motions", "motions.dat", false}}) {
        SCOPED_TRACE(c.name);
        BuildForm form = Activated(SdlKind::Aircraft);
        Add(form, "Gear Down", false);
        // Selects a second macro and edits its limit without adding it, so the form that must be
        // kept also carries unsaved box contents.
        SelectMacro(state.library, form, "Twice");
        form.lowLimit = "7";
        const BuildForm left = form;
        const BuildList list = lists.Current();
        // Appends to the file so its content changes; the first case writes nothing.
        if (*c.changedFile) folder.Write(c.changedFile, folder.Read(c.changedFile) + ";changed\r\n");
        // Coming back with both files unchanged keeps the whole form, the half-edited limit
        // included. A change to either file empties the list and resets the boxes.
        ActivateBuildForm(state, lists, form);

        EXPECT_EQ(form.macros.size(), 9U);
        EXPECT_EQ(lists.Current().items.size(), c.keeps ? 1U : 0U);
        if (c.keeps) {
            EXPECT_EQ(form, left);
            EXPECT_EQ(lists.Current().limits, list.limits);
        } else {
            EXPECT_TRUE(form.readyLines.empty());
            EXPECT_EQ(form.chosenMacro, "None Selected");
            EXPECT_EQ(form.lowLimit, "N/A");
            EXPECT_TRUE(form.whenTrue);
        }
        // With one item left, the clear goes through without a question, so each case starts
        // empty.
        ClearBuildList(state, lists, form);
    }
}

TEST_F(BuildFormTest, EachBuildWindowGetsBackItsOwnList) {
    BuildForm air = Activated(SdlKind::Aircraft);
    Add(air, "Gear Down");
    Add(air, "Tail");
    // The scenery window gets its own empty list; the aircraft items wait for their window.
    BuildForm scenery = Activated(SdlKind::Scenery);
    EXPECT_TRUE(lists.Current().items.empty());
    Add(scenery, "Winter", false);

    ActivateBuildForm(state, lists, air);
    EXPECT_EQ(lists.Current().items, (std::vector<BuildItem>{{"Gear Down", "(TRUE)"}, {"Tail", "(TRUE)"}}));
    // The Tail animation shows in the ready box without its condition, while its list item still
    // holds (TRUE).
    EXPECT_EQ(air.readyLines, (std::vector<std::string>{"Gear Down(TRUE)", "Tail"}));
    // Exit empties the aircraft list only, so the scenery list must still be whole when its window
    // comes back.
    ExitBuildForm(state, lists, air);
    ActivateBuildForm(state, lists, scenery);
    EXPECT_EQ(lists.Current().items, (std::vector<BuildItem>{{"Winter", "(FALSE)"}}));
    EXPECT_EQ(lists.Current().limits, (std::vector<LimitRecord>{{"Winter", "0", "0"}}));
}

// The timer editor empties the current list through the state's hook; a list
// the user left waits for its window, and the hook goes with the lists.
TEST_F(BuildFormTest, TheStatesHookForgetsOnlyTheCurrentList) {
    BuildForm air = Activated(SdlKind::Aircraft);
    Add(air, "Gear Down");
    BuildForm scenery = Activated(SdlKind::Scenery);
    Add(scenery, "Winter");
    // The hook empties the scenery list, which is current at that moment, and leaves the aircraft
    // list for its window.
    state.forgetBuildList();
    EXPECT_TRUE(lists.Current().items.empty());
    EXPECT_TRUE(lists.Current().limits.empty());
    ActivateBuildForm(state, lists, air);
    EXPECT_EQ(lists.Current().items, (std::vector<BuildItem>{{"Gear Down", "(TRUE)"}}));

    // A BuildLists sets the hook on its state, and the hook is gone once that BuildLists is
    // destroyed: other's hook tests false.
    AppState other(messages);
    { const BuildLists gone(other); }
    EXPECT_FALSE(other.forgetBuildList);
}

TEST_F(BuildFormTest, ActivateWithoutAPresetsFileSaysSoAndStaysUsable) {
    // Without the presets file, the stale SDL names are cleared and a path error is shown, but the
    // macro box still fills.
    fs::remove(Fsds() / "VarPresets.cfg");
    BuildForm form(SdlKind::Aircraft);
    form.sdlNames = {"Stale.sdl"};
    ActivateBuildForm(state, lists, form);
    EXPECT_EQ(messages.shown, std::vector<Message>{kPathError});
    EXPECT_TRUE(form.sdlNames.empty());
    EXPECT_EQ(form.macros.size(), 9u);

    messages.shown.clear();
    // An empty FSDS path gives the same single message.
    state.settings.fsdsPath.clear();
    ActivateBuildForm(state, lists, form);
    EXPECT_EQ(messages.shown, std::vector<Message>{kPathError});
}

struct SelectCase {
    SdlKind kind;
    const char* before;  // the macro selected first, or ""
    const char* name;
    const char* lowLimit;
    const char* highLimit;
    bool readOnly;
    bool conditionsEnabled;
};

TEST_F(BuildFormTest, SelectingAMacroOffersWhatItsKindAllows) {
    const SdlKind air = SdlKind::Aircraft;
    const SdlKind sce = SdlKind::Scenery;
    // Columns: window, macro selected before or "", macro selected, expected low and high boxes,
    // whether they are read-only, and whether the option is enabled. A timer keeps the read-only
    // state the previous macro left: 20 to 40 locked after Taxi Lamps and editable after Gear
    // Down. In the aircraft window, Twice shows 5 and 6, which are the SCENERY entry's limits.
    const SelectCase cases[] = {
        {air, "", "Gear Down", "0", "100", false, true},
        {air, "", "Taxi Lamps", "N/A", "N/A", true, true},
        {air, "", "Tail", "N/A", "N/A", true, false},
        {air, "", "Reversers", "-4096", "-1", false, true},
        {air, "Taxi Lamps", "Beacon", "20", "40", true, false},
        {air, "Gear Down", "Beacon", "20", "40", false, false},
        {air, "Gear Down", "Day", "N/A", "N/A", true, true},
        {air, "", "Twice", "5", "6", false, true},
        {sce, "", "Winter", "0", "0", false, true},
        {sce, "", "Day", "N/A", "N/A", true, true},
        {sce, "Day", "Beacon", "20", "40", true, false},
        {sce, "Winter", "Beacon", "20", "40", false, false},
        // The scenery window has no rules for animations and special ranges.
        {sce, "", "Tail", "N/A", "N/A", true, true},
        {sce, "", "Reversers", "N/A", "N/A", true, true},
        {sce, "", "Nowhere", "N/A", "N/A", true, true},
    };
    for (const SelectCase& c : cases) {
        BuildForm form = Activated(c.kind);
        // Set before selecting, to show that no selection touches the option.
        form.whenTrue = false;
        if (*c.before) SelectMacro(state.library, form, c.before);
        SelectMacro(state.library, form, c.name);
        const std::string what = std::string(c.kind == air ? "aircraft " : "scenery ") + c.before + " > " + c.name;
        EXPECT_EQ(form.chosenMacro, c.name) << what;
        EXPECT_EQ(form.lowLimit, c.lowLimit) << what;
        EXPECT_EQ(form.highLimit, c.highLimit) << what;
        EXPECT_EQ(form.limitsReadOnly, c.readOnly) << what;
        EXPECT_EQ(form.conditionsEnabled, c.conditionsEnabled) << what;
        EXPECT_FALSE(form.whenTrue) << what << ": the selection of the options stays";
    }
}

TEST_F(BuildFormTest, AddPutsTheMacroWithItsConditionAndLimitsOnTheList) {
    BuildForm form = Activated(SdlKind::Aircraft);
    SelectMacro(state.library, form, "Gear Down");
    // The boxes go onto the list exactly as typed, including leading spaces and the tab.
    form.lowLimit = " 10";
    form.highLimit = "20.5\t";
    AddToBuildList(state, lists, form);
    Add(form, "Taxi Lamps", false);
    Add(form, "Tail", false);
    Add(form, "Beacon");
    EXPECT_EQ(lists.Current().items,
              (std::vector<BuildItem>{
                  {"Gear Down", "(TRUE)"}, {"Taxi Lamps", "(FALSE)"}, {"Tail", "(FALSE)"}, {"Beacon", "(TRUE)"}}));
    // Only the Range macro and the timer get limit records; SPECIALA and the animation add none.
    EXPECT_EQ(lists.Current().limits,
              (std::vector<LimitRecord>{{"Gear Down", " 10", "20.5\t"}, {"Beacon", "20", "40"}}));
    // Animations and timers show in the ready box without their condition.
    EXPECT_EQ(form.readyLines, (std::vector<std::string>{"Gear Down(TRUE)", "Taxi Lamps(FALSE)", "Tail", "Beacon"}));
    EXPECT_TRUE(messages.shown.empty());
}

// A box that holds no number would build as 0, a fraction or a number beyond
// a word builds as another number, and a reversed range means different
// things to different simulators: each is refused or asked about, No first.
TEST_F(BuildFormTest, AddRefusesLimitsThatAreNoNumbersAndAsksBeforeALimitChangesOrARangeIsReversed) {
    // A box that holds no number is refused with a shown warning, not a question, so nothing is
    // added and no answer is used.
    const auto notANumber = [](const std::string& box, const std::string& text) {
        return Message{"The " + box + " box holds \"" + text +
                           "\", which is not a number.\nType a whole number from -32767 to 32767, such as 0 or 100, "
                           "and add the macro again.",
                       "Limit Error", MessageIcon::Warning};
    };
    // Question for a limit that builds as another number. The typed text appears trimmed: " 40000"
    // shows as 40000.
    const auto builtAs = [](const std::string& limit, const std::string& typed, const std::string& box,
                            const std::string& built) {
        return Message{"The " + limit + " limit " + typed + " in " + box + " is built as " + built +
                           " (limits are whole numbers from -32767 to 32767). Add it anyway?",
                       "Limit Value", MessageIcon::Warning, DefaultAnswer::No};
    };
    const Message reversed{"The lower limit 5 in Min Value is above the upper limit 0 in Max Value. Add it anyway?",
                           "Limit Order", MessageIcon::Warning, DefaultAnswer::No};
    // shown and asked are the expected messages, answers the queued replies in order, and added
    // whether the macro reaches the list.
    struct Case {
        std::string lower, upper;
        std::vector<Message> shown, asked;
        std::deque<bool> answers;
        bool added;
    };
    // Limits are asked about one at a time, lower first, and the first No stops the add: with 1.5
    // and 3.5, Yes then No adds nothing. Out-of-range values are built as ±32767. The
    // reversed-range question comes after the value checks and ignores surrounding spaces. "-0" is
    // a number, so -1 to -0 adds without a question. An empty Max box counts as no number.
    const std::vector<Case> cases = {
        {"ten", "100", {notANumber("Min Value", "ten")}, {}, {}, false},
        {"5", "", {notANumber("Max Value", "")}, {}, {}, false},
        {"1:2", "7", {notANumber("Min Value", "1:2")}, {}, {}, false},
        {"0", "2.5", {}, {builtAs("upper", "2.5", "Max Value", "2")}, {false}, false},
        {"0", " 40000", {}, {builtAs("upper", "40000", "Max Value", "32767")}, {true}, true},
        {"-40000", "0", {}, {builtAs("lower", "-40000", "Min Value", "-32767")}, {false}, false},
        {"1.5",
         "3.5",
         {},
         {builtAs("lower", "1.5", "Min Value", "2"), builtAs("upper", "3.5", "Max Value", "4")},
         {true, false},
         false},
        {"-0.5", "0", {}, {builtAs("lower", "-0.5", "Min Value", "-1")}, {true}, true},
        {" 5 ", "0", {}, {reversed}, {false}, false},
        {"5", " 0", {}, {reversed}, {true}, true},
        {"-32767", "32767", {}, {}, {}, true},
        {"-1", "-0", {}, {}, {}, true},
    };
    for (const Case& c : cases) {
        BuildForm form = Activated(SdlKind::Aircraft);
        // Each case starts from an empty list and a fresh recorder holding only its own answers.
        lists.Current().Clear();
        messages = {};
        messages.answers = c.answers;
        SelectMacro(state.library, form, "Gear Down");
        form.lowLimit = c.lower;
        form.highLimit = c.upper;
        AddToBuildList(state, lists, form);
        EXPECT_EQ(messages.shown, c.shown) << c.lower << ".." << c.upper;
        EXPECT_EQ(messages.asked, c.asked) << c.lower << ".." << c.upper;
        EXPECT_EQ(lists.Current().items.size(), c.added ? 1u : 0u) << c.lower << ".." << c.upper;
        EXPECT_EQ(form.readyLines.size(), c.added ? 1u : 0u) << c.lower << ".." << c.upper;
    }
}

// A timer's values come from the timer editor and build as they are: Add asks nothing of them.
TEST_F(BuildFormTest, ATimerShownInEditableBoxesIsAddedWithoutAQuestion) {
    BuildForm form = Activated(SdlKind::Aircraft);
    SelectMacro(state.library, form, "Gear Down");
    // Selecting Beacon after Gear Down leaves the boxes editable. A Range macro would be asked
    // about at 40000, but the timer is added as it is.
    SelectMacro(state.library, form, "Beacon");
    ASSERT_FALSE(form.limitsReadOnly);
    form.highLimit = "40000";
    AddToBuildList(state, lists, form);
    EXPECT_TRUE(messages.asked.empty());
    EXPECT_EQ(lists.Current().items.size(), 1u);
}

TEST_F(BuildFormTest, AddWithNothingSelectedAddsNothing) {
    BuildForm form = Activated(SdlKind::Scenery);
    AddToBuildList(state, lists, form);
    EXPECT_TRUE(lists.Current().items.empty());
    EXPECT_TRUE(form.readyLines.empty());
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(BuildFormTest, TheSeventyFifthMacroIsTheLast) {
    BuildForm form = Activated(SdlKind::Scenery);
    // 74 items go in without a message.
    for (int i = 0; i < 73; ++i) Add(form, "Day");
    EXPECT_TRUE(messages.shown.empty());
    Add(form, "Day");
    EXPECT_TRUE(messages.shown.empty());
    ASSERT_EQ(lists.Current().items.size(), 74u);

    // The 75th item is still added, and the limit message is shown with it.
    Add(form, "Winter");
    EXPECT_EQ(messages.shown, std::vector<Message>{kLimitReached});
    EXPECT_EQ(lists.Current().items.size(), 75u);
    EXPECT_EQ(form.readyLines.back(), "Winter(TRUE)");

    // Past 75, only the message comes. The one limit record is Winter's first, as Day (And) has
    // none.
    Add(form, "Winter");
    EXPECT_EQ(messages.shown, (std::vector<Message>{kLimitReached, kLimitReached}));
    EXPECT_EQ(lists.Current().items.size(), 75u);
    EXPECT_EQ(form.readyLines.size(), 75u);
    EXPECT_EQ(lists.Current().limits.size(), 1u);
}

TEST_F(BuildFormTest, ClearAndExitEmptyTheListAndTheReadyBox) {
    BuildForm form = Activated(SdlKind::Aircraft);
    Add(form, "Gear Down", false);
    Add(form, "Tail");
    // Two or more items ask first, with No as the default. The queued No leaves both the list and
    // the ready box.
    const Message question{"Clear all 2 macros from the build list?", "Clear Build List", MessageIcon::Warning,
                           DefaultAnswer::No};
    messages.answers = {false};
    ClearBuildList(state, lists, form);
    EXPECT_EQ(messages.asked, std::vector<Message>{question});
    EXPECT_EQ(lists.Current().items.size(), 2u);
    EXPECT_EQ(form.readyLines, (std::vector<std::string>{"Gear Down(FALSE)", "Tail"}));
    // The second clear asks again and, with no No queued, empties the list, its limits and the
    // ready box.
    ClearBuildList(state, lists, form);
    EXPECT_EQ(messages.asked.size(), 2u);
    EXPECT_TRUE(lists.Current().items.empty());
    EXPECT_TRUE(lists.Current().limits.empty());
    EXPECT_TRUE(form.readyLines.empty());
    // Clearing keeps the macro that was last selected.
    EXPECT_EQ(form.chosenMacro, "Tail");

    // One item goes at once, as does the whole list on Exit.
    Add(form, "Tail");
    // One item goes without a question: the asked count stays at two.
    ClearBuildList(state, lists, form);
    EXPECT_TRUE(form.readyLines.empty());
    SelectMacro(state.library, form, "Gear Down");
    AddToBuildList(state, lists, form);
    AddToBuildList(state, lists, form);
    form.sdlFileName = "Mine.sdl";
    form.whenTrue = false;
    // Exit empties a two-item list without asking, resets the chosen macro and limit boxes, and
    // enables the option again.
    ExitBuildForm(state, lists, form);
    EXPECT_EQ(messages.asked.size(), 2u);
    EXPECT_TRUE(lists.Current().items.empty());
    EXPECT_TRUE(form.readyLines.empty());
    EXPECT_EQ(form.chosenMacro, "None Selected");
    EXPECT_EQ(form.lowLimit, "N/A");
    EXPECT_EQ(form.highLimit, "N/A");
    EXPECT_TRUE(form.conditionsEnabled);
    // What Exit leaves alone.
    EXPECT_FALSE(form.limitsReadOnly);
    EXPECT_FALSE(form.whenTrue);
    EXPECT_EQ(form.sdlFileName, "Mine.sdl");
}

// An item goes with the limits it was added with; the items left keep theirs.
TEST_F(BuildFormTest, RemovingAnItemTakesItsOwnLimitRecord) {
    struct Case {
        std::size_t removed;
        std::vector<std::string> readyLines;
        std::vector<LimitRecord> limits;
    };
    const Case cases[] = {
        {0,
         {"Tail", "Gear Down(TRUE)", "Day(TRUE)", "Gear Down(TRUE)"},
         {{"Gear Down", "2", "100"}, {"Gear Down", "3", "100"}}},
        {2,
         {"Gear Down(TRUE)", "Tail", "Day(TRUE)", "Gear Down(TRUE)"},
         {{"Gear Down", "1", "100"}, {"Gear Down", "3", "100"}}},
        {4,
         {"Gear Down(TRUE)", "Tail", "Gear Down(TRUE)", "Day(TRUE)"},
         {{"Gear Down", "1", "100"}, {"Gear Down", "2", "100"}}},
        {1,
         {"Gear Down(TRUE)", "Gear Down(TRUE)", "Day(TRUE)", "Gear Down(TRUE)"},
         {{"Gear Down", "1", "100"}, {"Gear Down", "2", "100"}, {"Gear Down", "3", "100"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.removed);
        BuildForm form = Activated(SdlKind::Aircraft);
        // Builds five items: Gear Down with low limit 1, Tail, Gear Down 2, Day, Gear Down 3. The
        // blank entries pick Tail at ready-box size 1 and Day at size 3.
        for (const char* limit : {"1", "", "2", "", "3"}) {
            if (*limit) {
                SelectMacro(state.library, form, "Gear Down");
                form.lowLimit = limit;
            } else {
                SelectMacro(state.library, form, form.readyLines.size() == 1 ? "Tail" : "Day");
            }
            AddToBuildList(state, lists, form);
        }
        // Removal is by ready-box index and takes that item's own record even though the Gear Down
        // records share one name. Index 2 drops limit 2, not the first record, and index 1 (Tail)
        // has no record, so it removes none.
        RemoveBuildItem(lists, form, c.removed);
        EXPECT_EQ(form.readyLines, c.readyLines);
        EXPECT_EQ(lists.Current().limits, c.limits);
        ASSERT_EQ(lists.Current().items.size(), c.readyLines.size());
        EXPECT_TRUE(messages.asked.empty());
    }

    BuildForm form = Activated(SdlKind::Aircraft);
    Add(form, "Gear Down");
    // An index past the end removes nothing.
    RemoveBuildItem(lists, form, 1);
    EXPECT_EQ(lists.Current().items.size(), 1u) << "no such line, nothing removed";
    RemoveBuildItem(lists, form, 0);
    EXPECT_TRUE(lists.Current().items.empty());
    EXPECT_TRUE(lists.Current().limits.empty());
    EXPECT_TRUE(form.readyLines.empty());
}

TEST_F(BuildFormTest, FillSdlListTakesTheNamesOfItsOwnKind) {
    WritePresets(
        "[SDL Files]\r\n"
        "AIR_One.sdl:ff:SDL:0:0\r\n"
        ";AIR_Comment.sdl:ff:SDL:0:0\r\n"
        "   AIR_Indented.sdl:ff:SDL:0:0  \r\n"
        "SCE_Bridge.sdl:ff:SDL:0:0\r\n"
        "air_lower.sdl:ff:SDL:0:0\r\n"
        "AIR_NoColon.sdl\r\n"
        "\r\n"
        "AIR_:ff:SDL:0:0\n"
        "AIR_Two.sdl:x:y\n");
    BuildForm air(SdlKind::Aircraft);
    air.selectedSdl = 0;
    EXPECT_TRUE(FillSdlList(state, air));
    // Lines are trimmed, and comment lines, other or lower-case prefixes and lines without a colon
    // are skipped. "AIR_:" yields an empty name, and only the text before the first colon counts.
    EXPECT_EQ(air.sdlNames, (std::vector<std::string>{"One.sdl", "Indented.sdl", "", "Two.sdl"}));
    // Filling the list drops the previous selection.
    EXPECT_FALSE(air.selectedSdl);

    BuildForm scenery(SdlKind::Scenery);
    EXPECT_TRUE(FillSdlList(state, scenery));
    EXPECT_EQ(scenery.sdlNames, std::vector<std::string>{"Bridge.sdl"});
}

TEST_F(BuildFormTest, PickingAnSdlNameFillsTheFileName) {
    BuildForm form = Activated(SdlKind::Scenery);
    PickSdlName(form, 0);
    EXPECT_EQ(form.sdlFileName, "Bridge.sdl");
    EXPECT_EQ(form.selectedSdl, 0u);
}

TEST_F(BuildFormTest, BuildWritesTheListAndKeepsIt) {
    BuildForm form = Activated(SdlKind::Aircraft);
    Add(form, "Gear Down", false);
    Add(form, "Taxi Lamps");
    form.sdlFileName = "Bridge";
    // A name without an extension gets .sdl and the window's AIR_ prefix. The file goes into
    // SDLMacros, and its new registration is placed right after the section header, ahead of the
    // existing lines.
    BuildSdl(state, lists, form);
    EXPECT_EQ(messages.shown,
              std::vector<Message>{Generated("AIR_Bridge.sdl was written to " + (Fsds() / "SDLMacros").string() +
                                             " and registered in " + (Fsds() / "VarPresets.cfg").string() + ".")});
    // The name box shows the name with its added extension.
    EXPECT_EQ(form.sdlFileName, "Bridge.sdl");
    EXPECT_EQ(HexBytes(folder.Read("FSDS/SDLMacros/AIR_Bridge.sdl")),
              "24 00 0C 00 C8 0B 00 00 64 00 22 00 39 00 0C 00 60 00 08 00 0D 00 06 00 22 00");
    EXPECT_EQ(Presets(),
              "[SDL Files]\r\nAIR_Bridge.sdl:ff:SDL:0:0\r\nAIR_Old.sdl:ff:SDL:0:0\r\nSCE_Bridge.sdl:ff:SDL:0:0\r\n");
    // The SDL list is refilled from the updated presets, in file order.
    EXPECT_EQ(form.sdlNames, (std::vector<std::string>{"Bridge.sdl", "Old.sdl"}));
    // Building keeps the list and the ready box for further builds.
    EXPECT_EQ(lists.Current().items.size(), 2u);
    EXPECT_EQ(form.readyLines.size(), 2u);

    // An upper-case .SDL ending is kept as typed, not doubled.
    form.sdlFileName = "Plane.SDL";
    BuildSdl(state, lists, form);
    EXPECT_EQ(form.sdlFileName, "Plane.SDL");
    EXPECT_TRUE(fs::exists(Fsds() / "SDLMacros" / "AIR_Plane.SDL"));
}

TEST_F(BuildFormTest, BuildRefusesAnEmptyListOrName) {
    BuildForm form = Activated(SdlKind::Scenery);
    // An empty list is refused first. The empty name is caught on the second call, and neither
    // call writes a file or changes the presets.
    BuildSdl(state, lists, form);
    Add(form, "Day");
    form.sdlFileName = "";
    BuildSdl(state, lists, form);
    EXPECT_EQ(messages.shown, (std::vector<Message>{kCompileError, kFilenameError}));
    EXPECT_EQ(form.sdlFileName, "");
    EXPECT_EQ(Files(), (std::set<std::string>{"FSDS/VarPresets.cfg"}));
}

TEST_F(BuildFormTest, BuildWithoutAPresetsFileSaysSoAfterTheBuild) {
    state.settings.addToVarPresets = "NO";
    BuildForm form = Activated(SdlKind::Scenery);
    // The presets file is removed after activation, so only the build meets its absence.
    fs::remove(Fsds() / "VarPresets.cfg");
    Add(form, "Winter");
    // With no file name typed, the SDL is written as SCE_Default.sdl. The success message says it
    // is not registered, and the path error follows it.
    BuildSdl(state, lists, form);
    EXPECT_EQ(messages.shown,
              (std::vector<Message>{Generated("SCE_Default.sdl was written to " + (Fsds() / "SDLMacros").string() +
                                              "; it is not registered in VarPresets.cfg."),
                                    kPathError}));
    EXPECT_EQ(folder.Read("FSDS/SDLMacros/SCE_Default.sdl"),
              BytesOf("24 00 0E 00 F8 06 00 00 00 00 0D 00 06 00 22 00"));
}

class DeleteSdlTest : public BuildFormTest {
protected:
    DeleteSdlTest() {
        // Registrations of AIR_Old.sdl in two sections, indented and with other fields, plus near
        // misses: a longer name, a lower-case prefix, a comment line, and a name that climbs out
        // of SDLMacros.
        WritePresets(
            "[SDL Files]\r\n"
            "AIR_Old.sdl:ff:SDL:0:0\r\n"
            "AIR_Old.sdl2:ff:SDL:0:0\r\n"
            "air_Old.sdl:ff:SDL:0:0\r\n"
            "[Other SDL]\r\n"
            "AIR_Old.sdl:ff:SDL:0:0\r\n"
            "  AIR_Old.sdl:ff:SDL:0:0 \r\n"
            "AIR_Old.sdl:FF:SDL:1:1\r\n"
            "; AIR_Old.sdl:ff:SDL:0:0\r\n"
            "AIR_../../Outside.sdl:ff:SDL:0:0\r\n");
        folder.Write("FSDS/SDLMacros/AIR_Old.sdl", "old");
        folder.Write("FSDS/SDLMacros/AIR_Old.sdl2", "old2");
        // Files of the same names outside SDLMacros, which a delete must never reach.
        folder.Write("AIR_Old.sdl", "local copy");
        folder.Write("Outside.sdl", "not an SDL of FSDS");
        form = Activated(SdlKind::Aircraft);
        form.sdlFileName = "Picked.sdl";
        // Snapshots that let a refused delete prove it changed nothing.
        presetsBefore = Presets();
        filesBefore = Files();
    }

    // Selects the first SDL entry with the name. If the name is missing, the ASSERT fails the test
    // and returns from this helper only.
    void Select(const std::string& name) {
        const auto at = std::find(form.sdlNames.begin(), form.sdlNames.end(), name);
        ASSERT_NE(at, form.sdlNames.end()) << name;
        form.selectedSdl = static_cast<std::size_t>(at - form.sdlNames.begin());
    }

    BuildForm form{SdlKind::Aircraft};
    std::string presetsBefore;
    std::set<std::string> filesBefore;
};

// Every line SDL_List shows under the name goes, and no other.
TEST_F(DeleteSdlTest, RemovesTheFileAndEveryRegistrationOfItsName) {
    // One entry per registration line: four for Old.sdl, the indented one included, and none for
    // the comment or lower-case lines.
    EXPECT_EQ(form.sdlNames,
              (std::vector<std::string>{"Old.sdl", "Old.sdl2", "Old.sdl", "Old.sdl", "Old.sdl", "../../Outside.sdl"}));
    Select("Old.sdl");
    // Every line registering exactly AIR_Old.sdl goes, in any section. The longer name, the
    // lower-case prefix, the comment and the crafted line stay.
    DeleteSdl(state, form);
    EXPECT_EQ(messages.asked, std::vector<Message>{ConfirmDelete(Fsds() / "SDLMacros" / "AIR_Old.sdl")});
    EXPECT_EQ(messages.shown, std::vector<Message>{kDeleted});
    EXPECT_EQ(Presets(),
              "[SDL Files]\r\n"
              "AIR_Old.sdl2:ff:SDL:0:0\r\n"
              "air_Old.sdl:ff:SDL:0:0\r\n"
              "[Other SDL]\r\n"
              "; AIR_Old.sdl:ff:SDL:0:0\r\n"
              "AIR_../../Outside.sdl:ff:SDL:0:0\r\n");
    // Only the file in SDLMacros is removed; the program folder's copy and the longer name stay.
    EXPECT_FALSE(fs::exists(Fsds() / "SDLMacros" / "AIR_Old.sdl"));
    EXPECT_EQ(folder.Read("AIR_Old.sdl"), "local copy");
    EXPECT_EQ(folder.Read("FSDS/SDLMacros/AIR_Old.sdl2"), "old2");
    EXPECT_EQ(form.sdlNames, (std::vector<std::string>{"Old.sdl2", "../../Outside.sdl"}));
    EXPECT_FALSE(form.selectedSdl);
    // After a delete, the name box falls back to Default.sdl and the selection is cleared.
    EXPECT_EQ(form.sdlFileName, "Default.sdl");
    // The delete leaves no XXTEMPXX.txt in the program folder.
    EXPECT_FALSE(fs::exists(folder.path() / "XXTEMPXX.txt"));
}

TEST_F(DeleteSdlTest, ChangesNothingWhenItCannotOrMustNot) {
    struct Case {
        const char* what;
        const char* selected;  // "" for no selection
        bool answer;
        bool asked;
        bool failed;
    };
    // The crafted name is confirmed like any other, then refused with the failure message,
    // touching neither the outside file nor the presets.
    const Case cases[] = {
        {"no selection", "", true, false, false},
        {"the user says No", "Old.sdl", false, true, false},
        {"a crafted name", "../../Outside.sdl", true, true, true},
    };
    for (const Case& c : cases) {
        messages = {};
        messages.answers = {c.answer};
        // Each case starts unselected; Select sets a selection only when the case names one.
        form.selectedSdl.reset();
        if (*c.selected) Select(c.selected);
        DeleteSdl(state, form);
        EXPECT_EQ(messages.asked.size(), c.asked ? 1u : 0u) << c.what;
        EXPECT_EQ(messages.shown, c.failed ? std::vector<Message>{kDeleteFailed} : std::vector<Message>{}) << c.what;
        EXPECT_EQ(Presets(), presetsBefore) << c.what;
        EXPECT_EQ(Files(), filesBefore) << c.what;
        EXPECT_EQ(form.sdlFileName, "Picked.sdl") << c.what;
    }
}

// An SDL gone from SDLMacros leaves its registration, which the user may remove alone.
TEST_F(DeleteSdlTest, AMissingSdlOffersToRemoveItsRegistrationAlone) {
    // The presets still register the name. Once the file is gone, the delete offers to remove only
    // the registration, and the No leaves everything.
    fs::remove(Fsds() / "SDLMacros" / "AIR_Old.sdl");
    filesBefore = Files();
    const Message offer{"AIR_Old.sdl is no longer in the SDL folder " + (Fsds() / "SDLMacros").string() +
                            ". Remove its registration from VarPresets.cfg, so that the FSDS SDL List no longer shows "
                            "it?",
                        "Delete SDL", MessageIcon::Warning, DefaultAnswer::No};
    Select("Old.sdl");
    messages.answers = {false};
    DeleteSdl(state, form);
    EXPECT_EQ(messages.asked, std::vector<Message>{offer});
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(Presets(), presetsBefore);
    EXPECT_EQ(Files(), filesBefore);
    EXPECT_EQ(form.sdlFileName, "Picked.sdl");

    // Asked again without a queued No, it removes every registration line of the name, as a full
    // delete would.
    DeleteSdl(state, form);
    EXPECT_EQ(messages.shown, (std::vector<Message>{{"The registration of AIR_Old.sdl has been removed from "
                                                     "VarPresets.cfg",
                                                     "SDL deletion complete", MessageIcon::Information}}));
    EXPECT_EQ(Presets(),
              "[SDL Files]\r\nAIR_Old.sdl2:ff:SDL:0:0\r\nair_Old.sdl:ff:SDL:0:0\r\n[Other SDL]\r\n"
              "; AIR_Old.sdl:ff:SDL:0:0\r\nAIR_../../Outside.sdl:ff:SDL:0:0\r\n");
    EXPECT_EQ(form.sdlNames, (std::vector<std::string>{"Old.sdl2", "../../Outside.sdl"}));
    EXPECT_EQ(form.sdlFileName, "Default.sdl");
    EXPECT_EQ(folder.Read("FSDS/SDLMacros/AIR_Old.sdl2"), "old2");
}

TEST_F(DeleteSdlTest, AMissingPresetsFileKeepsTheDeletion) {
    Select("Old.sdl");
    // The file is already gone when the presets read fails, so the failure message comes after the
    // deletion, and the name box keeps its text.
    fs::remove(Fsds() / "VarPresets.cfg");
    DeleteSdl(state, form);
    EXPECT_EQ(messages.shown, std::vector<Message>{kDeleteFailed});
    EXPECT_FALSE(fs::exists(Fsds() / "SDLMacros" / "AIR_Old.sdl"));
    EXPECT_EQ(form.sdlFileName, "Picked.sdl");
}

TEST_F(BuildFormTest, TheSceneryWindowDeletesItsOwnKind) {
    folder.Write("FSDS/SDLMacros/SCE_Bridge.sdl", "bridge");
    BuildForm form = Activated(SdlKind::Scenery);
    PickSdlName(form, 0);
    // The scenery window removes SCE_Bridge.sdl and its line, and leaves the aircraft
    // registration.
    DeleteSdl(state, form);
    EXPECT_EQ(messages.shown, std::vector<Message>{kDeleted});
    EXPECT_EQ(Presets(), "[SDL Files]\r\nAIR_Old.sdl:ff:SDL:0:0\r\n");
    EXPECT_FALSE(fs::exists(Fsds() / "SDLMacros" / "SCE_Bridge.sdl"));
    EXPECT_TRUE(form.sdlNames.empty());
}

TEST_F(BuildFormTest, ADeliveryBoxSetsItsOptionAndLeadsTheOtherWindowsBox) {
    Settings& settings = state.settings;
    // A click sets the shared setting and returns the other window's matching control; a cleared
    // box writes "NO".
    EXPECT_EQ(ClickDeliveryBox(settings, SdlKind::Aircraft, DeliveryOption::SendToSdlFolder, false),
              SettingControl::SceSendToFsdsFolder);
    EXPECT_EQ(settings.sendToSdlFolder, "NO");
    EXPECT_EQ(settings.addToVarPresets, "YES");
    EXPECT_EQ(ClickDeliveryBox(settings, SdlKind::Scenery, DeliveryOption::AddToVarPresets, false),
              SettingControl::AirModifyPresets);
    EXPECT_EQ(settings.addToVarPresets, "NO");
    ClickDeliveryBox(settings, SdlKind::Scenery, DeliveryOption::SendToSdlFolder, true);
    EXPECT_EQ(settings.sendToSdlFolder, "YES");
    // The aircraft window's control maps to no option of the scenery window.
    EXPECT_EQ(DeliveryOptionOf(SdlKind::Scenery, SettingControl::AirModifyPresets), std::nullopt);
    EXPECT_EQ(DeliveryOptionOf(SdlKind::Aircraft, SettingControl::AirModifyPresets), DeliveryOption::AddToVarPresets);
}

TEST_F(BuildFormTest, TheListingShowsEachItemsCodeAndWritesNothing) {
    BuildForm form = Activated(SdlKind::Aircraft);
    Add(form, "Winter");
    Add(form, "Reversers", false);
    Add(form, "Beacon");
    // An item the library lacks lists as "(no code)" and adds nothing to the size.
    lists.Current().items.push_back({"Not In The Library", "(TRUE)"});
    // The listing gives each item's code with offsets counted across items, then the total size,
    // and it writes no file.
    const auto listing = SdlListing(state, lists.Current(), SdlKind::Aircraft);
    ASSERT_TRUE(listing);
    EXPECT_EQ(*listing,
              "Winter (TRUE)\n"
              "  0000  varbase    0000 0000\n"
              "  0006  range      000E 06F8 0000 0000  -> 0014   limits 0 to 0\n"
              "  0010  jump       0006  -> 0016\n"
              "  0014  return\n"
              "\n"
              "Reversers (FALSE)\n"
              "  0016  range      000C 0060 EFFF FFFE  -> 0022   limits 61439 to 65534\n"
              "  0020  return\n"
              "\n"
              "Beacon\n"
              "  0022  varbase    0000 0000\n"
              "  0028  range      000E 05FC 0000 0014  -> 0036   limits 0 to 20\n"
              "  0032  jump       001C  -> 004E\n"
              "  0036  varbase    0000 0000\n"
              "  003C  range      0010 05FC 0028 7FFE  -> 004C   limits 40 to 32766\n"
              "  0046  setglobal  05FC 0000\n"
              "  004C  return\n"
              "\n"
              "Not In The Library (TRUE)\n"
              "  (no code)\n"
              "\n"
              "Total size: 78 bytes\n");
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(Files(), (std::set<std::string>{"FSDS/VarPresets.cfg"}));
}

TEST_F(BuildFormTest, TheListingShowsTheBuildsMessageAndGoesOn) {
    EXPECT_FALSE(SdlListing(state, lists.Current(), SdlKind::Aircraft));
    // A variable field that is not hex makes the build fail with a file error.
    state.library.entries.push_back({"SCENERY", "Broken", "0XZ1", "And", "1", "0"});
    lists.Current().items = {{"Broken", "(TRUE)"}};
    EXPECT_FALSE(SdlListing(state, lists.Current(), SdlKind::Scenery));
    lists.Current().items = {{"Tail", "(TRUE)"}};
    folder.Write("motions.dat", "header\r\n");
    EXPECT_FALSE(SdlListing(state, lists.Current(), SdlKind::Aircraft));
    ASSERT_EQ(messages.shown.size(), 3u);
    EXPECT_EQ(messages.shown[0], kCompileError);
    EXPECT_EQ(messages.shown[1], (Message{"One of the numbers in the quorvel.cfg file is not in hex format",
                                          "File Error", MessageIcon::Warning}));
    EXPECT_EQ(messages.shown[2],
              (Message{"The motion Tail has no record in motions.dat", "SDL Build Error", MessageIcon::Error}));
    EXPECT_EQ(Files(), (std::set<std::string>{"FSDS/VarPresets.cfg", "motions.dat"}));
}

class BuildListFilesTest : public BuildFormTest {
protected:
    void SetUp() override {
        // Runs after the fixture's constructor, so both delivery options are set before any test
        // body.
        state.settings.sendToSdlFolder = "YES";
        state.settings.addToVarPresets = "YES";
    }
    fs::path Sdl(const std::string& name) const { return Fsds() / "SDLMacros" / name; }
};

TEST_F(BuildListFilesTest, TheListAWindowIsEmptiedOfCanBeReopened) {
    BuildForm air = Activated(SdlKind::Aircraft);
    // No list file exists for the window yet.
    EXPECT_FALSE(HasLastList(state, SdlKind::Aircraft));
    Add(air, "Gear Down", false);
    // The greyed-out option left from the macro picked before plays no part
    // for an animation or a timer: the list holds them as TRUE.
    Add(air, "Tail", false);
    Add(air, "Beacon", false);
    // An editor changes the library while the user is away: coming back empties the list.
    folder.Write("quorvel.cfg", "[AIRCRAFT]\r\n");
    ActivateBuildForm(state, lists, air);
    EXPECT_TRUE(lists.Current().items.empty());
    EXPECT_FALSE(HasLastList(state, SdlKind::Scenery));
    EXPECT_EQ(folder.Read("lastlist-aircraft.qvlist"),
              "; Quorvel build list: one macro a line, NAME:TRUE or FALSE[:LOWER:UPPER]\r\n"
              "[AIRCRAFT]\r\n"
              "Gear Down:FALSE:0:100\r\n"
              "Tail:TRUE\r\n"
              "Beacon:TRUE:20:40\r\n");

    ActivateBuildForm(state, lists, air);
    // Reopening reads the saved file into the empty list without a question.
    ReopenLastList(state, lists, air);
    EXPECT_EQ(air.readyLines, (std::vector<std::string>{"Gear Down(FALSE)", "Tail", "Beacon"}));
    EXPECT_EQ(lists.Current().items,
              (std::vector<BuildItem>{{"Gear Down", "(FALSE)"}, {"Tail", "(TRUE)"}, {"Beacon", "(TRUE)"}}));
    EXPECT_TRUE(messages.asked.empty());

    // A click on the ready box keeps the list too; a list added after it does not replace it until emptied.
    ClearBuildList(state, lists, air);
    Add(air, "Twice");
    // The clear asks and saves its three items as the last list. Reopen then asks before replacing
    // the one Twice item, and the three lines come back.
    ReopenLastList(state, lists, air);
    ASSERT_EQ(messages.asked.size(), 2U);
    EXPECT_EQ(messages.asked[0].title, "Clear Build List");
    EXPECT_EQ(messages.asked[1].title, "Replace Build List");
    EXPECT_EQ(air.readyLines.size(), 3U);
    EXPECT_TRUE(messages.shown.empty());
}

// "Twice" stands in both sections: the scenery window offers only the scenery
// one, so its build is made of that one and reads back to its list, while the
// aircraft window builds the first of the name, as before.
TEST_F(BuildListFilesTest, ASceneryBuildTakesTheNameOutsideTheAircraftSectionAndReadsBack) {
    // Gives the scenery Twice a variable of its own, so the bytes show which entry was built.
    state.library.entries[7].variable = "06F9";  // not the code of "Winter"
    BuildForm sce = Activated(SdlKind::Scenery);
    Add(sce, "Twice", false);
    sce.sdlFileName = "Both";
    BuildSdl(state, lists, sce);
    EXPECT_EQ(HexBytes(folder.Read("FSDS/SDLMacros/SCE_Both.sdl")), "24 00 0C 00 F9 06 05 00 06 00 22 00");
    const fs::path list = folder.path() / "both.qvlist";
    // The saved list names the SCENERY section and keeps the limits 5 to 6 the window showed.
    ASSERT_TRUE(SaveListFile(state, lists, sce, list));
    EXPECT_EQ(
        folder.Read("both.qvlist"),
        "; Quorvel build list: one macro a line, NAME:TRUE or FALSE[:LOWER:UPPER]\r\n[SCENERY]\r\nTwice:FALSE:5:6\r\n");

    messages = {};
    lists.Current().Clear();
    sce.readyLines.clear();
    // Reading the built SDL back gives Twice with FALSE and limits 5 to 6, with no message.
    OpenSdlFile(state, lists, sce, Sdl("SCE_Both.sdl"));
    EXPECT_EQ(messages.shown, std::vector<Message>{});
    EXPECT_EQ(sce.readyLines, std::vector<std::string>{"Twice(FALSE)"});
    EXPECT_EQ(lists.Current().limits, (std::vector<LimitRecord>{{"Twice", "5", "6"}}));

    BuildForm air = Activated(SdlKind::Aircraft);
    Add(air, "Twice", false);
    air.sdlFileName = "Both";
    BuildSdl(state, lists, air);
    EXPECT_EQ(HexBytes(folder.Read("FSDS/SDLMacros/AIR_Both.sdl")), "24 00 0C 00 C8 0B 05 00 06 00 22 00");
}

TEST_F(BuildListFilesTest, AnSdlOpenedFromTheFsdsListBuildsTheSameBytesInPlace) {
    BuildForm air = Activated(SdlKind::Aircraft);
    Add(air, "Reversers", false);
    Add(air, "Taxi Lamps");
    Add(air, "Winter");
    Add(air, "Beacon");
    air.sdlFileName = "Cub";
    BuildSdl(state, lists, air);
    const std::string built = folder.Read("FSDS/SDLMacros/AIR_Cub.sdl");
    ASSERT_FALSE(built.empty());

    ActivateBuildForm(state, lists, air);
    const auto cub = std::find(air.sdlNames.begin(), air.sdlNames.end(), "Cub.sdl");
    ASSERT_NE(cub, air.sdlNames.end());
    // Picking the name makes SelectedSdlPath give the full SDLMacros path with the window prefix.
    PickSdlName(air, static_cast<std::size_t>(cub - air.sdlNames.begin()));
    ASSERT_EQ(SelectedSdlPath(state, air), Sdl("AIR_Cub.sdl"));
    air.sdlFileName = "Other.sdl";
    // Opening sets the name box from the file and rebuilds the ready box. The rebuild below must
    // reproduce the first build's bytes exactly.
    OpenSdlFile(state, lists, air, *SelectedSdlPath(state, air));
    EXPECT_EQ(air.sdlFileName, "Cub.sdl");
    EXPECT_EQ(air.readyLines,
              (std::vector<std::string>{"Reversers(FALSE)", "Taxi Lamps(TRUE)", "Winter(TRUE)", "Beacon"}));
    fs::remove(Sdl("AIR_Cub.sdl"));
    BuildSdl(state, lists, air);
    EXPECT_EQ(HexBytes(folder.Read("FSDS/SDLMacros/AIR_Cub.sdl")), HexBytes(built));
}

TEST_F(BuildListFilesTest, HandWrittenCodeInAnOpenedSdlIsACodeItemThatStaysWhereItStands) {
    BuildForm air = Activated(SdlKind::Aircraft);
    Add(air, "Taxi Lamps");
    air.sdlFileName = "Cub";
    BuildSdl(state, lists, air);
    const std::string lamps = folder.Read("FSDS/SDLMacros/AIR_Cub.sdl");
    // A colour and a variable set, with a jump back from past the end of the stretch the first jump
    // closes, as SCASM writes them after the lamps.
    const std::string handWritten = BytesOf("0D 00 08 00 51 00 10 F0 26 00 12 03 01 00 0D 00 FA FF");
    folder.Write("FSDS/SDLMacros/AIR_Cub.sdl", lamps + handWritten);
    ActivateBuildForm(state, lists, air);
    // Bytes that no library macro makes become one code item, summarised by its size and first
    // instructions.
    OpenSdlFile(state, lists, air, Sdl("AIR_Cub.sdl"));
    EXPECT_EQ(air.readyLines,
              (std::vector<std::string>{"Taxi Lamps(TRUE)",
                                        "Code (18 bytes): jump 0008; lcolor F010; setwrd 0312 0001 ..."}));
    Add(air, "Winter");
    fs::remove(Sdl("AIR_Cub.sdl"));
    BuildSdl(state, lists, air);
    const std::string rebuilt = folder.Read("FSDS/SDLMacros/AIR_Cub.sdl");
    ASSERT_GT(rebuilt.size(), lamps.size() + handWritten.size());
    // The rebuilt file begins with the lamps and the hand-written bytes unchanged, and Winter's
    // code follows them.
    EXPECT_EQ(HexBytes(rebuilt.substr(0, lamps.size() + handWritten.size())), HexBytes(lamps + handWritten));
}

TEST_F(BuildListFilesTest, ASavedListOpensAsTheSameList) {
    BuildForm scenery = Activated(SdlKind::Scenery);
    Add(scenery, "Day", false);
    Add(scenery, "Winter");
    const BuildList before = lists.Current();
    ASSERT_TRUE(SaveListFile(state, lists, scenery, folder.path() / "night.qvlist"));
    ClearBuildList(state, lists, scenery);
    // Opening the saved file gives back the items, the limits and the ready lines with their
    // conditions.
    OpenListFile(state, lists, scenery, folder.path() / "night.qvlist");
    EXPECT_EQ(lists.Current().items, before.items);
    EXPECT_EQ(lists.Current().limits, before.limits);
    EXPECT_EQ(scenery.readyLines, (std::vector<std::string>{"Day(FALSE)", "Winter(TRUE)"}));
}

TEST_F(BuildListFilesTest, AFileThatCannotBeReadChangesNothing) {
    BuildForm air = Activated(SdlKind::Aircraft);
    Add(air, "Gear Down");
    air.sdlFileName = "Mine.sdl";
    const BuildForm formBefore = air;
    const BuildList listBefore = lists.Current();
    // A file too short for the code at its start.
    folder.Write("AIR_Broken.sdl", BytesOf("24 00 0E 00 C8 0B 00 00"));
    // A scenery list opened in the aircraft window is refused on its first line.
    folder.Write("scenery.qvlist", "[SCENERY]\r\nDay\r\n");

    OpenSdlFile(state, lists, air, folder.path() / "AIR_Broken.sdl");
    OpenListFile(state, lists, air, folder.path() / "scenery.qvlist");
    // A path in a missing folder cannot be saved.
    EXPECT_FALSE(SaveListFile(state, lists, air, folder.path() / "no such folder" / "x.qvlist"));
    // None of the three failures touches the form or the list. Each shows one error message, and
    // none asks.
    EXPECT_EQ(air, formBefore);
    EXPECT_EQ(lists.Current().items, listBefore.items);
    const std::string broken = (folder.path() / "AIR_Broken.sdl").string();
    const std::string list = (folder.path() / "scenery.qvlist").string();
    const std::string unsaved = (folder.path() / "no such folder" / "x.qvlist").string();
    EXPECT_EQ(messages.shown,
              (std::vector<Message>{
                  {"The SDL " + broken +
                       " cannot be read back into a build list:\nat byte 0 (0000), no macro of the library makes the "
                       "code found there: truncated instruction range: needs 10 bytes, 8 left",
                   "SDL Read Error", MessageIcon::Error},
                  {"The build list " + list + " has an error on line 1.\nthe list is for the scenery build window",
                   "Build List Error", MessageIcon::Error},
                  {"The build list could not be saved as " + unsaved + ".\n" + unsaved + ": not found",
                   "Build List Error", MessageIcon::Error}}));
    EXPECT_TRUE(messages.asked.empty());
}

// Reading an SDL back is long work the user may cancel: the window then stays as it was.
TEST_F(BuildListFilesTest, AnSdlWhoseReadingIsCancelledChangesNothing) {
    // Cancels the work at its first look, as the Cancel button does.
    class CancellingRunner : public LongWorkRunner {
    public:
        // Cancels before the work runs whenever the work is cancellable, and reports success only
        // if the work ends uncancelled.
        bool Run(const std::string& what, bool cancellable, const std::function<void(WorkProgress&)>& work) override {
            asked = what;
            WorkProgress progress;
            if (cancellable) progress.Cancel();
            work(progress);
            return !progress.Cancelled();
        }
        std::string asked;
    } runner;
    BuildForm air = Activated(SdlKind::Aircraft);
    Add(air, "Taxi Lamps");
    air.sdlFileName = "Cub";
    BuildSdl(state, lists, air);
    Add(air, "Gear Down");
    const BuildForm formBefore = air;
    const BuildList listBefore = lists.Current();
    messages.shown.clear();
    // Routes long work through the runner, which records the title OpenSdlFile gives it.
    state.longWork = &runner;

    OpenSdlFile(state, lists, air, Sdl("AIR_Cub.sdl"));
    EXPECT_EQ(runner.asked, "Reading AIR_Cub.sdl\u2026");
    // A cancelled read leaves the form and the list as they were, with no message.
    EXPECT_EQ(air, formBefore);
    EXPECT_EQ(lists.Current().items, listBefore.items);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_TRUE(messages.asked.empty());
}

// "Save List..." where a link, a read-only file or a failing flush stands:
// what it returns and says, and each file as the message says it is.
TEST_F(BuildListFilesTest, SavingAListSaysWhatIsOnDisk) {
    BuildForm air = Activated(SdlKind::Aircraft);
    Add(air, "Tail");
    ASSERT_TRUE(SaveListFile(state, lists, air, folder.path() / "saved.qvlist"));
    const std::string listed = folder.Read("saved.qvlist");
    const fs::path path = folder.path() / "x.qvlist";
    const fs::path outside = folder.path() / "home" / "mine.qvlist";
    struct Case {
        const char* what;
        std::function<void()> arrange;
        bool saved;
        std::vector<Message> shown;
        std::string atPath, outside;  // "-": no such file
    };
    // atPath and outside are the expected contents of x.qvlist and home/mine.qvlist afterwards. A
    // save through a link writes the file it points to. A read-only file keeps "old" and the save
    // fails. A fault after the rename still saves, but with a warning.
    const std::vector<Case> cases = {
#ifndef _WIN32  // On Windows a link takes a privilege the tests do not have, and Wine makes none.
        {"a link to a list outside", [&] { fs::create_symlink(outside, path); }, true, {}, listed, listed},
        {"a dangling link",
         [&] { fs::create_symlink(folder.path() / "home" / "new.qvlist", path); },
         true,
         {},
         listed,
         "old"},
#endif
        {"a read-only list",
         [&] {
             folder.Write("x.qvlist", "old");
             fs::permissions(path, fs::perms::owner_read);
         },
         false,
         {{"The build list could not be saved as " + path.string() + ".\n" + path.string() + ": no permission",
           "Build List Error", MessageIcon::Error}},
         "old",
         "old"},
        {"a fault after the rename",
         [] {},
         true,
         {{path.string() + ": holds the new content, but its flush to disk was not confirmed: disk error",
           "Build List Error", MessageIcon::Warning}},
         listed,
         "old"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(path);
        fs::remove_all(folder.path() / "home");
        fs::create_directory(folder.path() / "home");
        folder.Write("home/mine.qvlist", "old");
        c.arrange();
        messages.shown.clear();
        bool saved = false;
        {
            // Stays in force only for this block, so the permission restore below is not affected.
            const testing::NoPermissionOverride asAUser;
            // The flush fault is set up only for the case that expects a single warning.
            const std::optional<RewriteCallsOverride> fault =
                c.shown.size() == 1 && c.shown[0].icon == MessageIcon::Warning
                    ? std::optional<RewriteCallsOverride>(std::in_place, testing::FaultAfterRename())
                    : std::nullopt;
            saved = SaveListFile(state, lists, air, path);
        }
        EXPECT_EQ(saved, c.saved);
        EXPECT_EQ(messages.shown, c.shown);
        // Makes the file readable and writable again, so the read below and the next case's remove
        // work.
        if (fs::exists(path)) fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
        EXPECT_EQ(folder.Read("x.qvlist"), c.atPath);
        EXPECT_EQ(folder.Read("home/mine.qvlist"), c.outside);
    }
}

TEST_F(BuildListFilesTest, ReplacingAListTheUserRefusesKeepsIt) {
    BuildForm air = Activated(SdlKind::Aircraft);
    Add(air, "Tail");
    ASSERT_TRUE(SaveListFile(state, lists, air, folder.path() / "tail.qvlist"));
    Add(air, "Gear Down");
    messages.answers = {false};
    OpenListFile(state, lists, air, folder.path() / "tail.qvlist");
    EXPECT_EQ(messages.asked, (std::vector<Message>{{"Replace the macros of the build list with the list read from " +
                                                         (folder.path() / "tail.qvlist").string() + " ?",
                                                     "Replace Build List", MessageIcon::Warning, DefaultAnswer::No}}));
    // The refused replacement keeps the Tail item and the added Gear Down.
    EXPECT_EQ(air.readyLines, (std::vector<std::string>{"Tail", "Gear Down(TRUE)"}));
    EXPECT_EQ(lists.Current().items.size(), 2U);
}

}  // namespace
}  // namespace quorvel
