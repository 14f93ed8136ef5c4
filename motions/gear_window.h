/*
 * Declares the BuildGear editor window, which keeps its data in a GearForm, values_. FormSettings
 * returns formSettings_, a GearSettingsView over that same form. Its widget pointers start null
 * until the constructor's helpers set them.
 */
#pragma once

#include <array>

#include "motions/gear_form.h"
#include "motions/motion_editor_window.h"

class QCheckBox;
class QLineEdit;
class QRadioButton;

namespace quorvel {

class LineList;

// BuildGear: builds, loads and deletes rotating retracting landing gear.
class GearWindow : public MotionEditorWindow {
    Q_OBJECT

public:
    GearWindow(AppState& state, WindowOpener& opener, QWidget* parent = nullptr);

protected:
    void Activate() override;
    SettingsView& FormSettings() override { return formSettings_; }
    void ReadForm() override;
    void ShowForm() override;

private:
    void CreateDelayFrame();
    void CreateMovementFrames();
    void CreateBoxesListAndButtons();

    GearForm values_;
    // Declared after values_ so that values_ is constructed before formSettings_ binds to it.
    GearSettingsView formSettings_{values_};
    QLineEdit* x_ = nullptr;
    QLineEdit* y_ = nullptr;
    QLineEdit* z_ = nullptr;
    QLineEdit* heading_ = nullptr;
    QLineEdit* bank_ = nullptr;
    QLineEdit* name_ = nullptr;
    // Same order as kDelays: None, Front, Back, FrontAndBack.
    std::array<QRadioButton*, 4> delays_{};
    QRadioButton* right_ = nullptr;
    QRadioButton* left_ = nullptr;
    QCheckBox* reverseRetraction_ = nullptr;
    QCheckBox* reverseRotation_ = nullptr;
    QRadioButton* standard_ = nullptr;
    QRadioButton* rotating_ = nullptr;
    QCheckBox* keepData_ = nullptr;
    QRadioButton* retract90_ = nullptr;
    QRadioButton* retract180_ = nullptr;
    LineList* list_ = nullptr;
};

}  // namespace quorvel
