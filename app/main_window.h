#pragma once

#include <QMainWindow>
#include <QPointer>
#include <functional>

#include "app/navigation.h"
#include "core/app_state.h"
#include "widgets/window_opener.h"

namespace quorvel {

class HotPicture;

// Main_Form, the hub of the program: created first, it loads the library and
// the settings before it appears, and opens every other window.
class MainWindow : public QMainWindow, public WindowOpener {
    Q_OBJECT

public:
    MainWindow(AppState& state, BuildLists& buildLists, QWidget* parent = nullptr);
    ~MainWindow() override;

    // Library load, then settings; a fatal data error ends the program here.
    void StartUp();

    // Runs a command of the menus or the picture.
    void Run(ShellCommand command);
    // Opens the command's window, or brings it to the front when it is open.
    void OpenWindow(ShellCommand command);
    // Whether this build of the program has the command's window.
    static bool IsAvailable(ShellCommand command);

    // Going to the computer and back is no return to the editor it helps;
    // it stands beside that editor, not over its boxes.
    void OpenDegreeComputer(QWidget& helped) override;
    void OpenModelPathDialog() override { OpenWindow(ShellCommand::OpenModelBrowser); }
    // The model path dialog's "OK": the path boxes of both model patchers
    // show the path; a patcher not opened yet is created hidden for it.
    void ShowModelPathInPatchers(const QString& path);

    // The lists of the build windows this window opens.
    BuildLists& BuildListsOfWindows() const { return buildLists_; }

    // How the parachutist ends the process; tests put their own in place.
    void SetEndProcess(std::function<void()> endProcess) { endProcess_ = std::move(endProcess); }

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateMenus();
    void CenterOnScreen();
    void CloseEveryOtherWindow();

    // The start-up prompt's requests to the main window.
    class PromptView : public SettingsView {
    public:
        explicit PromptView(MainWindow& window) : window_(window) {}
        void ShowMainWindow() override { window_.show(); }
        void OpenFsdsPathDialog() override { window_.OpenWindow(ShellCommand::OpenFsdsBrowser); }

    private:
        MainWindow& window_;
    };

    AppState& state_;
    BuildLists& buildLists_;
    PromptView promptView_{*this};
    HotPicture* picture_;
    std::function<void()> endProcess_;
    // "Exit" wrote them already; the frame's close writes them once.
    bool settingsWritten_ = false;
};

}  // namespace quorvel
