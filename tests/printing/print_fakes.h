// Stand-ins for the outside world of the print commands: message boxes that record what they
// were asked to show, and print operations that fail on chosen attempts.
#pragma once

#include <functional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ladomer/core/ports.h"
#include "ladomer/printing/printing.h"

namespace ladomer::printing::testing {

/// Records every box; the print commands ask no question.
struct RecordedBoxes final : core::MessageBoxes {
    std::vector<std::pair<std::string, std::string>> shown;

    void showOk(std::string_view text, std::string_view title) override {
        shown.emplace_back(text, title);
    }
    bool askYesNo(std::string_view text, std::string_view) override {
        throw std::logic_error("unexpected question: " + std::string(text));
    }
    /// Number of "Check printer" boxes titled "Priter Error"; any other box counts as -1000.
    int checkPrinterBoxes() const {
        int count = 0;
        for (const auto& [text, title] : shown) {
            count += text == "Check printer" && title == "Priter Error" ? 1 : -1000;
        }
        return count;
    }
};

/// Fails the attempts whose numbers (from 1, counted over its whole life) are listed, and
/// hands every other attempt to `onPrint` (by default: does nothing).
class ScriptedOperation final : public PrintWindowOperation {
public:
    explicit ScriptedOperation(std::set<int> failing, std::function<void(QWidget&)> onPrint = {})
        : failing_(std::move(failing)), onPrint_(std::move(onPrint)) {}

    void print(QWidget& window) override {
        ++attempts_;
        if (failing_.contains(attempts_)) {
            throw PrintFailure("printer out of paper");
        }
        ++printed_;
        if (onPrint_) {
            onPrint_(window);
        }
    }
    int attempts() const { return attempts_; }
    int printed() const { return printed_; }

private:
    std::set<int> failing_;
    std::function<void(QWidget&)> onPrint_;
    int attempts_ = 0;
    int printed_ = 0;
};

/// Fails every attempt.
inline ScriptedOperation BrokenPrinter() {
    std::set<int> all;
    for (int i = 1; i <= 100; ++i) {
        all.insert(i);
    }
    return ScriptedOperation(std::move(all));
}

}  // namespace ladomer::printing::testing
