#pragma once
// What a connection to the X server that is lost does. Xlib's default ends the process through `exit`,
// whose handlers then touch the dead display (a crash, or a wait for ever); here, while the program's
// display is open, a lost connection ends the program through EndForLostDisplay, and the connections
// kept quiet end nothing. Only the folder's X11 files include it: it brings Xlib's macros.
#include <X11/Xlib.h>

namespace zorvy {

// The program's display opened and closed (with its error handlers): while it is open, a lost connection
// that is not kept quiet ends the program; otherwise the handler that was there before answers.
void EndProgramWhenConnectionLost(bool ends);
// A connection of the clipboard's, which another program may cut alone: its loss ends nothing, unless the
// program's own connection went with it (the server ended). Closing it takes it off that list.
void KeepQuietWhenLost(Display* display);
void CloseQuietly(Display* display);

} // namespace zorvy
