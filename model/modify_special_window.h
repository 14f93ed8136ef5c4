#pragma once

#include "model/model_patcher_window.h"
#include "model/patcher_forms.h"

class QLineEdit;
class QListWidget;

namespace quorvel {

// modify_special: writes a special macro's variable into the model file.
class ModifySpecialWindow : public ModelPatcherWindow {
    Q_OBJECT

public:
    ModifySpecialWindow(AppState& state, WindowOpener& opener, QWidget* parent = nullptr);

protected:
    void Activate() override;

private:
    ModifySpecialForm ReadForm() const;
    void ShowForm(const ModifySpecialForm& form);

    QListWidget* specialMacroList_ = nullptr;
    QLineEdit* chosenMacroBox_ = nullptr;
};

}  // namespace quorvel
