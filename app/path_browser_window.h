#pragma once

#include <QDialog>

#include "core/app_state.h"

namespace quorvel {

// FSDS_browser ("Set FSDS Path") and Model_browser ("Set FS2000 Model Path").
// Created afresh at each opening, modeless, deleted when closed.
class PathBrowserWindow : public QDialog {
    Q_OBJECT

public:
    enum class Kind { Fsds, Model };
    PathBrowserWindow(Kind kind, AppState& state, QWidget* parent = nullptr);
};

}  // namespace quorvel
