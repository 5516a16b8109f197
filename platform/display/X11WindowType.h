#pragma once
// What kind of window a window is, told to the display server. Kept apart from the other files of the
// folder: the headers it needs bring Xlib's macros.
struct SDL_Window;

namespace zorvy {

// A dialog of fixed size: the window manager is told it is a dialog that can be moved and closed but
// neither minimised, maximised nor resized, so a window manager that follows the hints offers no such
// buttons. To be called before the window is first shown, when the window manager decides how to frame
// it. Display servers other than X11 are told nothing.
void MarkFixedSizeDialog(SDL_Window* window);

} // namespace zorvy
