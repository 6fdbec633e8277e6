// Enters readings one after another through the real main window, as the officer does: the
// current time and quantity filled in, "Enter next time" clicked, the confirmation answered Yes
// (the program shows the log, draws the entry and hides the log again), the events handled.
// Reports the mean time of one entry over ranges of entries, the resident memory at the ends of
// those ranges, one paint of the shown log at the end, and the memory after an entry with a very
// long quantity.
//   log_bench [entries]      (default 3000)
#include <QAbstractButton>
#include <QApplication>
#include <QWidget>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "ladomer/app/program.h"
#include "ladomer/core/reading_sheet.h"
#include "ladomer/gui/log_view_host.h"
#include "ladomer/gui/main_window.h"
#include "ladomer/gui/message_box.h"

namespace {

using namespace ladomer;
using Clock = std::chrono::steady_clock;

double ResidentMib() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) {
            return static_cast<double>(std::strtol(line.c_str() + 6, nullptr, 10)) / 1024.0;
        }
    }
    return -1;
}

double MsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// One reading entered: its inputs filled in, then the button clicked and the events handled.
double EnterReading(gui::MainWindow& form, int n, const std::string& quantity) {
    core::ReadingSheet& sheet = form.sheet();
    sheet.setText(core::Field::CurrentHour, std::to_string(n % 24));
    sheet.setText(core::Field::CurrentMinute, std::to_string(n % 60));
    sheet.setText(core::Field::CurrentOnBoard, quantity);
    sheet.setText(core::Field::Rate, std::to_string(100 + n % 900));
    auto* button = form.findChild<QAbstractButton*>("Command1");
    const auto start = Clock::now();
    button->click();
    QApplication::processEvents();
    return MsSince(start);
}

}  // namespace

int main(int argc, char** argv) {
    const int entries = argc > 1 ? std::max(20, std::atoi(argv[1])) : 3000;
    QApplication app(argc, argv);
    int questions = 0;
    gui::SetMessageAnswerer([&](const gui::MessageRequest& request) {
        questions += request.yesNo ? 1 : 0;
        if (!request.yesNo) {
            std::fprintf(stderr, "log_bench: unexpected message \"%s\"\n", request.text.c_str());
            std::exit(1);
        }
        return true;
    });
    app::Program program;
    program.show();
    gui::MainWindow& form = program.mainWindow();
    QApplication::processEvents();
    std::printf("resident at start %8.1f MiB\n", ResidentMib());

    struct Range {
        int first;
        int last;
    };
    std::vector<Range> ranges = {{1, 20}, {201, 220}, {entries - 19, entries}};
    std::vector<double> ms(static_cast<std::size_t>(entries) + 1);
    std::size_t next = 0;
    for (int n = 1; n <= entries; ++n) {
        ms[static_cast<std::size_t>(n)] =
            EnterReading(form, n, std::to_string(1000 + (n * 37) % 90000));
        while (next < ranges.size() && ranges[next].last == n) {
            double sum = 0;
            for (int k = ranges[next].first; k <= n; ++k) {
                sum += ms[static_cast<std::size_t>(k)];
            }
            std::printf("entries %4d-%-4d  mean %7.2f ms   resident after %8.1f MiB\n",
                        ranges[next].first, n, sum / (n - ranges[next].first + 1), ResidentMib());
            ++next;
        }
    }

    // "Show Log " held: the log shown and painted once.
    gui::LogViewHost& log = form.log();
    auto start = Clock::now();
    log.show();
    log.window()->repaint();
    QApplication::processEvents();
    const double paint = MsSince(start);
    log.hide();
    QApplication::processEvents();
    std::printf("log shown and painted at %d entries %7.2f ms\n", entries, paint);

    const double longEntry = EnterReading(form, entries + 1, std::string(32767, '9'));
    std::printf("one entry with a 32,767-digit quantity %7.2f ms   resident after %8.1f MiB\n",
                longEntry, ResidentMib());
    if (questions != entries + 1) {
        std::fprintf(stderr, "log_bench: %d confirmations for %d entries\n", questions,
                     entries + 1);
        return 1;
    }
    return 0;
}
