#pragma once

#include <functional>

#include "editors/macro_form.h"
#include "widgets/program_window.h"

class QLineEdit;
class QRadioButton;

namespace quorvel {

class LineList;

// Normal_Macro ("Build Macro Using Normal Variables") and Special_macro
// ("Build Macro Using FS2000 Special Variables"): one window, the same
// controls but for the section choice of Normal_Macro and the canned
// specials of Special_macro.
class MacroWindow : public ProgramWindow {
    Q_OBJECT

public:
    MacroWindow(MacroEditor editor, AppState& state, QWidget* parent = nullptr);

protected:
    void Activate() override;

private:
    void CreateControls();
    void CreateCannedSpecialsMenu();
    void Connect();
    // Runs one handler on the form: the controls go into it, the action works
    // on it, and it goes back into the controls.
    void Run(const std::function<void(MacroForm&)>& action);
    MacroForm ReadForm() const;
    void ShowForm(const MacroForm& form);
    void ShowFieldStates();

    MacroEditor editor_;
    QLineEdit* variable_ = nullptr;
    QLineEdit* minValue_ = nullptr;
    QLineEdit* maxValue_ = nullptr;
    QLineEdit* andValue_ = nullptr;
    QLineEdit* name_ = nullptr;
    QRadioButton* range_ = nullptr;
    QRadioButton* and_ = nullptr;
    QRadioButton* aircraft_ = nullptr;  // Normal_Macro only
    QRadioButton* scenery_ = nullptr;   // Normal_Macro only
    LineList* list_ = nullptr;
};

}  // namespace quorvel
