#pragma once
// Ends a call that waits on a database server which stopped answering. A driver's query time-out asks
// the server to cancel, and a stopped server (suspended, or its machine frozen) neither cancels nor
// answers, while its kernel keeps the link alive: the call would wait for ever. Once a call outlives
// its limit, the watch shuts the connection's socket, and the call returns with an error.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <map>

namespace zorvy::odbc {

// The process's sockets: file descriptor by socket inode.
using SocketTable = std::map<uint64_t, int>;
SocketTable OpenSockets();

// The program is asked to end: every watched call under way waits at most `grace` more for its server,
// so a server that stopped answering cannot hold the ending for a statement's whole limit. Calls made
// afterwards (saving what the user is then asked about) keep their own limits. Safe from any thread.
void CutWaitsShort(std::chrono::milliseconds grace);

class SocketWatch {
  public:
    SocketWatch() = default;
    ~SocketWatch();
    SocketWatch(const SocketWatch&) = delete;
    SocketWatch& operator=(const SocketWatch&) = delete;

    // Takes as the connection's socket the one connected stream socket opened since `before` (a copy
    // of its descriptor, so that a number the driver frees is never taken for another socket). None
    // when there is not exactly one: an embedded database, or another socket opened meanwhile.
    void Adopt(const SocketTable& before);
    void Release();
    bool Watching() const { return socket_ >= 0; }
    // True once a call outlived its limit and the socket was shut; the connection is of no more use.
    bool Expired() const { return expired_; }
    // Ends the watch of the call under way as soon as it has returned, so that a limit passing while
    // its result is looked at cannot count against it; whether the socket had been shut by then.
    bool EndCall();

    // Watches one call for its duration: `seconds` after it began (0: no limit), the socket is shut.
    class Call {
      public:
        Call(SocketWatch& watch, int seconds);
        ~Call();
        Call(const Call&) = delete;
        Call& operator=(const Call&) = delete;

      private:
        SocketWatch* watch_ = nullptr;
        uint64_t id_ = 0;      // 0: nothing watched
        uint64_t outerId_ = 0; // the call this one runs within, watched again once it ends
    };

  private:
    int socket_ = -1;
    uint64_t call_ = 0; // the innermost call watched now
    std::atomic<bool> expired_{false};
};

} // namespace zorvy::odbc
