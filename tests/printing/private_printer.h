// The printing tests' view of their private print scheduler (started by the CTest fixture):
// the pages its PDF printer saved, read back as text and as pictures, and a way to make the
// scheduler unreachable for this process.
#pragma once

#include <QImage>
#include <QSizeF>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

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

/// Number of pages of a PDF file.
int pageCount(const std::filesystem::path& pdf);
/// The size of a PDF file's first page in points, as pdfinfo gives it.
QSizeF pageSize(const std::filesystem::path& pdf);
/// The paper that the job which saved `pdf` asked the scheduler for (its "media" attribute),
/// empty when it named none.
std::string jobMedia(const std::filesystem::path& pdf);
/// The text of one page of a PDF file (by default the first), in reading order.
std::string pageText(const std::filesystem::path& pdf, int page = 1);
/// The first page rendered at `dpi` dots per inch (pdftoppm).
QImage pageImage(const std::filesystem::path& pdf, int dpi);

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

}  // namespace ladomer::printing::testing
