#include "platform/display/X11Stacking.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace zorvy {
namespace {

// The functions a window manager offers for a window (the Motif hints most of them read).
constexpr unsigned long FunctionsFlag = 1;
constexpr unsigned long ResizeFunction = 2, MoveFunction = 4, MaximizeFunction = 16, CloseFunction = 32;

} // namespace

void SetTransientOwner(SDL_Window* window, SDL_Window* owner, bool sizeable) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) {
        if (owner) SDL_SetWindowModalFor(window, owner);
        return;
    }
    Display* display = info.info.x11.display;
    const Window xwindow = info.info.x11.window;
    const Atom motif = XInternAtom(display, "_MOTIF_WM_HINTS", False);
    SDL_SysWMinfo ownerInfo;
    SDL_VERSION(&ownerInfo.version);
    if (owner && SDL_GetWindowWMInfo(owner, &ownerInfo) && ownerInfo.subsystem == SDL_SYSWM_X11) {
        XSetTransientForHint(display, xwindow, ownerInfo.info.x11.window);
        // flags, functions, decorations, input mode, status
        long hints[5] = {static_cast<long>(FunctionsFlag),
                         static_cast<long>(MoveFunction | CloseFunction |
                                           (sizeable ? ResizeFunction | MaximizeFunction : 0)),
                         0, 0, 0};
        XChangeProperty(display, xwindow, motif, motif, 32, PropModeReplace,
                        reinterpret_cast<unsigned char*>(hints), 5);
    } else {
        XDeleteProperty(display, xwindow, XA_WM_TRANSIENT_FOR);
        XDeleteProperty(display, xwindow, motif);
    }
    XFlush(display);
}

} // namespace zorvy
