#include "ladomer/core/reading_sheet.h"

#include "ladomer/core/fixed_texts.h"

namespace ladomer::core {
namespace {

struct FieldInfo {
    std::string_view name;
    std::string_view initial;
};

// In the order of the Field enumeration. The hidden work fields start with their control's
// name and the three captions the Loading selection replaces start with theirs, as the window
// shows them before the first selection.
constexpr std::array<FieldInfo, kFieldCount> kFields = {{
    {"PreviousHour", ""},
    {"PreviousMinute", ""},
    {"PreviousOnBoard", ""},
    {"CurrentHour", ""},
    {"CurrentMinute", ""},
    {"CurrentOnBoard", ""},
    {"CurrentTimeCaption", kStartTimeCaption},
    {"Unit", kTonnes},
    {"TargetOnBoard", ""},
    {"TargetCaption", ""},
    {"TargetUnitCaption", ""},
    {"CurrentUnitCaption", ""},
    {"Temperature", ""},
    {"Density", ""},
    {"PreviousTimeDecimal", "Label20"},
    {"CurrentTimeDecimal", "Label21"},
    {"Rate", ""},
    {"RateUnit", ""},
    {"HoursToGo", ""},
    {"MinutesToGo", ""},
    {"HoursToGoDecimal", "Label42"},
    {"CurrentClockDecimal", "Label43"},
    {"CompletionHour", ""},
    {"CompletionMinute", ""},
    {"DayNote", ""},
    {"TimeToGoCaption", "Label40"},
    {"CompletionCaption", "Label41"},
    {"Vcf", kVcfCaption},
    {"RateAt15", kRateAt15Caption},
    {"ConvertedRate", ""},
    {"ConvertedUnit", ""},
}};

std::size_t IndexOf(Field field) {
    return static_cast<std::size_t>(field);
}

}  // namespace

std::string_view FieldName(Field field) {
    return IndexOf(field) < kFieldCount ? kFields[IndexOf(field)].name : std::string_view{};
}

std::string_view InitialText(Field field) {
    return IndexOf(field) < kFieldCount ? kFields[IndexOf(field)].initial : std::string_view{};
}

MemorySheet::MemorySheet() {
    for (std::size_t i = 0; i < kFieldCount; ++i) {
        texts_[i] = kFields[i].initial;
    }
}

std::string MemorySheet::text(Field field) const {
    return texts_.at(IndexOf(field));
}

void MemorySheet::setText(Field field, std::string_view text) {
    texts_.at(IndexOf(field)) = std::string(text);
}

}  // namespace ladomer::core
