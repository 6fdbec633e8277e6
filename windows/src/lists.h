// The fixed lists of the main window's combo boxes, each built once per window and shared by
// every combo box that shows it.
#pragma once

#include <QStringList>

namespace ladomer::windows::detail {

/// "00" to "23".
QStringList hourItems();
/// "00" to "59".
QStringList minuteItems();
/// "mt", "m3".
QStringList unitItems();
/// "-18.0" to "95.0" in tenths of a degree: 1131 items.
QStringList temperatureItems();
/// "0.7000" to "1.0749" in ten-thousandths: 3750 items.
QStringList densityItems();

}  // namespace ladomer::windows::detail
