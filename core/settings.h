#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/messages.h"
#include "core/text_file.h"

namespace quorvel {

struct AppState;

// The model path a fresh program starts with: FS2000's aircraft folder in the
// default Wine prefix, where a Linux modeller's FS2000 lives.
std::string DefaultModelPath();

// What the program remembers between runs, as the texts of quorvel.ini.
struct Settings {
    std::string fsdsPath;
    std::string modelPath = DefaultModelPath();
    std::string sendToSdlFolder = "YES";
    std::string addToVarPresets = "YES";
    std::string keepSurfaceData = "NO";
    std::string lastSurfaceName = "My Surface";
    std::string lastSurfaceType = "1";
    std::string keepMotionData = "NO";
    std::string lastMotionName = "My Motion";
    std::string lastMotionType = "1";
    std::string keepGearData = "NO";
    std::string lastGearName = "My Gear";
    std::string keepWheelData = "NO";
    std::string lastWheelName = "My Wheel";
    std::string lastSpecialName = "My Special Macro";

    bool operator==(const Settings&) const = default;
};

// A yes/no setting as quorvel.ini holds it: "YES" or "NO", exactly; any
// other text says neither, and a check box showing it stays as it is.
std::optional<bool> YesNoOf(const std::string& value);
// Whether the program acts on a yes/no setting: only "NO" turns it off.
bool IsOn(const std::string& value);
const char* YesNoText(bool on);

// Every setting back to its default, except fsdsPath, which a load keeps.
void ResetSettingsToDefaults(Settings& settings);

// The window controls that show a setting, in the order the reader sets them.
enum class SettingControl {
    AirSendToFsdsFolder,  // BuildAirSDL SendtoFSDSfolder
    AirModifyPresets,     // BuildAirSDL modifypresets
    SceSendToFsdsFolder,  // BuildSceSDL SendtoFSDSfolder
    SceModifyPresets,     // BuildSceSDL modifypresets
    SurfaceKeepData,      // BuildSurface loadfields
    SurfaceType,          // BuildSurface option 1..7
    MotionAxis,           // Custom_motions option 1..3
    MotionKeepData,       // Custom_motions save_last
    GearKeepData,         // BuildGear save_data
    WheelKeepData,        // Build_wheel keepdata
};

// How the settings reader reaches the windows. Each window that shows a
// setting handles its own controls; the defaults do nothing, so a window that
// does not exist yet simply misses its call.
class SettingsView {
public:
    virtual ~SettingsView() = default;
    // A box is set only for "YES" (true) or "NO" (false), an option only for its listed numbers.
    virtual void SetCheckBox(SettingControl /*control*/, bool /*checked*/) {}
    virtual void SelectOption(SettingControl /*control*/, int /*option*/) {}
    virtual void ShowMainWindow() {}
    virtual void OpenFsdsPathDialog() {}
};

// The views of every window that shows settings, as one: the reader's calls
// reach each of them, and each handles the controls it owns. A window adds
// itself when it is created and removes itself when it goes.
class SettingsViewList : public SettingsView {
public:
    void Add(SettingsView& view);
    void Remove(SettingsView& view);

    void SetCheckBox(SettingControl control, bool checked) override;
    void SelectOption(SettingControl control, int option) override;
    void ShowMainWindow() override;
    void OpenFsdsPathDialog() override;

private:
    std::vector<SettingsView*> views_;
};

enum class ReadSettingsOutcome { Applied, PathPromptShown, Unreadable };

// Sets the controls from the settings as the reader does once it has read
// every key: a window created after the last read takes its controls this way.
void ApplySettingsToControls(const Settings& settings, SettingsView& view);

// Writes quorvel.ini whole from memory; the failure says why it could not be
// written. A quorvel.ini that exists but cannot be read is never replaced:
// the settings it holds would be lost.
WriteResult WriteSettings(const AppState& state);
// Whether quorvel.ini can be read and names every setting, so that reading
// it would not lead to the path prompt.
bool SettingsFileIsComplete(const AppState& state);

enum class SettingsFileStatus { Complete, Incomplete, Missing, Unreadable };
struct SettingsFileRead {
    SettingsFileStatus status = SettingsFileStatus::Missing;
    FileFailure failure;  // why it could not be read
};
// Reads quorvel.ini into the settings, key by key in the reader's order up to
// the first missing key, and nothing else: no control, no prompt, no write.
SettingsFileRead ReadSettingsFile(AppState& state);
// The path of quorvel.ini in the program folder.
std::filesystem::path SettingsFilePath(const AppState& state);
// The warning about a quorvel.ini that exists but cannot be read.
Message UnreadableSettingsMessage(const FileFailure& failure);

// Reads quorvel.ini into memory and sets the controls; a missing file or key
// leads to the path prompt and the FSDS path dialog. A file that exists but
// cannot be read is reported and left as it is, and nothing else happens.
ReadSettingsOutcome ReadSettings(AppState& state, SettingsView& view);

// The path prompt: shows the main window and the message, opens the FSDS
// path dialog without Cancel and writes quorvel.ini at once.
ReadSettingsOutcome PromptForFsdsPath(AppState& state, SettingsView& view);

}  // namespace quorvel
