#include "ladomer/app/program.h"

#include <QApplication>
#include <QFile>
#include <QIcon>
#include <functional>

#include "ladomer/about/about_box.h"
#include "ladomer/printing/printing.h"
#include "ladomer/windows/form1.h"

namespace ladomer::app {

// Everything the program keeps alive while it runs; the commands' helpers live here too.
struct Program::Parts {
    windows::Form1 form;
    about::AboutBoxHost about{&form, form.messages()};
    printing::DefaultPrinterOperation printer;
};

Program::Program() : parts_(std::make_unique<Parts>()) {
    windows::Form1& form = parts_->form;
    std::function<void()> print = [this] {
        printing::PrintSheet(parts_->form, parts_->form.messages(), parts_->printer);
    };
    std::function<void()> printLog = [this] {
        printing::PrintLog(parts_->form.log(), parts_->form.messages(), parts_->printer);
    };
    // Help, About
    std::function<void()> about = [this] { parts_->about.show(); };
    form.setCommandHandlers(std::move(print), std::move(printLog), std::move(about));
}

Program::~Program() = default;

void Program::show() {
    parts_->form.show();
}

windows::Form1& Program::mainWindow() {
    return parts_->form;
}

void setApplicationIcon() {
    QIcon icon;
    // Title bars and task bars use the small sizes; the large renders only slow the start.
    for (const int size : {16, 24, 32, 48, 64}) {
        const QString path = QStringLiteral(":/icons/ladomer-%1.png").arg(size);
        if (QFile::exists(path)) {
            icon.addFile(path, QSize(size, size));
        }
    }
    if (!icon.isNull()) {
        QApplication::setWindowIcon(icon);
    }
}

int runLadomer(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Ladomer"));
    setApplicationIcon();
    Program program;
    program.show();
    return QApplication::exec();
}

}  // namespace ladomer::app
