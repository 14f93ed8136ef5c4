/*
 * Builds the window of either macro editor and moves values between its controls and a MacroForm.
 * Each form action goes through Run: the controls are read into a fresh form, the form function
 * acts on it, and the result is written back, so the form functions never touch widgets. The
 * normal editor adds a section frame with two options. The special editor instead has a Canned
 * Specials menu and raises the controls below the missing frame. Activate refills the form only
 * when the library changed since the window last saw it.
 */
#include "editors/macro_window.h"
#include "widgets/line_list.h"

#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>

namespace quorvel {
namespace {

// The explicit length is needed because a string_view need not end in a null byte.
QString FromText(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }
std::string ToText(const QString& text) { return text.toStdString(); }

// A field not in use is disabled and drawn in the colour of the menu bar.
void ShowInUse(QLineEdit* field, bool inUse) {
    field->setEnabled(inUse);
    QPalette palette = QApplication::palette(field);
    // Only the base colour changes; the rest of the application palette stays.
    if (!inUse) palette.setColor(QPalette::Base, palette.color(QPalette::Window));
    field->setPalette(palette);
}

// Places on the form in 1/1440 inch. Special_macro has no section frame, so
// everything below it stands higher.
constexpr int kLeft = 240;
constexpr int kRight = 4320;
constexpr int kColumnWidth = 3735;
constexpr int kButtonWidth = 1755;
constexpr int kButtonHeight = 405;
// Left edge of the right-hand button column; kRight is the left one.
constexpr int kSecondButton = 6300;
// How far the special editor's controls below the frame are raised.
constexpr int kSectionFrameHeight = 900;

}  // namespace

MacroWindow::MacroWindow(MacroEditor editor, AppState& state, QWidget* parent)
    : ProgramWindow(state, editor == MacroEditor::Normal ? "Normal_Macro" : "Special_macro",
                    editor == MacroEditor::Normal ? "Build Macro Using Normal Variables"
                                                  : "Build Macro Using FS2000 Special Variables",
                    8430, editor == MacroEditor::Normal ? 6090 : 5190, parent),
      editor_(editor) {
    if (editor_ == MacroEditor::Normal) {
        AddHelpMenu("mnu_help", "mnu_tut");
    } else {
        AddHelpMenu("mnu_spec_help", "mnu_tut");
        CreateCannedSpecialsMenu();
    }
    CreateControls();
    Connect();
    MacroForm empty;
    // The controls start from a cleared form, which for Special puts the default name in the name
    // field.
    ClearMacroForm(editor_, empty);
    ShowForm(empty);
    FinishLayout();
}

void MacroWindow::CreateControls() {
    const bool normal = editor_ == MacroEditor::Normal;
    // Applied to every control placed below the section frame's place, list height included.
    const int shift = normal ? 0 : -kSectionFrameHeight;
    AddLabel(controlArea_, "Label1", "FS2000 Variable", kLeft, 120);
    variable_ = AddTextBox(controlArea_, "Text1", "", kLeft, 360, 1575, 285);
    if (normal) {
        QGroupBox* section = AddFrame(controlArea_, "Frame1", "Scenery Type", kLeft, 840, kColumnWidth, 735);
        aircraft_ = AddOption(section, "air_type", "Aircraft", 240, 330);
        scenery_ = AddOption(section, "sce_type", "Scenery", 1920, 330);
    }
    QGroupBox* kind = AddFrame(controlArea_, "Frame2", "Macro Type", kLeft, 1740 + shift, kColumnWidth, 2160);
    range_ = AddOption(kind, "Range1", "Range", 240, 330);
    AddLabel(kind, "Label2", "Min Value", 240, 690);
    AddLabel(kind, "Label3", "Max Value", 1920, 690);
    minValue_ = AddTextBox(kind, "Text2", "", 240, 930, 1575, 285);
    maxValue_ = AddTextBox(kind, "Text3", "", 1920, 930, 1575, 285);
    and_ = AddOption(kind, "mand", "And", 240, 1470);
    AddLabel(kind, "Label4", "And Value", 1920, 1440);
    andValue_ = AddTextBox(kind, "Text4", "", 1920, 1680, 1575, 285);
    AddLabel(controlArea_, "Label5", "Macro Name to Be Generated", kLeft, 4080 + shift);
    name_ = AddTextBox(controlArea_, "mac_name", "", kLeft, 4320 + shift, kColumnWidth, 285);

    AddLabel(controlArea_, "Label6", normal ? "Current Normal Macros" : "Current Special Macros", kRight, 120);
    list_ = AddList(controlArea_, "List1", kRight, 360, kColumnWidth, 3135 + shift);
    const int buttons = 3720 + shift;
    AddButton(controlArea_, "Build_mac", "&Build Macro", kRight, buttons, kButtonWidth, kButtonHeight);
    AddButton(controlArea_, "Load_mac", "&Load Macro", kSecondButton, buttons, kButtonWidth, kButtonHeight);
    AddButton(controlArea_, "delete_mac", "&Delete", kRight, buttons + 480, kButtonWidth, kButtonHeight);
    AddButton(controlArea_, "clear_mac", "&Clear", kSecondButton, buttons + 480, kButtonWidth, kButtonHeight);
    AddButton(controlArea_, "exit_mac", "E&xit", kSecondButton, buttons + 960, kButtonWidth, kButtonHeight);
}

void MacroWindow::CreateCannedSpecialsMenu() {
    QMenu* canned = menuBar()->addMenu("Canned &Specials");
    canned->setObjectName("mnu_canned");
    QMenu* submenu = nullptr;
    for (const CannedSpecial& special : CannedSpecials()) {
        QMenu* into = canned;
        if (!special.submenu.empty()) {
            // A new submenu starts whenever the submenu text differs from the previous row's, so
            // each submenu's rows must stand together.
            if (!submenu || submenu->title() != FromText(special.submenu)) {
                submenu = canned->addMenu(FromText(special.submenu));
                submenu->setObjectName(special.submenu == "Aircraft Lighting" ? "mnu_lighting" : "mnu_trim");
            }
            into = submenu;
        }
        QAction* item = into->addAction(FromText(special.caption));
        item->setObjectName(FromText(special.itemName));
        connect(item, &QAction::triggered, this,
                [this, &special] { Run([&special](MacroForm& form) { FillCannedSpecial(form, special); }); });
    }
}

void MacroWindow::Connect() {
    const auto button = [this](const char* name) { return controlArea_->findChild<QPushButton*>(name); };
    connect(button("Build_mac"), &QPushButton::clicked, this,
            [this] { Run([this](MacroForm& form) { BuildMacro(editor_, state_, form); }); });
    connect(button("Load_mac"), &QPushButton::clicked, this,
            [this] { Run([this](MacroForm& form) { LoadMacro(editor_, state_, form); }); });
    connect(button("delete_mac"), &QPushButton::clicked, this,
            [this] { Run([this](MacroForm& form) { DeleteMacro(editor_, state_, form); }); });
    connect(button("clear_mac"), &QPushButton::clicked, this,
            [this] { Run([this](MacroForm& form) { ClearMacroForm(editor_, form); }); });
    // Exit and the two kind options bypass Run: they do not change the form, and switching kind
    // only enables and disables value fields.
    connect(button("exit_mac"), &QPushButton::clicked, this, [this] { Handle([this] { Exit(); }); });
    connect(range_, &QRadioButton::clicked, this, [this] { Handle([this] { ShowFieldStates(); }); });
    connect(and_, &QRadioButton::clicked, this, [this] { Handle([this] { ShowFieldStates(); }); });
    // aircraft_ and scenery_ are created only for the normal editor.
    if (editor_ != MacroEditor::Normal) return;
    connect(aircraft_, &QRadioButton::clicked, this,
            [this] { Run([this](MacroForm& form) { ChooseMacroSection(state_, form, MacroSection::Aircraft); }); });
    connect(scenery_, &QRadioButton::clicked, this,
            [this] { Run([this](MacroForm& form) { ChooseMacroSection(state_, form, MacroSection::Scenery); }); });
}

void MacroWindow::Activate() {
    // Refilling only after a library change keeps what was typed when the window merely becomes
    // active again.
    if (!LibraryChangedSinceSeen()) return;
    Run([this](MacroForm& form) { ActivateMacroForm(editor_, state_, form); });
    NoteLibrarySeen();
}

void MacroWindow::Run(const std::function<void(MacroForm&)>& action) {
    MacroForm form = ReadForm();
    RunShowing([&] { action(form); }, [&] { ShowForm(form); });
    // Marks the library seen after every action, so a library this window just rewrote does not
    // refill it again on the next Activate.
    NoteLibrarySeen();
}

MacroForm MacroWindow::ReadForm() const {
    MacroForm form;
    form.variable = ToText(variable_->text());
    form.minValue = ToText(minValue_->text());
    form.maxValue = ToText(maxValue_->text());
    form.andValue = ToText(andValue_->text());
    form.name = ToText(name_->text());
    form.kind = and_->isChecked() ? MacroKind::And : MacroKind::Range;
    // scenery_ is null in the special editor, which therefore always reads as Aircraft.
    form.section = scenery_ && scenery_->isChecked() ? MacroSection::Scenery : MacroSection::Aircraft;
    form.list = list_->Lines();
    const QList<QListWidgetItem*> selected = list_->selectedItems();
    // The row of the first selected item, or -1 when nothing is selected.
    form.selected = selected.isEmpty() ? -1 : list_->row(selected.front());
    return form;
}

void MacroWindow::ShowForm(const MacroForm& form) {
    variable_->setText(QString::fromStdString(form.variable));
    minValue_->setText(QString::fromStdString(form.minValue));
    maxValue_->setText(QString::fromStdString(form.maxValue));
    andValue_->setText(QString::fromStdString(form.andValue));
    name_->setText(QString::fromStdString(form.name));
    (form.kind == MacroKind::And ? and_ : range_)->setChecked(true);
    if (aircraft_) (form.section == MacroSection::Scenery ? scenery_ : aircraft_)->setChecked(true);
    list_->ShowLines(form.list);
    // Cleared first so a refilled list shows no selection when form.selected is -1.
    list_->clearSelection();
    if (form.selected >= 0 && form.selected < list_->count()) list_->item(form.selected)->setSelected(true);
    // Called last because it reads which kind option was just checked.
    ShowFieldStates();
}

void MacroWindow::ShowFieldStates() {
    const bool range = range_->isChecked();
    ShowInUse(minValue_, range);
    ShowInUse(maxValue_, range);
    ShowInUse(andValue_, !range);
}

}  // namespace quorvel
