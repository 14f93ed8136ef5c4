/*
 * Turns the two condition macro editors' form state into reads and edits of the macro library.
 * Each public action takes a MacroForm copied from the window, changes it, and leaves it for the
 * window to show back. Listing keeps the library entries whose written type is one of the editor's
 * two shapes, and for the normal editor also in the chosen section. Build checks the fields with
 * FieldProblem, writes one colon-separated entry line under a section header through
 * EditLibrarySection, then reloads the library and refills the list. Delete removes the line keyed
 * by the listed name and reactivates the form.
 */
#include "editors/macro_form.h"

#include <optional>
#include <string_view>

#include "core/app_state.h"
#include "core/encodings.h"
#include "core/library_edit.h"
#include "core/messages.h"
#include "core/startup.h"

namespace quorvel {
namespace {

// Appended to a special macro's name in the library and cut off again by LoadMacro; its length
// also shortens the longest name FieldProblem allows.
constexpr std::string_view kSpecialSuffix = "(Special)";

// Asked before every normal build; a No ends BuildMacro before any field is checked.
const Message kBuildQuestion{
    "This section allows you to modify the original Quorvel macros. It is recommended you do not name the macro the "
    "same as the original. Do you wish to continue ?",
    "Macro Write Check", MessageIcon::Warning};
const Message kFieldError{"There are some fields left blank or incorrect", "Gear Field Error", MessageIcon::Warning};
const Message kNormalBuilt{"Your new  Macro has been added the the available Macros list. ",
                           "Macro Generation Complete", MessageIcon::Information};
const Message kSpecialBuilt{
    "Your new Special Macro has been added the the available Macros list. Be sure to modify the model for this "
    "macro!!",
    "Macro Generation Complete", MessageIcon::Information};
// Both delete questions default to No, so only an explicit Yes lets DeleteMacro edit the file.
const Message kNormalDeleteQuestion{
    "Are you sure you want to delete the selected macro ? Some of these Macros are part of the original macros "
    "supplied with Quorvel ! Backing up the quorvel.cfg file is recommended first",
    "Delete Macro", MessageIcon::Warning, DefaultAnswer::No};
const Message kSpecialDeleteQuestion{"Are you sure you want to delete the selected macro ?", "Delete Macro",
                                     MessageIcon::Warning, DefaultAnswer::No};
const Message kDeleted{"The Macro has been deleted from the .cfg file", "Macro deletion complete",
                       MessageIcon::Information};
const Message kBuildFailure{"Unable to find quorvel.cfg  file", "File Error", MessageIcon::Error};
const Message kDeleteFailure{"Unable to find quorvel.cfg file", "File Error", MessageIcon::Error};

// Rows with the same submenu stand next to each other, because the window's menu builder opens a
// new submenu whenever the text changes from the row before.
const std::array<CannedSpecial, 13> kCannedSpecials = {{
    {"", "Thrust Reversers", "mnu_reversers", "088C", MacroKind::Range, "-4096", "-1", "", "Thrust Reversers"},
    {"Aircraft Lighting", "Taxi Lights", "mnu_taxi", "0D0C", MacroKind::And, "", "", "8", "Taxi Lamps"},
    {"Aircraft Lighting", "Navigation Lights", "mnu_navigation", "0D0C", MacroKind::And, "", "", "1",
     "Navigation Lamps"},
    {"Aircraft Lighting", "Beacons", "mnu_beacons", "0D0C", MacroKind::And, "", "", "2", "Beacons"},
    {"Aircraft Lighting", "Landing Lights", "mnu_landing", "0D0C", MacroKind::And, "", "", "4", "Landing Lamps"},
    {"Aircraft Lighting", "Strobe Lights", "mnu_strobe", "0D0C", MacroKind::And, "", "", "10", "Strobe Lamps"},
    {"Aircraft Lighting", "Panel Lights", "mnu_panel", "0D0C", MacroKind::And, "", "", "20", "Panel Lamps"},
    {"Aircraft Lighting", "Recognition Lights", "mnu_recognition", "0D0C", MacroKind::And, "", "", "40",
     "Recognition Lamps"},
    {"Aircraft Lighting", "Wing Lights", "mnu_wing", "0D0C", MacroKind::And, "", "", "80", "Wing Lamps"},
    {"Aircraft Lighting", "Logo Lights", "mnu_logo", "0D0C", MacroKind::And, "", "", "100", "Logo Lamps"},
    {"", "Parking Brake", "mnu_parking", "0BC8", MacroKind::And, "", "", "1", "Parking Brakes"},
    {"Elevator Trim", "Elevator up", "mnu_trim_up", "0BC0", MacroKind::Range, "0", "16383", "", "Elevator Trim Up"},
    {"Elevator Trim", "Elevator Down", "mnu_trim_down", "0BC0", MacroKind::Range, "-16383", "0", "",
     "Elevator Trim Down"},
}};

// Empty for Normal, so a normal entry's key and line carry the name alone.
std::string_view SuffixOf(MacroEditor editor) { return editor == MacroEditor::Special ? kSpecialSuffix : ""; }

// Special always maps to the aircraft section, whatever form.section holds; Normal follows the
// chosen section.
LibrarySection LibrarySectionOf(MacroEditor editor, MacroSection section) {
    return editor == MacroEditor::Normal && section == MacroSection::Scenery ? LibrarySection::Scenery
                                                                             : LibrarySection::Aircraft;
}

std::string HeaderOf(MacroEditor editor, MacroSection section) {
    return SectionHeader(LibrarySectionOf(editor, section));
}

// Each editor has its own pair of shapes for Range and And, so one editor never lists or writes
// the other's macros.
MacroShape ShapeOf(MacroEditor editor, MacroKind kind) {
    if (editor == MacroEditor::Special)
        return kind == MacroKind::Range ? MacroShape::SpecialRange : MacroShape::SpecialMask;
    return kind == MacroKind::Range ? MacroShape::Range : MacroShape::Mask;
}

// An editor lists the entries of the types it writes, spelled as it writes them.
bool IsListed(MacroEditor editor, MacroSection section, const MacroEntry& entry) {
    // An entry counts only when its type was spelled as the editor writes it and its shape is one
    // of this editor's two.
    const bool written = entry.typeAsWritten && (entry.shape == ShapeOf(editor, MacroKind::Range) ||
                                                 entry.shape == ShapeOf(editor, MacroKind::And));
    // The special list ignores the section, so specials of every section appear; the normal list
    // shows only the chosen one.
    return written && (editor == MacroEditor::Special || entry.section == LibrarySectionOf(editor, section));
}

void FillList(MacroEditor editor, const MacroLibrary& library, MacroForm& form) {
    form.list.clear();
    // Reset because a row number from the old list could name a different macro in the new one.
    form.selected = -1;
    for (const MacroEntry& entry : library.entries) {
        if (IsListed(editor, form.section, entry)) form.list.push_back(entry.name);
    }
}

void FillFields(MacroEditor editor, const MacroEntry& entry, MacroForm& form) {
    form.variable = entry.variable;
    // Anything but this editor's And shape loads as Range, taking value1 and value2 as minimum and
    // maximum. The fields of the other kind are left as the caller set them.
    if (!entry.typeAsWritten || entry.shape != ShapeOf(editor, MacroKind::And)) {
        form.kind = MacroKind::Range;
        form.minValue = entry.value1;
        form.maxValue = entry.value2;
    } else {
        form.kind = MacroKind::And;
        form.andValue = entry.value1;
    }
}

void EmptyValueFields(MacroForm& form) {
    form.variable.clear();
    form.minValue.clear();
    form.maxValue.clear();
    form.andValue.clear();
}

void RefillForSection(const AppState& state, MacroForm& form, MacroSection section) {
    EmptyValueFields(form);
    form.name.clear();
    form.section = section;
    FillList(MacroEditor::Normal, state.library, form);
    // Order matters: FillList runs before the clear so the list survives it, and the first listed
    // name is set after it, since the clear would blank it. With a list of Gear then Flaps, the
    // form shows Gear's fields.
    ClearMacroForm(MacroEditor::Normal, form);
    form.name = form.list.empty() ? std::string() : form.list.front();
    // When EntryShown finds no entry for the name, the value fields stay empty.
    if (const MacroEntry* entry = state.library.EntryShown(form.name)) FillFields(MacroEditor::Normal, *entry, form);
}

void RefillSpecial(const AppState& state, MacroForm& form) {
    EmptyValueFields(form);
    FillList(MacroEditor::Special, state.library, form);
    ClearMacroForm(MacroEditor::Special, form);
    const std::string& lastName = state.settings.lastSpecialName;
    // The last built special is looked up under its stored name plus the suffix.
    if (const MacroEntry* entry = state.library.EntryShown(lastName + std::string(kSpecialSuffix))) {
        FillFields(MacroEditor::Special, *entry, form);
    }
    // Set last so it replaces the default name put there by ClearMacroForm, even when no entry was
    // found.
    form.name = lastName;
}

// The field Build refuses, in the window's order, and why: a blank field, or
// one the library reader or an SDL build could not take back.
std::optional<std::string> FieldProblem(MacroEditor editor, const MacroForm& form) {
    // A field the library reader must take back as one field: not empty and accepted by
    // FitsEntryField.
    const auto unbroken = [](std::string_view label, std::string_view text) -> std::optional<std::string> {
        if (text.empty()) return std::string(label) + " is blank.";
        if (!FitsEntryField(text)) {
            return std::string(label) + " must not hold a \":\" or a line break, nor more than " +
                   std::to_string(kLongestEntryField) + " characters.";
        }
        return std::nullopt;
    };
    const auto hexWord = [](std::string_view label, std::string_view text,
                            std::string_view example) -> std::optional<std::string> {
        if (text.empty()) return std::string(label) + " is blank.";
        // The library reader trims the field, so blanks around the digits are harmless.
        if (!HexWordOf(TrimBlanks(text))) {
            return std::string(label) + " \"" + std::string(text) +
                   "\" is not one to four hexadecimal digits, such as " + std::string(example) + ".";
        }
        return std::nullopt;
    };
    // The checks run in the window's order, so the first failing field is the one reported:
    // variable, then the chosen kind's values, then the name.
    if (auto problem = hexWord("FS2000 Variable", form.variable, "0BC8")) return problem;
    if (form.kind == MacroKind::Range) {
        if (auto problem = unbroken("Min Value", form.minValue)) return problem;
        if (form.maxValue.empty()) return "Max Value is blank.";
        if (!HoldsNoSeparator(form.maxValue)) return "Max Value must not hold a \":\" or a line break.";
    } else if (auto problem = hexWord("And Value", form.andValue, "100")) {
        return problem;
    }
    const std::string name(TrimBlanks(form.name));
    const std::string_view nameLabel = "Macro Name to Be Generated";
    // The blank test uses the untrimmed text; a name of only spaces passes here and reaches the
    // next check as trimmed text.
    if (form.name.empty()) return std::string(nameLabel) + " is blank.";
    if (!IsUsableEntryName(name)) return std::string(nameLabel) + " must not be all blanks or begin with \";\".";
    // The name leaves room for the suffix: a special name may hold kLongestEntryField minus the
    // nine characters of "(Special)".
    const std::size_t longest = kLongestEntryField - SuffixOf(editor).size();
    if (!HoldsNoSeparator(name) || name.size() > longest) {
        return std::string(nameLabel) + " must not hold a \":\" or a line break, nor more than " +
               std::to_string(longest) + " characters.";
    }
    return std::nullopt;
}

std::string MacroTypeOf(MacroEditor editor, MacroKind kind) { return std::string(TypeText(ShapeOf(editor, kind))); }

}  // namespace

void ActivateMacroForm(MacroEditor editor, const AppState& state, MacroForm& form) {
    if (editor == MacroEditor::Normal) {
        RefillForSection(state, form, MacroSection::Aircraft);
    } else {
        RefillSpecial(state, form);
    }
}

void ChooseMacroSection(const AppState& state, MacroForm& form, MacroSection section) {
    RefillForSection(state, form, section);
}

void ClearMacroForm(MacroEditor editor, MacroForm& form) {
    EmptyValueFields(form);
    form.name = editor == MacroEditor::Special ? kDefaultSpecialName : "";
    form.kind = MacroKind::Range;
}

void LoadMacro(MacroEditor editor, const AppState& state, MacroForm& form) {
    // An out-of-range selection, including -1 for none, does nothing.
    if (form.selected < 0 || form.selected >= static_cast<int>(form.list.size())) return;
    const std::string selected = form.list[static_cast<std::size_t>(form.selected)];
    ClearMacroForm(editor, form);
    const MacroEntry* entry = state.library.EntryShown(selected);
    if (!entry) return;
    if (editor == MacroEditor::Special) {
        // The name is cut at the first "(Special)"; when it is missing, find gives npos and substr
        // keeps the whole name.
        form.name = entry->name.substr(0, entry->name.find(kSpecialSuffix));
    } else {
        form.name = entry->name;
    }
    FillFields(editor, *entry, form);
}

std::string MacroEntryLine(MacroEditor editor, const MacroForm& form) {
    const bool range = form.kind == MacroKind::Range;
    // Joined as name, suffix, colon, variable, colon, type text, colon, first value, colon, second
    // value; an And macro writes 0 as its second value. For example, a special And named Taxi
    // Lamps with variable 0D0C and And value 8 gives "Taxi Lamps(Special):0D0C:", then the type
    // text, then ":8:0".
    return std::string(TrimBlanks(form.name)) + std::string(SuffixOf(editor)) + ":" + form.variable + ":" +
           MacroTypeOf(editor, form.kind) + ":" + (range ? form.minValue : form.andValue) + ":" +
           (range ? form.maxValue : "0");
}

void BuildMacro(MacroEditor editor, AppState& state, MacroForm& form) {
    if (editor == MacroEditor::Normal && !state.messages.Ask(kBuildQuestion)) return;
    if (const auto problem = FieldProblem(editor, form)) {
        state.messages.Show({kFieldError.text + "\n" + *problem, kFieldError.title, kFieldError.icon});
        return;
    }
    const std::string header = HeaderOf(editor, form.section);
    const std::string name = std::string(TrimBlanks(form.name));
    // The key is the start of the entry line: the trimmed name, the suffix and the colon after
    // them.
    const std::string key = name + std::string(SuffixOf(editor)) + ":";
    if (EditLibrarySection(state, header, MacroEntryLine(editor, form), key, kBuildFailure) ==
        LibraryEdit::SectionMissing) {
        state.messages.Show(SectionMissingMessage(header));
        return;
    }
    // Stored before the reload, which writes the settings first so the name is kept.
    if (editor == MacroEditor::Special) state.settings.lastSpecialName = name;
    ReloadLibraryAndSettings(state, WriteSettingsFirst::Yes);
    // Refilled from the reloaded library, which also clears the selection; the typed fields stay.
    FillList(editor, state.library, form);
    const Message& built = editor == MacroEditor::Special ? kSpecialBuilt : kNormalBuilt;
    state.messages.Show({built.text + "\n" + name + std::string(SuffixOf(editor)) + " was written to " +
                             state.FileInProgramFolder(kLibraryFileName).string() + ".",
                         built.title, built.icon});
}

void DeleteMacro(MacroEditor editor, AppState& state, MacroForm& form) {
    if (form.selected < 0 || form.selected >= static_cast<int>(form.list.size())) return;
    if (!state.messages.Ask(editor == MacroEditor::Special ? kSpecialDeleteQuestion : kNormalDeleteQuestion)) return;
    const std::string& name = form.list[static_cast<std::size_t>(form.selected)];
    std::string header = HeaderOf(editor, form.section);
    // The special list shows every section's specials: each leaves its own.
    const MacroEntry* entry = state.library.EntryShown(name);
    // A special is removed from its own entry's section; when the entry is not found, the aircraft
    // header that HeaderOf gives Special stays.
    if (editor == MacroEditor::Special && entry) header = SectionHeader(entry->section);
    // The listed name already carries any suffix, so the key only adds the colon.
    const std::string key = name + ":";
    if (EditLibrarySection(state, header, std::nullopt, key, kDeleteFailure) == LibraryEdit::SectionMissing) {
        state.messages.Show(SectionMissingMessage(header));
        return;
    }
    // name refers into form.list, which ActivateMacroForm refills, so it is copied for the message
    // first.
    const std::string removed = name;
    ReloadLibraryAndSettings(state, WriteSettingsFirst::No);
    ActivateMacroForm(editor, state, form);
    state.messages.Show({kDeleted.text + "\n" + removed + " was removed from " +
                             state.FileInProgramFolder(kLibraryFileName).string() + ".",
                         kDeleted.title, kDeleted.icon});
}

const std::array<CannedSpecial, 13>& CannedSpecials() { return kCannedSpecials; }

void FillCannedSpecial(MacroForm& form, const CannedSpecial& special) {
    form.variable = special.variable;
    form.kind = special.kind;
    if (special.kind == MacroKind::Range) {
        form.minValue = special.minValue;
        form.maxValue = special.maxValue;
    } else {
        form.andValue = special.andValue;
    }
    // The canned name is set without the suffix, for example "Taxi Lamps" for Taxi Lights;
    // BuildMacro adds the suffix.
    form.name = special.name;
}

}  // namespace quorvel
