#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/messages.h"

namespace quorvel {

struct AppState;

enum class PathBrowserKind { Fsds, Model };

// Whether a volume can be read now (a disc in the drive, the network share
// still there, permission to list its root).
using VolumeCheck = std::function<bool(const std::filesystem::path& root)>;
bool CanListFolder(const std::filesystem::path& folder);

inline const Message kDriveNotReadyMessage{"Drive Not Ready", "Drive Select Error", MessageIcon::None};

// The folder path, one separator, the file name; a root folder already ends
// in its separator and gets no second one.
std::string JoinFolderAndFile(std::string_view folder, std::string_view file);

// Whether folder is path itself or one of its ancestors, by whole names.
bool FolderHolds(const std::filesystem::path& folder, const std::filesystem::path& path);

// The volume among roots that holds path: the longest root that contains it.
// The file system's own root when none does.
std::filesystem::path VolumeOf(const std::filesystem::path& path, const std::vector<std::filesystem::path>& roots);

// Whether a folder holds the SDL folder or the presets file, as an FSDS folder does.
bool LooksLikeFsdsFolder(const std::filesystem::path& folder);

// The FSDS folders in the Wine prefixes winePrefix (as $WINEPREFIX names it,
// or empty) and home/.wine: in each drive_c, the folders one or two levels
// below a "Program Files*" folder that look like FSDS folders.
std::vector<std::filesystem::path> WineFsdsFolders(const std::string& winePrefix, const std::filesystem::path& home);

// The logic of the FSDS and model path dialogs: which volume, folder and path
// text they show, and what "OK" stores. A dialog lives for one opening.
class PathBrowser {
public:
    PathBrowser(PathBrowserKind kind, AppState& state, std::vector<std::filesystem::path> volumes,
                VolumeCheck canRead = CanListFolder);

    PathBrowserKind kind() const { return kind_; }
    const std::vector<std::filesystem::path>& volumes() const { return volumes_; }
    const std::filesystem::path& volume() const { return volume_; }
    const std::filesystem::path& folder() const { return folder_; }
    const std::string& text() const { return text_; }
    bool fileListEnabled() const { return kind_ == PathBrowserKind::Model; }
    bool cancelEnabled() const { return cancelEnabled_; }

    void ChooseFolder(const std::filesystem::path& folder);
    // A shortcut: the volume that holds the folder, and the folder.
    void GoToFolder(const std::filesystem::path& folder);
    // A volume that cannot be read shows "Drive Not Ready" and goes back to
    // the volume shown at opening; false then.
    bool ChooseVolume(const std::filesystem::path& root);
    // Only the model dialog chooses files; the FSDS dialog chooses folders.
    void ClickFile(std::string_view name);
    void TypeText(std::string text) { text_ = std::move(text); }
    // "OK": stores the text as typed, clears the path prompt (FSDS) and
    // writes quorvel.ini. Returns the stored text; nothing when the FSDS
    // folder looks like none and the user does not take it.
    std::optional<std::string> Accept();

private:
    std::filesystem::path CurrentFolderOn(const std::filesystem::path& root) const;
    void ShowVolume(const std::filesystem::path& root);

    PathBrowserKind kind_;
    AppState& state_;
    std::vector<std::filesystem::path> volumes_;
    VolumeCheck canRead_;
    std::filesystem::path volume_;
    std::filesystem::path openingVolume_;
    std::filesystem::path folder_;
    std::string text_;
    bool cancelEnabled_ = true;
};

}  // namespace quorvel
