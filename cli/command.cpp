/*
 * Shared helpers for the quorvel-cli commands: choosing and checking the program folder,
 * formatting console lines and numbers, and a message sink for the console. Commands call
 * ProgramFolder before loading anything; it wraps ProgramFolderFor with a directory check and says
 * why on failure. ConsoleMessages adds to each message the program-folder file that ProgramFileOf
 * finds named in its text. It also records whether any warning or error was shown.
 */
#include "cli/command.h"

#include <cstdlib>
#include <sstream>

#include "core/macro_library.h"
#include "core/text_file.h"
#include "motions/motion_file.h"

namespace quorvel {
namespace {

namespace fs = std::filesystem;

bool HoldsLibrary(const fs::path& folder) {
    std::error_code error;
    // The error_code overload makes a folder that cannot be inspected count as holding no library
    // instead of throwing.
    return fs::is_regular_file(folder / kLibraryFileName, error);
}

// The folder the quorvel command works in; empty without XDG_DATA_HOME and HOME.
fs::path UserProgramFolder() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    // Only a set, non-empty XDG_DATA_HOME counts; fs::absolute resolves a relative value against
    // the current folder.
    if (dataHome && *dataHome) return fs::absolute(fs::path(dataHome) / "quorvel");
    const char* home = std::getenv("HOME");
    if (home && *home) return fs::path(home) / ".local" / "share" / "quorvel";
    return {};
}

}  // namespace

// A message that names its file and cause on lines of its own is printed line by line.
std::string CliLine(const Message& message, const std::string& file) {
    // One-line text gets the file in parentheses, e.g. "quorvel-cli: text (/p/file)"; multi-line
    // text drops the file and prefixes every line.
    if (message.text.find('\n') == std::string::npos) {
        return std::string(kCliPrefix) + message.text + (file.empty() ? "" : " (" + file + ")");
    }
    std::string lines;
    ForEachLine(message.text, [&](std::string_view line) {
        if (!lines.empty()) lines += '\n';
        lines.append(kCliPrefix).append(line);
    });
    return lines;
}

std::string NumberText(double value) {
    std::ostringstream text;
    // Default float formatting at precision 15 prints 32767 as "32767" and 0.1 as "0.1", with no
    // trailing zeros.
    text.precision(15);
    text << value;
    return text.str();
}

std::string ProgramFileOf(const Message& message, const fs::path& programFolder) {
    // The first name found in the text wins, and the library file is tried before the motion file.
    for (const std::string_view name : {std::string_view(kLibraryFileName), kMotionFileName}) {
        if (message.text.find(name) != std::string::npos) return platform::TextOfPath(programFolder / name);
    }
    return {};
}

void ConsoleMessages::Show(const Message& message) {
    const bool bad = message.icon == MessageIcon::Warning || message.icon == MessageIcon::Error;
    (bad ? err_ : out_) << CliLine(message, ProgramFileOf(message, programFolder_)) << "\n";
    // failed_ only ever goes from false to true, so a later plain message does not clear an
    // earlier warning.
    failed_ = failed_ || bad;
}

bool ConsoleMessages::Ask(const Message& question) {
    err_ << CliLine(question, ProgramFileOf(question, programFolder_)) << "\n";
    // Every question is printed on err and answered no, so a command never waits for input.
    return false;
}

fs::path ProgramFolderFor(const std::optional<std::string>& folder) {
    if (folder) return fs::absolute(*folder);
    fs::path user = UserProgramFolder();
    fs::path here = fs::current_path();
    // The current folder wins only if the user folder is unknown, or lacks a library while the
    // current folder has one; otherwise the user folder is returned even if it does not exist.
    if (user.empty() || (!HoldsLibrary(user) && HoldsLibrary(here))) return here;
    return user;
}

std::optional<fs::path> ProgramFolder(const std::optional<std::string>& folder, std::ostream& err) {
    const fs::path chosen = ProgramFolderFor(folder);
    std::error_code error;
    const fs::file_status status = fs::status(chosen, error);
    if (fs::is_directory(status)) return chosen;
    // When status reports no error but the path is no directory, such as a regular file, this
    // gives the message a cause.
    if (!error) error = std::make_error_code(std::errc::not_a_directory);
    err << kCliPrefix << "cannot enter the folder " << platform::TextOfPath(chosen) << ": " << error.message()
        << (folder ? "" : " (start quorvel once to create it, or name the folder with --dir)") << "\n";
    return std::nullopt;
}

}  // namespace quorvel
