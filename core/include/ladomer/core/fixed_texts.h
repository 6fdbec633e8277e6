// The program's fixed texts, shown exactly as written, misspellings included: never correct them.
// Messages stand under a doc comment that begins "The message"; the officer's guide
// (docs/guide.md) explains each one, and a test holds the two lists equal.
#pragma once

#include <string_view>

namespace ladomer::core {

/// The application title, the title of every message box but the printer's.
inline constexpr std::string_view kAppTitle = "Ladomer";

/// The quantity units of the Unit field, and the rate units that go with them.
inline constexpr std::string_view kTonnes = "mt";
inline constexpr std::string_view kCubicMetres = "m3";
inline constexpr std::string_view kTonnesPerHour = "mt/h";
inline constexpr std::string_view kCubicMetresPerHour = "m3/h";

/// The target captions that choose the mode of the calculation.
inline constexpr std::string_view kLoadingTarget = "On board after loading";
inline constexpr std::string_view kDischargingTarget = "On board after discharging";

/// The caption over the current reading: before the first entry (with its trailing space), and
/// after it.
inline constexpr std::string_view kStartTimeCaption = "Start Time ";
inline constexpr std::string_view kLastTimeCaption = "Last time";

/// The start captions of the factor and the rate at 15 C.
inline constexpr std::string_view kVcfCaption = "VCF";
inline constexpr std::string_view kRateAt15Caption = "15";

/// The day of completion, counted from the current reading's day.
inline constexpr std::string_view kSameDay = "Same day";
inline constexpr std::string_view kNextDay = "+1day";
inline constexpr std::string_view kSecondDay = "+2days";
inline constexpr std::string_view kThirdDay = "+3days";
inline constexpr std::string_view kBeyondThirdDay = ">3day";

/// The spacer line before each entry of the log.
inline constexpr std::string_view kLogSpacerLine = " ";

/// One column of the log: its bold header in the log window, the header's left edge there in
/// twips, and the gap of spaces that stands before the column's text in an entry.
struct LogColumn {
    std::string_view header;
    int headerLeftTwips;
    std::string_view gapBefore;
};
/// The log's columns from the left: the time, the quantity with its unit and the rate with its
/// unit, seven spaces apart. Both the entry texts and the log window's headers read them.
inline constexpr LogColumn kLogColumns[] = {
    {"Time", 0, ""},
    {"Quantity", 720, "       "},
    {"Rate", 1800, "       "},
};

/// The messages of the calculation commands.
inline constexpr std::string_view kEnterStartReadingFirst =
    "Enter Start Time & Quantity and Press 'Enter next time'";
inline constexpr std::string_view kEnterLastReading = "Enter The Last Time & Quantity";
inline constexpr std::string_view kEnterLastTime = "Enter The Last Time.";
inline constexpr std::string_view kEnterPreviousTime = "Enter Previous Time.";
inline constexpr std::string_view kEnterQuantity = "Enter Quantity";
inline constexpr std::string_view kEnterTime = "Enter Time.";
inline constexpr std::string_view kRateZero = "Rate=0";
inline constexpr std::string_view kEnterQuantityAfterLoading = "Enter Quantity After Loading.";
inline constexpr std::string_view kEnterQuantityAfterDischarging =
    "Enter Quantity After Discharging.";
inline constexpr std::string_view kEnterTemperatureAndDensity = "Enter Temperature & Density.";
inline constexpr std::string_view kEnterUnit = "Enter 'mt' or 'm3'.";
inline constexpr std::string_view kConversionFailed = "xxx";
inline constexpr std::string_view kEnterStartReading = "Enter Start Time & Quantity";
inline constexpr std::string_view kConfirmEntry =
    "The Last Time Will Be Added To Log. Are You Agree?";

}  // namespace ladomer::core
