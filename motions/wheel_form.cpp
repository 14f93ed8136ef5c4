#include "motions/wheel_form.h"

#include "core/settings.h"
#include "core/startup.h"

namespace quorvel {

using motion_editor::ApplyFlag;
using motion_editor::Flag;

namespace {

constexpr std::string_view kType = "WHEEL";

void RefillList(const AppState& state, WheelForm& form) { form.list.Fill(motion_editor::EntriesOfType(state, kType)); }

void ResetBoxes(WheelForm& form) {
    form.x = form.y = form.z = form.steerPitch = form.spinBank = "";
    form.steerBank = form.spinHeading = "0";
}

void ResetOptions(WheelForm& form) {
    form.steerable = false;
    form.reverseSteering = false;
    form.rudderSteering = true;
    form.reverseSpin = false;
    form.hide = false;
}

}  // namespace

motion_editor::MotionName WheelMotionName(const WheelForm& form) {
    return {form.name, std::string(kWheelTag), std::string(kType)};
}

MotionRecord ComposeWheelRecord(const WheelForm& form) {
    MotionRecord record;
    const auto motion = WheelMotionName(form);
    record.Field(1) = motion.EntryName();
    record.Field(2) = motion.type;
    record.Field(3) = form.x;
    record.Field(4) = form.y;
    record.Field(5) = form.z;
    record.Field(8) = form.spinBank;
    record.Field(10) = form.spinHeading;
    record.Field(12) = form.steerBank;
    record.Field(13) = form.steerPitch;
    record.Field(14) = Flag(form.reverseSpin);
    record.Field(15) = Flag(form.hide);
    record.Field(16) = Flag(form.rudderSteering);
    record.Field(17) = Flag(form.reverseSteering);
    record.Field(18) = Flag(form.steerable);
    return record;
}

void FillWheelForm(WheelForm& form, const std::string& record) {
    form.x = MotionRecordField(record, 3);
    form.y = MotionRecordField(record, 4);
    form.z = MotionRecordField(record, 5);
    form.spinBank = MotionRecordField(record, 8);
    form.spinHeading = MotionRecordField(record, 10);
    form.steerBank = MotionRecordField(record, 12);
    form.steerPitch = MotionRecordField(record, 13);
    ApplyFlag(MotionRecordField(record, 14), form.reverseSpin);
    ApplyFlag(MotionRecordField(record, 15), form.hide);
    ApplyFlag(MotionRecordField(record, 16), form.rudderSteering);
    ApplyFlag(MotionRecordField(record, 17), form.reverseSteering);
    ApplyFlag(MotionRecordField(record, 18), form.steerable);
}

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
    const std::vector<motion_editor::Field> numbers = {{"FSDS Part Axis X", form.x},
                                                       {"FSDS Part Axis Y", form.y},
                                                       {"FSDS Part Axis Z", form.z},
                                                       {"Steerable Wheel Bank", form.steerBank},
                                                       {"Steerable Wheel Pitch", form.steerPitch},
                                                       {"Spinning Wheel Bank", form.spinBank},
                                                       {"Spinning Wheel Heading", form.spinHeading}};
    std::vector<motion_editor::Field> required = numbers;
    required.push_back({motion_editor::TextsOf(kind).nameLabel, trimmedName});
    const motion_editor::FieldCheck check{.required = required, .numbers = numbers, .variables = {}};
    if (!motion_editor::CheckFields(state, kind, check, form.name, kWheelTag)) return;
    form.name = trimmedName;
    const std::string entryName = WheelMotionName(form).EntryName();
    if (!motion_editor::StoreMotion(state, WheelMotionName(form), ComposeWheelRecord(form))) return;
    state.settings.lastWheelName = form.name;
    state.settings.keepWheelData = YesNoText(form.keepData);
    ReloadLibraryAndSettings(state, WriteSettingsFirst::Yes);
    RefillList(state, form);
    motion_editor::ShowBuilt(state, kind, entryName);
}

void LoadWheelMotion(AppState& state, WheelForm& form) {
    motion_editor::LoadSelectedMotion(state, form, kWheelTag, WheelMotionName, FillWheelForm,
                                      state.settings.lastWheelName);
}

void DeleteWheelMotion(AppState& state, WheelForm& form) {
    motion_editor::DeleteSelectedMotion(state, form, motion_editor::Kind::Wheel, ":", kType, InitialiseWheelEditor);
}

void ClearWheelEditor(AppState& state, WheelForm& form) {
    ResetBoxes(form);
    form.name = "My Wheel";
    state.settings.lastWheelName = form.name;
    state.settings.keepWheelData = YesNoText(false);
    ResetOptions(form);
    form.keepData = false;
}

void WheelSettingsView::SetCheckBox(SettingControl control, bool checked) {
    if (control == SettingControl::WheelKeepData) form_.keepData = checked;
}

}  // namespace quorvel
