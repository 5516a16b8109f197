#include "platform/display/X11Stacking.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace zorvy {

void SetTransientOwner(SDL_Window* window, SDL_Window* owner) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) {
        if (owner) SDL_SetWindowModalFor(window, owner);
        return;
    }
    Display* display = info.info.x11.display;
    const Window xwindow = info.info.x11.window;
    // Transient for the root window: for every window of the group SDL puts the program's windows in.
    if (owner)
        XSetTransientForHint(display, xwindow, DefaultRootWindow(display));
    else
        XDeleteProperty(display, xwindow, XA_WM_TRANSIENT_FOR);
    XFlush(display);
}

} // namespace zorvy
