#pragma once
// The signals by which a desktop session asks the program to end: SIGTERM (logout, shutdown), SIGINT
// (Ctrl+C in the terminal) and SIGHUP (the terminal it was started from closing). While this watch
// lives each becomes SDL's quit event, which the message loop takes as the session's request. The
// signal's handler only writes to a pipe (all a handler may safely do); a thread of the watch reads it,
// runs the ending hook and queues the event, which wakes the message loop. A signal ignored when the
// watch began (the program started with nohup, or in the background) stays ignored.
#include <csignal>
#include <thread>

namespace zorvy {

// Run on the watch's thread at each signal, before the message loop hears of it: for what must not
// wait for the loop, which may be held in a call that waits on something else (a database server that
// stopped answering, say). Null: nothing.
void SetEndSignalHook(void (*hook)());

class TEndSignalWatch {
  public:
    // Needs SDL's events running; raises EOutOfResources when no pipe can be had.
    TEndSignalWatch();
    ~TEndSignalWatch();
    TEndSignalWatch(const TEndSignalWatch&) = delete;
    TEndSignalWatch& operator=(const TEndSignalWatch&) = delete;

  private:
    static constexpr int signalCount = 3;
    void Watch() const;

    int pipe_[2] = {-1, -1};
    std::thread thread_; // none when every signal is ignored
    // What was there before (SDL's own handler, or a watch of an earlier display), restored when this
    // one ends; taken[i] whether the signal was watched at all.
    struct sigaction previous_[signalCount] {};
    bool taken_[signalCount] = {};
    int previousPipe_ = -1;
};

} // namespace zorvy
