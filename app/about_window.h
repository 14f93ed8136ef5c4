#pragma once

#include <QDialog>

#include "core/app_state.h"

namespace quorvel {

// aboutQuorvel: created on first use, hidden by OK, kept until the program ends.
class AboutWindow : public QDialog {
    Q_OBJECT

public:
    AboutWindow(AppState& state, QWidget* parent = nullptr);

    static constexpr const char* kMailAddress = "mailto:quorvel@example.org";
    static constexpr const char* kWebAddress = "https://quorvel.example.org/";
};

}  // namespace quorvel
