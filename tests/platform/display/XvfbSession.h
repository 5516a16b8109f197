#pragma once
// Shared by the tests that run on a real X server: starting Xvfb and children, waiting, finding a
// window by its title and saving what the server shows of it.
#include "platform/gdi/Bitmaps.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/ImageCodecs.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

// Xlib's macros would clash with the test framework's names, so it comes last.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace zorvy::test {

inline pid_t Spawn(const std::vector<std::string>& args, const std::vector<std::string>& env,
                   int keepFd = -1) {
    const pid_t pid = fork();
    if (pid != 0) return pid;
    // Goes with the test, however the test ends.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    for (const auto& e : env)
        putenv(const_cast<char*>(e.c_str()));
    std::vector<char*> argv;
    for (const auto& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    // Quiet children: their output is not part of the test's, and a runner reading the test's output
    // must not wait for them. Only the descriptor named stays open beside.
    freopen("/dev/null", "w", stdout);
    freopen("/dev/null", "w", stderr);
    for (int fd = 3; fd < 1024; ++fd)
        if (fd != keepFd) close(fd);
    execvp(argv[0], argv.data());
    _exit(127);
}

// The program's full path from the folders of $PATH, as the shell would find it; empty when none has it.
inline std::string FindOnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::string folders = path ? path : "";
    for (size_t start = 0; start <= folders.size();) {
        size_t end = folders.find(':', start);
        if (end == std::string::npos) end = folders.size();
        const std::string folder = end > start ? folders.substr(start, end - start) : ".";
        const std::string candidate = folder + "/" + program;
        if (access(candidate.c_str(), X_OK) == 0 && std::filesystem::is_regular_file(candidate))
            return candidate;
        start = end + 1;
    }
    return {};
}

inline void Stop(pid_t pid) {
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    for (int i = 0; i < 100; ++i) {
        if (waitpid(pid, nullptr, WNOHANG) == pid) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

// Polls until `done` holds or about ten seconds passed; answers the last result.
inline bool WaitFor(const std::function<bool()>& done) {
    for (int i = 0; i < 200; ++i) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return done();
}

// Windows come and go while the demo starts; a request about one that just went is not an error here.
inline int IgnoreXErrors(Display*, XErrorEvent*) {
    return 0;
}

inline bool Viewable(Display* d, Window w) {
    XWindowAttributes attrs;
    return XGetWindowAttributes(d, w, &attrs) && attrs.map_state == IsViewable;
}

inline Window FindNamed(Display* d, Window w, const char* name) {
    char* title = nullptr;
    if (XFetchName(d, w, &title) && title) {
        const bool match = std::string(title) == name;
        XFree(title);
        if (match && Viewable(d, w)) return w;
    }
    Window root, parent, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(d, w, &root, &parent, &children, &count)) return 0;
    Window found = 0;
    for (unsigned i = 0; i < count && !found; ++i)
        found = FindNamed(d, children[i], name);
    if (children) XFree(children);
    return found;
}

inline std::optional<unsigned long> PixelAt(Display* d, Window w, int x, int y) {
    XImage* image = XGetImage(d, w, x, y, 1, 1, AllPlanes, ZPixmap);
    if (!image) return std::nullopt;
    const unsigned long p = XGetPixel(image, 0, 0) & 0xFFFFFF;
    XDestroyImage(image);
    return p;
}

inline void SaveScreenshot(Display* d, Window w, const std::string& path) {
    XWindowAttributes attrs;
    if (!XGetWindowAttributes(d, w, &attrs)) return;
    XImage* image = XGetImage(d, w, 0, 0, static_cast<unsigned>(attrs.width),
                              static_cast<unsigned>(attrs.height), AllPlanes, ZPixmap);
    if (!image) return;
    HBITMAP bitmap = CreateBitmap(attrs.width, attrs.height, 1, 32);
    for (int y = 0; y < attrs.height; ++y)
        for (int x = 0; x < attrs.width; ++x)
            bitmap->Row(y)[x] = static_cast<std::uint32_t>(XGetPixel(image, x, y) & 0xFFFFFF);
    XDestroyImage(image);
    SavePngFile(bitmap, path);
    DeleteObject(bitmap);
}

// What the server shows of the window with that title, saved as PNG; nothing when there is none.
inline void SaveNamedWindow(const char* title, const std::string& path) {
    XSetErrorHandler(&IgnoreXErrors);
    if (Display* d = XOpenDisplay(nullptr)) {
        if (Window w = FindNamed(d, DefaultRootWindow(d), title)) SaveScreenshot(d, w, path);
        XCloseDisplay(d);
    }
}

// A process of the test's, stopped when the scope that started it ends unless waited for first: a failed
// assertion leaves nothing running.
class TChildProcess {
  public:
    explicit TChildProcess(pid_t pid = 0) : pid_(pid) {}
    ~TChildProcess() { Stop(pid_); }
    TChildProcess(const TChildProcess&) = delete;
    TChildProcess& operator=(const TChildProcess&) = delete;
    TChildProcess& operator=(TChildProcess&& other) noexcept {
        Stop(std::exchange(pid_, std::exchange(other.pid_, 0)));
        return *this;
    }

    pid_t Pid() const { return pid_; }
    // The wait status once the process ended; nothing while it runs.
    std::optional<int> Ended() {
        int status = 0;
        if (pid_ == 0 || waitpid(pid_, &status, WNOHANG) != pid_) return std::nullopt;
        pid_ = 0;
        return status;
    }
    // Waits for the end and answers the wait status.
    int Wait() {
        int status = 0;
        waitpid(std::exchange(pid_, 0), &status, 0);
        return status;
    }

  private:
    pid_t pid_;
};

// How a process ended, from its wait status: "exit N" or "signal NAME".
inline std::string HowItEnded(int status) {
    if (WIFEXITED(status)) return "exit " + std::to_string(WEXITSTATUS(status));
    if (WIFSIGNALED(status)) return std::string("signal ") + strsignal(WTERMSIG(status));
    return "status " + std::to_string(status);
}

// Xvfb on a free display, its screen WIDTHxHEIGHT, stopped with the scope that started it; false when it
// could not start.
class TXvfb {
  public:
    explicit TXvfb(const std::string& screen = "800x600") : screen_(screen) { Start(""); }
    // The same on the first display from `first` on that is free: far above the ones the others take
    // (each the lowest free one), so that none takes it while Restart leaves it for a moment.
    TXvfb(const std::string& screen, int first) : screen_(screen) {
        for (int number = first; number < first + 100 && !*this; ++number)
            Start(":" + std::to_string(number));
    }
    explicit operator bool() const { return server_.Pid() != 0; }
    // The display's name, ":N".
    const std::string& Name() const { return name_; }
    // Ends the server, as when the display goes away under its programs.
    void Stop() { server_ = TChildProcess(); }
    // Ends the server and starts a new one on the same display, as a login screen's after a logout;
    // false when the new one did not start. The new one goes with the thread that starts it.
    bool Restart() {
        Stop();
        return Start(name_) && *this;
    }

  private:
    // Starts the server on `display`, or on a free one when it is empty; true once it takes connections.
    bool Start(const std::string& display) {
        const std::string xvfb = FindOnPath("Xvfb");
        if (xvfb.empty()) return false;
        int fds[2];
        if (pipe(fds) != 0) return false;
        std::vector<std::string> args{
            xvfb, "-displayfd", std::to_string(fds[1]), "-screen", "0", screen_ + "x24", "-nolisten", "tcp"};
        if (!display.empty()) args.push_back(display);
        TChildProcess server(Spawn(args, {}, fds[1]));
        close(fds[1]);
        // The server writes its display's number once it takes connections.
        std::string number;
        char ch;
        while (read(fds[0], &ch, 1) == 1 && ch != '\n')
            number += ch;
        close(fds[0]);
        if (number.empty()) return false;
        server_ = std::move(server);
        name_ = ":" + number;
        return true;
    }

    std::string screen_;
    TChildProcess server_;
    std::string name_;
};

// How a run on its own X server ended, besides the run's own exit code.
inline constexpr int XvfbDidNotStart = -1;
inline constexpr int XvfbChildCrashed = -2;
// The run raised an error that nothing caught.
inline constexpr int ChildRaised = 125;

// Runs run in a child process on the X display named, through SDL's X11 driver, and answers the
// child's exit code (or XvfbChildCrashed). The child leaves without running the leak check over SDL's
// and X's own allocations. beside runs in the test's process once the child is there and before run
// starts: threads the test needs start there, since a child forked beside a running thread may inherit
// a lock that thread held.
inline int ExitCodeInChild(const std::string& display, const std::function<int()>& run,
                           const std::function<void()>& beside = {}) {
    int go[2];
    if (pipe(go) != 0) return XvfbChildCrashed;
    TChildProcess child(fork());
    if (child.Pid() == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        setenv("DISPLAY", display.c_str(), 1);
        setenv("SDL_VIDEODRIVER", "x11", 1);
        close(go[1]);
        char byte;
        if (read(go[0], &byte, 1) != 1) _exit(ChildRaised);
        try {
            _exit(run());
        } catch (...) {
            _exit(ChildRaised);
        }
    }
    close(go[0]);
    if (beside) beside();
    [[maybe_unused]] const ssize_t written = write(go[1], "1", 1);
    close(go[1]);
    const int status = child.Wait();
    return WIFEXITED(status) ? WEXITSTATUS(status) : XvfbChildCrashed;
}

// The same on a fresh Xvfb of its own; XvfbDidNotStart when there was none to start.
inline int ExitCodeOnXvfb(const std::function<int()>& run) {
    const TXvfb server;
    if (!server) return XvfbDidNotStart;
    return ExitCodeInChild(server.Name(), run);
}

} // namespace zorvy::test
