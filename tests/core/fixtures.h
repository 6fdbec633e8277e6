// Test doubles for what the core reaches outside itself (message boxes that answer from a
// script and record every box, a log that records every call), a sheet comparison that names
// the fields that differ, and the sheet most command tests start from.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "ladomer/core/commands.h"
#include "ladomer/core/ports.h"
#include "ladomer/core/reading_sheet.h"

namespace ladomer::core::fixtures {

struct Box {
    std::string text;
    std::string title;
    bool yesNo = false;
    friend bool operator==(const Box&, const Box&) = default;
};

inline void PrintTo(const Box& box, std::ostream* os) {
    *os << (box.yesNo ? "YesNo(\"" : "Ok(\"") << box.text << "\", \"" << box.title << "\")";
}

/// An OK box titled "Ladomer".
inline Box Ok(std::string text) {
    return {std::move(text), "Ladomer", false};
}

class RecordingMessages final : public MessageBoxes {
public:
    std::vector<Box> boxes;
    std::deque<bool> answers;  // the answers to give to Yes/No questions, in order

    void showOk(std::string_view text, std::string_view title) override {
        boxes.push_back({std::string(text), std::string(title), false});
    }
    bool askYesNo(std::string_view text, std::string_view title) override {
        boxes.push_back({std::string(text), std::string(title), true});
        if (answers.empty()) {
            ADD_FAILURE() << "unexpected question: " << text;
            return false;
        }
        const bool answer = answers.front();
        answers.pop_front();
        return answer;
    }
    std::size_t okCount() const {
        std::size_t n = 0;
        for (const Box& box : boxes) {
            n += box.yesNo ? 0 : 1;
        }
        return n;
    }
};

/// Records "show", "hide" and "line:<text>"; can be told to throw on one of its calls.
class RecordingLog final : public LogSink {
public:
    std::vector<std::string> events;
    int failOnCall = -1;  // 0-based index of the call that throws, -1 for none

    void show() override { record("show"); }
    void hide() override { record("hide"); }
    void printLine(std::string_view line) override { record("line:" + std::string(line)); }

private:
    int calls_ = 0;
    void record(std::string event) {
        if (calls_++ == failOnCall) {
            throw std::runtime_error("log window failed");
        }
        events.push_back(std::move(event));
    }
};

/// Lists every field (and flag) where the two sheets differ; empty when they are equal.
inline std::string SheetDifferences(const MemorySheet& expected, const MemorySheet& actual) {
    std::string out;
    for (std::size_t i = 0; i < kFieldCount; ++i) {
        const auto field = static_cast<Field>(i);
        if (expected.text(field) != actual.text(field)) {
            out += std::string(FieldName(field)) + ": expected \"" + expected.text(field) +
                   "\", got \"" + actual.text(field) + "\"\n";
        }
    }
    if (expected.previousLocked() != actual.previousLocked()) {
        out += "previousLocked differs\n";
    }
    if (expected.convertOn() != actual.convertOn() ||
        expected.timeToGoOn() != actual.timeToGoOn()) {
        out += "check boxes differ\n";
    }
    return out;
}

/// The sheets are equal in every field and flag.
#define EXPECT_SHEET_EQ(expected, actual) \
    EXPECT_TRUE((expected) == (actual)) << SheetDifferences(expected, actual)

/// `sheet` with the given fields set.
inline MemorySheet With(MemorySheet sheet,
                        std::initializer_list<std::pair<Field, std::string>> texts) {
    for (const auto& [field, text] : texts) {
        sheet.setText(field, text);
    }
    return sheet;
}

/// The message of the StageFailure the step throws; empty when it throws none.
inline std::string FailureOf(const std::function<void()>& step) {
    try {
        step();
    } catch (const StageFailure& failure) {
        return std::string(failure.message());
    }
    return "";
}

using Changes = std::vector<std::pair<Field, std::string>>;

/// `sheet` with the given fields set.
inline MemorySheet Apply(MemorySheet sheet, const Changes& changes) {
    for (const auto& [field, text] : changes) {
        sheet.setText(field, text);
    }
    return sheet;
}

/// The fields the commands write, as opposed to the ones the officer types or picks.
inline constexpr Field kResultFields[] = {
    Field::TargetUnitCaption,
    Field::CurrentUnitCaption,
    Field::PreviousTimeDecimal,
    Field::CurrentTimeDecimal,
    Field::Rate,
    Field::RateUnit,
    Field::HoursToGo,
    Field::MinutesToGo,
    Field::HoursToGoDecimal,
    Field::CurrentClockDecimal,
    Field::CompletionHour,
    Field::CompletionMinute,
    Field::DayNote,
    Field::Vcf,
    Field::RateAt15,
    Field::ConvertedRate,
    Field::ConvertedUnit,
};

/// A sheet after the first entry, loading in "mt": previous reading 08:00 with 200, current
/// 10:00 with 300. Every result field holds the stale text "old", so any write shows.
inline MemorySheet ReadySheet() {
    MemorySheet sheet;
    sheet.setPreviousLocked(false);
    for (Field field : kResultFields) {
        sheet.setText(field, "old");
    }
    return With(sheet, {{Field::CurrentTimeCaption, "Last time"},
                        {Field::TargetCaption, "On board after loading"},
                        {Field::TimeToGoCaption, "Time to go"},
                        {Field::CompletionCaption, "Complition at"},
                        {Field::PreviousHour, "08"},
                        {Field::PreviousMinute, "00"},
                        {Field::PreviousOnBoard, "200"},
                        {Field::CurrentHour, "10"},
                        {Field::CurrentMinute, "00"},
                        {Field::CurrentOnBoard, "300"}});
}

}  // namespace ladomer::core::fixtures
