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
    ModifySpecialForm FormOfControls() const;

    QListWidget* list1_ = nullptr;
    QLineEdit* text2_ = nullptr;
};

}  // namespace quorvel
