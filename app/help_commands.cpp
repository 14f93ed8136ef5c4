/*
 * Runs the help commands: the user guide, the tutorials and opening an address, each through a
 * Desktop that opens files and addresses. By default that is the system, through QDesktopServices.
 * A ScopedHelpOverride swaps in another Desktop and a fixed user guide path for its lifetime, held
 * in one shared static read by every command.
 */
#include "app/help_commands.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QUrl>
#include <optional>

namespace quorvel {
namespace {

class SystemDesktop : public Desktop {
public:
    // Returns whether the system accepted the request.
    bool OpenFile(const std::filesystem::path& file) override {
        return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(file.string())));
    }
    bool OpenAddress(const std::string& address) override {
        return QDesktopServices::openUrl(QUrl(QString::fromStdString(address)));
    }
};

struct HelpOverride {
    Desktop* desktop = nullptr;
    std::filesystem::path userGuide;
};

// Created on first call and shared by every function below.
std::optional<HelpOverride>& CurrentOverride() {
    static std::optional<HelpOverride> current;
    return current;
}

Desktop& CurrentDesktop() {
    static SystemDesktop system;
    // The override's desktop is not owned and must outlive the override.
    return CurrentOverride() ? *CurrentOverride()->desktop : system;
}

}  // namespace

std::filesystem::path UserGuide() {
    // An overridden guide path is returned as it is, with no search.
    if (CurrentOverride()) return CurrentOverride()->userGuide;
    const std::filesystem::path programDir = QCoreApplication::applicationDirPath().toStdString();
    return FindUserGuide(programDir, QUORVEL_SHARED_FROM_PROGRAM);
}

void RunHelpCommand(const QWidget& caller, AppState& state) {
    ShowHelpContents(state.messages, CurrentDesktop(), UserGuide(), caller.windowTitle().toStdString());
}

void RunTutorialsCommand(AppState& state) { ShowTutorials(state.messages, CurrentDesktop(), state.programFolder); }

void RunOpenAddress(AppState& state, const QString& address) {
    OpenAddress(state.messages, CurrentDesktop(), address.toStdString());
}

ScopedHelpOverride::ScopedHelpOverride(Desktop& desktop, std::filesystem::path userGuide) {
    // A new override replaces any current one; destroying either clears the override entirely, so
    // nested overrides do not restore the outer one.
    CurrentOverride() = HelpOverride{&desktop, std::move(userGuide)};
}

ScopedHelpOverride::~ScopedHelpOverride() { CurrentOverride().reset(); }

}  // namespace quorvel
