/*
 * Runs the window in which the user builds an aircraft or a scenery SDL, depending on the kind it
 * is given. The constructor makes the menus and controls, wires their signals, and shows an empty
 * BuildForm. Nearly every user action then goes through Run. Run copies the controls into a
 * BuildForm with ReadForm, lets a free form function change it, and writes it back with ShowForm.
 * It then refreshes the Reopen Last List item and, when one is open and following the list, the
 * Try SDL window. The delivery check boxes stay in step with the settings and the other window
 * through state_.settingsViews. The listing and Try SDL windows are made on first use and placed
 * beside this one.
 */
#include "sdl/build/build_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QFileDialog>
#include <QFontDatabase>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QStyle>
#include <QTextDocument>
#include <QVBoxLayout>

#include "sdl/build/list_file.h"
#include "sdl/build/try_sdl_window.h"
#include "widgets/geometry.h"
#include "widgets/line_list.h"

namespace quorvel {
namespace {

// Both kinds share this size; it goes to ProgramWindow together with the layout's name and
// caption.
constexpr int kWindowWidth = 8430;
constexpr int kWindowHeight = 6690;
// Pixels of room GrowToHoldControls leaves below the lowest control in a frame.
constexpr int kFrameMarginPixels = 6;

// Where the two windows' forms differ, in 1/1440 inch.
struct Layout {
    // name and caption go to ProgramWindow, helpItem to AddHelpMenu, and deleteCaption to the
    // delete button. Each int is a left, top or width of one control in CreateControls; every
    // other position is written in place there.
    const char* name;
    const char* caption;
    const char* helpItem;
    const char* deleteCaption;
    int readyLabelLeft;
    int addButtonLeft;
    int minLabelLeft;
    int deleteLeft;
    int optionsTop;
    int optionsWidth;
    int sendTop;
    int presetsTop;
    int exitLeft;
};

constexpr Layout kAircraftLayout{.name = "BuildAirSDL",
                                 .caption = "Build an Aircraft SDL",
                                 .helpItem = "mnu_help",
                                 .deleteCaption = "&Delete SDL",
                                 .readyLabelLeft = 5040,
                                 .addButtonLeft = 1200,
                                 .minLabelLeft = 480,
                                 .deleteLeft = 1400,
                                 .optionsTop = 2760,
                                 .optionsWidth = 0,
                                 .sendTop = 3120,
                                 .presetsTop = 3360,
                                 .exitLeft = 7200};
// The scenery form moves the options label and both check boxes 120 lower than the aircraft form,
// e.g. the send box at 3240 instead of 3120.
constexpr Layout kSceneryLayout{.name = "BuildSceSDL",
                                .caption = "Build a Scenery SDL",
                                .helpItem = "mnu_click",
                                .deleteCaption = "&Delete",
                                .readyLabelLeft = 4920,
                                .addButtonLeft = 1080,
                                .minLabelLeft = 600,
                                .deleteLeft = 1320,
                                .optionsTop = 2880,
                                .optionsWidth = 975,
                                .sendTop = 3240,
                                .presetsTop = 3480,
                                .exitLeft = 7080};

// The pattern is "*" followed by kListFileExtension as it stands. AskForFile uses the same
// constant, minus its first character, as the save dialog's default suffix.
QString ListFilter() { return QString("Build lists (*") + kListFileExtension + ")"; }

// Any kind other than Aircraft gets the scenery layout.
const Layout& LayoutOf(SdlKind kind) { return kind == SdlKind::Aircraft ? kAircraftLayout : kSceneryLayout; }

// QString::fromStdString reads the bytes as UTF-8.
QString Text(const std::string& text) { return QString::fromStdString(text); }

// A frame holds every control placed on it, also one designed below its edge.
void GrowToHoldControls(std::initializer_list<QGroupBox*> frames) {
    // Every frame gets the largest height any of them needs, so the two frames end on the same
    // line.
    int height = 0;
    for (const QGroupBox* frame : frames) {
        int bottom = frame->height();
        // Only direct children count, because a nested widget's geometry is relative to its own
        // parent and not to the frame.
        for (const QWidget* control : frame->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            // bottom() is the last pixel row inside the control. A control at y 200 with height 20
            // ends at 219, so it asks for 225.
            bottom = std::max(bottom, control->geometry().bottom() + kFrameMarginPixels);
        }
        height = std::max(height, bottom);
    }
    // Widths are kept. Each frame's need starts at its own height, so no frame shrinks.
    for (QGroupBox* frame : frames) frame->resize(frame->width(), height);
}

}  // namespace

BuildWindow::BuildWindow(SdlKind kind, AppState& state, BuildLists& lists, QWidget* parent)
    : ProgramWindow(state, LayoutOf(kind).name, LayoutOf(kind).caption, kWindowWidth, kWindowHeight, parent),
      kind_(kind),
      lists_(lists) {
    // Connect and ShowForm use the widget pointers that CreateMenus and CreateControls set, so
    // those two must run first.
    CreateMenus();
    CreateControls();
    Connect();
    ShowForm(BuildForm(kind_));
    FinishLayout();
    // The view is added before the settings are applied to the boxes, and the destructor removes
    // it again.
    state_.settingsViews.Add(*this);
    ApplySettingsToControls(state_.settings, *this);
}

BuildWindow::~BuildWindow() { state_.settingsViews.Remove(*this); }

void BuildWindow::CreateMenus() {
    QMenu* file = menuBar()->addMenu("&File");
    file->setObjectName("mnu_file");
    QAction* openSdl = file->addAction("&Open SDL\u2026");
    openSdl->setObjectName("mnu_open_sdl");
    connect(openSdl, &QAction::triggered, this, [this] { OpenSdl(); });
    QAction* openList = file->addAction("Open &List\u2026");
    openList->setObjectName("mnu_open_list");
    connect(openList, &QAction::triggered, this, [this] { OpenList(); });
    QAction* saveList = file->addAction("&Save List\u2026");
    saveList->setObjectName("mnu_save_list");
    connect(saveList, &QAction::triggered, this, [this] { SaveList(); });
    reopenList_ = file->addAction("&Reopen Last List");
    reopenList_->setObjectName("mnu_reopen_list");
    // Reopen goes through Run like the form operations. Its enabled state is refreshed after every
    // Run and each time the File menu opens.
    connect(reopenList_, &QAction::triggered, this,
            [this] { Run([this](BuildForm& form) { ReopenLastList(state_, lists_, form); }); });
    connect(file, &QMenu::aboutToShow, this, [this] { ShowLastListState(); });
    // Closing the program any other way keeps the list too.
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this] { RememberBuildList(state_, lists_); });

    QMenu* listing = menuBar()->addMenu("&Listing");
    listing->setObjectName("mnu_listing");
    QAction* show = listing->addAction("&Show SDL Listing");
    show->setObjectName("mnu_show_listing");
    // Listing and Try SDL use Handle without Run's round trip: they read lists_.Current() and
    // leave the form's controls as they are.
    connect(show, &QAction::triggered, this, [this] { Handle([this] { ShowListing(); }); });
    QAction* trySdl = listing->addAction(QString::fromUtf8("&Try SDL\u2026"));
    trySdl->setObjectName("mnu_try_sdl");
    connect(trySdl, &QAction::triggered, this, [this] { Handle([this] { TrySdl(); }); });
    // The help item's object name differs by kind: mnu_help for aircraft, mnu_click for scenery.
    AddHelpMenu(LayoutOf(kind_).helpItem, "mnu_tut");
}

void BuildWindow::CreateControls() {
    const Layout& layout = LayoutOf(kind_);
    AddLabel(controlArea_, "Label1", "Available Macros", 1080, 120, 1935, 255, true);
    macroList_ = AddList(controlArea_, "List1", 360, 480, 3495, 1815);
    macroList_->setToolTip("Click on any macro to select");
    AddLabel(controlArea_, "Label2", "Macros Ready For Build", layout.readyLabelLeft, 120, 2895, 255, true);
    readyBox_ = AddList(controlArea_, "destlist", 4560, 480, 3495, 1815);
    readyBox_->setToolTip(
        "Click on any macro to clear the window\nTo remove one macro, select it and press Delete, or right-click it");
    readyBox_->setContextMenuPolicy(Qt::CustomContextMenu);
    // The action belongs to the ready box with a widget shortcut context, so Delete acts only
    // while that box has focus. The same action is reused in the box's context menu.
    removeItem_ = new QAction("&Remove", readyBox_);
    removeItem_->setObjectName("mnu_remove");
    removeItem_->setShortcut(QKeySequence::Delete);
    removeItem_->setShortcutContext(Qt::WidgetShortcut);
    readyBox_->addAction(removeItem_);
    // Delete also reaches the box as a key press while no window is active to run the shortcut.
    readyBox_->installEventFilter(this);
    clearButton_ = AddButton(controlArea_, "clearlistbutton", "&Clear List", 7080, 2300, 975, 300);

    // Both frames are evened by GrowToHoldControls, which therefore must run after the last
    // control is added to either of them.
    QGroupBox* macroFrame = AddFrame(controlArea_, "Frame1", "", 120, 2640, 4215, 3975);
    AddLabel(macroFrame, "Label3", "Current Macro Selected", 720, 240, 0, 0, true);
    trueOption_ = AddOption(macroFrame, "Truebutton", "Execute if condition is true", 240, 480);
    falseOption_ = AddOption(macroFrame, "Falsebutton", "Execute if condition is false", 240, 840);
    lowLimitBox_ = AddTextBox(macroFrame, "minval", "", 360, 1920, 1215, 285);
    highLimitBox_ = AddTextBox(macroFrame, "maxval", "", 2280, 1920, 1215, 285);
    AddLabel(macroFrame, "Label6", "Min Value", layout.minLabelLeft, 2280, 855, 255);
    AddLabel(macroFrame, "Label7", "Max Value", 2520, 2280, 855, 255);
    addButton_ = AddButton(macroFrame, "addtobuildbutton", "&Add to build list", layout.addButtonLeft, 3000, 1575, 495);
    chosenMacroBox_ = AddTextBox(macroFrame, "macrowork", "", 360, 4080, 3495, 285);
    // Read-only: the chosen macro only changes through the form that SelectMacro fills.
    chosenMacroBox_->setReadOnly(true);

    QGroupBox* sdlFrame = AddFrame(controlArea_, "Frame2", "", 4560, 2640, 3735, 3975);
    AddLabel(sdlFrame, "Label5", "Current SDL Filename", 600, 240, 0, 0, true);
    sdlFileName_ = AddTextBox(sdlFrame, "SDLFilename", kDefaultSdlFileName, 240, 480, 3255, 285);
    sdlList_ = AddList(sdlFrame, "SDL_List", 240, 840, 3255, 840);
    sdlList_->setToolTip("Clicking here loads the name to the SDL Filename list. And can be selected for deletion");
    AddLabel(sdlFrame, "Label8", "FSDS SDL List", 1080, 1800, 0, 0, true);
    buildButton_ = AddButton(sdlFrame, "Buildbutton", "&Build SDL", 120, 2280, 1095, 375);
    deleteButton_ = AddButton(sdlFrame, "erase_SDL", layout.deleteCaption, layout.deleteLeft, 2280, 1095, 375);
    AddLabel(sdlFrame, "Label4", "Options", 1320, layout.optionsTop, layout.optionsWidth, 0, true);
    sendBox_ = AddCheckBox(sdlFrame, "SendtoFSDSfolder", "Send to FSDS SDL Folder", 480, layout.sendTop);
    presetsBox_ = AddCheckBox(sdlFrame, "modifypresets", "Add  to FSDS Presets file", 480, layout.presetsTop);
    GrowToHoldControls({macroFrame, sdlFrame});

    // The button lies inside the SDL frame's area (left 7200 within 4560..8295, top 4920 within
    // 2640..6615). It is a later sibling on controlArea_, so it is stacked above the frame.
    exitButton_ = AddButton(controlArea_, "Cancelbutton", "E&xit", layout.exitLeft, 4920, 975, 375);
}

void BuildWindow::Connect() {
    OnPick(*macroList_, *this, [this](const QListWidgetItem& item) {
        const std::string name = item.text().toStdString();
        Run([this, &name](BuildForm& form) { SelectMacro(state_.library, form, name); });
    });
    // Clicking any ready item clears the whole build list, as the Clear button does.
    connect(readyBox_, &QListWidget::itemClicked, this,
            [this] { Run([this](BuildForm& form) { ClearBuildList(state_, lists_, form); }); });
    connect(clearButton_, &QPushButton::clicked, this,
            [this] { Run([this](BuildForm& form) { ClearBuildList(state_, lists_, form); }); });
    connect(removeItem_, &QAction::triggered, this, [this] {
        const QListWidgetItem* current = readyBox_->currentItem();
        // With no current item, or one that is current but not selected, there is nothing to
        // remove.
        if (!current || !current->isSelected()) return;
        // The widget row is the item's index in the build list lines the form carries.
        const auto row = static_cast<std::size_t>(readyBox_->row(current));
        Run([this, row](BuildForm& form) { RemoveBuildItem(lists_, form, row); });
    });
    connect(readyBox_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        // A right-click on empty space shows no menu. A click on an item first makes that item
        // current, so Remove acts on the item clicked.
        QListWidgetItem* item = readyBox_->itemAt(at);
        if (!item) return;
        readyBox_->setCurrentItem(item);
        QMenu menu(readyBox_);
        menu.setObjectName("destlistMenu");
        menu.addAction(removeItem_);
        menu.exec(readyBox_->viewport()->mapToGlobal(at));
    });
    connect(addButton_, &QPushButton::clicked, this,
            [this] { Run([this](BuildForm& form) { AddToBuildList(state_, lists_, form); }); });
    OnPick(*sdlList_, *this, [this](const QListWidgetItem& item) {
        const int row = sdlList_->row(&item);
        // The row number in the FSDS SDL list is all PickSdlName needs; the form already holds the
        // names.
        Run([row](BuildForm& form) { PickSdlName(form, static_cast<std::size_t>(row)); });
    });
    connect(buildButton_, &QPushButton::clicked, this,
            [this] { Run([this](BuildForm& form) { BuildSdl(state_, lists_, form); }); });
    connect(deleteButton_, &QPushButton::clicked, this,
            [this] { Run([this](BuildForm& form) { DeleteSdl(state_, form); }); });
    // Exit goes through Handle, not Run, because Exit itself runs ExitBuildForm through Run.
    connect(exitButton_, &QPushButton::clicked, this, [this] { Handle([this] { Exit(); }); });
    // QAbstractButton::clicked fires on user clicks only; setChecked does not emit it. SetCheckBox
    // therefore calls DeliveryBoxClicked itself.
    connect(sendBox_, &QCheckBox::clicked, this,
            [this](bool checked) { DeliveryBoxClicked(DeliveryOption::SendToSdlFolder, checked); });
    connect(presetsBox_, &QCheckBox::clicked, this,
            [this](bool checked) { DeliveryBoxClicked(DeliveryOption::AddToVarPresets, checked); });
}

BuildForm BuildWindow::ReadForm() const {
    BuildForm form(kind_);
    form.macros = macroList_->Lines();
    form.readyLines = readyBox_->Lines();
    form.chosenMacro = chosenMacroBox_->text().toStdString();
    form.lowLimit = lowLimitBox_->text().toStdString();
    form.highLimit = highLimitBox_->text().toStdString();
    // Read from the low box alone, since ShowForm always sets both boxes alike. The same holds for
    // the two options below.
    form.limitsReadOnly = lowLimitBox_->isReadOnly();
    form.conditionsEnabled = trueOption_->isEnabled();
    // When neither option is checked, this reads as true.
    form.whenTrue = !falseOption_->isChecked();
    form.sdlFileName = sdlFileName_->text().toStdString();
    form.sdlNames = sdlList_->Lines();
    const QListWidgetItem* current = sdlList_->currentItem();
    // selectedSdl stays empty unless the current row is also selected, matching what ShowForm
    // writes back.
    if (current && current->isSelected()) form.selectedSdl = static_cast<std::size_t>(sdlList_->row(current));
    // librarySeen is no control: the window holds it between operations, so each one sees what the
    // last one stored.
    form.librarySeen = librarySeen_;
    return form;
}

void BuildWindow::ShowForm(const BuildForm& form) {
    // What the form shows was picked already.
    const QSignalBlocker macroListQuiet(macroList_);
    const QSignalBlocker sdlListQuiet(sdlList_);
    librarySeen_ = form.librarySeen;
    macroList_->ShowLines(form.macros);
    readyBox_->ShowLines(form.readyLines);
    chosenMacroBox_->setText(Text(form.chosenMacro));
    lowLimitBox_->setText(Text(form.lowLimit));
    highLimitBox_->setText(Text(form.highLimit));
    lowLimitBox_->setReadOnly(form.limitsReadOnly);
    highLimitBox_->setReadOnly(form.limitsReadOnly);
    trueOption_->setEnabled(form.conditionsEnabled);
    falseOption_->setEnabled(form.conditionsEnabled);
    (form.whenTrue ? trueOption_ : falseOption_)->setChecked(true);
    sdlFileName_->setText(Text(form.sdlFileName));
    sdlList_->ShowLines(form.sdlNames);
    if (form.selectedSdl) {
        sdlList_->setCurrentRow(static_cast<int>(*form.selectedSdl));
    } else {
        // With no current row and no selection, the next ReadForm finds no selected SDL.
        sdlList_->setCurrentRow(-1);
        sdlList_->clearSelection();
    }
}

void BuildWindow::Run(const std::function<void(BuildForm&)>& operation) {
    BuildForm form = ReadForm();
    // The operation changes the local copy; ShowForm then shows that copy, and RunShowing is given
    // both steps.
    RunShowing([&] { operation(form); }, [&] { ShowForm(form); });
    ShowLastListState();
    // The Try SDL window is refreshed only while it is shown and following the build list, with
    // code from the list as it now stands.
    if (trySdlWindow_ && trySdlWindow_->isVisible() && trySdlWindow_->FollowsBuildList()) {
        Handle([this] { trySdlWindow_->FollowBuildList(BuildListCodeOrProblem(state_, lists_.Current(), kind_)); });
    }
}

void BuildWindow::ShowLastListState() { reopenList_->setEnabled(HasLastList(state_, kind_)); }

std::optional<std::filesystem::path> BuildWindow::AskForFile(const char* name, const QString& caption,
                                                             const std::filesystem::path& folder, const QString& filter,
                                                             bool saving) {
    QFileDialog dialog(this, caption, QString::fromStdString(folder.string()), filter + ";;All files (*)");
    dialog.setObjectName(name);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(saving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(saving ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // Qt adds the default suffix only when the typed name has none.
    if (saving) dialog.setDefaultSuffix(QString(kListFileExtension).mid(1));
    // Nothing is returned on cancel or an empty selection; otherwise the first selected file is
    // returned.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return std::filesystem::path(dialog.selectedFiles().first().toStdString());
}

void BuildWindow::OpenSdl() {
    Run([this](BuildForm& form) {
        // An SDL selected in the FSDS list opens directly. The dialog is asked only when none is
        // selected, starting in SdlMacros or at an empty path when that folder is not found.
        auto path = SelectedSdlPath(state_, form);
        if (!path)
            path = AskForFile("sdlFileDialog", "Open SDL",
                              SdlMacrosFolder(state_.settings.fsdsPath).value_or(std::filesystem::path()),
                              "SDL files (*.sdl *.SDL)", false);
        // A cancelled dialog opens nothing, yet Run still shows the form again.
        if (path) OpenSdlFile(state_, lists_, form, *path);
    });
}

void BuildWindow::OpenList() {
    Run([this](BuildForm& form) {
        const auto path =
            AskForFile("listFileDialog", "Open List", listFolder_.value_or(state_.programFolder), ListFilter(), false);
        if (!path) return;
        // The folder is stored only once a file is accepted. Until then, list dialogs start in the
        // program folder.
        listFolder_ = path->parent_path();
        OpenListFile(state_, lists_, form, *path);
    });
}

void BuildWindow::SaveList() {
    Run([this](BuildForm& form) {
        const auto path =
            AskForFile("listFileDialog", "Save List", listFolder_.value_or(state_.programFolder), ListFilter(), true);
        if (!path) return;
        listFolder_ = path->parent_path();
        SaveListFile(state_, lists_, form, *path);
    });
}

bool BuildWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == readyBox_ && event->type() == QEvent::KeyPress &&
        QKeySequence(static_cast<QKeyEvent*>(event)->keyCombination()) == removeItem_->shortcut()) {
        removeItem_->trigger();
        return true;
    }
    return ProgramWindow::eventFilter(watched, event);
}

void BuildWindow::Activate() {
    // The boxes show the delivery settings as they are, also after a reload that reset them.
    ApplySettingsToControls(state_.settings, *this);
    // The form is activated after the boxes are refreshed.
    Run([this](BuildForm& form) { ActivateBuildForm(state_, lists_, form); });
}

void BuildWindow::Exit() {
    // The form's exit handling runs first, then the listing and Try SDL windows are hidden, then
    // this window. All are hidden, not closed, so they are reused.
    Run([this](BuildForm& form) { ExitBuildForm(state_, lists_, form); });
    if (listingWindow_) listingWindow_->hide();
    if (trySdlWindow_) trySdlWindow_->hide();
    hide();
}

QCheckBox* BuildWindow::DeliveryBox(DeliveryOption option) const {
    // Any option other than SendToSdlFolder maps to the presets box.
    return option == DeliveryOption::SendToSdlFolder ? sendBox_ : presetsBox_;
}

void BuildWindow::SetCheckBox(SettingControl control, bool checked) {
    const auto option = DeliveryOptionOf(kind_, control);
    // Controls that have no delivery option for this window's kind are ignored.
    if (!option) return;
    QCheckBox* box = DeliveryBox(*option);
    // Like a click, a change of the box runs its handling; setting it to what it shows does nothing.
    if (box->isChecked() == checked) return;
    box->setChecked(checked);
    // Calls that pass between views end at the check above: a box that already shows the value
    // returns at once.
    DeliveryBoxClicked(*option, checked);
}

void BuildWindow::DeliveryBoxClicked(DeliveryOption option, bool checked) {
    // ClickDeliveryBox changes the settings and names the control that must follow this click;
    // every settings view is told to set it to the same value.
    const SettingControl otherBox = ClickDeliveryBox(state_.settings, kind_, option, checked);
    state_.settingsViews.SetCheckBox(otherBox, checked);
}

void BuildWindow::TrySdl() {
    const auto code = BuildListCodeOrProblem(state_, lists_.Current(), kind_);
    // A list that cannot be built shows its failure message and opens nothing.
    if (const auto* failure = std::get_if<BuildFailure>(&code)) {
        state_.messages.Show(failure->message);
        return;
    }
    // Made once, as a child of this window; the QPointer becomes null if it is destroyed.
    if (!trySdlWindow_) trySdlWindow_ = new TrySdlWindow(state_, kind_, this);
    // Placed only when hidden, so a shown window keeps the position the user gave it.
    if (!trySdlWindow_->isVisible()) PlaceTrySdl();
    trySdlWindow_->TryBuildList(code, kind_, "the build list of " + windowTitle());
    trySdlWindow_->show();
    trySdlWindow_->raise();
    trySdlWindow_->activateWindow();
}

// Try SDL stands beside the window, within the screen, as wide as the room
// beside it allows. Where neither side has room for it, the window moves to
// the screen's left edge first.
void BuildWindow::PlaceTrySdl() {
    constexpr QSize kTrySdlSize(1100, 780);
    constexpr int kGap = 8;
    const QScreen* screen = this->screen();
    if (!screen) return;
    const QRect room = screen->availableGeometry();
    // The frame size minus the client size gives the title bar and border thickness.
    const QSize margins = frameGeometry().size() - size();
    const int least = trySdlWindow_->minimumSizeHint().width();
    const auto roomBeside = [&] {
        const QRect frame = frameGeometry();
        // Take the screen 0..1919 and a window frame 100..900. The room is max(1019, 100) - 8 -
        // margins; with 16 pixels of margins that is 995.
        return std::max(room.right() - frame.right(), frame.left() - room.left()) - kGap - margins.width();
    };
    // Take a frame 300..1700: max(219, 300) - 24 = 276. If that is below the least width, the
    // window moves to the left edge and the room is measured again.
    if (roomBeside() < least) move(room.left(), y());
    // Continuing the example after the move, with frame 0..1400: 519 - 24 = 495, which the clamp
    // lifts to the least width. Height is 780 or the screen's height minus the margins, whichever
    // is smaller.
    trySdlWindow_->resize(std::clamp(roomBeside(), least, kTrySdlSize.width()),
                          std::min(kTrySdlSize.height(), room.height() - margins.height()));
    PlaceBeside(*trySdlWindow_, *this);
}

void BuildWindow::ShowListing() {
    const auto listing = SdlListing(state_, lists_.Current(), kind_);
    // With no listing, no window is made or shown.
    if (!listing) return;
    if (!listingWindow_) CreateListingWindow();
    listingText_->setPlainText(Text(*listing));
    // Refitted every time, since the text changes with the list.
    FitListingWindow();
    if (!listingWindow_->isVisible()) PlaceBeside(*listingWindow_, *this);
    listingWindow_->show();
    listingWindow_->raise();
    listingWindow_->activateWindow();
}

void BuildWindow::CreateListingWindow() {
    // No name of its own: going to the listing and back is no return to this window.
    listingWindow_ = new QDialog(this);
    listingWindow_->setWindowTitle(windowTitle() + " - SDL Listing");
    listingWindow_->setSizeGripEnabled(true);
    AddHelpShortcut(*listingWindow_, state_);
    AddProgramExitShortcut(*listingWindow_);
    listingText_ = new QPlainTextEdit(listingWindow_);
    listingText_->setObjectName("sdlListing");
    listingText_->setReadOnly(true);
    listingText_->setLineWrapMode(QPlainTextEdit::NoWrap);
    listingText_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    auto* close = new QPushButton("&Close", listingWindow_);
    close->setObjectName("closeListing");
    // Not an auto-default button, so Enter in the dialog does not press it as the default.
    close->setAutoDefault(false);
    // reject only hides the dialog; the same window and text box are filled again next time.
    connect(close, &QPushButton::clicked, listingWindow_, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(close);
    auto* box = new QVBoxLayout(listingWindow_);
    box->addWidget(listingText_);
    box->addLayout(buttons);
}

// The window shows every line whole where the screen has room; beyond that it
// scrolls, and the user may make it any size.
void BuildWindow::FitListingWindow() {
    const QFontMetrics metrics(listingText_->font());
    int widest = 0;
    int lines = 0;
    for (const QString& line : listingText_->toPlainText().split('\n')) {
        widest = std::max(widest, metrics.horizontalAdvance(line));
        ++lines;
    }
    const int scrollBar = listingText_->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // Frame on both sides plus the document margin on both sides; the margin is a qreal cut to
    // int.
    const int frame = 2 * listingText_->frameWidth() + 2 * static_cast<int>(listingText_->document()->documentMargin());
    // Take a widest line of 600, a frame of 10, a scroll bar of 16 and an average character of 8:
    // 634 wide. Forty lines at a spacing of 15 give 600 + 26 = 626 high.
    const QSize text(widest + frame + scrollBar + metrics.averageCharWidth(),
                     lines * metrics.lineSpacing() + frame + scrollBar);
    // The dialog's extra size around the text box, such as the button row and layout margins. A
    // negative part is treated as 0.
    const QSize chrome = listingWindow_->sizeHint() - listingText_->sizeHint();
    QSize wanted = text + QSize(std::max(chrome.width(), 0), std::max(chrome.height(), 0));
    // Capped at nine tenths of the screen's available size.
    if (const QScreen* screen = this->screen()) wanted = wanted.boundedTo(screen->availableGeometry().size() * 9 / 10);
    // The floor of TwipsToPixels(4500) by TwipsToPixels(3000) is applied after the cap, so on a
    // small screen the floor wins.
    listingWindow_->resize(wanted.expandedTo(QSize(TwipsToPixels(4500, this), TwipsToPixels(3000, this))));
}

}  // namespace quorvel
