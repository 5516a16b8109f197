#pragma once
// Whether an X server still answers: a connection of the program's that ended may have gone with its
// server (logout) or been closed alone by another program (xkill) while the server runs on.
#include <chrono>
#include <cstdint>
#include <string>
#include <sys/types.h>

namespace zorvy {

// A local display's socket (/tmp/.X11-unix/X<n>) as it was when looked at. A server started since on
// the same display has a socket of its own, which may even take the old one's inode number, but not the
// moment the old one was made.
struct TX11ServerSocket {
    dev_t Device = 0;
    ino_t Inode = 0;         // 0: not known, a remote display or none
    std::int64_t MadeAt = 0; // its inode's change time, in nanoseconds

    bool operator==(const TX11ServerSocket&) const = default;
};

// True when a new connection to `display` is accepted within `limit`. A server that is gone refuses at
// once; one that stopped answering counts as gone once the limit passes, and the attempt is left to end
// with the process.
// `socket` is the local server's socket as X11ServerSocket gave it while the connection lived (not known
// for a remote display): a server started since on the same display is not the one that was there.
bool X11ServerAnswers(const std::string& display, const TX11ServerSocket& socket,
                      std::chrono::milliseconds limit);
// The socket of a local display, not known for a remote display or none.
TX11ServerSocket X11ServerSocket(const std::string& display);

} // namespace zorvy
