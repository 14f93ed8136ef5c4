#include "app/path_browser_window.h"

namespace quorvel {

PathBrowserWindow::PathBrowserWindow(Kind kind, AppState& /*state*/, QWidget* parent) : QDialog(parent) {
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(kind == Kind::Fsds ? "FSDS_browser" : "Model_browser");
    setWindowTitle(kind == Kind::Fsds ? "Set FSDS Path" : "Set FS2000 Model Path");
}

}  // namespace quorvel
