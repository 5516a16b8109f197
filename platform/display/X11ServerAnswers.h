#pragma once
// Whether an X server still answers: a connection of the program's that ended may have gone with its
// server (logout) or been closed alone by another program (xkill) while the server runs on.
#include <chrono>
#include <string>

namespace zorvy {

// True when a new connection to `display` is accepted within `limit`. A server that is gone refuses at
// once; one that stopped answering counts as gone once the limit passes, and the attempt is left to end
// with the process.
bool X11ServerAnswers(const std::string& display, std::chrono::milliseconds limit);

} // namespace zorvy
