/*
 * Builds the BuildGear window and moves data between its widgets and a GearForm. The constructor
 * lays out the frames and wires the buttons to the gear actions on state_ and values_. ReadForm
 * copies widget states into values_, and ShowForm writes them back, enabling the retract options
 * only while no delay is chosen. Activate reinitialises the form only when the library has changed
 * since it was last seen.
 */
#include "motions/gear_window.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>

#include "widgets/line_list.h"

namespace quorvel {
namespace {

// The index order matches delays_ and the names and captions in CreateDelayFrame, so one index
// ties a button to its delay.
constexpr std::array<GearDelay, 4> kDelays = {GearDelay::None, GearDelay::Front, GearDelay::Back,
                                              GearDelay::FrontAndBack};

}  // namespace

GearWindow::GearWindow(AppState& state, WindowOpener& opener, QWidget* parent)
    : MotionEditorWindow(state, opener, "BuildGear", "Build a Rotating Retracting Landing Gear", 8880, 6150, parent) {
    AddHelpMenu("mnu_hlp", "mnu_tut");
    AddDegreeMenu("deg_mnu");
    const auto boxes = AddPartAxisFrame("XYZ_Frame", {"Label12", "Label11", "Label10", "Label9"}, 240, 120, true);
    x_ = boxes.x;
    y_ = boxes.y;
    z_ = boxes.z;
    CreateDelayFrame();
    CreateMovementFrames();
    CreateBoxesListAndButtons();
    FinishLayout();
    // Runs after FinishLayout, once every widget pointer is set.
    TakeSettings();
}

void GearWindow::CreateDelayFrame() {
    QGroupBox* frame = AddFrame(controlArea_, "Frame4", QString(), 2280, 120, 2040, 1800);
    AddLabel(frame, "Label5", "Gear Delay", 120, 120, 0, 0, true);
    const char* names[] = {"no_delay", "front_delay", "back_delay", "front_back_delay"};
    const char* captions[] = {"None", "Front", "Back", "Front and Back"};
    for (std::size_t index = 0; index < kDelays.size(); ++index) {
        // Buttons stack 330 apart starting at 480, so the last one sits at 1470.
        delays_[index] = AddOption(frame, names[index], captions[index], 120, 480 + 330 * static_cast<int>(index));
        // The retract options follow the delay when the controls are written back.
        connect(delays_[index], &QRadioButton::clicked, this, [this] { Handle([this] { Run([] {}); }); });
    }
}

// Frame5 encloses the three movement frames; their places are given on the window.
void GearWindow::CreateMovementFrames() {
    // Child frames take their window positions minus kLeft and kTop because they sit inside
    // Frame5. For example, Frame1 at 4560, 600 lands at 120, 480 inside it.
    constexpr int kLeft = 4440;
    constexpr int kTop = 120;
    // The second column stands a little right of its designed place, so "Reverse Retraction" fits.
    constexpr int kSecondColumn = 7080;
    QGroupBox* movements = AddFrame(controlArea_, "Frame5", QString(), kLeft, kTop, 4560, 2580);
    AddLabel(movements, "Label6", "Gear Movements", 120, 120, 0, 0, true);

    QGroupBox* sides = AddFrame(movements, "Frame1", QString(), 4560 - kLeft, 600 - kTop, 2460, 1440);
    right_ = AddOption(sides, "build_right", "Build Right Gear", 120, 90);
    left_ = AddOption(sides, "build_left", "Build Left Gear", 120, 420);
    reverseRetraction_ = AddCheckBox(sides, "reverse_retraction", "Reverse Retraction", 120, 750);
    reverseRotation_ = AddCheckBox(sides, "Reverse_rotation", "Reverse Rotation", 120, 1080);

    QGroupBox* kind = AddFrame(movements, "Frame2", QString(), kSecondColumn - kLeft, 600 - kTop, 1860, 1020);
    standard_ = AddOption(kind, "b_standard", "Standard gear", 120, 60);
    rotating_ = AddOption(kind, "b_rotate", "Rotating gear", 120, 360);
    keepData_ = AddCheckBox(kind, "save_data", "Keep Last Data", 120, 660);

    // Sits below Frame2 in the same column, at 1680 - 120 = 1560 inside Frame5.
    QGroupBox* retract = AddFrame(movements, "Frame3", QString(), kSecondColumn - kLeft, 1680 - kTop, 1860, 780);
    retract90_ = AddOption(retract, "ret_90", "90 retract", 120, 60);
    retract180_ = AddOption(retract, "ret_180", "180 retract", 120, 390);
}

void GearWindow::CreateBoxesListAndButtons() {
    AddLabel(controlArea_, "Label3", "Heading Deg", 120, 2280);
    heading_ = AddTextBox(controlArea_, "hed_deg", QString(), 120, 2580, 1440);
    AddLabel(controlArea_, "Label4", "Bank Deg", 1920, 2280);
    bank_ = AddTextBox(controlArea_, "bank_deg", QString(), 1920, 2580, 1440);
    AddLabel(controlArea_, "Label2", "Gear Name to be Generated", 480, 3480);
    name_ = AddTextBox(controlArea_, "Text1", "My Gear", 480, 3780, 3600);
    AddLabel(controlArea_, "Label1", "Current Gears", 5880, 3480);
    list_ = AddList(controlArea_, "surface_list", 5880, 3780, 2820, 960);
    list_->setToolTip("Click any name. Once highlighted can be loaded or deleted");
    // Each button runs one gear action on the shared state_ and values_.
    AddButtonRow({{"build_gear", "&Build Gear", [this] { BuildGearMotion(state_, values_); }},
                  {"Load_gear", "&Load Gear", [this] { LoadGearMotion(state_, values_); }},
                  {"delete_gear", "D&elete Gear", [this] { DeleteGearMotion(state_, values_); }},
                  {"clear_gear", "&Clear", [this] { ClearGearEditor(state_, values_); }},
                  {"exit_gear", "E&xit", [this] { Exit(); }}},
                 240, 4860, 1440);
}

void GearWindow::Activate() {
    // Without a library change, the form and widgets are left as they are. The library is marked
    // seen only after reinitialising.
    if (!LibraryChangedSinceSeen()) return;
    Run([this] { InitialiseGearEditor(state_, values_); });
    NoteLibrarySeen();
}

void GearWindow::ReadForm() {
    values_.x = Text(x_);
    values_.y = Text(y_);
    values_.z = Text(z_);
    values_.heading = Text(heading_);
    values_.bank = Text(bank_);
    values_.name = Text(name_);
    // The last checked delay wins; with none checked, values_.delay keeps its old value.
    for (std::size_t index = 0; index < kDelays.size(); ++index) {
        if (delays_[index]->isChecked()) values_.delay = kDelays[index];
    }
    // Neither button checked gives Side::None.
    values_.side = left_->isChecked()    ? motion_editor::Side::Left
                   : right_->isChecked() ? motion_editor::Side::Right
                                         : motion_editor::Side::None;
    values_.reverseRetraction = reverseRetraction_->isChecked();
    values_.reverseRotation = reverseRotation_->isChecked();
    values_.rotating = rotating_->isChecked();
    values_.retract180 = retract180_->isChecked();
    values_.keepData = keepData_->isChecked();
    // The list selection is read too, so the actions see the highlighted row.
    values_.list.selected = SelectedRow(list_);
}

void GearWindow::ShowForm() {
    SetText(x_, values_.x);
    SetText(y_, values_.y);
    SetText(z_, values_.z);
    SetText(heading_, values_.heading);
    SetText(bank_, values_.bank);
    SetText(name_, values_.name);
    // Only the option whose delay equals values_.delay is passed true.
    for (std::size_t index = 0; index < kDelays.size(); ++index) {
        SetOption(delays_[index], values_.delay == kDelays[index]);
    }
    SetOption(left_, values_.side == motion_editor::Side::Left);
    SetOption(right_, values_.side == motion_editor::Side::Right);
    reverseRetraction_->setChecked(values_.reverseRetraction);
    reverseRotation_->setChecked(values_.reverseRotation);
    // Standard and rotating are exclusive options driven by one flag, and so are 90 and 180
    // retract.
    SetOption(standard_, !values_.rotating);
    SetOption(rotating_, values_.rotating);
    keepData_->setChecked(values_.keepData);
    SetOption(retract90_, !values_.retract180);
    SetOption(retract180_, values_.retract180);
    // Both retract options follow RetractEnabled, which is true only with delay None. Their
    // checked state is still shown while they are disabled.
    retract90_->setEnabled(RetractEnabled(values_));
    retract180_->setEnabled(RetractEnabled(values_));
    ShowList(list_, values_.list);
}

}  // namespace quorvel
