/*
 * Checks the helpers behind Try SDL that need no window. VariableRows turns SDL code words and a
 * macro library into named, captioned variable rows. DescribeTicks sums up a strip of drawn and
 * hidden ticks. BuildListCodeOrProblem must stop with the same failure a full BuildSdlFile would.
 * KindOfSdlOrWindowKind picks aircraft or scenery code. Each test writes its input as a list of
 * 16-bit words packed through WordWriter.
 */
#include "sdl/build/try_sdl.h"

#include <gtest/gtest.h>

#include "core/word_writer.h"
#include "support/message_recorder.h"
#include "support/temp_folder.h"

namespace quorvel {
namespace {

// Writes each 16-bit word in order through WordWriter and returns the bytes, the form VariableRows
// takes as code.
std::string Code(std::initializer_list<std::uint16_t> words) {
    WordWriter out;
    for (const std::uint16_t word : words) out.Word(word);
    return out.bytes();
}

TEST(TrySdl, RowsNameEachVariableFromTheVariableListAndTheEntriesThatTestIt) {
    const MacroLibrary library{{
        {"AIRCRAFT", "Gear Down", "6e", "Range", "0", "100"},
        {"AIRCRAFT", "Beacons(Special)", "0D0C", "SPECIALA", "2", "0"},
        {"AIRCRAFT", "Tail(Elevator)", "0", "ELEVATOR", "0", "0"},
        {"SCENERY", "Night", "028C", "Range", "2", "4"},
        {"TIMERS", "Beacon(Timer)", "FF", "Range", "10", "20"},
    }};
    // Night with the scenery prefix, a gear range, a special mask, a timer, a call driven by 006E and 1234.
    const std::string code =
        Code({0x009F, 0,      0,      0x0024, 0x000C, 0x028C, 2, 4, 0x0022, 0x0024, 0x000C, 0x006E, 0,  100,    0x0022,
              0x0039, 0x000A, 0x0060, 2,      0x0022, 0x009F, 0, 0, 0x0024, 0x000C, 0x05FC, 0,      10, 0x0022, 0x0046,
              0x0018, 0,      0,      0,      0,      0x006E, 0, 0, 0,      0x1234, 0x0022});
    // The expected rows follow the order in which the code first reads each variable. A global
    // read gets a global_ prefix in its object name. A caption joins a built-in name, where there
    // is one, with every library entry that tests the same variable, and 1234 has neither, so it
    // shows only its number.
    const auto rows = VariableRows(code, SdlKind::Aircraft, library);
    std::vector<std::string> shown;
    for (const auto& row : rows) shown.push_back(row.objectName + " | " + row.caption);
    EXPECT_EQ(shown, (std::vector<std::string>{
                         "var_global_028C | global 028C  Night",
                         "var_006E | 006E  Landing Gear, Gear Down",
                         "var_0060 | 0060  Beacons(Special)",
                         "var_global_05FC | global 05FC  Tick counter, Beacon(Timer)",
                         "var_1234 | 1234",
                     }));
    // Scenery code reads globals only, and the aircraft's own names do not apply.
    const auto scenery = VariableRows(Code({0x0024, 0x000C, 0x006E, 0, 100, 0x0022}), SdlKind::Scenery, library);
    // Compare the aircraft caption "006E  Landing Gear, Gear Down" with the scenery one, "global
    // 006E  Gear Down": the entry name stays but the built-in name is dropped.
    ASSERT_EQ(scenery.size(), 1u);
    EXPECT_EQ(scenery[0].caption, "global 006E  Gear Down");
}

TEST(TrySdl, TicksShowTheBlinkOnceAWholeOneIsThere) {
    auto strip = [](const std::string& cells) {
        std::vector<bool> ticks;
        for (const char c : cells) ticks.push_back(c == '#');
        return ticks;
    };
    // Each # is a drawn tick and each . a hidden one. In the expected texts 20 ticks read as 1.00
    // s and 6 as 0.30 s, so one tick counts as 0.05 s.
    EXPECT_EQ(DescribeTicks(strip("##########..........##########..........#")),
              "drawn 10 ticks, hidden 10 ticks, a period of 20 ticks (1.00 s)");
    // The leading lone # is not taken as part of a cycle: the period comes from the 2 drawn and 4
    // hidden ticks that follow it.
    EXPECT_EQ(DescribeTicks(strip("#....##....##")), "drawn 2 ticks, hidden 4 ticks, a period of 6 ticks (0.30 s)");
    // Three drawn, three hidden, three drawn holds no whole drawn-and-hidden cycle, so only the
    // drawn count is given, and an empty strip gives 0 of 0.
    EXPECT_EQ(DescribeTicks(strip("###...###")), "drawn in 6 of 9 ticks");
    EXPECT_EQ(DescribeTicks({}), "drawn in 0 of 0 ticks");
}

// Trying a list shows nothing itself: it gives the failure a build of the
// list would stop with, or, for a word that would end the program, that message.
TEST(TrySdl, AListThatCannotBeBuiltGivesTheFailureTheBuildStopsWith) {
    testing::MessageRecorder messages;
    testing::TempProgramFolder folder;
    // An empty motions.dat leaves Tail(Elevator) without a record, so both the try and the real
    // build must stop on that file.
    folder.Write("motions.dat", "");
    AppState state(messages);
    state.programFolder = folder.path();
    state.library = MacroLibrary{{
        {"AIRCRAFT", "Tail(Elevator)", "0", "ELEVATOR", "0", "0"},
        {"AIRCRAFT", "Gear Down", "0G60", "Range", "0", "100"},
    }};

    const BuildList motionList = {{{"Tail(Elevator)", "(TRUE)"}}, {}};
    const auto motion = BuildListCodeOrProblem(state, motionList, SdlKind::Aircraft);
    ASSERT_TRUE(std::holds_alternative<BuildFailure>(motion));
    // The real build runs on the same list, so its failure can be compared with the try's field by
    // field.
    const BuildOutcome built =
        BuildSdlFile({folder.path(), ""}, state.library, {SdlKind::Aircraft, "Cub", motionList, false, false});
    ASSERT_TRUE(built.failure);
    EXPECT_EQ(std::get<BuildFailure>(motion).cause, built.failure->cause);
    EXPECT_EQ(std::get<BuildFailure>(motion).cause.file, folder.path() / "motions.dat");
    EXPECT_EQ(std::get<BuildFailure>(motion).message, built.failure->message);

    // Gear Down's variable field holds a G, so it is not hex. The try returns the fatal config
    // message as a BuildFailure, with the same text as its cause.
    const auto notHex = BuildListCodeOrProblem(state, {{{"Gear Down", "(TRUE)"}}, {}}, SdlKind::Aircraft);
    ASSERT_TRUE(std::holds_alternative<BuildFailure>(notHex));
    const Message fatal{"One of the numbers in the quorvel.cfg file is not in hex format", "File Error",
                        MessageIcon::Warning};
    EXPECT_EQ(std::get<BuildFailure>(notHex).message, fatal);
    EXPECT_EQ(std::get<BuildFailure>(notHex).cause.cause, fatal.text);
    // Nothing reached the recorder, because a try reports its failures only through its return
    // value.
    EXPECT_TRUE(messages.shown.empty());
}

TEST(TrySdl, AnSdlFilesKindComesFromItsNameElseFromTheWindow) {
    // An SCE_ or AIR_ prefix overrides the window's kind, and a name with neither keeps the
    // window's kind.
    EXPECT_EQ(KindOfSdlOrWindowKind("SCE_night.sdl", SdlKind::Aircraft), SdlKind::Scenery);
    EXPECT_EQ(KindOfSdlOrWindowKind("AIR_tail.sdl", SdlKind::Scenery), SdlKind::Aircraft);
    EXPECT_EQ(KindOfSdlOrWindowKind("tail.sdl", SdlKind::Scenery), SdlKind::Scenery);
}

}  // namespace
}  // namespace quorvel
