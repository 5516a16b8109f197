#pragma once
// Which window a window stays in front of, and whether it is modal, told to the display server. Kept
// apart from the other files of the folder: the headers it needs bring Xlib's macros.
struct SDL_Window;

namespace zorvy {

// What a decorated window stays in front of.
enum class TTransience {
    Nothing, // no other window
    // The program's windows as a group, not the owner itself: window managers iconify a window together
    // with the window it is transient for, and on a desktop without a task bar nothing would bring the
    // owner back.
    Group,
    // The owner alone: a window while a modal window is up (a window manager keeps a window transient
    // for the group above only the windows that are not), and a modal window opened over another.
    Owner,
};

struct TStackingHints {
    TTransience transience = TTransience::Nothing;
    SDL_Window* owner = nullptr; // the window it belongs to, with Group and Owner
    bool modal = false;          // the window manager keeps it above the windows it is transient for
    bool operator==(const TStackingHints&) const = default;
};

// Tells the window manager. Display servers other than X11 only take a new owner (SDL cannot say
// "none any more"), and know nothing of modality.
void TellStacking(SDL_Window* window, const TStackingHints& hints);

} // namespace zorvy
