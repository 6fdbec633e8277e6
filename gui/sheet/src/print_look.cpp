// The main window's print look: what the window changes about itself for paper and how it puts
// the normal look back, by design values, as single steps in a fixed order. The groups of
// controls it changes, and their order, come from what each layout row says it is on paper
// (main_window_layout.h); only the order of the groups is its own.
// What the log changes for paper is in printing/src/print_log.cpp.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <algorithm>
#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <utility>
#include <variant>

#include "controls.h"
#include "ladomer/gui/main_window.h"
#include "ladomer/gui/paper_change.h"
#include "main_window_controls.h"
#include "main_window_layout.h"

namespace ladomer::gui {

namespace {

using detail::ControlMember;
using detail::kFollowsConvert;
using detail::kLayout;
using detail::LayoutRow;
using detail::OnPaper;
using C = detail::MainWindowControls;
using Steps = std::vector<MainWindow::PrintLookStep>;

template <std::size_t N>
using Members = std::array<ControlMember, N>;

// The rows whose controls a group of the print look changes, in the order it changes them: by
// their place on paper, then in table order.
template <bool (*InGroup)(const LayoutRow&)>
constexpr auto RowsOf() {
    std::array<const LayoutRow*, std::ranges::count_if(kLayout, InGroup)> rows{};
    std::size_t n = 0;
    for (const LayoutRow& row : kLayout) {
        if (InGroup(row)) {
            rows.at(n++) = &row;
        }
    }
    std::ranges::sort(rows, {}, [](const LayoutRow* row) {
        return std::pair(row->paper.order, row - std::begin(kLayout));
    });
    return rows;
}

template <std::size_t N>
constexpr Members<N> MembersOf(const std::array<const LayoutRow*, N>& rows) {
    Members<N> members{};
    std::ranges::transform(rows, members.begin(), [](const LayoutRow* row) { return row->member; });
    return members;
}

constexpr bool IsCommand(const LayoutRow& row) {
    return row.paper.kind == OnPaper::Command;
}
constexpr bool IsCaption(const LayoutRow& row) {
    return row.paper.kind == OnPaper::Caption;
}
constexpr bool IsFramed(const LayoutRow& row) {
    return row.paper.kind == OnPaper::TextBox || row.paper.kind == OnPaper::BoxedResult;
}
constexpr bool IsResult(const LayoutRow& row) {
    return row.paper.kind == OnPaper::Result || row.paper.kind == OnPaper::BoxedResult;
}
constexpr bool IsPrintLabel(const LayoutRow& row) {
    return row.paper.kind == OnPaper::PrintLabel;
}

constexpr auto kPrintLabelRows = RowsOf<IsPrintLabel>();

// Each list and the print label that takes its place on paper, in copying order.
constexpr auto kPrintLabelCopies = [] {
    std::array<std::pair<detail::SheetCombo * C::*, QLabel * C::*>, kPrintLabelRows.size()>
        copies{};
    std::ranges::transform(kPrintLabelRows, copies.begin(), [](const LayoutRow* row) {
        return std::pair(row->paper.copies, std::get<QLabel * C::*>(row->member));
    });
    return copies;
}();

// A: the calculation commands; "Show Log " stays on paper.
constexpr auto kCommands = MembersOf(RowsOf<IsCommand>());
// B: after the window itself, its captions and unit captions.
constexpr auto kCaptions = MembersOf(RowsOf<IsCaption>());
// C: the text boxes and boxed results.
constexpr auto kBoxes = MembersOf(RowsOf<IsFramed>());
// D: the results and the day note.
constexpr auto kResults = MembersOf(RowsOf<IsResult>());
// E: the lists, in the order of their print labels.
constexpr auto kLists = [] {
    Members<kPrintLabelRows.size()> lists{};
    std::ranges::transform(kPrintLabelCopies, lists.begin(),
                           [](const auto& copy) { return ControlMember(copy.first); });
    return lists;
}();
// F: the print labels.
constexpr auto kPrintLabels = MembersOf(kPrintLabelRows);

struct PrintLookGroup {
    PaperChange change;
    std::span<const ControlMember> controls;
    bool windowFirst = false;  // the window itself changes before its controls
};

// The groups in the order they are applied, for paper and again, in the same order, after.
constexpr PrintLookGroup kPrintLook[] = {
    {PaperChange::Hidden, kCommands},       // A
    {PaperChange::White, kCaptions, true},  // B
    {PaperChange::Unframed, kBoxes},        // C
    {PaperChange::White, kResults},         // D
    {PaperChange::Hidden, kLists},          // E
    {PaperChange::Shown, kPrintLabels},     // F
};

constexpr bool FollowsConvert(const ControlMember& member) {
    return std::ranges::any_of(kLayout, [&](const LayoutRow& row) {
        return row.member == member && (row.flags & kFollowsConvert) != 0U;
    });
}

// The conversion inputs, which the test of "mt to m3 " shows or hides after printing, in that
// order: its lists as the lists come back, then its captions as they change; the lists among
// them are left to it when the lists come back.
constexpr auto kConversionInputs = [] {
    Members<std::ranges::count_if(
        kLayout, [](const LayoutRow& row) { return (row.flags & kFollowsConvert) != 0U; })>
        inputs{};
    std::size_t n = 0;
    for (const ControlMember& member : kLists) {
        if (FollowsConvert(member)) {
            inputs.at(n++) = member;
        }
    }
    for (const ControlMember& member : kCaptions) {
        if (FollowsConvert(member)) {
            inputs.at(n++) = member;
        }
    }
    return inputs;
}();

bool IsConversionInput(const ControlMember& member) {
    return std::ranges::find(kConversionInputs, member) != std::end(kConversionInputs);
}

Steps PrintLookGroups(QWidget* window, const C& c, bool forPrinting) {
    Steps steps;
    for (const PrintLookGroup& group : kPrintLook) {
        if (group.windowFirst) {
            steps.push_back(PaperChangeStep(window, group.change, forPrinting));
        }
        for (const ControlMember& member : group.controls) {
            if (!forPrinting && group.change == PaperChange::Hidden && IsConversionInput(member)) {
                continue;
            }
            steps.push_back(
                PaperChangeStep(detail::WidgetOf(c, member), group.change, forPrinting));
        }
    }
    return steps;
}

}  // namespace

std::vector<MainWindow::PrintLookStep> MainWindow::enterPrintLook() {
    const C& c = *controls_;
    Steps steps;
    for (const auto& [list, label] : kPrintLabelCopies) {
        steps.emplace_back([from = c.*list, to = c.*label] { to->setText(from->currentText()); });
    }
    for (PrintLookStep& step : PrintLookGroups(this, c, true)) {
        steps.push_back(std::move(step));
    }
    return steps;
}

std::vector<MainWindow::PrintLookStep> MainWindow::leavePrintLook() {
    const C& c = *controls_;
    Steps steps = PrintLookGroups(this, c, false);
    // The one step that looks at a check box; the six after it follow what it found.
    auto convertOn = std::make_shared<std::optional<bool>>();
    steps.emplace_back([convertOn, box = c.convert] { *convertOn = box->isChecked(); });
    for (const ControlMember& member : kConversionInputs) {
        steps.emplace_back([convertOn, w = detail::WidgetOf(c, member)] {
            if (convertOn->has_value()) {
                w->setVisible(**convertOn);
            }
        });
    }
    return steps;
}

}  // namespace ladomer::gui
