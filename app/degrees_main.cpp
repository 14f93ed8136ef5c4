#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QWidget window;
    window.setObjectName("Degree");
    window.setWindowTitle("Degree Computer");
    window.show();
    return QApplication::exec();
}
