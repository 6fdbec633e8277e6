// The Windows tests' printer: the program's own page, drawn by PrintWindowOn, saved as PDF files
// in a folder of this process.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>
#include <stdexcept>
#include <system_error>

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

}  // namespace

PrivatePrinter::PrivatePrinter() : out_(Pages().path()), seen_(SavedJobs(out_)) {}

std::vector<fs::path> PrivatePrinter::newJobs() {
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
    if (!QPrinterInfo::availablePrinters().isEmpty()) {
        throw std::runtime_error("the tests' system has a printer: they would print on it");
    }
}

}  // namespace ladomer::printing::testing
