#pragma once

#include <QMainWindow>
#include <QPointer>
#include <functional>

#include "app/navigation.h"
#include "core/app_state.h"

namespace quorvel {

class HotPicture;

// Main_Form, the hub of the program: created first, it loads the library and
// the settings before it appears, and opens every other window.
class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    explicit MainWindow(AppState& state, QWidget* parent = nullptr);

    // Library load, then settings; a fatal data error ends the program here.
    void StartUp();

    // Runs a command of the menus or the picture.
    void Run(ShellCommand command);
    // Opens the command's window, or brings it to the front when it is open.
    void OpenWindow(ShellCommand command);
    // Whether this build of the program has the command's window.
    static bool IsAvailable(ShellCommand command);

    // How the parachutist ends the process; tests put their own in place.
    void SetEndProcess(std::function<void()> endProcess) { endProcess_ = std::move(endProcess); }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void CreateMenus();
    void CenterOnScreen();
    void CloseEveryOtherWindow();

    AppState& state_;
    HotPicture* picture_;
    std::function<void()> endProcess_;
};

}  // namespace quorvel
