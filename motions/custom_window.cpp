/*
 * Builds the custom-motion window and ties its widgets to a CustomForm held in values_. Button
 * actions call the free functions of custom_form through Run. The Variable List menu and the axis
 * options write into values_ directly instead of into a widget. ReadForm copies every box into
 * values_. ShowForm copies values_ back, including the axis options, the selected axis's angle
 * captions and pictures, and the motion list.
 */
#include "motions/custom_window.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>

#include "widgets/line_list.h"

namespace quorvel {
namespace {

// Side is the fallback: it breaks out of the switch, and so does any value outside the enum.
QString PictureOf(ModelView view) {
    switch (view) {
        case ModelView::Top: return ":/quorvel/model_top.svg";
        case ModelView::Front: return ":/quorvel/model_front.svg";
        case ModelView::Side: break;
    }
    return ":/quorvel/model_side.svg";
}

}  // namespace

CustomMotionWindow::CustomMotionWindow(AppState& state, WindowOpener& opener, QWidget* parent)
    : MotionEditorWindow(state, opener, "Custom_motions", "Build a Custom Motion", 10605, 6105, parent) {
    AddHelpMenu("mnu_hlp", "mnu_tut");
    AddDegreeMenu("deg_mnu");
    CreateVariableMenu();
    // The part axis frame's x, y and z boxes are kept as members for ReadForm and ShowForm.
    const auto boxes = AddPartAxisFrame("XYZ_Frame", {"Label12", "Label11", "Label10", "Label9"}, 240, 0, true);
    x_ = boxes.x;
    y_ = boxes.y;
    z_ = boxes.z;
    CreateAxisGroup();
    CreateAngleGroup();
    CreateBoxes();
    CreateButtons();
    FinishLayout();
    // Settings are taken last, after FinishLayout, once every control exists.
    TakeSettings();
}

void CustomMotionWindow::CreateVariableMenu() {
    QMenu* menu = menuBar()->addMenu("&Variable List");
    menu->setObjectName("var_lst");
    for (const VariableItem& item : VariableList()) {
        QAction* action = menu->addAction(ToQString(item.caption));
        action->setObjectName(ToQString(item.name));
        // The variable is captured as a string_view into the static VariableList array, whose
        // texts stay valid for the program's life.
        connect(action, &QAction::triggered, this, [this, variable = item.variable] {
            Handle([this, variable] { Run([this, variable] { values_.variable = variable; }); });
        });
    }
}

void CustomMotionWindow::CreateAxisGroup() {
    QGroupBox* group = AddFrame(controlArea_, "axis_group", QString(), 2400, 0, 2340, 1800);
    AddLabel(group, "Label1", "Motion Axis", 120, 180, 0, 0, true);
    for (const MotionAxis& axis : MotionAxes()) {
        QRadioButton* option =
            AddOption(group, std::string(axis.option).c_str(), ToQString(axis.caption), 120, 240 + 360 * axis.number);
        // axes_ is indexed by number minus one, the same index ShowForm's loop uses.
        axes_[static_cast<std::size_t>(axis.number - 1)] = option;
        connect(option, &QRadioButton::clicked, this, [this, number = axis.number] {
            Handle([this, number] { Run([this, number] { SelectMotionAxis(state_, values_, number); }); });
        });
    }
}

void CustomMotionWindow::CreateAngleGroup() {
    // The angle group stands a little right of its designed place, so the axis captions fit beside it.
    QGroupBox* group = AddFrame(controlArea_, "angle_group", QString(), 4800, 0, 5640, 3360);
    // The first captions match axis 2, the default; ShowForm replaces them from the axis table.
    leftCaption_ = AddLabel(group, "Label3", "Pitch Rotation", 120, 180, 2640, 0, true);
    leftPicture_ = AddPicture(group, "Image1", 120, 540, 2640, 1800);
    left_ = AddTextBox(group, "deg1", QString(), 120, 2460, 1200);
    AddLabel(group, "Label5", "Degrees", 1440, 2490);
    rightCaption_ = AddLabel(group, "Label4", "Bank Rotation", 2940, 180, 2640, 0, true);
    rightPicture_ = AddPicture(group, "Image2", 2940, 540, 2640, 1800);
    right_ = AddTextBox(group, "deg2", QString(), 2940, 2460, 1200);
    AddLabel(group, "Label6", "Degrees", 4260, 2490);
}

void CustomMotionWindow::CreateBoxes() {
    AddLabel(controlArea_, "Label2", "Motion Variable", 360, 1980, 0, 0, true);
    variable_ = AddTextBox(controlArea_, "movar", QString(), 720, 2280, 1200);
    partRotation_ = AddTextBox(controlArea_, "part_rot", QString(), 720, 2640, 1200);
    AddLabel(controlArea_, "Label13", "Part Rotation", 360, 3000, 0, 0, true);
    QGroupBox* group = AddFrame(controlArea_, "check_group", QString(), 2400, 2040, 2040, 1080);
    reverse_ = AddCheckBox(group, "reverse", "Reverse Motion", 120, 180);
    keepData_ = AddCheckBox(group, "save_last", "Keep Last Data", 120, 600);
    AddLabel(controlArea_, "Label8", "Motion Name to be Generated", 840, 3480, 0, 0, true);
    // Starts with the same default name CustomForm has.
    name_ = AddTextBox(controlArea_, "moname", "My Motion", 240, 3840, 3600);
    AddLabel(controlArea_, "Label7", "Current Motions", 5640, 3480, 0, 0, true);
    list_ = AddList(controlArea_, "List1", 5640, 3780, 4680, 960);
    list_->setToolTip("Click any name. Once highlighted can be loaded or deleted");
}

void CustomMotionWindow::CreateButtons() {
    // Each button runs one custom_form function on values_, and the buttons appear in list order.
    AddButtonRow({{"build_motion", "&Build Motion", [this] { BuildCustomMotion(state_, values_); }},
                  {"load_motion", "&Load Motion", [this] { LoadCustomMotion(state_, values_); }},
                  {"delete_motion", "D&elete Motion", [this] { DeleteCustomMotion(state_, values_); }},
                  {"clear", "&Clear", [this] { ClearCustomEditor(state_, values_); }},
                  {"Exit", "E&xit", [this] { Exit(); }}},
                 240, 4860, 1080);
}

void CustomMotionWindow::Activate() {
    // The editor is set up again only when the library changed since it was last seen; otherwise
    // activation changes nothing.
    if (!LibraryChangedSinceSeen()) return;
    Run([this] { InitialiseCustomEditor(state_, values_); });
    NoteLibrarySeen();
}

// The axis is the form's own: its options change it through their handler only.
void CustomMotionWindow::ReadForm() {
    values_.x = Text(x_);
    values_.y = Text(y_);
    values_.z = Text(z_);
    values_.variable = Text(variable_);
    values_.left = Text(left_);
    values_.right = Text(right_);
    values_.partRotation = Text(partRotation_);
    values_.name = Text(name_);
    values_.reverse = reverse_->isChecked();
    values_.keepData = keepData_->isChecked();
    // The list selection is read too, so Load and Delete act on the highlighted row.
    values_.list.selected = SelectedRow(list_);
}

void CustomMotionWindow::ShowForm() {
    SetText(x_, values_.x);
    SetText(y_, values_.y);
    SetText(z_, values_.z);
    SetText(variable_, values_.variable);
    SetText(left_, values_.left);
    SetText(right_, values_.right);
    SetText(partRotation_, values_.partRotation);
    SetText(name_, values_.name);
    reverse_->setChecked(values_.reverse);
    keepData_->setChecked(values_.keepData);
    for (std::size_t index = 0; index < axes_.size(); ++index) {
        // Only the option whose index plus one equals values_.axis is set, so axis 3 sets axes_[2]
        // alone.
        SetOption(axes_[index], values_.axis == static_cast<int>(index) + 1);
    }
    // An axis outside 1 to 3 makes MotionAxisOf throw.
    const MotionAxis& axis = MotionAxisOf(values_.axis);
    leftCaption_->setText(ToQString(axis.leftCaption));
    rightCaption_->setText(ToQString(axis.rightCaption));
    ShowPicture(leftPicture_, PictureOf(axis.leftView));
    ShowPicture(rightPicture_, PictureOf(axis.rightView));
    ShowList(list_, values_.list);
}

}  // namespace quorvel
