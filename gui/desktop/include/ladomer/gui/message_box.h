// Message boxes for the whole program: modal, without an icon, with OK or with Yes and No
// (Yes the default). Every box the program shows goes through QtMessageBoxes, so tests can
// answer them all through one seam instead of real dialogs.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "ladomer/core/ports.h"

class QWidget;

namespace ladomer::gui {

/// One message box as it was asked for.
struct MessageRequest {
    std::string text;
    std::string title;
    bool yesNo = false;  ///< true for the Yes/No question, false for an OK box
};

/// While an answerer is set, no real box is shown: the answerer gets every request and its
/// result is the answer (true = Yes; ignored for OK boxes). An empty function restores the
/// real boxes.
void SetMessageAnswerer(std::function<bool(const MessageRequest&)> answerer);

/// Real QMessageBox dialogs, modal for the whole application.
class QtMessageBoxes final : public core::MessageBoxes {
public:
    /// `parent` only places the box over that window; the box is modal either way.
    explicit QtMessageBoxes(QWidget* parent = nullptr) : parent_(parent) {}

    void showOk(std::string_view text, std::string_view title) override;
    bool askYesNo(std::string_view text, std::string_view title) override;

private:
    QWidget* parent_;
};

}  // namespace ladomer::gui
