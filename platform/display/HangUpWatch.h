#pragma once
// The terminal the program was started from closing (SIGHUP) is the session asking it to end, as a
// termination signal is: SDL reports SIGTERM and SIGINT as its quit event, and while this watch lives
// a hang-up becomes that event too. The signal's handler only writes to a pipe (all a handler may
// safely do); a thread of the watch reads it and queues the event, which wakes the message loop. A
// hang-up ignored when the watch began (the program started with nohup) stays ignored.
#include <csignal>
#include <thread>

namespace zorvy {

class THangUpWatch {
  public:
    // Needs SDL's events running; raises EOutOfResources when no pipe can be had.
    THangUpWatch();
    ~THangUpWatch();
    THangUpWatch(const THangUpWatch&) = delete;
    THangUpWatch& operator=(const THangUpWatch&) = delete;

  private:
    void Watch() const;

    int pipe_[2] = {-1, -1};
    std::thread thread_; // none when hang-ups are ignored
    // What was there before: a watch of an earlier display, restored when this one ends.
    struct sigaction previous_ {};
    int previousPipe_ = -1;
};

} // namespace zorvy
