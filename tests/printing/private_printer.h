// The printing tests' view of their private print scheduler (started by the CTest fixture):
// the pages its PDF printer saved, read back as text and as pictures, and a way to make the
// scheduler unreachable for this process. On Windows, where the tests have no print scheduler,
// the private printer is PagePrinter: the program's page saved as a PDF file.
#pragma once

#include <QImage>
#include <QSizeF>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "ladomer/printing/printing.h"

namespace ladomer::printing::testing {

/// The PDF files the private printer saves, one per job.
class PrivatePrinter {
public:
    /// Remembers the jobs already saved; later calls of newJobs() report only newer ones.
    PrivatePrinter();

    /// Waits until the scheduler has no job left to do, then returns the files of the jobs
    /// saved since the last call (or since construction), oldest first.
    std::vector<std::filesystem::path> newJobs();

private:
    std::filesystem::path out_;
    std::set<std::filesystem::path> seen_;
};

#ifdef _WIN32
/// The page DefaultPrinterOperation draws, on a PDF printer with the page of the Linux tests'
/// virtual printer (A4, printable area 18 pt in from left and right, 36 pt from top and
/// bottom), saved where PrivatePrinter finds it.
class PagePrinter final : public PrintWindowOperation {
public:
    void print(QWidget& window) override;
};
#else
/// The real operation, printing through the private scheduler.
using PagePrinter = DefaultPrinterOperation;
#endif

/// The saved jobs (job-<number>.pdf) in `folder`.
std::set<std::filesystem::path> SavedJobs(const std::filesystem::path& folder);
/// The saved jobs in `folder` not yet in `seen`, oldest first; adds them to `seen`.
std::vector<std::filesystem::path> FreshJobs(const std::filesystem::path& folder,
                                             std::set<std::filesystem::path>& seen);

/// Number of pages of a PDF file.
int PageCount(const std::filesystem::path& pdf);
/// The size of a PDF file's first page in points, as pdfinfo gives it.
QSizeF PageSize(const std::filesystem::path& pdf);
/// The text of one page of a PDF file (by default the first), in reading order.
std::string PageText(const std::filesystem::path& pdf, int page = 1);
/// The first page rendered at `dpi` dots per inch (pdftoppm).
QImage PageImage(const std::filesystem::path& pdf, int dpi);

#ifndef _WIN32
/// The paper that the job which saved `pdf` asked the scheduler for (its "media" attribute),
/// empty when it named none.
std::string JobMedia(const std::filesystem::path& pdf);

/// While it lives, this process's print clients look for the scheduler on a socket where none
/// listens, as when the scheduler has stopped.
class SchedulerAway {
public:
    SchedulerAway();
    ~SchedulerAway();
    SchedulerAway(const SchedulerAway&) = delete;
    SchedulerAway& operator=(const SchedulerAway&) = delete;
};

/// While it lives, this process's default destination is `printer` (which may not exist).
class DefaultDestination {
public:
    explicit DefaultDestination(const std::string& printer);
    ~DefaultDestination();
    DefaultDestination(const DefaultDestination&) = delete;
    DefaultDestination& operator=(const DefaultDestination&) = delete;
};

/// While it lives, this process has no printer: the scheduler is away.
using NoPrinter = SchedulerAway;
#else
/// Whether this run prints through wine's print spooler to the private scheduler, whose folder
/// of saved jobs LADOMER_PRINT_OUT names (its PostScript printers read back as PDF files).
bool ThroughSpooler();

/// The Windows tests' system has no printer at all (nor may it: they would print on it); this
/// checks that it has none, and throws if it has one.
class NoPrinter {
public:
    NoPrinter();
};
#endif

}  // namespace ladomer::printing::testing
