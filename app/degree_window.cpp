#include "app/degree_window.h"

namespace quorvel {

DegreeWindow::DegreeWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName("Degree");
    setWindowTitle("Degree Computer");
}

}  // namespace quorvel
