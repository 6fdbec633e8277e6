// Times File, "Print" and File, "Print Log" from the command to the job accepted by the print
// scheduler (the print commands return then), and the print look alone without a printer.
// Prints only where CUPS_SERVER points: run it through run.sh.
#include <cups/cups.h>

#include <QAbstractButton>
#include <QApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "ladomer/core/ports.h"
#include "ladomer/gui/main_window.h"
#include "ladomer/printing/printing.h"

namespace {

using namespace ladomer;

struct CountedBoxes final : core::MessageBoxes {
    int shown = 0;
    void showOk(std::string_view, std::string_view) override { ++shown; }
    bool askYesNo(std::string_view, std::string_view) override { return true; }
};

struct NoPrinter final : printing::PrintWindowOperation {
    void print(QWidget&) override {}
};

// Lets the scheduler finish the earlier jobs, so that each run meets an idle printer.
void WaitForIdleScheduler() {
    for (;;) {
        cups_job_t* jobs = nullptr;
        const int active =
            cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, nullptr, 0, CUPS_WHICHJOBS_ACTIVE);
        cupsFreeJobs(active, jobs);
        if (active <= 0) {
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

void Report(const char* what, std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    const auto at = [&](double q) {
        return ms[static_cast<std::size_t>(q * double(ms.size() - 1))];
    };
    std::printf("%-36s runs %3zu  min %7.1f  median %7.1f  p90 %7.1f  max %7.1f ms\n", what,
                ms.size(), ms.front(), at(0.5), at(0.9), ms.back());
}

std::vector<double> TimeRuns(int runs, bool idleFirst, const std::function<void()>& command) {
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        if (idleFirst) {
            WaitForIdleScheduler();
        }
        const auto start = std::chrono::steady_clock::now();
        command();
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
    }
    return ms;
}

}  // namespace

int main(int argc, char** argv) {
    if (std::getenv("CUPS_SERVER") == nullptr) {
        std::fprintf(stderr, "print_bench: CUPS_SERVER is not set; run bench/printing/run.sh\n");
        return 2;
    }
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 50;
    QApplication app(argc, argv);

    gui::MainWindow form;
    core::ReadingSheet& sheet = form.sheet();
    for (const auto& [field, text] : {std::pair{core::Field::PreviousHour, "08"},
                                      {core::Field::PreviousMinute, "00"},
                                      {core::Field::PreviousOnBoard, "200"},
                                      {core::Field::CurrentHour, "10"},
                                      {core::Field::CurrentMinute, "30"},
                                      {core::Field::CurrentOnBoard, "300"},
                                      {core::Field::Rate, "40"},
                                      {core::Field::RateUnit, "mt/h"}}) {
        sheet.setText(field, text);
    }
    form.findChild<QAbstractButton*>("Check1")->click();
    form.findChild<QAbstractButton*>("Check3")->click();
    // A full log window: eleven entries, each a spacer and an entry line.
    for (int i = 0; i < 11; ++i) {
        form.log().printLine("");
        form.log().printLine(std::to_string(8 + i) + ":00   " + std::to_string(200 + 50 * i) +
                             " mt   50 mt/h");
    }

    CountedBoxes boxes;
    printing::DefaultPrinterOperation printer;
    NoPrinter noPrinter;
    // One run of each first: fonts, the printer's details and the scheduler's caches warm up.
    printing::PrintSheet(form, boxes, printer);
    printing::PrintLog(form.log(), boxes, printer);

    Report("Print, command to job accepted",
           TimeRuns(runs, true, [&] { printing::PrintSheet(form, boxes, printer); }));
    Report("Print Log, command to job accepted",
           TimeRuns(runs, true, [&] { printing::PrintLog(form.log(), boxes, printer); }));
    Report("Print, print look only (no printer)",
           TimeRuns(runs, false, [&] { printing::PrintSheet(form, boxes, noPrinter); }));
    WaitForIdleScheduler();
    if (boxes.shown != 0) {
        std::fprintf(stderr, "print_bench: %d printer failures\n", boxes.shown);
        return 1;
    }
    return 0;
}
