#pragma once

#include <QMainWindow>

#include "core/app_state.h"

namespace quorvel {

// The hub of the program: created first, it loads the library and the
// settings before it appears.
class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    explicit MainWindow(AppState& state, QWidget* parent = nullptr);

    // Library load, then settings; a fatal data error ends the program here.
    void StartUp();

private:
    AppState& state_;
};

}  // namespace quorvel
