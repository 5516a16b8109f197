// What the window manager is told of a window's kind on a real X server, at the moment it first decides:
// when the window asks to be mapped. A window with a dialog's frame is then already a dialog of fixed
// size, transient for the windows of the program while it is modal over them, whose hints allow moving
// and closing but no minimising, maximising or resizing; a window with a plain caption stays a normal
// window that the window manager decorates as it likes. A window manager of the test's own reads them:
// it holds the root's map requests, reads the window's properties and then maps it.
#include "platform/display/SdlDisplay.h"
#include "platform/win/Styles.h"
#include "platform/win/Windows.h"

#include <gtest/gtest.h>

#include "PumpMessages.h"

#include <algorithm>
#include <atomic>
#include <map>
#include <mutex>
#include <optional>
#include <poll.h>
#include <string>
#include <thread>
#include <vector>

// Xlib's macros would clash with the test framework's names, so the session (which brings it) comes last.
#include "XvfbSession.h"

#include <X11/Xatom.h>

namespace zorvy::test {
namespace {

constexpr const char* FrameDialogTitle = "Zorvy dialog frame";
constexpr const char* FramePlainTitle = "Zorvy plain frame";

// What a window said of itself when it first asked to be mapped.
struct TAtFirstMap {
    std::vector<Atom> types;   // _NET_WM_WINDOW_TYPE
    std::vector<long> motif;   // _MOTIF_WM_HINTS: flags, functions, decorations, input mode, status
    bool transient = false;    // WM_TRANSIENT_FOR is set
    bool fixedSize = false;    // WM_NORMAL_HINTS give its size as the least and the most
    Atom dialogType = None;
};

std::vector<Atom> WindowTypes(Display* d, Window w) {
    Atom actual = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::vector<Atom> types;
    if (XGetWindowProperty(d, w, XInternAtom(d, "_NET_WM_WINDOW_TYPE", False), 0, 16, False, XA_ATOM, &actual,
                           &format, &count, &after, &data) == Success &&
        data && format == 32)
        types.assign(reinterpret_cast<Atom*>(data), reinterpret_cast<Atom*>(data) + count);
    if (data) XFree(data);
    return types;
}

// The five cells of the window manager hints; empty when the window has none.
std::vector<long> MotifHints(Display* d, Window w) {
    const Atom motif = XInternAtom(d, "_MOTIF_WM_HINTS", False);
    Atom actual = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::vector<long> hints;
    if (XGetWindowProperty(d, w, motif, 0, 5, False, motif, &actual, &format, &count, &after, &data) == Success &&
        data && format == 32)
        hints.assign(reinterpret_cast<long*>(data), reinterpret_cast<long*>(data) + count);
    if (data) XFree(data);
    return hints;
}

TAtFirstMap ReadAtMap(Display* d, Window w) {
    TAtFirstMap found;
    found.types = WindowTypes(d, w);
    found.motif = MotifHints(d, w);
    found.dialogType = XInternAtom(d, "_NET_WM_WINDOW_TYPE_DIALOG", False);
    Window owner = 0;
    found.transient = XGetTransientForHint(d, w, &owner) && owner != 0;
    XSizeHints hints{};
    long given = 0;
    XWindowAttributes attrs{};
    if (XGetWMNormalHints(d, w, &hints, &given) && XGetWindowAttributes(d, w, &attrs))
        found.fixedSize = (hints.flags & PMinSize) && (hints.flags & PMaxSize) && hints.min_width == attrs.width &&
                          hints.max_width == attrs.width && hints.min_height == attrs.height &&
                          hints.max_height == attrs.height;
    return found;
}

// Stands in for a window manager, on a connection and a thread of its own: a top-level window's request
// to be mapped is held until its properties are read, then the window is mapped; moves and resizes are
// done as asked.
class TFirstMapWatch {
  public:
    ~TFirstMapWatch() { Stop(); }
    // False when the display cannot be opened.
    bool Start(const std::string& display) {
        d_ = XOpenDisplay(display.c_str());
        if (!d_) return false;
        XSelectInput(d_, DefaultRootWindow(d_), SubstructureRedirectMask);
        XSync(d_, False);
        thread_ = std::thread([this] { Run(); });
        return true;
    }
    void Stop() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        if (d_) XCloseDisplay(d_);
        d_ = nullptr;
    }
    std::optional<TAtFirstMap> Find(const std::string& title) {
        const std::lock_guard<std::mutex> lock(mutex_);
        auto it = found_.find(title);
        return it == found_.end() ? std::nullopt : std::optional<TAtFirstMap>(it->second);
    }

  private:
    void Run() {
        while (!stop_) {
            while (XPending(d_)) {
                XEvent e;
                XNextEvent(d_, &e);
                Handle(e);
            }
            pollfd wait{ConnectionNumber(d_), POLLIN, 0};
            poll(&wait, 1, 20);
        }
    }
    void Handle(const XEvent& e) {
        if (e.type == ConfigureRequest) {
            const XConfigureRequestEvent& r = e.xconfigurerequest;
            XWindowChanges changes{r.x, r.y, r.width, r.height, r.border_width, r.above, r.detail};
            XConfigureWindow(d_, r.window, static_cast<unsigned>(r.value_mask), &changes);
        } else if (e.type == MapRequest) {
            const Window w = e.xmaprequest.window;
            char* title = nullptr;
            if (XFetchName(d_, w, &title) && title) {
                const std::lock_guard<std::mutex> lock(mutex_);
                found_.try_emplace(title, ReadAtMap(d_, w));
                XFree(title);
            }
            XMapWindow(d_, w);
        }
        XFlush(d_);
    }

    Display* d_ = nullptr;
    std::thread thread_;
    std::atomic<bool> stop_{false};
    std::mutex mutex_;
    std::map<std::string, TAtFirstMap> found_;
};

// The program's side: a plain window, disabled as a modal dialog's owner is, and a dialog it owns.
int RunFrames() {
    try {
        TSdlDisplay sdl;
        HWND plain = CreateWindowEx(0, "STATIC", FramePlainTitle, WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_VISIBLE,
                                    360, 40, 300, 120, 0, 0);
        PumpMessagesFor(100);
        EnableWindow(plain, false);
        HWND dialog = CreateWindowEx(WS_EX_DLGMODALFRAME, "STATIC", FrameDialogTitle,
                                     WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, 40, 40, 300, 120, plain, 0);
        PumpMessagesFor(300);
        DestroyWindow(dialog);
        DestroyWindow(plain);
        return 0;
    } catch (const std::exception&) {
        return 10;
    }
}

TEST(WindowTypeUnderXvfb, ADialogFrameIsAFixedDialogWithoutMinimiseOrMaximiseBeforeItIsFirstMapped) {
    const TXvfb server;
    ASSERT_TRUE(server) << "Xvfb is not on the PATH or did not start (scripts/setup.sh installs the xvfb package)";
    TFirstMapWatch watch;
    bool watching = false;
    const int outcome = ExitCodeInChild(server.Name(), RunFrames, [&] { watching = watch.Start(server.Name()); });
    watch.Stop();
    ASSERT_TRUE(watching) << "the test's window manager could not open the display";
    ASSERT_EQ(outcome, 0) << "10: the program could not open the display; " << XvfbChildCrashed << ": it crashed";

    const std::optional<TAtFirstMap> dialog = watch.Find(FrameDialogTitle);
    const std::optional<TAtFirstMap> plain = watch.Find(FramePlainTitle);
    ASSERT_TRUE(dialog) << "the dialog never asked to be mapped";
    ASSERT_TRUE(plain) << "the plain window never asked to be mapped";
    constexpr long functionsGiven = 1, decorationsGiven = 2;
    constexpr long allFunctions = 1, resize = 2, minimise = 8, maximise = 16;
    constexpr long allDecorations = 1, minimiseButton = 32, maximiseButton = 64;
    EXPECT_EQ(dialog->types, std::vector<Atom>{dialog->dialogType}) << "a dialog";
    ASSERT_EQ(dialog->motif.size(), 5u) << "with window manager hints";
    EXPECT_EQ(dialog->motif[0] & (functionsGiven | decorationsGiven), functionsGiven | decorationsGiven);
    EXPECT_EQ(dialog->motif[1] & (allFunctions | resize | minimise | maximise), 0) << "functions";
    EXPECT_EQ(dialog->motif[2] & (allDecorations | minimiseButton | maximiseButton), 0) << "decorations";
    EXPECT_TRUE(dialog->fixedSize) << "its size is the least and the most it may have";
    EXPECT_TRUE(dialog->transient) << "it stays in front of the window it is modal over";

    const bool plainIsDialog =
        std::find(plain->types.begin(), plain->types.end(), plain->dialogType) != plain->types.end();
    EXPECT_FALSE(plainIsDialog);
    const bool plainLosesMinimise = plain->motif.size() == 5 &&
                                    (((plain->motif[0] & functionsGiven) && !(plain->motif[1] & allFunctions) &&
                                      !(plain->motif[1] & minimise)) ||
                                     ((plain->motif[0] & decorationsGiven) && !(plain->motif[2] & allDecorations) &&
                                      !(plain->motif[2] & minimiseButton)));
    EXPECT_FALSE(plainLosesMinimise) << "the plain window keeps its minimise";
}

} // namespace
} // namespace zorvy::test
