/*
 * Names, prefixes and FSDS locations for SDL files, with the completion and plain-name checks for
 * the name typed in the build window.
 */
#include "sdl/fsds/sdl_file_name.h"

#include <algorithm>

#include "core/macro_library.h"
#include "core/platform_files.h"

namespace quorvel {

// Adds "_" to the kind's prefix, for example "AIR_".
std::string SdlNamePrefix(SdlKind kind) { return std::string(SdlPrefix(kind)) + "_"; }

std::optional<SdlKind> KindNamedBy(const std::string& fileName) {
    // Aircraft is tried first; a name with neither prefix gives nothing.
    for (const SdlKind kind : {SdlKind::Aircraft, SdlKind::Scenery}) {
        if (fileName.starts_with(SdlNamePrefix(kind))) return kind;
    }
    return std::nullopt;
}

std::optional<std::filesystem::path> FsdsFolder(const std::string& fsdsPath) {
    if (fsdsPath.empty()) return std::nullopt;
    return platform::PathOfText(fsdsPath);
}

std::optional<std::filesystem::path> PresetsFile(const std::string& fsdsPath) {
    const auto fsds = FsdsFolder(fsdsPath);
    return fsds ? std::optional(*fsds / kPresetsFileName) : std::nullopt;
}

std::optional<std::filesystem::path> SdlMacrosFolder(const std::string& fsdsPath) {
    const auto fsds = FsdsFolder(fsdsPath);
    return fsds ? std::optional(*fsds / kSdlFolderName) : std::nullopt;
}

std::string CompleteSdlFileName(const std::string& boxText) {
    std::string trimmed = boxText;
    // When TrimIfDataLine reports false, the untrimmed text is used instead.
    if (!TrimIfDataLine(trimmed)) trimmed = boxText;
    // A short name such as "ab" becomes "ab.sdl".
    if (trimmed.size() <= 4) return trimmed + ".sdl";
    std::string ending = trimmed.substr(trimmed.size() - 4);
    std::transform(ending.begin(), ending.end(), ending.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // The untrimmed text gets the suffix: "plane.SDL" is kept as it is, while "plane " becomes
    // "plane .sdl".
    return ending == ".sdl" ? boxText : boxText + ".sdl";
}

bool IsPlainSdlFileName(const std::string& name) {
    // Empty, "." and ".." are refused, since joined to a folder they name no file inside it.
    if (name.empty() || name == "." || name == "..") return false;
    return std::none_of(name.begin(), name.end(),
                        [](unsigned char c) { return c == '/' || c == '\\' || c == ':' || c < 0x20 || c == 0x7F; });
}

Message RefusedSdlFileNameMessage() {
    return {"The SDL filename must be a plain file name, without folders, colons or control characters",
            "Filename Error", MessageIcon::Warning};
}

}  // namespace quorvel
