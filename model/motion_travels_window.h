#pragma once

#include <utility>
#include <vector>

#include "model/model_patcher_window.h"
#include "model/patcher_forms.h"

class QRadioButton;

namespace quorvel {

// Motion_Travels: sets in the model file how far a surface travels or how
// fast the propellers turn.
class MotionTravelsWindow : public ModelPatcherWindow {
    Q_OBJECT

public:
    MotionTravelsWindow(AppState& state, WindowOpener& opener, QWidget* parent = nullptr);

private:
    MotionTravelsForm ReadForm() const;
    void ShowForm(const MotionTravelsForm& form);

    std::vector<std::pair<QRadioButton*, Travel>> travels_;
    std::vector<std::pair<QRadioButton*, TravelSurface>> surfaces_;
    std::vector<std::pair<QRadioButton*, PropSpeed>> propSpeeds_;
};

}  // namespace quorvel
