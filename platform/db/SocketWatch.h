#pragma once
// Ends a call that waits on a database server which stopped answering. A driver's query time-out asks
// the server to cancel, and a stopped server (suspended, or its machine frozen) neither cancels nor
// answers, while its kernel keeps the link alive: the call would wait for ever. Once a call outlives
// its limit, or the program is ending, the watch shuts the connection's socket, and the call returns
// with an error. A connection attempt is watched the same way, on the sockets it opens.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <map>

namespace zorvy::odbc {

// The process's sockets: file descriptor by socket inode.
using SocketTable = std::map<uint64_t, int>;
SocketTable OpenSockets();

// The program is asked to end: every watched call or connection attempt under way waits at most `grace`
// more for its server, and so does every one begun from then on, so that a server which stopped
// answering cannot hold the ending for a limit's whole length. Safe from any thread.
void CutWaitsShort(std::chrono::milliseconds grace);
// The request to end was refused (the user stays): calls begun from now on keep their own limits again.
void EndingWithdrawn();

// Held while the program saves what the user, asked whether it may end, chose to save: calls begun
// meanwhile keep their own limits, and only a further CutWaitsShort cuts them short. On the thread of
// the windows.
class KeepOwnLimits {
  public:
    KeepOwnLimits();
    ~KeepOwnLimits();
    KeepOwnLimits(const KeepOwnLimits&) = delete;
    KeepOwnLimits& operator=(const KeepOwnLimits&) = delete;
};

// Why a watched wait was ended before its call returned.
enum class WaitEnd {
    None, // it was not: the call returned by itself
    LimitPassed,
    Unanswered, // a connection attempt's server took the connection and then said nothing
    CutShort    // the program is ending
};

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
    // True once a wait was ended and the socket shut; the connection is of no more use.
    bool Expired() const { return ended_ != WaitEnd::None; }
    // Ends the watch of the call under way as soon as it has returned, so that a limit passing while
    // its result is looked at cannot count against it; why the socket had been shut by then, if it had.
    WaitEnd EndCall();

    // Watches one call for its duration: `seconds` after it began (0: no limit, only an ending), the
    // socket is shut.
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

    // Watches a connection attempt, which has no socket yet, for its duration: `seconds` after it began
    // (0: no limit, only an ending), every stream socket the process opened since then that is connected
    // or connecting is shut, and so is each one it opens until the attempt returns (a driver may try
    // the server's next address); an attempt that opens none (an embedded database) goes on. Before
    // that, a TCP connection whose server took it and has said nothing for `answerSeconds` (0: no such
    // limit) is shut, and the attempt with it. A socket another thread opened meanwhile would be shut as
    // well: the program makes its attempts on the thread of its windows, and no other thread of it
    // opens sockets.
    class Attempt {
      public:
        Attempt(SocketWatch& watch, int seconds, int answerSeconds = 0);
        ~Attempt();
        Attempt(const Attempt&) = delete;
        Attempt& operator=(const Attempt&) = delete;

        // Ends the watch as soon as the attempt has returned; why its sockets had been shut, if they had.
        WaitEnd End();
        // Takes the socket of the connection the attempt made (see Adopt).
        void AdoptSocket();

      private:
        SocketWatch* watch_;
        SocketTable before_;
        uint64_t id_ = 0;
    };

  private:
    int socket_ = -1;
    uint64_t call_ = 0; // the innermost call watched now
    std::atomic<WaitEnd> ended_{WaitEnd::None};
};

} // namespace zorvy::odbc
