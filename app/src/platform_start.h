// Watches the creation of the application object: when Qt's platform plugin cannot reach its
// display, the program says so in one line on stderr and exits with status 1, instead of Qt's
// several lines of advice and an abort.
#pragma once

namespace ladomer::app {

/// While alive, Qt's messages are held back; a failed platform start ends the program with
/// "ladomer: cannot open display ...". Call started() once the QApplication exists: the held
/// messages are then passed on as if they had never been held.
class PlatformStartGuard {
public:
    PlatformStartGuard();
    ~PlatformStartGuard();
    PlatformStartGuard(const PlatformStartGuard&) = delete;
    PlatformStartGuard& operator=(const PlatformStartGuard&) = delete;

    void started();

private:
    bool active_ = false;
};

}  // namespace ladomer::app
