#include "sdl/fsds/presets.h"

#include <string_view>

#include "core/macro_library.h"
#include "core/platform_files.h"
#include "sdl/fsds/sdl_file_name.h"

namespace quorvel {
namespace {

namespace fs = std::filesystem;

constexpr const char* kPresetsTempFileName = "tempfile.cfg";
constexpr const char* kRegistrationTail = ":ff:SDL:0:0";

// Whether a presets line registers the SDL: its name before the first ":" is the whole entry.
bool Registers(std::string_view line, std::string_view entry) {
    return TrimBlanks(line.substr(0, line.find(':'))) == entry;
}

}  // namespace

Message NotRegisteredMessage(const fs::path& presets) {
    return {"Your SDL was not registered: the FSDS Presets file has no [SDL] line to register it under.\n" +
                platform::TextOfPath(presets),
            "FSDS Presets Error", MessageIcon::Warning};
}

Result<PresetRegistration> RegisterSdlPreset(const fs::path& presets, const fs::path& programFolder,
                                             const std::string& sdlName) {
    const FileLock lock(presets);
    const auto lines = ReadTextLines(presets);
    if (!lines) return lines.failure();
    for (const auto& line : *lines) {
        if (Registers(line, sdlName)) return PresetRegistration::AlreadyThere;
    }
    std::vector<std::string> written;
    bool added = false;
    for (const auto& line : *lines) {
        written.push_back(line);
        if (ToUpper(line).find("[SDL") != std::string::npos) {
            written.push_back(sdlName + kRegistrationTail);
            added = true;
        }
    }
    // A file that gains nothing is left exactly as it is.
    if (!added) return PresetRegistration::NoSdlLine;
    const auto rewritten = RewriteTextFile(presets, programFolder / kPresetsTempFileName, written);
    if (!rewritten) return rewritten.failure();
    return PresetRegistration::Added;
}

Result<std::vector<std::string>> ReadRegisteredSdlNames(const std::string& fsdsPath, SdlKind kind) {
    const auto fsds = FsdsFolder(fsdsPath);
    if (!fsds) return FileFailure{{}, FileOperation::Read, 0, kNoFsdsPath};
    auto lines = ReadTextLines(*fsds / kPresetsFileName);
    if (!lines) return lines.failure();
    const std::string prefix = SdlNamePrefix(kind);
    std::vector<std::string> names;
    for (std::string& line : *lines) {
        TrimIfDataLine(line);  // a data line is taken trimmed, any other as it stands
        if (!line.starts_with(prefix)) continue;
        const auto colon = line.find(':');
        // A line without a colon has no end to its name: it registers nothing.
        if (colon == std::string::npos) continue;
        names.push_back(line.substr(prefix.size(), colon - prefix.size()));
    }
    return names;
}

bool RemoveSdlFile(const fs::path& fsds, const std::string& sdlName) {
    const fs::path sdl = fsds / kSdlFolderName / sdlName;
    std::error_code error;
    const fs::file_status status = fs::symlink_status(sdl, error);
    if (error || !(fs::is_regular_file(status) || fs::is_symlink(status))) return false;
    return fs::remove(sdl, error) && !error;
}

WriteResult UnregisterSdlPreset(const fs::path& fsds, const fs::path& programFolder, const std::string& sdlName) {
    const fs::path presets = fsds / kPresetsFileName;
    const FileLock lock(presets);
    auto lines = ReadTextLines(presets);
    if (!lines) return lines.failure();
    // Every line that SDL_List shows under the name goes, whatever follows its colon.
    std::erase_if(*lines, [&](std::string line) {
        TrimIfDataLine(line);
        return line.starts_with(sdlName + ":");
    });
    return RewriteTextFile(presets, programFolder / kRewriteTempFileName, *lines);
}

}  // namespace quorvel
