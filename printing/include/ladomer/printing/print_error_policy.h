// The printer failure policy shared by the print commands. A command is a series of small steps
// (one property of one control, one copy of a text, the print itself). The first failure of a
// command tells the user "Check printer" and runs the failing step again; every later failure
// of the same command tells the user again and skips its step. No failure ends the command.
#pragma once

#include <functional>

#include "ladomer/printing/fixed_texts.h"

namespace ladomer::core {
class MessageBoxes;
}

namespace ladomer::printing {

/// The failure count and message boxes of one run of one print command.
class PrintErrorPolicy {
public:
    explicit PrintErrorPolicy(core::MessageBoxes& messages) : messages_(messages) {}

    /// Runs one step. A step fails by throwing (any exception): the message is shown, then the
    /// step is run once more if this was the command's first failure, and skipped otherwise.
    /// Returns true when the step ran to its end.
    bool run(const std::function<void()>& step);

    /// Failures so far in this command.
    int failures() const { return failures_; }

private:
    core::MessageBoxes& messages_;
    int failures_ = 0;
};

}  // namespace ladomer::printing
