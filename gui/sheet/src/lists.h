// The fixed lists of the main window's combo boxes, each made once per window and shared by
// every combo box that shows it. The number lists hold no strings: each item is written when
// it is asked for, and a text is found by reading it back.
#pragma once

#include <QStringList>

class QAbstractItemModel;
class QFontMetricsF;
class QObject;

namespace ladomer::gui::detail {

/// "00" to "23".
QAbstractItemModel* NewHourList(QObject* parent);
/// "00" to "59".
QAbstractItemModel* NewMinuteList(QObject* parent);
/// "mt", "m3".
QAbstractItemModel* NewUnitList(QObject* parent);
/// "-18.0" to "95.0" in tenths of a degree: 1131 items.
QAbstractItemModel* NewTemperatureList(QObject* parent);
/// "0.7000" to "1.0749" in ten-thousandths: 3750 items.
QAbstractItemModel* NewDensityList(QObject* parent);

/// The texts that a box showing `list` in the font of `metrics` must have room for: a text at
/// least as wide as any number item (its digits all the widest digit), or every item of the
/// unit list together with its typed capitals ("MT").
QStringList TextsToShow(const QAbstractItemModel* list, const QFontMetricsF& metrics);

}  // namespace ladomer::gui::detail
