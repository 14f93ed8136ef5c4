#pragma once

#include <QWidget>
#include <memory>

#include "app/degree.h"
#include "core/messages.h"

class QLabel;
class QLineEdit;
class QRadioButton;

namespace quorvel {

class QtMessageSink;

// The Degree Computer: two points of a view give the angle of their line.
// Created afresh at each opening, deleted when closed.
class DegreeWindow : public QWidget {
    Q_OBJECT

public:
    // Messages go to the given sink, or to message boxes over this window.
    explicit DegreeWindow(QWidget* parent = nullptr, MessageSink* messages = nullptr);
    ~DegreeWindow() override;

private:
    QWidget* CreatePointGroup(const QString& title, QLineEdit* first, QLineEdit* second, QLabel* firstLabel,
                              QLabel* secondLabel);
    QLineEdit* CreateBox(const char* name);
    QLabel* CreateAxisLabel(const char* name);
    QRadioButton* CreateViewOption(const char* name, const char* caption, DegreeView view);
    void LayOutControls();
    void ShowAxisLetters();
    DegreeForm ReadForm() const;
    void OnCalculate();
    void OnClear();

    std::unique_ptr<QtMessageSink> ownMessages_;
    MessageSink* messages_;
    DegreeView view_ = DegreeView::Top;
    QLineEdit* x1_ = nullptr;
    QLineEdit* y1_ = nullptr;
    QLineEdit* x2_ = nullptr;
    QLineEdit* y2_ = nullptr;
    QLineEdit* degreesBox_ = nullptr;
    QLabel* point1FirstAxis_ = nullptr;
    QLabel* point1SecondAxis_ = nullptr;
    QLabel* point2FirstAxis_ = nullptr;
    QLabel* point2SecondAxis_ = nullptr;
    QRadioButton* topView_ = nullptr;
    QRadioButton* frontView_ = nullptr;
    QRadioButton* sideView_ = nullptr;
};

}  // namespace quorvel
