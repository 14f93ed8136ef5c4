/*
 * Implements the frame shared by the editor windows. Each window is registered as a settings view
 * for exactly its lifetime. Button handlers and settings changes both pass through ShowSettings:
 * it reads the controls into the form, runs the work with running_ set, then shows the form again.
 * While running_ is set, settings calls go straight to the form. The layout helpers build
 * part-axis frames, button rows and pictures, and the setters touch a control only when its value
 * differs.
 */
#include "motions/motion_editor_window.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>

#include "widgets/geometry.h"
#include "widgets/line_list.h"

namespace quorvel {

MotionEditorWindow::MotionEditorWindow(AppState& state, WindowOpener& opener, const char* name, const QString& caption,
                                       int widthTwips, int heightTwips, QWidget* parent)
    : ProgramWindow(state, name, caption, widthTwips, heightTwips, parent), opener_(opener) {
    // Paired with the removal in the destructor, so the settings readers never reach a destroyed
    // window.
    state_.settingsViews.Add(*this);
}

MotionEditorWindow::~MotionEditorWindow() { state_.settingsViews.Remove(*this); }

void MotionEditorWindow::SetCheckBox(SettingControl control, bool checked) {
    // Inside a handler the form has already been read and will be shown afterwards. Another
    // ShowSettings here would read the controls again and overwrite what the handler changed in
    // the form.
    if (running_) return FormSettings().SetCheckBox(control, checked);
    ShowSettings([&] { FormSettings().SetCheckBox(control, checked); });
}

void MotionEditorWindow::SelectOption(SettingControl control, int option) {
    if (running_) return FormSettings().SelectOption(control, option);
    ShowSettings([&] { FormSettings().SelectOption(control, option); });
}

void MotionEditorWindow::Run(const std::function<void()>& handler) {
    ShowSettings(handler);
    // Only user operations mark the library as seen; settings changes arriving through
    // ShowSettings do not.
    NoteLibrarySeen();
}

// A change of the settings, also from another window: no operation of this
// one, so the library it saw stays as it was.
void MotionEditorWindow::ShowSettings(const std::function<void()>& handler) {
    ReadForm();
    // The rollback restores the previous value on return or on an exception, so a nested call
    // leaves running_ set for its caller.
    const QScopedValueRollback<bool> running(running_, true);
    RunShowing(handler, [this] { ShowForm(); });
}

void MotionEditorWindow::TakeSettings() {
    // The controls show the form first; the settings then arrive through SetCheckBox and
    // SelectOption, which go back through ShowSettings.
    ShowForm();
    ApplySettingsToControls(state_.settings, *this);
}

MotionEditorWindow::PartAxisBoxes MotionEditorWindow::AddPartAxisFrame(const char* frameName,
                                                                       const std::array<const char*, 4>& labelNames,
                                                                       int left, int top, bool withTooltip) {
    QGroupBox* frame = AddFrame(controlArea_, frameName, QString(), left, top, 1920, 1800);
    if (withTooltip) frame->setToolTip("Enter the FSDS part axis here");
    AddLabel(frame, labelNames[0], "FSDS Part Axis", 120, 180, 0, 0, true);
    const char* boxNames[] = {"fsds_x_axis", "fsds_y_axis", "fsds_z_axis"};
    const char* letters[] = {"X", "Y", "Z"};
    std::array<QLineEdit*, 3> boxes{};
    for (int row = 0; row < 3; ++row) {
        // Rows sit 360 apart from 600: boxes at 600, 960 and 1320, each label 30 lower, so it
        // lines up with its box's text.
        const int rowTop = 600 + 360 * row;
        AddLabel(frame, labelNames[row + 1], letters[row], 240, rowTop + 30);
        boxes[row] = AddTextBox(frame, boxNames[row], QString(), 600, rowTop, 1200);
    }
    return {boxes[0], boxes[1], boxes[2]};
}

void MotionEditorWindow::AddButtonRow(const std::vector<RowButton>& buttons, int left, int top, int step) {
    constexpr int kGapPixels = 8;
    int nextLeft = -1;
    for (const RowButton& wanted : buttons) {
        // Each button is step − 120 wide, leaving a gap of 120 before the next slot.
        QPushButton* button = AddButton(controlArea_, wanted.name, wanted.caption, left, top, step - 120);
        // A caption wider than its place pushes the buttons after it to the right.
        if (button->x() < nextLeft) button->move(nextLeft, button->y());
        nextLeft = button->geometry().right() + kGapPixels;
        connect(button, &QPushButton::clicked, this,
                [this, handler = wanted.handler] { Handle([&] { Run(handler); }); });
        left += step;
    }
}

void MotionEditorWindow::AddDegreeMenu(const char* itemName) {
    QAction* degree = menuBar()->addAction("&Degree");
    degree->setObjectName(itemName);
    connect(degree, &QAction::triggered, this, [this] { Handle([this] { opener_.OpenDegreeComputer(*this); }); });
}

QLabel* MotionEditorWindow::AddPicture(QWidget* parent, const char* name, int left, int top, int width, int height) {
    QLabel* picture = AddLabel(parent, name, QString(), left, top, width, height);
    picture->setScaledContents(true);
    picture->setFrameShape(QFrame::Box);
    return picture;
}

void MotionEditorWindow::ShowPicture(QLabel* picture, const QString& resource) {
    // The resource name is kept on the label, so showing the same picture again skips rendering.
    if (picture->property("resource").toString() == resource) return;
    picture->setProperty("resource", resource);
    // Rendered at the label's size times the device pixel ratio, so the picture stays sharp on
    // high-density screens.
    picture->setPixmap(QIcon(resource).pixmap(picture->size() * picture->devicePixelRatioF()));
}

void MotionEditorWindow::SetOption(QRadioButton* option, bool selected) {
    if (option->isChecked() == selected) return;
    if (selected) return option->setChecked(true);
    // Qt will not uncheck the checked button of an auto-exclusive group, so exclusivity is
    // switched off just long enough to clear it.
    option->setAutoExclusive(false);
    option->setChecked(false);
    option->setAutoExclusive(true);
}

void MotionEditorWindow::SetText(QLineEdit* box, const std::string& text) {
    const QString shown = QString::fromStdString(text);
    // Only a different text is set, so an unchanged box keeps its cursor and emits no change
    // signal.
    if (box->text() != shown) box->setText(shown);
}

std::string MotionEditorWindow::Text(const QLineEdit* box) { return box->text().toStdString(); }

// The explicit size is needed because a string_view need not end in a null character.
QString MotionEditorWindow::ToQString(std::string_view text) { return QString::fromUtf8(text.data(), text.size()); }

void MotionEditorWindow::ShowList(LineList* list, const motion_editor::EntryList& entries) {
    list->ShowLines(entries.names);
    if (entries.selected < 0) {
        // Both calls are needed: clearing the selection alone can keep a current item, and
        // SelectedRow must then read -1.
        list->clearSelection();
        list->setCurrentRow(-1);
    } else if (SelectedRow(list) != entries.selected) {
        list->setCurrentRow(entries.selected);
    }
}

int MotionEditorWindow::SelectedRow(const QListWidget* list) {
    const QListWidgetItem* item = list->currentItem();
    // A current item that is not selected, as after clearSelection, counts as no selection.
    return item && item->isSelected() ? list->currentRow() : -1;
}

}  // namespace quorvel
