#pragma once

#include "core/app_state.h"
#include "widgets/program_window.h"
#include "widgets/window_opener.h"

namespace quorvel {

// What the two model patchers share: the model path in Text1 under "FS2000
// Model Path", "Set  Path" opening the model path dialog, and the Help menu.
// Text1 only shows the path; the patch always takes the model path setting.
class ModelPatcherWindow : public ProgramWindow {
    Q_OBJECT

public:
    ModelPatcherWindow(AppState& state, WindowOpener& opener, const char* name, const QString& caption, int widthTwips,
                       int heightTwips, QWidget* parent = nullptr);

    // The model path dialog's "OK": Text1 shows the chosen path.
    void ShowModelPath(const QString& path);

protected:
    // The label, Text1 below it and "Set  Path" to the right of Text1.
    void AddModelPathRow(const char* labelName, int left, int top, int boxWidth);
    QString ModelPathText() const;

private:
    WindowOpener& opener_;
    QLineEdit* modelPathBox_ = nullptr;
};

}  // namespace quorvel
