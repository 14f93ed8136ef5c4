/*
 * Holds the window-free logic of the two model patchers. Forms are filled from AppState when a
 * window activates or loads. The Modify Model actions pass the model path setting, converted by
 * platform::PathOfText, to the patch functions and show each result's message through
 * state.messages.
 */
#include "model/patcher_forms.h"

#include "core/app_state.h"
#include "core/platform_files.h"

namespace quorvel {

std::vector<std::string> SpecialMacroNames(const MacroLibrary& library) {
    std::vector<std::string> names;
    for (const MacroEntry& entry : library.entries) {
        const bool special = entry.shape == MacroShape::SpecialRange || entry.shape == MacroShape::SpecialMask;
        // An entry is listed only when it has a special shape and typeAsWritten holds.
        if (special && entry.typeAsWritten) names.push_back(entry.name);
    }
    return names;
}

void ActivateModifySpecial(ModifySpecialForm& form, const AppState& state) {
    form.chosenMacro.clear();
    form.modelPath = state.settings.modelPath;
    form.specialMacros = SpecialMacroNames(state.library);
}

void ChooseSpecialMacro(ModifySpecialForm& form, const std::string& name) { form.chosenMacro = name; }

void ModifyModelForSpecial(const ModifySpecialForm& form, AppState& state) {
    if (form.chosenMacro.empty()) {
        state.messages.Show({"No macro is chosen. Click a special macro in the list first, then Modify Model.",
                             "Modify Model", MessageIcon::Information});
        return;
    }
    // The macro is looked up again by name, so the form carries only the name, not the entry.
    const MacroEntry* entry = state.library.EntryShown(form.chosenMacro);
    // A name no longer in the library returns silently, without any message.
    if (!entry) return;
    // The form's modelPath is not used here; the setting is read again at this point.
    state.messages.Show(PatchSpecialVariable(platform::PathOfText(state.settings.modelPath), entry->variable).message);
}

MotionTravelsForm LoadMotionTravelsForm(const AppState& state) {
    MotionTravelsForm form;
    form.modelPath = state.settings.modelPath;
    return form;
}

void ModifyMotionTravels(const MotionTravelsForm& form, AppState& state) {
    state.messages.Show(
        PatchTravels(platform::PathOfText(state.settings.modelPath), form.surface, form.travel, form.propSpeed)
            .message);
}

}  // namespace quorvel
