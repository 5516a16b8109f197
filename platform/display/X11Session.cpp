/*
 * Queries and nudges the X11 side of SDL windows. Each query first asks SDL_GetWindowWMInfo for
 * the window's Xlib display and X window, and answers the non-X11 case without touching Xlib. The
 * error handlers bracket the program's display: Install swaps in OnDisplayError, remembers the
 * handler it replaced and then arms the ending on a lost connection, and Remove undoes these in
 * the opposite order. NativeWindowExists counts on that handler, which passes over the BadWindow
 * its round trip may draw.
 */
#include "platform/display/X11Session.h"

#include "platform/display/X11ConnectionLoss.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <string>

namespace zorvy {
namespace {

// The handler found before ours. A second Install leaves it alone, so Remove never puts ours back
// in place of ours.
XErrorHandler previousErrorHandler = nullptr;

// Names the refused request on stderr; a window that is gone is not worth a line.
int OnDisplayError(Display* display, XErrorEvent* error) {
    // Returns without a line, and without reaching any other handler.
    if (error->error_code == BadWindow) return 0;
    // The buffers start empty, so a lookup that finds nothing prints empty text rather than
    // garbage.
    char what[256] = "";
    XGetErrorText(display, error->error_code, what, sizeof what);
    char request[128] = "";
    const std::string major = std::to_string(error->request_code);
    // The major number is both the key and the default text, so a request missing from the
    // database prints its number, e.g. "12".
    XGetErrorDatabaseText(display, "XRequest", major.c_str(), major.c_str(), request, sizeof request);
    std::fprintf(stderr, "zorvy: the display server refused a request: %s (request %s, %d.%d, resource 0x%lx)\n",
                 what, request, error->request_code, error->minor_code, error->resourceid);
    return 0;
}

} // namespace

void InstallDisplayErrorHandler() {
    XErrorHandler previous = XSetErrorHandler(&OnDisplayError);
    // Without this check a repeated Install would record OnDisplayError itself as the previous
    // handler.
    if (previous != &OnDisplayError) previousErrorHandler = previous;
    EndProgramWhenConnectionLost(true);
}

void RemoveDisplayErrorHandler() {
    EndProgramWhenConnectionLost(false);
    // XSetErrorHandler hands back the handler it replaced, which tells whether another one was set
    // after ours.
    const XErrorHandler current = XSetErrorHandler(previousErrorHandler);
    // A handler set after ours stays in place.
    if (current != &OnDisplayError) XSetErrorHandler(current);
}

namespace {

// The window's display and X window; false on display servers other than X11.
bool X11WindowOf(SDL_Window* window, Display*& display, Window& xwindow) {
    SDL_SysWMinfo info;
    // SDL fills the info only when the caller's SDL version has been stamped into it first.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    display = info.info.x11.display;
    xwindow = info.info.x11.window;
    return true;
}

} // namespace

int DisplayConnectionOf(SDL_Window* window, std::string& name) {
    Display* display = nullptr;
    Window xwindow = 0;
    if (!X11WindowOf(window, display, xwindow)) return -1;
    // The name as Xlib holds it for the open display, which can differ from what was asked for
    // when the display was opened.
    name = DisplayString(display);
    return ConnectionNumber(display);
}

bool NativeWindowExists(SDL_Window* window) {
    Display* display = nullptr;
    Window xwindow = 0;
    // A window on another display server is taken to exist.
    if (!X11WindowOf(window, display, xwindow)) return true;
    // A round trip: the server answers, or refuses a window it does not have (our handler passes over that).
    XWindowAttributes attrs;
    // XGetWindowAttributes returns zero when the request fails, as it does for a window the server
    // no longer has.
    return XGetWindowAttributes(display, xwindow, &attrs) != 0;
}

bool TellsDestroyed(const SDL_Event& event, SDL_Window* window) {
    // The message may be missing, and only an X11 message carries an XEvent.
    if (event.type != SDL_SYSWMEVENT || !event.syswm.msg || event.syswm.msg->subsystem != SDL_SYSWM_X11)
        return false;
    const XEvent& x = event.syswm.msg->msg.x11.event;
    Display* display = nullptr;
    Window xwindow = 0;
    // The destroyed window's own field is compared, not the window the notice was reported to.
    return x.type == DestroyNotify && X11WindowOf(window, display, xwindow) &&
           x.xdestroywindow.window == xwindow;
}

void AnswerHidingOfGoneWindow(SDL_Window* window) {
    Display* display = nullptr;
    Window xwindow = 0;
    if (!X11WindowOf(window, display, xwindow)) return;
    // Zeroed so that the serial and the other unset fields are zero; send_event marks the event as
    // synthetic.
    XEvent unmapped{};
    unmapped.xunmap.type = UnmapNotify;
    unmapped.xunmap.send_event = True;
    unmapped.xunmap.display = display;
    // Reported on the window itself, as a notice that the window left the screen would be.
    unmapped.xunmap.event = xwindow;
    unmapped.xunmap.window = xwindow;
    // XPutBackEvent puts the event at the head of the queue, so SDL reads it before anything still
    // waiting.
    XPutBackEvent(display, &unmapped);
}

bool WindowManagerRunningFor(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return true;
    Display* display = info.info.x11.display;
    // A window manager that follows the desktop conventions names its check window on the root.
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) return false;
    Atom type = 0;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    // Asks for one 32-bit item of window type. A property of another type comes back with no items
    // and does not count.
    const bool found = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW,
                                          &type, &format, &items, &after, &data) == Success &&
                       items == 1;
    // Freed on every path that returned data, whether or not it was accepted.
    if (data) XFree(data);
    return found;
}

bool QueryManagedState(SDL_Window* window, TManagedState& state) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    Display* display = info.info.x11.display;
    const Window xwindow = info.info.x11.window;
    // Reset so that whatever neither property reports reads as false.
    state = {};
    const Atom netState = XInternAtom(display, "_NET_WM_STATE", False);
    const Atom vert = XInternAtom(display, "_NET_WM_STATE_MAXIMIZED_VERT", False);
    const Atom horz = XInternAtom(display, "_NET_WM_STATE_MAXIMIZED_HORZ", False);
    const Atom hidden = XInternAtom(display, "_NET_WM_STATE_HIDDEN", False);
    Atom type = 0;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    bool v = false, h = false;
    // At most 64 states are read; any beyond that are not looked at. Xlib hands back format-32
    // data as longs, hence the Atom array.
    if (XGetWindowProperty(display, xwindow, netState, 0, 64, False, XA_ATOM, &type, &format, &items, &after,
                           &data) == Success &&
        data && format == 32) {
        const auto* atoms = reinterpret_cast<const Atom*>(data);
        for (unsigned long i = 0; i < items; ++i) {
            v = v || atoms[i] == vert;
            h = h || atoms[i] == horz;
            state.iconified = state.iconified || atoms[i] == hidden;
        }
    }
    if (data) XFree(data);
    // One direction alone, as in tiling only vertically, does not count as maximised.
    state.maximized = v && h;
    // The older convention: WM_STATE says whether the window is iconic.
    const Atom wmState = XInternAtom(display, "WM_STATE", False);
    data = nullptr;
    // The WM_STATE property has the type WM_STATE, and its first cell holds the window's state.
    if (XGetWindowProperty(display, xwindow, wmState, 0, 2, False, wmState, &type, &format, &items, &after, &data) ==
            Success &&
        data && format == 32 && items >= 1)
        state.iconified = state.iconified || reinterpret_cast<const long*>(data)[0] == IconicState;
    if (data) XFree(data);
    // True even when neither property could be read; the state is then all false.
    return true;
}

} // namespace zorvy
