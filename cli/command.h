#pragma once

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/messages.h"

namespace quorvel {

inline constexpr int kCliSuccess = 0;
inline constexpr int kCliFailure = 1;
inline constexpr int kCliUsageError = 2;

inline constexpr std::string_view kCliPrefix = "quorvel-cli: ";

// Arguments that make no command; RunCli prints the text and points to --help.
struct UsageError {
    std::string text;
};

// What a command is given: the arguments after its name and the folder --dir named.
struct CommandArgs {
    std::vector<std::string> args;
    std::optional<std::string> folder;
};

// "quorvel-cli: " and the message's text, then the file it is about, if any.
std::string CliLine(const Message& message, const std::string& file);

// A number as the command line prints it: up to 15 significant digits.
std::string NumberText(double value);

// The program folder's own file a message of the library load or the motion generators names, or "".
std::string ProgramFileOf(const Message& message, const std::filesystem::path& programFolder);

// Shows messages on the console, each with the program folder's file it is
// about, and remembers whether one was a warning or an error.
class ConsoleMessages : public MessageSink {
public:
    ConsoleMessages(std::ostream& out, std::ostream& err, std::filesystem::path programFolder)
        : out_(out), err_(err), programFolder_(std::move(programFolder)) {}
    void Show(const Message& message) override;
    bool Ask(const Message& question) override;
    bool failed() const { return failed_; }

private:
    std::ostream& out_;
    std::ostream& err_;
    std::filesystem::path programFolder_;
    bool failed_ = false;
};

// The program folder: --dir, else the user's, else the current folder when
// only it holds a library; absolute.
std::filesystem::path ProgramFolderFor(const std::optional<std::string>& folder);
// The same, when it is a folder; nothing after saying why.
std::optional<std::filesystem::path> ProgramFolder(const std::optional<std::string>& folder, std::ostream& err);

}  // namespace quorvel
