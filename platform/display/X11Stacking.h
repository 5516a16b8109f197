#pragma once
// Which window a window stays in front of, told to the display server. Kept apart from the other files
// of the folder: the headers it needs bring Xlib's macros.
struct SDL_Window;

namespace zorvy {

// A decorated window stays in front of owner (nullptr: of none any more, which SDL cannot say). Such a
// window offers no iconify: window managers iconify a window together with the one it stays in front
// of, and on a desktop without a task bar nothing would bring either back. sizeable: it may be resized
// and maximised. Display servers other than X11 only take a new owner.
void SetTransientOwner(SDL_Window* window, SDL_Window* owner, bool sizeable);

} // namespace zorvy
