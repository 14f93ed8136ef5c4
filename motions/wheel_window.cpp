/*
 * Builds the Build_wheel window's widgets and wires them to the wheel_form operations. The
 * constructor lays out the part-axis frame, the steering and spin groups, the name box, the list
 * and the buttons, then finishes the layout and takes the settings. Each button runs one
 * wheel_form function on state_ and values_. ReadForm and ShowForm copy field by field between the
 * widgets and values_, so a field added to WheelForm needs a line in both.
 */
#include "motions/wheel_window.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>

#include "widgets/line_list.h"

namespace quorvel {

WheelWindow::WheelWindow(AppState& state, WindowOpener& opener, QWidget* parent)
    : MotionEditorWindow(state, opener, "Build_wheel", "Build a Rolling Wheel", 9150, 6000, parent) {
    AddHelpMenu("mnu_hlp", "mnu_tut");
    AddDegreeMenu("mnu_deg");
    // The frame's three boxes are kept as x_, y_ and z_, which ReadForm and ShowForm use.
    const auto boxes = AddPartAxisFrame("axis_group", {"Label1", "Label2", "Label3", "Label4"}, 240, 120, false);
    x_ = boxes.x;
    y_ = boxes.y;
    z_ = boxes.z;
    CreateSteeringGroup();
    CreateSpinGroup();
    CreateNameListAndButtons();
    FinishLayout();
    // Runs only after every widget and button exists.
    TakeSettings();
}

// Puts a caption, a box and a "Deg" unit on one row, with both labels 30 units below the box's
// top. It returns the box so the caller can keep it.
QLineEdit* WheelWindow::AddAngleRow(QWidget* group, const char* captionName, const char* caption, const char* boxName,
                                    const char* unitName, int top) {
    AddLabel(group, captionName, caption, 120, top + 30, 0, 0, true);
    QLineEdit* box = AddTextBox(group, boxName, QString(), 1080, top, 900);
    AddLabel(group, unitName, "Deg", 2100, top + 30, 0, 0, true);
    return box;
}

void WheelWindow::CreateSteeringGroup() {
    QGroupBox* group = AddFrame(controlArea_, "steer_group", QString(), 3000, 120, 3000, 3240);
    AddLabel(group, "Label7", "Steerable Wheel", 120, 120, 0, 0, true);
    steerable_ = AddCheckBox(group, "makesteerable", "Make Steerable", 120, 480);
    reverseSteering_ = AddCheckBox(group, "reversesteering", "Reverse Steering", 120, 840);
    // Rudder and Aileron are options. ReadForm reads only rudder_, and ShowForm sets both so that
    // exactly one shows checked.
    rudder_ = AddOption(group, "steerrudder", "Rudder Steering", 120, 1200);
    aileron_ = AddOption(group, "steeraileron", "Aileron Steering", 120, 1560);
    steerBank_ = AddAngleRow(group, "Label13", "Bank", "steerbankdeg", "Label14", 2040);
    // Disabled, so this box only ever shows what values_ holds, "0" unless a loaded record brings
    // another value.
    steerBank_->setEnabled(false);
    steerPitch_ = AddAngleRow(group, "Label16", "Pitch", "steerpitchdeg", "Label15", 2520);
}

void WheelWindow::CreateSpinGroup() {
    QGroupBox* group = AddFrame(controlArea_, "spin_group", QString(), 6240, 120, 2760, 3240);
    AddLabel(group, "Label8", "Spinning Wheel", 120, 120, 0, 0, true);
    reverseSpin_ = AddCheckBox(group, "reversespin", "Reverse Wheel Spin", 120, 480);
    hide_ = AddCheckBox(group, "hidewheel", "Hide wheel off ground", 120, 840);
    // Keep last data sits in the spin group, but InitialiseWheelEditor reads it for the whole
    // form.
    keepData_ = AddCheckBox(group, "keepdata", "Keep last data", 120, 1200);
    spinBank_ = AddAngleRow(group, "Label9", "Bank", "spinbankdeg", "Label11", 2040);
    spinHeading_ = AddAngleRow(group, "Label10", "Heading", "spinheadingdeg", "Label12", 2520);
    // Disabled like the steering bank box, for the same reason.
    spinHeading_->setEnabled(false);
}

void WheelWindow::CreateNameListAndButtons() {
    AddLabel(controlArea_, "Label5", "Wheel Name to be Generated", 840, 3480, 0, 0, true);
    name_ = AddTextBox(controlArea_, "wheelname1", "My Wheel", 120, 3900, 3600);
    AddLabel(controlArea_, "Label6", "Current Wheels", 5640, 3480, 0, 0, true);
    list_ = AddList(controlArea_, "wheellist", 5040, 3780, 3720, 900);
    // Each button runs its form function directly on values_ through the shared state.
    AddButtonRow({{"buildwheel", "&Build Wheel", [this] { BuildWheelMotion(state_, values_); }},
                  {"load_wheel", "&Load Wheel", [this] { LoadWheelMotion(state_, values_); }},
                  {"deletewheel", "D&elete Wheel", [this] { DeleteWheelMotion(state_, values_); }},
                  {"clearwheel", "&Clear", [this] { ClearWheelEditor(state_, values_); }},
                  {"exitwheel", "E&xit", [this] { Exit(); }}},
                 120, 4800, 1440);
}

// Rebuilds the form only when the library changed since this window last saw it, so switching back
// without a change keeps the user's edits. Marking the library as seen afterwards means the next
// activation without a change does nothing.
void WheelWindow::Activate() {
    if (!LibraryChangedSinceSeen()) return;
    Run([this] { InitialiseWheelEditor(state_, values_); });
    NoteLibrarySeen();
}

void WheelWindow::ReadForm() {
    values_.x = Text(x_);
    values_.y = Text(y_);
    values_.z = Text(z_);
    values_.steerBank = Text(steerBank_);
    values_.steerPitch = Text(steerPitch_);
    values_.spinBank = Text(spinBank_);
    values_.spinHeading = Text(spinHeading_);
    values_.name = Text(name_);
    values_.steerable = steerable_->isChecked();
    values_.reverseSteering = reverseSteering_->isChecked();
    // Aileron steering is stored as rudderSteering being false, so aileron_ is never read.
    values_.rudderSteering = rudder_->isChecked();
    values_.reverseSpin = reverseSpin_->isChecked();
    values_.hide = hide_->isChecked();
    values_.keepData = keepData_->isChecked();
    // The list's selected row goes with the form so that Load and Delete know which entry to use.
    values_.list.selected = SelectedRow(list_);
}

void WheelWindow::ShowForm() {
    SetText(x_, values_.x);
    SetText(y_, values_.y);
    SetText(z_, values_.z);
    SetText(steerBank_, values_.steerBank);
    SetText(steerPitch_, values_.steerPitch);
    SetText(spinBank_, values_.spinBank);
    SetText(spinHeading_, values_.spinHeading);
    SetText(name_, values_.name);
    steerable_->setChecked(values_.steerable);
    reverseSteering_->setChecked(values_.reverseSteering);
    SetOption(rudder_, values_.rudderSteering);
    // Set as the opposite of rudder_, so the pair never shows both or neither checked.
    SetOption(aileron_, !values_.rudderSteering);
    reverseSpin_->setChecked(values_.reverseSpin);
    hide_->setChecked(values_.hide);
    keepData_->setChecked(values_.keepData);
    ShowList(list_, values_.list);
}

}  // namespace quorvel
