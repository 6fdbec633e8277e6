// One watch of the monkey: the whole program started afresh, actions done to its windows with
// real mouse and key events through the window system (so that modal boxes block what they
// block), and after each action the invariants checked against the model of the sheet.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "actions.h"

namespace ladomer::monkey {

/// The first invariant that failed: its kind ("field", "log", "box", "focus", "screen",
/// "memory", "look", "list", "hang") and what was seen.
struct Fault {
    std::string kind;
    std::string detail;
};

struct WatchOptions {
    /// Under a window manager: also checks that the main window (or the About box the officer
    /// went to) is active with a control focused whenever no message box is open.
    bool windowManager = false;
};

/// The next action, or nothing when the watch is over.
using ActionSource = std::function<std::optional<Action>()>;

class Watch {
public:
    explicit Watch(WatchOptions options) : options_(options) {}

    /// Starts the program, does each action of `next` (`record` hears of it first), checks
    /// after each, and closes the program again. Returns the first fault.
    std::optional<Fault> run(const ActionSource& next,
                             const std::function<void(const Action&)>& record);

    /// Actions taken from the source, and those of them that did something (the rest found a
    /// hand busy holding "Show Log ", a window minimised, or nothing to act on).
    std::size_t actionsDrawn() const { return drawn_; }
    std::size_t actionsDone() const { return done_; }
    /// The commands started, the boxes answered and the log's entries, in a line.
    const std::string& summary() const { return summary_; }

private:
    WatchOptions options_;
    std::size_t drawn_ = 0;
    std::size_t done_ = 0;
    std::string summary_;
};

}  // namespace ladomer::monkey
