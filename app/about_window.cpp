/*
 * Builds the program's About dialog: a framed panel with the name, icon, version text, description
 * and legal line, two link buttons, and an OK button outside the frame. The icon sits left of a
 * column of texts, and the outer layout fixes the dialog at the size its contents ask for. The
 * link buttons open their addresses through RunOpenAddress with the shared AppState, so any
 * failure is reported through that state's messages.
 */
#include "app/about_window.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/version.h"
#include "widgets/help_menu.h"

namespace quorvel {
namespace {

constexpr const char* kLegalNotice = "Copyright (C) 2026 The Quorvel developers.";
constexpr const char* kCompany = "Quorvel Workshop";
constexpr const char* kDescription =
    "Quorvel writes SDL files for FS2000 models built with FSDS. It keeps a library of condition macros, "
    "timers and animations, assembles the simulator code for the parts of your model and hands the file "
    "to FSDS. It also patches special variables and motion travels in FS2000 model files.";

// Each control gets an object name, so it can be looked up by that name.
QLabel* NamedLabel(const char* name, const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

// Push buttons in a QDialog are auto-default, so a focused one would take the Return key; turning
// that off leaves Return to the OK button made default below.
QPushButton* NamedButton(const char* name, const QString& caption, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    return button;
}

}  // namespace

// The customize hint with only title and close hints gives a title bar without minimize or
// maximize buttons.
AboutWindow::AboutWindow(AppState& state, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint) {
    setObjectName("aboutQuorvel");
    setWindowTitle("About Quorvel");

    auto* frame = new QFrame(this);
    frame->setObjectName("Frame1");
    frame->setFrameShape(QFrame::StyledPanel);

    auto* name = NamedLabel("Label1", "Quorvel", frame);
    QFont bold = name->font();
    bold.setBold(true);
    // A 9 point font becomes 14.4 points.
    bold.setPointSizeF(bold.pointSizeF() * 1.6);
    name->setFont(bold);

    auto* icon = NamedLabel("Image1", QString(), frame);
    icon->setPixmap(QIcon(":/quorvel/quorvel.svg").pixmap(64, 64));
    // Without top alignment the icon would be centred beside the taller text column.
    icon->setAlignment(Qt::AlignTop);

    auto* version = NamedLabel("Label3", QString::fromStdString(VersionText()), frame);
    auto* legal = NamedLabel("Label4", QString(kLegalNotice) + "  " + kCompany, frame);
    auto* description = NamedLabel("Label2", kDescription, frame);
    description->setWordWrap(true);
    // A fixed width lets the wrapped paragraph take its height from its line count.
    description->setFixedWidth(360);

    auto* mail = NamedButton("Command1", "&E-mail the Author", frame);
    auto* web = NamedButton("Command2", "Quorvel &Home Page", frame);
    auto* ok = NamedButton("OKbutton", "&OK", this);
    ok->setDefault(true);

    auto* texts = new QVBoxLayout;
    texts->addWidget(name);
    texts->addWidget(version);
    texts->addSpacing(8);
    texts->addWidget(description);
    texts->addSpacing(8);
    texts->addWidget(legal);
    auto* links = new QHBoxLayout;
    links->addWidget(mail);
    links->addWidget(web);
    links->addStretch();
    texts->addSpacing(8);
    texts->addLayout(links);

    auto* inside = new QHBoxLayout(frame);
    inside->addWidget(icon);
    inside->addSpacing(12);
    inside->addLayout(texts);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(frame);
    outer->addLayout(buttons);
    // The dialog takes its layout's size hint and cannot be resized by the user.
    outer->setSizeConstraint(QLayout::SetFixedSize);

    // The lambdas hold the AppState by reference, so it must outlive the dialog.
    connect(mail, &QPushButton::clicked, this, [&state] { RunOpenAddress(state, kMailAddress); });
    connect(web, &QPushButton::clicked, this, [&state] { RunOpenAddress(state, kWebAddress); });
    connect(ok, &QPushButton::clicked, this, &QWidget::hide);
}

}  // namespace quorvel
