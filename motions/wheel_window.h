/*
 * Declares the Qt window for rolling-wheel motions. Its editable values live in the WheelForm
 * values_, which the wheel_form functions act on; ReadForm copies the widgets into values_ and
 * ShowForm copies values_ back. FormSettings gives the base the WheelSettingsView over values_, so
 * the Keep last data setting reaches the form.
 */
#pragma once

#include "motions/motion_editor_window.h"
#include "motions/wheel_form.h"

class QCheckBox;
class QLineEdit;
class QRadioButton;

namespace quorvel {

class LineList;

// Build_wheel: builds, loads and deletes rolling wheels.
class WheelWindow : public MotionEditorWindow {
    Q_OBJECT

public:
    WheelWindow(AppState& state, WindowOpener& opener, QWidget* parent = nullptr);

protected:
    void Activate() override;
    SettingsView& FormSettings() override { return formSettings_; }
    void ReadForm() override;
    void ShowForm() override;

private:
    void CreateSteeringGroup();
    void CreateSpinGroup();
    void CreateNameListAndButtons();
    // Creates a caption, an angle box and a "Deg" label in group at top, and returns the box.
    QLineEdit* AddAngleRow(QWidget* group, const char* captionName, const char* caption, const char* boxName,
                           const char* unitName, int top);

    WheelForm values_;
    // Declared after values_ so the view binds to a form that is already constructed, because
    // members are initialised in declaration order.
    WheelSettingsView formSettings_{values_};
    QLineEdit* x_ = nullptr;
    QLineEdit* y_ = nullptr;
    QLineEdit* z_ = nullptr;
    QLineEdit* steerBank_ = nullptr;
    QLineEdit* steerPitch_ = nullptr;
    QLineEdit* spinBank_ = nullptr;
    QLineEdit* spinHeading_ = nullptr;
    QLineEdit* name_ = nullptr;
    QCheckBox* steerable_ = nullptr;
    QCheckBox* reverseSteering_ = nullptr;
    QRadioButton* rudder_ = nullptr;
    QRadioButton* aileron_ = nullptr;
    QCheckBox* reverseSpin_ = nullptr;
    QCheckBox* hide_ = nullptr;
    QCheckBox* keepData_ = nullptr;
    LineList* list_ = nullptr;
};

}  // namespace quorvel
