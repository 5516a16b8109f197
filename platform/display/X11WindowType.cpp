#include "platform/display/X11WindowType.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace zorvy {

namespace {

// The window manager hints of the Motif toolkit, which window managers read for the functions and the
// title-bar buttons a window allows: five 32-bit cells (flags, functions, decorations, input mode,
// status).
constexpr long MotifHintFunctions = 1, MotifHintDecorations = 2;
constexpr long MotifFunctionMove = 4, MotifFunctionClose = 32;
constexpr long MotifDecorationBorder = 2, MotifDecorationTitle = 8, MotifDecorationMenu = 16;

} // namespace

void MarkFixedSizeDialog(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    Display* display = info.info.x11.display;
    const Window xwindow = info.info.x11.window;
    const Atom type = XInternAtom(display, "_NET_WM_WINDOW_TYPE", False);
    const Atom dialog = XInternAtom(display, "_NET_WM_WINDOW_TYPE_DIALOG", False);
    XChangeProperty(display, xwindow, type, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&dialog), 1);
    const Atom motif = XInternAtom(display, "_MOTIF_WM_HINTS", False);
    const long hints[5] = {MotifHintFunctions | MotifHintDecorations, MotifFunctionMove | MotifFunctionClose,
                           MotifDecorationBorder | MotifDecorationTitle | MotifDecorationMenu, 0, 0};
    XChangeProperty(display, xwindow, motif, motif, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(hints), 5);
    XFlush(display);
}

} // namespace zorvy
