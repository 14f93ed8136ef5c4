/*
 * Reads and writes the quorvel.ini settings file and pushes its values into the settings controls.
 * WriteSettings lays out a fixed set of lines, each key padded so its value starts at one column,
 * and hands them to RewriteTextFile with a temporary file in the program folder. ReadSettingsFile
 * scans every line for every key in kReadOrder, keeping the last value found, and copies the
 * values into state.settings in that order. ReadSettings then applies a complete file to the view,
 * warns when the file cannot be read, or prompts for the FSDS path when the file is missing or
 * incomplete. SettingsViewList passes each view call on to every registered view.
 */
#include "core/settings.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "core/app_state.h"
#include "core/date_time.h"
#include "core/text_file.h"

namespace quorvel {
namespace {

constexpr const char* kSettingsFileName = "quorvel.ini";
constexpr const char* kSettingsTempFileName = "quorvel.ini.tmp";

// A pointer to a Settings member, so one loop can fill any field by its key.
struct SettingKey {
    const char* key;
    std::string Settings::*value;
};

// The order in which the reader takes the keys; a missing key stops it there.
constexpr std::array<SettingKey, 15> kReadOrder = {{
    {".FSDSPATH", &Settings::fsdsPath},
    {".SENDTOSDLFOLDER", &Settings::sendToSdlFolder},
    {".ADDTOVARPRESETS", &Settings::addToVarPresets},
    {".SURFACENAME", &Settings::lastSurfaceName},
    {".LOADSURFACE", &Settings::keepSurfaceData},
    {".SURFACETYPE", &Settings::lastSurfaceType},
    {".MOTIONNAME", &Settings::lastMotionName},
    {".LOADMOTION", &Settings::keepMotionData},
    {".MOTIONTYPE", &Settings::lastMotionType},
    {".GEARNAME", &Settings::lastGearName},
    {".LOADGEAR", &Settings::keepGearData},
    {".WHEELNAME", &Settings::lastWheelName},
    {".LOADWHEEL", &Settings::keepWheelData},
    {".SPECIALNAME", &Settings::lastSpecialName},
    {".FS2KPATH", &Settings::modelPath},
}};

// E.g. Padded(".FSDSPATH", 21, v) pads the nine-character key with twelve spaces, so v starts at
// column 22.
std::string Padded(std::string_view key, std::size_t width, const std::string& value) {
    std::string line(key);
    line.resize(width, ' ');
    return line + value;
}

std::string CreatedLine() { return ";Created " + CurrentDateAndTime(); }

// The text after key when the line begins with it (after leading blanks), as
// WriteSettings writes it; a key further along the line (inside a name) does not count.
std::optional<std::string_view> TextAfterKey(std::string_view line, std::string_view key) {
    // A blank or empty line yields npos and matches no key.
    const auto start = line.find_first_not_of(' ');
    if (start == std::string_view::npos || line.substr(start, key.size()) != key) return std::nullopt;
    return line.substr(start + key.size());
}

void SetBox(SettingsView& view, SettingControl control, const std::string& value) {
    // Only "YES" and "NO" set the box; any other text leaves it as it was.
    if (const auto on = YesNoOf(value)) view.SetCheckBox(control, *on);
}

void SetOption(SettingsView& view, SettingControl control, const std::string& value, int options) {
    // Only the exact texts "1" through options select anything, so with 7 options "0" or "8"
    // selects nothing.
    for (int option = 1; option <= options; ++option) {
        if (value == std::to_string(option)) view.SelectOption(control, option);
    }
}

}  // namespace

void ApplySettingsToControls(const Settings& s, SettingsView& view) {
    // One stored value drives both the Air and the Sce boxes, and the same holds for the presets
    // value below.
    SetBox(view, SettingControl::AirSendToFsdsFolder, s.sendToSdlFolder);
    SetBox(view, SettingControl::AirModifyPresets, s.addToVarPresets);
    SetBox(view, SettingControl::SceSendToFsdsFolder, s.sendToSdlFolder);
    SetBox(view, SettingControl::SceModifyPresets, s.addToVarPresets);
    SetBox(view, SettingControl::SurfaceKeepData, s.keepSurfaceData);
    SetOption(view, SettingControl::SurfaceType, s.lastSurfaceType, 7);
    SetOption(view, SettingControl::MotionAxis, s.lastMotionType, 3);
    SetBox(view, SettingControl::MotionKeepData, s.keepMotionData);
    SetBox(view, SettingControl::GearKeepData, s.keepGearData);
    SetBox(view, SettingControl::WheelKeepData, s.keepWheelData);
}

ReadSettingsOutcome PromptForFsdsPath(AppState& state, SettingsView& view) {
    view.ShowMainWindow();
    state.messages.Show({"You will need to set the path for FSDS ", "Set Paths", MessageIcon::Warning});
    state.pathPromptPending = true;
    view.OpenFsdsPathDialog();
    // Writes the settings as they stand. When the write succeeds, the file then holds every key
    // that kReadOrder asks for.
    WriteSettings(state);
    return ReadSettingsOutcome::PathPromptShown;
}

void SettingsViewList::Add(SettingsView& view) { views_.push_back(&view); }

// std::erase removes every entry of this view, so a view added twice goes in one call.
void SettingsViewList::Remove(SettingsView& view) { std::erase(views_, &view); }

// A view may add or remove views while it handles a call; the walk takes a copy.
void SettingsViewList::SetCheckBox(SettingControl control, bool checked) {
    for (SettingsView* view : std::vector(views_)) view->SetCheckBox(control, checked);
}

void SettingsViewList::SelectOption(SettingControl control, int option) {
    for (SettingsView* view : std::vector(views_)) view->SelectOption(control, option);
}

void SettingsViewList::ShowMainWindow() {
    for (SettingsView* view : std::vector(views_)) view->ShowMainWindow();
}

void SettingsViewList::OpenFsdsPathDialog() {
    for (SettingsView* view : std::vector(views_)) view->OpenFsdsPathDialog();
}

std::string DefaultModelPath() {
    const char* home = std::getenv("HOME");
    // With HOME unset or empty, the path starts at "/.wine".
    const std::string base = home && *home ? home : "";
    return base + "/.wine/drive_c/Program Files/Microsoft Games/FS2000/AIRCRAFT";
}

std::optional<bool> YesNoOf(const std::string& value) {
    if (value == "YES") return true;
    if (value == "NO") return false;
    return std::nullopt;
}

// Anything but exactly "NO" counts as on, e.g. "" or "no" gives true.
bool IsOn(const std::string& value) { return YesNoOf(value).value_or(true); }

const char* YesNoText(bool on) { return on ? "YES" : "NO"; }

void ResetSettingsToDefaults(Settings& settings) {
    // Every setting except the FSDS path goes back to its default.
    Settings defaults;
    defaults.fsdsPath = settings.fsdsPath;
    settings = defaults;
}

std::filesystem::path SettingsFilePath(const AppState& state) { return state.FileInProgramFolder(kSettingsFileName); }

Message UnreadableSettingsMessage(const FileFailure& failure) {
    return {
        "The settings file could not be read. It is left as it is, and the settings of this run are not saved "
        "until it can be read.\n" +
            FailureLine(failure),
        "Settings Error", MessageIcon::Warning};
}

WriteResult WriteSettings(const AppState& state) {
    const auto before = ReadWholeFile(SettingsFilePath(state));
    // A file that exists but cannot be read is not written over. Only a missing file goes on to be
    // created.
    if (!before && !before.failure().missing()) return before.failure();
    const Settings& s = state.settings;
    const std::vector<std::string> lines = {
        ";Quorvel Ini file",
        CreatedLine(),
        " ",
        " ",
        " ",
        "[PATHS]",
        Padded(".FSDSPATH", 21, s.fsdsPath),
        Padded(".FS2KPATH", 21, s.modelPath),
        " ",
        " ",
        "[OPTIONS]",
        Padded(".SENDTOSDLFOLDER", 21, s.sendToSdlFolder),
        Padded(".ADDTOVARPRESETS", 21, s.addToVarPresets),
        " ",
        " ",
        " ",
        "[MOTIONS]",
        Padded(".LOADSURFACE", 22, s.keepSurfaceData),
        Padded(".SURFACENAME", 22, s.lastSurfaceName),
        Padded(".SURFACETYPE", 22, s.lastSurfaceType),
        Padded(".LOADMOTION", 22, s.keepMotionData),
        Padded(".MOTIONNAME", 22, s.lastMotionName),
        Padded(".MOTIONTYPE", 22, s.lastMotionType),
        Padded(".LOADGEAR", 22, s.keepGearData),
        Padded(".GEARNAME", 22, s.lastGearName),
        Padded(".LOADWHEEL", 22, s.keepWheelData),
        Padded(".WHEELNAME", 22, s.lastWheelName),
        Padded(".SPECIALNAME", 22, s.lastSpecialName),
    };
    return RewriteTextFile(SettingsFilePath(state), state.FileInProgramFolder(kSettingsTempFileName), lines);
}

bool SettingsFileIsComplete(const AppState& state) {
    const auto lines = ReadTextLines(state.FileInProgramFolder(kSettingsFileName));
    if (!lines) return false;
    // Complete means each key begins at least one line. Values, even empty ones, are not checked.
    return std::all_of(kReadOrder.begin(), kReadOrder.end(), [&](const SettingKey& setting) {
        return std::any_of(lines->begin(), lines->end(),
                           [&](const std::string& line) { return TextAfterKey(line, setting.key).has_value(); });
    });
}

SettingsFileRead ReadSettingsFile(AppState& state) {
    SettingsFileRead read;
    const auto lines = ReadTextLines(SettingsFilePath(state));
    if (!lines) read.failure = lines.failure();
    if (!lines) {
        // The failure tells a missing file apart from one that cannot be read, and ReadSettings
        // treats the two differently.
        read.status = read.failure.missing() ? SettingsFileStatus::Missing : SettingsFileStatus::Unreadable;
        return read;
    }
    // Views into the lines, which *lines keeps alive until the function returns.
    std::array<std::optional<std::string_view>, kReadOrder.size()> lastValueOf;
    for (const auto& line : *lines) {
        for (std::size_t i = 0; i < kReadOrder.size(); ++i) {
            // A key found on several lines keeps its last value.
            if (const auto value = TextAfterKey(line, kReadOrder[i].key)) lastValueOf[i] = value;
        }
    }
    for (std::size_t i = 0; i < kReadOrder.size(); ++i) {
        // Fields are assigned in kReadOrder as they go. If only the first five keys are found,
        // those five are set and the file reports Incomplete, with the rest of state.settings
        // unchanged.
        if (!lastValueOf[i]) {
            read.status = SettingsFileStatus::Incomplete;
            return read;
        }
        // TrimBlanks removes the padding that Padded put between key and value.
        state.settings.*kReadOrder[i].value = std::string(TrimBlanks(*lastValueOf[i]));
    }
    read.status = SettingsFileStatus::Complete;
    return read;
}

ReadSettingsOutcome ReadSettings(AppState& state, SettingsView& view) {
    const SettingsFileRead read = ReadSettingsFile(state);
    switch (read.status) {
        case SettingsFileStatus::Complete:
            ApplySettingsToControls(state.settings, view);
            return ReadSettingsOutcome::Applied;
        case SettingsFileStatus::Unreadable:
            state.messages.Show(UnreadableSettingsMessage(read.failure));
            return ReadSettingsOutcome::Unreadable;
        // A missing file and an incomplete file both end in the path prompt, which also writes a
        // full file.
        case SettingsFileStatus::Missing:
        case SettingsFileStatus::Incomplete: break;
    }
    return PromptForFsdsPath(state, view);
}

}  // namespace quorvel
