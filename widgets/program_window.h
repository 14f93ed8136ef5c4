#pragma once

#include <QMainWindow>
#include <functional>
#include <string>
#include <vector>

#include "core/app_state.h"
#include "core/library_stamp.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QPushButton;
class QRadioButton;

namespace quorvel {

class LineList;

// Runs pick for the line that becomes the selected one, whether the mouse or
// the keyboard (arrow keys, Home, End, a typed letter) makes it so, and again
// for a click on the line selected already. Changes made while the list's
// signals are blocked pick nothing.
void OnPick(QListWidget& list, const QObject& context, const std::function<void(const QListWidgetItem&)>& pick);

// Ctrl+Q in window: the program's "File" > "Exit", or, where there is no main
// window (the Degree Computer alone), closing window.
void AddProgramExitShortcut(QWidget& window);
// F1 in a window without a Help menu: the user guide, at the window's section.
void AddHelpShortcut(QWidget& window, AppState& state);

// The frame of the build windows, editors and patchers: a named window with
// a fixed form whose controls stand at their designed places (1/1440 inch),
// centred on the screen, a Help menu, one handler guard, and the two moments
// every such window knows: Activate, when the user comes to it from another
// program window (first show included), and Exit, which only hides it.
// Closing the window by its frame does what Exit does.
class ProgramWindow : public QMainWindow {
    Q_OBJECT

public:
    ProgramWindow(AppState& state, const char* name, const QString& caption, int widthTwips, int heightTwips,
                  QWidget* parent = nullptr);

protected:
    // The window's Activate; runs under the handler guard.
    virtual void Activate() {}
    // The window's Exit; the default hides the window.
    virtual void Exit() { hide(); }

    // Runs one event handler. A fatal data error shows its message and ends the program.
    void Handle(const std::function<void()>& handler);
    // Runs one operation on the window's form as a handler, then shows the
    // form with showState; showState also runs before each message box the
    // operation raises, so that every message stands over what it did.
    void RunShowing(const std::function<void()>& operation, const std::function<void()>& showState);
    // Ends the window's construction: the form grows to hold every control,
    // the window takes its fixed size and stands centred on the screen.
    void FinishLayout();

    // An editor keeps what the user typed when the user comes back to it,
    // unless the library files changed since the editor last saw them: at its
    // activation or after an operation of its own (the editor notes both). At
    // its first activation the library counts as changed.
    void NoteLibrarySeen();
    bool LibraryChangedSinceSeen() const;

    // The Help menu with "Quorvel Help" and "Tutorials" under this window's item names.
    QMenu* AddHelpMenu(const char* helpItemName, const char* tutorialsItemName);

    // Named controls at their designed places on parent (the form or a frame);
    // a size of 0 takes the control's own size.
    QLabel* AddLabel(QWidget* parent, const char* name, const QString& caption, int left, int top, int width = 0,
                     int height = 0, bool bold = false);
    QPushButton* AddButton(QWidget* parent, const char* name, const QString& caption, int left, int top, int width = 0,
                           int height = 0);
    QLineEdit* AddTextBox(QWidget* parent, const char* name, const QString& text, int left, int top, int width,
                          int height = 0);
    // A list box of text lines (LineList), quick with a large library.
    LineList* AddList(QWidget* parent, const char* name, int left, int top, int width, int height);
    QCheckBox* AddCheckBox(QWidget* parent, const char* name, const QString& caption, int left, int top);
    QRadioButton* AddOption(QWidget* parent, const char* name, const QString& caption, int left, int top);
    QGroupBox* AddFrame(QWidget* parent, const char* name, const QString& caption, int left, int top, int width,
                        int height);

    void closeEvent(QCloseEvent* event) override;

    AppState& state_;
    // The central widget the window's controls are laid out on, in twips.
    QWidget* controlArea_;

private:
    std::optional<LibraryStamp> librarySeen_;
    int designWidth_;
    int designHeight_;
};

}  // namespace quorvel
