// The floor for the start-up benchmark: what any window with text and a menu bar costs. A main
// window of the program's client size at its place, in the same 8-point font, with one label
// and the File and Help menus, built with the same flags as the program.
#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Label and menus"));
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(8);
    window.setFont(font);
    QMenuBar* bar = window.menuBar();
    bar->setNativeMenuBar(false);
    bar->addMenu(QStringLiteral("File"))->addAction(QStringLiteral("Exit"));
    bar->addMenu(QStringLiteral("Help"))->addAction(QStringLiteral("About"));
    auto* label = new QLabel(QStringLiteral("Loading/discharging rate"));
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    window.setCentralWidget(label);
    // The client area at the program's place, the menu bar above it.
    const QSize client(418, 276);
    const int menuHeight = bar->sizeHint().height();
    window.setGeometry(299, 220 - menuHeight, client.width(), client.height() + menuHeight);
    window.show();
    return QApplication::exec();
}
