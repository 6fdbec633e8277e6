// Message boxes for tests: records every box and answers none.
#pragma once

#include <string>
#include <vector>

#include "ladomer/core/ports.h"

namespace ladomer::about::testing {

struct ShownMessage {
    std::string text;
    // Both fields are copies, because a string_view argument need not outlive the call.
    std::string title;
    bool operator==(const ShownMessage&) const = default;
};

class RecordingMessages final : public core::MessageBoxes {
public:
    void showOk(std::string_view text, std::string_view title) override {
        shown.push_back({std::string(text), std::string(title)});
    }
    bool askYesNo(std::string_view text, std::string_view title) override {
        shown.push_back({std::string(text), std::string(title)});
        // Each question is recorded first and then answered No.
        return false;
    }
    // Boxes in the order shown; nothing here tells an OK box from a question.
    std::vector<ShownMessage> shown;
};

}  // namespace ladomer::about::testing
