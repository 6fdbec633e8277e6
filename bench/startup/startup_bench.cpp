// Measures, from outside, how long a program takes from process start until its first window
// is mapped and painted on the X display, and its peak resident memory by then. Two programs
// are run alternately so that both see the same machine state.
//   startup_bench <runs> <program> <yardstick>
// Needs an X server whose root window is black (Xvfb -br); see run.sh.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

double now() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

long peakKib(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) {
            return std::strtol(line.c_str() + 6, nullptr, 10);
        }
    }
    return -1;
}

struct Sample {
    double seconds = -1;
    long peak = -1;
};

// Waits up to `timeout` seconds for the next map of a top-level window; 0 on timeout.
Window waitForMap(Display* display, double timeout) {
    const double end = now() + timeout;
    while (now() < end) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify && event.xmap.override_redirect == False) {
                return event.xmap.window;
            }
        }
        pollfd fd{ConnectionNumber(display), POLLIN, 0};
        poll(&fd, 1, 5);
    }
    return 0;
}

bool painted(Display* display, Window root, int x, int y) {
    XImage* image = XGetImage(display, root, x, y, 1, 1, AllPlanes, ZPixmap);
    if (image == nullptr) {
        return false;
    }
    const unsigned long pixel = XGetPixel(image, 0, 0);
    XDestroyImage(image);
    return pixel != BlackPixel(display, DefaultScreen(display));
}

Sample measure(Display* display, const char* program) {
    Window root = DefaultRootWindow(display);
    XSync(display, False);
    while (XPending(display) > 0) {
        XEvent discard;
        XNextEvent(display, &discard);
    }
    Sample sample;
    const double start = now();
    const pid_t pid = fork();
    if (pid == 0) {
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        execl(program, program, static_cast<char*>(nullptr));
        _exit(127);
    }
    const Window window = waitForMap(display, 20);
    XWindowAttributes a{};
    if (window != 0 && XGetWindowAttributes(display, window, &a) != 0) {
        // A point near the lower right corner: window background in both programs.
        const int x = a.x + a.width - 4;
        const int y = a.y + a.height - 4;
        const double end = now() + 20;
        while (now() < end) {
            if (painted(display, root, x, y)) {
                sample.seconds = now() - start;
                break;
            }
            usleep(200);
        }
    }
    usleep(300000);  // let the start settle before reading the high-water mark
    sample.peak = peakKib(pid);
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    usleep(100000);
    return sample;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? -1 : v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s <runs> <program> <yardstick>\n", argv[0]);
        return 2;
    }
    const int runs = std::atoi(argv[1]);
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "no X display\n");
        return 2;
    }
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);

    std::vector<double> times[2];
    std::vector<double> peaks[2];
    measure(display, argv[3]);  // warm the file cache for both before counting
    measure(display, argv[2]);
    for (int i = 0; i < 2 * runs; ++i) {
        const int which = i % 2;
        const Sample s = measure(display, argv[2 + which]);
        if (s.seconds < 0) {
            std::fprintf(stderr, "%s: no painted window\n", argv[2 + which]);
            return 1;
        }
        times[which].push_back(s.seconds * 1000);
        peaks[which].push_back(static_cast<double>(s.peak));
    }
    XCloseDisplay(display);

    const double t0 = median(times[0]);
    const double t1 = median(times[1]);
    const double m0 = median(peaks[0]);
    const double m1 = median(peaks[1]);
    std::printf("runs each:            %d\n", runs);
    std::printf("program   first paint %.1f ms (median), peak RSS %.0f KiB\n", t0, m0);
    std::printf("yardstick first paint %.1f ms (median), peak RSS %.0f KiB\n", t1, m1);
    std::printf("start ratio  %.3f (goal <= 1.10)\n", t0 / t1);
    std::printf("memory ratio %.3f (goal <= 1.15)\n", m0 / m1);
    return 0;
}
