/*
 * Points the whole test process at a private CUPS scheduler before main runs, then lets tests
 * collect what was printed there. A PrivatePrinter remembers the jobs already saved when it is
 * made, and newJobs() waits for the queue to empty before returning the later ones. The two guard
 * types change the environment, which the process shares, so their effect lasts as long as they
 * live and reaches every test code running meanwhile.
 */
#include "private_printer.h"

#include <cups/cups.h>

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
    // Relies on kSchedulerDir being defined above: within one file, globals are initialised in
    // order.
    setenv("CUPS_SERVER", (kSchedulerDir / "cups.sock").c_str(), 1);
    // Nor the machine's client settings (its default destination among them).
    setenv("CUPS_SERVERROOT", (kSchedulerDir / "etc").c_str(), 1);
    unsetenv("LPDEST");
    unsetenv("PRINTER");
    return true;
}();

fs::path OutFolder() {
    if (!fs::is_directory(kSchedulerDir / "out")) {
        throw std::runtime_error(
            "the private print scheduler is not running: run these tests with ctest");
    }
    return kSchedulerDir / "out";
}

int ActiveJobs() {
    cups_job_t* jobs = nullptr;
    // No printer name and 0 for "my jobs" ask for the jobs of all printers and users; a failure
    // gives a negative count.
    const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, nullptr, 0, CUPS_WHICHJOBS_ACTIVE);
    cupsFreeJobs(count, jobs);
    if (count < 0) {
        throw std::runtime_error(std::string("print scheduler: ") + cupsLastErrorString());
    }
    return count;
}

void ResetServer() {
    // libcups keeps the server it found for the thread; this makes it read CUPS_SERVER again.
    cupsSetServer(nullptr);
}

}  // namespace

// out_ must be declared before seen_ in the class, as it is read here.
PrivatePrinter::PrivatePrinter() : out_(OutFolder()), seen_(SavedJobs(out_)) {}

std::vector<fs::path> PrivatePrinter::newJobs() {
    using namespace std::chrono_literals;
    const auto deadline = std::chrono::steady_clock::now() + 60s;
    while (ActiveJobs() > 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            throw std::runtime_error("print scheduler: jobs still pending after 60 s");
        }
        std::this_thread::sleep_for(20ms);
    }
    return FreshJobs(out_, seen_);
}

std::string JobMedia(const fs::path& pdf) {
    // Drops the first four characters of the file name: a stem such as "job-12" gives job 12.
    const std::string uri = "ipp://localhost/jobs/" + pdf.stem().string().substr(4);
    ipp_t* request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri.c_str());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
                 cupsUser());
    // cupsDoRequest() frees the request itself; only the response is left to delete.
    ipp_t* response = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/jobs/");
    if (response == nullptr) {
        throw std::runtime_error(std::string("print scheduler: ") + cupsLastErrorString());
    }
    std::string media;
    if (ipp_attribute_t* found = ippFindAttribute(response, "media", IPP_TAG_ZERO)) {
        const char* value = ippGetString(found, 0, nullptr);
        // Copied, because the value belongs to the response deleted below.
        media = value != nullptr ? value : "";
    }
    ippDelete(response);
    return media;
}

SchedulerAway::SchedulerAway() {
    setenv("CUPS_SERVER", (kSchedulerDir / "nobody-listens.sock").c_str(), 1);
    ResetServer();
}

SchedulerAway::~SchedulerAway() {
    // Sets the private socket again rather than the earlier value, so two of these must not
    // overlap.
    setenv("CUPS_SERVER", (kSchedulerDir / "cups.sock").c_str(), 1);
    ResetServer();
}

DefaultDestination::DefaultDestination(const std::string& printer) {
    setenv("LPDEST", printer.c_str(), 1);
}

DefaultDestination::~DefaultDestination() {
    unsetenv("LPDEST");
}

}  // namespace ladomer::printing::testing
