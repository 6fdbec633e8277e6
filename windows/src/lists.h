// The fixed lists of the main window's combo boxes, each made once per window and shared by
// every combo box that shows it. The number lists hold no strings: each item is written when
// it is asked for, and a text is found by reading it back.
#pragma once

class QAbstractItemModel;
class QObject;

namespace ladomer::windows::detail {

/// "00" to "23".
QAbstractItemModel* newHourList(QObject* parent);
/// "00" to "59".
QAbstractItemModel* newMinuteList(QObject* parent);
/// "mt", "m3".
QAbstractItemModel* newUnitList(QObject* parent);
/// "-18.0" to "95.0" in tenths of a degree: 1131 items.
QAbstractItemModel* newTemperatureList(QObject* parent);
/// "0.7000" to "1.0749" in ten-thousandths: 3750 items.
QAbstractItemModel* newDensityList(QObject* parent);

}  // namespace ladomer::windows::detail
