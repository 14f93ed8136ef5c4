#include "app/path_browser.h"

#include <algorithm>
#include <system_error>

#include "core/app_state.h"
#include "core/settings.h"

namespace fs = std::filesystem;

namespace quorvel {
namespace {

bool IsFolder(const fs::path& path) {
    std::error_code error;
    return fs::is_directory(path, error);
}

}  // namespace

bool FolderHolds(const fs::path& folder, const fs::path& path) {
    auto folderPart = folder.begin();
    auto pathPart = path.begin();
    for (; folderPart != folder.end(); ++folderPart, ++pathPart) {
        if (folderPart->empty()) continue;  // the empty name after a trailing separator
        if (pathPart == path.end() || *folderPart != *pathPart) return false;
    }
    return true;
}

bool CanListFolder(const fs::path& folder) {
    std::error_code error;
    fs::directory_iterator listing(folder, error);
    return !error;
}

std::string JoinFolderAndFile(std::string_view folder, std::string_view file) {
    std::string path(folder);
    if (path.empty() || path.back() != fs::path::preferred_separator) path += fs::path::preferred_separator;
    return path + std::string(file);
}

fs::path VolumeOf(const fs::path& path, const std::vector<fs::path>& roots) {
    fs::path best;
    for (const fs::path& root : roots) {
        if (FolderHolds(root, path) && root.native().size() > best.native().size()) best = root;
    }
    return best.empty() ? path.root_path() : best;
}

PathBrowser::PathBrowser(PathBrowserKind kind, AppState& state, std::vector<fs::path> volumes, VolumeCheck canRead)
    : kind_(kind), state_(state), volumes_(std::move(volumes)), canRead_(std::move(canRead)) {
    const fs::path modelFolder = DefaultModelPath();
    const bool showModelFolder = kind_ == PathBrowserKind::Model && IsFolder(modelFolder);
    folder_ = showModelFolder ? modelFolder : state_.programFolder;
    if (kind_ == PathBrowserKind::Fsds || showModelFolder) text_ = folder_.string();
    cancelEnabled_ = kind_ == PathBrowserKind::Model || !state_.pathPromptPending;
    volume_ = VolumeOf(folder_, volumes_);
    if (std::find(volumes_.begin(), volumes_.end(), volume_) == volumes_.end())
        volumes_.insert(volumes_.begin(), volume_);
    openingVolume_ = volume_;
}

void PathBrowser::ChooseFolder(const fs::path& folder) {
    folder_ = folder;
    text_ = folder_.string();
}

bool PathBrowser::ChooseVolume(const fs::path& root) {
    if (canRead_(root)) {
        ShowVolume(root);
        return true;
    }
    state_.messages.Show(kDriveNotReadyMessage);
    ShowVolume(openingVolume_);
    return false;
}

void PathBrowser::ClickFile(std::string_view name) {
    if (kind_ == PathBrowserKind::Model) text_ = JoinFolderAndFile(folder_.string(), name);
}

std::string PathBrowser::Accept() {
    if (kind_ == PathBrowserKind::Fsds) {
        state_.settings.fsdsPath = text_;
        state_.pathPromptPending = false;
    } else {
        state_.settings.modelPath = text_;
    }
    // A settings file that cannot be written keeps the old file; the paths
    // still hold for this run.
    WriteSettings(state_);
    return text_;
}

// A volume's current folder: the program's folder when it lies there, its root otherwise.
fs::path PathBrowser::CurrentFolderOn(const fs::path& root) const {
    return VolumeOf(state_.programFolder, volumes_) == root ? state_.programFolder : root;
}

void PathBrowser::ShowVolume(const fs::path& root) {
    volume_ = root;
    ChooseFolder(CurrentFolderOn(root));
}

}  // namespace quorvel
