#include "core/text_file.h"

#include <fstream>
#include <iterator>
#include <system_error>

namespace quorvel {

namespace {

// Writes and flushes bytes to path; a failure removes what was written.
bool WriteWholeFile(const std::filesystem::path& path, const std::string& bytes) {
    bool written = false;
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.flush();
        written = static_cast<bool>(out);
        out.close();
        written = written && !out.fail();
    }
    if (!written) {
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
    }
    return written;
}

bool ReplaceFromBeside(const std::filesystem::path& target, const std::string& bytes) {
    auto beside = target;
    beside += ".quorvel-tmp";
    if (!WriteWholeFile(beside, bytes)) return false;
    std::error_code error;
    std::filesystem::rename(beside, target, error);
    if (error) {
        std::filesystem::remove(beside, error);
        return false;
    }
    return true;
}

}  // namespace

std::optional<std::vector<std::string>> ReadTextLines(const std::filesystem::path& path) {
    std::string content;
    try {
        std::ifstream in(path, std::ios::binary);
        if (!in) return std::nullopt;
        content.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (in.bad()) return std::nullopt;
    } catch (const std::ios_base::failure&) {
        // A folder in the file's place opens but cannot be read.
        return std::nullopt;
    }
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t i = 0; i < content.size(); ++i) {
        const char c = content[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(line);
            line.clear();
            if (c == '\r' && i + 1 < content.size() && content[i + 1] == '\n') ++i;
        } else {
            line += c;
        }
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

bool RewriteBinaryFile(const std::filesystem::path& target, const std::filesystem::path& temporary,
                       const std::string& bytes) {
    if (!WriteWholeFile(temporary, bytes)) return false;
    std::error_code error;
    std::filesystem::rename(temporary, target, error);
    if (error == std::errc::cross_device_link) {
        // The target lives on another file system: a second temporary beside
        // it keeps the final step a rename.
        const bool replaced = ReplaceFromBeside(target, bytes);
        std::filesystem::remove(temporary, error);
        return replaced;
    }
    if (error) {
        std::filesystem::remove(temporary, error);
        return false;
    }
    return true;
}

bool RewriteTextFile(const std::filesystem::path& target, const std::filesystem::path& temporary,
                     const std::vector<std::string>& lines) {
    std::string bytes;
    for (const auto& line : lines) {
        bytes += line;
        bytes += "\r\n";
    }
    return RewriteBinaryFile(target, temporary, bytes);
}

}  // namespace quorvel
