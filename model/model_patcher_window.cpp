/*
 * Builds the model-path row that both patcher windows share: a caption label, a text box below it
 * and a button to its right, placed in twips from fixed spacing constants. The button asks the
 * window opener for the model path dialog, and that dialog's OK shows the chosen path here through
 * ShowModelPath. Subclasses read the box back through ModelPathText.
 */
#include "model/model_patcher_window.h"

#include <QLineEdit>
#include <QPushButton>

namespace quorvel {
namespace {

constexpr int kLabelToBoxTwips = 280;
constexpr int kBoxHeightTwips = 315;
constexpr int kBoxToButtonTwips = 120;
constexpr int kButtonWidthTwips = 1300;
constexpr int kButtonHeightTwips = 375;

}  // namespace

ModelPatcherWindow::ModelPatcherWindow(AppState& state, WindowOpener& opener, const char* name, const QString& caption,
                                       int widthTwips, int heightTwips, QWidget* parent)
    : ProgramWindow(state, name, caption, widthTwips, heightTwips, parent), opener_(opener) {
    AddHelpMenu("mnu_help", "mnu_tut");
}

void ModelPatcherWindow::AddModelPathRow(const char* labelName, int left, int top, int boxWidth) {
    AddLabel(controlArea_, labelName, "FS2000 Model Path", left, top);
    const int boxTop = top + kLabelToBoxTwips;
    modelPathBox_ = AddTextBox(controlArea_, "Text1", QString(), left, boxTop, boxWidth, kBoxHeightTwips);
    // The button is 60 twips taller than the box, so it is raised by half of that to centre it on
    // the box. With top 3060 the box starts at 3340 and the button at 3310.
    auto* setPath =
        AddButton(controlArea_, "find_model", "Set  &Path", left + boxWidth + kBoxToButtonTwips,
                  boxTop - (kButtonHeightTwips - kBoxHeightTwips) / 2, kButtonWidthTwips, kButtonHeightTwips);
    // The dialog is opened through the opener_ reference, so the opener must outlive this window.
    connect(setPath, &QPushButton::clicked, this, [this] { Handle([this] { opener_.OpenModelPathDialog(); }); });
}

// Needs AddModelPathRow to have run first, since modelPathBox_ stays null until then; the same
// holds for ModelPathText.
void ModelPatcherWindow::ShowModelPath(const QString& path) { modelPathBox_->setText(path); }

QString ModelPatcherWindow::ModelPathText() const { return modelPathBox_->text(); }

}  // namespace quorvel
