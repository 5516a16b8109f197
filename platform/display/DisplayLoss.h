#pragma once
// The program's display lost under it: its X server ended (as at logout), a remote display's link
// dropped, or another program closed the program's connection (xkill). Nothing may touch the display
// again and nobody is left to answer a question, so the process ends with status 1 and one line on
// stderr, which says whether the server went or only the connection, without the exit handlers, which
// would destroy windows on the dead connection and wait there for ever. A write into a file's own bytes
// under way ends first (waited for while it goes on; one the disk stops taking is said as unfinished,
// with where the old bytes are) and the program's temporary files go (ProgramEnding.h). A
// database transaction still open is never committed: its connection closes with the process, and the
// database rolls it back.
// The loss is met inside a call to the display library on whichever thread made it; a watch on a thread
// of its own sees it too, for the times the thread of the windows waits on something else (a database
// server that stopped answering).
#include <chrono>
#include <string>
#include <thread>

namespace zorvy {

// What the line adds about work lost with the program (a draw pending in 数据维护); empty: nothing.
// Called on the thread that sets it, the thread of the windows; null: nothing.
void SetDisplayLossNote(std::string (*note)());
// Run on the watch's thread once it sees the loss, before the ending: for waits that would hold the
// thread of the windows (null: nothing).
void SetDisplayLossHook(void (*hook)());
// Keeps the note as it stands now, for an ending on another thread; the display does this each time the
// program waits for input.
void RememberDisplayLossNote();
// Whether the connection a watch looks after ended, or ends within `wait`: a connection of the same
// display that was lost (the clipboard's) may have gone a moment before it. False without a watch.
bool WatchedConnectionEnds(std::chrono::milliseconds wait);
// Ends the process as above, saying which display went. From any thread: the first caller ends it, any
// other waits for that.
[[noreturn]] void EndForLostDisplay(const std::string& display);

// Watches a display connection's socket for its end, without reading from it. Once it ends, the hook
// runs; the thread of the windows, which meets the loss at its next call to the display library, has
// a second to end the process, else the watch ends it.
class TDisplayLossWatch {
  public:
    // Raises EOutOfResources when no pipe can be had.
    TDisplayLossWatch(int connection, std::string display);
    ~TDisplayLossWatch();
    TDisplayLossWatch(const TDisplayLossWatch&) = delete;
    TDisplayLossWatch& operator=(const TDisplayLossWatch&) = delete;

  private:
    void Watch() const;

    int connection_;
    std::string display_;
    int stop_[2] = {-1, -1};
    std::thread thread_;
};

} // namespace zorvy
