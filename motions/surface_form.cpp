/*
 * Holds the surface editor's state and actions apart from its widgets: the seven surface types,
 * the mapping between a SurfaceForm and a motion record, and what each button or option does. The
 * form's type gives the tag and shape that, with the name, make the entry name and record key, and
 * it decides which library entries fill the list. Build stores a record, then saves the last name
 * and type to the settings and reloads the library.
 */
#include "motions/surface_form.h"

#include "core/settings.h"
#include "core/startup.h"

namespace quorvel {

using motion_editor::ApplyFlag;
using motion_editor::Flag;

namespace {

constexpr std::string_view kDefaultName = "My Surface";

// Only the five number boxes; name, type, side and reverse stay.
void EmptyNumberBoxes(SurfaceForm& form) { form.x = form.y = form.z = form.sweep = form.bank = ""; }

void RefillList(const AppState& state, SurfaceForm& form) {
    form.list.Fill(motion_editor::EntriesOfShape(state, SurfaceTypeOf(form.type).shape));
}

// Looks up the record for the form's current name and type; when there is none, the boxes stay as
// they are.
void FillFromRecord(const AppState& state, SurfaceForm& form) {
    if (const auto record = motion_editor::FindRecord(state, SurfaceMotionName(form).RecordKey())) {
        FillSurfaceForm(form, *record);
    }
}

}  // namespace

const std::array<SurfaceType, 7>& SurfaceTypes() {
    static const std::array<SurfaceType, 7> kTypes = {{
        {1, "Belevator", "Elevator", "(Elevator)", MacroShape::Elevator},
        {2, "Brudder", "Rudder", "(Rudder)", MacroShape::Rudder},
        {3, "Baileron", "Aileron", "(Aileron)", MacroShape::Aileron},
        {4, "Bflap", "Flap", "(Flap)", MacroShape::Flap},
        {5, "Bspoiler", "Spoiler", "(Spoiler)", MacroShape::Spoiler},
        {6, "Belevon", "Elevon", "(Elevon)", MacroShape::Elevon},
        {7, "Bruddervator", "Ruddervator", "(Ruddervator)", MacroShape::Ruddervator},
    }};
    return kTypes;
}

// The table is in type-number order, so the number minus 1 is its index; a number outside 1 to 7
// makes at() throw std::out_of_range.
const SurfaceType& SurfaceTypeOf(int number) { return SurfaceTypes().at(static_cast<std::size_t>(number - 1)); }

motion_editor::MotionName SurfaceMotionName(const SurfaceForm& form) {
    const SurfaceType& type = SurfaceTypeOf(form.type);
    return {form.name, std::string(type.tag), std::string(TypeText(type.shape))};
}

// Fields 1 to 6, 8 and 12 to 14 are set; fields 7, 9 to 11 and 15 to 18 keep the "0" the
// MotionRecord constructor gives them.
MotionRecord ComposeSurfaceRecord(const SurfaceForm& form) {
    MotionRecord record;
    const auto motion = SurfaceMotionName(form);
    record.Field(record_field::kName) = motion.EntryName();
    record.Field(record_field::kType) = motion.type;
    record.Field(record_field::kX) = form.x;
    record.Field(record_field::kY) = form.y;
    record.Field(record_field::kZ) = form.z;
    record.Field(surface_field::kSweep) = form.sweep;
    record.Field(record_field::kBank) = form.bank;
    // Side None writes the false flag into both fields, so neither side reads as chosen.
    record.Field(record_field::kLeftSide) = Flag(form.side == motion_editor::Side::Left);
    record.Field(record_field::kRightSide) = Flag(form.side == motion_editor::Side::Right);
    record.Field(surface_field::kReverse) = Flag(form.reverse);
    return record;
}

void FillSurfaceForm(SurfaceForm& form, const std::string& record) {
    form.x = MotionRecordField(record, record_field::kX);
    form.y = MotionRecordField(record, record_field::kY);
    form.z = MotionRecordField(record, record_field::kZ);
    form.sweep = MotionRecordField(record, surface_field::kSweep);
    form.bank = MotionRecordField(record, record_field::kBank);
    motion_editor::ApplySideFlags(MotionRecordField(record, record_field::kLeftSide),
                                  MotionRecordField(record, record_field::kRightSide), form.side);
    ApplyFlag(MotionRecordField(record, surface_field::kReverse), form.reverse);
}

void InitialiseSurfaceEditor(AppState& state, SurfaceForm& form) {
    EmptyNumberBoxes(form);
    // Without keepData the type goes back to 1; that call refills the list only when the type
    // changes, so the list is refilled below in any case.
    if (!form.keepData) SelectSurfaceType(state, form, 1);
    form.side = motion_editor::Side::Left;
    form.reverse = false;
    form.name = kDefaultName;
    RefillList(state, form);
    // With keepData the type stays, the last built name comes back from the settings, and its
    // record, if found, fills the cleared boxes.
    if (!form.keepData) return;
    form.name = state.settings.lastSurfaceName;
    FillFromRecord(state, form);
}

void SelectSurfaceType(AppState& state, SurfaceForm& form, int type) {
    // Selecting the current type again keeps the typed name and boxes.
    if (form.type == type) return;
    form.type = type;
    form.name = kDefaultName;
    EmptyNumberBoxes(form);
    RefillList(state, form);
}

void SetSurfaceKeepData(AppState& state, SurfaceForm& form, bool checked) {
    form.keepData = checked;
    state.settings.keepSurfaceData = YesNoText(checked);
}

void BuildSurfaceMotion(AppState& state, SurfaceForm& form) {
    const auto kind = motion_editor::Kind::Surface;
    const std::vector<motion_editor::Field> boxes = {{"FSDS Part Axis X", form.x},
                                                     {"FSDS Part Axis Y", form.y},
                                                     {"FSDS Part Axis Z", form.z},
                                                     {"Surface Sweep", form.sweep},
                                                     {"Surface Bank", form.bank}};
    const motion_editor::FieldCheck check{.required = boxes, .numbers = boxes, .variables = {}};
    // A failed check, like a failed store below, returns before anything is saved to the settings.
    if (!motion_editor::CheckFields(state, kind, check, form.name, SurfaceTypeOf(form.type).tag)) return;
    // Trimmed before the entry name and record are composed, so both use the trimmed text.
    form.name = std::string(TrimBlanks(form.name));
    const std::string entryName = SurfaceMotionName(form).EntryName();
    if (!motion_editor::StoreMotion(state, SurfaceMotionName(form), ComposeSurfaceRecord(form))) return;
    state.settings.lastSurfaceName = form.name;
    state.settings.lastSurfaceType = std::to_string(form.type);
    // Reloads only after the last name and type are set, then refills the list so it shows the
    // reloaded library.
    ReloadLibraryAndSettings(state, WriteSettingsFirst::Yes);
    RefillList(state, form);
    motion_editor::ShowBuilt(state, kind, entryName);
}

void LoadSurfaceMotion(AppState& state, SurfaceForm& form) {
    motion_editor::LoadSelectedMotion(state, form, SurfaceTypeOf(form.type).tag, SurfaceMotionName, FillSurfaceForm,
                                      state.settings.lastSurfaceName);
}

void DeleteSurfaceMotion(AppState& state, SurfaceForm& form) {
    motion_editor::DeleteSelectedMotion(state, form, motion_editor::Kind::Surface, ":", SurfaceTypeOf(form.type).shape,
                                        InitialiseSurfaceEditor);
}

void ClearSurfaceEditor(AppState& state, SurfaceForm& form) {
    form.side = motion_editor::Side::Left;
    form.reverse = false;
    form.name = kDefaultName;
    EmptyNumberBoxes(form);
    // Also unchecks keep-data in the settings; since SelectSurfaceType returns early for a form
    // already on type 1, the list is refilled only when the type changes.
    SetSurfaceKeepData(state, form, false);
    SelectSurfaceType(state, form, 1);
    state.settings.lastSurfaceName = form.name;
    state.settings.lastSurfaceType = "1";
}

void SurfaceSettingsView::SetCheckBox(SettingControl control, bool checked) {
    if (control == SettingControl::SurfaceKeepData) SetSurfaceKeepData(state_, form_, checked);
}

void SurfaceSettingsView::SelectOption(SettingControl control, int option) {
    if (control == SettingControl::SurfaceType) SelectSurfaceType(state_, form_, option);
}

}  // namespace quorvel
