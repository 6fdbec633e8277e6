#include "ladomer/gui/main_window.h"
#include "ladomer/gui/x11_events.h"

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
#include "ladomer/gui/screen_pixels_accessible.h"
#include "lists.h"
#include "main_window_controls.h"
#include "main_window_layout.h"
#include "widget_sheet.h"

namespace ladomer::gui {

namespace {

using core::Field;
using detail::CommandButton;
using detail::HoldButton;
using detail::SheetCombo;
using Controls = detail::MainWindowControls;

using detail::Group;
using detail::kAuto;
using detail::kBorder;
using detail::kCentred;
using detail::kHidden;
using detail::kLayout;
using detail::LayoutRow;
using detail::List;

// The controls of one group, in table order.
std::vector<QWidget*> GroupOf(const Controls& c, Group group) {
    std::vector<QWidget*> controls;
    for (const LayoutRow& row : kLayout) {
        if (row.group == group) {
            controls.push_back(detail::WidgetOf(c, row.member));
        }
    }
    return controls;
}

// The line edit that takes what is typed into an input.
QLineEdit* EditOf(QWidget* input) {
    if (auto* combo = qobject_cast<SheetCombo*>(input)) {
        return combo->lineEdit();
    }
    return qobject_cast<QLineEdit*>(input);
}

// Gives each control its name and description for assistive technology and each input its
// length limit, as its row says.
void ApplySpeechAndLimits(const Controls& c) {
    for (const LayoutRow& row : kLayout) {
        QWidget* w = detail::WidgetOf(c, row.member);
        if (row.speech.name != nullptr) {
            w->setAccessibleName(QString::fromLatin1(row.speech.name));
        }
        if (row.speech.description != nullptr) {
            w->setAccessibleDescription(QString::fromLatin1(row.speech.description));
        }
        if (row.focus.maxLength > 0) {
            EditOf(w)->setMaxLength(row.focus.maxLength);
        }
    }
}

// The controls that take Tab, in tab order.
std::vector<QWidget*> TabOrder(const Controls& c) {
    std::vector<const LayoutRow*> stops;
    for (const LayoutRow& row : kLayout) {
        if (row.focus.tab >= 0) {
            stops.push_back(&row);
        }
    }
    std::ranges::sort(stops, {}, [](const LayoutRow* row) { return row->focus.tab; });
    std::vector<QWidget*> order;
    order.reserve(stops.size());
    for (const LayoutRow* row : stops) {
        order.push_back(detail::WidgetOf(c, row->member));
    }
    return order;
}

// The caption a control is made with: the fields' controls are given their start texts later.
QString CaptionOf(const LayoutRow& row) {
    const auto* caption = std::get_if<const char*>(&row.content);
    return caption != nullptr ? QString::fromLatin1(*caption) : QString();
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

bool IsLabel(const LayoutRow& row) {
    return std::holds_alternative<QLabel * Controls::*>(row.member);
}

QLabel* MakeLabel(const LayoutRow& row, QWidget* client, detail::FixedLayout* layout) {
    auto* label = new QLabel(CaptionOf(row), client);
    label->setObjectName(QString::fromLatin1(row.name));
    label->setTextFormat(Qt::PlainText);
    const bool centred = (row.flags & kCentred) != 0U;
    label->setAlignment((centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop);
    label->setGeometry(TwipsToPixels(row.twips));
    SetBackground(label, row.group == Group::PrintLabel ? SystemColour::WindowBackground
                                                        : SystemColour::ButtonFace);
    SetBorderStyle(label, (row.flags & kBorder) != 0U ? 1 : 0);
    if ((row.flags & kAuto) != 0U) {
        // A print label lies over the list it replaces on paper.
        layout->addAutoLabel(label, TwipsToPixels(row.twips), centred,
                             row.group != Group::PrintLabel);
    }
    label->setVisible((row.flags & kHidden) == 0U);
    return label;
}

// Every control but the labels, of the type of its member; `items` is a combo box's list.
template <class Widget>
Widget* MakeControl(const LayoutRow& row, QWidget* client, QAbstractItemModel* items) {
    Widget* w = nullptr;
    const QString caption = CaptionOf(row);
    if constexpr (std::is_same_v<Widget, SheetCombo>) {
        w = new SheetCombo(items, client);
        w->setText(caption);
    } else if constexpr (std::is_same_v<Widget, QLineEdit>) {
        w = new detail::SheetLineEdit(client);
        SetBorderStyle(w, 1);
    } else {
        w = new Widget(caption, client);
    }
    w->setObjectName(QString::fromLatin1(row.name));
    w->setGeometry(TwipsToPixels(row.twips));
    if constexpr (std::is_base_of_v<QPushButton, Widget>) {
        w->setAutoDefault(false);
    } else if constexpr (std::is_same_v<Widget, QRadioButton> ||
                         std::is_same_v<Widget, QCheckBox>) {
        SetBackground(w, SystemColour::ButtonFace);
        // The platform's sans-serif runs wider than the layout's font: a caption is never cut.
        w->resize(std::max(w->width(), w->sizeHint().width()), w->height());
    }
    w->setVisible((row.flags & kHidden) == 0U);
    return w;
}

// The left edge of the next control to the right of `box` on its row (the print labels,
// which lie over the boxes, aside), less a small gap: as far as the box may widen.
int RoomToTheRight(const LayoutRow& box) {
    constexpr int kGap = 2;
    const QRect place = TwipsToPixels(box.twips);
    int limit = std::numeric_limits<int>::max();
    for (const LayoutRow& row : kLayout) {
        const QRect other = TwipsToPixels(row.twips);
        if (&row == &box || row.group == Group::PrintLabel || other.left() <= place.left() ||
            other.bottom() < place.top() || other.top() > place.bottom()) {
            continue;
        }
        limit = std::min(limit, other.left() - kGap);
    }
    return limit;
}

// A control the layout table failed to make is a fault of the program, found as it starts.
template <class Widget>
void Place(Controls& c, Widget* Controls::*member, Widget* made, const LayoutRow& row) {
    if (c.*member != nullptr) {
        qFatal("the layout makes the main window's control %s twice", row.name);
    }
    c.*member = made;
}

// Makes the labels, which lie under every other control. Lowest of all the print labels: each
// reaches a pixel into the unit caption beside its list ("hh", "mm"), which on paper stands
// whole above it. The small "o" lies under the "C" it stands beside.
void MakeLabels(Controls& c, QWidget* client, detail::FixedLayout* layout) {
    enum class Layer { PrintLabels, DegreeSign, Captions };
    const auto layerOf = [](const LayoutRow& row, QLabel* Controls::*member) {
        if (row.group == Group::PrintLabel) {
            return Layer::PrintLabels;
        }
        return member == &Controls::degreeSign ? Layer::DegreeSign : Layer::Captions;
    };
    for (const Layer layer : {Layer::PrintLabels, Layer::DegreeSign, Layer::Captions}) {
        for (const LayoutRow& row : kLayout) {
            const auto member = IsLabel(row) ? std::get<QLabel * Controls::*>(row.member) : nullptr;
            if (member != nullptr && layerOf(row, member) == layer) {
                Place(c, member, MakeLabel(row, client, layout), row);
            }
        }
    }
}

// Makes every control of the layout table into its member.
void MakeControls(Controls& c, QWidget* client, detail::FixedLayout* layout, QObject* owner) {
    MakeLabels(c, client, layout);
    c.degreeSign->setFont(SmallSerifFont());
    std::array<QAbstractItemModel*, 6> models{};
    for (const LayoutRow& row : kLayout) {
        QAbstractItemModel* items = nullptr;
        if (row.focus.list != List::None) {
            auto& model = models[static_cast<std::size_t>(row.focus.list)];
            if (model == nullptr) {
                model = NewList(row.focus.list, owner);
            }
            items = model;
        }
        std::visit(
            [&](auto member) {
                using Widget = std::remove_pointer_t<std::remove_reference_t<decltype(c.*member)>>;
                if constexpr (!std::is_same_v<Widget, QLabel>) {
                    Place(c, member, MakeControl<Widget>(row, client, items), row);
                }
            },
            row.member);
    }
    for (const LayoutRow& row : kLayout) {
        if (std::visit([&c](auto member) { return c.*member == nullptr; }, row.member)) {
            qFatal("the layout does not make the main window's control %s", row.name);
        }
    }
    // A box too narrow in this font for its list's widest item widens into free space.
    for (const LayoutRow& row : kLayout) {
        if (std::holds_alternative<SheetCombo * Controls::*>(row.member)) {
            SheetCombo* combo = c.*std::get<SheetCombo * Controls::*>(row.member);
            combo->widenToShow(detail::TextsToShow(combo->model(), QFontMetricsF(combo->font())),
                               RoomToTheRight(row));
        }
    }
}

}  // namespace

namespace detail {

QWidget* WidgetOf(const MainWindowControls& controls, const ControlMember& member) {
    return std::visit([&controls](auto m) -> QWidget* { return controls.*m; }, member);
}

}  // namespace detail

MainWindow::MainWindow(QWidget* parent)
    : QMainWindow(parent),
      controls_(std::make_unique<Controls>()),
      menu_(std::make_unique<detail::MainWindowMenu>()),
      log_(this),
      messages_(this) {
    InstallScreenPixelAccessibility();
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QString::fromUtf8(core::kAppTitle));
    x11::ListenToKeys();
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
    ApplySpeechAndLimits(c);
    QWidget* previous = nullptr;
    for (QWidget* w : TabOrder(c)) {
        if (previous != nullptr) {
            setTabOrder(previous, w);
        }
        previous = w;
    }

    detail::SheetControls sheetControls;
    for (const LayoutRow& row : kLayout) {
        if (const auto* field = std::get_if<Field>(&row.content)) {
            sheetControls.fields.at(static_cast<std::size_t>(*field)) =
                detail::WidgetOf(c, row.member);
        }
    }
    sheetControls.previousHour = c.previousHour;
    sheetControls.previousMinute = c.previousMinute;
    sheetControls.previousOnBoard = c.previousOnBoard;
    sheetControls.convert = c.convert;
    sheetControls.timeToGo = c.timeToGo;
    sheet_ = std::make_unique<detail::WidgetSheet>(sheetControls);
    for (const LayoutRow& row : kLayout) {
        if (const auto* field = std::get_if<Field>(&row.content)) {
            sheet_->setText(*field, core::InitialText(*field));
        }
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
        for (QWidget* w : GroupOf(*controls_, Group::Conversion)) {
            w->setVisible(on);
        }
    });
    connect(c.timeToGo, &QCheckBox::toggled, this, [this](bool on) {
        sheet_->setText(Field::TargetUnitCaption, sheet_->text(Field::Unit) == core::kTonnes
                                                      ? core::kTonnes
                                                      : core::kCubicMetres);
        for (QWidget* w : GroupOf(*controls_, Group::TimeToGo)) {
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
    // Printing and the About box lie above this window: whoever starts the program answers.
    connect(menu_->print, &QAction::triggered, this, command([this] { emit printRequested(); }));
    connect(menu_->printLog, &QAction::triggered, this,
            command([this] { emit printLogRequested(); }));
    connect(menu_->about, &QAction::triggered, this, &MainWindow::aboutRequested);
    connect(menu_->exit, &QAction::triggered, this, [this] { close(); });
}

core::ReadingSheet& MainWindow::sheet() {
    return *sheet_;
}

QWidget& MainWindow::fieldControl(core::Field field) const {
    for (const LayoutRow& row : kLayout) {
        if (const auto* shown = std::get_if<Field>(&row.content); shown && *shown == field) {
            return *detail::WidgetOf(*controls_, row.member);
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
