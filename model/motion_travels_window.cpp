/*
 * Shows the motion-travels patcher: three frames of radio buttons for surface, travel and
 * propeller speed, a Modify Model button and the model-path row. Each frame's buttons are kept in
 * a vector of pairs, each button paired with the enum value it stands for. Reading and showing the
 * form is therefore a lookup through those vectors, not code for each button. The form is loaded
 * once from the state in the constructor, and a click on Modify Model reads the checked values and
 * hands them to ModifyMotionTravels.
 */
#include "model/motion_travels_window.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace quorvel {
namespace {

// Option placement inside a frame: the first option sits at 300 twips and each next one 360 lower,
// so the seventh surface sits at 300 + 6 × 360 = 2460.
constexpr int kOptionLeftTwips = 160;
constexpr int kFirstOptionTopTwips = 300;
constexpr int kOptionStepTwips = 360;

// Returns the value paired with the first checked button in vector order. When no button is
// checked, it returns otherwise.
template <typename Value>
Value CheckedValue(const std::vector<std::pair<QRadioButton*, Value>>& options, Value otherwise) {
    for (const auto& [option, value] : options) {
        if (option->isChecked()) return value;
    }
    return otherwise;
}

// Only checks buttons and never unchecks them, so clearing the earlier choice relies on the radio
// buttons being exclusive within their frame. When no value matches, nothing changes.
template <typename Value>
void CheckValue(const std::vector<std::pair<QRadioButton*, Value>>& options, Value wanted) {
    for (const auto& [option, value] : options) {
        if (value == wanted) option->setChecked(true);
    }
}

}  // namespace

MotionTravelsWindow::MotionTravelsWindow(AppState& state, WindowOpener& opener, QWidget* parent)
    : ModelPatcherWindow(state, opener, "Motion_Travels", "Modify Motion Travels", 6900, 4700, parent) {
    // A generic lambda, so one helper fills any of the three pair vectors from name, caption and
    // value triples, stacking the buttons down the frame in list order.
    auto options = [this](QGroupBox* frame, auto& group, const auto& entries) {
        int top = kFirstOptionTopTwips;
        for (const auto& [name, caption, value] : entries) {
            group.emplace_back(AddOption(frame, name, caption, kOptionLeftTwips, top), value);
            top += kOptionStepTwips;
        }
    };
    struct SurfaceOption {
        const char* name;
        const char* caption;
        TravelSurface value;
    };
    // The list order is both the on-screen order and the order in which CheckedValue searches.
    options(AddFrame(controlArea_, "Frame2", "Surfaces", 240, 120, 2040, 2880), surfaces_,
            std::vector<SurfaceOption>{{"rudderm", "Rudder", TravelSurface::Rudder},
                                       {"elevatorm", "Elevator", TravelSurface::Elevator},
                                       {"aileronm", "Ailerons", TravelSurface::Ailerons},
                                       {"flapsm", "Flaps", TravelSurface::Flaps},
                                       {"spoilerm", "Spoilers", TravelSurface::Spoilers},
                                       {"gearm", "Landing Gear", TravelSurface::LandingGear},
                                       {"propsm", "Props", TravelSurface::Props}});
    struct TravelOption {
        const char* name;
        const char* caption;
        Travel value;
    };
    options(AddFrame(controlArea_, "Frame1", "Travel", 2430, 120, 1920, 1800), travels_,
            std::vector<TravelOption>{{"ail90", "90 deg", Travel::Degrees90},
                                      {"ail45", "45 deg", Travel::Degrees45},
                                      {"ail22", "22 deg", Travel::Degrees22},
                                      {"ail11", "11 deg", Travel::Degrees11}});
    struct SpeedOption {
        const char* name;
        const char* caption;
        PropSpeed value;
    };
    options(AddFrame(controlArea_, "Frame3", "Prop Speed", 4500, 120, 1920, 1800), propSpeeds_,
            std::vector<SpeedOption>{{"propquarter", "1/4  X", PropSpeed::Quarter},
                                     {"prophalf", "1/2  X", PropSpeed::Half},
                                     {"propnormal", "1  X", PropSpeed::Normal},
                                     {"proptwice", "2  X", PropSpeed::Twice}});
    auto* modify = AddButton(controlArea_, "modifymodel", "&Modify Model", 2430, 2160, 1920, 375);
    auto* exit = AddButton(controlArea_, "exit", "E&xit", 4500, 2160, 1920, 375);
    AddModelPathRow("Label1", 240, 3180, 4760);
    FinishLayout();

    // Runs before the handlers are connected. The MotionTravelsForm defaults decide which buttons
    // start checked: 90 deg, Landing Gear and 1 X.
    ShowForm(LoadMotionTravelsForm(state_));
    connect(modify, &QPushButton::clicked, this,
            [this] { Handle([this] { ModifyMotionTravels(ReadForm(), state_); }); });
    connect(exit, &QPushButton::clicked, this, [this] { Handle([this] { Exit(); }); });
}

MotionTravelsForm MotionTravelsWindow::ReadForm() const {
    // A default-constructed form supplies the fallback for any frame with nothing checked.
    const MotionTravelsForm defaults;
    MotionTravelsForm form;
    form.travel = CheckedValue(travels_, defaults.travel);
    form.surface = CheckedValue(surfaces_, defaults.surface);
    form.propSpeed = CheckedValue(propSpeeds_, defaults.propSpeed);
    // Text1 is read into the form, but ModifyMotionTravels takes the path from the model path
    // setting instead.
    form.modelPath = ModelPathText().toStdString();
    return form;
}

void MotionTravelsWindow::ShowForm(const MotionTravelsForm& form) {
    CheckValue(travels_, form.travel);
    CheckValue(surfaces_, form.surface);
    CheckValue(propSpeeds_, form.propSpeed);
    ShowModelPath(QString::fromStdString(form.modelPath));
}

}  // namespace quorvel
