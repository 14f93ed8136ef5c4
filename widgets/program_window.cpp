/*
 * Builds the program's fixed-size windows, designed in twips: ProgramWindow names itself so
 * ActivationTracker counts it, runs every handler through Guarded, and adds controls placed by
 * PlaceTwips. FinishLayout must run after the controls are added; it sizes the window to the
 * larger of its design size and its controls' extent, then centres it. Free functions add the
 * Ctrl+Q and F1 shortcuts to any window and join a list's selection and clicks into one pick
 * callback. RunShowing refreshes a window's display before any message box an operation raises,
 * and again afterwards.
 */
#include "widgets/program_window.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

#include "widgets/activation.h"
#include "widgets/geometry.h"
#include "widgets/guarded.h"
#include "widgets/help_menu.h"
#include "widgets/line_list.h"

namespace quorvel {
namespace {

// What the window's frame and title bar take of its designed outer size.
constexpr int kFrameTwips = 120;
// FinishLayout takes the frame and the title bar off the designed outer size to get the control
// area.
constexpr int kTitleBarTwips = 345;
// Kept free right of and below the furthest control.
constexpr int kFormMarginPixels = 8;

// The main window's "File" > "Exit".
constexpr const char* kProgramExitName = "mnu_exit";

// Returns the same pointer with its own type, so a call can be chained into PlaceTwips.
template <typename Control>
Control* Named(Control* control, const char* name) {
    control->setObjectName(name);
    return control;
}

}  // namespace

// Qt::Window keeps it a top-level window even when it has a parent, which the tracker needs to
// count it.
ProgramWindow::ProgramWindow(AppState& state, const char* name, const QString& caption, int widthTwips, int heightTwips,
                             QWidget* parent)
    : QMainWindow(parent, Qt::Window),
      state_(state),
      controlArea_(new QWidget(this)),
      designWidth_(widthTwips),
      designHeight_(heightTwips) {
    setObjectName(name);
    setWindowTitle(caption);
    setCentralWidget(controlArea_);
    // Activate runs inside Handle, so a fatal data error there ends the process as it would in any
    // handler.
    ActivationTracker::Instance().Watch(*this, [this] { Handle([this] { Activate(); }); });
    AddProgramExitShortcut(*this);
}

void AddProgramExitShortcut(QWidget& window) {
    // Ctrl+Q is the program's Exit in every window, as in the main window's File menu.
    auto* exitProgram = new QAction("Exit Quorvel", &window);
    exitProgram->setObjectName("exit_program");
    exitProgram->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    window.addAction(exitProgram);
    // Triggers the main window's Exit wherever it is found, so every window ends the program the
    // same way; with no such action anywhere, only this window closes.
    QObject::connect(exitProgram, &QAction::triggered, &window, [&window] {
        for (QWidget* other : QApplication::topLevelWidgets()) {
            if (auto* exit = other->findChild<QAction*>(kProgramExitName)) return exit->trigger();
        }
        window.close();
    });
}

void AddHelpShortcut(QWidget& window, AppState& state) {
    auto* help = new QAction("Quorvel Help", &window);
    help->setObjectName("help_program");
    help->setShortcut(QKeySequence(Qt::Key_F1));
    window.addAction(help);
    QObject::connect(help, &QAction::triggered, &window,
                     [&window, &state] { Guarded(state.messages, [&] { RunHelpCommand(window, state); }); });
}

// Selection changes report the first selected line. itemClicked also reports a click on a line
// that is already selected, where the selection does not change. Both connections end when context
// is destroyed.
void OnPick(QListWidget& list, const QObject& context, const std::function<void(const QListWidgetItem&)>& pick) {
    QObject::connect(&list, &QListWidget::itemSelectionChanged, &context, [&list, pick] {
        const QList<QListWidgetItem*> selected = list.selectedItems();
        if (!selected.isEmpty()) pick(*selected.front());
    });
    QObject::connect(&list, &QListWidget::itemClicked, &context, [pick](const QListWidgetItem* item) {
        if (item && item->isSelected()) pick(*item);
    });
}

void ProgramWindow::Handle(const std::function<void()>& handler) { Guarded(state_.messages, handler); }

namespace {

// Calls back just before a message box shows, for as long as it lives.
class BeforeMessageBoxes : public QObject {
public:
    explicit BeforeMessageBoxes(const std::function<void()>& callback) : callback_(callback) {
        // A filter on the application sees the Show event of every object, so a box raised from
        // any window calls back.
        qApp->installEventFilter(this);
    }
    ~BeforeMessageBoxes() override { qApp->removeEventFilter(this); }
    BeforeMessageBoxes(const BeforeMessageBoxes&) = delete;
    BeforeMessageBoxes& operator=(const BeforeMessageBoxes&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && qobject_cast<QMessageBox*>(watched)) callback_();
        return false;
    }

private:
    // Holds only a reference, so the callback must outlive this object; in RunShowing it is the
    // showState parameter, which does.
    const std::function<void()>& callback_;
};

}  // namespace

// The inner scope removes the filter before the last showState call, so a box raised by showState
// itself cannot call it again.
void ProgramWindow::RunShowing(const std::function<void()>& operation, const std::function<void()>& showState) {
    Handle([&] {
        {
            const BeforeMessageBoxes watch(showState);
            operation();
        }
        showState();
    });
}

void ProgramWindow::NoteLibrarySeen() { librarySeen_ = ReadLibraryStamp(state_.programFolder); }

// Any difference from the stamp NoteLibrarySeen read counts as a change.
bool ProgramWindow::LibraryChangedSinceSeen() const { return librarySeen_ != ReadLibraryStamp(state_.programFolder); }

void ProgramWindow::FinishLayout() {
    // used starts as a null QRect, and OR-ing in each direct child's geometry leaves their common
    // bounding box.
    QRect used;
    for (const QWidget* control : controlArea_->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        used |= control->geometry();
    }
    // isVisibleTo works before the window's first show, when isVisible would still be false.
    const int menuHeight = menuBar()->isVisibleTo(this) ? menuBar()->sizeHint().height() : 0;
    // Trace at 96 dpi: a design width of 6000 twips gives (6000 - 120) / 15 = 392 px; a control
    // ending at x = 400 raises the width to 408.
    const int width = std::max(TwipsToPixels(designWidth_ - kFrameTwips, this), used.right() + kFormMarginPixels);
    // Trace: a design height of 4000 twips gives (4000 - 120 - 345) / 15 = 235.67, rounded to 236
    // px, less the menu bar's height.
    const int height = std::max(TwipsToPixels(designHeight_ - kFrameTwips - kTitleBarTwips, this) - menuHeight,
                                used.bottom() + kFormMarginPixels);
    controlArea_->setFixedSize(width, height);
    // The window's fixed height adds the menu bar back on top of the control area.
    setFixedSize(width, height + menuHeight);
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (screen) move(screen->availableGeometry().center() - QPoint(width / 2, (height + menuHeight) / 2));
}

QMenu* ProgramWindow::AddHelpMenu(const char* helpItemName, const char* tutorialsItemName) {
    QMenu* menu = menuBar()->addMenu("&Help");
    QAction* help = Named(menu->addAction("Quorvel &Help"), helpItemName);
    help->setShortcut(QKeySequence(Qt::Key_F1));
    QAction* tutorials = Named(menu->addAction("&Tutorials"), tutorialsItemName);
    connect(help, &QAction::triggered, this, [this] { Handle([this] { RunHelpCommand(*this, state_); }); });
    connect(tutorials, &QAction::triggered, this, [this] { Handle([this] { RunTutorialsCommand(state_); }); });
    return menu;
}

QLabel* ProgramWindow::AddLabel(QWidget* parent, const char* name, const QString& caption, int left, int top, int width,
                                int height, bool bold) {
    auto* label = Named(new QLabel(caption, parent), name);
    // The bold font is set before PlaceTwips, so the size hint it reads already fits the bold
    // text.
    if (bold) {
        QFont font = label->font();
        font.setBold(true);
        label->setFont(font);
    }
    return PlaceTwips(label, left, top, width, height);
}

QPushButton* ProgramWindow::AddButton(QWidget* parent, const char* name, const QString& caption, int left, int top,
                                      int width, int height) {
    return PlaceTwips(Named(new QPushButton(caption, parent), name), left, top, width, height);
}

QLineEdit* ProgramWindow::AddTextBox(QWidget* parent, const char* name, const QString& text, int left, int top,
                                     int width, int height) {
    return PlaceTwips(Named(new QLineEdit(text, parent), name), left, top, width, height);
}

LineList* ProgramWindow::AddList(QWidget* parent, const char* name, int left, int top, int width, int height) {
    return PlaceTwips(Named(new LineList(parent), name), left, top, width, height);
}

QCheckBox* ProgramWindow::AddCheckBox(QWidget* parent, const char* name, const QString& caption, int left, int top) {
    // Check boxes and options are placed with their size hint alone.
    return PlaceTwips(Named(new QCheckBox(caption, parent), name), left, top);
}

QRadioButton* ProgramWindow::AddOption(QWidget* parent, const char* name, const QString& caption, int left, int top) {
    return PlaceTwips(Named(new QRadioButton(caption, parent), name), left, top);
}

QGroupBox* ProgramWindow::AddFrame(QWidget* parent, const char* name, const QString& caption, int left, int top,
                                   int width, int height) {
    return PlaceTwips(Named(new QGroupBox(caption, parent), name), left, top, width, height);
}

// The event is accepted whatever Exit does; only a fatal error inside Handle stops the close, by
// ending the process first.
void ProgramWindow::closeEvent(QCloseEvent* event) {
    Handle([this] { Exit(); });
    event->accept();
}

}  // namespace quorvel
