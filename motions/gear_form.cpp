/*
 * Keeps the gear editor's form in step with the motion library. ComposeGearRecord and FillGearForm
 * turn a GearForm into a record and back, packing the delay and retract choices into one options
 * bitmap. The window runs the Initialise, Build, Load, Delete and Clear actions on the form.
 * Building checks the fields, stores the record, saves the last name and keep-data setting, and
 * refreshes the list. GearSettingsView passes only the keep-data check box into the form.
 */
#include "motions/gear_form.h"

#include <cmath>

#include "core/encodings.h"
#include "core/settings.h"
#include "core/startup.h"

namespace quorvel {

using motion_editor::ApplyFlag;
using motion_editor::Flag;

namespace {

constexpr MacroShape kShape = MacroShape::Gear;
constexpr int kFrontBit = 1;
constexpr int kBackBit = 2;
constexpr int kFrontAndBackBit = 4;
constexpr int kRetract180Bit = 8;

void RefillList(const AppState& state, GearForm& form) { form.list.Fill(motion_editor::EntriesOfShape(state, kShape)); }

void EmptyBoxes(GearForm& form) { form.x = form.y = form.z = form.heading = form.bank = ""; }

// The options of a bitmap, selected in the order Load selects them.
void ApplyBitmap(GearForm& form, int bitmap) {
    // Later tests win, so bitmap 3 yields Back and 7 yields FrontAndBack. With no delay bit the
    // delay becomes None, and bit 8 sets retract180 whatever the delay.
    if ((bitmap & 7) == 0) form.delay = GearDelay::None;
    if (bitmap & kFrontBit) form.delay = GearDelay::Front;
    if (bitmap & kBackBit) form.delay = GearDelay::Back;
    if (bitmap & kFrontAndBackBit) form.delay = GearDelay::FrontAndBack;
    form.retract180 = (bitmap & kRetract180Bit) != 0;
}

}  // namespace

// At most one delay bit is set, since the delay is a single value. For example, FrontAndBack with
// retract180 gives 4 | 8 = 12.
int GearOptionBitmap(const GearForm& form) {
    int bitmap = 0;
    if (form.delay == GearDelay::Front) bitmap |= kFrontBit;
    if (form.delay == GearDelay::Back) bitmap |= kBackBit;
    if (form.delay == GearDelay::FrontAndBack) bitmap |= kFrontAndBackBit;
    if (form.retract180) bitmap |= kRetract180Bit;
    return bitmap;
}

motion_editor::MotionName GearMotionName(const GearForm& form) {
    return {form.name, std::string(kGearTag), std::string(TypeText(kShape))};
}

MotionRecord ComposeGearRecord(const GearForm& form) {
    MotionRecord record;
    const auto motion = GearMotionName(form);
    record.Field(record_field::kName) = motion.EntryName();
    record.Field(record_field::kType) = motion.type;
    record.Field(record_field::kX) = form.x;
    record.Field(record_field::kY) = form.y;
    record.Field(record_field::kZ) = form.z;
    record.Field(record_field::kBank) = form.bank;
    record.Field(record_field::kHeading) = form.heading;
    record.Field(record_field::kLeftSide) = Flag(form.side == motion_editor::Side::Left);
    // Each side field gets its own flag, so Side::None writes false to both.
    record.Field(record_field::kRightSide) = Flag(form.side == motion_editor::Side::Right);
    record.Field(gear_field::kReverseRotation) = Flag(form.reverseRotation);
    record.Field(gear_field::kReverseRetraction) = Flag(form.reverseRetraction);
    record.Field(gear_field::kRotating) = Flag(form.rotating);
    // Options are stored as the decimal bitmap, which FillGearForm rounds and range-checks before
    // use.
    record.Field(gear_field::kOptions) = std::to_string(GearOptionBitmap(form));
    return record;
}

// A bitmap that is no byte (only in a hand-edited file) leaves the options as they are.
void FillGearForm(GearForm& form, const std::string& record) {
    // The name is not read from the record; it stays as the caller left it.
    form.x = MotionRecordField(record, record_field::kX);
    form.y = MotionRecordField(record, record_field::kY);
    form.z = MotionRecordField(record, record_field::kZ);
    form.bank = MotionRecordField(record, record_field::kBank);
    form.heading = MotionRecordField(record, record_field::kHeading);
    // The reading is rounded before the byte check, so 8.4 counts as 8.
    const double bitmap = std::nearbyint(LeadingNumber(MotionRecordField(record, gear_field::kOptions)));
    if (bitmap >= 0 && bitmap <= 255) ApplyBitmap(form, static_cast<int>(bitmap));
    motion_editor::ApplySideFlags(MotionRecordField(record, record_field::kLeftSide),
                                  MotionRecordField(record, record_field::kRightSide), form.side);
    ApplyFlag(MotionRecordField(record, gear_field::kReverseRotation), form.reverseRotation);
    ApplyFlag(MotionRecordField(record, gear_field::kReverseRetraction), form.reverseRetraction);
    ApplyFlag(MotionRecordField(record, gear_field::kRotating), form.rotating);
}

// Resets the five boxes, name, side, kind, delay and retract, but leaves the reverse flags and
// keepData alone. With keepData set, the record keyed by the saved name is then loaded over those
// defaults.
void InitialiseGearEditor(AppState& state, GearForm& form) {
    EmptyBoxes(form);
    form.name = state.settings.lastGearName;
    form.side = motion_editor::Side::Left;
    form.rotating = false;
    form.delay = GearDelay::None;
    form.retract180 = false;
    RefillList(state, form);
    if (!form.keepData) return;
    if (const auto record = motion_editor::FindRecord(state, GearMotionName(form).RecordKey())) {
        FillGearForm(form, *record);
    }
}

void BuildGearMotion(AppState& state, GearForm& form) {
    const auto kind = motion_editor::Kind::Gear;
    // The required checks run on the trimmed name, but CheckFields is given the untrimmed
    // form.name. The trimmed name replaces it only after the checks pass.
    const std::string trimmedName(TrimBlanks(form.name));
    const std::vector<motion_editor::Field> numbers = {{"FSDS Part Axis X", form.x},
                                                       {"FSDS Part Axis Y", form.y},
                                                       {"FSDS Part Axis Z", form.z},
                                                       {"Heading Deg", form.heading},
                                                       {"Bank Deg", form.bank}};
    std::vector<motion_editor::Field> required = {{motion_editor::TextsOf(kind).nameLabel, trimmedName}};
    required.insert(required.end(), numbers.begin(), numbers.end());
    const motion_editor::FieldCheck check{.required = required, .numbers = numbers, .variables = {}};
    if (!motion_editor::CheckFields(state, kind, check, form.name, kGearTag)) return;
    form.name = trimmedName;
    const std::string entryName = GearMotionName(form).EntryName();
    // A failed store returns with the trimmed name already in the form, but with settings and list
    // untouched.
    if (!motion_editor::StoreMotion(state, GearMotionName(form), ComposeGearRecord(form))) return;
    // Settings are changed before the reload, which is asked to write them first.
    state.settings.lastGearName = form.name;
    state.settings.keepGearData = YesNoText(form.keepData);
    ReloadLibraryAndSettings(state, WriteSettingsFirst::Yes);
    RefillList(state, form);
    motion_editor::ShowBuilt(state, kind, entryName);
    state.messages.Show({std::string(kGearReminder), "Reminder", MessageIcon::Warning});
}

void LoadGearMotion(AppState& state, GearForm& form) {
    motion_editor::LoadSelectedMotion(state, form, kGearTag, GearMotionName, FillGearForm, state.settings.lastGearName);
}

void DeleteGearMotion(AppState& state, GearForm& form) {
    motion_editor::DeleteSelectedMotion(state, form, motion_editor::Kind::Gear, ":", kShape, InitialiseGearEditor);
}

void ClearGearEditor(AppState& state, GearForm& form) {
    // Also resets keepData and the saved settings in memory, but leaves rotating and the list as
    // they are.
    form.x = form.y = form.z = "";
    form.side = motion_editor::Side::Left;
    form.name = "My Gear";
    form.reverseRotation = false;
    form.reverseRetraction = false;
    form.keepData = false;
    state.settings.lastGearName = form.name;
    state.settings.keepGearData = YesNoText(false);
    form.delay = GearDelay::None;
    form.retract180 = false;
    form.heading = form.bank = "";
}

void GearSettingsView::SetCheckBox(SettingControl control, bool checked) {
    // Any other control is ignored.
    if (control == SettingControl::GearKeepData) form_.keepData = checked;
}

}  // namespace quorvel
