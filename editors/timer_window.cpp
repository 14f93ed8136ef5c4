/*
 * Shows the timer form as a Qt window and ties its buttons and list picks to the form functions.
 * Each handler goes through Run: ReadForm copies every control into a TimerForm, the action works
 * on that copy, and ShowForm writes the result back, so the form functions never touch widgets.
 * The form is initialised once in the constructor, after the controls and connections exist and
 * before FinishLayout. Exit resets the fields but keeps the list, then hides the window.
 */
#include "editors/timer_window.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include "widgets/geometry.h"
#include "widgets/line_list.h"

namespace quorvel {
namespace {

std::string ToText(const QString& text) { return text.toStdString(); }

QComboBox* AddFineTune(QWidget* parent, const char* name, int left, int top) {
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    // Editable, so any typed text reaches the form and is checked there by the count rules; the
    // items are only presets.
    box->setEditable(true);
    // Eleven presets, from -5 through 5.
    for (int step = -5; step <= 5; ++step) box->addItem(QString::number(step));
    return PlaceTwips(box, left, top, 855, 315);
}

}  // namespace

TimerWindow::TimerWindow(AppState& state, QWidget* parent)
    : ProgramWindow(state, "BuildTimSDL", "Build a Custom Timer", 8595, 4800, parent) {
    AddHelpMenu("mnu_click", "mnu_tut");
    CreateControls();
    Connect();
    // The controls are still empty at this point; InitialiseTimerForm fills the list and the
    // default fields on the copy, and ShowForm puts them into the controls.
    Run([this](TimerForm& form) { InitialiseTimerForm(state_, form); });
    FinishLayout();
}

void TimerWindow::CreateControls() {
    AddLabel(controlArea_, "Label1", "Current Timers", 240, 120, 0, 0, true);
    list_ = AddList(controlArea_, "List1", 240, 360, 3015, 2655);
    list_->setToolTip("Click on any macro to select for deletion");

    QGroupBox* on = AddFrame(controlArea_, "Frame1", "On Time Sec.", 3480, 120, 2295, 1215);
    on->setToolTip("The on time or display time of your timer");
    onTime_ = AddTextBox(on, "ontimetext", "", 240, 360, 855, 285);
    AddLabel(on, "Label2", "0 - 100", 1260, 390);
    AddLabel(on, "Label3", "Fine Tune ", 240, 810);
    onFineTune_ = AddFineTune(on, "onfinetune", 1260, 750);

    QGroupBox* off = AddFrame(controlArea_, "Frame2", "Off Time Sec.", 5940, 120, 2295, 1215);
    off->setToolTip("Off time or not display time for the timer");
    offTime_ = AddTextBox(off, "offtimetext", "", 240, 360, 855, 285);
    AddLabel(off, "Label4", "0 - 100", 1260, 390);
    AddLabel(off, "Label5", "Fine Tune", 240, 810);
    offFineTune_ = AddFineTune(off, "offfinetune", 1260, 750);

    QGroupBox* resolution = AddFrame(controlArea_, "Frame3", "Time Resolution", 3480, 1500, 4755, 735);
    resolution->setToolTip("select any resolution for on time and off time settings");
    tenTimes_ = AddOption(resolution, "button10x", "10 X", 240, 330);
    once_ = AddOption(resolution, "button1x", "1 X", 1800, 330);
    tenth_ = AddOption(resolution, "buttonfractionx", ".1 X", 3360, 330);

    AddLabel(controlArea_, "Label6", "Timer name to be generated", 3480, 2400);
    name_ = AddTextBox(controlArea_, "Timer_name", "", 3480, 2640, 4755, 285);
    name_->setToolTip("Name of your new macro");

    AddLabel(controlArea_, "Label7", "Timer to be deleted", 240, 3180);
    deleteName_ = AddTextBox(controlArea_, "deletetimername", "", 240, 3420, 3015, 285);
    // Read-only and given the window colour as its base, so only a pick in the list, through
    // ChooseTimerForDeletion, changes it.
    deleteName_->setReadOnly(true);
    QPalette grey = QApplication::palette(deleteName_);
    grey.setColor(QPalette::Base, grey.color(QPalette::Window));
    deleteName_->setPalette(grey);

    AddButton(controlArea_, "Buildtimer", "&Build Timer", 3480, 3360, 1575, 405);
    AddButton(controlArea_, "macrodelete", "&Delete Timer", 5130, 3360, 1575, 405);
    AddButton(controlArea_, "Exit", "E&xit", 6780, 3360, 1455, 405);
}

void TimerWindow::Connect() {
    // Looks buttons up by the object names given in CreateControls; a name that does not match
    // gives a null sender.
    const auto button = [this](const char* name) { return controlArea_->findChild<QPushButton*>(name); };
    connect(button("Buildtimer"), &QPushButton::clicked, this,
            [this] { Run([this](TimerForm& form) { BuildTimer(state_, form); }); });
    connect(button("macrodelete"), &QPushButton::clicked, this,
            [this] { Run([this](TimerForm& form) { DeleteTimer(state_, form); }); });
    // Goes through Handle rather than Run because Exit does its own read, reset, show and hide.
    connect(button("Exit"), &QPushButton::clicked, this, [this] { Handle([this] { Exit(); }); });
    OnPick(*list_, *this, [this](const QListWidgetItem& item) {
        const std::string name = ToText(item.text());
        // The name is captured by reference, which holds only because Run calls the action before
        // this lambda returns.
        Run([&name](TimerForm& form) { ChooseTimerForDeletion(form, name); });
    });
}

void TimerWindow::Exit() {
    TimerForm form = ReadForm();
    ResetTimerFields(form);
    ShowForm(form);
    hide();
}

void TimerWindow::Run(const std::function<void(TimerForm&)>& action) {
    TimerForm form = ReadForm();
    // The finished form goes back into the controls through the second callback given to
    // RunShowing.
    RunShowing([&] { action(form); }, [&] { ShowForm(form); });
}

TimerForm TimerWindow::ReadForm() const {
    TimerForm form;
    form.list = list_->Lines();
    form.onTime = ToText(onTime_->text());
    form.onFineTune = ToText(onFineTune_->currentText());
    form.offTime = ToText(offTime_->text());
    form.offFineTune = ToText(offFineTune_->currentText());
    // With neither 10 X nor .1 X checked, the form reads Once.
    form.resolution = tenTimes_->isChecked() ? TimeResolution::TenTimes
                      : tenth_->isChecked()  ? TimeResolution::Tenth
                                             : TimeResolution::Once;
    form.name = ToText(name_->text());
    form.deleteName = ToText(deleteName_->text());
    return form;
}

void TimerWindow::ShowForm(const TimerForm& form) {
    list_->ShowLines(form.list);
    onTime_->setText(QString::fromStdString(form.onTime));
    onFineTune_->setCurrentText(QString::fromStdString(form.onFineTune));
    offTime_->setText(QString::fromStdString(form.offTime));
    offFineTune_->setCurrentText(QString::fromStdString(form.offFineTune));
    QRadioButton* chosen = form.resolution == TimeResolution::TenTimes ? tenTimes_
                           : form.resolution == TimeResolution::Tenth  ? tenth_
                                                                       : once_;
    // Only the chosen button is set; the other radio buttons under the same frame uncheck through
    // Qt's auto-exclusivity.
    chosen->setChecked(true);
    name_->setText(QString::fromStdString(form.name));
    deleteName_->setText(QString::fromStdString(form.deleteName));
}

}  // namespace quorvel
