/*
 * Checks the bytes that AssembleSdlBytes writes for macro entries named in a build list. A
 * parameterised suite runs one entry per case against an exact hex string, and separate tests
 * cover concatenation, duplicates, unknown names and bad input. Each case builds a MacroLibrary
 * from the given entries and a BuildList of (name, condition) pairs plus limit records, then
 * compares hex renderings so a mismatch prints readable words. An empty expected string means the
 * entry writes nothing for that kind of build.
 */
#include "sdl/code/assembler.h"

#include <gtest/gtest.h>

#include "core/build_error.h"
#include "core/fatal_error.h"
#include "support/sdl_test_support.h"

namespace quorvel {
namespace {

using testing::BytesOf;
using testing::HexBytes;

// The hex word in the third field is the tested variable; it shows up little-endian in the
// expected bytes, so 0BC8 is written as C8 0B. The last two fields are the mask word for And
// entries and are ignored for Range entries, which take their limits from the build list instead.
const MacroEntry kRange{"AIRCRAFT", "Gear Down", "0BC8", "Range", "0", "100"};
const MacroEntry kMask{"AIRCRAFT", "Lights", "0BC8", "And", "0004", "0"};
const MacroEntry kSpecialRange{"AIRCRAFT", "Smoke(Special)", "1234", "SPECIALR", "1", "5"};
const MacroEntry kSpecialMask{"AIRCRAFT", "Strobe(Special)", "1234", "SPECIALA", "0002", "0"};
// Differs from kSpecialRange only in the case of its type text; the expected bytes show it is not
// treated as special and keeps 1234.
const MacroEntry kMixedCaseSpecial{"AIRCRAFT", "Odd(Special)", "1234", "SpecialR", "1", "5"};
const MacroEntry kSceneryRange{"SCENERY", "Night", "028C", "Range", "1", "2"};
const MacroEntry kSceneryMask{"SCENERY", "Beacon", "028C", "And", "0001", "0"};
const MacroEntry kTimer{"TIMERS", "Blink(Timer)", "FF", "Range", "60", "100"};
const MacroEntry kElevator{"AIRCRAFT", "Tail(Elevator)", "0", "ELEVATOR", "0", "0"};

// Each call starts from empty motion-file lines, so the output depends only on the entries, the
// build list and the kind.
std::string Assemble(SdlKind kind, const std::vector<MacroEntry>& entries, const BuildList& list) {
    MotionFileSource motions(MotionFileLines{});
    return AssembleSdlBytes(kind, list, MacroLibrary{entries}, motions);
}

// condition is the exact text placed in the build list; bytes is a space-separated hex string, and
// an empty one means no output at all.
struct FragmentCase {
    const char* what;
    SdlKind kind;
    MacroEntry entry;
    const char* condition;
    std::vector<LimitRecord> limits;
    const char* bytes;
};

class Fragment : public ::testing::TestWithParam<FragmentCase> {};

TEST_P(Fragment, IsWrittenByteForByte) {
    const auto& c = GetParam();
    // A build list with a single line naming the entry, plus the case's limit records.
    const BuildList list{{{c.entry.name, c.condition}}, c.limits};
    EXPECT_EQ(HexBytes(Assemble(c.kind, {c.entry}, list)), HexBytes(BytesOf(c.bytes))) << c.what;
}

const auto kAir = SdlKind::Aircraft;
const auto kSce = SdlKind::Scenery;

// In an aircraft build, the true/false difference is a 4-byte tail before the final word, and the
// second word counts the fragment's bytes: "mask false" is 10 bytes with distance 000A, while
// "mask true" is 12 with 000C. Range limits are clamped to a signed word (-40000 becomes 8000 and
// 40000 becomes 7FFF), and text is read up to its leading number (" 10.5kg" gives 000A, "x" gives
// 0000). Timer values are not clamped: 40000 is written as 9C40. Scenery entries in an aircraft
// build, and timers, gain a six-byte 9F prefix.
INSTANTIATE_TEST_SUITE_P(
    Assembler, Fragment,
    ::testing::Values(
        FragmentCase{"range true",
                     kAir,
                     kRange,
                     "(TRUE)",
                     {{"Gear Down", "0", "100"}},
                     "24 00 0E 00 C8 0B 00 00 64 00 0D 00 06 00 22 00"},
        FragmentCase{
            "range false", kAir, kRange, "(FALSE)", {{"Gear Down", "0", "100"}}, "24 00 0C 00 C8 0B 00 00 64 00 22 00"},
        FragmentCase{"mask true", kAir, kMask, "(TRUE)", {}, "39 00 0C 00 C8 0B 04 00 0D 00 06 00 22 00"},
        FragmentCase{"mask false", kAir, kMask, "(FALSE)", {}, "39 00 0A 00 C8 0B 04 00 22 00"},
        FragmentCase{
            "mask ignores limits", kAir, kMask, "(FALSE)", {{"Lights", "7", "9"}}, "39 00 0A 00 C8 0B 04 00 22 00"},
        FragmentCase{"negative limits",
                     kAir,
                     kRange,
                     "(FALSE)",
                     {{"Gear Down", "-1", "-16383"}},
                     "24 00 0C 00 C8 0B FE FF 00 C0 22 00"},
        FragmentCase{"limits beyond the word",
                     kAir,
                     kRange,
                     "(FALSE)",
                     {{"Gear Down", "-40000", "40000"}},
                     "24 00 0C 00 C8 0B 00 80 FF 7F 22 00"},
        FragmentCase{"limit texts read as leading numbers",
                     kAir,
                     kRange,
                     "(FALSE)",
                     {{"Gear Down", " 10.5kg", "x"}},
                     "24 00 0C 00 C8 0B 0A 00 00 00 22 00"},
        FragmentCase{"range without limit record", kAir, kRange, "(FALSE)", {}, "24 00 0C 00 C8 0B 00 00 00 00 22 00"},
        FragmentCase{"special range tests 0060",
                     kAir,
                     kSpecialRange,
                     "(TRUE)",
                     {{"Smoke(Special)", "1", "5"}},
                     "24 00 0E 00 60 00 01 00 05 00 0D 00 06 00 22 00"},
        FragmentCase{"special mask tests 0060", kAir, kSpecialMask, "(FALSE)", {}, "39 00 0A 00 60 00 02 00 22 00"},
        FragmentCase{"special range false",
                     kAir,
                     kSpecialRange,
                     "(FALSE)",
                     {{"Smoke(Special)", "1", "5"}},
                     "24 00 0C 00 60 00 01 00 05 00 22 00"},
        FragmentCase{
            "special mask true", kAir, kSpecialMask, "(TRUE)", {}, "39 00 0C 00 60 00 02 00 0D 00 06 00 22 00"},
        FragmentCase{"scenery mask true in a scenery build",
                     kSce,
                     kSceneryMask,
                     "(TRUE)",
                     {},
                     "39 00 0C 00 8C 02 01 00 0D 00 06 00 22 00"},
        FragmentCase{"scenery mask false in a scenery build",
                     kSce,
                     kSceneryMask,
                     "(FALSE)",
                     {},
                     "39 00 0A 00 8C 02 01 00 22 00"},
        FragmentCase{"limits beyond 64 bits and the double range",
                     kAir,
                     kRange,
                     "(FALSE)",
                     {{"Gear Down", "-99999999999999999999", std::string(400, '9')}},
                     "24 00 0C 00 C8 0B 00 80 FF 7F 22 00"},
        FragmentCase{"mixed-case special keeps its variable",
                     kAir,
                     kMixedCaseSpecial,
                     "(FALSE)",
                     {{"Odd(Special)", "1", "5"}},
                     "24 00 0C 00 34 12 01 00 05 00 22 00"},
        FragmentCase{"special in a scenery build", kSce, kSpecialRange, "(TRUE)", {{"Smoke(Special)", "1", "5"}}, ""},
        FragmentCase{"scenery macro in an aircraft build",
                     kAir,
                     kSceneryRange,
                     "(FALSE)",
                     {{"Night", "1", "2"}},
                     "9F 00 00 00 00 00 24 00 0C 00 8C 02 01 00 02 00 22 00"},
        FragmentCase{"scenery macro in a scenery build",
                     kSce,
                     kSceneryRange,
                     "(FALSE)",
                     {{"Night", "1", "2"}},
                     "24 00 0C 00 8C 02 01 00 02 00 22 00"},
        FragmentCase{"aircraft timer",
                     kAir,
                     kTimer,
                     "(FALSE)",
                     {{"Blink(Timer)", "60", "100"}},
                     "9F 00 00 00 00 00 24 00 0E 00 FC 05 00 00 3C 00 0D 00 1C 00 9F 00 00 00 00 00 24 00 10 00 "
                     "FC 05 64 00 FE 7F 7E 00 FC 05 00 00 22 00"},
        FragmentCase{"scenery timer",
                     kSce,
                     kTimer,
                     "(TRUE)",
                     {{"Blink(Timer)", "60", "100"}},
                     "24 00 0E 00 FC 05 00 00 3C 00 0D 00 16 00 24 00 10 00 FC 05 64 00 FE 7F 7E 00 FC 05 00 00 "
                     "22 00"},
        FragmentCase{"timer values rounded, not clamped",
                     kSce,
                     kTimer,
                     "(TRUE)",
                     {{"Blink(Timer)", " 10.5 ", "40000"}},
                     "24 00 0E 00 FC 05 00 00 0A 00 0D 00 16 00 24 00 10 00 FC 05 40 9C FE 7F 7E 00 FC 05 00 00 "
                     "22 00"},
        FragmentCase{"timer values beyond 32 bits keep the first four hex digits",
                     kSce,
                     kTimer,
                     "(TRUE)",
                     {{"Blink(Timer)", "100000000000000000000", "-3"}},
                     "24 00 0E 00 FC 05 00 00 BC 56 0D 00 16 00 24 00 10 00 FC 05 FF FF FE 7F 7E 00 FC 05 00 00 "
                     "22 00"},
        FragmentCase{"timer without limit record",
                     kSce,
                     kTimer,
                     "(TRUE)",
                     {},
                     "24 00 0E 00 FC 05 00 00 00 00 0D 00 16 00 24 00 10 00 FC 05 00 00 FE 7F 7E 00 FC 05 00 00 "
                     "22 00"},
        FragmentCase{"unknown condition text", kAir, kRange, "(MAYBE)", {{"Gear Down", "0", "100"}}, ""},
        FragmentCase{"motion in a scenery build", kSce, kElevator, "(TRUE)", {}, ""}));

// The second record for Gear Down (3, 4) wins, so both Gear Down fragments carry 0003 and 0004.
// The Lights mask between them is unaffected by limits.
TEST(Assembler, ConcatenatesFragmentsAndUsesTheLastLimitsOfAName) {
    const BuildList list{{{"Gear Down", "(FALSE)"}, {"Lights", "(FALSE)"}, {"Gear Down", "(FALSE)"}},
                         {{"Gear Down", "1", "2"}, {"Gear Down", "3", "4"}}};
    EXPECT_EQ(HexBytes(Assemble(kAir, {kRange, kMask}, list)),
              HexBytes(BytesOf("24 00 0C 00 C8 0B 03 00 04 00 22 00 39 00 0A 00 C8 0B 04 00 22 00 "
                               "24 00 0C 00 C8 0B 03 00 04 00 22 00")));
}

// The second entry's variable 0001 never appears, so lookup stops at the first entry with the
// name. The line naming "Nowhere" adds no bytes and raises no error.
TEST(Assembler, UsesTheFirstEntryOfADuplicatedNameAndSkipsUnknownNames) {
    MacroEntry later = kRange;
    later.variable = "0001";
    const BuildList list{{{"Nowhere", "(TRUE)"}, {"Gear Down", "(FALSE)"}}, {{"Gear Down", "0", "100"}}};
    EXPECT_EQ(HexBytes(Assemble(kAir, {kRange, later}, list)),
              HexBytes(BytesOf("24 00 0C 00 C8 0B 00 00 64 00 22 00")));
}

// Unlike range limits, which take a leading number, a timer value must be wholly numeric. The
// empty text and "1.2.3" are refused too. The message quotes the offending text verbatim.
TEST(Assembler, RefusesATimerValueThatIsNotANumber) {
    for (const char* bad : {"abc", "12abc", "", "1.2.3"}) {
        const BuildList list{{{"Blink(Timer)", "(TRUE)"}}, {{"Blink(Timer)", "60", bad}}};
        try {
            Assemble(kAir, {kTimer}, list);
            ADD_FAILURE() << "no error for \"" << bad << "\"";
        } catch (const BuildError& error) {
            EXPECT_EQ(error.message(),
                      (Message{std::string("The timer Blink(Timer) has a value that is not a number: \"") + bad + "\"",
                               "SDL Build Error", MessageIcon::Error}));
        }
    }
}

// A non-hex digit in a macro word raises FatalError rather than the user-facing BuildError used
// for bad timer values.
TEST(Assembler, AWordThatIsNotHexEndsTheProgram) {
    MacroEntry bad = kMask;
    bad.value1 = "00G4";
    EXPECT_THROW(Assemble(kAir, {bad}, BuildList{{{"Lights", "(TRUE)"}}, {}}), FatalError);
}

}  // namespace
}  // namespace quorvel
