#pragma once

#include <string>
#include <vector>

#include "core/macro_library.h"
#include "model/model_patch.h"

namespace quorvel {

struct AppState;

// The names of the special macros, in library order: entries whose macro
// type is exactly "SPECIALR" or "SPECIALA".
std::vector<std::string> SpecialMacroNames(const MacroLibrary& library);

// modify_special's controls, as the window shows them.
struct ModifySpecialForm {
    std::vector<std::string> specialMacros;  // List1
    std::string chosenMacro;                 // Text2
    std::string modelPath;                   // Text1, shown only
};

// The window becomes active: nothing chosen, the current model path and special macros.
void ActivateModifySpecial(ModifySpecialForm& form, const AppState& state);
// A click on a name of List1.
void ChooseSpecialMacro(ModifySpecialForm& form, const std::string& name);
// "Modify Model": writes the chosen macro's variable into the model file at
// the model path setting and says how it went. Nothing happens when no macro
// is chosen or the library no longer has it.
void ModifyModelForSpecial(const ModifySpecialForm& form, AppState& state);

// Motion_Travels' controls, as the window shows them.
struct MotionTravelsForm {
    Travel travel = Travel::Degrees90;
    TravelSurface surface = TravelSurface::LandingGear;
    PropSpeed propSpeed = PropSpeed::Normal;
    std::string modelPath;  // Text1, shown only
};

// The window as it is first loaded: the default options and the model path.
MotionTravelsForm LoadMotionTravelsForm(const AppState& state);
// "Modify Model": writes the selected surface's words into the model file at
// the model path setting and says how it went.
void ModifyMotionTravels(const MotionTravelsForm& form, AppState& state);

}  // namespace quorvel
