/*
 * Works out what a command does by running the core's own code on a copy of the sheet, and puts
 * into words how two states differ. RunModel copies the starting state into its outcome, then
 * gives the command a box recorder and a log that both work on that copy. Each box is therefore
 * stored with the state reached when it was shown. Answers are used by position, so a caller can
 * run the command again from the same start with one more answer and follow it box by box.
 */
#include "model.h"

#include <string_view>

#include "ladomer/about/fixed_texts.h"
#include "ladomer/core/commands.h"
#include "ladomer/core/fixed_texts.h"
#include "ladomer/printing/fixed_texts.h"

namespace ladomer::monkey {

namespace {

using core::Field;

// The boxes a command shows, each answered from the list and recorded with the state then.
class ModelBoxes final : public core::MessageBoxes {
public:
    ModelBoxes(const ModelState& state, const std::vector<bool>& answers, Outcome& out)
        : state_(state), answers_(answers), out_(out) {}

    void showOk(std::string_view text, std::string_view title) override {
        record(text, title, false);
    }
    bool askYesNo(std::string_view text, std::string_view title) override {
        return record(text, title, true);
    }

private:
    // The number of boxes recorded so far is the index of this box's answer, so an OK box uses up
    // a place in the answers too. With answers {false, true} the first box gets No, the second
    // Yes, and a third, past the end, Yes.
    bool record(std::string_view text, std::string_view title, bool yesNo) {
        const std::size_t i = out_.boxes.size();
        out_.boxes.push_back({{std::string(text), std::string(title), yesNo}, state_});
        return i >= answers_.size() || answers_[i];
    }

    // Refers to the outcome's own final state, which the command is still changing; record copies
    // it, so later changes leave the stored boxes alone.
    const ModelState& state_;
    const std::vector<bool>& answers_;
    Outcome& out_;
};

class ModelLog final : public core::LogSink {
public:
    explicit ModelLog(ModelState& state) : state_(state) {}
    void show() override {
        state_.logCreated = true;
        state_.logShown = true;
    }
    void hide() override { state_.logShown = false; }
    void printLine(std::string_view line) override {
        // A line written to the log brings it into being without showing it.
        state_.logCreated = true;
        state_.log.emplace_back(line);
    }

private:
    ModelState& state_;
};

}  // namespace

ModelState ModelState::Opening() {
    ModelState s;
    s.sheet.setText(Field::TargetCaption, core::kLoadingTarget);
    s.sheet.setText(Field::TimeToGoCaption, "Time to go");
    s.sheet.setText(Field::CompletionCaption, "Complition at");
    return s;
}

Outcome RunModel(Command command, const ModelState& before, const std::vector<bool>& answers,
                 PrinterMode printer) {
    Outcome out;
    // The command works on this copy, so the caller's state stays as it was and can be run from
    // again.
    out.final = before;
    ModelState& s = out.final;
    ModelBoxes boxes(s, answers, out);
    ModelLog log(s);
    const auto printFailures = [&] {
        // The policy: the failing step once more, then skipped; each failure says so.
        if (printer != PrinterMode::Accept) {
            // Two boxes take two places in the answers, though their answers are not looked at.
            // Refuse and Away look the same here.
            boxes.showOk(printing::kCheckPrinter, printing::kPrinterErrorTitle);
            boxes.showOk(printing::kCheckPrinter, printing::kPrinterErrorTitle);
        }
    };
    switch (command) {
        case Command::Calculate:
            core::RunCalculation(s.sheet, boxes);
            break;
        case Command::EnterNextTime:
            core::EnterNextTime(s.sheet, boxes, log);
            break;
        case Command::Print:
            printFailures();
            break;
        case Command::PrintLog:
            // Set before the failure boxes, so the state stored with each of them already has the
            // log created.
            s.logCreated = true;
            printFailures();
            break;
        case Command::SysInfo:
            // Holds only where no system information tool is installed; the watch skips the button
            // when it finds one.
            boxes.showOk(about::kSysInfoUnavailable, core::kAppTitle);
            break;
    }
    return out;
}

std::string Differences(const ModelState& shown, const ModelState& model) {
    std::string out;
    for (std::size_t i = 0; i < core::kFieldCount; ++i) {
        const auto f = static_cast<Field>(i);
        if (shown.sheet.text(f) != model.sheet.text(f)) {
            out += std::string(core::FieldName(f)) + " shows \"" + shown.sheet.text(f) +
                   "\", the model has \"" + model.sheet.text(f) + "\"\n";
        }
    }
    // For example, a true and b false for ConvertOn gives "ConvertOn is set in the window, clear
    // in the model".
    const auto flag = [&out](const char* name, bool a, bool b) {
        if (a != b) {
            out += std::string(name) + (a ? " is" : " is not") + " set in the window, " +
                   (b ? "set" : "clear") + " in the model\n";
        }
    };
    flag("PreviousLocked", shown.sheet.previousLocked(), model.sheet.previousLocked());
    flag("ConvertOn", shown.sheet.convertOn(), model.sheet.convertOn());
    flag("TimeToGoOn", shown.sheet.timeToGoOn(), model.sheet.timeToGoOn());
    flag("the log window's existence", shown.logCreated, model.logCreated);
    flag("the log shown", shown.logShown, model.logShown);
    if (shown.option != model.option) {
        out += "option " + std::to_string(shown.option) + " is selected, the model has " +
               std::to_string(model.option) + "\n";
    }
    if (shown.log != model.log) {
        out += "the log holds " + std::to_string(shown.log.size()) + " lines, the model " +
               std::to_string(model.log.size()) + "\n";
        for (std::size_t i = 0; i < shown.log.size() || i < model.log.size(); ++i) {
            const std::string a = i < shown.log.size() ? shown.log[i] : "(none)";
            const std::string b = i < model.log.size() ? model.log[i] : "(none)";
            if (a != b) {
                out.append("  line ").append(std::to_string(i + 1)).append(": \"").append(a);
                out.append("\", model \"").append(b).append("\"\n");
            }
        }
    }
    return out;
}

}  // namespace ladomer::monkey
