#include "app/main_window.h"

#include "app/guarded.h"
#include "core/startup.h"

namespace quorvel {
namespace {

class MainWindowSettingsView : public SettingsView {
public:
    explicit MainWindowSettingsView(QMainWindow& window) : window_(window) {}
    void ShowMainWindow() override { window_.show(); }

private:
    QMainWindow& window_;
};

}  // namespace

MainWindow::MainWindow(AppState& state, QWidget* parent) : QMainWindow(parent), state_(state) {
    setObjectName("Main_Form");
    setWindowTitle("Quorvel");
    resize(648, 475);
}

void MainWindow::StartUp() {
    MainWindowSettingsView view(*this);
    Guarded(state_.messages, [&] { quorvel::StartUp(state_, view); });
}

}  // namespace quorvel
