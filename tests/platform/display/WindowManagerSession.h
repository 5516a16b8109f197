#pragma once
// Shared by the tests that run under a real window manager (openbox) on Xvfb: starting it, reading its
// stacking order and active window, real input through the server (XTest), and waiting until it has
// handled what came before.
#include "tests/platform/display/XvfbSession.h"

#include <X11/Xatom.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace zorvy::test {

// The windows a root property lists (_NET_CLIENT_LIST_STACKING: bottom first), or the one it names.
inline std::vector<Window> RootWindows(Display* d, const char* property) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::vector<Window> windows;
    if (XGetWindowProperty(d, DefaultRootWindow(d), XInternAtom(d, property, False), 0, 1024, False, XA_WINDOW,
                           &type, &format, &count, &after, &data) == Success &&
        data && format == 32)
        windows.assign(reinterpret_cast<Window*>(data), reinterpret_cast<Window*>(data) + count);
    if (data) XFree(data);
    return windows;
}

inline std::vector<Window> ClientStacking(Display* d) { return RootWindows(d, "_NET_CLIENT_LIST_STACKING"); }

inline Window ActiveClient(Display* d) {
    const std::vector<Window> active = RootWindows(d, "_NET_ACTIVE_WINDOW");
    return active.empty() ? 0 : active.front();
}

// A window's title (_NET_WM_NAME, UTF-8); empty when it has none.
inline std::string TitleOf(Display* d, Window w) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::string title;
    if (XGetWindowProperty(d, w, XInternAtom(d, "_NET_WM_NAME", False), 0, 1024, False,
                           XInternAtom(d, "UTF8_STRING", False), &type, &format, &count, &after, &data) == Success &&
        data)
        title.assign(reinterpret_cast<char*>(data), count);
    if (data) XFree(data);
    return title;
}

// The managed window whose title begins with `start`, or 0.
inline Window ClientTitled(Display* d, const std::string& start) {
    for (Window w : ClientStacking(d))
        if (TitleOf(d, w).rfind(start, 0) == 0) return w;
    return 0;
}

// Where a window's inside is on the screen.
inline TRect ScreenRectOf(Display* d, Window w) {
    XWindowAttributes attrs{};
    int x = 0, y = 0;
    Window child = 0;
    if (!XGetWindowAttributes(d, w, &attrs) ||
        !XTranslateCoordinates(d, w, DefaultRootWindow(d), 0, 0, &x, &y, &child))
        return {};
    return Bounds(x, y, attrs.width, attrs.height);
}

// A click of the first button at a point of the screen, as the pointer makes it.
inline void ClickAt(Display* d, int x, int y) {
    XTestFakeMotionEvent(d, DefaultScreen(d), x, y, CurrentTime);
    XTestFakeButtonEvent(d, 1, True, CurrentTime);
    XTestFakeButtonEvent(d, 1, False, CurrentTime);
    XSync(d, False);
}

// A key pressed and released, as the keyboard does it.
inline void PressKey(Display* d, KeySym key) {
    const KeyCode code = XKeysymToKeycode(d, key);
    XTestFakeKeyEvent(d, code, True, CurrentTime);
    XTestFakeKeyEvent(d, code, False, CurrentTime);
    XSync(d, False);
}

// Returns once the window manager has handled what the server gave it before: it answers a request for
// a new window's frame sizes, which it reads after everything that came earlier. False when it did not
// answer within the wait.
inline bool WindowManagerCaughtUp(Display* d) {
    const Window probe = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
    const Atom extents = XInternAtom(d, "_NET_FRAME_EXTENTS", False);
    XEvent request{};
    request.xclient.type = ClientMessage;
    request.xclient.window = probe;
    request.xclient.message_type = XInternAtom(d, "_NET_REQUEST_FRAME_EXTENTS", False);
    request.xclient.format = 32;
    XSendEvent(d, DefaultRootWindow(d), False, SubstructureRedirectMask | SubstructureNotifyMask, &request);
    XSync(d, False);
    const bool answered = WaitFor([&] {
        Atom type = 0;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        XGetWindowProperty(d, probe, extents, 0, 4, False, XA_CARDINAL, &type, &format, &count, &after, &data);
        if (data) XFree(data);
        return count == 4;
    });
    XDestroyWindow(d, probe);
    XSync(d, False);
    return answered;
}

// Openbox on the display named, with its default settings, stopped with the scope that started it.
class TOpenbox {
  public:
    // Waits until it manages the screen; check with operator bool.
    explicit TOpenbox(const std::string& display) {
        const std::string openbox = FindOnPath("openbox");
        if (openbox.empty()) return;
        // An empty settings folder of its own: the system's defaults, whatever the user's say.
        std::string settings = (std::filesystem::temp_directory_path() / "zorvy-openbox-XXXXXX").string();
        if (!mkdtemp(settings.data())) return;
        settings_ = settings;
        process_ = TChildProcess(Spawn({openbox}, {"DISPLAY=" + display, "XDG_CONFIG_HOME=" + settings_}));
        Display* d = XOpenDisplay(display.c_str());
        if (!d) return;
        running_ = WaitFor([&] { return !RootWindows(d, "_NET_SUPPORTING_WM_CHECK").empty(); });
        XCloseDisplay(d);
    }
    ~TOpenbox() {
        process_ = TChildProcess();
        std::error_code ignored;
        if (!settings_.empty()) std::filesystem::remove_all(settings_, ignored);
    }
    TOpenbox(const TOpenbox&) = delete;
    TOpenbox& operator=(const TOpenbox&) = delete;
    explicit operator bool() const { return running_; }

  private:
    std::string settings_;
    TChildProcess process_;
    bool running_ = false;
};

} // namespace zorvy::test
