// Measures, from outside, how long a program takes from process start until its first window
// is mapped and painted on the X display, its peak resident memory by then, and which image
// format plug-ins it has loaded by then. The program and its yardsticks are run in turn so
// that all see the same machine state.
//   startup_bench <runs> <program> <yardstick>...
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
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

double Now() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

long PeakKib(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) {
            return std::strtol(line.c_str() + 6, nullptr, 10);
        }
    }
    return -1;
}

// The image format plug-ins and image libraries mapped into the process, by file name.
std::string ImageLibraries(pid_t pid) {
    std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
    std::vector<std::string> found;
    std::string line;
    while (std::getline(maps, line)) {
        const std::size_t slash = line.rfind('/');
        if (slash == std::string::npos) {
            continue;
        }
        const std::string name = line.substr(slash + 1);
        const bool image = line.find("/imageformats/") != std::string::npos ||
                           name.rfind("libjpeg", 0) == 0 || name.rfind("libgif", 0) == 0;
        if (image && std::find(found.begin(), found.end(), name) == found.end()) {
            found.push_back(name);
        }
    }
    std::string list;
    for (const std::string& name : found) {
        list += (list.empty() ? "" : " ") + name;
    }
    return list.empty() ? "none" : list;
}

struct Sample {
    double seconds = -1;
    long peak = -1;
    std::string images;
};

// Waits up to `timeout` seconds for the next map of a top-level window; 0 on timeout.
Window WaitForMap(Display* display, double timeout) {
    const double end = Now() + timeout;
    while (Now() < end) {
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

bool Painted(Display* display, Window root, int x, int y) {
    XImage* image = XGetImage(display, root, x, y, 1, 1, AllPlanes, ZPixmap);
    if (image == nullptr) {
        return false;
    }
    const unsigned long pixel = XGetPixel(image, 0, 0);
    XDestroyImage(image);
    return pixel != BlackPixel(display, DefaultScreen(display));
}

Sample Measure(Display* display, const char* program) {
    Window root = DefaultRootWindow(display);
    XSync(display, False);
    while (XPending(display) > 0) {
        XEvent discard;
        XNextEvent(display, &discard);
    }
    Sample sample;
    const double start = Now();
    const pid_t pid = fork();
    if (pid == 0) {
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        execl(program, program, static_cast<char*>(nullptr));
        _exit(127);
    }
    const Window window = WaitForMap(display, 20);
    XWindowAttributes a{};
    if (window != 0 && XGetWindowAttributes(display, window, &a) != 0) {
        // A point near the lower right corner: window background in both programs.
        const int x = a.x + a.width - 4;
        const int y = a.y + a.height - 4;
        const double end = Now() + 20;
        while (Now() < end) {
            if (Painted(display, root, x, y)) {
                sample.seconds = Now() - start;
                break;
            }
            usleep(200);
        }
    }
    usleep(300000);  // let the start settle before reading the high-water mark
    sample.peak = PeakKib(pid);
    sample.images = ImageLibraries(pid);
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    usleep(100000);
    return sample;
}

const char* BaseName(const char* path) {
    const char* slash = std::strrchr(path, '/');
    return slash != nullptr ? slash + 1 : path;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? -1 : v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s <runs> <program> <yardstick>...\n", argv[0]);
        return 2;
    }
    const int runs = std::atoi(argv[1]);
    const std::vector<const char*> programs(argv + 2, argv + argc);
    const std::size_t n = programs.size();
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "no X display\n");
        return 2;
    }
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);

    std::vector<std::vector<double>> times(n);
    std::vector<std::vector<double>> peaks(n);
    std::vector<std::string> images(n);
    for (const char* program : programs) {
        Measure(display, program);  // warm the file cache for all before counting
    }
    for (std::size_t i = 0; i < n * static_cast<std::size_t>(runs); ++i) {
        const std::size_t which = i % n;
        const Sample s = Measure(display, programs[which]);
        if (s.seconds < 0) {
            std::fprintf(stderr, "%s: no painted window\n", programs[which]);
            return 1;
        }
        times[which].push_back(s.seconds * 1000);
        peaks[which].push_back(static_cast<double>(s.peak));
        images[which] = s.images;
    }
    XCloseDisplay(display);

    std::printf("runs each: %d, medians\n", runs);
    for (std::size_t i = 0; i < n; ++i) {
        std::printf("%-20s first paint %6.1f ms  peak RSS %6.0f KiB  image plug-ins: %s\n",
                    BaseName(programs[i]), Median(times[i]), Median(peaks[i]), images[i].c_str());
    }
    for (std::size_t i = 1; i < n; ++i) {
        std::printf("against %-20s start %.3f  memory %.3f\n", BaseName(programs[i]),
                    Median(times[0]) / Median(times[i]), Median(peaks[0]) / Median(peaks[i]));
    }
    return 0;
}
