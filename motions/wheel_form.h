#pragma once

#include <string>
#include <string_view>

#include "core/app_state.h"
#include "motions/motion_editor.h"

namespace quorvel {

inline constexpr std::string_view kWheelTag = "(Wheel)";

// The controls of Build_wheel. steerBank and spinHeading are disabled boxes
// that show "0" unless a record brings another value.
struct WheelForm {
    std::string x, y, z;
    std::string steerBank = "0";
    std::string steerPitch;
    std::string spinBank;
    std::string spinHeading = "0";
    std::string name = "My Wheel";
    bool steerable = false;
    bool reverseSteering = false;
    bool rudderSteering = true;  // else "Aileron Steering"
    bool reverseSpin = false;
    bool hide = false;
    bool keepData = false;
    motion_editor::EntryList list;
};

motion_editor::MotionName WheelMotionName(const WheelForm& form);
MotionRecord ComposeWheelRecord(const WheelForm& form);
void FillWheelForm(WheelForm& form, const std::string& record);

void InitialiseWheelEditor(AppState& state, WheelForm& form);
void BuildWheelMotion(AppState& state, WheelForm& form);
void LoadWheelMotion(AppState& state, WheelForm& form);
void DeleteWheelMotion(AppState& state, WheelForm& form);
void ClearWheelEditor(AppState& state, WheelForm& form);

// How the settings reader sets the form's "Keep last data".
class WheelSettingsView : public SettingsView {
public:
    explicit WheelSettingsView(WheelForm& form) : form_(form) {}
    void SetCheckBox(SettingControl control, bool checked) override;

private:
    WheelForm& form_;
};

}  // namespace quorvel
