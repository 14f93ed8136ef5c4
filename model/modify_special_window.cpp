#include "model/modify_special_window.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "widgets/line_list.h"

namespace quorvel {

ModifySpecialWindow::ModifySpecialWindow(AppState& state, WindowOpener& opener, QWidget* parent)
    : ModelPatcherWindow(state, opener, "modify_special", "Modify for FS2000 Special Variables", 6600, 4700, parent) {
    AddLabel(form_, "Label1", "Available Macros to modify model", 240, 120);
    list1_ = AddList(form_, "List1", 240, 400, 3135, 2490);
    AddLabel(form_, "Label2", "Macro to modify model ", 3600, 400);
    text2_ = AddTextBox(form_, "Text2", QString(), 3600, 680, 2700, 315);
    text2_->setReadOnly(true);
    auto* modify = AddButton(form_, "modifymodel1", "&Modify Model", 3600, 1320, 1455, 375);
    auto* exit = AddButton(form_, "exit", "E&xit", 3600, 1860, 1455, 375);
    AddModelPathRow("Label3", 240, 3060, 4560);
    FinishLayout();

    OnPick(*list1_, *this, [this](const QListWidgetItem& item) {
        const std::string name = item.text().toStdString();
        Handle([this, &name] {
            ModifySpecialForm form = FormOfControls();
            ChooseSpecialMacro(form, name);
            text2_->setText(QString::fromStdString(form.text2));
        });
    });
    connect(modify, &QPushButton::clicked, this,
            [this] { Handle([this] { ModifyModelForSpecial(FormOfControls(), state_); }); });
    connect(exit, &QPushButton::clicked, this, [this] { Handle([this] { Exit(); }); });
}

void ModifySpecialWindow::Activate() {
    ModifySpecialForm form;
    ActivateModifySpecial(form, state_);
    list1_->clear();
    for (const std::string& name : form.list1) list1_->addItem(QString::fromStdString(name));
    text2_->setText(QString::fromStdString(form.text2));
    ShowModelPath(QString::fromStdString(form.text1));
}

ModifySpecialForm ModifySpecialWindow::FormOfControls() const {
    ModifySpecialForm form;
    for (int row = 0; row < list1_->count(); ++row) form.list1.push_back(list1_->item(row)->text().toStdString());
    form.text2 = text2_->text().toStdString();
    form.text1 = ModelPathText().toStdString();
    return form;
}

}  // namespace quorvel
