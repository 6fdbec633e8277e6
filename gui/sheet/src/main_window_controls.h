// The main window's controls, one typed member each, named for what it holds or does. The
// window makes them from its layout rows (main_window_layout.h), where each member has one row;
// each control bears its layout name (in the comments) as its objectName, which tests and
// assistive technology use.
#pragma once

#include <variant>

class QAction;
class QWidget;
class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace ladomer::gui::detail {

class CommandButton;
class HoldButton;
class SheetCombo;

struct MainWindowControls {
    // The options band.
    QRadioButton* loading = nullptr;      // Option1
    QRadioButton* discharging = nullptr;  // Option2
    QCheckBox* convert = nullptr;         // Check1, "mt to m3 "
    QCheckBox* timeToGo = nullptr;        // Check3, "Time to go"
    CommandButton* calculate = nullptr;   // Command2
    HoldButton* showLog = nullptr;        // Command3, "Show Log "

    // The previous reading.
    QLabel* previousTimeCaption = nullptr;     // Label5
    QLabel* previousOnBoardCaption = nullptr;  // Label6
    SheetCombo* previousHour = nullptr;        // Combo7
    QLabel* previousHourUnit = nullptr;        // Label9, "hh"
    SheetCombo* previousMinute = nullptr;      // Combo8
    QLabel* previousMinuteUnit = nullptr;      // Label10, "mm"
    QLineEdit* previousOnBoard = nullptr;      // Text2
    SheetCombo* unit = nullptr;                // Combo1

    // The current reading and the rate.
    QLabel* currentTimeCaption = nullptr;     // Label8
    QLabel* currentOnBoardCaption = nullptr;  // Label7
    SheetCombo* currentHour = nullptr;        // Combo9
    QLabel* currentHourUnit = nullptr;        // Label2
    SheetCombo* currentMinute = nullptr;      // Combo6
    QLabel* currentMinuteUnit = nullptr;      // Label1
    QLineEdit* currentOnBoard = nullptr;      // Text3
    QLabel* currentUnitCaption = nullptr;     // Label12
    QLabel* rateCaption = nullptr;            // Label22
    QLabel* rate = nullptr;                   // Label3
    QLabel* rateUnit = nullptr;               // Label13
    CommandButton* enterNextTime = nullptr;   // Command1

    // The conversion group.
    QLabel* temperatureCaption = nullptr;    // Label16, "Temp."
    QLabel* degreeSign = nullptr;            // Label18, the small raised "o"
    QLabel* celsius = nullptr;               // Label19, "C"
    SheetCombo* temperature = nullptr;       // Combo2
    QLabel* densityCaption = nullptr;        // Label17
    SheetCombo* density = nullptr;           // Combo3
    QLabel* convertedRateCaption = nullptr;  // Label23
    QLabel* convertedRate = nullptr;         // Label4
    QLabel* convertedUnit = nullptr;         // Label14

    // The time-to-go group.
    QLabel* targetCaption = nullptr;         // Label15
    QLineEdit* targetOnBoard = nullptr;      // Text4
    QLabel* targetUnitCaption = nullptr;     // Label38
    QLabel* timeToGoCaption = nullptr;       // Label40
    QLabel* hoursToGo = nullptr;             // Label28
    QLabel* hoursToGoUnit = nullptr;         // Label32
    QLabel* minutesToGo = nullptr;           // Label29
    QLabel* minutesToGoUnit = nullptr;       // Label34
    QLabel* completionCaption = nullptr;     // Label41
    QLabel* completionHour = nullptr;        // Label31
    QLabel* completionHourUnit = nullptr;    // Label33
    QLabel* completionMinute = nullptr;      // Label30
    QLabel* completionMinuteUnit = nullptr;  // Label35
    QLabel* dayNote = nullptr;               // Label45

    // The work fields, never shown.
    QLabel* previousTimeDecimal = nullptr;  // Label20
    QLabel* currentTimeDecimal = nullptr;   // Label21
    QLabel* hoursToGoDecimal = nullptr;     // Label42
    QLabel* currentClockDecimal = nullptr;  // Label43
    QLabel* vcf = nullptr;                  // Label24
    QLabel* rateAt15 = nullptr;             // Label25

    // The print labels, which take the lists' places on paper.
    QLabel* previousHourPrint = nullptr;    // Label26
    QLabel* previousMinutePrint = nullptr;  // Label27
    QLabel* currentHourPrint = nullptr;     // Label36
    QLabel* currentMinutePrint = nullptr;   // Label37
    QLabel* temperaturePrint = nullptr;     // Label39
    QLabel* densityPrint = nullptr;         // Label44
    QLabel* unitPrint = nullptr;            // Label46
};

/// One control of the main window, as a member whose type is the control's kind.
using ControlMember =
    std::variant<QRadioButton * MainWindowControls::*, QCheckBox * MainWindowControls::*,
                 CommandButton * MainWindowControls::*, HoldButton * MainWindowControls::*,
                 SheetCombo * MainWindowControls::*, QLineEdit * MainWindowControls::*,
                 QLabel * MainWindowControls::*>;

/// The control that `member` names in `controls`.
QWidget* WidgetOf(const MainWindowControls& controls, const ControlMember& member);

/// The menu items that run commands.
struct MainWindowMenu {
    QAction* calculate = nullptr;  // mnuCalculateItem
    QAction* print = nullptr;      // mnuPrintItem
    QAction* printLog = nullptr;   // mnuPrintLogItem
    QAction* exit = nullptr;       // mnuExitItem
    QAction* about = nullptr;      // mnuAboutItem
};

}  // namespace ladomer::gui::detail
