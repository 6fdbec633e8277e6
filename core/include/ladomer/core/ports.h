// What the calculation core needs from the world outside it: message boxes and the log window.
// The windows implement these with real widgets; tests answer and record them.
#pragma once

#include <string_view>

#include "ladomer/core/fixed_texts.h"  // kAppTitle, the title of the boxes

namespace ladomer::core {

/// Modal message boxes without an icon.
class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    /// Shows `text` with one OK button and waits until it is closed.
    virtual void showOk(std::string_view text, std::string_view title) = 0;
    /// Shows `text` with Yes (the default) and No; true when the answer is Yes.
    virtual bool askYesNo(std::string_view text, std::string_view title) = 0;
};

/// The log window, as the entry command uses it.
class LogSink {
public:
    virtual ~LogSink() = default;
    /// Shows the log window (creating it on first use), modeless, and activates it.
    virtual void show() = 0;
    /// Hides the log window; its lines stay.
    virtual void hide() = 0;
    /// Draws one line at the print position and moves to the start of the next line.
    virtual void printLine(std::string_view line) = 0;
};

}  // namespace ladomer::core
