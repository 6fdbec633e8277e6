// The main window's layout: one row for each control, holding everything about it: its layout
// name, the typed member it becomes, its caption or the sheet field it shows, its place in twips,
// what it is on paper, its look, the group that shows and hides it, its place in the tab order,
// its list and length limit, and what a screen reader says of it. The window makes its controls
// from these rows and derives its groups, its tab order, its names for assistive technology and
// its length limits from them; its print look (print_look.cpp) derives what it changes for paper
// from them. The rules at the end hold for every row; a row that breaks one fails the build.
#pragma once

#include <QRect>
#include <algorithm>
#include <array>
#include <cstddef>
#include <variant>

#include "fixed_texts.h"
#include "ladomer/core/command_fields.h"
#include "ladomer/core/reading_sheet.h"
#include "main_window_controls.h"

namespace ladomer::gui::detail {

/// The shared lists of the combo boxes.
enum class List { None, Hours, Minutes, Units, Temperatures, Densities };

/// The control groups: the conversion group that "mt to m3 " shows, the time-to-go group that
/// "Time to go" shows, the work fields that are never shown and the print labels that only
/// paper shows. Every other control stays shown.
enum class Group { None, Conversion, TimeToGo, WorkField, PrintLabel };

/// Look and visibility settings.
enum Flags : unsigned {
    kPlain = 0,
    kAuto = 1,     // sizes itself to its caption
    kBorder = 2,   // single-line border
    kCentred = 4,  // centred caption
    kHidden = 8,   // hidden when the window opens
    // Shown or hidden again after printing as "mt to m3 " is ticked: the conversion inputs.
    kFollowsConvert = 16,
};

/// What a control is on paper: what the print look changes about it for printing, and back after.
enum class OnPaper {
    Unset,        // the row doesn't say: fails the build
    AsIs,         // printed as on screen, or never shown
    Command,      // hidden
    Caption,      // on the window background
    TextBox,      // unframed
    BoxedResult,  // unframed, and on the window background
    Result,       // on the window background
    List,         // hidden, its print label shown in its place
    PrintLabel,   // shown, with the text of the list it copies
};

/// A control on paper: its kind and, where the print look changes its controls in an order of
/// its own, its place in that order.
struct Paper {
    OnPaper kind = OnPaper::Unset;
    // Its place among the captions, or among the text boxes and results (a boxed result has the
    // same place in both of its groups); 0 for the other kinds, which go in table order.
    int order = 0;
    SheetCombo* MainWindowControls::*copies = nullptr;  // a print label's list
};

/// What a control that takes the focus brings.
struct Focus {
    int tab = -1;            // its tab index: the tab order goes by it; -1 takes no Tab
    List list = List::None;  // a combo box's list
    int maxLength = 0;       // the longest text it takes; 0 for no limit
};

/// What a screen reader says of a control beyond its text.
struct Speech {
    const char* name = nullptr;         // where the captions near it change or say too little
    const char* description = nullptr;  // extra words for a result, whose text stays its name
};

/// A fixed caption, or the sheet field the control shows (it starts with the field's start
/// text, core::InitialText).
using Content = std::variant<const char*, core::Field>;

struct LayoutRow {
    const char* name;
    ControlMember member;
    Content content;
    QRect twips;  // left, top, width, height
    Paper paper;
    unsigned flags = kPlain;
    Group group = Group::None;
    Focus focus = {};
    Speech speech = {};
};

// The longest text each input takes, so that a stray paste is cut to it rather than laid out,
// copied and logged at full length.
// Two digits, with room for a sign, a fraction or blanks typed around them ("+07.5 ").
inline constexpr int kTimeLength = 8;
// 15 significant digits with sign, point, exponent and blanks ("-1.23456789012345E+15" is 21).
inline constexpr int kQuantityLength = 32;
// "mt" or "m3", with room for a slip such as "mt " or "tonnes".
inline constexpr int kUnitLength = 8;
// A reading with more decimals than the list, such as "-12.125" or "0.85125", or "1.5E+01".
inline constexpr int kReadingLength = 16;

constexpr QRect At(int left, int top, int width, int height) {
    return {left, top, width, height};
}

namespace layout {
using C = MainWindowControls;
using F = core::Field;
using G = Group;
namespace t = text;

inline constexpr Paper kAsIs{OnPaper::AsIs};
inline constexpr Paper kCommand{OnPaper::Command};
inline constexpr Paper kList{OnPaper::List};
constexpr Paper Caption(int order) {
    return {OnPaper::Caption, order};
}
constexpr Paper TextBox(int order) {
    return {OnPaper::TextBox, order};
}
constexpr Paper BoxedResult(int order) {
    return {OnPaper::BoxedResult, order};
}
constexpr Paper Result(int order) {
    return {OnPaper::Result, order};
}
constexpr Paper PrintLabelOf(SheetCombo* C::*list) {
    return {OnPaper::PrintLabel, 0, list};
}

// The layout in twips, in table order. Labels are drawn beneath the other controls.
// clang-format off
inline constexpr LayoutRow kLayout[] = {
    {"Option1", &C::loading, t::kLoading, At(240, 240, 975, 255), Caption(1), kPlain, G::None,
     {.tab = 0}},
    {"Option2", &C::discharging, t::kDischarging, At(240, 600, 1215, 255), Caption(2), kPlain,
     G::None, {.tab = 11}},
    {"Check1", &C::convert, t::kConvert, At(2280, 240, 975, 255), kCommand, kPlain, G::None,
     {.tab = 38}},
    {"Check3", &C::timeToGo, t::kTimeToGo, At(2280, 600, 1095, 255), kCommand, kPlain, G::None,
     {.tab = 53}},
    {"Command2", &C::calculate, t::kCalculate, At(4440, 120, 1575, 375), kCommand, kPlain, G::None,
     {.tab = 19}},
    {"Command3", &C::showLog, t::kShowLog, At(4440, 600, 1575, 375), kAsIs, kPlain, G::None,
     {.tab = 61}},
    {"Label5", &C::previousTimeCaption, t::kPreviousTime, At(240, 1440, 1005, 195), Caption(3),
     kAuto},
    {"Label6", &C::previousOnBoardCaption, t::kOnBoard, At(2280, 1440, 660, 195), Caption(10),
     kAuto},
    {"Combo7", &C::previousHour, F::PreviousHour, At(240, 1680, 615, 315), kList, kPlain, G::None,
     {.tab = 2, .list = List::Hours, .maxLength = kTimeLength}, {.name = "Previous time, hours"}},
    {"Label9", &C::previousHourUnit, t::kHours, At(840, 1800, 180, 195), Caption(5), kAuto},
    {"Combo8", &C::previousMinute, F::PreviousMinute, At(1200, 1680, 615, 315), kList, kPlain,
     G::None, {.tab = 3, .list = List::Minutes, .maxLength = kTimeLength},
     {.name = "Previous time, minutes"}},
    {"Label10", &C::previousMinuteUnit, t::kMinutes, At(1800, 1800, 240, 195), Caption(6), kAuto},
    {"Text2", &C::previousOnBoard, F::PreviousOnBoard, At(2280, 1680, 1095, 285), TextBox(1),
     kPlain, G::None, {.tab = 4, .maxLength = kQuantityLength},
     {.name = "Previous quantity on board"}},
    {"Combo1", &C::unit, F::Unit, At(3480, 1680, 615, 315), kList, kPlain, G::None,
     {.tab = 1, .list = List::Units, .maxLength = kUnitLength}, {.name = "Unit"}},
    {"Label8", &C::currentTimeCaption, F::CurrentTimeCaption, At(240, 2160, 765, 195), Caption(7),
     kAuto},
    {"Label7", &C::currentOnBoardCaption, t::kOnBoard, At(2280, 2160, 660, 195), Caption(11),
     kAuto},
    {"Combo9", &C::currentHour, F::CurrentHour, At(240, 2400, 615, 315), kList, kPlain, G::None,
     {.tab = 5, .list = List::Hours, .maxLength = kTimeLength}, {.name = "Time, hours"}},
    {"Label2", &C::currentHourUnit, t::kHours, At(840, 2520, 180, 195), Caption(8), kAuto},
    {"Combo6", &C::currentMinute, F::CurrentMinute, At(1200, 2400, 615, 315), kList, kPlain,
     G::None, {.tab = 6, .list = List::Minutes, .maxLength = kTimeLength},
     {.name = "Time, minutes"}},
    {"Label1", &C::currentMinuteUnit, t::kMinutes, At(1800, 2520, 240, 195), Caption(9), kAuto},
    {"Text3", &C::currentOnBoard, F::CurrentOnBoard, At(2280, 2400, 1095, 285), TextBox(2), kPlain,
     G::None, {.tab = 7, .maxLength = kQuantityLength}, {.name = "Quantity on board"}},
    {"Label12", &C::currentUnitCaption, F::CurrentUnitCaption, At(3480, 2520, 45, 195), Caption(13),
     kAuto},
    {"Label22", &C::rateCaption, t::kRate, At(2280, 2760, 345, 195), Caption(12), kAuto},
    {"Label3", &C::rate, F::Rate, At(2280, 3000, 1095, 255), BoxedResult(4), kBorder, G::None, {},
     {.description = "Rate"}},
    {"Label13", &C::rateUnit, F::RateUnit, At(3480, 3120, 45, 195), Caption(14), kAuto, G::None, {},
     {.description = "Rate unit"}},
    {"Command1", &C::enterNextTime, t::kEnterNextTime, At(240, 2880, 1575, 375), kCommand, kPlain,
     G::None, {.tab = 18}},
    // Conversion group.
    {"Label16", &C::temperatureCaption, t::kTemperature, At(240, 3360, 450, 195), Caption(16),
     kAuto | kHidden | kFollowsConvert, G::Conversion},
    // The small raised "o" is the degree sign of "Temp. o C".
    {"Label18", &C::degreeSign, t::kDegreeSign, At(720, 3240, 375, 255), Caption(18),
     kHidden | kFollowsConvert, G::Conversion, {}, {.name = "degrees"}},
    {"Label19", &C::celsius, t::kCelsius, At(840, 3360, 105, 195), Caption(19),
     kAuto | kHidden | kFollowsConvert, G::Conversion},
    {"Combo2", &C::temperature, F::Temperature, At(240, 3600, 735, 315), kList,
     kHidden | kFollowsConvert, G::Conversion,
     {.tab = 8, .list = List::Temperatures, .maxLength = kReadingLength},
     {.name = "Temperature, degrees C"}},
    {"Label17", &C::densityCaption, t::kDensity, At(1080, 3360, 525, 195), Caption(17),
     kAuto | kHidden | kFollowsConvert, G::Conversion},
    {"Combo3", &C::density, F::Density, At(1080, 3600, 975, 315), kList, kHidden | kFollowsConvert,
     G::Conversion, {.tab = 9, .list = List::Densities, .maxLength = kReadingLength},
     {.name = "Density at 15 degrees C"}},
    {"Label23", &C::convertedRateCaption, t::kRate, At(2280, 3360, 345, 195), Caption(20),
     kAuto | kHidden, G::Conversion},
    {"Label4", &C::convertedRate, F::ConvertedRate, At(2280, 3600, 1095, 255), BoxedResult(5),
     kBorder | kHidden, G::Conversion, {}, {.description = "Converted rate"}},
    // Shown, empty, when the window opens.
    {"Label14", &C::convertedUnit, F::ConvertedUnit, At(3480, 3720, 45, 195), Caption(15), kAuto,
     G::Conversion, {}, {.description = "Converted rate unit"}},
    // Time-to-go group.
    {"Label15", &C::targetCaption, F::TargetCaption, At(5040, 1440, 45, 195), Caption(21),
     kAuto | kCentred | kHidden, G::TimeToGo},
    {"Text4", &C::targetOnBoard, F::TargetOnBoard, At(4440, 1680, 1095, 285), TextBox(3), kHidden,
     G::TimeToGo, {.tab = 10, .maxLength = kQuantityLength},
     {.name = "Quantity on board after completion"}},
    {"Label38", &C::targetUnitCaption, F::TargetUnitCaption, At(5640, 1800, 45, 195), Caption(22),
     kAuto | kHidden, G::TimeToGo},
    {"Label40", &C::timeToGoCaption, F::TimeToGoCaption, At(4440, 2760, 1335, 255), Caption(27),
     kHidden, G::TimeToGo},
    {"Label28", &C::hoursToGo, F::HoursToGo, At(4440, 3000, 495, 255), BoxedResult(6),
     kBorder | kHidden, G::TimeToGo, {}, {.description = "Hours to go"}},
    {"Label32", &C::hoursToGoUnit, t::kHours, At(5040, 3120, 180, 195), Caption(23),
     kAuto | kHidden, G::TimeToGo},
    {"Label29", &C::minutesToGo, F::MinutesToGo, At(5280, 3000, 495, 255), BoxedResult(7),
     kBorder | kHidden, G::TimeToGo, {}, {.description = "Minutes to go"}},
    {"Label34", &C::minutesToGoUnit, t::kMinutes, At(5880, 3120, 240, 195), Caption(25),
     kAuto | kHidden, G::TimeToGo},
    {"Label41", &C::completionCaption, F::CompletionCaption, At(4440, 3360, 1335, 255), Caption(28),
     kHidden, G::TimeToGo},
    {"Label31", &C::completionHour, F::CompletionHour, At(4440, 3600, 495, 255), BoxedResult(9),
     kBorder | kHidden, G::TimeToGo, {}, {.description = "Completion hour"}},
    {"Label33", &C::completionHourUnit, t::kHours, At(5040, 3720, 180, 195), Caption(24),
     kAuto | kHidden, G::TimeToGo},
    {"Label30", &C::completionMinute, F::CompletionMinute, At(5280, 3600, 495, 255), BoxedResult(8),
     kBorder | kHidden, G::TimeToGo, {}, {.description = "Completion minute"}},
    {"Label35", &C::completionMinuteUnit, t::kMinutes, At(5880, 3720, 240, 195), Caption(26),
     kAuto | kHidden, G::TimeToGo},
    {"Label45", &C::dayNote, F::DayNote, At(4680, 3960, 45, 195), Result(10),
     kAuto | kCentred | kHidden, G::TimeToGo, {}, {.description = "Day of completion"}},
    // Work fields, never shown.
    {"Label20", &C::previousTimeDecimal, F::PreviousTimeDecimal, At(1200, 1440, 615, 255),
     Caption(4), kHidden, G::WorkField},
    {"Label21", &C::currentTimeDecimal, F::CurrentTimeDecimal, At(1200, 2160, 615, 255), kAsIs,
     kHidden, G::WorkField},
    {"Label42", &C::hoursToGoDecimal, F::HoursToGoDecimal, At(240, 1200, 570, 195), kAsIs,
     kAuto | kHidden, G::WorkField},
    {"Label43", &C::currentClockDecimal, F::CurrentClockDecimal, At(960, 1200, 570, 195), kAsIs,
     kAuto | kHidden, G::WorkField},
    {"Label24", &C::vcf, F::Vcf, At(2760, 2760, 300, 195), kAsIs, kAuto | kHidden, G::WorkField},
    {"Label25", &C::rateAt15, F::RateAt15, At(3120, 2760, 180, 195), kAsIs, kAuto | kHidden,
     G::WorkField},
    // Print labels: on the window background, each over the list it takes the place of on paper.
    {"Label26", &C::previousHourPrint, "Label26", At(240, 1680, 615, 255),
     PrintLabelOf(&C::previousHour), kHidden, G::PrintLabel},
    {"Label27", &C::previousMinutePrint, "Label27", At(1200, 1680, 615, 255),
     PrintLabelOf(&C::previousMinute), kHidden, G::PrintLabel},
    {"Label36", &C::currentHourPrint, "Label36", At(240, 2400, 615, 255),
     PrintLabelOf(&C::currentHour), kHidden, G::PrintLabel},
    {"Label37", &C::currentMinutePrint, "Label37", At(1200, 2400, 615, 255),
     PrintLabelOf(&C::currentMinute), kHidden, G::PrintLabel},
    {"Label39", &C::temperaturePrint, "Label39", At(240, 3600, 735, 255),
     PrintLabelOf(&C::temperature), kHidden, G::PrintLabel},
    {"Label44", &C::densityPrint, "Label44", At(1080, 3600, 975, 255), PrintLabelOf(&C::density),
     kHidden, G::PrintLabel},
    {"Label46", &C::unitPrint, "Lbl46", At(3600, 1800, 390, 195), PrintLabelOf(&C::unit),
     kAuto | kHidden, G::PrintLabel},
};
// clang-format on
}  // namespace layout
using layout::kLayout;

// The rules every row keeps.

template <class Widget>
constexpr bool Holds(const LayoutRow& row) {
    return std::holds_alternative<Widget * MainWindowControls::*>(row.member);
}

// Every member has its row: the controls are nothing but their pointers.
static_assert(std::size(kLayout) * sizeof(void*) == sizeof(MainWindowControls));

// Every field of the sheet is shown by exactly one control, which shows a text the sheet can
// read and write: a label, a text box or a combo box.
constexpr bool ShowsEveryFieldOnce() {
    std::array<int, core::kFieldCount> times{};
    for (const LayoutRow& row : kLayout) {
        // holds_alternative and get, not get_if: a sanitizer build can't fold get_if's
        // pointer test at compile time.
        if (std::holds_alternative<core::Field>(row.content)) {
            if (!Holds<QLabel>(row) && !Holds<QLineEdit>(row) && !Holds<SheetCombo>(row)) {
                return false;
            }
            ++times.at(static_cast<std::size_t>(std::get<core::Field>(row.content)));
        }
    }
    return std::ranges::all_of(times, [](int n) { return n == 1; });
}
static_assert(ShowsEveryFieldOnce(), "every field of the sheet needs exactly one control");

// A control hidden when the window opens is in the group of the check box that shows it, or is
// a work field or a print label; work fields and print labels always start hidden.
constexpr bool EveryHiddenControlHasItsGroup() {
    return std::ranges::all_of(kLayout, [](const LayoutRow& row) {
        const bool hidden = (row.flags & kHidden) != 0U;
        const bool neverOnScreen = row.group == Group::WorkField || row.group == Group::PrintLabel;
        return (!hidden || row.group != Group::None) && (!neverOnScreen || hidden);
    });
}
static_assert(EveryHiddenControlHasItsGroup(),
              "a control hidden at start needs the group that shows it");

// The combo boxes and only they have a list; no two controls share a place in the tab order.
constexpr bool ListsAndTabStopsAreSound() {
    for (const LayoutRow& row : kLayout) {
        if ((row.focus.list != List::None) != Holds<SheetCombo>(row)) {
            return false;
        }
        for (const LayoutRow& other : kLayout) {
            if (&other != &row && row.focus.tab >= 0 && other.focus.tab == row.focus.tab) {
                return false;
            }
        }
    }
    return true;
}
static_assert(ListsAndTabStopsAreSound(), "a list for each combo box, one control per tab index");

// Every control says what it is on paper, and the kind fits the control: only the button that
// holds the log and the work fields stay as they are, the commands are check boxes and buttons, the
// text boxes and only they are text boxes, the lists and only they are combo boxes, a label in a
// border is a boxed result and nothing else is, the results and print labels are labels; a print
// label and only it is in the print labels' group.
constexpr bool EveryControlSaysWhatItIsOnPaper() {
    return std::ranges::all_of(kLayout, [](const LayoutRow& row) {
        const OnPaper kind = row.paper.kind;
        const bool boxed = (row.flags & kBorder) != 0U;
        const bool label = Holds<QLabel>(row);
        // Only "Show Log " and the work fields are left as they are: everything else on paper
        // changes for it.
        const bool asIs = row.group == Group::WorkField || Holds<HoldButton>(row);
        return kind != OnPaper::Unset && (kind != OnPaper::AsIs || asIs) &&
               (kind != OnPaper::Command || Holds<QCheckBox>(row) || Holds<CommandButton>(row)) &&
               (kind == OnPaper::TextBox) == Holds<QLineEdit>(row) &&
               (kind == OnPaper::List) == Holds<SheetCombo>(row) &&
               (kind == OnPaper::BoxedResult) == (label && boxed) &&
               (kind != OnPaper::Result || label) &&
               (kind == OnPaper::PrintLabel) == (row.group == Group::PrintLabel) &&
               (kind != OnPaper::PrintLabel || label);
    });
}
static_assert(EveryControlSaysWhatItIsOnPaper(), "a control needs its kind on paper");

// A screen reader reads a result's text as its name; the description says what the number is.
constexpr bool EveryResultIsDescribed() {
    return std::ranges::all_of(kLayout, [](const LayoutRow& row) {
        const bool result =
            row.paper.kind == OnPaper::Result || row.paper.kind == OnPaper::BoxedResult;
        return !result || row.speech.description != nullptr;
    });
}
static_assert(EveryResultIsDescribed(), "a result needs its accessible description");

// A result shows a field that a stage of Calculate declares it writes (command_fields.h).
constexpr bool EveryResultIsCalculated() {
    return std::ranges::all_of(kLayout, [](const LayoutRow& row) {
        const bool result =
            row.paper.kind == OnPaper::Result || row.paper.kind == OnPaper::BoxedResult;
        return !result || (std::holds_alternative<core::Field>(row.content) &&
                           core::CalculateMayWrite(std::get<core::Field>(row.content)));
    });
}
static_assert(EveryResultIsCalculated(), "a result needs the stage of Calculate that writes it");

constexpr bool ChangedInOrder(OnPaper kind) {
    return kind == OnPaper::Caption || kind == OnPaper::TextBox || kind == OnPaper::Result ||
           kind == OnPaper::BoxedResult;
}

// Captions go among captions, and text boxes and results among their kind, each at a place of its
// own; a control of another kind has no place.
constexpr bool EveryOrderedControlHasItsPlace() {
    return std::ranges::all_of(kLayout, [](const LayoutRow& row) {
        if (!ChangedInOrder(row.paper.kind)) {
            return row.paper.order == 0;
        }
        const bool caption = row.paper.kind == OnPaper::Caption;
        return row.paper.order > 0 && std::ranges::none_of(kLayout, [&](const LayoutRow& other) {
                   return &other != &row && ChangedInOrder(other.paper.kind) &&
                          (other.paper.kind == OnPaper::Caption) == caption &&
                          other.paper.order == row.paper.order;
               });
    });
}
static_assert(EveryOrderedControlHasItsPlace(), "a caption, text box or result needs its place");

// Each list is copied by exactly one print label, and a print label copies a list.
constexpr bool EveryListHasItsPrintLabel() {
    return std::ranges::all_of(kLayout, [](const LayoutRow& row) {
        const auto copiers = std::ranges::count_if(kLayout, [&](const LayoutRow& label) {
            return label.paper.kind == OnPaper::PrintLabel && label.paper.copies != nullptr &&
                   ControlMember(label.paper.copies) == row.member;
        });
        const bool copiesNothing =
            row.paper.kind == OnPaper::PrintLabel && row.paper.copies == nullptr;
        return !copiesNothing && copiers == (row.paper.kind == OnPaper::List ? 1 : 0);
    });
}
static_assert(EveryListHasItsPrintLabel(), "a list needs the one print label that copies it");

// The conversion inputs are the lists and captions of the conversion group.
constexpr bool OnlyConversionInputsFollowConvert() {
    return std::ranges::all_of(kLayout, [](const LayoutRow& row) {
        return (row.flags & kFollowsConvert) == 0U ||
               (row.group == Group::Conversion &&
                (row.paper.kind == OnPaper::List || row.paper.kind == OnPaper::Caption));
    });
}
static_assert(OnlyConversionInputsFollowConvert(),
              "only the conversion group's lists and captions follow \"mt to m3 \"");

}  // namespace ladomer::gui::detail
