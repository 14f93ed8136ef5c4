/*
 * Finds and checks FSDS and model folders, and holds the state of the two path dialogs: which
 * volume, folder and text they show, and what OK stores. Filesystem calls take error codes, so a
 * folder that cannot be read counts as absent or gives an empty listing. The constructor picks the
 * opening folder from the current setting, falling back to the default model folder or the program
 * folder, then settles the volume. Accept stores the text in the settings and writes them.
 */
#include "app/path_browser.h"

#include <algorithm>
#include <system_error>

#include "core/app_state.h"
#include "core/settings.h"
#include "sdl/fsds/sdl_file_name.h"

namespace fs = std::filesystem;

namespace quorvel {
namespace {

bool IsFolder(const fs::path& path) {
    std::error_code error;
    // An error counts as not a folder.
    return fs::is_directory(path, error);
}

}  // namespace

bool LooksLikeFsdsFolder(const fs::path& folder) {
    std::error_code error;
    // Either marker is enough; a check that fails counts as the marker being absent.
    return fs::exists(folder / kSdlFolderName, error) || fs::exists(folder / kPresetsFileName, error);
}

std::vector<fs::path> WineFsdsFolders(const std::string& winePrefix, const fs::path& home) {
    std::vector<fs::path> prefixes;
    // $WINEPREFIX is searched before ~/.wine, and an empty value is left out.
    if (!winePrefix.empty()) prefixes.emplace_back(winePrefix);
    if (!home.empty()) prefixes.push_back(home / ".wine");
    std::vector<fs::path> found;
    // A folder found twice, for example through both prefixes, is kept once.
    auto consider = [&found](const fs::path& folder) {
        if (LooksLikeFsdsFolder(folder) && std::find(found.begin(), found.end(), folder) == found.end())
            found.push_back(folder);
    };
    std::error_code error;
    for (const fs::path& prefix : prefixes) {
        for (const auto& programs : fs::directory_iterator(prefix / "drive_c", error)) {
            // Any name starting with "Program Files" counts, so "Program Files (x86)" is searched
            // too.
            if (!programs.is_directory(error) || !programs.path().filename().string().starts_with("Program Files"))
                continue;
            for (const auto& first : fs::directory_iterator(programs.path(), error)) {
                if (!first.is_directory(error)) continue;
                // The folder one level down and each folder below it are checked, e.g. Program
                // Files/FSDS and Program Files/Vendor/FSDS.
                consider(first.path());
                for (const auto& second : fs::directory_iterator(first.path(), error)) {
                    if (second.is_directory(error)) consider(second.path());
                }
            }
        }
    }
    // Sorted so the result does not depend on the order the listings came in.
    std::sort(found.begin(), found.end());
    return found;
}

bool FolderHolds(const fs::path& folder, const fs::path& path) {
    auto folderPart = folder.begin();
    auto pathPart = path.begin();
    // Names are compared whole, so /a/b does not hold /a/bc; folder /home/u/ yields /, home, u and
    // an empty last name, which is skipped, so it holds /home/u/x.
    for (; folderPart != folder.end(); ++folderPart, ++pathPart) {
        if (folderPart->empty()) continue;  // the empty name after a trailing separator
        if (pathPart == path.end() || *folderPart != *pathPart) return false;
    }
    return true;
}

bool CanListFolder(const fs::path& folder) {
    std::error_code error;
    // Listable means opening the listing gives no error; no entry is read.
    fs::directory_iterator listing(folder, error);
    return !error;
}

std::string JoinFolderAndFile(std::string_view folder, std::string_view file) {
    std::string path(folder);
    // A root such as / already ends in the separator, so / with a gives /a rather than //a; an
    // empty folder also gives /a.
    if (path.empty() || path.back() != fs::path::preferred_separator) path += fs::path::preferred_separator;
    return path + std::string(file);
}

fs::path VolumeOf(const fs::path& path, const std::vector<fs::path>& roots) {
    fs::path best;
    for (const fs::path& root : roots) {
        // The longest containing root wins, e.g. with roots / and /mnt/cd, the path /mnt/cd/x maps
        // to /mnt/cd.
        if (FolderHolds(root, path) && root.native().size() > best.native().size()) best = root;
    }
    return best.empty() ? path.root_path() : best;
}

PathBrowser::PathBrowser(PathBrowserKind kind, AppState& state, std::vector<fs::path> volumes, VolumeCheck canRead)
    : kind_(kind), state_(state), volumes_(std::move(volumes)), canRead_(std::move(canRead)) {
    const fs::path modelFolder = DefaultModelPath();
    // The model dialog opens on the default model folder when it exists; otherwise both kinds
    // start in the program folder, and the model dialog's text stays empty.
    const bool showModelFolder = kind_ == PathBrowserKind::Model && IsFolder(modelFolder);
    folder_ = showModelFolder ? modelFolder : state_.programFolder;
    if (kind_ == PathBrowserKind::Fsds || showModelFolder) text_ = folder_.string();
    // The dialog opens on the current setting where it names something there.
    const std::string& current = kind_ == PathBrowserKind::Fsds ? state_.settings.fsdsPath : state_.settings.modelPath;
    std::error_code error;
    if (!current.empty() && IsFolder(current)) {
        folder_ = current;
        text_ = current;
    } else if (!current.empty() && kind_ == PathBrowserKind::Model && fs::is_regular_file(current, error)) {
        folder_ = fs::path(current).parent_path();
        text_ = current;
    }
    // The FSDS dialog cannot be cancelled while the start-up path prompt is pending.
    cancelEnabled_ = kind_ == PathBrowserKind::Model || !state_.pathPromptPending;
    volume_ = VolumeOf(folder_, volumes_);
    // A missing opening volume is added at the front, so the volume list always includes the
    // volume shown.
    if (std::find(volumes_.begin(), volumes_.end(), volume_) == volumes_.end())
        volumes_.insert(volumes_.begin(), volume_);
    // ChooseVolume falls back to this volume when the chosen one cannot be read.
    openingVolume_ = volume_;
}

void PathBrowser::ChooseFolder(const fs::path& folder) {
    folder_ = folder;
    text_ = folder_.string();
}

void PathBrowser::GoToFolder(const fs::path& folder) {
    volume_ = VolumeOf(folder, volumes_);
    ChooseFolder(folder);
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
    // The clicked name joined to the current folder replaces the text; the FSDS dialog ignores
    // file clicks.
    if (kind_ == PathBrowserKind::Model) text_ = JoinFolderAndFile(folder_.string(), name);
}

std::optional<std::string> PathBrowser::Accept() {
    // A folder without either marker is stored only if the user answers yes, and No is the default
    // answer.
    if (kind_ == PathBrowserKind::Fsds && !LooksLikeFsdsFolder(text_) &&
        !state_.messages.Ask({"The folder " + text_ + " holds neither " + kSdlFolderName + " nor " + kPresetsFileName +
                                  ", so FSDS does not seem to be "
                                  "there.\nUse it as the FSDS folder anyway?",
                              "Set FSDS Path", MessageIcon::Warning, DefaultAnswer::No})) {
        return std::nullopt;
    }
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
    // E.g. with the program in /home/u on volume /, showing / opens /home/u, while showing /mnt/cd
    // opens /mnt/cd itself.
    return VolumeOf(state_.programFolder, volumes_) == root ? state_.programFolder : root;
}

void PathBrowser::ShowVolume(const fs::path& root) {
    volume_ = root;
    ChooseFolder(CurrentFolderOn(root));
}

}  // namespace quorvel
