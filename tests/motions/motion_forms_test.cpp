/*
 * Tests the four motion forms (surface, custom, wheel and gear) along two paths. The first path
 * composes a form into an eighteen-field record line and fills a form back from such a line. The
 * second path goes from editor to generator: BuildXMotion writes the record into motions.dat,
 * Motions reads the file again, and an Emit or Generate function writes bytes into a WordWriter.
 * The helpers at the top return the worked forms whose records are written out in full in the
 * first test. The generator tests compare the writer's bytes with fixed byte strings built by the
 * Bytes, WordBytes and Join helpers.
 */
#include <gtest/gtest.h>

#include <functional>

#include "motion_bytes.h"
#include "motion_editor_fixture.h"
#include "motions/custom_form.h"
#include "motions/gear_form.h"
#include "motions/motion_generators.h"
#include "motions/surface_form.h"
#include "motions/wheel_form.h"

namespace quorvel {
namespace {

using motion_editor::Side;
using testing::Bytes;
using testing::HexBytes;
using testing::Join;
using testing::WordBytes;

// The type is left at its default, and it composes as "(Elevator):ELEVATOR", as the first row
// below shows.
SurfaceForm ElevatorTail() {
    SurfaceForm form;
    form.name = "Tail";
    form.x = "0";
    form.y = "0.5";
    form.z = "-12.25";
    form.sweep = "5";
    form.bank = "0";
    return form;
}

// The axis is left at its default, and the record comes out as CUSTOMH, the same kind that axis 2
// gives in EachAngleBoxLandsInTheFieldItsAxisNames.
CustomForm HeadingDoor() {
    CustomForm form;
    form.name = "Door";
    form.x = "1";
    form.y = "0";
    form.z = "2.5";
    form.variable = "6E";
    form.left = "0";
    form.right = "90";
    form.partRotation = "0";
    return form;
}

// The record ends "1:0:1:": field 18 is 1 because the wheel is steerable, and field 16 is 1 with
// rudderSteering left at its default, while the fill test below shows that 0 there selects aileron
// steering.
WheelForm SteerableNose() {
    WheelForm form;
    form.name = "Nose";
    form.x = "0.5";
    form.y = "-0.25";
    form.z = "3";
    form.spinBank = "0";
    form.steerPitch = "0";
    form.steerable = true;
    return form;
}

// Front delay makes field 18, the option bitmap, equal 1. The heading of 10 goes to field 10.
GearForm FrontDelayGear() {
    GearForm form;
    form.name = "My Gear";
    form.x = "1.25";
    form.y = "-0.4";
    form.z = "2.0";
    form.heading = "10";
    form.bank = "0";
    form.delay = GearDelay::Front;
    return form;
}

// Each worked record: composed from its form, and filled into a form fresh
// from Initialise (options at their defaults) that then composes it again.
TEST(MotionForms, EachWorkedRecordComposesAndFillsBack) {
    // Each fill lambda sets options that the record does not hold before calling Fill. The
    // composed line can only match the record if Fill overwrote those options from its fields.
    struct Row {
        std::string expected;
        std::function<std::string()> compose;
        std::function<std::string(const std::string&)> fillAndCompose;
    };
    const Row rows[] = {
        {"Tail(Elevator):ELEVATOR:0:0.5:-12.25:5:0:0:0:0:0:1:0:0:0:0:0:0:",
         [] { return ComposeSurfaceRecord(ElevatorTail()).Line(); },
         [](const std::string& record) {
             SurfaceForm form;
             form.name = "Tail";
             form.side = Side::Right;
             form.reverse = true;
             FillSurfaceForm(form, record);
             return ComposeSurfaceRecord(form).Line();
         }},
        {"Door(Custom):CUSTOMH:1:0:2.5:0:0:90:0:0:6E:0:0:0:0:0:0:0:",
         [] { return ComposeCustomRecord(HeadingDoor()).Line(); },
         [](const std::string& record) {
             CustomForm form;
             form.name = "Door";
             form.reverse = true;
             FillCustomForm(form, record);
             return ComposeCustomRecord(form).Line();
         }},
        {"Nose(Wheel):WHEEL:0.5:-0.25:3:0:0:0:0:0:0:0:0:0:0:1:0:1:",
         [] { return ComposeWheelRecord(SteerableNose()).Line(); },
         [](const std::string& record) {
             WheelForm form;
             form.name = "Nose";
             form.rudderSteering = false;
             form.hide = form.reverseSpin = form.reverseSteering = true;
             FillWheelForm(form, record);
             return ComposeWheelRecord(form).Line();
         }},
        {"My Gear(Gear):GEAR:1.25:-0.4:2.0:0:0:0:0:10:0:1:0:0:0:0:0:1:",
         [] { return ComposeGearRecord(FrontDelayGear()).Line(); },
         [](const std::string& record) {
             GearForm form;
             form.name = "My Gear";
             form.side = Side::Right;
             form.rotating = form.retract180 = form.reverseRotation = form.reverseRetraction = true;
             FillGearForm(form, record);
             return ComposeGearRecord(form).Line();
         }},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(row.compose(), row.expected);
        EXPECT_EQ(row.fillAndCompose(row.expected), row.expected);
    }
}

// A flag field is applied only when it reads exactly "0" or "1". Field 14 holds "x" here, so
// reverse stays true, while fields 12 and 13 (left and right) are both 0 and clear the side.
TEST(MotionForms, FlagsOtherThanOneAndZeroLeaveTheirControls) {
    SurfaceForm surface;
    surface.reverse = true;
    FillSurfaceForm(surface, "T(Elevator):ELEVATOR:1:2:3:4:0:5:0:0:0:0:0:x:0:0:0:0:");
    EXPECT_EQ(surface.side, Side::None) << "left cleared, right cleared: no side is selected";
    EXPECT_TRUE(surface.reverse);
    // Both fields 12 and 13 are 1 here; the right side wins because it is applied second.
    FillSurfaceForm(surface, "T(Elevator):ELEVATOR:1:2:3:4:0:5:0:0:0:1:1:0:0:0:0:0:");
    EXPECT_EQ(surface.side, Side::Right) << "right is applied after left";

    WheelForm wheel;
    FillWheelForm(wheel, "N(Wheel):WHEEL:1:2:3:0:0:0:0:0:0:0:0:1:1:0:1:1:");
    EXPECT_FALSE(wheel.rudderSteering) << "0 selects Aileron Steering";
    EXPECT_TRUE(wheel.reverseSpin && wheel.hide && wheel.reverseSteering && wheel.steerable);

    GearForm gear;
    gear.rotating = true;
    // The only value that is neither 0 nor 1 is the 2 in field 17, and rotating keeps its true.
    // Field 13 is 1, which gives the right side.
    FillGearForm(gear, "G(Gear):GEAR:1:2:3:0:0:0:0:0:0:0:1:0:0:0:2:0:");
    EXPECT_TRUE(gear.rotating);
    EXPECT_EQ(gear.side, Side::Right);
}

// The axis decides which fields the variable and the two angle boxes fill. With left=10 and
// right=20: axis 1 puts the variable in field 7, right in field 8 and left in field 10; axis 2
// puts left in field 6, right in field 8 and the variable in field 11; axis 3 puts right in field
// 6, the variable in field 9 and left in field 10.
TEST(MotionForms, EachAngleBoxLandsInTheFieldItsAxisNames) {
    CustomForm form = HeadingDoor();
    form.left = "10";
    form.right = "20";
    const auto fields = [&form](int axis) {
        form.axis = axis;
        const std::string line = ComposeCustomRecord(form).Line();
        return MotionRecordField(line, 2) + " pitch " + MotionRecordField(line, 6) + "/" + MotionRecordField(line, 7) +
               " bank " + MotionRecordField(line, 8) + "/" + MotionRecordField(line, 9) + " heading " +
               MotionRecordField(line, 10) + "/" + MotionRecordField(line, 11);
    };
    EXPECT_EQ(fields(1), "CUSTOMP pitch 0/6E bank 20/0 heading 10/0");
    EXPECT_EQ(fields(2), "CUSTOMH pitch 10/0 bank 20/0 heading 0/6E");
    EXPECT_EQ(fields(3), "CUSTOMB pitch 20/0 bank 0/6E heading 10/0");

    for (int axis = 1; axis <= 3; ++axis) {
        form.axis = axis;
        const std::string line = ComposeCustomRecord(form).Line();
        CustomForm filled;
        // The filled form is given the same axis before Fill, and with it Fill recovers all three
        // boxes.
        filled.axis = axis;
        FillCustomForm(filled, line);
        EXPECT_EQ(filled.variable + " " + filled.left + " " + filled.right, "6E 10 20") << axis;
    }
}

// The bitmap is the delay's value plus 8 for a 180 retract. None is 0, Front 1, Back 2 and
// FrontAndBack 4, so Back with 180 gives 2 + 8 = 10. Retract stays enabled only while there is no
// delay, yet the 180 bit survives a round trip under any delay.
TEST(MotionForms, GearBitmapCarriesTheDelayAndThe180BitWhateverTheDelay) {
    struct Row {
        GearDelay delay;
        bool retract180;
        int bitmap;
    };
    const Row rows[] = {{GearDelay::None, false, 0},        {GearDelay::None, true, 8},
                        {GearDelay::Front, false, 1},       {GearDelay::Front, true, 9},
                        {GearDelay::Back, true, 10},        {GearDelay::FrontAndBack, false, 4},
                        {GearDelay::FrontAndBack, true, 12}};
    for (const Row& row : rows) {
        GearForm form = FrontDelayGear();
        form.delay = row.delay;
        form.retract180 = row.retract180;
        EXPECT_EQ(GearOptionBitmap(form), row.bitmap);
        const std::string line = ComposeGearRecord(form).Line();
        EXPECT_EQ(MotionRecordField(line, 18), std::to_string(row.bitmap));
        GearForm filled;
        FillGearForm(filled, line);
        EXPECT_EQ(filled.delay, row.delay) << row.bitmap;
        EXPECT_EQ(filled.retract180, row.retract180) << row.bitmap;
        EXPECT_EQ(RetractEnabled(filled), row.delay == GearDelay::None) << row.bitmap;
    }
}

// Records written by the editors' Build, read back by the code generators.
class EditorToGenerator : public testing::MotionEditorTest {
protected:
    // The file is read again on each call, so the result reflects the latest Build.
    MotionFileLines Motions() const { return ReadMotionFileLines(folder.path()); }
};

// The form's values reach the emitter only through the record that Build wrote to the file. The
// expected output is four blocks of 24 bytes each.
TEST_F(EditorToGenerator, ElevatorTailGivesItsTurnedOverBlock) {
    SurfaceForm form = ElevatorTail();
    BuildSurfaceMotion(state, form);
    WordWriter out;
    EmitSurfaceMotion(out, Motions(), "Tail(Elevator)", MacroShape::Elevator);
    EXPECT_EQ(HexBytes(out.bytes()),
              Bytes("46 00 18 00 00 00 4D 00 88 F8 00 00 00 00 00 80 00 00 00 00 00 00 22 00 / 46 00 18 00 00 00 00 "
                    "00 00 00 70 FC 00 00 00 00 00 00 00 00 00 00 22 00 / 46 00 18 00 00 00 00 00 00 00 8E 03 00 00 "
                    "FE 7F 00 00 00 00 4E 00 22 00 / 46 00 18 00 00 00 B1 FF 76 07 00 00 00 00 00 00 00 00 00 00 00 "
                    "00 22 00"));
}

TEST_F(EditorToGenerator, HeadingDoorGivesItsFourCalls) {
    CustomForm form = HeadingDoor();
    BuildCustomMotion(state, form);
    WordWriter out;
    EmitCustomMotion(out, Motions(), "Door(Custom)", MacroShape::CustomH);
    EXPECT_EQ(HexBytes(out.bytes()),
              Bytes("46 00 18 00 9B 00 00 00 85 01 00 00 00 00 00 40 00 00 00 00 00 00 22 00 / 46 00 18 00 00 00 00 "
                    "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 22 00 / 46 00 18 00 00 00 00 00 00 00 00 00 00 00 "
                    "FE BF 00 00 00 00 6E 00 22 00 / 46 00 18 00 63 FF 00 00 79 FE 00 00 00 00 00 00 00 00 00 00 00 "
                    "00 22 00"));
}

TEST_F(EditorToGenerator, SteerableNoseGivesItsWheelCode) {
    WheelForm form = SteerableNose();
    BuildWheelMotion(state, form);
    WordWriter out;
    // The expected output is a leading sequence, the steering block, a joining sequence, and then
    // three spin blocks that differ only in the four slots spinBlock takes.
    EmitWheelMotion(out, Motions(), "Nose(Wheel)");
    const std::string steering = Bytes(
        "46 00 18 00 4D 00 D8 FF D3 01 00 00 00 00 00 00 00 00 00 00 00 00 22 00 46 00 18 00 00 00 00 00 00 00 00 "
        "00 00 00 00 00 00 00 00 00 00 00 22 00 46 00 18 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 4C 00 "
        "22 00 46 00 18 00 B1 FF 26 00 2B FE 00 00 00 00 00 00 00 00 00 00 00 00 22 00");
    const auto spinBlock = [](const std::string& bank, const std::string& variable, const std::string& bankUndone,
                              const std::string& toEnd) {
        return Bytes("46 00 18 00 4D 00 D8 FF D3 01 00 00 00 00 " + bank +
                     " 00 00 00 00 00 00 22 00 46 00 18 00 00 00 00 00 00 00 00 00 " + variable +
                     " 00 00 00 00 00 00 00 00 22 00 46 00 18 00 00 00 00 00 00 00 00 00 00 00 " + bankUndone +
                     " 00 00 00 00 00 00 22 00 46 00 " + toEnd +
                     " B1 FF 26 00 2B FE 00 00 00 00 00 00 00 00 00 00 00 00 22 00");
    };
    EXPECT_EQ(HexBytes(out.bytes()),
              Join({Bytes("9F 00 00 00 00 00 39 00 0C 00 D4 07 01 00 0D 00 08 00 0D 00 A8 01"), steering,
                    Bytes("24 00 0E 00 7A 00 00 00 0A 00 0D 00 08 00 0D 00 D6 00 24 00 0E 00 26 00 00 C0 FF 3F 0D "
                          "00 08 00 0D 00 64 00"),
                    spinBlock("00 00", "06 00", "00 00", "D8 00"), spinBlock("00 80", "06 00", "FE 7F", "78 00"),
                    spinBlock("00 80", "58 00", "FE 7F", "18 00")}));
    // The size check pins the total at 442 bytes, so no block can be missing or doubled.
    EXPECT_EQ(out.bytes().size(), 442u);
}

TEST_F(EditorToGenerator, GearOfTheWorkedExampleGivesS0AndAsARightRotatingGearT0) {
    const std::string s0 = WordBytes(
        "0046 0018 009B 0137 01D3 0000 0000 8000 0000 0000 0000 0022 0046 0018 0000 0000 0000 C000 006E 0000 0000 "
        "F8E2 0000 0022 0046 0018 0000 0000 0000 0000 0000 7FFE 0000 071C 0000 0022 0046 0018 FF63 FEC7 FE2B 0000 "
        "0000 0000 0000 0000 0000 0022");
    const std::string t0 = WordBytes(
        "0046 0018 009B 0137 01D3 0000 0000 FFFF 0000 0000 0000 0022 0046 0018 0000 0000 0000 0000 0000 0000 0000 "
        "0000 0000 0022 0046 0018 0000 0000 0000 0000 0000 FFFF 0000 C000 006E 0022 0046 0018 FF63 FEC7 FE2B 0000 "
        "0000 0000 0000 0000 0000 0022");
    GearForm form;
    form.name = "Main";
    form.x = "1";
    form.y = "2";
    form.z = "3";
    form.heading = "10";
    form.bank = "0";
    // As a standard gear the build gives only s0. Built again on the right side with rotating on,
    // the same name's record is replaced, and the generator then emits s0 followed by t0.
    BuildGearMotion(state, form);
    WordWriter standard;
    GenerateGearCode(standard, Motions(), "Main(Gear)");
    EXPECT_EQ(HexBytes(standard.bytes()), s0);

    form.side = Side::Right;
    form.rotating = true;
    BuildGearMotion(state, form);
    WordWriter rotating;
    GenerateGearCode(rotating, Motions(), "Main(Gear)");
    EXPECT_EQ(HexBytes(rotating.bytes()), Join({s0, t0}));
}

TEST(GeneratorOf, EveryMotionShapeHasOneAndNoOtherShapeAny) {
    // The loop runs from 0 through MacroShape::Other, so it relies on Other being the last
    // enumerator and on the values running without gaps.
    for (int i = 0; i <= static_cast<int>(MacroShape::Other); ++i) {
        const auto shape = static_cast<MacroShape>(i);
        EXPECT_EQ(GeneratorOf(shape) != nullptr, IsMotion(shape)) << i;
    }
}

// What each surface type and axis of the editors stores, the build finds its
// generator and record by: the entry's shape.
TEST_F(EditorToGenerator, EachSurfaceTypeAndAxisBuildsFromItsEntry) {
    // The library entry shown under the name supplies the shape. That shape's generator must emit
    // at least one byte, and the shape must lead back to this one entry alone. The ASSERT inside
    // the lambda ends only the lambda.
    const auto buildsCode = [&](const std::string& name) {
        const MacroEntry* entry = state.library.EntryShown(name);
        EXPECT_NE(entry, nullptr) << name;
        if (!entry) return;
        const MotionGenerator generate = GeneratorOf(entry->shape);
        ASSERT_NE(generate, nullptr) << name;
        WordWriter out;
        generate(out, Motions(), name, entry->shape);
        EXPECT_GT(out.size(), 0u) << name;
        EXPECT_EQ(motion_editor::EntriesOfShape(state, entry->shape), std::vector<std::string>{name});
    };
    for (const SurfaceType& type : SurfaceTypes()) {
        SurfaceForm form = ElevatorTail();
        // A name made from the type number keeps each entry distinct, so the shape lookup finds a
        // single entry per type.
        form.name = "S" + std::to_string(type.number);
        form.type = type.number;
        BuildSurfaceMotion(state, form);
        buildsCode(form.name + std::string(type.tag));
    }
    for (const MotionAxis& axis : MotionAxes()) {
        CustomForm form = HeadingDoor();
        form.name = "C" + std::to_string(axis.number);
        form.axis = axis.number;
        BuildCustomMotion(state, form);
        buildsCode(form.name + std::string(kCustomTag));
    }
}

}  // namespace
}  // namespace quorvel
