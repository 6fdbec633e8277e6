// The monkey's actions: what an officer does to the running program, one at a time, each as
// one line of text so that a run can be written down, shrunk and replayed. A seed gives an
// endless stream of them; the stream does not depend on what the program does, so a seed and
// a count always give the same actions.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace ladomer::monkey {

enum class Verb {
    Type,      // target: an input; how: append or replace; text: typed key by key
    Paste,     // target: an input; how: append or replace; text: pasted with Ctrl+V
    Pick,      // target: a list box; text: the item clicked in its opened list
    Click,     // target: Option1, Option2, Check1, Check3, Command1, Command2
    Key,       // target: a button or check box, reached by Tab; how: space or return
    Options,   // the other option button chosen with the arrow keys
    ReturnIn,  // target: an input clicked into, then Return pressed there
    Tab,       // how: forward or backward; count: the presses
    Menu,      // target: the menu item; how: mouse or keys
    Hold,     // "Show Log " held; how: mouse-left, mouse-right, mouse-middle, key-space, key-return
    Release,  // whatever holds "Show Log " lets go
    Box,      // the open message box answered; how: click-yes, click-no, click-ok, return,
              // escape, space, tab, letter-y, letter-n, close
    About,    // the open About box; how: ok, return, escape, close, sysinfo-click, sysinfo-key
    Window,   // how: minimise-main, restore-main, minimise-log
    Printer,  // how: accept, refuse, away (the print scheduler's answer to the next jobs)
};

struct Action {
    Verb verb = Verb::Tab;
    std::string target;
    std::string how;
    std::string text;  // UTF-8
    int count = 1;

    friend bool operator==(const Action&, const Action&) = default;
};

/// The action as one line: the verb's word, then its fields, the text quoted with C escapes.
std::string Format(const Action& action);
/// Reads a line written by Format; nothing for a line that is not an action.
std::optional<Action> Parse(const std::string& line);

/// Reads a list of actions, one a line; blank lines and lines starting with "#" are skipped.
std::vector<Action> ParseAll(const std::string& text);
/// The regressions of a list: runs of actions separated by blank lines, each run with the
/// comment lines before it as its name.
struct Regression {
    std::string name;
    std::vector<Action> actions;
};
std::vector<Regression> ParseRegressions(const std::string& text);

/// The endless stream of actions of one seed.
class ActionStream {
public:
    explicit ActionStream(std::uint64_t seed) : random_(seed) {}
    Action next();

private:
    std::uint64_t below(std::uint64_t n);
    template <std::size_t N>
    std::string oneOf(const std::array<const char*, N>& choices) {
        return choices.at(below(N));
    }
    Action make(Verb verb);
    std::string listItem(const std::string& list);
    std::string text(bool typed);
    std::string number();

    std::mt19937_64 random_;
};

}  // namespace ladomer::monkey
