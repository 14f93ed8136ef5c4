/*
 * Connects the Help commands to the core help functions, using the Desktop from AppState or else
 * one shared SystemDesktop.
 */
#include "widgets/help_menu.h"

#include <QCoreApplication>

#include "widgets/system_desktop.h"

namespace quorvel {
namespace {

Desktop& DesktopOf(const AppState& state) {
    // Made on the first call that finds no desktop in the state, and kept for the rest of the
    // process.
    static SystemDesktop system;
    return state.desktop ? *state.desktop : system;
}

}  // namespace

std::filesystem::path ShippedUserGuide() {
    const std::filesystem::path programDir = QCoreApplication::applicationDirPath().toStdString();
    return FindUserGuide(programDir, QUORVEL_SHARED_FROM_PROGRAM);
}

void RunHelpCommand(const QWidget& caller, AppState& state) {
    // The caller's window title is handed on as text.
    ShowHelpContents(state.messages, DesktopOf(state), state.userGuide, caller.windowTitle().toStdString());
}

void RunTutorialsCommand(AppState& state) { ShowTutorials(state.messages, DesktopOf(state), state.programFolder); }

void RunOpenAddress(AppState& state, const QString& address) {
    OpenAddress(state.messages, DesktopOf(state), address.toStdString());
}

}  // namespace quorvel
