#pragma once

#include <array>
#include <string>
#include <string_view>

#include "core/app_state.h"
#include "motions/motion_editor.h"

namespace quorvel {

// The model views the angle boxes show as their reference pictures.
enum class ModelView { Top, Front, Side };

// One of the three motion axes, numbered as the settings file numbers them.
struct MotionAxis {
    int number;
    std::string_view option;  // the option's control name
    std::string_view caption;
    MacroShape shape;  // of the motion's record and library entry
    std::string_view leftCaption;
    std::string_view rightCaption;
    ModelView leftView;
    ModelView rightView;
};
// By number, 1 to 3.
const std::array<MotionAxis, 3>& MotionAxes();
const MotionAxis& MotionAxisOf(int number);

inline constexpr std::string_view kCustomTag = "(Custom)";

// The controls of Custom_motions; left and right are the angle boxes deg1 and deg2.
struct CustomForm {
    std::string x, y, z, variable, left, right, partRotation;
    std::string name = "My Motion";
    int axis = 2;
    bool reverse = false;
    bool keepData = false;
    motion_editor::EntryList list;
};

motion_editor::MotionName CustomMotionName(const CustomForm& form);
MotionRecord ComposeCustomRecord(const CustomForm& form);
// The record's values into the boxes of the selected axis and the reverse box; the axis stays.
void FillCustomForm(CustomForm& form, const std::string& record);

// The Variable List: item name, caption and the text it puts into the variable box.
struct VariableItem {
    std::string_view name;
    std::string_view caption;
    std::string_view variable;
};
const std::array<VariableItem, 10>& VariableList();

void InitialiseCustomEditor(AppState& state, CustomForm& form);
// An axis option becomes selected; nothing happens when it already is.
void SelectMotionAxis(AppState& state, CustomForm& form, int axis);
void BuildCustomMotion(AppState& state, CustomForm& form);
void LoadCustomMotion(AppState& state, CustomForm& form);
void DeleteCustomMotion(AppState& state, CustomForm& form);
void ClearCustomEditor(AppState& state, CustomForm& form);

// How the settings reader sets the form's axis and "Keep Last Data".
class CustomSettingsView : public SettingsView {
public:
    CustomSettingsView(AppState& state, CustomForm& form) : state_(state), form_(form) {}
    void SetCheckBox(SettingControl control, bool checked) override;
    void SelectOption(SettingControl control, int option) override;

private:
    AppState& state_;
    CustomForm& form_;
};

}  // namespace quorvel
