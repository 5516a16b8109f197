// From launch to the first painted main window, measured from outside as a user sees it: each run
// starts the program under an Xvfb of the benchmark's own (black root, no window manager) and stops
// the clock when the first top-level window of at least 100 x 100 that maps shows a pixel that is not
// black. The same for a bare SDL window program in the same run; "x_bare" is the program's median
// over the bare window's. The program runs with a home folder of its own, made at the first run.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

class TVirtualScreen {
  public:
    TVirtualScreen() {
        for (int n = 140; n < 200 && pid_ <= 0; ++n) {
            if (std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(n)) ||
                std::filesystem::exists("/tmp/.X" + std::to_string(n) + "-lock"))
                continue;
            name_ = ":" + std::to_string(n);
            pid_ = fork();
            if (pid_ == 0) {
                std::freopen("/dev/null", "w", stderr);
                execlp("Xvfb", "Xvfb", name_.c_str(), "-screen", "0", "1280x900x24", "-br", "-nolisten", "tcp",
                       static_cast<char*>(nullptr));
                _exit(127);
            }
            for (int i = 0; i < 100 && !display_; ++i) {
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
                display_ = XOpenDisplay(name_.c_str());
            }
        }
        // A window may go between its map and our look at it: such errors are no reason to stop.
        XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
        if (display_) XSelectInput(display_, DefaultRootWindow(display_), SubstructureNotifyMask);
    }
    ~TVirtualScreen() {
        if (display_) XCloseDisplay(display_);
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    Display* Get() const { return display_; }
    const std::string& Name() const { return name_; }

  private:
    std::string name_;
    pid_t pid_ = -1;
    Display* display_ = nullptr;
};

// True when a row and a column through the middle of the window show a pixel that is not black.
bool Painted(Display* display, Window window) {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable) return false;
    const int w = attributes.width, h = attributes.height;
    if (w < 100 || h < 100) return false; // a helper window, not a main window
    struct Strip {
        int X, Y, Width, Height;
    };
    for (const Strip& strip : {Strip{0, h / 2, w, 1}, Strip{w / 2, 0, 1, h}}) {
        const int x = strip.X, y = strip.Y, cw = strip.Width, ch = strip.Height;
        XImage* image = XGetImage(display, window, x, y, static_cast<unsigned>(cw), static_cast<unsigned>(ch),
                                  AllPlanes, ZPixmap);
        if (!image) continue;
        bool any = false;
        for (int i = 0; i < cw * ch && !any; ++i)
            any = (XGetPixel(image, cw > 1 ? i : 0, ch > 1 ? i : 0) & 0xffffff) != 0;
        XDestroyImage(image);
        if (any) return true;
    }
    return false;
}

// Seconds from the launch to the first painted top-level window; a negative answer when none came
// within 20 s.
double LaunchToFirstPaint(TVirtualScreen& screen, const char* program, const std::string& home) {
    Display* display = screen.Get();
    XSync(display, True); // events of earlier runs go
    const auto start = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        setenv("DISPLAY", screen.Name().c_str(), 1);
        setenv("HOME", home.c_str(), 1);
        unsetenv("XDG_CONFIG_HOME");
        std::freopen("/dev/null", "w", stdout);
        std::freopen("/dev/null", "w", stderr);
        execl(program, program, static_cast<char*>(nullptr));
        _exit(127);
    }
    double seconds = -1;
    std::vector<Window> mapped;
    while (Clock::now() - start < std::chrono::seconds(20) && seconds < 0) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify && !event.xmap.override_redirect) mapped.push_back(event.xmap.window);
        }
        for (Window window : mapped)
            if (Painted(display, window)) {
                seconds = std::chrono::duration<double>(Clock::now() - start).count();
                break;
            }
        if (seconds < 0) std::this_thread::sleep_for(std::chrono::microseconds(500));
        if (waitpid(child, nullptr, WNOHANG) == child) return -1; // gone before it painted
    }
    kill(child, SIGTERM);
    for (int i = 0; i < 200 && waitpid(child, nullptr, WNOHANG) != child; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    return seconds;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

void BM_LaunchToFirstPaint(benchmark::State& state) {
    TVirtualScreen screen;
    if (!screen.Get()) {
        state.SkipWithError("no Xvfb");
        return;
    }
    const std::string home = std::filesystem::temp_directory_path() / ("zorvy-startup-" + std::to_string(getpid()));
    std::filesystem::create_directories(home);
    // The first run makes the program's database and settings: not timed.
    if (LaunchToFirstPaint(screen, ZORVY_PROGRAM_PATH, home) < 0) {
        state.SkipWithError("the program showed no window");
        return;
    }
    std::vector<double> program, bare;
    for (auto _ : state) {
        // Side by side, so both see the same load.
        const double b = LaunchToFirstPaint(screen, ZORVY_BARE_WINDOW_PATH, home);
        const double p = LaunchToFirstPaint(screen, ZORVY_PROGRAM_PATH, home);
        if (b < 0 || p < 0) {
            state.SkipWithError("a window did not come");
            break;
        }
        bare.push_back(b);
        program.push_back(p);
        state.SetIterationTime(p);
    }
    std::filesystem::remove_all(home);
    state.counters["program_ms"] = Median(program) * 1e3;
    state.counters["bare_ms"] = Median(bare) * 1e3;
    state.counters["x_bare"] = Median(bare) > 0 ? Median(program) / Median(bare) : 0;
}

} // namespace

BENCHMARK(BM_LaunchToFirstPaint)->UseManualTime()->Iterations(9)->Unit(benchmark::kMillisecond);
