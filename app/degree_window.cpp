/*
 * Shows the Degree Computer as a Qt window: four coordinate boxes, a read-only result box, axis
 * labels and three view options. view_ follows the option the user clicks, and the axis labels are
 * redrawn from it. Calculate, or Return in a coordinate box, reads the boxes into a DegreeForm,
 * runs CalculateDegrees and writes the result box back. Errors go to the given sink or to a
 * QtMessageSink the window owns. The window deletes itself when closed, taking its children and
 * its own sink with it.
 */
#include "app/degree_window.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

#include "widgets/geometry.h"
#include "widgets/program_window.h"
#include "widgets/qt_message_sink.h"

namespace quorvel {

// The sink is settled first, then the boxes and labels are made, since LayOutControls places them
// and ShowAxisLetters fills the labels.
DegreeWindow::DegreeWindow(QWidget* parent, MessageSink* messages) : QWidget(parent, Qt::Window) {
    // Once closed the window is deleted, so no pointer to it may be kept past that.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName("Degree");
    setWindowTitle("Degree Computer");
    AddProgramExitShortcut(*this);
    if (!messages) {
        ownMessages_ = std::make_unique<QtMessageSink>();
        ownMessages_->SetParent(this);
        messages = ownMessages_.get();
    }
    messages_ = messages;
    x1_ = CreateBox("X_1");
    y1_ = CreateBox("Y_1");
    x2_ = CreateBox("X_2");
    y2_ = CreateBox("Y_2");
    degreesBox_ = CreateBox("Degreenum");
    point1FirstAxis_ = CreateAxisLabel("Label5");
    point1SecondAxis_ = CreateAxisLabel("Label6");
    point2FirstAxis_ = CreateAxisLabel("Label8");
    point2SecondAxis_ = CreateAxisLabel("Label9");
    topView_ = CreateViewOption("Top1", "Top Window", DegreeView::Top);
    frontView_ = CreateViewOption("Front", "Front Window", DegreeView::Front);
    sideView_ = CreateViewOption("Side", "Side Window", DegreeView::Side);
    // The result comes only from Calculate; the user cannot type into it.
    degreesBox_->setReadOnly(true);
    // The whole result fits: a sign, 15 significant digits and the point.
    const QFontMetrics digits(degreesBox_->font());
    const QMargins margins = degreesBox_->textMargins() + degreesBox_->contentsMargins();
    degreesBox_->setMinimumWidth(digits.horizontalAdvance("-000.000000000000") + margins.left() + margins.right() +
                                 4 * degreesBox_->style()->pixelMetric(QStyle::PM_DefaultFrameWidth));
    LayOutControls();
    // setChecked does not emit clicked, so view_ keeps its default Top, which matches, and the
    // labels are filled by the explicit call below.
    topView_->setChecked(true);
    ShowAxisLetters();
    // Return in a coordinate box calculates, as the button does.
    for (QLineEdit* box : {x1_, y1_, x2_, y2_})
        connect(box, &QLineEdit::returnPressed, this, &DegreeWindow::OnCalculate);
}

DegreeWindow::~DegreeWindow() = default;

// Boxes and labels are children of the window, so Qt deletes them with it.
QLineEdit* DegreeWindow::CreateBox(const char* name) {
    auto* box = new QLineEdit(this);
    box->setObjectName(name);
    return box;
}

QLabel* DegreeWindow::CreateAxisLabel(const char* name) {
    auto* label = new QLabel(this);
    label->setObjectName(name);
    return label;
}

// Only clicked updates view_, so a programmatic check of an option changes neither view_ nor the
// labels.
QRadioButton* DegreeWindow::CreateViewOption(const char* name, const char* caption, DegreeView view) {
    auto* option = new QRadioButton(caption, this);
    option->setObjectName(name);
    connect(option, &QRadioButton::clicked, this, [this, view] {
        view_ = view;
        ShowAxisLetters();
    });
    return option;
}

// Each row pairs an axis label on the left with its box; the group box takes the widgets over
// through its layout.
QWidget* DegreeWindow::CreatePointGroup(const QString& title, QLineEdit* first, QLineEdit* second, QLabel* firstLabel,
                                        QLabel* secondLabel) {
    auto* group = new QGroupBox(title, this);
    auto* layout = new QGridLayout(group);
    layout->addWidget(firstLabel, 0, 0);
    layout->addWidget(first, 0, 1);
    layout->addWidget(secondLabel, 1, 0);
    layout->addWidget(second, 1, 1);
    firstLabel->setBuddy(first);
    secondLabel->setBuddy(second);
    return group;
}

void DegreeWindow::LayOutControls() {
    auto* views = new QVBoxLayout;
    views->addWidget(topView_);
    views->addWidget(frontView_);
    views->addWidget(sideView_);

    auto* calculate = new QPushButton("&Calculate", this);
    calculate->setObjectName("calculate");
    auto* clearit = new QPushButton("C&lear", this);
    clearit->setObjectName("clearit");
    auto* exit2 = new QPushButton("E&xit", this);
    exit2->setObjectName("exit2");
    connect(calculate, &QPushButton::clicked, this, &DegreeWindow::OnCalculate);
    connect(clearit, &QPushButton::clicked, this, &DegreeWindow::OnClear);
    // Exit closes the window, which deletes it because of WA_DeleteOnClose.
    connect(exit2, &QPushButton::clicked, this, &QWidget::close);

    auto* degreeLabel = new QLabel("Degree", this);
    degreeLabel->setBuddy(degreesBox_);
    auto* result = new QGridLayout;
    result->addWidget(degreeLabel, 0, 0);
    result->addWidget(degreesBox_, 0, 1);
    // Calculate spans both columns of the result grid.
    result->addWidget(calculate, 1, 0, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(clearit);
    buttons->addWidget(exit2);
    result->addLayout(buttons, 2, 0, 1, 2);

    auto* layout = new QGridLayout(this);
    layout->addWidget(CreatePointGroup("Point 1 Co_ords", x1_, y1_, point1FirstAxis_, point1SecondAxis_), 0, 0);
    layout->addWidget(CreatePointGroup("Point 2 Co_ords", x2_, y2_, point2FirstAxis_, point2SecondAxis_), 0, 1);
    layout->addLayout(views, 1, 0);
    layout->addLayout(result, 1, 1);
    layout->setColumnStretch(0, 1);
    layout->setColumnStretch(1, 1);
    // The designed size, unless the captions need more.
    resize(QSize(TwipsToPixels(4620, this), TwipsToPixels(3435, this)).expandedTo(minimumSizeHint()));
    // The window is centred on its screen's available area; without a screen it stays where it was
    // placed.
    if (const QScreen* screen = this->screen()) move(screen->availableGeometry().center() - rect().center());
}

// Both points show the same letters, since they are read from the same view.
void DegreeWindow::ShowAxisLetters() {
    const AxisLetters letters = AxisLettersOf(view_);
    point1FirstAxis_->setText(QString::fromStdString(letters.first));
    point2FirstAxis_->setText(QString::fromStdString(letters.first));
    point1SecondAxis_->setText(QString::fromStdString(letters.second));
    point2SecondAxis_->setText(QString::fromStdString(letters.second));
}

// The values follow DegreeForm's member order: x1, y1, x2, y2, degrees, view.
DegreeForm DegreeWindow::ReadForm() const {
    return {x1_->text().toStdString(), y1_->text().toStdString(),         x2_->text().toStdString(),
            y2_->text().toStdString(), degreesBox_->text().toStdString(), view_};
}

// On an error the form still holds the box's text, so the result box is rewritten unchanged.
void DegreeWindow::OnCalculate() {
    DegreeForm form = ReadForm();
    CalculateDegrees(form, *messages_);
    degreesBox_->setText(QString::fromStdString(form.degrees));
    // A long result shows from its start.
    degreesBox_->setCursorPosition(0);
}

// Only the boxes are cleared; view_ and the checked option stay.
void DegreeWindow::OnClear() {
    for (QLineEdit* box : {x1_, y1_, x2_, y2_, degreesBox_}) box->clear();
}

}  // namespace quorvel
