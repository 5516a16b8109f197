#include "platform/display/X11Session.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace zorvy {
namespace {

XErrorHandler previousErrorHandler = nullptr;

int OnDisplayError(Display* display, XErrorEvent* error) {
    if (error->error_code == BadWindow) return 0;
    return previousErrorHandler ? previousErrorHandler(display, error) : 0;
}

} // namespace

void InstallDisplayErrorHandler() {
    XErrorHandler previous = XSetErrorHandler(&OnDisplayError);
    if (previous != &OnDisplayError) previousErrorHandler = previous;
}

void RemoveDisplayErrorHandler() {
    const XErrorHandler current = XSetErrorHandler(previousErrorHandler);
    // A handler set after ours stays in place.
    if (current != &OnDisplayError) XSetErrorHandler(current);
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
    const bool found = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW,
                                          &type, &format, &items, &after, &data) == Success &&
                       items == 1;
    if (data) XFree(data);
    return found;
}

} // namespace zorvy
