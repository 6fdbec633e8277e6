#include "private_printer.h"

#include <cups/cups.h>

#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <chrono>
#include <cstdlib>
#include <stdexcept>
#include <thread>

namespace ladomer::printing::testing {
namespace fs = std::filesystem;

namespace {

const fs::path kSchedulerDir = LADOMER_PRINT_SCHEDULER_DIR;

// Set before main, so that nothing in a test process ever reaches the machine's own printers.
const bool kUsesPrivateScheduler = [] {
    setenv("CUPS_SERVER", (kSchedulerDir / "cups.sock").c_str(), 1);
    // Nor the machine's client settings (its default destination among them).
    setenv("CUPS_SERVERROOT", (kSchedulerDir / "etc").c_str(), 1);
    unsetenv("LPDEST");
    unsetenv("PRINTER");
    return true;
}();

fs::path outFolder() {
    if (!fs::is_directory(kSchedulerDir / "out")) {
        throw std::runtime_error(
            "the private print scheduler is not running: run these tests with ctest");
    }
    return kSchedulerDir / "out";
}

std::set<fs::path> savedJobs(const fs::path& out) {
    std::set<fs::path> jobs;
    for (const auto& entry : fs::directory_iterator(out)) {
        const auto name = entry.path().filename().string();
        if (name.starts_with("job-") && name.ends_with(".pdf")) {
            jobs.insert(entry.path());
        }
    }
    return jobs;
}

int activeJobs() {
    cups_job_t* jobs = nullptr;
    const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, nullptr, 0, CUPS_WHICHJOBS_ACTIVE);
    cupsFreeJobs(count, jobs);
    if (count < 0) {
        throw std::runtime_error(std::string("print scheduler: ") + cupsLastErrorString());
    }
    return count;
}

QByteArray run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        throw std::runtime_error((program + " failed: ").toStdString() +
                                 process.readAllStandardError().toStdString());
    }
    return process.readAllStandardOutput();
}

void resetServer() {
    // libcups keeps the server it found for the thread; this makes it read CUPS_SERVER again.
    cupsSetServer(nullptr);
}

}  // namespace

PrivatePrinter::PrivatePrinter() : out_(outFolder()), seen_(savedJobs(out_)) {}

std::vector<fs::path> PrivatePrinter::newJobs() {
    using namespace std::chrono_literals;
    const auto deadline = std::chrono::steady_clock::now() + 60s;
    while (activeJobs() > 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            throw std::runtime_error("print scheduler: jobs still pending after 60 s");
        }
        std::this_thread::sleep_for(20ms);
    }
    std::vector<fs::path> fresh;
    for (const auto& job : savedJobs(out_)) {
        if (seen_.insert(job).second) {
            fresh.push_back(job);
        }
    }
    std::sort(fresh.begin(), fresh.end(), [](const fs::path& a, const fs::path& b) {
        const auto number = [](const fs::path& p) {
            return std::stoi(p.stem().string().substr(4));
        };
        return number(a) < number(b);
    });
    return fresh;
}

int pageCount(const fs::path& pdf) {
    const QString info = QString::fromUtf8(run("pdfinfo", {QString::fromStdString(pdf.string())}));
    for (const QString& line : info.split('\n')) {
        if (line.startsWith("Pages:")) {
            return line.mid(6).trimmed().toInt();
        }
    }
    throw std::runtime_error("pdfinfo gave no page count");
}

QSizeF pageSize(const fs::path& pdf) {
    const QString info = QString::fromUtf8(run("pdfinfo", {QString::fromStdString(pdf.string())}));
    // "Page size:      612 x 792 pts (letter)"
    static const QRegularExpression size(R"(^Page size:\s+([\d.]+) x ([\d.]+) pts)",
                                         QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = size.match(info);
    if (!match.hasMatch()) {
        throw std::runtime_error("pdfinfo gave no page size");
    }
    return {match.captured(1).toDouble(), match.captured(2).toDouble()};
}

std::string jobMedia(const fs::path& pdf) {
    const std::string uri = "ipp://localhost/jobs/" + pdf.stem().string().substr(4);
    ipp_t* request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri.c_str());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
                 cupsUser());
    ipp_t* response = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/jobs/");
    if (response == nullptr) {
        throw std::runtime_error(std::string("print scheduler: ") + cupsLastErrorString());
    }
    std::string media;
    if (ipp_attribute_t* found = ippFindAttribute(response, "media", IPP_TAG_ZERO)) {
        const char* value = ippGetString(found, 0, nullptr);
        media = value != nullptr ? value : "";
    }
    ippDelete(response);
    return media;
}

std::string pageText(const fs::path& pdf, int page) {
    const QString number = QString::number(page);
    return run("pdftotext",
               {"-f", number, "-l", number, "-layout", QString::fromStdString(pdf.string()), "-"})
        .toStdString();
}

QImage pageImage(const fs::path& pdf, int dpi) {
    const QByteArray png = run("pdftoppm", {"-f", "1", "-l", "1", "-r", QString::number(dpi),
                                            "-png", QString::fromStdString(pdf.string())});
    QImage image;
    if (!image.loadFromData(png, "PNG")) {
        throw std::runtime_error("pdftoppm gave no picture");
    }
    return image.convertToFormat(QImage::Format_RGB32);
}

SchedulerAway::SchedulerAway() {
    setenv("CUPS_SERVER", (kSchedulerDir / "nobody-listens.sock").c_str(), 1);
    resetServer();
}

SchedulerAway::~SchedulerAway() {
    setenv("CUPS_SERVER", (kSchedulerDir / "cups.sock").c_str(), 1);
    resetServer();
}

DefaultDestination::DefaultDestination(const std::string& printer) {
    setenv("LPDEST", printer.c_str(), 1);
}

DefaultDestination::~DefaultDestination() {
    unsetenv("LPDEST");
}

}  // namespace ladomer::printing::testing
