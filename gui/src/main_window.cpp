#include "ladomer/gui/main_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QRadioButton>
#include <algorithm>
#include <array>
#include <limits>
#include <utility>
#include <variant>

#include "controls.h"
#include "fixed_texts.h"
#include "ladomer/core/commands.h"
#include "ladomer/gui/activation.h"
#include "ladomer/gui/look.h"
#include "ladomer/gui/placement.h"
#include "lists.h"
#include "main_window_controls.h"
#include "widget_sheet.h"

namespace ladomer::gui {

namespace {

using core::Field;
using detail::CommandButton;
using detail::HoldButton;
using detail::SheetCombo;
using Controls = detail::MainWindowControls;

enum class List { None, Hours, Minutes, Units, Temperatures, Densities };

// Label and visibility settings.
enum Flags : unsigned {
    kPlain = 0,
    kAuto = 1,        // sizes itself to its caption
    kBorder = 2,      // single-line border
    kCentred = 4,     // centred caption
    kHidden = 8,      // hidden when the window opens
    kPrintLabel = 16  // takes a list's place on paper: window background, hidden
};

// The member a layout row makes; its type is the row's kind of control.
using Member =
    std::variant<QRadioButton * Controls::*, QCheckBox * Controls::*, CommandButton * Controls::*,
                 HoldButton * Controls::*, SheetCombo * Controls::*, QLineEdit * Controls::*,
                 QLabel * Controls::*>;

struct ControlSpec {
    const char* name;
    Member member;
    const char* caption;  // the fields' controls take theirs from the sheet's start texts
    QRect twips;          // left, top, width, height
    unsigned flags = kPlain;
    List list = List::None;
};

constexpr QRect At(int left, int top, int width, int height) {
    return {left, top, width, height};
}

using C = Controls;
namespace t = text;

// The layout in twips, in table order, one row per member of the controls. Labels are drawn
// beneath the other controls.
const ControlSpec kControls[] = {
    {"Option1", &C::loading, t::kLoading, At(240, 240, 975, 255)},
    {"Option2", &C::discharging, t::kDischarging, At(240, 600, 1215, 255)},
    {"Check1", &C::convert, t::kConvert, At(2280, 240, 975, 255)},
    {"Check3", &C::timeToGo, t::kTimeToGo, At(2280, 600, 1095, 255)},
    {"Command2", &C::calculate, t::kCalculate, At(4440, 120, 1575, 375)},
    {"Command3", &C::showLog, t::kShowLog, At(4440, 600, 1575, 375)},
    {"Label5", &C::previousTimeCaption, t::kPreviousTime, At(240, 1440, 1005, 195), kAuto},
    {"Label6", &C::previousOnBoardCaption, t::kOnBoard, At(2280, 1440, 660, 195), kAuto},
    {"Combo7", &C::previousHour, "", At(240, 1680, 615, 315), kPlain, List::Hours},
    {"Label9", &C::previousHourUnit, t::kHours, At(840, 1800, 180, 195), kAuto},
    {"Combo8", &C::previousMinute, "", At(1200, 1680, 615, 315), kPlain, List::Minutes},
    {"Label10", &C::previousMinuteUnit, t::kMinutes, At(1800, 1800, 240, 195), kAuto},
    {"Text2", &C::previousOnBoard, "", At(2280, 1680, 1095, 285)},
    {"Combo1", &C::unit, "", At(3480, 1680, 615, 315), kPlain, List::Units},
    {"Label8", &C::currentTimeCaption, "", At(240, 2160, 765, 195), kAuto},
    {"Label7", &C::currentOnBoardCaption, t::kOnBoard, At(2280, 2160, 660, 195), kAuto},
    {"Combo9", &C::currentHour, "", At(240, 2400, 615, 315), kPlain, List::Hours},
    {"Label2", &C::currentHourUnit, t::kHours, At(840, 2520, 180, 195), kAuto},
    {"Combo6", &C::currentMinute, "", At(1200, 2400, 615, 315), kPlain, List::Minutes},
    {"Label1", &C::currentMinuteUnit, t::kMinutes, At(1800, 2520, 240, 195), kAuto},
    {"Text3", &C::currentOnBoard, "", At(2280, 2400, 1095, 285)},
    {"Label12", &C::currentUnitCaption, "", At(3480, 2520, 45, 195), kAuto},
    {"Label22", &C::rateCaption, t::kRate, At(2280, 2760, 345, 195), kAuto},
    {"Label3", &C::rate, "", At(2280, 3000, 1095, 255), kBorder},
    {"Label13", &C::rateUnit, "", At(3480, 3120, 45, 195), kAuto},
    {"Command1", &C::enterNextTime, t::kEnterNextTime, At(240, 2880, 1575, 375)},
    // Conversion group.
    {"Label16", &C::temperatureCaption, t::kTemperature, At(240, 3360, 450, 195), kAuto | kHidden},
    {"Label18", &C::degreeSign, t::kDegreeSign, At(720, 3240, 375, 255), kHidden},
    {"Label19", &C::celsius, t::kCelsius, At(840, 3360, 105, 195), kAuto | kHidden},
    {"Combo2", &C::temperature, "", At(240, 3600, 735, 315), kHidden, List::Temperatures},
    {"Label17", &C::densityCaption, t::kDensity, At(1080, 3360, 525, 195), kAuto | kHidden},
    {"Combo3", &C::density, "", At(1080, 3600, 975, 315), kHidden, List::Densities},
    {"Label23", &C::convertedRateCaption, t::kRate, At(2280, 3360, 345, 195), kAuto | kHidden},
    {"Label4", &C::convertedRate, "", At(2280, 3600, 1095, 255), kBorder | kHidden},
    {"Label14", &C::convertedUnit, "", At(3480, 3720, 45, 195), kAuto},
    // Time-to-go group.
    {"Label15", &C::targetCaption, "", At(5040, 1440, 45, 195), kAuto | kCentred | kHidden},
    {"Text4", &C::targetOnBoard, "", At(4440, 1680, 1095, 285), kHidden},
    {"Label38", &C::targetUnitCaption, "", At(5640, 1800, 45, 195), kAuto | kHidden},
    {"Label40", &C::timeToGoCaption, "", At(4440, 2760, 1335, 255), kHidden},
    {"Label28", &C::hoursToGo, "", At(4440, 3000, 495, 255), kBorder | kHidden},
    {"Label32", &C::hoursToGoUnit, t::kHours, At(5040, 3120, 180, 195), kAuto | kHidden},
    {"Label29", &C::minutesToGo, "", At(5280, 3000, 495, 255), kBorder | kHidden},
    {"Label34", &C::minutesToGoUnit, t::kMinutes, At(5880, 3120, 240, 195), kAuto | kHidden},
    {"Label41", &C::completionCaption, "", At(4440, 3360, 1335, 255), kHidden},
    {"Label31", &C::completionHour, "", At(4440, 3600, 495, 255), kBorder | kHidden},
    {"Label33", &C::completionHourUnit, t::kHours, At(5040, 3720, 180, 195), kAuto | kHidden},
    {"Label30", &C::completionMinute, "", At(5280, 3600, 495, 255), kBorder | kHidden},
    {"Label35", &C::completionMinuteUnit, t::kMinutes, At(5880, 3720, 240, 195), kAuto | kHidden},
    {"Label45", &C::dayNote, "", At(4680, 3960, 45, 195), kAuto | kCentred | kHidden},
    // Work fields, never shown.
    {"Label20", &C::previousTimeDecimal, "", At(1200, 1440, 615, 255), kHidden},
    {"Label21", &C::currentTimeDecimal, "", At(1200, 2160, 615, 255), kHidden},
    {"Label42", &C::hoursToGoDecimal, "", At(240, 1200, 570, 195), kAuto | kHidden},
    {"Label43", &C::currentClockDecimal, "", At(960, 1200, 570, 195), kAuto | kHidden},
    {"Label24", &C::vcf, "", At(2760, 2760, 300, 195), kAuto | kHidden},
    {"Label25", &C::rateAt15, "", At(3120, 2760, 180, 195), kAuto | kHidden},
    // Print labels.
    {"Label26", &C::previousHourPrint, "Label26", At(240, 1680, 615, 255), kPrintLabel | kHidden},
    {"Label27", &C::previousMinutePrint, "Label27", At(1200, 1680, 615, 255),
     kPrintLabel | kHidden},
    {"Label36", &C::currentHourPrint, "Label36", At(240, 2400, 615, 255), kPrintLabel | kHidden},
    {"Label37", &C::currentMinutePrint, "Label37", At(1200, 2400, 615, 255), kPrintLabel | kHidden},
    {"Label39", &C::temperaturePrint, "Label39", At(240, 3600, 735, 255), kPrintLabel | kHidden},
    {"Label44", &C::densityPrint, "Label44", At(1080, 3600, 975, 255), kPrintLabel | kHidden},
    {"Label46", &C::unitPrint, "Lbl46", At(3600, 1800, 390, 195), kPrintLabel | kAuto | kHidden},
};
// Every member has its row: the controls are nothing but their pointers.
static_assert(std::size(kControls) * sizeof(void*) == sizeof(Controls));

// The control that shows a field of the sheet.
using FieldControl =
    std::variant<SheetCombo * Controls::*, QLineEdit * Controls::*, QLabel * Controls::*>;

// One row per field of the sheet: the field and the control that shows it. The control starts
// with the field's start text from the sheet's own table (core::InitialText).
struct FieldBinding {
    Field field;
    FieldControl control;
};
constexpr FieldBinding kFieldBindings[] = {
    {Field::PreviousHour, &C::previousHour},
    {Field::PreviousMinute, &C::previousMinute},
    {Field::PreviousOnBoard, &C::previousOnBoard},
    {Field::CurrentHour, &C::currentHour},
    {Field::CurrentMinute, &C::currentMinute},
    {Field::CurrentOnBoard, &C::currentOnBoard},
    {Field::CurrentTimeCaption, &C::currentTimeCaption},
    {Field::Unit, &C::unit},
    {Field::TargetOnBoard, &C::targetOnBoard},
    {Field::TargetCaption, &C::targetCaption},
    {Field::TargetUnitCaption, &C::targetUnitCaption},
    {Field::CurrentUnitCaption, &C::currentUnitCaption},
    {Field::Temperature, &C::temperature},
    {Field::Density, &C::density},
    {Field::PreviousTimeDecimal, &C::previousTimeDecimal},
    {Field::CurrentTimeDecimal, &C::currentTimeDecimal},
    {Field::Rate, &C::rate},
    {Field::RateUnit, &C::rateUnit},
    {Field::HoursToGo, &C::hoursToGo},
    {Field::MinutesToGo, &C::minutesToGo},
    {Field::HoursToGoDecimal, &C::hoursToGoDecimal},
    {Field::CurrentClockDecimal, &C::currentClockDecimal},
    {Field::CompletionHour, &C::completionHour},
    {Field::CompletionMinute, &C::completionMinute},
    {Field::DayNote, &C::dayNote},
    {Field::TimeToGoCaption, &C::timeToGoCaption},
    {Field::CompletionCaption, &C::completionCaption},
    {Field::Vcf, &C::vcf},
    {Field::RateAt15, &C::rateAt15},
    {Field::ConvertedRate, &C::convertedRate},
    {Field::ConvertedUnit, &C::convertedUnit},
};

constexpr bool BindsEveryFieldOnce() {
    std::array<int, core::kFieldCount> times{};
    for (const FieldBinding& b : kFieldBindings) {
        ++times.at(static_cast<std::size_t>(b.field));
    }
    return std::ranges::all_of(times, [](int n) { return n == 1; });
}
static_assert(BindsEveryFieldOnce(), "every field of the sheet needs exactly one control");

QWidget* ControlOf(const Controls& c, const FieldControl& member) {
    return std::visit([&c](auto m) -> QWidget* { return c.*m; }, member);
}

// What a screen reader announces for each input; captions near them change or say too little.
std::pair<QWidget*, const char*> InputNames(const Controls& c, std::size_t i) {
    const std::pair<QWidget*, const char*> names[] = {
        {c.unit, "Unit"},
        {c.previousHour, "Previous time, hours"},
        {c.previousMinute, "Previous time, minutes"},
        {c.previousOnBoard, "Previous quantity on board"},
        {c.currentHour, "Time, hours"},
        {c.currentMinute, "Time, minutes"},
        {c.currentOnBoard, "Quantity on board"},
        {c.temperature, "Temperature, degrees C"},
        {c.density, "Density at 15 degrees C"},
        {c.targetOnBoard, "Quantity on board after completion"},
    };
    return i < std::size(names) ? names[i] : std::pair<QWidget*, const char*>{};
}

// The longest text each input takes, so that a stray paste is cut to it rather than laid out,
// copied and logged at full length.
// Two digits, with room for a sign, a fraction or blanks typed around them ("+07.5 ").
constexpr int kTimeLength = 8;
// 15 significant digits with sign, point, exponent and blanks ("-1.23456789012345E+15" is 21).
constexpr int kQuantityLength = 32;
// "mt" or "m3", with room for a slip such as "mt " or "tonnes".
constexpr int kUnitLength = 8;
// A reading with more decimals than the list, such as "-12.125" or "0.85125", or "1.5E+01".
constexpr int kReadingLength = 16;

void LimitInputs(const Controls& c) {
    for (SheetCombo* time : {c.previousHour, c.previousMinute, c.currentHour, c.currentMinute}) {
        time->lineEdit()->setMaxLength(kTimeLength);
    }
    for (QLineEdit* quantity : {c.previousOnBoard, c.currentOnBoard, c.targetOnBoard}) {
        quantity->setMaxLength(kQuantityLength);
    }
    c.unit->lineEdit()->setMaxLength(kUnitLength);
    for (SheetCombo* reading : {c.temperature, c.density}) {
        reading->lineEdit()->setMaxLength(kReadingLength);
    }
}

void NameForAssistiveTechnology(const Controls& c) {
    for (std::size_t i = 0; InputNames(c, i).first != nullptr; ++i) {
        const auto [input, name] = InputNames(c, i);
        input->setAccessibleName(QString::fromLatin1(name));
    }
    // The small raised "o" is the degree sign of "Temp. o C".
    c.degreeSign->setAccessibleName(QStringLiteral("degrees"));
    // Extra words for the result labels; their visible text stays their accessible name.
    for (const auto& [result, description] : {
             std::pair{c.rate, "Rate"},
             std::pair{c.rateUnit, "Rate unit"},
             std::pair{c.convertedRate, "Converted rate"},
             std::pair{c.convertedUnit, "Converted rate unit"},
             std::pair{c.hoursToGo, "Hours to go"},
             std::pair{c.minutesToGo, "Minutes to go"},
             std::pair{c.completionHour, "Completion hour"},
             std::pair{c.completionMinute, "Completion minute"},
             std::pair{c.dayNote, "Day of completion"},
         }) {
        result->setAccessibleDescription(QString::fromLatin1(description));
    }
}

QAbstractItemModel* NewList(List list, QObject* parent) {
    switch (list) {
        case List::Hours:
            return detail::NewHourList(parent);
        case List::Minutes:
            return detail::NewMinuteList(parent);
        case List::Units:
            return detail::NewUnitList(parent);
        case List::Temperatures:
            return detail::NewTemperatureList(parent);
        case List::Densities:
            return detail::NewDensityList(parent);
        case List::None:
            break;
    }
    return nullptr;
}

void BuildMenu(QMenuBar* bar, detail::MainWindowMenu& menu) {
    // The menu bar stays inside the window, above the client area, on every desktop.
    bar->setNativeMenuBar(false);
    // Alt+F and Alt+H open the two menus; the platform decides when their letters show
    // underlined.
    QMenu* file = bar->addMenu(QString::fromLatin1(text::kFileMenu));
    file->setObjectName(QStringLiteral("mnuFile"));
    const auto add = [](QMenu* heading, const char* name, const char* caption) {
        QAction* item = heading->addAction(QString::fromLatin1(caption));
        item->setObjectName(QString::fromLatin1(name));
        return item;
    };
    menu.calculate = add(file, "mnuCalculateItem", text::kCalculateItem);
    menu.print = add(file, "mnuPrintItem", text::kPrintItem);
    menu.printLog = add(file, "mnuPrintLogItem", text::kPrintLogItem);
    menu.exit = add(file, "mnuExitItem", text::kExitItem);
    QMenu* help = bar->addMenu(QString::fromLatin1(text::kHelpMenu));
    help->setObjectName(QStringLiteral("mnuHelp"));
    menu.about = add(help, "mnuAboutItem", text::kAboutItem);
}

bool IsLabel(const ControlSpec& s) {
    return std::holds_alternative<QLabel * Controls::*>(s.member);
}

QLabel* MakeLabel(const ControlSpec& s, QWidget* client, detail::FixedLayout* layout) {
    auto* label = new QLabel(QString::fromLatin1(s.caption), client);
    label->setObjectName(QString::fromLatin1(s.name));
    label->setTextFormat(Qt::PlainText);
    const bool centred = (s.flags & kCentred) != 0U;
    label->setAlignment((centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop);
    label->setGeometry(TwipsToPixels(s.twips));
    SetBackground(label, (s.flags & kPrintLabel) != 0U ? SystemColour::WindowBackground
                                                       : SystemColour::ButtonFace);
    SetBorderStyle(label, (s.flags & kBorder) != 0U ? 1 : 0);
    if ((s.flags & kAuto) != 0U) {
        // A print label lies over the list it replaces on paper.
        layout->addAutoLabel(label, TwipsToPixels(s.twips), centred, (s.flags & kPrintLabel) == 0U);
    }
    label->setVisible((s.flags & kHidden) == 0U);
    return label;
}

// Every control but the labels, of the type of its member; `items` is a combo box's list.
template <class Widget>
Widget* MakeControl(const ControlSpec& s, QWidget* client, QAbstractItemModel* items) {
    Widget* w = nullptr;
    const QString caption = QString::fromLatin1(s.caption);
    if constexpr (std::is_same_v<Widget, SheetCombo>) {
        w = new SheetCombo(items, client);
        w->setText(caption);
    } else if constexpr (std::is_same_v<Widget, QLineEdit>) {
        w = new detail::SheetLineEdit(client);
        SetBorderStyle(w, 1);
    } else {
        w = new Widget(caption, client);
    }
    w->setObjectName(QString::fromLatin1(s.name));
    w->setGeometry(TwipsToPixels(s.twips));
    if constexpr (std::is_base_of_v<QPushButton, Widget>) {
        w->setAutoDefault(false);
    } else if constexpr (std::is_same_v<Widget, QRadioButton> ||
                         std::is_same_v<Widget, QCheckBox>) {
        SetBackground(w, SystemColour::ButtonFace);
        // The platform's sans-serif runs wider than the layout's font: a caption is never cut.
        w->resize(std::max(w->width(), w->sizeHint().width()), w->height());
    }
    w->setVisible((s.flags & kHidden) == 0U);
    return w;
}

// The left edge of the next control to the right of `box` on its row (the print labels,
// which lie over the boxes, aside), less a small gap: as far as the box may widen.
int RoomToTheRight(const ControlSpec& box) {
    constexpr int kGap = 2;
    const QRect place = TwipsToPixels(box.twips);
    int limit = std::numeric_limits<int>::max();
    for (const ControlSpec& s : kControls) {
        const QRect other = TwipsToPixels(s.twips);
        if (&s == &box || (s.flags & kPrintLabel) != 0U || other.left() <= place.left() ||
            other.bottom() < place.top() || other.top() > place.bottom()) {
            continue;
        }
        limit = std::min(limit, other.left() - kGap);
    }
    return limit;
}

// A control the layout table failed to make is a fault of the program, found as it starts.
template <class Widget>
void Place(Controls& c, Widget* Controls::*member, Widget* made, const ControlSpec& s) {
    if (c.*member != nullptr) {
        qFatal("the layout makes the main window's control %s twice", s.name);
    }
    c.*member = made;
}

// Makes every control of the layout table into its member.
void MakeControls(Controls& c, QWidget* client, detail::FixedLayout* layout, QObject* owner) {
    // Labels first, so that every other control lies above them; the small "o" lies under the
    // "C" it stands beside.
    const auto makeLabels = [&](bool degreeSign) {
        for (const ControlSpec& s : kControls) {
            const auto member = IsLabel(s) ? std::get<QLabel * Controls::*>(s.member) : nullptr;
            if (member != nullptr && (member == &Controls::degreeSign) == degreeSign) {
                Place(c, member, MakeLabel(s, client, layout), s);
            }
        }
    };
    makeLabels(true);
    c.degreeSign->setFont(SmallSerifFont());
    makeLabels(false);
    std::array<QAbstractItemModel*, 6> models{};
    for (const ControlSpec& s : kControls) {
        QAbstractItemModel* items = nullptr;
        if (s.list != List::None) {
            auto& model = models[static_cast<std::size_t>(s.list)];
            if (model == nullptr) {
                model = NewList(s.list, owner);
            }
            items = model;
        }
        std::visit(
            [&](auto member) {
                using Widget = std::remove_pointer_t<std::remove_reference_t<decltype(c.*member)>>;
                if constexpr (!std::is_same_v<Widget, QLabel>) {
                    Place(c, member, MakeControl<Widget>(s, client, items), s);
                }
            },
            s.member);
    }
    for (const ControlSpec& s : kControls) {
        if (std::visit([&c](auto member) { return c.*member == nullptr; }, s.member)) {
            qFatal("the layout does not make the main window's control %s", s.name);
        }
    }
    // A box too narrow in this font for its list's widest item widens into free space.
    for (const ControlSpec& s : kControls) {
        if (std::holds_alternative<SheetCombo * Controls::*>(s.member)) {
            SheetCombo* combo = c.*std::get<SheetCombo * Controls::*>(s.member);
            combo->widenToShow(detail::TextsToShow(combo->model(), QFontMetricsF(combo->font())),
                               RoomToTheRight(s));
        }
    }
}

}  // namespace

MainWindow::MainWindow(QWidget* parent)
    : QMainWindow(parent),
      controls_(std::make_unique<Controls>()),
      menu_(std::make_unique<detail::MainWindowMenu>()),
      log_(this),
      messages_(this) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QString::fromLatin1(core::kAppTitle.data(),
                                       static_cast<qsizetype>(core::kAppTitle.size())));
    setFont(DefaultFont());
    build();
    bindEvents();

    // The window opens with "Loading" taking the focus, which selects it.
    controls_->loading->setChecked(true);
    controls_->loading->setFocus(Qt::OtherFocusReason);
}

MainWindow::~MainWindow() = default;

void MainWindow::build() {
    BuildMenu(menuBar(), *menu_);

    const QSize clientSize = TwipsToPixels(QSize(6270, 4140));
    auto* client = new detail::ClientArea(clientSize, this);
    client->setObjectName(QStringLiteral("client"));
    setCentralWidget(client);
    SetBackground(this, SystemColour::ButtonFace);
    auto* layout = new detail::FixedLayout(clientSize, client);
    Controls& c = *controls_;

    MakeControls(c, client, layout, this);
    NameForAssistiveTechnology(c);
    LimitInputs(c);
    QWidget* previous = nullptr;
    for (QWidget* w : std::initializer_list<QWidget*>{
             c.loading, c.unit, c.previousHour, c.previousMinute, c.previousOnBoard, c.currentHour,
             c.currentMinute, c.currentOnBoard, c.temperature, c.density, c.targetOnBoard,
             c.discharging, c.enterNextTime, c.calculate, c.convert, c.timeToGo, c.showLog}) {
        if (previous != nullptr) {
            setTabOrder(previous, w);
        }
        previous = w;
    }

    detail::SheetControls sheetControls;
    for (const FieldBinding& b : kFieldBindings) {
        sheetControls.fields.at(static_cast<std::size_t>(b.field)) = ControlOf(c, b.control);
    }
    sheetControls.previousHour = c.previousHour;
    sheetControls.previousMinute = c.previousMinute;
    sheetControls.previousOnBoard = c.previousOnBoard;
    sheetControls.convert = c.convert;
    sheetControls.timeToGo = c.timeToGo;
    sheet_ = std::make_unique<detail::WidgetSheet>(sheetControls);
    for (const FieldBinding& b : kFieldBindings) {
        sheet_->setText(b.field, core::InitialText(b.field));
    }
    sheet_->setPreviousLocked(true);
    layout->startFitting();

    // The client area, not the frame, sits at its place on the screen, the menu bar above it.
    // The window's layout gives the menu bar its height for the window's width, on Windows a
    // pixel more than its size hint.
    const int menuHeight =
        std::max(menuBar()->sizeHint().height(), menuBar()->heightForWidth(clientSize.width()));
    const QPoint corner = TwipsToPixels(QPoint(4485, 3300));
    setGeometry(corner.x(), corner.y() - menuHeight, clientSize.width(),
                clientSize.height() + menuHeight);
    KeepOnScreen(this, LaidOut::ClientArea);
}

void MainWindow::bindEvents() {
    const Controls& c = *controls_;
    // Of the two option buttons only the selected one is a Tab stop; the arrow keys move the
    // selection between them.
    for (QRadioButton* option : {c.loading, c.discharging}) {
        option->setFocusPolicy(Qt::ClickFocus);
        connect(option, &QRadioButton::toggled, this, [option](bool on) {
            option->setFocusPolicy(on ? Qt::StrongFocus : Qt::ClickFocus);
        });
    }
    const auto writeCaptions = [this](std::string_view target) {
        sheet_->setText(Field::TargetCaption, target);
        sheet_->setText(Field::TimeToGoCaption, text::kTimeToGoCaption);
        sheet_->setText(Field::CompletionCaption, text::kCompletionCaption);
    };
    connect(c.loading, &QRadioButton::toggled, this, [writeCaptions](bool on) {
        if (on) {
            writeCaptions(core::kLoadingTarget);
        }
    });
    connect(c.discharging, &QRadioButton::toggled, this, [writeCaptions](bool on) {
        if (on) {
            writeCaptions(core::kDischargingTarget);
        }
    });

    connect(c.convert, &QCheckBox::toggled, this, [this](bool on) {
        for (QWidget* w : conversionGroup()) {
            w->setVisible(on);
        }
    });
    connect(c.timeToGo, &QCheckBox::toggled, this, [this](bool on) {
        sheet_->setText(Field::TargetUnitCaption, sheet_->text(Field::Unit) == core::kTonnes
                                                      ? core::kTonnes
                                                      : core::kCubicMetres);
        for (QWidget* w : timeToGoGroup()) {
            w->setVisible(on);
        }
    });

    // The unit's Change: only the user's edits raise it, never a pick from the list.
    connect(c.unit->lineEdit(), &QLineEdit::textEdited, this,
            [this] { sheet_->setText(Field::RateUnit, core::kCubicMetresPerHour); });

    connect(c.showLog, &HoldButton::heldDown, this, [this] { log_.show(); });
    connect(c.showLog, &HoldButton::letGo, this, [this] {
        log_.hide();
        GiveBackKeyboard(this, nullptr);
    });

    // Whatever a command shows and hides on the way, the officer goes on where he left off:
    // this window active, the focus on the control he had it on.
    const auto command = [this](std::function<void()> run) {
        return [this, run = std::move(run)] {
            const QPointer<QWidget> focus = focusWidget();
            run();
            GiveBackKeyboard(this, focus);
        };
    };
    const auto calculate = command([this] { core::RunCalculation(*sheet_, messages_); });
    connect(c.calculate, &QPushButton::clicked, this, calculate);
    connect(menu_->calculate, &QAction::triggered, this, calculate);
    connect(c.enterNextTime, &QPushButton::clicked, this,
            command([this] { core::EnterNextTime(*sheet_, messages_, log_); }));
    connect(menu_->print, &QAction::triggered, this, command([this] {
                if (print_) {
                    print_();
                }
            }));
    connect(menu_->printLog, &QAction::triggered, this, command([this] {
                if (printLog_) {
                    printLog_();
                }
            }));
    connect(menu_->about, &QAction::triggered, this, [this] {
        if (about_) {
            about_();
        }
    });
    connect(menu_->exit, &QAction::triggered, this, [this] { close(); });
}

std::vector<QWidget*> MainWindow::conversionGroup() const {
    const Controls& c = *controls_;
    return {c.temperatureCaption,   c.degreeSign,     c.celsius,
            c.temperature,          c.densityCaption, c.density,
            c.convertedRateCaption, c.convertedRate,  c.convertedUnit};
}

std::vector<QWidget*> MainWindow::timeToGoGroup() const {
    const Controls& c = *controls_;
    return {c.targetCaption,
            c.targetOnBoard,
            c.targetUnitCaption,
            c.timeToGoCaption,
            c.hoursToGo,
            c.hoursToGoUnit,
            c.minutesToGo,
            c.minutesToGoUnit,
            c.completionCaption,
            c.completionHour,
            c.completionHourUnit,
            c.completionMinute,
            c.completionMinuteUnit,
            c.dayNote};
}

core::ReadingSheet& MainWindow::sheet() {
    return *sheet_;
}

QWidget& MainWindow::fieldControl(core::Field field) const {
    for (const FieldBinding& b : kFieldBindings) {
        if (b.field == field) {
            return *ControlOf(*controls_, b.control);
        }
    }
    qFatal("no control shows field %d", static_cast<int>(field));
}

LogViewHost& MainWindow::log() {
    return log_;
}

core::MessageBoxes& MainWindow::messages() {
    return messages_;
}

void MainWindow::setCommandHandlers(std::function<void()> print, std::function<void()> printLog,
                                    std::function<void()> about) {
    print_ = std::move(print);
    printLog_ = std::move(printLog);
    about_ = std::move(about);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    event->accept();
    // The program ends with its main window: the log and the About box close with it.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w != this && w->isVisible()) {
            w->close();
        }
    }
    QCoreApplication::quit();
}

}  // namespace ladomer::gui
