/*
 * Qt window of the surface editor that lays out the axis boxes, side and reverse options, type
 * options, the sweep and bank boxes with their pictures, the name box, the entry list and the
 * button row. Events go to the surface_form functions, which work on values_; ReadForm copies the
 * widgets into values_ and ShowForm copies values_ back onto them.
 */
#include "motions/surface_window.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>

#include "widgets/line_list.h"

namespace quorvel {
namespace {

// The type options from top to bottom, by type number.
constexpr std::array<int, 7> kTypeOrder = {1, 2, 3, 4, 5, 7, 6};

}  // namespace

SurfaceWindow::SurfaceWindow(AppState& state, WindowOpener& opener, QWidget* parent)
    : MotionEditorWindow(state, opener, "BuildSurface", "Build a Control Surface Motion", 9525, 6210, parent) {
    AddHelpMenu("mnu_help", "mnu_tut");
    AddDegreeMenu("mnu_deg");
    CreateAxisFrame();
    CreateSideGroup();
    CreateTypeGroup();
    CreateAngleGroup();
    CreateNameAndList();
    CreateButtons();
    FinishLayout();
    // Runs after every control exists, so the settings reader can set the keep-data box and the
    // type options.
    TakeSettings();
}

void SurfaceWindow::CreateAxisFrame() {
    const auto boxes = AddPartAxisFrame("XYZ_Frame", {"Label1", "Label2", "Label3", "Label4"}, 240, 120, true);
    x_ = boxes.x;
    y_ = boxes.y;
    z_ = boxes.z;
}

void SurfaceWindow::CreateSideGroup() {
    QGroupBox* group = AddFrame(controlArea_, "side_group", QString(), 240, 2040, 2400, 1560);
    left_ = AddOption(group, "build_left_surface", "Build Left Surface", 120, 120);
    right_ = AddOption(group, "build_right_surface", "Build Right Surface", 120, 480);
    reverse_ = AddCheckBox(group, "reverse_travel", "Reverse Travel", 120, 840);
    keepData_ = AddCheckBox(group, "loadfields", "Keep last Data", 120, 1200);
    // The handler passes values_.keepData rather than the click's checked argument, so the box's
    // state must already be in values_ when SetSurfaceKeepData runs.
    connect(keepData_, &QCheckBox::clicked, this,
            [this] { Handle([this] { Run([this] { SetSurfaceKeepData(state_, values_, values_.keepData); }); }); });
}

void SurfaceWindow::CreateTypeGroup() {
    QGroupBox* group = AddFrame(controlArea_, "type_group", QString(), 2880, 120, 2040, 3480);
    AddLabel(group, "Label13", "Surface  Type", 120, 120, 0, 0, true);
    // Rows follow kTypeOrder, which puts Ruddervator above Elevon, each 390 below the last; the
    // sixth row, type 7, sits at 480 + 390 × 5 = 2430.
    for (std::size_t row = 0; row < kTypeOrder.size(); ++row) {
        const SurfaceType& type = SurfaceTypeOf(kTypeOrder[row]);
        QRadioButton* option = AddOption(group, std::string(type.option).c_str(), ToQString(type.caption), 120,
                                         480 + 390 * static_cast<int>(row));
        // Stored by type number minus 1, not by row, so ShowForm can match index plus 1 against
        // values_.type.
        types_[static_cast<std::size_t>(type.number - 1)] = option;
        connect(option, &QRadioButton::clicked, this, [this, number = type.number] {
            Handle([this, number] { Run([this, number] { SelectSurfaceType(state_, values_, number); }); });
        });
    }
}

// Each angle box sits under a picture of its angle: sweep seen from above, bank from the front.
void SurfaceWindow::CreateAngleGroup() {
    QGroupBox* group = AddFrame(controlArea_, "angle_group", QString(), 5160, 120, 4200, 3480);
    AddLabel(group, "Label8", "Surface Sweep", 120, 120, 0, 0, true);
    ShowPicture(AddPicture(group, "Image2", 120, 480, 1800, 1800), ":/quorvel/surface_sweep.svg");
    AddLabel(group, "Label9", "Top View", 120, 2340);
    sweep_ = AddTextBox(group, "surface_sweep", QString(), 120, 2700, 960);
    AddLabel(group, "Label10", "Degrees", 1200, 2730);

    AddLabel(group, "Label5", "Surface Bank", 2160, 120, 0, 0, true);
    QLabel* front = AddPicture(group, "Image1", 2160, 480, 1800, 1800);
    front->setToolTip("Viewed from front of model bank is dihedral or anthedral as degrees");
    ShowPicture(front, ":/quorvel/surface_bank.svg");
    AddLabel(group, "Label11", "Front View", 2160, 2340);
    bank_ = AddTextBox(group, "surface_bank", QString(), 2160, 2700, 960);
    AddLabel(group, "Label6", "Degrees", 3240, 2730);
}

void SurfaceWindow::CreateNameAndList() {
    AddLabel(controlArea_, "Label7", "Surface Name to be Generated", 480, 3840, 0, 0, true);
    name_ = AddTextBox(controlArea_, "Text1", "My Surface", 480, 4200, 3600);
    AddLabel(controlArea_, "Label12", "Current Surfaces", 6000, 3840, 0, 0, true);
    list_ = AddList(controlArea_, "surface_list", 6000, 4140, 3120, 900);
    list_->setToolTip("Click any name. Once highlighted can be loaded or deleted");
}

void SurfaceWindow::CreateButtons() {
    // Each button calls its surface_form action with state_ and values_.
    AddButtonRow({{"build_surface", "&Build Surface", [this] { BuildSurfaceMotion(state_, values_); }},
                  {"surface_load", "&Load Surface", [this] { LoadSurfaceMotion(state_, values_); }},
                  {"delete_surface", "D&elete Surface", [this] { DeleteSurfaceMotion(state_, values_); }},
                  {"clear_fields", "&Clear", [this] { ClearSurfaceEditor(state_, values_); }},
                  {"exit_elevon", "E&xit", [this] { Exit(); }}},
                 240, 5160, 1140);
}

void SurfaceWindow::Activate() {
    // Resets the editor only when the library changed since the window last saw it; otherwise what
    // the user typed stays.
    if (!LibraryChangedSinceSeen()) return;
    Run([this] { InitialiseSurfaceEditor(state_, values_); });
    NoteLibrarySeen();
}

// The type is the form's own: its options change it through their handler only.
void SurfaceWindow::ReadForm() {
    values_.x = Text(x_);
    values_.y = Text(y_);
    values_.z = Text(z_);
    values_.sweep = Text(sweep_);
    values_.bank = Text(bank_);
    values_.name = Text(name_);
    // With neither option checked the side is None, which stores both side flags unset.
    values_.side = left_->isChecked()    ? motion_editor::Side::Left
                   : right_->isChecked() ? motion_editor::Side::Right
                                         : motion_editor::Side::None;
    values_.reverse = reverse_->isChecked();
    values_.keepData = keepData_->isChecked();
    values_.list.selected = SelectedRow(list_);
}

void SurfaceWindow::ShowForm() {
    SetText(x_, values_.x);
    SetText(y_, values_.y);
    SetText(z_, values_.z);
    SetText(sweep_, values_.sweep);
    SetText(bank_, values_.bank);
    SetText(name_, values_.name);
    SetOption(left_, values_.side == motion_editor::Side::Left);
    SetOption(right_, values_.side == motion_editor::Side::Right);
    reverse_->setChecked(values_.reverse);
    keepData_->setChecked(values_.keepData);
    // Checks the option whose index plus 1 equals values_.type and clears the others.
    for (std::size_t index = 0; index < types_.size(); ++index) {
        SetOption(types_[index], values_.type == static_cast<int>(index) + 1);
    }
    ShowList(list_, values_.list);
}

}  // namespace quorvel
