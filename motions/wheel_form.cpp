/*
 * Holds the wheel editor's logic apart from any widget. Each operation takes the shared AppState
 * and a WheelForm and changes the form's strings and flags, leaving the window to show them.
 * ComposeWheelRecord and FillWheelForm map the same record fields in opposite directions, with
 * flags going through Flag and ApplyFlag. Build checks the typed fields, stores the record,
 * remembers the name and the Keep last data choice, reloads the library and refills the list. Load
 * and Delete pass the form and these mappings to shared motion_editor helpers.
 */
#include "motions/wheel_form.h"

#include "core/settings.h"
#include "core/startup.h"

namespace quorvel {

using motion_editor::ApplyFlag;
using motion_editor::Flag;

namespace {

// The library shape whose entries fill the list and whose type text goes into the record's name.
constexpr MacroShape kShape = MacroShape::Wheel;

void RefillList(const AppState& state, WheelForm& form) {
    form.list.Fill(motion_editor::EntriesOfShape(state, kShape));
}

void ResetBoxes(WheelForm& form) {
    form.x = form.y = form.z = form.steerPitch = form.spinBank = "";
    // The two boxes the window disables get "0", as in WheelForm's defaults, because the user
    // cannot type into them.
    form.steerBank = form.spinHeading = "0";
}

void ResetOptions(WheelForm& form) {
    form.steerable = false;
    form.reverseSteering = false;
    // Rudder steering is the default choice, so after a reset the Aileron option shows unchecked.
    form.rudderSteering = true;
    form.reverseSpin = false;
    form.hide = false;
}

}  // namespace

// The name, the wheel tag and the shape's type text together give both the entry name and the
// record key used below.
motion_editor::MotionName WheelMotionName(const WheelForm& form) {
    return {form.name, std::string(kWheelTag), std::string(TypeText(kShape))};
}

// Writes the same fields that FillWheelForm reads back, so a field added to one must be added to
// the other.
MotionRecord ComposeWheelRecord(const WheelForm& form) {
    MotionRecord record;
    const auto motion = WheelMotionName(form);
    record.Field(record_field::kName) = motion.EntryName();
    record.Field(record_field::kType) = motion.type;
    record.Field(record_field::kX) = form.x;
    record.Field(record_field::kY) = form.y;
    record.Field(record_field::kZ) = form.z;
    record.Field(wheel_field::kSpinBank) = form.spinBank;
    record.Field(wheel_field::kSpinHeading) = form.spinHeading;
    record.Field(wheel_field::kSteerBank) = form.steerBank;
    record.Field(wheel_field::kSteerPitch) = form.steerPitch;
    record.Field(wheel_field::kReverseSpin) = Flag(form.reverseSpin);
    record.Field(wheel_field::kHide) = Flag(form.hide);
    record.Field(wheel_field::kRudderSteering) = Flag(form.rudderSteering);
    record.Field(wheel_field::kReverseSteering) = Flag(form.reverseSteering);
    record.Field(wheel_field::kSteerable) = Flag(form.steerable);
    return record;
}

void FillWheelForm(WheelForm& form, const std::string& record) {
    form.x = MotionRecordField(record, record_field::kX);
    form.y = MotionRecordField(record, record_field::kY);
    form.z = MotionRecordField(record, record_field::kZ);
    form.spinBank = MotionRecordField(record, wheel_field::kSpinBank);
    form.spinHeading = MotionRecordField(record, wheel_field::kSpinHeading);
    form.steerBank = MotionRecordField(record, wheel_field::kSteerBank);
    form.steerPitch = MotionRecordField(record, wheel_field::kSteerPitch);
    ApplyFlag(MotionRecordField(record, wheel_field::kReverseSpin), form.reverseSpin);
    ApplyFlag(MotionRecordField(record, wheel_field::kHide), form.hide);
    ApplyFlag(MotionRecordField(record, wheel_field::kRudderSteering), form.rudderSteering);
    ApplyFlag(MotionRecordField(record, wheel_field::kReverseSteering), form.reverseSteering);
    ApplyFlag(MotionRecordField(record, wheel_field::kSteerable), form.steerable);
}

// Order matters: defaults go in first, so the form shows defaults under the last name when
// keepData is off or no record matches. Only with keepData set and a record found under that
// name's key are the stored values filled over them. keepData itself is not reset here.
void InitialiseWheelEditor(AppState& state, WheelForm& form) {
    ResetBoxes(form);
    form.name = state.settings.lastWheelName;
    ResetOptions(form);
    RefillList(state, form);
    if (!form.keepData) return;
    if (const auto record = motion_editor::FindRecord(state, WheelMotionName(form).RecordKey())) {
        FillWheelForm(form, *record);
    }
}

void BuildWheelMotion(AppState& state, WheelForm& form) {
    const auto kind = motion_editor::Kind::Wheel;
    const std::string trimmedName(TrimBlanks(form.name));
    // These seven boxes must hold numbers; the list also serves as the base of the required
    // fields.
    const std::vector<motion_editor::Field> numbers = {{"FSDS Part Axis X", form.x},
                                                       {"FSDS Part Axis Y", form.y},
                                                       {"FSDS Part Axis Z", form.z},
                                                       {"Steerable Wheel Bank", form.steerBank},
                                                       {"Steerable Wheel Pitch", form.steerPitch},
                                                       {"Spinning Wheel Bank", form.spinBank},
                                                       {"Spinning Wheel Heading", form.spinHeading}};
    std::vector<motion_editor::Field> required = numbers;
    // The trimmed name is required, so a name of blanks alone fails the check.
    required.push_back({motion_editor::TextsOf(kind).nameLabel, trimmedName});
    const motion_editor::FieldCheck check{.required = required, .numbers = numbers, .variables = {}};
    // CheckFields gets the name as typed; the form takes the trimmed name only after every check
    // passes.
    if (!motion_editor::CheckFields(state, kind, check, form.name, kWheelTag)) return;
    form.name = trimmedName;
    const std::string entryName = WheelMotionName(form).EntryName();
    // When storing fails, the remembered name, the settings and the list stay as they were.
    if (!motion_editor::StoreMotion(state, WheelMotionName(form), ComposeWheelRecord(form))) return;
    state.settings.lastWheelName = form.name;
    state.settings.keepWheelData = YesNoText(form.keepData);
    // WriteSettingsFirst::Yes writes the settings just changed before the library and settings are
    // read again.
    ReloadLibraryAndSettings(state, WriteSettingsFirst::Yes);
    // Refilled after the reload so the list shows the entry just stored.
    RefillList(state, form);
    motion_editor::ShowBuilt(state, kind, entryName);
}

void LoadWheelMotion(AppState& state, WheelForm& form) {
    motion_editor::LoadSelectedMotion(state, form, kWheelTag, WheelMotionName, FillWheelForm,
                                      state.settings.lastWheelName);
}

void DeleteWheelMotion(AppState& state, WheelForm& form) {
    // Hands over InitialiseWheelEditor, the ":" separator and the wheel shape, so the shared
    // delete can reset this form in the editor's own way.
    motion_editor::DeleteSelectedMotion(state, form, motion_editor::Kind::Wheel, ":", kShape, InitialiseWheelEditor);
}

// Unlike InitialiseWheelEditor, clears keepData and writes the default name and a "no" keep-data
// choice into the settings; the list is not refilled.
void ClearWheelEditor(AppState& state, WheelForm& form) {
    ResetBoxes(form);
    form.name = "My Wheel";
    state.settings.lastWheelName = form.name;
    state.settings.keepWheelData = YesNoText(false);
    ResetOptions(form);
    form.keepData = false;
}

void WheelSettingsView::SetCheckBox(SettingControl control, bool checked) {
    // Only the Keep last data control affects this form; every other control is ignored.
    if (control == SettingControl::WheelKeepData) form_.keepData = checked;
}

}  // namespace quorvel
