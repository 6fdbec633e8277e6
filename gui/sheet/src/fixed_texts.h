// The texts the sheet window shows, exactly as the program has always shown them: these are the
// program's fixed texts and must not be corrected (misspellings and trailing blanks included).
// Messages stand under a doc comment that begins "The message"; the officer's guide
// (docs/guide.md) explains each one, and a test holds the two lists equal.
#pragma once

// The sheet's own texts (units, target captions, messages) are the core's:
// ladomer/core/fixed_texts.h.

namespace ladomer::gui::text {

// The main window's menus ("&" marks the letter Alt opens the menu with).
inline constexpr char kFileMenu[] = "&File";
inline constexpr char kCalculateItem[] = "Calculate";
inline constexpr char kPrintItem[] = "Print";
inline constexpr char kPrintLogItem[] = "Print Log";
inline constexpr char kExitItem[] = "Exit";
inline constexpr char kHelpMenu[] = "&Help";
inline constexpr char kAboutItem[] = "About";

// The main window's controls.
inline constexpr char kLoading[] = "Loading";
inline constexpr char kDischarging[] = "Discharging";
inline constexpr char kConvert[] = "mt to m3 ";
inline constexpr char kTimeToGo[] = "Time to go";
inline constexpr char kCalculate[] = "Calculate";
inline constexpr char kShowLog[] = "Show Log ";
inline constexpr char kEnterNextTime[] = "Enter next time";
inline constexpr char kPreviousTime[] = "Previous Time";
inline constexpr char kOnBoard[] = "On board";
inline constexpr char kHours[] = "hh";
inline constexpr char kMinutes[] = "mm";
inline constexpr char kRate[] = "Rate";
inline constexpr char kTemperature[] = "Temp.";
inline constexpr char kDegreeSign[] = "o";
inline constexpr char kCelsius[] = "C";
inline constexpr char kDensity[] = "Density";

// The captions that "Loading" and "Discharging" write (beside the core's target captions).
inline constexpr char kTimeToGoCaption[] = "Time to go";
inline constexpr char kCompletionCaption[] = "Complition at";

}  // namespace ladomer::gui::text
