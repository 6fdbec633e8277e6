// The Windows tests' printer: the program's own page, drawn by PrintWindowOn, saved as PDF files
// in a folder of this process; or, in the runs with a print spooler, the jobs wine's spooler gave
// the private scheduler.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>
#include <QtGlobal>
#include <chrono>
#include <stdexcept>
#include <system_error>
#include <thread>

#include "private_printer.h"

namespace ladomer::printing::testing {
namespace fs = std::filesystem;

namespace {

class PageFolder {
public:
    PageFolder()
        : path_(fs::temp_directory_path() /
                ("ladomer-pages-" + std::to_string(GetCurrentProcessId()))) {
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~PageFolder() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    PageFolder(const PageFolder&) = delete;
    PageFolder& operator=(const PageFolder&) = delete;

    const fs::path& path() const { return path_; }
    fs::path next() { return path_ / ("job-" + std::to_string(++jobs_) + ".pdf"); }

private:
    fs::path path_;
    int jobs_ = 0;
};

PageFolder& Pages() {
    static PageFolder folder;
    return folder;
}

// The scheduler's folder of saved jobs, as a Windows path, in the runs with a print spooler.
fs::path SpoolerFolder() {
    return qEnvironmentVariable("LADOMER_PRINT_OUT").toStdWString();
}

}  // namespace

bool ThroughSpooler() {
    return !SpoolerFolder().empty();
}

PrivatePrinter::PrivatePrinter()
    : out_(ThroughSpooler() ? SpoolerFolder() : Pages().path()), seen_(SavedJobs(out_)) {}

std::vector<fs::path> PrivatePrinter::newJobs() {
    if (ThroughSpooler()) {
        // The scheduler's printer saves a job a moment after the spooler has handed it over:
        // the folder is read once it has held the same jobs for a while.
        using namespace std::chrono_literals;
        constexpr auto kQuiet = 2s;
        constexpr auto kLongest = 60s;
        const auto start = std::chrono::steady_clock::now();
        auto changed = start;
        std::size_t count = SavedJobs(out_).size();
        while (std::chrono::steady_clock::now() - changed < kQuiet &&
               std::chrono::steady_clock::now() - start < kLongest) {
            std::this_thread::sleep_for(100ms);
            if (const std::size_t now = SavedJobs(out_).size(); now != count) {
                count = now;
                changed = std::chrono::steady_clock::now();
            }
        }
    }
    return FreshJobs(out_, seen_);
}

void PagePrinter::print(QWidget& window) {
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(Pages().next().string()));
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                      QMarginsF(18, 36, 18, 36), QPageLayout::Point));
    PrintWindowOn(printer, window);
}

NoPrinter::NoPrinter() {
    if (ThroughSpooler()) {
        throw std::runtime_error("the run has a print spooler with printers");
    }
    if (!QPrinterInfo::availablePrinters().isEmpty()) {
        throw std::runtime_error("the tests' system has a printer: they would print on it");
    }
}

}  // namespace ladomer::printing::testing
