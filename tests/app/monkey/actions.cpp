/*
 * Turns monkey-test actions into one-line text and back, and draws random actions to feed a test
 * run. Writing and reading share two tables: the verb words, and the shape saying which fields a
 * verb carries, so Format and Parse agree on what stands in a line and in which order. Parsing a
 * whole text goes line by line, either into one flat list or into named groups. The generator
 * picks a verb by weight, then fills in the fields that its shape will later print. Its draws go
 * through below(), which advances the shared random state, so adding, dropping or moving one
 * changes what follows for a given seed.
 */
#include "actions.h"

#include <array>
#include <cstdio>
#include <sstream>
#include <string_view>
#include <utility>

namespace ladomer::monkey {

namespace {

// Used in both directions: Word looks up the text for a verb, Parse the verb for a text. A new
// verb also needs a case in ShapeOf and make(), and a weight in next() if it is to be drawn.
constexpr std::array<std::pair<Verb, std::string_view>, 15> kVerbs = {{
    {Verb::Type, "type"},
    {Verb::Paste, "paste"},
    {Verb::Pick, "pick"},
    {Verb::Click, "click"},
    {Verb::Key, "key"},
    {Verb::Options, "options"},
    {Verb::ReturnIn, "return-in"},
    {Verb::Tab, "tab"},
    {Verb::Menu, "menu"},
    {Verb::Hold, "hold"},
    {Verb::Release, "release"},
    {Verb::Box, "box"},
    {Verb::About, "about"},
    {Verb::Window, "window"},
    {Verb::Printer, "printer"},
}};

std::string_view Word(Verb verb) {
    for (const auto& [v, word] : kVerbs) {
        if (v == verb) {
            return word;
        }
    }
    // Not a word in the table, so a line written with it is rejected by Parse rather than read as
    // another verb.
    return "?";
}

// Wraps a text in quotes so that it fits on one line: ParseAll splits at line ends, so a raw
// newline would cut the action in two. Unquote reverses each escape made here.
std::string Quote(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        // Where char is signed, bytes of UTF-8 sequences are negative; without the cast they would
        // pass the test for less than 0x20 and be escaped as control characters.
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c == '\r') {
            out += "\\r";
        } else if (u < 0x20 || u == 0x7f) {
            std::array<char, 8> hex{};
            // Always two digits, because Unquote takes exactly two. Byte 1 followed by the
            // character 2 becomes \x012 and reads back as the same two characters. The longest
            // result is four characters plus the terminator.
            std::snprintf(hex.data(), hex.size(), "\\x%02x", u);
            out += hex.data();
        } else {
            out += c;  // UTF-8 stays as it is, readable in the list
        }
    }
    return out + "\"";
}

// Reads a quoted text at `at`; false when there is none.
bool Unquote(const std::string& line, std::size_t at, std::string& text) {
    if (at >= line.size() || line[at] != '"') {
        return false;
    }
    // Cleared only once an opening quote is found. A false return after this point can leave part
    // of the text behind, so callers must drop it.
    text.clear();
    for (std::size_t i = at + 1; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '"') {
            // The first unescaped quote ends the text; whatever follows on the line is not looked
            // at.
            return true;
        }
        if (c != '\\') {
            text += c;
            continue;
        }
        // Steps onto the character after the backslash. A line that ends in a backslash has no
        // such character and fails.
        if (++i >= line.size()) {
            return false;
        }
        switch (line[i]) {
            case 'n':
                text += '\n';
                break;
            case 't':
                text += '\t';
                break;
            case 'r':
                text += '\r';
                break;
            case 'x':
                // Here i stands on the x, so i + 1 and i + 2 must both lie inside the line.
                if (i + 2 >= line.size()) {
                    return false;
                }
                text += static_cast<char>(std::stoi(line.substr(i + 1, 2), nullptr, 16));
                // Skips the two digits; the loop's own increment then moves to the next character.
                // For \x1b that continues right after the b.
                i += 2;
                break;
            default:
                // Covers the escaped quote and backslash that Quote writes; another unknown escape
                // yields its character without the backslash.
                text += line[i];
        }
    }
    // The line ended before a closing quote.
    return false;
}

// The verbs' fields: which of target, how, count and text each carries.
struct Shape {
    bool target;
    bool how;
    bool count;
    bool text;
};

// There is no default case, so a compiler that warns about unhandled enumerators can point out a
// verb added without a shape. Such a verb would get the all-false shape below and lose its fields
// when written.
Shape ShapeOf(Verb verb) {
    switch (verb) {
        case Verb::Type:
        case Verb::Paste:
            return {true, true, false, true};
        case Verb::Pick:
            return {true, false, false, true};
        case Verb::Click:
        case Verb::ReturnIn:
            return {true, false, false, false};
        case Verb::Key:
        case Verb::Menu:
            return {true, true, false, false};
        case Verb::Tab:
            return {false, true, true, false};
        case Verb::Options:
        case Verb::Release:
            return {false, false, false, false};
        case Verb::Hold:
        case Verb::Box:
        case Verb::About:
        case Verb::Window:
        case Verb::Printer:
            return {false, true, false, false};
    }
    return {};
}

}  // namespace

// Writes verb, target, how, count and text in that order, leaving out what the shape lacks. Typing
// 5 and a tab into Text2 with append gives: type Text2 append "5\t". Target and how are written
// bare, so they must be non-empty and free of spaces, or Parse would split the line differently.
std::string Format(const Action& a) {
    std::string line(Word(a.verb));
    const Shape shape = ShapeOf(a.verb);
    if (shape.target) {
        line += " " + a.target;
    }
    if (shape.how) {
        line += " " + a.how;
    }
    if (shape.count) {
        line += " " + std::to_string(a.count);
    }
    if (shape.text) {
        line += " " + Quote(a.text);
    }
    return line;
}

// Reads back what Format writes. An unknown verb, a missing field or an unclosed text gives
// nullopt, and so does a blank line, since the empty word matches no verb.
std::optional<Action> Parse(const std::string& line) {
    std::istringstream in(line);
    std::string word;
    in >> word;
    Action a;
    bool known = false;
    for (const auto& [v, w] : kVerbs) {
        if (w == word) {
            a.verb = v;
            known = true;
        }
    }
    if (!known) {
        return std::nullopt;
    }
    const Shape shape = ShapeOf(a.verb);
    // Short-circuiting makes each field be read only if the shape has it, in the order Format
    // wrote them.
    if ((shape.target && !(in >> a.target)) || (shape.how && !(in >> a.how)) ||
        (shape.count && !(in >> a.count))) {
        return std::nullopt;
    }
    if (shape.text) {
        // Searches the line itself instead of the stream, because extraction with >> would stop at
        // the first space inside the text. The first quote must therefore be the opening one, so
        // target and how may not contain any.
        const auto at = line.find('"');
        if (at == std::string::npos || !Unquote(line, at, a.text)) {
            return std::nullopt;
        }
    }
    return a;
}

// Lines that don't parse are skipped without notice, which lets headings and blank lines stand
// between actions.
std::vector<Action> ParseAll(const std::string& text) {
    std::vector<Action> actions;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (auto a = Parse(line)) {
            actions.push_back(*a);
        }
    }
    return actions;
}

// Splits the text into groups of actions. A blank line ends a group, and so does a # line that
// comes after actions; consecutive # lines before the actions build up the name.
std::vector<Regression> ParseRegressions(const std::string& text) {
    std::vector<Regression> all;
    Regression current;
    const auto finish = [&] {
        // A group without actions is dropped along with its name, so a heading separated from its
        // actions by a blank line does not name them.
        if (!current.actions.empty()) {
            all.push_back(std::move(current));
        }
        // Needed after the move as well, since a moved-from object has no promised contents and
        // the next name is appended to what is there.
        current = {};
    };
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (line.empty()) {
            finish();
        } else if (line.front() == '#') {
            if (!current.actions.empty()) {
                finish();
            }
            // Further heading lines are joined with a space: #one and #two give the name "one
            // two". A space right after the # is kept.
            current.name += (current.name.empty() ? "" : " ") + line.substr(1);
        } else if (auto a = Parse(line)) {
            current.actions.push_back(*a);
        }
    }
    // The last group may end with the text, without a blank line to close it.
    finish();
    return all;
}

// --- The stream -------------------------------------------------------------------------------

namespace {

constexpr std::array<const char*, 10> kInputs = {"Combo7", "Combo8", "Text2",  "Combo9", "Combo6",
                                                 "Text3",  "Combo1", "Combo2", "Combo3", "Text4"};
// The inputs that offer a list to pick from. listItem must know the format of each; a name it does
// not test for falls into its last branch.
constexpr std::array<const char*, 7> kLists = {"Combo7", "Combo8", "Combo9", "Combo6",
                                               "Combo1", "Combo2", "Combo3"};

// Texts of the kinds the commands meet: the core fuzzer's odd numbers and units, scripts
// other than Latin, directional marks, and what a stray paste brings.
constexpr std::array<const char*, 44> kOddTexts = {
    "",
    " ",
    " 12.5 ",
    "-18.0",
    "+3",
    ".5",
    "5.",
    "1E-05",
    "1E999",
    "1e5",
    "1.23456789012346E+15",
    "abc",
    "12a",
    "1.2.3",
    "mt",
    "m3",
    "MT",
    "mt ",
    "m3 ",
    "0.8384",
    "0.7707",
    "NaN",
    "inf",
    "0x10",
    "1,5",
    "-0",
    "00",
    "99",
    "١٢",
    "٣٠",
    "ש",
    "１２",
    "\u202e1600",
    "\u200f12",
    "😀",
    "\n12",
    "12\t",
    "\r\n",
    "0.0001",
    "-1E308",
    "1E-320",
    "75",
    "-3.5 h",
    "8",
};

}  // namespace

// Gives 0 to n - 1; n must not be zero.
std::uint64_t ActionStream::below(std::uint64_t n) {
    // Modulo rather than a distribution, whose results the standard leaves to each library:
    // a seed gives the same actions wherever it is replayed.
    return random_() % n;
}

// Mixes plausible values with awkward ones: 0 to 23 unpadded, 0 to 59 with two digits, larger
// whole numbers, decimals, negatives, and long digit strings.
std::string ActionStream::number() {
    switch (below(6)) {
        case 0:
            return std::to_string(below(24));
        case 1: {
            const auto n = below(60);
            return (n < 10 ? "0" : "") + std::to_string(n);
        }
        case 2:
            return std::to_string(below(100000));
        case 3:
            return std::to_string(below(5000)) + "." + std::to_string(below(1000));
        case 4:
            return "-" + std::to_string(below(500));
        default: {
            std::string digits;
            // One to 45 digits, leading zeros included, so the result can be far beyond what a
            // 64-bit integer holds.
            const auto length = 1 + below(45);
            for (std::uint64_t i = 0; i < length; ++i) {
                digits += static_cast<char>('0' + below(10));
            }
            return digits;
        }
    }
}

// Joins one or two pieces with nothing between them, so "12a" and "07" become "12a07". The result
// can be empty, from empty pieces or because filtering removed everything.
std::string ActionStream::text(bool typed) {
    std::string t;
    const auto pieces = 1 + below(2);
    for (std::uint64_t i = 0; i < pieces; ++i) {
        if (below(3) == 0) {
            t += kOddTexts.at(below(kOddTexts.size()));
        } else {
            t += number();
        }
    }
    if (!typed) {
        return t;
    }
    // Keys type what a keyboard gives: no line ends, tabs or other control characters, which
    // only a paste brings.
    std::string keys;
    for (const char c : t) {
        // The cast keeps the bytes of UTF-8 characters, which are 0x80 and above. An odd text of a
        // newline and 12 is typed as just 12.
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7f) {
            keys += c;
        }
    }
    return keys;
}

// Builds an entry in the format of the given list, so that a pick names something in the style of
// that list.
std::string ActionStream::listItem(const std::string& list) {
    std::array<char, 16> item{};
    if (list == "Combo7" || list == "Combo9") {
        std::snprintf(item.data(), item.size(), "%02d", static_cast<int>(below(24)));
    } else if (list == "Combo8" || list == "Combo6") {
        std::snprintf(item.data(), item.size(), "%02d", static_cast<int>(below(60)));
    } else if (list == "Combo1") {
        return below(2) == 0 ? "mt" : "m3";
    } else if (list == "Combo2") {
        // Draws whole tenths from -180 to 950, that is -18.0 to 95.0, which avoids rounding a
        // floating-point value.
        const int tenths = static_cast<int>(below(1131)) - 180;
        const int size = tenths < 0 ? -tenths : tenths;
        // The sign is written separately because integer division drops it for small values: -5
        // tenths has a whole part of 0 and must still come out as -0.5.
        std::snprintf(item.data(), item.size(), "%s%d.%d", tenths < 0 ? "-" : "", size / 10,
                      size % 10);
    } else {
        // Ranges from 0.7000 to 1.0749 in steps of 0.0001.
        std::snprintf(item.data(), item.size(), "%.4f",
                      0.7 + static_cast<double>(below(3750)) / 1e4);
    }
    return item.data();
}

Action ActionStream::next() {
    // How often each verb comes, in hundredths.
    struct Weight {
        Verb verb;
        std::uint64_t weight;
    };
    // The weights add up to 100, matching the range of the roll; changing one means balancing it
    // with another.
    constexpr std::array<Weight, 15> kWeights = {{{Verb::Type, 15},
                                                  {Verb::Paste, 5},
                                                  {Verb::Pick, 10},
                                                  {Verb::Click, 13},
                                                  {Verb::Key, 5},
                                                  {Verb::Options, 2},
                                                  {Verb::ReturnIn, 2},
                                                  {Verb::Tab, 3},
                                                  {Verb::Menu, 9},
                                                  {Verb::Hold, 4},
                                                  {Verb::Release, 10},
                                                  {Verb::Box, 13},
                                                  {Verb::About, 4},
                                                  {Verb::Window, 3},
                                                  {Verb::Printer, 2}}};
    // Walks the table, taking each weight off the roll until it fits. A roll of 32 loses 15, 5 and
    // 10, leaving 2, which is under Click's 13. With weights adding up to 100 the loop always
    // finds a verb, so the initial Printer is only a fallback.
    std::uint64_t roll = below(100);
    Verb verb = Verb::Printer;
    for (const Weight& w : kWeights) {
        if (roll < w.weight) {
            verb = w.verb;
            break;
        }
        roll -= w.weight;
    }
    return make(verb);
}

// Fills the fields that ShapeOf lists for the verb; one left unset there would break the written
// line. Earlier actions are not consulted, so a Release can come with no Hold before it.
Action ActionStream::make(Verb verb) {
    Action a;
    a.verb = verb;
    switch (verb) {
        case Verb::Type:
        case Verb::Paste:
            a.target = oneOf(kInputs);
            // Typing mostly replaces what is there; a paste as often adds to it.
            a.how = below(verb == Verb::Type ? 3 : 2) == 0 ? "append" : "replace";
            a.text = text(verb == Verb::Type);
            break;
        case Verb::Pick:
            a.target = oneOf(kLists);
            // Depends on the target chosen just above, so the two must stay in this order.
            a.text = listItem(a.target);
            break;
        case Verb::Click:
            // Calculate and "Enter next time" twice as often as the rest.
            a.target = oneOf(std::array{"Option1", "Option2", "Check1", "Check3", "Command1",
                                        "Command2", "Command1", "Command2"});
            break;
        case Verb::Key:
            a.target = oneOf(std::array{"Command1", "Command2", "Check1", "Check3"});
            // Check boxes get only space, and the short-circuit spends no draw on them; the
            // command buttons get space or return equally often.
            a.how = a.target.starts_with("Check") || below(2) == 0 ? "space" : "return";
            break;
        case Verb::ReturnIn:
            a.target = oneOf(kInputs);
            break;
        case Verb::Tab:
            a.how = below(3) == 0 ? "backward" : "forward";
            a.count = 1 + static_cast<int>(below(4));
            break;
        case Verb::Menu:
            a.target = oneOf(
                std::array{"mnuCalculateItem", "mnuPrintItem", "mnuPrintLogItem", "mnuAboutItem"});
            a.how = below(2) == 0 ? "mouse" : "keys";
            break;
        case Verb::Hold:
            a.how = oneOf(
                std::array{"mouse-left", "mouse-right", "mouse-middle", "key-space", "key-return"});
            break;
        case Verb::Box:
            a.how = oneOf(std::array{"click-yes", "click-no", "click-ok", "return", "escape",
                                     "space", "tab", "letter-y", "letter-n", "close"});
            break;
        case Verb::About:
            a.how = oneOf(
                std::array{"ok", "return", "escape", "close", "sysinfo-click", "sysinfo-key"});
            break;
        case Verb::Window:
            // The officer brings a minimised window back soon.
            a.how = oneOf(std::array{"minimise-main", "restore-main", "restore-main",
                                     "restore-main", "minimise-log", "minimise-log"});
            break;
        case Verb::Printer:
            // Mostly a printer that works.
            a.how = oneOf(std::array{"accept", "refuse", "away", "accept"});
            break;
        case Verb::Options:
        case Verb::Release:
            break;
    }
    return a;
}

}  // namespace ladomer::monkey
