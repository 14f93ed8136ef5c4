/*
 * Checks the round trip between list-file text and build lists. ParseListFile turns text into
 * items for one window kind, BuildListOf checks those items against kLibrary and fills in limit
 * records, FormatListFile writes a list back, and ReadListFile does both reading steps from a
 * path. A refusal from either step is a parse failure carrying a line number and a cause.
 * ListFileMessage and ConsoleLineOf turn such a failure into the text a user sees. The tests pin
 * exact strings, so any change to wording, field order or line endings must be matched here.
 */
#include "sdl/build/list_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/temp_folder.h"

namespace quorvel {
namespace {

namespace fs = std::filesystem;

// Each row starts with its section and macro name. For the range-tested entries, the last two
// fields are the limits a line without its own limits gets, as the bare Gear Down case (10, 90)
// and the non-ASCII name's case (0, 7) show. The SCENERY and TIMERS rows are accepted in an
// aircraft list too.
const MacroLibrary kLibrary{{
    {"AIRCRAFT", "Gear Down", "0BC8", "Range", "10", "90"},
    {"AIRCRAFT", "Flaps Out", "0BCC", "And", "0004", "0"},
    {"AIRCRAFT", "Smoke(Special)", "1234", "SPECIALR", "1", "5"},
    {"AIRCRAFT", "Tail(Elevator)", "0", "ELEVATOR", "0", "0"},
    {"AIRCRAFT", "H\xE9lice", "0BC8", "Range", "0", "7"},
    {"SCENERY", "Night", "028C", "Range", "1", "2"},
    {"TIMERS", "Beacon 1s(Timer)", "FF", "Range", "60", "100"},
}};

// One accepted list text, with the items and limit records BuildListOf must make from it; what
// labels the case in failure output.
struct LineCase {
    const char* what;
    const char* text;
    std::vector<BuildItem> items;
    std::vector<LimitRecord> limits;
};

class ListLines : public ::testing::TestWithParam<LineCase> {};

// Both steps must succeed, and each cause is streamed so that a failed assertion shows why the
// text was refused.
TEST_P(ListLines, MakeTheBuildListOfTheSamePicks) {
    const auto& c = GetParam();
    const auto items = ParseListFile(c.text, SdlKind::Aircraft);
    ASSERT_TRUE(items) << items.failure().cause;
    const auto list = BuildListOf(*items, SdlKind::Aircraft, kLibrary);
    ASSERT_TRUE(list) << list.failure().cause;
    EXPECT_EQ(list->items, c.items) << c.what;
    EXPECT_EQ(list->limits, c.limits) << c.what;
}

// The cases show the accepted syntax. The header's case is ignored, and blanks are trimmed around
// every field. TRUE and FALSE may be written in any case, and limits are optional. An And-tested
// entry such as Flaps Out gets no limit record. A timer keeps values like 2.5 and 40000 that range
// limits would refuse. A motion entry keeps FALSE in its item. A leading byte order mark, CR LF
// endings, blank lines and lines starting with ';' are skipped.
INSTANTIATE_TEST_SUITE_P(
    ListFile, ListLines,
    ::testing::Values(LineCase{"name alone: true, a range takes its own values",
                               "[AIRCRAFT]\nGear Down\n",
                               {{"Gear Down", "(TRUE)"}},
                               {{"Gear Down", "10", "90"}}},
                      LineCase{"condition and limits, blanks around every field",
                               "  [aircraft]  \r\n  Gear Down : false :  -5 : 12 \r\n",
                               {{"Gear Down", "(FALSE)"}},
                               {{"Gear Down", "-5", "12"}}},
                      LineCase{"each condition, any case",
                               "[Aircraft]\nFlaps Out:FALSE\nFlaps Out:true\n",
                               {{"Flaps Out", "(FALSE)"}, {"Flaps Out", "(TRUE)"}},
                               {}},
                      LineCase{"a timer's values are not range limits",
                               "[AIRCRAFT]\nBeacon 1s(Timer):TRUE:2.5:40000\n",
                               {{"Beacon 1s(Timer)", "(TRUE)"}},
                               {{"Beacon 1s(Timer)", "2.5", "40000"}}},
                      LineCase{"comments, blank lines, CR LF and a byte order mark",
                               "\xEF\xBB\xBF; my Cub\r\n\r\n[AIRCRAFT]\r\n   ; gear\r\nGear Down:TRUE:0:100\r\n\r\n",
                               {{"Gear Down", "(TRUE)"}},
                               {{"Gear Down", "0", "100"}}},
                      LineCase{"non-ASCII names are kept as bytes",
                               "[AIRCRAFT]\nH\xE9lice:FALSE\n",
                               {{"H\xE9lice", "(FALSE)"}},
                               {{"H\xE9lice", "0", "7"}}},
                      LineCase{
                          "special range, timer, motion and a scenery macro",
                          "[AIRCRAFT]\nSmoke(Special)\nBeacon 1s(Timer)\nTail(Elevator):FALSE\nNight:FALSE:3:4\n",
                          {{"Smoke(Special)", "(TRUE)"},
                           {"Beacon 1s(Timer)", "(TRUE)"},
                           {"Tail(Elevator)", "(FALSE)"},
                           {"Night", "(FALSE)"}},
                          {{"Smoke(Special)", "1", "5"}, {"Beacon 1s(Timer)", "60", "100"}, {"Night", "3", "4"}}}));

// The line at fault (0: the file as a whole) and what is wrong there.
struct LineFault {
    std::size_t line;
    std::string cause;
};

// The kind selects which header is expected and which window's names are offered.
struct RefusalCase {
    const char* what;
    SdlKind kind;
    std::string text;
    LineFault problem;
};

class ListRefusals : public ::testing::TestWithParam<RefusalCase> {};

// A refusal may come from either step, and both steps must report it as a parse failure;
// BuildListOf runs only when parsing succeeded.
TEST_P(ListRefusals, NameTheLine) {
    const auto& c = GetParam();
    auto items = ParseListFile(c.text, c.kind);
    std::optional<FileFailure> problem;
    if (!items) {
        problem = items.failure();
    } else if (auto list = BuildListOf(*items, c.kind, kLibrary); !list) {
        problem = list.failure();
    }
    ASSERT_TRUE(problem) << c.what;
    EXPECT_EQ(problem->operation, FileOperation::Parse) << c.what;
    EXPECT_EQ(problem->line, c.problem.line) << c.what;
    EXPECT_EQ(problem->cause, c.problem.cause) << c.what;
}

std::string ManyItems(int count) {
    std::string text = "[AIRCRAFT]\n";
    for (int i = 0; i < count; ++i) text += "Flaps Out\n";
    return text;
}

// Form is checked before range. In 1.5:2e3 the upper limit is refused as not a number even though
// the lower 1.5 is a fraction, while in 0:2.5 the fraction is refused and the message gives the
// value it would be built as, 2. Out-of-word values name their clamp: 40000 to 32767 and -40000 to
// -32767. Names compare with case. An unknown name longer than 100 bytes is echoed as its first
// 100 bytes followed by '...'. A scenery list refuses an aircraft name.
INSTANTIATE_TEST_SUITE_P(
    ListFile, ListRefusals,
    ::testing::Values(
        RefusalCase{"empty file", SdlKind::Aircraft, "", {0, "the file holds no [AIRCRAFT] line"}},
        RefusalCase{"no header",
                    SdlKind::Aircraft,
                    "; c\nGear Down\n",
                    {2,
                     "the list must begin with the line "
                     "[AIRCRAFT]"}},
        RefusalCase{"the other window's header",
                    SdlKind::Scenery,
                    "\n[AIRCRAFT]\nGear Down\n",
                    {2, "the list is for the aircraft build window"}},
        RefusalCase{"a second header",
                    SdlKind::Aircraft,
                    "[AIRCRAFT]\n[SCENERY]\n",
                    {2,
                     "a second header: a list "
                     "file holds one list"}},
        RefusalCase{"unknown name",
                    SdlKind::Aircraft,
                    "[AIRCRAFT]\nGear Down\r\nGear Up:TRUE\n",
                    {3, "the aircraft build window offers no macro named \"Gear Up\""}},
        RefusalCase{"an unknown name too long to echo whole",
                    SdlKind::Aircraft,
                    "[AIRCRAFT]\n" + std::string(100, 'n') + "tail\n",
                    {2, "the aircraft build window offers no macro named \"" + std::string(100, 'n') + "...\""}},
        RefusalCase{"a name of the other window's list",
                    SdlKind::Scenery,
                    "[SCENERY]\nNight\nGear Down\n",
                    {3, "the scenery build window offers no macro named \"Gear Down\""}},
        RefusalCase{"names compare with case",
                    SdlKind::Aircraft,
                    "[AIRCRAFT]\ngear down\n",
                    {2, "the aircraft build window offers no macro named \"gear down\""}},
        RefusalCase{"a condition other than TRUE or FALSE",
                    SdlKind::Aircraft,
                    "[AIRCRAFT]\nGear Down:YES\n",
                    {2, "the condition \"YES\" is neither TRUE nor FALSE"}},
        RefusalCase{"an empty condition",
                    SdlKind::Aircraft,
                    "[AIRCRAFT]\nGear Down::1:2\n",
                    {2, "the condition \"\" is neither TRUE nor FALSE"}},
        RefusalCase{"five fields",
                    SdlKind::Aircraft,
                    "[AIRCRAFT]\nGear Down:TRUE:1:2:3\n",
                    {2, "too many fields: NAME, TRUE or FALSE, LOWER and UPPER at most"}},
        RefusalCase{"one limit",
                    SdlKind::Aircraft,
                    "[AIRCRAFT]\nGear Down:TRUE:1\n",
                    {2,
                     "give both limits, "
                     "LOWER:UPPER, or none"}},
        RefusalCase{"no name",
                    SdlKind::Aircraft,
                    "[AIRCRAFT]\n:TRUE\n",
                    {2,
                     "no entry name before the first "
                     "\":\""}},
        RefusalCase{"a NUL byte",
                    SdlKind::Aircraft,
                    std::string("[AIRCRAFT]\nGear\0Down\n", 21),
                    {2, "it holds a NUL byte: this is not a text file"}},
        RefusalCase{"limits that are no numbers",
                    SdlKind::Aircraft,
                    "[AIRCRAFT]\nGear Down:TRUE:ten:ninety\n",
                    {2, "the lower limit \"ten\" is not a number"}},
        RefusalCase{"an empty limit",
                    SdlKind::Aircraft,
                    "[AIRCRAFT]\nGear Down:TRUE:1:\n",
                    {2, "the upper limit \"\" is not a number"}},
        RefusalCase{"a number in another form",
                    SdlKind::Aircraft,
                    "[AIRCRAFT]\nGear Down:TRUE:1.5:2e3\n",
                    {2, "the upper limit \"2e3\" is not a number"}},
        RefusalCase{"a fraction",
                    SdlKind::Scenery,
                    "[SCENERY]\nNight:TRUE:0:2.5\n",
                    {2, "the upper limit 2.5 is built as 2 (limits are whole numbers from -32767 to 32767)"}},
        RefusalCase{"above a word",
                    SdlKind::Aircraft,
                    "[AIRCRAFT]\nSmoke(Special):TRUE:0:40000\n",
                    {2,
                     "the upper limit 40000 is built as 32767 (limits are whole numbers from -32767 to "
                     "32767)"}},
        RefusalCase{"below a word",
                    SdlKind::Aircraft,
                    "[AIRCRAFT]\nGear Down:FALSE:-40000:0\n",
                    {2,
                     "the lower limit -40000 is built as -32767 (limits are whole numbers from -32767 "
                     "to 32767)"}},
        RefusalCase{"76 items",
                    SdlKind::Aircraft,
                    ManyItems(76),
                    {77,
                     "more than 75 items: a build list holds at "
                     "most 75"}}));

// 75 is the largest count accepted and 76 is refused among the refusal cases, so together they pin
// the boundary from both sides.
TEST(ListFile, TakesSeventyFiveItems) {
    const auto items = ParseListFile(ManyItems(75), SdlKind::Aircraft);
    ASSERT_TRUE(items);
    EXPECT_EQ(items->size(), 75U);
}

// A condition the build does not read (a motion's, a timer's) is saved as TRUE.
TEST(ListFile, SavesConditionsOnEveryLineAndLimitsAsTheNumbersBuilt) {
    // Gear Down has two limit records whose texts are not plain numbers, and the save writes 1 and
    // 0 for it. Flaps Out's record is dropped because its entry takes no limits. Smoke(Special)
    // and Night have no record and are written as 0:0, not with the library's values.
    // Tail(Elevator)'s FALSE becomes TRUE, and the timer keeps 60:100.
    const BuildList list{{{"Gear Down", "(FALSE)"},
                          {"Flaps Out", "(TRUE)"},
                          {"Beacon 1s(Timer)", "(TRUE)"},
                          {"Tail(Elevator)", "(FALSE)"},
                          {"Smoke(Special)", "(TRUE)"},
                          {"Night", "(TRUE)"}},
                         {{"Gear Down", "1:2", " -3.50x"},
                          {"Flaps Out", "4", "5"},
                          {"Beacon 1s(Timer)", "60", "100"},
                          {"Gear Down", "1:2", "-0"}}};
    // The output starts with a comment line giving the syntax, then the header, then one line per
    // item in list order, each ending in CR LF.
    EXPECT_EQ(FormatListFile(list, SdlKind::Aircraft, kLibrary),
              "; Quorvel build list: one macro a line, NAME:TRUE or FALSE[:LOWER:UPPER]\r\n"
              "[AIRCRAFT]\r\n"
              "Gear Down:FALSE:1:0\r\n"
              "Flaps Out:TRUE\r\n"
              "Beacon 1s(Timer):TRUE:60:100\r\n"
              "Tail(Elevator):TRUE\r\n"
              "Smoke(Special):TRUE:0:0\r\n"
              "Night:TRUE:0:0\r\n");
    // LimitNumberText keeps the leading number text: 2.5e3 stops before the exponent and gives
    // 2.5, and a whole number inside the word range passes unchanged.
    EXPECT_EQ(LimitNumberText("2.5e3"), "2.5");
    EXPECT_EQ(LimitNumberText("-16383"), "-16383");
}

// Saving writes limits as built numbers, so 70000 comes back as 32767 and 0.5 as 0, while the
// items come back unchanged.
TEST(ListFile, SavedThenOpenedGivesTheSameList) {
    testing::TempProgramFolder folder;
    const BuildList list{{{"Gear Down", "(FALSE)"}, {"H\xE9lice", "(TRUE)"}, {"Beacon 1s(Timer)", "(TRUE)"}},
                         {{"Gear Down", "-1", "70000"}, {"H\xE9lice", "0.5", "7"}, {"Beacon 1s(Timer)", "6", "9"}}};
    folder.Write("cub.qvlist", FormatListFile(list, SdlKind::Aircraft, kLibrary));
    const auto opened = ReadListFile(folder.path() / "cub.qvlist", SdlKind::Aircraft, kLibrary);
    // On failure the assertion shows the user message, which names the refused line.
    ASSERT_TRUE(opened) << ListFileMessage(opened.failure()).text;
    EXPECT_EQ(opened->items, list.items);
    EXPECT_EQ(opened->limits,
              (std::vector<LimitRecord>{
                  {"Gear Down", "-1", "32767"}, {"H\xE9lice", "0", "7"}, {"Beacon 1s(Timer)", "6", "9"}}));
}

// Each failure keeps the path it was given. The message joins "The build list", the path and a
// reason, and a content error also names its line.
TEST(ListFile, RefusesFilesItCannotTakeNamingThem) {
    testing::TempProgramFolder folder;
    // A directory named like a list file, to reach the refusal of a path that is not a regular
    // file.
    fs::create_directory(folder.path() / "folder.qvlist");
    folder.Write("bad.qvlist", "[AIRCRAFT]\nGear Down\nNo Such\n");
    const std::vector<std::pair<std::string, std::string>> cases{
        {"missing.qvlist", " cannot be opened.\nthe file does not exist"},
        {"folder.qvlist", " cannot be opened.\nit is not a regular file"},
        {"bad.qvlist", " has an error on line 3.\nthe aircraft build window offers no macro named \"No Such\""},
    };
    for (const auto& [name, why] : cases) {
        const fs::path path = folder.path() / name;
        const auto opened = ReadListFile(path, SdlKind::Aircraft, kLibrary);
        ASSERT_FALSE(opened) << name;
        EXPECT_EQ(opened.failure().file, path);
        EXPECT_EQ(ListFileMessage(opened.failure()),
                  (Message{"The build list " + path.string() + why, "Build List Error", MessageIcon::Error}));
    }
    // ConsoleLineOf writes path:line: cause, and drops the line part when the line is 0.
    EXPECT_EQ(ConsoleLineOf(folder.path() / "bad.qvlist", ParseFailureAtLine(3, "why")),
              (folder.path() / "bad.qvlist").string() + ":3: why");
    EXPECT_EQ(ConsoleLineOf(folder.path() / "gone.qvlist", ParseFailureAtLine(0, "why")),
              (folder.path() / "gone.qvlist").string() + ": why");
}

}  // namespace
}  // namespace quorvel
