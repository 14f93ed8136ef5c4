#pragma once

#include <array>
#include <string>
#include <string_view>

#include "core/app_state.h"
#include "motions/motion_editor.h"

namespace quorvel {

// One of the seven surface types, numbered as the settings file numbers them.
struct SurfaceType {
    int number;
    std::string_view option;  // the option's control name
    std::string_view caption;
    std::string_view tag;  // the end of the entry name
    MacroShape shape;      // of the motion's record and library entry
};
// By number, 1 to 7.
const std::array<SurfaceType, 7>& SurfaceTypes();
const SurfaceType& SurfaceTypeOf(int number);

// The controls of BuildSurface.
struct SurfaceForm {
    std::string x, y, z, sweep, bank;
    std::string name = "My Surface";
    int type = 1;
    motion_editor::Side side = motion_editor::Side::Left;
    bool reverse = false;
    bool keepData = false;
    motion_editor::EntryList list;
};

motion_editor::MotionName SurfaceMotionName(const SurfaceForm& form);
MotionRecord ComposeSurfaceRecord(const SurfaceForm& form);
// The record's values into the boxes, side and reverse; the type stays.
void FillSurfaceForm(SurfaceForm& form, const std::string& record);

// What the window's events run.
void InitialiseSurfaceEditor(AppState& state, SurfaceForm& form);
// A type option becomes selected; nothing happens when it already is.
void SelectSurfaceType(AppState& state, SurfaceForm& form, int type);
// "Keep last Data" clicked, by the user or the program.
void SetSurfaceKeepData(AppState& state, SurfaceForm& form, bool checked);
void BuildSurfaceMotion(AppState& state, SurfaceForm& form);
void LoadSurfaceMotion(AppState& state, SurfaceForm& form);
void DeleteSurfaceMotion(AppState& state, SurfaceForm& form);
void ClearSurfaceEditor(AppState& state, SurfaceForm& form);

// How the settings reader sets the form's "Keep last Data" and type.
class SurfaceSettingsView : public SettingsView {
public:
    SurfaceSettingsView(AppState& state, SurfaceForm& form) : state_(state), form_(form) {}
    void SetCheckBox(SettingControl control, bool checked) override;
    void SelectOption(SettingControl control, int option) override;

private:
    AppState& state_;
    SurfaceForm& form_;
};

}  // namespace quorvel
