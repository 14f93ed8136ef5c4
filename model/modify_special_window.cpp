/*
 * Shows the special-macro patcher: a list of special macros, a read-only box with the one picked,
 * a Modify Model button and the shared model-path row. Each user action reads the widgets into a
 * ModifySpecialForm and hands it to a free function from patcher_forms. Where the function changes
 * the form, the result is written back to the widgets. Activate refills everything from the
 * application state and clears any earlier choice.
 */
#include "model/modify_special_window.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "widgets/line_list.h"

namespace quorvel {

ModifySpecialWindow::ModifySpecialWindow(AppState& state, WindowOpener& opener, QWidget* parent)
    : ModelPatcherWindow(state, opener, "modify_special", "Modify for FS2000 Special Variables", 6600, 4700, parent) {
    AddLabel(controlArea_, "Label1", "Available Macros to modify model", 240, 120);
    specialMacroList_ = AddList(controlArea_, "List1", 240, 400, 3135, 2490);
    AddLabel(controlArea_, "Label2", "Macro to modify model ", 3600, 400);
    chosenMacroBox_ = AddTextBox(controlArea_, "Text2", QString(), 3600, 680, 2700, 315);
    // Read-only, so the chosen macro changes only by a click in the list.
    chosenMacroBox_->setReadOnly(true);
    auto* modify = AddButton(controlArea_, "modifymodel1", "&Modify Model", 3600, 1320, 1455, 375);
    auto* exit = AddButton(controlArea_, "exit", "E&xit", 3600, 1860, 1455, 375);
    AddModelPathRow("Label3", 240, 3060, 4560);
    FinishLayout();

    OnPick(*specialMacroList_, *this, [this](const QListWidgetItem& item) {
        const std::string name = item.text().toStdString();
        Handle([this, &name] {
            // The whole form is read so ChooseSpecialMacro works on the current widget contents,
            // but only the chosen macro is written back.
            ModifySpecialForm form = ReadForm();
            ChooseSpecialMacro(form, name);
            chosenMacroBox_->setText(QString::fromStdString(form.chosenMacro));
        });
    });
    // The form is read at click time, so an empty Text2 makes ModifyModelForSpecial show its
    // message that no macro is chosen.
    connect(modify, &QPushButton::clicked, this,
            [this] { Handle([this] { ModifyModelForSpecial(ReadForm(), state_); }); });
    connect(exit, &QPushButton::clicked, this, [this] { Handle([this] { Exit(); }); });
}

void ModifySpecialWindow::Activate() {
    ModifySpecialForm form;
    ActivateModifySpecial(form, state_);
    ShowForm(form);
}

void ModifySpecialWindow::ShowForm(const ModifySpecialForm& form) {
    // Cleared first, so activating again does not append the names a second time.
    specialMacroList_->clear();
    for (const std::string& name : form.specialMacros) specialMacroList_->addItem(QString::fromStdString(name));
    chosenMacroBox_->setText(QString::fromStdString(form.chosenMacro));
    ShowModelPath(QString::fromStdString(form.modelPath));
}

// Mirrors ShowForm: list rows in display order, then Text2 and Text1.
ModifySpecialForm ModifySpecialWindow::ReadForm() const {
    ModifySpecialForm form;
    for (int row = 0; row < specialMacroList_->count(); ++row)
        form.specialMacros.push_back(specialMacroList_->item(row)->text().toStdString());
    form.chosenMacro = chosenMacroBox_->text().toStdString();
    form.modelPath = ModelPathText().toStdString();
    return form;
}

}  // namespace quorvel
