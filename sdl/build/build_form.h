#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/file_failure.h"
#include "core/library_stamp.h"
#include "core/settings.h"
#include "sdl/build/build_items.h"
#include "sdl/build/build_lists.h"
#include "sdl/code/assembler.h"

namespace quorvel {

struct AppState;

inline constexpr const char* kNoMacroSelected = "None Selected";
inline constexpr const char* kDefaultSdlFileName = "Default.sdl";

// What a build window shows: the values of its controls. The window copies
// them in before an operation and back afterwards.
struct BuildForm {
    explicit BuildForm(SdlKind kind) : kind(kind) {}

    SdlKind kind;
    std::vector<std::string> macros;             // List1: the library entries on offer
    std::vector<std::string> readyLines;         // destlist: one line per build item
    std::string chosenMacro = kNoMacroSelected;  // macrowork
    std::string lowLimit = kNoLimit;             // minval
    std::string highLimit = kNoLimit;            // maxval
    bool limitsReadOnly = true;
    bool conditionsEnabled = true;  // Truebutton and Falsebutton
    bool whenTrue = true;           // Truebutton selected, else Falsebutton
    std::string sdlFileName = kDefaultSdlFileName;
    std::vector<std::string> sdlNames;  // SDL_List: the registered SDL files of this kind
    std::optional<std::size_t> selectedSdl;
    // The library as the window saw it last; nothing before its first activation.
    std::optional<LibraryStamp> librarySeen;

    bool operator==(const BuildForm&) const = default;
};

// Refills SDL_List from VarPresets.cfg; a failure when the file cannot be
// read (the list is then empty).
Result<void> FillSdlList(const AppState& state, BuildForm& form);

// The user comes to the window: the library is offered afresh and SDL_List
// is read again (a message when VarPresets.cfg cannot be read). The window
// gets back the build list it held; only when the library files changed
// since it saw them last (and at its first activation) do the build list
// and the ready box start empty, with no macro selected.
void ActivateBuildForm(AppState& state, BuildLists& lists, BuildForm& form);

// A click on a macro of List1: it becomes the current macro, with the
// condition options and the limits its kind of entry allows.
void SelectMacro(const MacroLibrary& library, BuildForm& form, const std::string& name);

// "Add to build list": the current macro joins the build list and the ready
// box; limits typed that are no number are refused, and a lower limit above
// the upper one is added only when the user agrees.
void AddToBuildList(AppState& state, BuildLists& lists, BuildForm& form);

// A click on the ready box or "Clear List" empties it and the build list,
// after the user agrees when it holds more than one item.
void ClearBuildList(AppState& state, BuildLists& lists, BuildForm& form);

// "Remove" (or the Delete key) on a line of the ready box: that item and the
// limit record it was added with leave the build list.
void RemoveBuildItem(BuildLists& lists, BuildForm& form, std::size_t index);

// A click on a name of SDL_List: it becomes the SDL file name and the one to delete.
void PickSdlName(BuildForm& form, std::size_t index);

// "Build SDL": checks the list and the file name, completes the name with
// ".sdl", builds and delivers the SDL and reads SDL_List again.
void BuildSdl(AppState& state, const BuildLists& lists, BuildForm& form);

// "Delete SDL": after the user agrees, deletes the selected SDL from the
// SDLMacros folder and its registration line from VarPresets.cfg.
void DeleteSdl(AppState& state, BuildForm& form);

// "Exit": the build list and the ready box are emptied and no macro is selected.
void ExitBuildForm(AppState& state, BuildLists& lists, BuildForm& form);

// The instructions "Build SDL" would write now, each item's code under its
// name, and the total size; nothing is written. When the build would stop
// (an empty list, a motion that cannot be generated, a word that is not
// hexadecimal), its message is shown and nothing comes back.
std::optional<std::string> SdlListing(AppState& state, const BuildList& list, SdlKind kind);

// The line of the ready box for an item, as Add shows it: the name, followed
// by its condition unless the window offers no condition for the macro.
std::string ReadyLineOf(const MacroLibrary& library, SdlKind kind, const BuildItem& item);

// Where a window keeps the build list it was last emptied of: beside quorvel.ini.
std::filesystem::path LastListPath(const AppState& state, SdlKind kind);
bool HasLastList(const AppState& state, SdlKind kind);

// Keeps a build list that holds items in its window's last-list file, before
// it is emptied or replaced and when the program ends.
void RememberBuildList(const AppState& state, const BuildLists& lists);

// The SDL of the selected SDL_List line in SDLMacros, or nothing when no line is selected.
std::optional<std::filesystem::path> SelectedSdlPath(const AppState& state, const BuildForm& form);

// "Open SDL", "Open List" and "Reopen Last List": the list read replaces the
// build list and the ready box (after the user agrees, when the window holds
// items). "Open SDL" also names the SDL file after the one read, so "Build
// SDL" rebuilds it in place. A file that cannot be read changes nothing and
// is reported. The SDL is read as long work (AppState::longWork), which the
// user may cancel: nothing changes then.
void OpenSdlFile(AppState& state, BuildLists& lists, BuildForm& form, const std::filesystem::path& path);
void OpenListFile(AppState& state, BuildLists& lists, BuildForm& form, const std::filesystem::path& path);
void ReopenLastList(AppState& state, BuildLists& lists, BuildForm& form);

// "Save List": writes the build list as a list file; false after a message when it cannot.
bool SaveListFile(AppState& state, const BuildLists& lists, const BuildForm& form, const std::filesystem::path& path);

// The two delivery options, each shown by one check box in both build windows.
enum class DeliveryOption { SendToSdlFolder, AddToVarPresets };

// The settings control of a window's delivery box.
SettingControl DeliveryControl(SdlKind kind, DeliveryOption option);
// The option a settings control stands for, and the window it lives in.
std::optional<DeliveryOption> DeliveryOptionOf(SdlKind kind, SettingControl control);

// A click on a delivery box: the setting follows the box, and the box of the
// other build window must follow it too (the returned control).
SettingControl ClickDeliveryBox(Settings& settings, SdlKind kind, DeliveryOption option, bool checked);

}  // namespace quorvel
