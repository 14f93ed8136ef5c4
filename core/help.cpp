/*
 * Opens the help, the tutorials and addresses through the desktop, and reports through the message
 * sink anything that cannot be shown. A file is checked for existence before the desktop is asked
 * to open it. The desktop's own failure is reported later, when its outcome callback runs.
 */
#include "core/help.h"

#include <system_error>

namespace quorvel {
namespace {

// The desktop may answer after the command returned; the message sink lives as long as the program.
Desktop::Outcome SayWhenNotOpened(MessageSink& messages, const std::string& what) {
    // what is copied into the callback because callers pass temporaries such as file.string().
    return [&messages, what](bool opened) {
        if (!opened) messages.Show({"The desktop could not open " + what + ".", "Quorvel", MessageIcon::None});
    };
}

void OpenDocument(MessageSink& messages, Desktop& desktop, const std::filesystem::path& file) {
    std::error_code error;
    // The error_code overload does not throw, so an unreadable path is reported as not found.
    if (!std::filesystem::is_regular_file(file, error)) {
        messages.Show({file.string() + " was not found.", "Quorvel", MessageIcon::None});
        return;
    }
    desktop.OpenFile(file, SayWhenNotOpened(messages, file.string()));
}

}  // namespace

std::filesystem::path FindUserGuide(const std::filesystem::path& programDir,
                                    const std::filesystem::path& sharedFromProgram) {
    // The program folder is tried first, so a guide beside the program wins over the installed
    // one.
    for (const auto& folder : {programDir, programDir / sharedFromProgram}) {
        std::error_code error;
        // Normalising folds steps such as "bin/..": "/opt/q/bin" with "../share/q" gives
        // "/opt/q/share/q/quorvel-guide.html".
        auto guide = (folder / kUserGuideName).lexically_normal();
        if (std::filesystem::is_regular_file(guide, error)) return guide;
    }
    return {};
}

void ShowHelpContents(MessageSink& messages, Desktop& desktop, const std::filesystem::path& helpFile,
                      const std::string& callerCaption) {
    if (helpFile.empty()) {
        messages.Show({"Unable to display Help Contents. There is no Help associated with this project.", callerCaption,
                       MessageIcon::Information});
        return;
    }
    OpenDocument(messages, desktop, helpFile);
}

void ShowTutorials(MessageSink& messages, Desktop& desktop, const std::filesystem::path& programFolder) {
    OpenDocument(messages, desktop, programFolder / kTutorialsName);
}

void OpenAddress(MessageSink& messages, Desktop& desktop, const std::string& address) {
    desktop.OpenAddress(address, SayWhenNotOpened(messages, address));
}

}  // namespace quorvel
