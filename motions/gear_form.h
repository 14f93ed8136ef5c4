#pragma once

#include <string>
#include <string_view>

#include "core/app_state.h"
#include "motions/motion_editor.h"

namespace quorvel {

inline constexpr std::string_view kGearTag = "(Gear)";

enum class GearDelay { None, Front, Back, FrontAndBack };

// The controls of BuildGear.
struct GearForm {
    std::string x, y, z, heading, bank;
    std::string name = "My Gear";
    motion_editor::Side side = motion_editor::Side::Left;
    bool reverseRotation = false;
    bool reverseRetraction = false;
    bool rotating = false;    // else "Standard gear"
    bool retract180 = false;  // else "90 retract"
    GearDelay delay = GearDelay::None;
    bool keepData = false;
    motion_editor::EntryList list;
};

// The two retract options are enabled exactly while "None" is the delay.
inline bool RetractEnabled(const GearForm& form) { return form.delay == GearDelay::None; }
// Delay bits 1, 2, 4 and the 180 bit 8, whether or not "180 retract" is enabled.
int GearOptionBitmap(const GearForm& form);

motion_editor::MotionName GearMotionName(const GearForm& form);
MotionRecord ComposeGearRecord(const GearForm& form);
void FillGearForm(GearForm& form, const std::string& record);

void InitialiseGearEditor(AppState& state, GearForm& form);
void BuildGearMotion(AppState& state, GearForm& form);
void LoadGearMotion(AppState& state, GearForm& form);
void DeleteGearMotion(AppState& state, GearForm& form);
void ClearGearEditor(AppState& state, GearForm& form);

inline constexpr std::string_view kGearReminder =
    "Don't forget to modify the Landing Gear motion travels  after you have rebuilt your model with FSDS";

// How the settings reader sets the form's "Keep Last Data".
class GearSettingsView : public SettingsView {
public:
    explicit GearSettingsView(GearForm& form) : form_(form) {}
    void SetCheckBox(SettingControl control, bool checked) override;

private:
    GearForm& form_;
};

}  // namespace quorvel
