#pragma once

#include <QWidget>

namespace quorvel {

// The Degree Computer: two points of a view give the angle of their line.
// Created afresh at each opening, deleted when closed.
class DegreeWindow : public QWidget {
    Q_OBJECT

public:
    explicit DegreeWindow(QWidget* parent = nullptr);
};

}  // namespace quorvel
