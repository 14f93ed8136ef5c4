/*
 * Holds the widget-independent logic of the custom-motion editor. ComposeCustomRecord turns a
 * CustomForm into a motion record and FillCustomForm turns a record back into a form. In both, the
 * selected axis decides which record fields take the variable and the two angle boxes. Build,
 * load, delete and clear go through the shared motion_editor helpers. Build also writes the last
 * name, axis and keep-data choice into the settings and reloads library and settings. The axis
 * table, numbered 1 to 3, drives both the record layout and the captions the window shows.
 */
#include "motions/custom_form.h"

#include "core/settings.h"
#include "core/startup.h"

namespace quorvel {

using motion_editor::ApplyFlag;
using motion_editor::Flag;

namespace {

constexpr std::string_view kDefaultName = "My Motion";
// Axis 2, heading, is the form's default and the axis Clear returns to.
constexpr int kHeadingAxis = 2;

// Where each box of the selected axis goes in the record: variable, left, right.
struct AxisFields {
    int variable;
    int left;
    int right;
};

// Axis 1 stores left as heading and right as bank, and axis 3 stores left as heading and right as
// pitch. Any other number takes the heading layout: axis 2 puts left into pitch and right into
// bank, matching its captions.
AxisFields FieldsOf(int axis) {
    switch (axis) {
        case 1: return {record_field::kPitchVariable, record_field::kHeading, record_field::kBank};
        case 3: return {record_field::kBankVariable, record_field::kHeading, record_field::kPitch};
        default: return {record_field::kHeadingVariable, record_field::kPitch, record_field::kBank};
    }
}

// Shows only library entries of the selected axis's shape, so the list is reloaded whenever the
// axis or the library changes.
void ReloadList(const AppState& state, CustomForm& form) {
    form.list.Fill(motion_editor::EntriesOfShape(state, MotionAxisOf(form.axis).shape));
}

}  // namespace

const std::array<MotionAxis, 3>& MotionAxes() {
    // Each entry holds the number, option control name, caption, shape, left and right captions,
    // and the model views for the two pictures. The array index is the number minus one.
    static const std::array<MotionAxis, 3> kAxes = {{
        {1, "x_axis", "X - Axis (Pitch)", MacroShape::CustomP, "Heading Rotation", "Bank Rotation", ModelView::Top,
         ModelView::Front},
        {2, "Y_axis", "Y - Axis (Heading)", MacroShape::CustomH, "Pitch Rotation", "Bank Rotation", ModelView::Side,
         ModelView::Front},
        {3, "Z_Axis", "Z - Axis (Bank)", MacroShape::CustomB, "Heading Rotation", "Pitch Rotation", ModelView::Top,
         ModelView::Side},
    }};
    return kAxes;
}

// The index is number minus 1, and at throws std::out_of_range outside 1 to 3; 0 becomes a huge
// index after the cast.
const MotionAxis& MotionAxisOf(int number) { return MotionAxes().at(static_cast<std::size_t>(number - 1)); }

// Each item pairs a menu control name and caption with the text that goes into the variable box.
const std::array<VariableItem, 10>& VariableList() {
    static const std::array<VariableItem, 10> kItems = {{
        {"p1", "#1 Propeller Speed---- 58", "58"},
        {"p8", "#2 Propeller Speed-----5C", "5C"},
        {"p9", "#3 Propeller Speed-----5A", "5A"},
        {"p10", "#4 Propeller Speed-----5E", "5E"},
        {"p2", "Landing Gear--------------6E", "6E"},
        {"p3", "Flaps---------------------------6C", "6C"},
        {"p4", "Spoilers-----------------------7C", "7C"},
        {"p5", "Elevator----------------------4E", "4E"},
        {"p6", "Rudder-----------------------4C", "4C"},
        {"p7", "Ailerons----------------------6A", "6A"},
    }};
    return kItems;
}

motion_editor::MotionName CustomMotionName(const CustomForm& form) {
    // Holds the name, the custom tag and the axis shape's type text, from which EntryName and
    // RecordKey are built.
    return {form.name, std::string(kCustomTag), std::string(TypeText(MotionAxisOf(form.axis).shape))};
}

MotionRecord ComposeCustomRecord(const CustomForm& form) {
    MotionRecord record;
    const auto motion = CustomMotionName(form);
    record.Field(record_field::kName) = motion.EntryName();
    record.Field(record_field::kType) = motion.type;
    record.Field(record_field::kX) = form.x;
    record.Field(record_field::kY) = form.y;
    record.Field(record_field::kZ) = form.z;
    // Only the variable and angle fields of the selected axis are set; the record's other angle
    // and variable fields are not touched here.
    const AxisFields fields = FieldsOf(form.axis);
    record.Field(fields.variable) = form.variable;
    record.Field(fields.left) = form.left;
    record.Field(fields.right) = form.right;
    record.Field(custom_field::kReverse) = Flag(form.reverse);
    record.Field(custom_field::kPartRotation) = form.partRotation;
    return record;
}

// The axis stays as the form has it, so the boxes line up only when the record belongs to the
// selected axis.
void FillCustomForm(CustomForm& form, const std::string& record) {
    form.x = MotionRecordField(record, record_field::kX);
    form.y = MotionRecordField(record, record_field::kY);
    form.z = MotionRecordField(record, record_field::kZ);
    form.partRotation = MotionRecordField(record, custom_field::kPartRotation);
    ApplyFlag(MotionRecordField(record, custom_field::kReverse), form.reverse);
    const AxisFields fields = FieldsOf(form.axis);
    form.variable = MotionRecordField(record, fields.variable);
    form.left = MotionRecordField(record, fields.left);
    form.right = MotionRecordField(record, fields.right);
}

void InitialiseCustomEditor(AppState& state, CustomForm& form) {
    if (form.name.empty()) form.name = kDefaultName;
    ReloadList(state, form);
    // Without Keep Last Data the boxes keep what they hold. With it, the last built name is
    // restored, and if its record is found under the selected axis's key, the boxes are filled
    // from it.
    if (!form.keepData) return;
    form.name = state.settings.lastMotionName;
    if (const auto record = motion_editor::FindRecord(state, CustomMotionName(form).RecordKey())) {
        FillCustomForm(form, *record);
    }
}

void SelectMotionAxis(AppState& state, CustomForm& form, int axis) {
    // Choosing the axis already selected does not reload the list.
    if (form.axis == axis) return;
    form.axis = axis;
    ReloadList(state, form);
}

void BuildCustomMotion(AppState& state, CustomForm& form) {
    const auto kind = motion_editor::Kind::Custom;
    const MotionAxis& axis = MotionAxisOf(form.axis);
    // The left and right captions come from the axis table, so for axis 1 the left box is checked
    // as "Heading Rotation".
    const std::vector<motion_editor::Field> numbers = {
        {axis.leftCaption, form.left}, {axis.rightCaption, form.right}, {"FSDS Part Axis X", form.x},
        {"FSDS Part Axis Y", form.y},  {"FSDS Part Axis Z", form.z},    {"Part Rotation", form.partRotation}};
    const motion_editor::Field variable{"Motion Variable", form.variable};
    // The variable leads the required fields and is checked as a variable, not as a number.
    std::vector<motion_editor::Field> required = {variable};
    required.insert(required.end(), numbers.begin(), numbers.end());
    const motion_editor::FieldCheck check{.required = required, .numbers = numbers, .variables = {variable}};
    // The checks see the untrimmed name; it is trimmed only after they pass.
    if (!motion_editor::CheckFields(state, kind, check, form.name, kCustomTag)) return;
    form.name = std::string(TrimBlanks(form.name));
    // The entry name is computed from the trimmed name for the closing message.
    const std::string entryName = CustomMotionName(form).EntryName();
    if (!motion_editor::StoreMotion(state, CustomMotionName(form), ComposeCustomRecord(form))) return;
    state.settings.lastMotionName = form.name;
    // The axis is stored as its number's text, for example "3" for bank.
    state.settings.lastMotionType = std::to_string(form.axis);
    state.settings.keepMotionData = YesNoText(form.keepData);
    ReloadLibraryAndSettings(state, WriteSettingsFirst::Yes);
    // The list is reloaded after the library, so the new motion appears in it.
    ReloadList(state, form);
    motion_editor::ShowBuilt(state, kind, entryName);
}

void LoadCustomMotion(AppState& state, CustomForm& form) {
    motion_editor::LoadSelectedMotion(state, form, kCustomTag, CustomMotionName, FillCustomForm,
                                      state.settings.lastMotionName);
}

// Motions of one name on different axes share their entry name, so the entry
// is told by its type too: only the selected axis's entry and record go.
void DeleteCustomMotion(AppState& state, CustomForm& form) {
    const MacroShape shape = MotionAxisOf(form.axis).shape;
    // The key fragment joins ":0:", the axis shape's type text and ":", which limits the deletion
    // to the selected axis.
    motion_editor::DeleteSelectedMotion(state, form, motion_editor::Kind::Custom,
                                        ":0:" + std::string(TypeText(shape)) + ":", shape, InitialiseCustomEditor);
}

void ClearCustomEditor(AppState& state, CustomForm& form) {
    // Going through SelectMotionAxis reloads the list for heading when another axis was selected.
    SelectMotionAxis(state, form, kHeadingAxis);
    form.reverse = false;
    form.keepData = false;
    form.variable = form.left = form.right = "";
    form.name = kDefaultName;
    form.x = form.y = form.z = "";
    // Clear writes the defaults into the settings as well as into the form.
    state.settings.lastMotionType = std::to_string(kHeadingAxis);
    state.settings.lastMotionName = form.name;
    state.settings.keepMotionData = YesNoText(false);
    form.partRotation = "";
}

void CustomSettingsView::SetCheckBox(SettingControl control, bool checked) {
    // Only the keep-data box is handled; any other control is ignored.
    if (control == SettingControl::MotionKeepData) form_.keepData = checked;
}

void CustomSettingsView::SelectOption(SettingControl control, int option) {
    // Goes through SelectMotionAxis, so the list follows the axis read from the settings.
    if (control == SettingControl::MotionAxis) SelectMotionAxis(state_, form_, option);
}

}  // namespace quorvel
