// The yardstick for the start-up benchmark: one empty window of the main window's size, at
// its place, built with the same flags as the program.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Empty"));
    window.setGeometry(299, 202, 418, 294);
    window.show();
    return QApplication::exec();
}
