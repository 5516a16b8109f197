#include "platform/display/X11Stacking.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <vector>

namespace zorvy {
namespace {

// The window a window is transient for: the root window stands for every window of the group SDL puts
// the program's windows in.
Window TransientTarget(Display* display, const TStackingHints& hints) {
    SDL_SysWMinfo owner;
    SDL_VERSION(&owner.version);
    if (hints.transience == TTransience::Owner && hints.owner && SDL_GetWindowWMInfo(hints.owner, &owner))
        return owner.info.x11.window;
    return DefaultRootWindow(display);
}

std::vector<Atom> StateAtoms(Display* display, Window window, Atom state) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::vector<Atom> atoms;
    if (XGetWindowProperty(display, window, state, 0, 64, False, XA_ATOM, &type, &format, &count, &after, &data) ==
            Success &&
        data && format == 32)
        atoms.assign(reinterpret_cast<Atom*>(data), reinterpret_cast<Atom*>(data) + count);
    if (data) XFree(data);
    return atoms;
}

void SetModal(Display* display, Window window, bool modal) {
    const Atom state = XInternAtom(display, "_NET_WM_STATE", False);
    const Atom modalAtom = XInternAtom(display, "_NET_WM_STATE_MODAL", False);
    XWindowAttributes attrs;
    if (XGetWindowAttributes(display, window, &attrs) && attrs.map_state != IsUnmapped) {
        // A mapped window's state belongs to the window manager, which is asked to change it.
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = state;
        event.xclient.format = 32;
        event.xclient.data.l[0] = modal ? 1 : 0; // add or remove
        event.xclient.data.l[1] = static_cast<long>(modalAtom);
        event.xclient.data.l[3] = 1; // asked by the program itself
        XSendEvent(display, DefaultRootWindow(display), False, SubstructureRedirectMask | SubstructureNotifyMask,
                   &event);
        return;
    }
    // An unmapped one says it itself, read when it is next mapped; the other states SDL put there stay.
    std::vector<Atom> atoms = StateAtoms(display, window, state);
    const auto at = std::find(atoms.begin(), atoms.end(), modalAtom);
    if (modal == (at != atoms.end())) return;
    if (modal)
        atoms.push_back(modalAtom);
    else
        atoms.erase(at);
    XChangeProperty(display, window, state, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(atoms.data()), static_cast<int>(atoms.size()));
}

} // namespace

void TellStacking(SDL_Window* window, const TStackingHints& hints) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) {
        if (hints.transience != TTransience::Nothing && hints.owner) SDL_SetWindowModalFor(window, hints.owner);
        return;
    }
    Display* display = info.info.x11.display;
    const Window xwindow = info.info.x11.window;
    if (hints.transience == TTransience::Nothing)
        XDeleteProperty(display, xwindow, XA_WM_TRANSIENT_FOR);
    else
        XSetTransientForHint(display, xwindow, TransientTarget(display, hints));
    SetModal(display, xwindow, hints.modal);
    XFlush(display);
}

} // namespace zorvy
