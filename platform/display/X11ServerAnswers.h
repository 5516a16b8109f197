#pragma once
// Whether an X server still answers: a connection of the program's that ended may have gone with its
// server (logout) or been closed alone by another program (xkill) while the server runs on.
#include <chrono>
#include <string>
#include <sys/types.h>

namespace zorvy {

// True when a new connection to `display` is accepted within `limit`. A server that is gone refuses at
// once; one that stopped answering counts as gone once the limit passes, and the attempt is left to end
// with the process.
// `socket` is the local server's socket as X11ServerSocket gave it while the connection lived (0: not
// known, a remote display): a server started since on the same display, with a socket of its own, is
// not the one that was there.
bool X11ServerAnswers(const std::string& display, ino_t socket, std::chrono::milliseconds limit);
// The inode of a local display's socket (/tmp/.X11-unix/X<n>), 0 for a remote display or none.
ino_t X11ServerSocket(const std::string& display);

} // namespace zorvy
