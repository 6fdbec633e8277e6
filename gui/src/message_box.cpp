#include "ladomer/gui/message_box.h"

#include <QMessageBox>
#include <QString>
#include <utility>

#include "ladomer/gui/placement.h"

namespace ladomer::gui {

namespace {

std::function<bool(const MessageRequest&)>& answerer() {
    static std::function<bool(const MessageRequest&)> current;
    return current;
}

QString fromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

bool ask(QWidget* parent, std::string_view text, std::string_view title, bool yesNo) {
    if (const auto& answer = answerer()) {
        return answer(MessageRequest{std::string(text), std::string(title), yesNo});
    }
    QMessageBox box(QMessageBox::NoIcon, fromUtf8(title), fromUtf8(text),
                    yesNo ? (QMessageBox::Yes | QMessageBox::No) : QMessageBox::Ok, parent);
    box.setWindowModality(Qt::ApplicationModal);
    box.setDefaultButton(yesNo ? QMessageBox::Yes : QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    KeepOnScreen(&box, LaidOut::Frame);
    return box.exec() == QMessageBox::Yes;
}

}  // namespace

void SetMessageAnswerer(std::function<bool(const MessageRequest&)> answer) {
    answerer() = std::move(answer);
}

void QtMessageBoxes::showOk(std::string_view text, std::string_view title) {
    ask(parent_, text, title, false);
}

bool QtMessageBoxes::askYesNo(std::string_view text, std::string_view title) {
    return ask(parent_, text, title, true);
}

}  // namespace ladomer::gui
