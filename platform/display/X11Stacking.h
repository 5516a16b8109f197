#pragma once
// Which window a window stays in front of, told to the display server. Kept apart from the other files
// of the folder: the headers it needs bring Xlib's macros.
struct SDL_Window;

namespace zorvy {

// A decorated window stays in front of owner (nullptr: of none any more, which SDL cannot say). On X11
// it is told to stay in front of the program's windows as a group rather than of owner itself: window
// managers iconify a window together with the window it is transient for, and on a desktop without a
// task bar nothing would bring the main window back. Display servers other than X11 only take a new
// owner.
void SetTransientOwner(SDL_Window* window, SDL_Window* owner);

} // namespace zorvy
