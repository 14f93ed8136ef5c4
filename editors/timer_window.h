#pragma once

#include <functional>

#include "editors/timer_form.h"
#include "widgets/program_window.h"

class QComboBox;
class QLineEdit;
class QRadioButton;

namespace quorvel {

class LineList;

// BuildTimSDL, "Build a Custom Timer": filled when created, not when shown
// again; its Exit resets the fields before it hides the window.
class TimerWindow : public ProgramWindow {
    Q_OBJECT

public:
    explicit TimerWindow(AppState& state, QWidget* parent = nullptr);

protected:
    void Exit() override;

private:
    void CreateControls();
    void Connect();
    void Run(const std::function<void(TimerForm&)>& action);
    TimerForm ReadForm() const;
    void ShowForm(const TimerForm& form);

    LineList* list_ = nullptr;
    QLineEdit* onTime_ = nullptr;
    QComboBox* onFineTune_ = nullptr;
    QLineEdit* offTime_ = nullptr;
    QComboBox* offFineTune_ = nullptr;
    QRadioButton* tenTimes_ = nullptr;
    QRadioButton* once_ = nullptr;
    QRadioButton* tenth_ = nullptr;
    QLineEdit* name_ = nullptr;
    QLineEdit* deleteName_ = nullptr;
};

}  // namespace quorvel
