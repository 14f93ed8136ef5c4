#pragma once

#include <QWidget>
#include <filesystem>

#include "core/app_state.h"
#include "core/help.h"

namespace quorvel {

// The Help menu's commands, for every window that has one: "Quorvel Help"
// opens the user guide, "Tutorials" opens tutorials.htm from the program folder.
void RunHelpCommand(const QWidget& caller, AppState& state);
void RunTutorialsCommand(AppState& state);
// Mail and web addresses, handed to the desktop the same way.
void RunOpenAddress(AppState& state, const QString& address);

// The user guide shipped with this program, or empty.
std::filesystem::path ShippedUserGuide();

}  // namespace quorvel
