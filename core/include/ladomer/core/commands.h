// The calculation commands of the main window: Calculate (rate, then time to go and the mt/m3
// conversion on request), the Table 54B volume correction factor, and "Enter next time".
// Each runs on a ReadingSheet as a sequence of stages; a failing stage shows its one message
// and ends the command, leaving what it wrote before and touching nothing after.
#pragma once

#include <string_view>

#include "ladomer/core/outside.h"
#include "ladomer/core/reading_sheet.h"

namespace ladomer::core {

/// Direction of cargo movement, taken from the target caption.
enum class Mode { Loading, Discharging };

/// The Calculate command (button and menu item alike).
void RunCalculation(ReadingSheet& sheet, MessageBoxes& messages);

/// Volume correction factor, ASTM D1250 Table 54B, for a density at 15 C in kg/m3 and the
/// observed temperature as typed (parsed only after the density band is chosen). Unrounded.
/// Throws NumberFailure when the temperature text is not a number or the arithmetic overflows.
double VCF54bInterpolerad(double densityKgM3, std::string_view temperatureText);

/// The "Enter next time" command: confirms, logs and moves the current reading to the previous.
void EnterNextTime(ReadingSheet& sheet, MessageBoxes& messages, LogSink& log);

}  // namespace ladomer::core
