/*
 * Checks ReadSdlBuildList, which turns SDL bytes back into a build list that AssembleSdlBytes
 * rebuilds byte for byte. Build and Read both receive the library and the motion lines, the lines
 * through a MotionFileSource, so a test that changes either must pass the same values to both
 * helpers. Bytes no entry explains, fragments taken inside a jump, and fragments a list cannot
 * express become "@CODE" items that hold their raw bytes. Damage the reader cannot step over is
 * refused as a parse failure at a byte offset. Read lists also pass through FormatListFile and
 * ParseListFile, the path import and build take.
 */
#include "sdl/build/sdl_reader.h"

#include <gtest/gtest.h>

#include <random>

#include "sdl/build/list_file.h"
#include "support/bgl_assembler.h"
#include "support/sdl_test_support.h"
#include "support/temp_folder.h"

namespace quorvel {
namespace {

using testing::BytesOf;
using testing::HexBytes;

// Every kind of entry: conditions of both windows, specials, a timer, the
// seven surfaces, custom, wheel and gear.
const MacroLibrary kLibrary{{
    {"AIRCRAFT", "Gear Down", "0BC8", "Range", "0", "100"},
    {"AIRCRAFT", "Lights", "0BC8", "And", "0004", "0"},
    {"AIRCRAFT", "Smoke(Special)", "1234", "SPECIALR", "1", "5"},
    {"AIRCRAFT", "Strobe(Special)", "1234", "SPECIALA", "0002", "0"},
    {"AIRCRAFT", "Tail(Elevator)", "0", "ELEVATOR", "0", "0"},
    {"AIRCRAFT", "Fin(Rudder)", "0", "RUDDER", "0", "0"},
    {"AIRCRAFT", "Left(Aileron)", "0", "AILERON", "0", "0"},
    {"AIRCRAFT", "Inner(Flap)", "0", "FLAP", "0", "0"},
    {"AIRCRAFT", "Brake(Spoiler)", "0", "SPOILER", "0", "0"},
    {"AIRCRAFT", "Wing(Elevon)", "0", "ELEVON", "0", "0"},
    {"AIRCRAFT", "Vee(Ruddervator)", "0", "RUDDERVATOR", "0", "0"},
    {"AIRCRAFT", "Door(Custom)", "0", "CUSTOMH", "0", "0"},
    {"AIRCRAFT", "Nose(Wheel)", "0", "WHEEL", "0", "0"},
    {"AIRCRAFT", "My Gear(Gear)", "0", "GEAR", "0", "0"},
    {"SCENERY", "Night", "028C", "Range", "1", "2"},
    {"SCENERY", "Beacon", "028C", "And", "0001", "0"},
    {"TIMERS", "Blink(Timer)", "FF", "Range", "60", "100"},
}};

// One motion record per animated library entry, each starting with its name and type. The
// assembler reads them through MotionFileSource, and a changed field changes the built bytes,
// which WithChangedElevator relies on.
const std::vector<std::string> kMotions{
    "Tail(Elevator):ELEVATOR:0:0.5:-12.25:5:0:0:0:0:0:1:0:0:0:0:0:0:",
    "Fin(Rudder):RUDDER:0:1.5:-12.25:0:0:0:0:0:0:1:0:1:0:0:0:0:",
    "Left(Aileron):AILERON:-3:0.2:1:2:0:3:0:0:0:1:0:1:0:0:0:0:",
    "Inner(Flap):FLAP:2:0.2:0.5:0:0:3:0:0:0:0:1:0:0:0:0:0:",
    "Brake(Spoiler):SPOILER:2:0.4:0.5:0:0:0:0:0:0:1:0:0:0:0:0:0:",
    "Wing(Elevon):ELEVON:4:0.1:-2:10:0:0:0:0:0:1:0:0:0:0:0:0:",
    "Vee(Ruddervator):RUDDERVATOR:0:1:-11:0:0:35:0:0:0:0:1:0:0:0:0:0:",
    "Door(Custom):CUSTOMH:1:0:2.5:0:0:90:0:0:6E:0:0:0:0:0:0:0:",
    "Nose(Wheel):WHEEL:0.5:-0.25:3:0:0:0:0:0:0:0:0:0:0:1:0:1:",
    "My Gear(Gear):GEAR:1.25:-0.4:2.0:0:0:0:0:10:0:1:0:0:0:0:0:1:",
};

// Defaults are the shared library and motion lines, so a plain call builds bytes that Read can
// name with the same defaults.
std::string Build(SdlKind kind, const BuildList& list, const MacroLibrary& library = kLibrary,
                  const std::vector<std::string>& motions = kMotions) {
    MotionFileSource source(MotionFileLines{true, motions});
    return AssembleSdlBytes(kind, list, library, source);
}

// Returns the reader's result as it is, for tests that expect a refusal.
Result<BuildList> Read(std::string_view bytes, SdlKind kind, const MacroLibrary& library = kLibrary,
                       const std::vector<std::string>& motions = kMotions) {
    MotionFileSource source(MotionFileLines{true, motions});
    return ReadSdlBuildList(bytes, kind, library, source);
}

// On refusal, records a non-fatal failure that gives the offset (0 when none is given) and the
// cause. It then returns an empty list, so the caller's comparisons fail as well.
BuildList ReadBack(std::string_view bytes, SdlKind kind, const MacroLibrary& library = kLibrary,
                   const std::vector<std::string>& motions = kMotions) {
    auto read = Read(bytes, kind, library, motions);
    if (!read) {
        ADD_FAILURE() << "refused at " << read.failure().offset.value_or(0) << ": " << read.failure().cause;
        return {};
    }
    return *read;
}

// An aircraft list may name any entry, and a scenery list only entries outside the aircraft
// section, which here are the SCENERY and TIMERS rows.
std::vector<std::string> NamesOffered(SdlKind kind) {
    std::vector<std::string> names;
    for (const MacroEntry& entry : kLibrary.entries) {
        if (kind == SdlKind::Aircraft || entry.section != LibrarySection::Aircraft) names.push_back(entry.name);
    }
    return names;
}

// A random build list as a window could hold it: any offered macro, either
// condition, limits anywhere in and beyond the word range, edited timer values.
BuildList RandomList(SdlKind kind, std::mt19937& random) {
    const auto names = NamesOffered(kind);
    std::uniform_int_distribution<std::size_t> pick(0, names.size() - 1);
    std::uniform_int_distribution<int> count(1, 12);
    // Spans past -32767 and 32767 on both sides, so that clamping on build and on read is
    // exercised.
    std::uniform_int_distribution<int> limit(-40000, 40000);
    // Timer values are drawn over 0 to 65535, not over the range used for limits.
    std::uniform_int_distribution<int> timerValue(0, 65535);
    BuildList list;
    for (int i = count(random); i > 0; --i) {
        const std::string& name = names[pick(random)];
        // Every item gets a limit record, so names repeat and entries that take no limits still
        // get records; the round trip must hold regardless.
        list.items.push_back({name, random() % 2 ? "(TRUE)" : "(FALSE)"});
        if (name == "Blink(Timer)") {
            list.limits.push_back({name, std::to_string(timerValue(random)), std::to_string(timerValue(random))});
        } else if (random() % 4 == 0) {
            // About one in four non-timer items gets a fractional pair, -0.3 and a value ending in
            // .7.
            list.limits.push_back({name, "-0.3", std::to_string(limit(random)) + ".7"});
        } else {
            list.limits.push_back({name, std::to_string(limit(random)), std::to_string(limit(random))});
        }
    }
    return list;
}

// The fixed seed makes each round repeatable. Bytes are compared rather than lists because the
// read list holds the values the bytes give, not the random texts.
TEST(SdlReader, TheListReadFromAnSdlBuildsThatSdlAgainByteForByte) {
    std::mt19937 random(16);
    for (const SdlKind kind : {SdlKind::Aircraft, SdlKind::Scenery}) {
        for (int round = 0; round < 150; ++round) {
            const std::string sdl = Build(kind, RandomList(kind, random));
            const BuildList read = ReadBack(sdl, kind);
            ASSERT_EQ(HexBytes(Build(kind, read)), HexBytes(sdl)) << "round " << round;
            // And through its list file, as import writes it and build --from reads it.
            const auto items = ParseListFile(FormatListFile(read, kind, kLibrary), kind);
            const auto reopened = BuildListOf(*items, kind, kLibrary);
            ASSERT_EQ(HexBytes(Build(kind, *reopened)), HexBytes(sdl)) << "round " << round;
        }
    }
}

// Aircraft-window items, a scenery item, a timer and a motion, with limits only on the
// range-tested entries and the timer.
TEST(SdlReader, NamesEachFragmentWithItsConditionAndLimits) {
    const BuildList list{{{"Lights", "(FALSE)"},
                          {"Gear Down", "(TRUE)"},
                          {"Night", "(FALSE)"},
                          {"Blink(Timer)", "(TRUE)"},
                          {"Wing(Elevon)", "(TRUE)"}},
                         {{"Gear Down", "-1", "40000"}, {"Night", "-0.2", "7"}, {"Blink(Timer)", "61", "99"}}};
    const BuildList read = ReadBack(Build(SdlKind::Aircraft, list), SdlKind::Aircraft);
    EXPECT_EQ(read.items, list.items);
    // The read list carries the values the bytes hold: 40000 comes back as 32767 and -0.2 as
    // -0.25, the timer keeps 61 and 99, and Lights and Wing(Elevon) get no limits.
    EXPECT_EQ(FormatListFile(read, SdlKind::Aircraft, kLibrary),
              "; Quorvel build list: one macro a line, NAME:TRUE or FALSE[:LOWER:UPPER]\r\n"
              "[AIRCRAFT]\r\n"
              "Lights:FALSE\r\n"
              "Gear Down:TRUE:-1:32767\r\n"
              "Night:FALSE:-0.25:7\r\n"
              "Blink(Timer):TRUE:61:99\r\n"
              "Wing(Elevon):TRUE\r\n");
}

// Gear Also has Gear Down's code and test, written in other letter case, and Tail Too(Elevator)
// gets the same motion record as Tail(Elevator). After the inserts, Tail Too is first in the
// library and Gear Also follows Gear Down. The earlier entry wins in both cases: Gear Down is
// read, and Tail Too is read in place of Tail(Elevator).
TEST(SdlReader, TakesTheFirstEntryInLibraryOrderWhereSeveralGiveTheSameBytes) {
    MacroLibrary library = kLibrary;
    library.entries.insert(library.entries.begin() + 1, {"AIRCRAFT", "Gear Also", "0bc8", "RANGE", "5", "6"});
    library.entries.insert(library.entries.begin(), {"AIRCRAFT", "Tail Too(Elevator)", "0", "ELEVATOR", "0", "0"});
    std::vector<std::string> motions = kMotions;
    motions.push_back("Tail Too(Elevator):ELEVATOR:0:0.5:-12.25:5:0:0:0:0:0:1:0:0:0:0:0:0:");
    const BuildList list{{{"Gear Down", "(TRUE)"}, {"Tail(Elevator)", "(TRUE)"}}, {{"Gear Down", "3", "4"}}};
    const BuildList read = ReadBack(Build(SdlKind::Aircraft, list), SdlKind::Aircraft, library, motions);
    EXPECT_EQ(read.items, (std::vector<BuildItem>{{"Gear Down", "(TRUE)"}, {"Tail Too(Elevator)", "(TRUE)"}}));
}

TEST(SdlReader, TriesTheNextNameWhenTheFirstLeadsNowhere) {
    // A hidden wheel begins with the very bytes of a scenery mask on the on-ground bit.
    MacroLibrary library = kLibrary;
    // Put first, so this entry is tried before the wheel; a reading that starts with it must be
    // given up when what follows cannot be named.
    library.entries.insert(library.entries.begin(), {"SCENERY", "On Ground", "07D4", "And", "0001", "0"});
    std::vector<std::string> motions = kMotions;
    motions.push_back("Hidden(Wheel):WHEEL:0.5:-0.25:3:0:0:0:0:0:0:0:0:0:1:1:0:1:");
    library.entries.push_back({"AIRCRAFT", "Hidden(Wheel)", "0", "WHEEL", "0", "0"});
    const BuildList list{{{"Hidden(Wheel)", "(TRUE)"}, {"On Ground", "(TRUE)"}}, {}};
    const std::string sdl = Build(SdlKind::Aircraft, list, library, motions);
    // Pins that the built wheel really starts with these bytes, so the test keeps testing the
    // fallback to the next entry.
    ASSERT_EQ(sdl.substr(0, 18), BytesOf("9F 00 00 00 00 00 39 00 0C 00 D4 07 01 00 0D 00 06 00"));
    EXPECT_EQ(ReadBack(sdl, SdlKind::Aircraft, library, motions).items, list.items);
}

// kGearDown is 16 bytes long, as the refusals at offset 16 below show. Both constants are built
// during static initialisation, so they must stay below kLibrary and kMotions, which are
// initialised before them in this file.
const std::string kGearDown = Build(SdlKind::Aircraft, {{{"Gear Down", "(TRUE)"}}, {{"Gear Down", "0", "100"}}});
const std::string kElevator = Build(SdlKind::Aircraft, {{{"Tail(Elevator)", "(TRUE)"}}, {}});

// Changes one field of the elevator record, so bytes built with the original record no longer
// match what this record builds.
std::vector<std::string> WithChangedElevator() {
    std::vector<std::string> motions = kMotions;
    motions[0] = "Tail(Elevator):ELEVATOR:0:0.5:-12.25:6:0:0:0:0:0:1:0:0:0:0:0:0:";
    return motions;
}

// count copies of the Gear Down fragment placed back to back.
std::string ManyFragments(int count) {
    std::string bytes;
    for (int i = 0; i < count; ++i) bytes += kGearDown;
    return bytes;
}

// Limit records are kept per name. The second Gear Down fragment, built with 3 and 4 while the
// first used 1 and 2, cannot be expressed by the list, so it is kept as an @CODE item holding its
// bytes.
TEST(SdlReader, ItemsOfOneNameShareTheLimitsTheyAreBuiltWith) {
    const std::string second = Build(SdlKind::Aircraft, {{{"Gear Down", "(TRUE)"}}, {{"Gear Down", "3", "4"}}});
    const std::string twice = Build(SdlKind::Aircraft, {{{"Gear Down", "(TRUE)"}}, {{"Gear Down", "1", "2"}}}) + second;
    const BuildList read = ReadBack(twice, SdlKind::Aircraft);
    EXPECT_EQ(read.items, (std::vector<BuildItem>{{"Gear Down", "(TRUE)"}, {"@CODE", "(TRUE)", second}}));
    EXPECT_EQ(HexBytes(Build(SdlKind::Aircraft, read)), HexBytes(twice));
}

// A beacon finished by hand, as the SDK's macro file writes one: a colour
// on the global beacon counter, a variable set and a jump back.
std::string HandWrittenBeacon() {
    // To emits an instruction whose target is the named label, so both tests branch to 'off' at
    // the end, and the last instruction loops back to 'again'.
    return testing::BglAssembler()
        .Op("varbase", {0, 0})
        .To("mask", "off", {testing::kBeaconCounter, 0x0003})
        .Label("again")
        .Op("lcolor", {0xF010})
        .Op("setwrd", {0x0312, 1})
        .To("range", "off", {0x0312, 1, 1})
        .Op("setwrd", {0x0312, 2})
        .To("jump", "again")
        .Label("off")
        .Bytes();
}

// The code item keeps its place between the two macros along with its exact bytes, and the rebuild
// equals the input.
TEST(SdlReader, KeepsHandWrittenCodeAsAnItemThatBuildsBackWhereItStands) {
    const BuildList around{{{"Gear Down", "(TRUE)"}, {"Lights", "(FALSE)"}}, {{"Gear Down", "5", "9"}}};
    const std::string gear = Build(SdlKind::Aircraft, {{around.items[0]}, around.limits});
    const std::string lights = Build(SdlKind::Aircraft, {{around.items[1]}, {}});
    const std::string sdl = gear + HandWrittenBeacon() + lights;
    const BuildList read = ReadBack(sdl, SdlKind::Aircraft);
    ASSERT_EQ(read.items.size(), 3U);
    EXPECT_EQ(read.items[1].code, HandWrittenBeacon());
    EXPECT_EQ(read.items[1].name, "@CODE");
    EXPECT_EQ(HexBytes(Build(SdlKind::Aircraft, read)), HexBytes(sdl));

    // Through its list file, then with a macro added before and after it.
    const std::string listFile = FormatListFile(read, SdlKind::Aircraft, kLibrary);
    // The list file writes the code as an @CODE line followed by its bytes in hex.
    EXPECT_NE(listFile.find("\r\n@CODE:9F00000000003900"), std::string::npos) << listFile;
    auto reopened = *BuildListOf(*ParseListFile(listFile, SdlKind::Aircraft), SdlKind::Aircraft, kLibrary);
    EXPECT_EQ(reopened.items, read.items);
    // Night goes in before the code item and Tail(Elevator) after the last item, and the rebuild
    // places the hand-written bytes unchanged between the new neighbours.
    reopened.items.insert(reopened.items.begin() + 1, {"Night", "(TRUE)"});
    reopened.items.push_back({"Tail(Elevator)", "(TRUE)"});
    reopened.limits.push_back({"Night", "1", "2"});
    const std::string night = Build(SdlKind::Aircraft, {{{"Night", "(TRUE)"}}, {{"Night", "1", "2"}}});
    const std::string tail = Build(SdlKind::Aircraft, {{{"Tail(Elevator)", "(TRUE)"}}, {}});
    EXPECT_EQ(HexBytes(Build(SdlKind::Aircraft, reopened)),
              HexBytes(gear + night + HandWrittenBeacon() + lights + tail));
}

TEST(SdlReader, CodeThatNoMacroMakesBecomesOneItemAndJumpsOutOfItTakeInWhereTheyLand) {
    // A 16-byte fragment that no library entry builds.
    const std::string unknownVariable = BytesOf("24 00 0E 00 C9 0B 00 00 64 00 0D 00 06 00 22 00");
    // A jump over the Gear Down fragment that follows it: that fragment becomes part of the code.
    const std::string overGear = BytesOf("0D 00 14 00") + kGearDown;
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<std::string> motions;
        std::vector<BuildItem> items;
    };
    // Each case must also rebuild byte for byte with its own motion lines. Whatever stays unnamed
    // (an unknown test, an elevator built from an older record, a jump and the Gear Down fragment
    // inside it, the end-of-code word with its trailing bytes) becomes a single @CODE item.
    const Case cases[] = {
        {"a variable no macro tests",
         kGearDown + unknownVariable + kGearDown,
         kMotions,
         {{"Gear Down", "(TRUE)"}, {"@CODE", "(TRUE)", unknownVariable}, {"Gear Down", "(TRUE)"}}},
        {"an animation whose record changed",
         kGearDown + kElevator,
         WithChangedElevator(),
         {{"Gear Down", "(TRUE)"}, {"@CODE", "(TRUE)", kElevator}}},
        {"a jump over a fragment",
         overGear + kGearDown,
         kMotions,
         {{"@CODE", "(TRUE)", overGear}, {"Gear Down", "(TRUE)"}}},
        {"the end-of-code word and what follows it",
         kGearDown + BytesOf("00 00 12 34 56"),
         kMotions,
         {{"Gear Down", "(TRUE)"}, {"@CODE", "(TRUE)", BytesOf("00 00 12 34 56")}}},
    };
    for (const Case& c : cases) {
        const BuildList read = ReadBack(c.bytes, SdlKind::Aircraft, kLibrary, c.motions);
        EXPECT_EQ(read.items, c.items) << c.what;
        EXPECT_EQ(HexBytes(Build(SdlKind::Aircraft, read, kLibrary, c.motions)), HexBytes(c.bytes)) << c.what;
    }
}

// One(Gear) is first in the library and Two(Gear) last. 39 Two items build 78 copies of One's
// code, and naming each copy as One would need 78 items, past the 75 a list holds. The expected
// reading is the one with the fewest items.
TEST(SdlReader, ReadsTheFewestItemsWhenAnEarlierNameSplitsALaterOnesFragment) {
    // A gear of two retraction segments makes the code of a one-segment gear twice.
    MacroLibrary library = kLibrary;
    library.entries.insert(library.entries.begin(), {"AIRCRAFT", "One(Gear)", "0", "GEAR", "0", "0"});
    library.entries.push_back({"AIRCRAFT", "Two(Gear)", "0", "GEAR", "0", "0"});
    std::vector<std::string> motions = kMotions;
    motions.push_back("One(Gear):GEAR:1.25:-0.4:2.0:0:0:0:0:10:0:1:0:0:0:0:0:0:");
    motions.push_back("Two(Gear):GEAR:1.25:-0.4:2.0:0:0:0:0:10:0:1:0:0:0:0:0:8:");
    BuildList list;
    for (int i = 0; i < 39; ++i) list.items.push_back({"Two(Gear)", "(TRUE)"});
    const std::string sdl = Build(SdlKind::Aircraft, list, library, motions);
    const std::string one = Build(SdlKind::Aircraft, {{{"One(Gear)", "(TRUE)"}}, {}}, library, motions);
    ASSERT_EQ(sdl, [&] {
        std::string twice;
        for (int i = 0; i < 78; ++i) twice += one;
        return twice;
    }());
    EXPECT_EQ(ReadBack(sdl, SdlKind::Aircraft, library, motions).items, list.items);
    // Later names of the same code, and entries of one name twice, do not change the reading.
    for (int i = 0; i < 200; ++i) {
        const std::string name = "Copy " + std::to_string(i) + "(Gear)";
        library.entries.push_back({"AIRCRAFT", name, "0", "GEAR", "0", "0"});
        library.entries.push_back({"AIRCRAFT", name, "0", "GEAR", "0", "0"});
        motions.push_back(name + ":GEAR:1.25:-0.4:2.0:0:0:0:0:10:0:1:0:0:0:0:0:8:");
    }
    EXPECT_EQ(ReadBack(sdl, SdlKind::Aircraft, library, motions).items, list.items);
}

// The byte offset where the reading stops and what it found there.
struct ByteFault {
    // Offset into the bytes passed to the reader.
    std::size_t offset;
    std::string cause;
};

struct DamageCase {
    const char* what;
    std::string bytes;
    std::vector<std::string> motions;
    ByteFault problem;
};

class DamagedSdl : public ::testing::TestWithParam<DamageCase> {};

// All refusals here are parse failures whose offset and cause are matched exactly.
TEST_P(DamagedSdl, IsRefusedAtItsFirstUnnamedFragment) {
    const auto& c = GetParam();
    const auto read = Read(c.bytes, SdlKind::Aircraft, kLibrary, c.motions);
    ASSERT_FALSE(read) << c.what;
    EXPECT_EQ(read.failure().operation, FileOperation::Parse) << c.what;
    EXPECT_EQ(read.failure().offset, c.problem.offset) << c.what;
    EXPECT_EQ(read.failure().cause, c.problem.cause) << c.what;
}

// kGearDown ends at byte 16, so each damaged tail is reported there. The empty file is reported at
// 0, and 76 fragments at 76 * 16, just past the last one. A cut fragment's cause names the
// instruction found at that offset.
INSTANTIATE_TEST_SUITE_P(
    SdlReader, DamagedSdl,
    ::testing::Values(
        DamageCase{"cut", kGearDown + kGearDown.substr(0, 12), kMotions, {16, "range 000E 0BC8 0000 0064"}},
        DamageCase{"cut inside a word", kGearDown + "\x24", kMotions, {16, "truncated word: a single byte at the end"}},
        DamageCase{"an unknown word",
                   kGearDown + BytesOf("34 12") + kGearDown,
                   kMotions,
                   {16, "unknown instruction word 1234"}},
        DamageCase{"a jump out of the file", kGearDown + BytesOf("0D 00 08 00"), kMotions, {16, "jump 0008"}},
        DamageCase{"an empty file", "", kMotions, {0, "the file is empty"}},
        DamageCase{"76 fragments",
                   ManyFragments(76),
                   kMotions,
                   {76 * 16, "the SDL holds more than 75 fragments, more than a build list holds"}}));

// 75 fragments is the most a build list takes, mirroring the 76-fragment refusal.
TEST(SdlReader, TakesSeventyFiveFragments) {
    EXPECT_EQ(ReadBack(ManyFragments(75), SdlKind::Aircraft).items.size(), 75U);
}

// The message gives the offset both in decimal and as four hex digits, 16 (0010), and then the
// reader's cause.
TEST(SdlReader, RefusesAFileNamingItTheOffsetAndTheInstruction) {
    testing::TempProgramFolder folder;
    folder.Write("AIR_Cub.sdl", kGearDown + BytesOf("34 12"));
    MotionFileSource motions(MotionFileLines{true, kMotions});
    const auto path = folder.path() / "AIR_Cub.sdl";
    const auto read = ReadSdlFile(path, SdlKind::Aircraft, kLibrary, motions);
    ASSERT_FALSE(read);
    EXPECT_EQ(read.failure().file, path);
    EXPECT_EQ(SdlReadMessage(read.failure()),
              (Message{"The SDL " + path.string() +
                           " cannot be read back into a build list:\nat byte 16 (0010), no macro of the library "
                           "makes the code found there: unknown instruction word 1234",
                       "SDL Read Error", MessageIcon::Error}));
}

// Only the file name's own prefix counts, and with case: SCE_ gives scenery, while a lower-case
// sce_ or a SCE_ directory leaves the default, aircraft.
TEST(SdlReader, TellsTheKindByTheFileName) {
    EXPECT_EQ(KindOfSdlOrAircraft("/x/SCE_Bridge.sdl"), SdlKind::Scenery);
    EXPECT_EQ(KindOfSdlOrAircraft("/x/AIR_Cub.sdl"), SdlKind::Aircraft);
    EXPECT_EQ(KindOfSdlOrAircraft("/SCE_x/sce_Bridge.sdl"), SdlKind::Aircraft);
}

}  // namespace
}  // namespace quorvel
