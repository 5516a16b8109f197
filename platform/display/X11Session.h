#pragma once
// What the SDL display asks of the display server that SDL does not tell. Kept in a file of its own:
// the headers it needs bring Xlib's macros, which must not meet the other files of the folder.
struct SDL_Window;

namespace zorvy {

// Whether a window manager runs on the display of window: without one, nobody maximises, stacks or
// focuses the program's windows. Display servers other than X11 always manage their windows.
bool WindowManagerRunningFor(SDL_Window* window);

// How the window manager shows a window now: maximised (both ways) and iconified, from the window's
// own properties, which are up to date when SDL's flags may not be yet. False for a display server
// other than X11 (the caller asks SDL then).
struct TManagedState {
    bool maximized = false;
    bool iconified = false;
};
bool QueryManagedState(SDL_Window* window, TManagedState& state);

// A request the display server refuses would end the program under Xlib's default handler. Installed,
// a refused request is named on stderr and the program goes on; one aimed at a window the server no
// longer has (SDL's wake-up message sent to a pop-up that was just destroyed) is passed over quietly,
// since nothing is lost with a window that is gone. Remove restores the handler that was there before.
void InstallDisplayErrorHandler();
void RemoveDisplayErrorHandler();

} // namespace zorvy
