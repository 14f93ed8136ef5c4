/*
 * Declares the Qt window that edits control surface motions, built on the shared
 * MotionEditorWindow. Its editable values live in the SurfaceForm values_, and the overridden
 * ReadForm and ShowForm move them between values_ and the widgets the pointer members refer to.
 * FormSettings gives the base a SurfaceSettingsView bound to state_ and values_, so settings read
 * for this window reach the form.
 */
#pragma once

#include <array>

#include "motions/motion_editor_window.h"
#include "motions/surface_form.h"

class QCheckBox;
class QLineEdit;
class QRadioButton;

namespace quorvel {

class LineList;

// BuildSurface: builds, loads and deletes control surface motions.
class SurfaceWindow : public MotionEditorWindow {
    Q_OBJECT

public:
    SurfaceWindow(AppState& state, WindowOpener& opener, QWidget* parent = nullptr);

protected:
    void Activate() override;
    SettingsView& FormSettings() override { return formSettings_; }
    void ReadForm() override;
    void ShowForm() override;

private:
    void CreateAxisFrame();
    void CreateSideGroup();
    void CreateTypeGroup();
    void CreateAngleGroup();
    void CreateNameAndList();
    void CreateButtons();

    SurfaceForm values_;
    // Declared after values_ because members are constructed in declaration order; the view takes
    // values_ at construction, so moving this line above values_ would hand it an unconstructed
    // form.
    SurfaceSettingsView formSettings_{state_, values_};
    QLineEdit* x_ = nullptr;
    QLineEdit* y_ = nullptr;
    QLineEdit* z_ = nullptr;
    QLineEdit* sweep_ = nullptr;
    QLineEdit* bank_ = nullptr;
    QLineEdit* name_ = nullptr;
    QRadioButton* left_ = nullptr;
    QRadioButton* right_ = nullptr;
    QCheckBox* reverse_ = nullptr;
    QCheckBox* keepData_ = nullptr;
    // One radio button per surface type, seven in all; the {} initialiser starts every pointer
    // null.
    std::array<QRadioButton*, 7> types_{};
    LineList* list_ = nullptr;
};

}  // namespace quorvel
