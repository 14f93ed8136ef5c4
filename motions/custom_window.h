/*
 * Declares a MotionEditorWindow subclass that keeps its data in a CustomForm, values_. The
 * settings reader gets formSettings_, which wraps state_ and that same form. Every widget pointer,
 * and every slot of axes_, starts null.
 */
#pragma once

#include <array>

#include "motions/custom_form.h"
#include "motions/motion_editor_window.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace quorvel {

class LineList;

// Custom_motions: builds, loads and deletes custom motions about one axis.
class CustomMotionWindow : public MotionEditorWindow {
    Q_OBJECT

public:
    CustomMotionWindow(AppState& state, WindowOpener& opener, QWidget* parent = nullptr);

protected:
    void Activate() override;
    SettingsView& FormSettings() override { return formSettings_; }
    void ReadForm() override;
    void ShowForm() override;

private:
    void CreateVariableMenu();
    void CreateAxisGroup();
    void CreateAngleGroup();
    void CreateBoxes();
    void CreateButtons();

    CustomForm values_;
    // This must stay declared after values_. Members are built in declaration order, so values_
    // has to exist before formSettings_ takes a reference to it.
    CustomSettingsView formSettings_{state_, values_};
    QLineEdit* x_ = nullptr;
    QLineEdit* y_ = nullptr;
    QLineEdit* z_ = nullptr;
    QLineEdit* variable_ = nullptr;
    QLineEdit* left_ = nullptr;
    QLineEdit* right_ = nullptr;
    QLineEdit* partRotation_ = nullptr;
    QLineEdit* name_ = nullptr;
    QLabel* leftCaption_ = nullptr;
    QLabel* rightCaption_ = nullptr;
    QLabel* leftPicture_ = nullptr;
    QLabel* rightPicture_ = nullptr;
    std::array<QRadioButton*, 3> axes_{};
    QCheckBox* reverse_ = nullptr;
    QCheckBox* keepData_ = nullptr;
    LineList* list_ = nullptr;
};

}  // namespace quorvel
