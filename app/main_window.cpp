/*
 * Builds the main window and routes each command of its menus and clickable picture. A table maps
 * commands to the windows they open. Windows are found again among Qt's top-level widgets by
 * object name, so a second request brings the open window forward instead of creating another.
 * Commands with no table entry stay disabled. The exit paths write the build list and settings
 * once, guarded by a flag that closeEvent checks. Closing the main window then closes the other
 * named windows in a fixed order.
 */
#include "app/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMenuBar>
#include <QScreen>
#include <QTimer>
#include <cstdlib>

#include "app/about_window.h"
#include "app/built_airfield.h"
#include "app/degree_window.h"
#include "app/hot_picture.h"
#include "app/path_browser_window.h"
#include "core/startup.h"
#include "editors/macro_window.h"
#include "editors/timer_window.h"
#include "model/modify_special_window.h"
#include "model/motion_travels_window.h"
#include "motions/custom_window.h"
#include "motions/gear_window.h"
#include "motions/surface_window.h"
#include "motions/wheel_window.h"
#include "sdl/build/build_window.h"
#include "widgets/activation.h"
#include "widgets/geometry.h"
#include "widgets/guarded.h"
#include "widgets/help_menu.h"

namespace quorvel {
namespace {

// The windows this program has, by the command that opens them. A window
// that is not listed yet keeps its menu item and its zone disabled.
struct WindowEntry {
    // WindowOf returns the first entry with this command, so a second entry for the same command
    // would never be reached.
    ShellCommand command;
    // OpenTopLevel looks the window up by this object name, so it has to match the name the
    // created window carries, or every request would create a new window.
    const char* name;
    // Creates the window with the main window as its parent; the caller decides whether it is
    // shown.
    QWidget* (*create)(AppState& state, MainWindow* mainWindow);
};

const WindowEntry kWindows[] = {
    {ShellCommand::OpenFsdsBrowser, "FSDS_browser",
     [](AppState& state, MainWindow* main) -> QWidget* {
         return new PathBrowserWindow(PathBrowserWindow::Kind::Fsds, state, main);
     }},
    {ShellCommand::OpenModelBrowser, "Model_browser",
     [](AppState& state, MainWindow* main) -> QWidget* {
         auto* dialog = new PathBrowserWindow(PathBrowserWindow::Kind::Model, state, main);
         // The browser's chosen model path goes on to both model patchers through the main window.
         QObject::connect(dialog, &PathBrowserWindow::modelPathChosen, main, &MainWindow::ShowModelPathInPatchers);
         return dialog;
     }},
    {ShellCommand::OpenAbout, "aboutQuorvel",
     [](AppState& state, MainWindow* main) -> QWidget* { return new AboutWindow(state, main); }},
    {ShellCommand::OpenBuildAirSdl, "BuildAirSDL",
     [](AppState& state, MainWindow* main) -> QWidget* {
         // Both build windows work on the one BuildLists that the main window holds.
         return new BuildWindow(SdlKind::Aircraft, state, main->BuildListsOfWindows(), main);
     }},
    {ShellCommand::OpenBuildSceSdl, "BuildSceSDL",
     [](AppState& state, MainWindow* main) -> QWidget* {
         return new BuildWindow(SdlKind::Scenery, state, main->BuildListsOfWindows(), main);
     }},
    {ShellCommand::OpenBuildSurface, "BuildSurface",
     [](AppState& state, MainWindow* main) -> QWidget* { return new SurfaceWindow(state, *main, main); }},
    {ShellCommand::OpenBuildGear, "BuildGear",
     [](AppState& state, MainWindow* main) -> QWidget* { return new GearWindow(state, *main, main); }},
    {ShellCommand::OpenCustomMotions, "Custom_motions",
     [](AppState& state, MainWindow* main) -> QWidget* { return new CustomMotionWindow(state, *main, main); }},
    {ShellCommand::OpenBuildWheel, "Build_wheel",
     [](AppState& state, MainWindow* main) -> QWidget* { return new WheelWindow(state, *main, main); }},
    {ShellCommand::OpenDegree, "Degree",
     [](AppState& state, MainWindow* main) -> QWidget* { return new DegreeWindow(main, &state.messages); }},
    {ShellCommand::OpenNormalMacro, "Normal_Macro",
     [](AppState& state, MainWindow* main) -> QWidget* { return new MacroWindow(MacroEditor::Normal, state, main); }},
    {ShellCommand::OpenSpecialMacro, "Special_macro",
     [](AppState& state, MainWindow* main) -> QWidget* { return new MacroWindow(MacroEditor::Special, state, main); }},
    {ShellCommand::OpenTimerEditor, "BuildTimSDL",
     [](AppState& state, MainWindow* main) -> QWidget* { return new TimerWindow(state, main); }},
    {ShellCommand::OpenModifySpecial, "modify_special",
     [](AppState& state, MainWindow* main) -> QWidget* { return new ModifySpecialWindow(state, *main, main); }},
    {ShellCommand::OpenMotionTravels, "Motion_Travels",
     [](AppState& state, MainWindow* main) -> QWidget* { return new MotionTravelsWindow(state, *main, main); }},
};

// A linear search over the table; null means the command has no window in this build, which
// IsAvailable turns into a disabled item or zone.
const WindowEntry* WindowOf(ShellCommand command) {
    for (const WindowEntry& entry : kWindows) {
        if (entry.command == command) return &entry;
    }
    return nullptr;
}

// F1 and Ctrl+Q, as on every desktop.
QKeySequence ShortcutOf(ShellCommand command) {
    switch (command) {
        case ShellCommand::HelpContents: return QKeySequence(Qt::Key_F1);
        case ShellCommand::ExitByMenu: return QKeySequence(Qt::CTRL | Qt::Key_Q);
        // Every other command gets an empty sequence, so its action has no shortcut.
        default: return {};
    }
}

// A window that was closed for good may wait for its deletion a moment longer.
bool IsClosedForGood(const QWidget& window) {
    // With WA_DeleteOnClose, a hidden window has been closed and is only waiting for its deferred
    // deletion, so it must not be shown again.
    return window.testAttribute(Qt::WA_DeleteOnClose) && !window.isVisible();
}

QWidget* OpenTopLevel(const QString& name) {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        // The first matching top-level window still alive wins; skipping a window that is closed
        // for good makes the caller create a fresh one instead of reviving one that is about to be
        // deleted.
        if (window->objectName() == name && !IsClosedForGood(*window)) return window;
    }
    return nullptr;
}

void CenterOver(QWidget& window, const QWidget& over) {
    // adjustSize runs first so width and height are final, e.g. a 400x300 window over a frame
    // centred at (800,500) moves to (600,350).
    window.adjustSize();
    const QRect frame = over.frameGeometry();
    window.move(frame.center() - QPoint(window.width() / 2, window.height() / 2));
}

}  // namespace

MainWindow::MainWindow(AppState& state, BuildLists& buildLists, QWidget* parent)
    : QMainWindow(parent),
      state_(state),
      buildLists_(buildLists),
      picture_(new HotPicture(&MainWindow::IsAvailable, this)),
      endProcess_([] { std::_Exit(EXIT_SUCCESS); }) {
    // CloseEveryOtherWindow skips this name, so the main window never closes itself from its own
    // closeEvent.
    setObjectName("Main_Form");
    setWindowTitle("Quorvel");
    setCentralWidget(picture_);
    // The icon is drawn from its SVG once the picture has painted, so it does not keep
    // the first window from showing.
    picture_->installEventFilter(this);
    // The picture explains its zones even while another Quorvel window has the focus.
    setAttribute(Qt::WA_AlwaysShowToolTips);
    CreateMenus();
    connect(picture_, &HotPicture::ZoneClicked, this, &MainWindow::Run);
    // The whole picture shows at its designed size below the menu bar.
    resize(DesignedPictureSize(this) + QSize(0, menuBar()->sizeHint().height()));
    CenterOnScreen();
    // The start-up prompt reaches this window through the view to show it or open the FSDS
    // browser; the destructor unregisters it.
    state_.settingsViews.Add(promptView_);
}

MainWindow::~MainWindow() { state_.settingsViews.Remove(promptView_); }

void MainWindow::CreateMenus() {
    QMenu* menu = nullptr;
    for (const MenuItem& item : MainMenu()) {
        const QString title = QString::fromUtf8(item.menu.data(), item.menu.size());
        // A new menu starts whenever the title changes, so the items of one menu must be adjacent
        // in MainMenu; a title that came back later would get a second menu.
        if (!menu || menu->title() != title) {
            menu = menuBar()->addMenu(title);
            menu->setToolTipsVisible(true);
        }
        QAction* action = menu->addAction(QString::fromUtf8(item.caption.data(), item.caption.size()));
        action->setObjectName(QString::fromUtf8(item.name.data(), item.name.size()));
        // A command without a window keeps a visible but disabled item, and its tooltip shows
        // because the menu turns tooltips on.
        if (!IsAvailable(item.command)) {
            action->setEnabled(false);
            action->setToolTip(QString::fromUtf8(kUnavailableTooltip.data(), kUnavailableTooltip.size()));
        }
        action->setShortcut(ShortcutOf(item.command));
        const ShellCommand command = item.command;
        // The command is captured by value, so each action runs its own command.
        connect(action, &QAction::triggered, this, [this, command] { Run(command); });
    }
}

void MainWindow::CenterOnScreen() {
    // A window not yet placed on a screen falls back to the primary screen; with neither, it stays
    // where Qt puts it.
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect available = screen->availableGeometry();
    move(available.center() - QPoint(width() / 2, height() / 2));
}

void MainWindow::StartUp() {
    Guarded(state_.messages, [&] { quorvel::StartUp(state_, state_.settingsViews); });
}

bool MainWindow::IsAvailable(ShellCommand command) {
    switch (command) {
        case ShellCommand::ExitByMenu:
        case ShellCommand::ExitByPicture:
        case ShellCommand::HelpContents:
        case ShellCommand::Tutorials: return true;
        // Exit, help and tutorials need no window; any other command is available only when the
        // table lists it.
        default: return WindowOf(command) != nullptr;
    }
}

void MainWindow::Run(ShellCommand command) {
    Guarded(state_.messages, [&] {
        switch (command) {
            case ShellCommand::ExitByMenu:
                // The flag is set before close() so the closeEvent that follows does not write the
                // settings a second time.
                ExitByMenu(state_, buildLists_, [this] {
                    settingsWritten_ = true;
                    close();
                });
                break;
            // With the default endProcess_, the process ends right after the write, without
            // closing windows or returning to the event loop.
            case ShellCommand::ExitByPicture: ExitByPicture(state_, buildLists_, endProcess_); break;
            case ShellCommand::HelpContents: RunHelpCommand(*this, state_); break;
            case ShellCommand::Tutorials: RunTutorialsCommand(state_); break;
            default: OpenWindow(command); break;
        }
    });
}

void MainWindow::ShowModelPathInPatchers(const QString& path) {
    // Both patchers get the path in this order; one not open yet is created but not shown.
    for (const ShellCommand command : {ShellCommand::OpenMotionTravels, ShellCommand::OpenModifySpecial}) {
        const WindowEntry* entry = WindowOf(command);
        QWidget* window = OpenTopLevel(entry->name);
        if (!window) window = entry->create(state_, this);
        // qobject_cast gives null for a window that is not a ModelPatcherWindow, and such a window
        // gets no path.
        if (auto* patcher = qobject_cast<ModelPatcherWindow*>(window)) patcher->ShowModelPath(path);
    }
}

void MainWindow::OpenWindow(ShellCommand command) {
    const WindowEntry* entry = WindowOf(command);
    if (!entry) return;
    QWidget* window = OpenTopLevel(entry->name);
    if (!window) {
        window = entry->create(state_, this);
        // A new About window is centred over the main window, and so is a hidden one; one that is
        // visible keeps its place.
        if (command == ShellCommand::OpenAbout) CenterOver(*window, *this);
    } else if (command == ShellCommand::OpenAbout && !window->isVisible()) {
        CenterOver(*window, *this);
    }
    // A window the user minimised comes back as it was.
    if (window->isMinimized()) window->showNormal();
    // Show, raise and activate are done for new and existing windows alike, so an existing window
    // comes to the front.
    window->show();
    window->raise();
    window->activateWindow();
}

void MainWindow::OpenDegreeComputer(QWidget& helped) {
    // The computer is found by its table name, so all editors share one instance.
    QWidget* computer = OpenTopLevel("Degree");
    if (!computer) computer = WindowOf(ShellCommand::OpenDegree)->create(state_, this);
    ActivationTracker::MarkAsCompanion(*computer);
    // It moves beside the editor when it is first shown or when it overlaps the editor; a visible
    // one clear of the editor stays where it is.
    if (!computer->isVisible() || computer->frameGeometry().intersects(helped.frameGeometry()))
        PlaceBeside(*computer, helped);
    computer->show();
    computer->raise();
    computer->activateWindow();
}

void MainWindow::CloseEveryOtherWindow() {
    // For each name in order, every top-level widget carrying it is closed, so duplicates close
    // too; the main window is skipped by name and by pointer.
    for (std::string_view name : WindowCloseOrder()) {
        const QString windowName = QString::fromUtf8(name.data(), name.size());
        if (windowName == objectName()) continue;
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window != this && window->objectName() == windowName) window->close();
        }
    }
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == picture_ && event->type() == QEvent::Paint) {
        // The filter removes itself at the first paint, so the icon is loaded only once.
        picture_->removeEventFilter(this);
        // The zero-delay timer moves the SVG load to after the paint has finished.
        QTimer::singleShot(0, this, [this] {
            const QIcon icon(":/quorvel/quorvel.svg");
            QApplication::setWindowIcon(icon);
            setWindowIcon(icon);
        });
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // The write is skipped when Exit already wrote the settings; setting the flag afterwards keeps
    // a second close event from writing again.
    if (!settingsWritten_) Guarded(state_.messages, [this] { CloseByFrame(state_, buildLists_); });
    settingsWritten_ = true;
    CloseEveryOtherWindow();
    // The close is accepted even when the write failed; the failure has been reported as a message
    // by then.
    event->accept();
}

}  // namespace quorvel
