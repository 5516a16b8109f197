#pragma once
// What the SDL display asks of the display server that SDL does not tell. Kept in a file of its own:
// the headers it needs bring Xlib's macros, which must not meet the other files of the folder.
#include <string>

struct SDL_Window;
union SDL_Event;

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

// Another program may destroy a window of ours (any client of an X display can). Whether the display
// server still has the window; display servers other than X11 always have it.
bool NativeWindowExists(SDL_Window* window);
// Whether an event SDL passes on from the display server (SDL_SYSWMEVENT) says the window was destroyed.
bool TellsDestroyed(const SDL_Event& event, SDL_Window* window);
// SDL hides a window before it destroys it, and waits until the server says it left the screen, which a
// window that is gone never does: that answer is put in front of what SDL reads, so its wait ends at once.
// Only for a window the server no longer has.
void AnswerHidingOfGoneWindow(SDL_Window* window);

// A request the display server refuses would end the program under Xlib's default handler. Installed,
// a refused request is named on stderr and the program goes on; one aimed at a window the server no
// longer has (SDL's wake-up message sent to a pop-up that was just destroyed) is passed over quietly,
// since nothing is lost with a window that is gone. A connection lost meanwhile ends the program through
// EndForLostDisplay. Remove restores the handlers that were there before.
void InstallDisplayErrorHandler();
void RemoveDisplayErrorHandler();

// The socket of the connection window was made on, and the display's name; -1 on display servers
// other than X11.
int DisplayConnectionOf(SDL_Window* window, std::string& name);

} // namespace zorvy
