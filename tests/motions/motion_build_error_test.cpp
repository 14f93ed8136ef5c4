/*
 * Checks that the four motion generators stop the build with a BuildError when motions.dat cannot
 * give them a usable record, and that each message names the motion. Members pairs each generator
 * with a record it accepts and the same record one field short. Refusal runs one generator on
 * prepared MotionFileLines and returns the thrown message, or nullopt when nothing was thrown. It
 * also checks that no word was written before the throw. The tests cover a file that is not found,
 * a path that is a directory, a record under another name, a short record, and gear option values
 * outside their range.
 */
#include <gtest/gtest.h>

#include <functional>

#include "core/build_error.h"
#include "motion_bytes.h"
#include "motions/motion_generators.h"
#include "support/temp_folder.h"

namespace quorvel {
namespace {

using testing::MotionLines;

using Generator = std::function<void(WordWriter&, const MotionFileLines&)>;

// One generator under test, keyed by the full motion name that opens its records.
struct Member {
    std::string name;
    Generator generate;
    // A usable record and the same record one field short.
    std::string record;
    std::string shortRecord;
};

// The order matters to the tests below: Members()[0] is Tail(Elevator) and back() is Main(Gear).
std::vector<Member> Members() {
    return {
        {"Tail(Elevator)",
         [](WordWriter& out, const MotionFileLines& m) {
             EmitSurfaceMotion(out, m, "Tail(Elevator)", MacroShape::Elevator);
         },
         "Tail(Elevator):ELEVATOR:0:0.5:-12.25:5:0:0:0:0:0:1:0:0:",
         "Tail(Elevator):ELEVATOR:0:0.5:-12.25:5:0:0:0:0:0:1:0:"},
        {"Door(Custom)",
         [](WordWriter& out, const MotionFileLines& m) {
             EmitCustomMotion(out, m, "Door(Custom)", MacroShape::CustomH);
         },
         "Door(Custom):CUSTOMH:1:0:2.5:0:0:90:0:0:6E:0:0:0:0:", "Door(Custom):CUSTOMH:1:0:2.5:0:0:90:0:0:6E:0:0:0:"},
        {"Nose(Wheel)", [](WordWriter& out, const MotionFileLines& m) { EmitWheelMotion(out, m, "Nose(Wheel)"); },
         "Nose(Wheel):WHEEL:0.5:-0.25:3:0:0:0:0:0:0:0:0:0:0:1:0:1:",
         "Nose(Wheel):WHEEL:0.5:-0.25:3:0:0:0:0:0:0:0:0:0:0:1:0:"},
        {"Main(Gear)", [](WordWriter& out, const MotionFileLines& m) { GenerateGearCode(out, m, "Main(Gear)"); },
         "Main(Gear):GEAR:1:2:3:0:0:0:0:10:0:1:0:0:0:0:0:0:", "Main(Gear):GEAR:1:2:3:0:0:0:0:10:0:1:0:0:0:0:0:"},
    };
}

// Runs the generator and gives the message it stopped the build with.
std::optional<Message> Refusal(const Member& member, const MotionFileLines& motions) {
    // A new writer is made for each call, so the size check sees only this generator's output.
    WordWriter out;
    try {
        member.generate(out, motions);
    } catch (const BuildError& error) {
        // A refusal must come before anything is emitted. The check runs only when a BuildError is
        // thrown.
        EXPECT_EQ(out.size(), 0u) << member.name;
        return error.message();
    }
    // Any exception other than BuildError propagates and fails the test instead of being read as a
    // refusal.
    return std::nullopt;
}

// Every build stop shares this title and the Error icon, so only the text differs between cases.
Message BuildStop(const std::string& text) { return {text, "SDL Build Error", MessageIcon::Error}; }

TEST(MotionBuildError, UnusableRecordsStopTheBuildNamingTheMotion) {
    for (const auto& member : Members()) {
        // The complete record must build first, which shows that the later refusals come from the
        // change made to it and not from the base record.
        EXPECT_EQ(Refusal(member, MotionLines({member.record})), std::nullopt) << member.name;
        // A default MotionFileLines, unlike MotionLines which sets its first member true, is taken
        // as a motions.dat that was not found.
        EXPECT_EQ(Refusal(member, MotionFileLines{}),
                  BuildStop("Unable to find motions.dat file to build the motion " + member.name));
        // Prefixing "Other" gives the name OtherTail(Elevator), which must not match
        // Tail(Elevator) even though it ends with it.
        EXPECT_EQ(Refusal(member, MotionLines({"Other" + member.record})),
                  BuildStop("The motion " + member.name + " has no record in motions.dat"));
        // The short record lacks only its last field, so the incompleteness check counts fields
        // and does not only look for the name.
        EXPECT_EQ(Refusal(member, MotionLines({member.shortRecord})),
                  BuildStop("The record of the motion " + member.name + " in motions.dat is incomplete"));
    }
}

// A motions.dat that is there but cannot be read is named with its cause, not
// called missing.
TEST(MotionBuildError, AMotionFileThatCannotBeReadIsNamedWithItsCause) {
    // A directory named motions.dat makes reading fail for a reason other than absence.
    const testing::TempProgramFolder folder;
    std::filesystem::create_directory(folder.path() / "motions.dat");
    // The expected text is the reader's cause, a newline, then the sentence naming the motion.
    const std::string cause = (folder.path() / "motions.dat").string() + ": not a regular file";
    for (const auto& member : Members()) {
        EXPECT_EQ(Refusal(member, ReadMotionFileLines(folder.path())),
                  BuildStop(cause + "\nThe motion " + member.name + " cannot be built without it."));
    }
    // Once the directory is removed, the same reader reports the file as missing rather than
    // unreadable.
    std::filesystem::remove(folder.path() / "motions.dat");
    EXPECT_EQ(Refusal(Members()[0], ReadMotionFileLines(folder.path())),
              BuildStop("Unable to find motions.dat file to build the motion Tail(Elevator)"));
}

TEST(MotionBuildError, GearOptionsOutsideTheirRangeAreRefused) {
    const Member gear = Members().back();
    const Message refused =
        BuildStop("The record of the motion Main(Gear) in motions.dat holds gear options that cannot be built");
    // The base holds the first 16 fields. Each case adds the rotating flag and the options value,
    // and then a closing colon, for 18 fields in all.
    const std::string base = "Main(Gear):GEAR:1:2:3:0:0:0:0:10:0:1:0:0:0:0:";
    const struct {
        std::string rotatingAndOptions;
        bool refusedExpected;
    } cases[] = {{"0:0", false}, {"1:255", false}, {"0:255.4", false}, {"2:0", true},    {":0", true},
                 {"1 :0", true}, {"0:256", true},  {"0:-1", true},     {"0:255.6", true}};
    for (const auto& c : cases) {
        const auto message = Refusal(gear, MotionLines({base + c.rotatingAndOptions + ":"}));
        if (c.refusedExpected) {
            EXPECT_EQ(message, refused) << c.rotatingAndOptions;
        } else {
            EXPECT_EQ(message, std::nullopt) << c.rotatingAndOptions;
        }
    }
}

}  // namespace
}  // namespace quorvel
