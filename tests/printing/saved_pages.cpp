// The pages the tests' printers saved, as files of one folder, read back with poppler's tools.
#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#endif

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <stdexcept>

#include "private_printer.h"

namespace ladomer::printing::testing {
namespace fs = std::filesystem;

namespace {

#ifdef _WIN32
// The Linux host's file name of a Windows path, and the other way round, from wine.
QString HostFileName(const fs::path& path) {
    using UnixFileName = char* (*)(const wchar_t*);
    // This function is an export of wine's own kernel32, so it is looked up at run time instead of
    // linked. Windows itself lacks it and the lookup gives null, which ends in the same exception
    // as a path that wine cannot map.
    const auto unixFileName = reinterpret_cast<UnixFileName>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name")));
    char* name = unixFileName != nullptr ? unixFileName(path.wstring().c_str()) : nullptr;
    if (name == nullptr) {
        throw std::runtime_error("no host file name for " + path.string() + " (not under wine?)");
    }
    const QString result = QString::fromUtf8(name);
    // The name lies on the process heap and is this function's to free, which may happen only
    // after fromUtf8 has copied it into result.
    HeapFree(GetProcessHeap(), 0, name);
    return result;
}

fs::path WindowsFileName(const char* hostName) {
    using DosFileName = wchar_t* (*)(const char*);
    const auto dosFileName = reinterpret_cast<DosFileName>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleA("kernel32.dll"), "wine_get_dos_file_name")));
    wchar_t* name = dosFileName != nullptr ? dosFileName(hostName) : nullptr;
    if (name == nullptr) {
        throw std::runtime_error(std::string("no Windows file name for ") + hostName);
    }
    fs::path result(name);
    HeapFree(GetProcessHeap(), 0, name);
    return result;
}

QString Argument(const fs::path& pdf) {
    return HostFileName(pdf);
}

QByteArray ReadAll(const fs::path& file) {
    QFile in(QString::fromStdWString(file.wstring()));
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

// The tools are the host's. wine starts a host program but can neither wait for it nor hand
// it pipes: a host shell runs the tool with its output going to a file, renamed once complete.
QByteArray Run(const char* program, const QStringList& arguments) {
    // Together with the process id, this counter keeps the files of one run apart from those of
    // earlier runs and of test processes running at the same time.
    static int runs = 0;
    const fs::path out =
        fs::temp_directory_path() /
        ("ladomer-tool-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(++runs));
    const fs::path failed = fs::path(out).concat(".failed");
    // In the script $1 is the output path; after the shift, "$@" is the tool with its arguments,
    // each passed on whole even with spaces in it. The output grows in .part and takes its final
    // name only when the tool exits with 0, so the file at `out` is complete as soon as it exists.
    // Otherwise the error text becomes .failed.
    const QString script = QStringLiteral(
        "o=$1; shift; \"$@\" >\"$o.part\" 2>\"$o.err\" && mv \"$o.part\" \"$o\" || "
        "mv \"$o.err\" \"$o.failed\"");
    const QStringList shell =
        QStringList{"-c", script, "sh", HostFileName(out), QString::fromUtf8(program)} + arguments;
    if (!QProcess::startDetached(QString::fromStdWString(WindowsFileName("/bin/sh").wstring()),
                                 shell)) {
        throw std::runtime_error(std::string(program) + " did not start");
    }
    // Either file ends the wait, which lasts at most 3000 rounds of 20 ms, about a minute.
    for (int i = 0; i < 3000 && !fs::exists(out) && !fs::exists(failed); ++i) {
        Sleep(20);
    }
    // A failed tool and a timeout both end here. After a timeout there is no .failed file: ReadAll
    // then gives an empty text and remove does nothing.
    if (!fs::exists(out)) {
        const std::string error = ReadAll(failed).toStdString();
        fs::remove(failed);
        throw std::runtime_error(std::string(program) + " failed: " + error);
    }
    const QByteArray output = ReadAll(out);
    fs::remove(out);
    return output;
}
#else
QByteArray Run(const char* program, const QStringList& arguments) {
    QProcess process;
    process.start(QString::fromUtf8(program), arguments);
    // waitForFinished is false both when the tool could not be started and when it is still
    // running after 60 s. exitStatus is asked before exitCode because the code means nothing after
    // a crash.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        throw std::runtime_error(std::string(program) +
                                 " failed: " + process.readAllStandardError().toStdString());
    }
    return process.readAllStandardOutput();
}

QString Argument(const fs::path& pdf) {
    return QString::fromStdString(pdf.string());
}
#endif

}  // namespace

std::set<fs::path> SavedJobs(const fs::path& folder) {
    std::set<fs::path> jobs;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const auto name = entry.path().filename().string();
        if (name.starts_with("job-") && name.ends_with(".pdf")) {
            jobs.insert(entry.path());
        }
    }
    return jobs;
}

std::vector<fs::path> FreshJobs(const fs::path& folder, std::set<fs::path>& seen) {
    std::vector<fs::path> fresh;
    for (const auto& job : SavedJobs(folder)) {
        // insert reports true only for a path not yet in the set, so this one call both picks out
        // the new jobs and marks them as seen.
        if (seen.insert(job).second) {
            fresh.push_back(job);
        }
    }
    // Sorts by number, not by text: the stem of job-10.pdf is "job-10", substr(4) leaves "10", and
    // 10 comes after 9. stoi throws when no digits follow the dash.
    std::sort(fresh.begin(), fresh.end(), [](const fs::path& a, const fs::path& b) {
        const auto number = [](const fs::path& p) {
            return std::stoi(p.stem().string().substr(4));
        };
        return number(a) < number(b);
    });
    return fresh;
}

int PageCount(const fs::path& pdf) {
    const QString info = QString::fromUtf8(Run(LADOMER_PDFINFO, {Argument(pdf)}));
    for (const QString& line : info.split('\n')) {
        // The label is six characters long, so "Pages:   2" leaves "   2", which is trimmed and
        // read as 2.
        if (line.startsWith("Pages:")) {
            return line.mid(6).trimmed().toInt();
        }
    }
    throw std::runtime_error("pdfinfo gave no page count");
}

QSizeF PageSize(const fs::path& pdf) {
    const QString info = QString::fromUtf8(Run(LADOMER_PDFINFO, {Argument(pdf)}));
    // "Page size:      612 x 792 pts (letter)"
    static const QRegularExpression size(R"(^Page size:\s+([\d.]+) x ([\d.]+) pts)",
                                         QRegularExpression::MultilineOption);
    // MultilineOption lets ^ match at the start of each line, as the size stands in the middle of
    // the output. The sample line above gives 612 by 792.
    const QRegularExpressionMatch match = size.match(info);
    if (!match.hasMatch()) {
        throw std::runtime_error("pdfinfo gave no page size");
    }
    return {match.captured(1).toDouble(), match.captured(2).toDouble()};
}

std::string PageText(const fs::path& pdf, int page) {
    const QString number = QString::number(page);
    // The same number as first and last page limits the output to that page, and the closing "-"
    // sends the text to standard output, where Run collects it.
    return Run(LADOMER_PDFTOTEXT, {"-f", number, "-l", number, "-layout", Argument(pdf), "-"})
        .toStdString();
}

QImage PageImage(const fs::path& pdf, int dpi) {
    // Without an output name pdftoppm writes the picture to standard output. At 144 dpi a page 612
    // pt wide becomes 612 / 72 * 144 = 1224 pixels wide.
    const QByteArray png = Run(LADOMER_PDFTOPPM, {"-f", "1", "-l", "1", "-r", QString::number(dpi),
                                                  "-png", Argument(pdf)});
    QImage image;
    if (!image.loadFromData(png, "PNG")) {
        throw std::runtime_error("pdftoppm gave no picture");
    }
    // One fixed pixel format, whatever kind of PNG the tool wrote, lets callers compare pixels
    // directly.
    return image.convertToFormat(QImage::Format_RGB32);
}

}  // namespace ladomer::printing::testing
