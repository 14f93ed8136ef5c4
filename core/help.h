#pragma once

#include <filesystem>
#include <string>

#include "core/desktop.h"
#include "core/messages.h"

namespace quorvel {

inline constexpr const char* kUserGuideName = "quorvel-guide.html";
inline constexpr const char* kTutorialsName = "tutorials.htm";

// The user guide shipped with the program: next to the program in a build
// tree, in the shared data folder once installed (sharedFromProgram is that
// folder relative to the program's). Empty when neither holds it.
std::filesystem::path FindUserGuide(const std::filesystem::path& programDir,
                                    const std::filesystem::path& sharedFromProgram);

// The help command of every window with a Help menu; the caption of the
// calling window titles the message about a missing help file.
void ShowHelpContents(MessageSink& messages, Desktop& desktop, const std::filesystem::path& helpFile,
                      const std::string& callerCaption);

// The tutorials command: tutorials.htm in the program folder.
void ShowTutorials(MessageSink& messages, Desktop& desktop, const std::filesystem::path& programFolder);

// A mailto: or web address for the desktop's mail program or browser.
void OpenAddress(MessageSink& messages, Desktop& desktop, const std::string& address);

}  // namespace quorvel
