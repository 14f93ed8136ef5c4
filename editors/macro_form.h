#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace quorvel {

struct AppState;

// The two condition macro editors share one form: Normal_Macro writes "Range"
// and "And" macros into the aircraft or scenery section, Special_macro writes
// "SPECIALR" and "SPECIALA" macros, named with "(Special)", into the aircraft section.
enum class MacroEditor { Normal, Special };
enum class MacroKind { Range, And };
enum class MacroSection { Aircraft, Scenery };

// The controls of a macro editor. With Range, the minimum and maximum are in
// use and the And value is disabled; with And the other way round.
struct MacroForm {
    std::string variable;                           // Text1
    std::string minValue;                           // Text2
    std::string maxValue;                           // Text3
    std::string andValue;                           // Text4
    std::string name;                               // mac_name
    MacroKind kind = MacroKind::Range;              // Range1 / mand
    MacroSection section = MacroSection::Aircraft;  // air_type / sce_type, Normal_Macro only
    std::vector<std::string> list;                  // List1
    int selected = -1;                              // the selected line of List1, or -1
};

inline constexpr const char* kDefaultSpecialName = "My Special Macro";

// The window becomes active: what was typed is replaced by the first aircraft
// macro (Normal_Macro) or by the special macro built last (Special_macro).
void ActivateMacroForm(MacroEditor editor, const AppState& state, MacroForm& form);
// "Aircraft" or "Scenery" clicked in Normal_Macro.
void ChooseMacroSection(const AppState& state, MacroForm& form, MacroSection section);
// "Clear": empties the fields and selects Range; the list stays.
void ClearMacroForm(MacroEditor editor, MacroForm& form);
// "Load Macro": the fields of the selected macro.
void LoadMacro(MacroEditor editor, const AppState& state, MacroForm& form);
// "Build Macro": asks (Normal_Macro), checks the fields, adds the entry line
// under its section header and reloads the library.
void BuildMacro(MacroEditor editor, AppState& state, MacroForm& form);
// "Delete": asks, removes the selected macro and reloads the library.
void DeleteMacro(MacroEditor editor, AppState& state, MacroForm& form);

// The line that "Build Macro" adds for the form as it stands.
std::string MacroEntryLine(MacroEditor editor, const MacroForm& form);

// The "Canned Specials" menu of Special_macro, in menu order. A row with a
// submenu stands in that submenu.
struct CannedSpecial {
    std::string_view submenu;  // empty for an item of the menu itself
    std::string_view caption;
    std::string_view itemName;
    std::string_view variable;
    MacroKind kind;
    std::string_view minValue;
    std::string_view maxValue;
    std::string_view andValue;
    std::string_view name;
};

const std::array<CannedSpecial, 13>& CannedSpecials();

// Fills the variable, the kind, the values of that kind and the name; the
// values of the other kind stay as they were and nothing is built.
void FillCannedSpecial(MacroForm& form, const CannedSpecial& special);

}  // namespace quorvel
