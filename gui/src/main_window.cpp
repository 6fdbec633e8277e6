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
#include <QRadioButton>
#include <algorithm>
#include <array>
#include <limits>
#include <span>

#include "controls.h"
#include "ladomer/core/commands.h"
#include "ladomer/gui/look.h"
#include "ladomer/gui/placement.h"
#include "lists.h"
#include "widget_sheet.h"

namespace ladomer::gui {

namespace {

using core::Field;
using detail::SheetCombo;

enum class Kind { Option, Check, Command, Hold, Combo, Text, Label };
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

struct ControlSpec {
    const char* name;
    Kind kind;
    const char* caption;
    QRect twips;  // left, top, width, height
    unsigned flags = kPlain;
    List list = List::None;
};

constexpr QRect at(int left, int top, int width, int height) {
    return {left, top, width, height};
}

// The layout in twips, in table order. Labels are drawn beneath the other controls.
const ControlSpec kControls[] = {
    {"Option1", Kind::Option, "Loading", at(240, 240, 975, 255)},
    {"Option2", Kind::Option, "Discharging", at(240, 600, 1215, 255)},
    {"Check1", Kind::Check, "mt to m3 ", at(2280, 240, 975, 255)},
    {"Check3", Kind::Check, "Time to go", at(2280, 600, 1095, 255)},
    {"Command2", Kind::Command, "Calculate", at(4440, 120, 1575, 375)},
    {"Command3", Kind::Hold, "Show Log ", at(4440, 600, 1575, 375)},
    {"Label5", Kind::Label, "Previous Time", at(240, 1440, 1005, 195), kAuto},
    {"Label6", Kind::Label, "On board", at(2280, 1440, 660, 195), kAuto},
    {"Combo7", Kind::Combo, "", at(240, 1680, 615, 315), kPlain, List::Hours},
    {"Label9", Kind::Label, "hh", at(840, 1800, 180, 195), kAuto},
    {"Combo8", Kind::Combo, "", at(1200, 1680, 615, 315), kPlain, List::Minutes},
    {"Label10", Kind::Label, "mm", at(1800, 1800, 240, 195), kAuto},
    {"Text2", Kind::Text, "", at(2280, 1680, 1095, 285)},
    {"Combo1", Kind::Combo, "mt", at(3480, 1680, 615, 315), kPlain, List::Units},
    {"Label8", Kind::Label, "Start Time ", at(240, 2160, 765, 195), kAuto},
    {"Label7", Kind::Label, "On board", at(2280, 2160, 660, 195), kAuto},
    {"Combo9", Kind::Combo, "", at(240, 2400, 615, 315), kPlain, List::Hours},
    {"Label2", Kind::Label, "hh", at(840, 2520, 180, 195), kAuto},
    {"Combo6", Kind::Combo, "", at(1200, 2400, 615, 315), kPlain, List::Minutes},
    {"Label1", Kind::Label, "mm", at(1800, 2520, 240, 195), kAuto},
    {"Text3", Kind::Text, "", at(2280, 2400, 1095, 285)},
    {"Label12", Kind::Label, "", at(3480, 2520, 45, 195), kAuto},
    {"Label22", Kind::Label, "Rate", at(2280, 2760, 345, 195), kAuto},
    {"Label3", Kind::Label, "", at(2280, 3000, 1095, 255), kBorder},
    {"Label13", Kind::Label, "", at(3480, 3120, 45, 195), kAuto},
    {"Command1", Kind::Command, "Enter next time", at(240, 2880, 1575, 375)},
    // Conversion group.
    {"Label16", Kind::Label, "Temp.", at(240, 3360, 450, 195), kAuto | kHidden},
    {"Label18", Kind::Label, "o", at(720, 3240, 375, 255), kHidden},
    {"Label19", Kind::Label, "C", at(840, 3360, 105, 195), kAuto | kHidden},
    {"Combo2", Kind::Combo, "", at(240, 3600, 735, 315), kHidden, List::Temperatures},
    {"Label17", Kind::Label, "Density", at(1080, 3360, 525, 195), kAuto | kHidden},
    {"Combo3", Kind::Combo, "", at(1080, 3600, 975, 315), kHidden, List::Densities},
    {"Label23", Kind::Label, "Rate", at(2280, 3360, 345, 195), kAuto | kHidden},
    {"Label4", Kind::Label, "", at(2280, 3600, 1095, 255), kBorder | kHidden},
    {"Label14", Kind::Label, "", at(3480, 3720, 45, 195), kAuto},
    // Time-to-go group.
    {"Label15", Kind::Label, "", at(5040, 1440, 45, 195), kAuto | kCentred | kHidden},
    {"Text4", Kind::Text, "", at(4440, 1680, 1095, 285), kHidden},
    {"Label38", Kind::Label, "", at(5640, 1800, 45, 195), kAuto | kHidden},
    {"Label40", Kind::Label, "Label40", at(4440, 2760, 1335, 255), kHidden},
    {"Label28", Kind::Label, "", at(4440, 3000, 495, 255), kBorder | kHidden},
    {"Label32", Kind::Label, "hh", at(5040, 3120, 180, 195), kAuto | kHidden},
    {"Label29", Kind::Label, "", at(5280, 3000, 495, 255), kBorder | kHidden},
    {"Label34", Kind::Label, "mm", at(5880, 3120, 240, 195), kAuto | kHidden},
    {"Label41", Kind::Label, "Label41", at(4440, 3360, 1335, 255), kHidden},
    {"Label31", Kind::Label, "", at(4440, 3600, 495, 255), kBorder | kHidden},
    {"Label33", Kind::Label, "hh", at(5040, 3720, 180, 195), kAuto | kHidden},
    {"Label30", Kind::Label, "", at(5280, 3600, 495, 255), kBorder | kHidden},
    {"Label35", Kind::Label, "mm", at(5880, 3720, 240, 195), kAuto | kHidden},
    {"Label45", Kind::Label, "", at(4680, 3960, 45, 195), kAuto | kCentred | kHidden},
    // Work fields, never shown.
    {"Label20", Kind::Label, "Label20", at(1200, 1440, 615, 255), kHidden},
    {"Label21", Kind::Label, "Label21", at(1200, 2160, 615, 255), kHidden},
    {"Label42", Kind::Label, "Label42", at(240, 1200, 570, 195), kAuto | kHidden},
    {"Label43", Kind::Label, "Label43", at(960, 1200, 570, 195), kAuto | kHidden},
    {"Label24", Kind::Label, "VCF", at(2760, 2760, 300, 195), kAuto | kHidden},
    {"Label25", Kind::Label, "15", at(3120, 2760, 180, 195), kAuto | kHidden},
    // Print labels.
    {"Label26", Kind::Label, "Label26", at(240, 1680, 615, 255), kPrintLabel | kHidden},
    {"Label27", Kind::Label, "Label27", at(1200, 1680, 615, 255), kPrintLabel | kHidden},
    {"Label36", Kind::Label, "Label36", at(240, 2400, 615, 255), kPrintLabel | kHidden},
    {"Label37", Kind::Label, "Label37", at(1200, 2400, 615, 255), kPrintLabel | kHidden},
    {"Label39", Kind::Label, "Label39", at(240, 3600, 735, 255), kPrintLabel | kHidden},
    {"Label44", Kind::Label, "Label44", at(1080, 3600, 975, 255), kPrintLabel | kHidden},
    {"Label46", Kind::Label, "Lbl46", at(3600, 1800, 390, 195), kPrintLabel | kAuto | kHidden},
};

struct FieldBinding {
    Field field;
    const char* control;
};

const FieldBinding kFieldControls[] = {
    {Field::PreviousHour, "Combo7"},
    {Field::PreviousMinute, "Combo8"},
    {Field::PreviousOnBoard, "Text2"},
    {Field::CurrentHour, "Combo9"},
    {Field::CurrentMinute, "Combo6"},
    {Field::CurrentOnBoard, "Text3"},
    {Field::CurrentTimeCaption, "Label8"},
    {Field::Unit, "Combo1"},
    {Field::TargetOnBoard, "Text4"},
    {Field::TargetCaption, "Label15"},
    {Field::TargetUnitCaption, "Label38"},
    {Field::CurrentUnitCaption, "Label12"},
    {Field::Temperature, "Combo2"},
    {Field::Density, "Combo3"},
    {Field::PreviousTimeDecimal, "Label20"},
    {Field::CurrentTimeDecimal, "Label21"},
    {Field::Rate, "Label3"},
    {Field::RateUnit, "Label13"},
    {Field::HoursToGo, "Label28"},
    {Field::MinutesToGo, "Label29"},
    {Field::HoursToGoDecimal, "Label42"},
    {Field::CurrentClockDecimal, "Label43"},
    {Field::CompletionHour, "Label31"},
    {Field::CompletionMinute, "Label30"},
    {Field::DayNote, "Label45"},
    {Field::TimeToGoCaption, "Label40"},
    {Field::CompletionCaption, "Label41"},
    {Field::Vcf, "Label24"},
    {Field::RateAt15, "Label25"},
    {Field::ConvertedRate, "Label4"},
    {Field::ConvertedUnit, "Label14"},
};

const char* const kTabOrder[] = {"Option1",  "Combo1",   "Combo7", "Combo8", "Text2",   "Combo9",
                                 "Combo6",   "Text3",    "Combo2", "Combo3", "Text4",   "Option2",
                                 "Command1", "Command2", "Check1", "Check3", "Command3"};

const char* const kConversionGroup[] = {"Label16", "Label18", "Label19", "Combo2", "Label17",
                                        "Combo3",  "Label23", "Label4",  "Label14"};

const char* const kTimeToGoGroup[] = {"Label15", "Text4",   "Label38", "Label40", "Label28",
                                      "Label32", "Label29", "Label34", "Label41", "Label31",
                                      "Label33", "Label30", "Label35", "Label45"};

// What a screen reader announces for each input; captions near them change or say too little.
struct InputName {
    const char* control;
    const char* name;
};
const InputName kInputNames[] = {
    {"Combo1", "Unit"},
    {"Combo7", "Previous time, hours"},
    {"Combo8", "Previous time, minutes"},
    {"Text2", "Previous quantity on board"},
    {"Combo9", "Time, hours"},
    {"Combo6", "Time, minutes"},
    {"Text3", "Quantity on board"},
    {"Combo2", "Temperature, degrees C"},
    {"Combo3", "Density at 15 degrees C"},
    {"Text4", "Quantity on board after completion"},
};

// The longest text each input takes, so that a stray paste is cut to it rather than laid out,
// copied and logged at full length.
struct InputLength {
    const char* control;
    int length;
};
// Two digits, with room for a sign, a fraction or blanks typed around them ("+07.5 ").
constexpr int kTimeLength = 8;
// 15 significant digits with sign, point, exponent and blanks ("-1.23456789012345E+15" is 21).
constexpr int kQuantityLength = 32;
// "mt" or "m3", with room for a slip such as "mt " or "tonnes".
constexpr int kUnitLength = 8;
// A reading with more decimals than the list, such as "-12.125" or "0.85125", or "1.5E+01".
constexpr int kReadingLength = 16;
const InputLength kInputLengths[] = {
    {"Combo7", kTimeLength},    {"Combo8", kTimeLength},    {"Combo9", kTimeLength},
    {"Combo6", kTimeLength},    {"Text2", kQuantityLength}, {"Text3", kQuantityLength},
    {"Text4", kQuantityLength}, {"Combo1", kUnitLength},    {"Combo2", kReadingLength},
    {"Combo3", kReadingLength},
};

// Extra words for the result labels; their visible text stays their accessible name.
const InputName kResultDescriptions[] = {
    {"Label3", "Rate"},
    {"Label13", "Rate unit"},
    {"Label4", "Converted rate"},
    {"Label14", "Converted rate unit"},
    {"Label28", "Hours to go"},
    {"Label29", "Minutes to go"},
    {"Label31", "Completion hour"},
    {"Label30", "Completion minute"},
    {"Label45", "Day of completion"},
};

QRect pixels(QRect twips) {
    return twipsRect(twips.left(), twips.top(), twips.width(), twips.height());
}

QAbstractItemModel* newList(List list, QObject* parent) {
    switch (list) {
        case List::Hours:
            return detail::newHourList(parent);
        case List::Minutes:
            return detail::newMinuteList(parent);
        case List::Units:
            return detail::newUnitList(parent);
        case List::Temperatures:
            return detail::newTemperatureList(parent);
        case List::Densities:
            return detail::newDensityList(parent);
        case List::None:
            break;
    }
    return nullptr;
}

template <typename T = QWidget>
T* child(const QObject* parent, const char* name) {
    return parent->findChild<T*>(QString::fromLatin1(name));
}

void setCaption(QWidget* form, Field field, const char* caption) {
    for (const FieldBinding& b : kFieldControls) {
        if (b.field == field) {
            child<QLabel>(form, b.control)->setText(QString::fromLatin1(caption));
        }
    }
}

void setGroupVisible(QWidget* form, std::span<const char* const> group, bool visible) {
    for (const char* name : group) {
        child(form, name)->setVisible(visible);
    }
}

void buildMenu(QMenuBar* bar) {
    // The menu bar stays inside the window, above the client area, on every desktop.
    bar->setNativeMenuBar(false);
    // Alt+F and Alt+H open the two menus; the platform decides when their letters show
    // underlined.
    QMenu* file = bar->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("mnuFile"));
    for (const auto& [name, caption] :
         {std::pair{"mnuCalculateItem", "Calculate"}, std::pair{"mnuPrintItem", "Print"},
          std::pair{"mnuPrintLogItem", "Print Log"}, std::pair{"mnuExitItem", "Exit"}}) {
        file->addAction(QString::fromLatin1(caption))->setObjectName(QString::fromLatin1(name));
    }
    QMenu* help = bar->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("mnuHelp"));
    help->addAction(QStringLiteral("About"))->setObjectName(QStringLiteral("mnuAboutItem"));
}

QLabel* makeLabel(const ControlSpec& s, QWidget* client, detail::FixedLayout* layout) {
    auto* label = new QLabel(QString::fromLatin1(s.caption), client);
    label->setObjectName(QString::fromLatin1(s.name));
    label->setTextFormat(Qt::PlainText);
    const bool centred = (s.flags & kCentred) != 0U;
    label->setAlignment((centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop);
    label->setGeometry(pixels(s.twips));
    setBackground(label, (s.flags & kPrintLabel) != 0U ? SystemColour::WindowBackground
                                                       : SystemColour::ButtonFace);
    setBorderStyle(label, (s.flags & kBorder) != 0U ? 1 : 0);
    if ((s.flags & kAuto) != 0U) {
        layout->addAutoLabel(label, pixels(s.twips), centred);
    }
    label->setVisible((s.flags & kHidden) == 0U);
    return label;
}

// Every control but the labels; `items` is the list of a combo box.
QWidget* makeControl(const ControlSpec& s, QWidget* client, QAbstractItemModel* items) {
    QWidget* w = nullptr;
    const QString caption = QString::fromLatin1(s.caption);
    switch (s.kind) {
        case Kind::Option:
            w = new QRadioButton(caption, client);
            break;
        case Kind::Check:
            w = new QCheckBox(caption, client);
            break;
        case Kind::Command:
            w = new detail::CommandButton(caption, client);
            break;
        case Kind::Hold:
            w = new detail::HoldButton(caption, client);
            break;
        case Kind::Combo: {
            auto* combo = new SheetCombo(items, client);
            combo->setText(caption);
            w = combo;
            break;
        }
        case Kind::Text:
            w = new QLineEdit(client);
            setBorderStyle(w, 1);
            break;
        case Kind::Label:
            return nullptr;  // made by makeLabel
    }
    w->setObjectName(QString::fromLatin1(s.name));
    w->setGeometry(pixels(s.twips));
    if (auto* button = qobject_cast<QPushButton*>(w)) {
        button->setAutoDefault(false);
    } else if (s.kind == Kind::Option || s.kind == Kind::Check) {
        setBackground(w, SystemColour::ButtonFace);
        // The platform's sans-serif runs wider than the layout's font: a caption is never cut.
        w->resize(std::max(w->width(), w->sizeHint().width()), w->height());
    }
    w->setVisible((s.flags & kHidden) == 0U);
    return w;
}

// The left edge of the next control to the right of `box` on its row (the print labels,
// which lie over the boxes, aside), less a small gap: as far as the box may widen.
int roomToTheRight(const ControlSpec& box) {
    constexpr int kGap = 2;
    const QRect place = pixels(box.twips);
    int limit = std::numeric_limits<int>::max();
    for (const ControlSpec& s : kControls) {
        const QRect other = pixels(s.twips);
        if (&s == &box || (s.flags & kPrintLabel) != 0U || other.left() <= place.left() ||
            other.bottom() < place.top() || other.top() > place.bottom()) {
            continue;
        }
        limit = std::min(limit, other.left() - kGap);
    }
    return limit;
}

detail::SheetControls sheetControls(const QWidget* form) {
    detail::SheetControls controls;
    for (const FieldBinding& b : kFieldControls) {
        controls.fields[static_cast<std::size_t>(b.field)] = child(form, b.control);
    }
    controls.previousHour = child<SheetCombo>(form, "Combo7");
    controls.previousMinute = child<SheetCombo>(form, "Combo8");
    controls.previousOnBoard = child<QLineEdit>(form, "Text2");
    controls.convert = child<QCheckBox>(form, "Check1");
    controls.timeToGo = child<QCheckBox>(form, "Check3");
    return controls;
}

}  // namespace

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent), messages_(this) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Ladomer"));
    setFont(defaultFont());
    build();
    bindEvents();

    // The window opens with "Loading" taking the focus, which selects it.
    auto* loading = child<QRadioButton>(this, "Option1");
    loading->setChecked(true);
    loading->setFocus(Qt::OtherFocusReason);
}

MainWindow::~MainWindow() = default;

void MainWindow::build() {
    buildMenu(menuBar());

    const QSize clientSize(6270 / kTwipsPerPixel, 4140 / kTwipsPerPixel);
    auto* client = new detail::ClientArea(clientSize, this);
    client->setObjectName(QStringLiteral("client"));
    setCentralWidget(client);
    setBackground(this, SystemColour::ButtonFace);
    auto* layout = new detail::FixedLayout(clientSize, client);

    // Labels first, so that every other control lies above them; the small "o" lies under the
    // "C" it stands beside.
    for (const ControlSpec& s : kControls) {
        if (s.kind == Kind::Label && std::string_view(s.name) == "Label18") {
            makeLabel(s, client, layout)->setFont(smallSerifFont());
        }
    }
    for (const ControlSpec& s : kControls) {
        if (s.kind == Kind::Label && std::string_view(s.name) != "Label18") {
            makeLabel(s, client, layout);
        }
    }
    std::array<QAbstractItemModel*, 6> models{};
    for (const ControlSpec& s : kControls) {
        if (s.kind == Kind::Label) {
            continue;
        }
        QAbstractItemModel* items = nullptr;
        if (s.kind == Kind::Combo) {
            auto& model = models[static_cast<std::size_t>(s.list)];
            if (model == nullptr) {
                model = newList(s.list, this);
            }
            items = model;
        }
        QWidget* w = makeControl(s, client, items);
        // A box too narrow in this font for its list's widest item widens into free space.
        if (auto* combo = qobject_cast<SheetCombo*>(w)) {
            combo->widenToShow(detail::textsToShow(items, QFontMetricsF(combo->font())),
                               roomToTheRight(s));
        }
    }

    for (const InputName& n : kInputNames) {
        child(this, n.control)->setAccessibleName(QString::fromLatin1(n.name));
    }
    for (const InputLength& l : kInputLengths) {
        QWidget* w = child(this, l.control);
        auto* edit = qobject_cast<QLineEdit*>(w);
        if (auto* combo = qobject_cast<QComboBox*>(w)) {
            edit = combo->lineEdit();
        }
        edit->setMaxLength(l.length);
    }
    // The small raised "o" is the degree sign of "Temp. o C".
    child(this, "Label18")->setAccessibleName(QStringLiteral("degrees"));
    for (const InputName& n : kResultDescriptions) {
        child(this, n.control)->setAccessibleDescription(QString::fromLatin1(n.name));
    }
    QWidget* previous = nullptr;
    for (const char* name : kTabOrder) {
        QWidget* w = child(this, name);
        if (previous != nullptr) {
            setTabOrder(previous, w);
        }
        previous = w;
    }

    sheet_ = std::make_unique<detail::WidgetSheet>(sheetControls(this));
    sheet_->setPreviousLocked(true);
    layout->startFitting();

    // The client area, not the frame, sits at its place on the screen, the menu bar above it.
    const int menuHeight = menuBar()->sizeHint().height();
    setGeometry(4485 / kTwipsPerPixel, 3300 / kTwipsPerPixel - menuHeight, clientSize.width(),
                clientSize.height() + menuHeight);
    keepOnScreen(this, LaidOut::ClientArea);
}

void MainWindow::bindEvents() {
    auto* loading = child<QRadioButton>(this, "Option1");
    auto* discharging = child<QRadioButton>(this, "Option2");
    // Of the two option buttons only the selected one is a Tab stop; the arrow keys move the
    // selection between them.
    for (QRadioButton* option : {loading, discharging}) {
        option->setFocusPolicy(Qt::ClickFocus);
        connect(option, &QRadioButton::toggled, this, [option](bool on) {
            option->setFocusPolicy(on ? Qt::StrongFocus : Qt::ClickFocus);
        });
    }
    connect(loading, &QRadioButton::toggled, this, [this](bool on) {
        if (on) {
            setCaption(this, Field::TargetCaption, "On board after loading");
            setCaption(this, Field::TimeToGoCaption, "Time to go");
            setCaption(this, Field::CompletionCaption, "Complition at");
        }
    });
    connect(discharging, &QRadioButton::toggled, this, [this](bool on) {
        if (on) {
            setCaption(this, Field::TargetCaption, "On board after discharging");
            setCaption(this, Field::TimeToGoCaption, "Time to go");
            setCaption(this, Field::CompletionCaption, "Complition at");
        }
    });

    connect(child<QCheckBox>(this, "Check1"), &QCheckBox::toggled, this,
            [this](bool on) { setGroupVisible(this, kConversionGroup, on); });
    connect(child<QCheckBox>(this, "Check3"), &QCheckBox::toggled, this, [this](bool on) {
        sheet_->setText(Field::TargetUnitCaption, sheet_->text(Field::Unit) == "mt" ? "mt" : "m3");
        setGroupVisible(this, kTimeToGoGroup, on);
    });

    // The unit's Change: only the user's edits raise it, never a pick from the list.
    connect(child<SheetCombo>(this, "Combo1")->lineEdit(), &QLineEdit::textEdited, this,
            [this] { sheet_->setText(Field::RateUnit, "m3/h"); });

    auto* showLog = child<detail::HoldButton>(this, "Command3");
    connect(showLog, &detail::HoldButton::heldDown, this, [this] { log_.show(); });
    connect(showLog, &detail::HoldButton::letGo, this, [this] { log_.hide(); });

    auto calculate = [this] { core::RunCalculation(*sheet_, messages_); };
    connect(child<QPushButton>(this, "Command2"), &QPushButton::clicked, this, calculate);
    connect(child<QAction>(this, "mnuCalculateItem"), &QAction::triggered, this, calculate);
    connect(child<QPushButton>(this, "Command1"), &QPushButton::clicked, this,
            [this] { core::EnterNextTime(*sheet_, messages_, log_); });
    connect(child<QAction>(this, "mnuPrintItem"), &QAction::triggered, this, [this] {
        if (print_) {
            print_();
        }
    });
    connect(child<QAction>(this, "mnuPrintLogItem"), &QAction::triggered, this, [this] {
        if (printLog_) {
            printLog_();
        }
    });
    connect(child<QAction>(this, "mnuAboutItem"), &QAction::triggered, this, [this] {
        if (about_) {
            about_();
        }
    });
    connect(child<QAction>(this, "mnuExitItem"), &QAction::triggered, this, [this] { close(); });
}

core::ReadingSheet& MainWindow::sheet() {
    return *sheet_;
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
