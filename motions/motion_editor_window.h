#pragma once

#include <QString>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "core/settings.h"
#include "motions/motion_editor.h"
#include "widgets/program_window.h"
#include "widgets/window_opener.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QRadioButton;

namespace quorvel {

class LineList;

// The frame of the four animation editors. Each editor keeps its values in
// its core form: a handler copies the controls into the form, runs the core
// and copies the form back. The settings reader reaches the form the same
// way, or directly while a handler is running, so that the handler's own
// copy back shows what the reader set.
class MotionEditorWindow : public ProgramWindow, public SettingsView {
    Q_OBJECT

public:
    MotionEditorWindow(AppState& state, WindowOpener& opener, const char* name, const QString& caption, int widthTwips,
                       int heightTwips, QWidget* parent);
    ~MotionEditorWindow() override;

    void SetCheckBox(SettingControl control, bool checked) final;
    void SelectOption(SettingControl control, int option) final;

protected:
    // The form's side of the settings reader.
    virtual SettingsView& FormSettings() = 0;
    virtual void ReadForm() = 0;
    virtual void ShowForm() = 0;

    // Runs a handler on the form between reading and writing the controls.
    // A message box the handler shows stands over controls that show the form already.
    void Run(const std::function<void()>& handler);
    void ShowSettings(const std::function<void()>& handler);
    // Applies the settings to the controls; the last step of a constructor.
    void TakeSettings();

    // The frame of the FSDS part axis: a bold caption and the X, Y and Z rows
    // (labels named in labelNames, caption first), the boxes named fsds_x_axis...
    struct PartAxisBoxes {
        QLineEdit* x;
        QLineEdit* y;
        QLineEdit* z;
    };
    PartAxisBoxes AddPartAxisFrame(const char* frameName, const std::array<const char*, 4>& labelNames, int left,
                                   int top, bool withTooltip);
    struct RowButton {
        const char* name;
        const char* caption;
        std::function<void()> handler;
    };
    // The buttons of the window's bottom row, from left at top, step apart; each runs its handler on the form.
    void AddButtonRow(const std::vector<RowButton>& buttons, int left, int top, int step);

    // The "Degree" item of the menu bar, which opens the Degree Computer.
    void AddDegreeMenu(const char* itemName);
    // A stretched picture from the program's resources.
    QLabel* AddPicture(QWidget* parent, const char* name, int left, int top, int width, int height);
    static void ShowPicture(QLabel* picture, const QString& resource);

    // Options of an exclusive group that a record may leave all unselected.
    static void SetOption(QRadioButton* option, bool selected);
    static void SetText(QLineEdit* box, const std::string& text);
    static std::string Text(const QLineEdit* box);
    static QString ToQString(std::string_view text);
    static void ShowList(LineList* list, const motion_editor::EntryList& entries);
    static int SelectedRow(const QListWidget* list);

    WindowOpener& opener_;

private:
    bool running_ = false;
};

}  // namespace quorvel
