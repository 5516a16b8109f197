#include "platform/db/SocketWatch.h"

#include <dirent.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>

namespace zorvy::odbc {
namespace {

using Clock = std::chrono::steady_clock;

constexpr Clock::time_point Never = Clock::time_point::max();

// How often an attempt whose wait was ended looks again for sockets the driver opened since.
constexpr std::chrono::milliseconds SweepInterval{100};

Clock::time_point DeadlineAfter(int seconds) {
    return seconds > 0 ? Clock::now() + std::chrono::seconds(seconds) : Never;
}

bool IsConnectedStream(int fd) {
    int type = 0;
    socklen_t length = sizeof(type);
    sockaddr_storage peer{};
    socklen_t peerLength = sizeof(peer);
    return getsockopt(fd, SOL_SOCKET, SO_TYPE, &type, &length) == 0 && type == SOCK_STREAM &&
           getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &peerLength) == 0;
}

// A TCP socket still waiting for the server's machine to take the connection (one that is off, or
// whose queue of connections is full).
bool IsConnecting(int fd) {
    tcp_info info{};
    socklen_t length = sizeof(info);
    return getsockopt(fd, IPPROTO_TCP, TCP_INFO, &info, &length) == 0 && info.tcpi_state == TCP_SYN_SENT;
}

// How long the server of a TCP connection has said nothing: since its last data, or since it took the
// connection when it has sent none; nothing for a link that is not a taken TCP connection.
std::optional<std::chrono::milliseconds> SilentFor(int fd) {
    tcp_info info{};
    socklen_t length = sizeof(info);
    if (getsockopt(fd, IPPROTO_TCP, TCP_INFO, &info, &length) != 0 || info.tcpi_state != TCP_ESTABLISHED)
        return std::nullopt;
    return std::chrono::milliseconds(info.tcpi_last_data_recv);
}

// Shuts the connected or connecting stream sockets of the process not in `known`, and adds them to it;
// whether there were any.
bool ShutNewSockets(std::set<uint64_t>& known) {
    bool shut = false;
    for (const auto& [inode, fd] : OpenSockets()) {
        if (known.count(inode)) continue;
        const int copy = fcntl(fd, F_DUPFD_CLOEXEC, 0);
        if (copy < 0) continue;
        struct stat info {};
        // The number may have been freed and given to another socket since the list was read.
        if (fstat(copy, &info) == 0 && info.st_ino == inode &&
            (IsConnectedStream(copy) || IsConnecting(copy))) {
            shutdown(copy, SHUT_RDWR);
            known.insert(inode);
            shut = true;
        }
        close(copy);
    }
    return shut;
}

// Shuts the TCP connections of the process not in `known` whose server has said nothing for `answer`, and
// adds them to it. What was shut, and how long until another of them could have been silent that long.
struct SilentLinks {
    bool shut = false;
    std::chrono::milliseconds next;
};

SilentLinks ShutSilentSockets(std::set<uint64_t>& known, std::chrono::milliseconds answer) {
    SilentLinks links{false, answer};
    for (const auto& [inode, fd] : OpenSockets()) {
        if (known.count(inode)) continue;
        const int copy = fcntl(fd, F_DUPFD_CLOEXEC, 0);
        if (copy < 0) continue;
        struct stat info {};
        const std::optional<std::chrono::milliseconds> silent =
            fstat(copy, &info) == 0 && info.st_ino == inode ? SilentFor(copy) : std::nullopt;
        if (silent && *silent >= answer) {
            shutdown(copy, SHUT_RDWR);
            known.insert(inode);
            links.shut = true;
        } else if (silent) {
            links.next = std::min(links.next, answer - *silent);
        }
        close(copy);
    }
    return links;
}

// One thread for every watched call and attempt of the process, started by the first: it sleeps until
// the earliest limit and shuts the sockets of a call or attempt still running then.
class Watchdog {
  public:
    static Watchdog& Instance() {
        static Watchdog watchdog;
        return watchdog;
    }

    // A call on `socket`, or an attempt (socket -1) that knows the sockets `known` from before it and
    // gives a server that took its connection `answer` to say something (0: its whole limit).
    uint64_t Arm(Clock::time_point limit, std::atomic<WaitEnd>* ended, int socket,
                 std::set<uint64_t> known = {}, std::chrono::milliseconds answer = {}) {
        std::lock_guard lock(mutex_);
        const uint64_t id = ++lastId_;
        bool cut = false;
        // The save kept at its own limits is cut like any other by a request made since it began.
        if (endingGrace_ && (ownLimits_ == 0 || keptAt_ != endings_)) {
            const Clock::time_point latest = Clock::now() + *endingGrace_;
            cut = limit > latest;
            limit = std::min(limit, latest);
        }
        const Clock::time_point deadline =
            answer.count() > 0 ? std::min(limit, Clock::now() + answer) : limit;
        calls_.emplace(id, Watched{deadline, limit, ended, socket, std::move(known), answer, cut});
        changed_.notify_one();
        return id;
    }

    void Disarm(uint64_t id) {
        std::lock_guard lock(mutex_);
        calls_.erase(id);
    }

    void Shorten(std::chrono::milliseconds grace) {
        std::lock_guard lock(mutex_);
        endingGrace_ = grace;
        ++endings_;
        const Clock::time_point latest = Clock::now() + grace;
        for (auto& [id, call] : calls_)
            if (call.limit > latest) {
                call.limit = latest;
                call.deadline = std::min(call.deadline, latest);
                call.cut = true;
            }
        changed_.notify_one();
    }

    void Withdraw() {
        std::lock_guard lock(mutex_);
        endingGrace_.reset();
    }

    void CountOwnLimits(int change) {
        std::lock_guard lock(mutex_);
        if (ownLimits_ == 0) keptAt_ = endings_;
        ownLimits_ += change;
    }

  private:
    struct Watched {
        Clock::time_point deadline; // when the watch looks next
        Clock::time_point limit;    // when the call or attempt is given up
        std::atomic<WaitEnd>* ended;
        int socket;               // a call's; -1: an attempt's
        std::set<uint64_t> known; // an attempt's sockets left alone: those from before it, those shut
        std::chrono::milliseconds answer; // an attempt's: how long a server that took it may say nothing
        bool cut = false;                 // the limit was brought forward by an ending
    };

    Watchdog() : thread_([this] { Run(); }) {}
    ~Watchdog() {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        changed_.notify_one();
        thread_.join();
    }

    void Run() {
        std::unique_lock lock(mutex_);
        while (!stop_) {
            auto first = calls_.end();
            for (auto it = calls_.begin(); it != calls_.end(); ++it)
                if (first == calls_.end() || it->second.deadline < first->second.deadline) first = it;
            if (first == calls_.end() || first->second.deadline == Never) {
                changed_.wait(lock);
                continue;
            }
            if (Clock::now() < first->second.deadline) {
                const Clock::time_point deadline = first->second.deadline; // the call may end meanwhile
                changed_.wait_until(lock, deadline);
                continue;
            }
            // The call returns at once with an error; what it had sent is never committed, as the
            // server finds its client gone.
            Watched& call = first->second;
            const WaitEnd why = call.cut ? WaitEnd::CutShort : WaitEnd::LimitPassed;
            const Clock::time_point now = Clock::now();
            if (call.socket >= 0) {
                *call.ended = why;
                shutdown(call.socket, SHUT_RDWR);
                calls_.erase(first);
            } else if (now < call.limit && *call.ended == WaitEnd::None) {
                // A server that took the connection and then says nothing for as long as a statement
                // may wait is as silent as one that leaves a statement unanswered: its login would wait
                // for the longer limit in vain.
                const SilentLinks silent = ShutSilentSockets(call.known, call.answer);
                if (silent.shut) {
                    *call.ended = WaitEnd::Unanswered;
                    call.limit = now;
                    call.deadline = now + SweepInterval;
                } else {
                    call.deadline = std::min(call.limit, now + std::max(silent.next, SweepInterval));
                }
            } else {
                // An attempt is watched until it returns, as its driver may open another socket; one
                // that opens none (an embedded database) is left to finish.
                if (ShutNewSockets(call.known) && *call.ended == WaitEnd::None) *call.ended = why;
                call.deadline = now + SweepInterval;
            }
        }
    }

    std::mutex mutex_;
    std::condition_variable changed_;
    std::map<uint64_t, Watched> calls_;
    uint64_t lastId_ = 0;
    std::optional<std::chrono::milliseconds> endingGrace_; // set while the program is ending
    int ownLimits_ = 0; // KeepOwnLimits scopes alive
    uint64_t endings_ = 0; // requests to end so far
    uint64_t keptAt_ = 0;  // endings_ when the outermost KeepOwnLimits began
    bool stop_ = false;
    std::thread thread_; // last: it starts on the members above
};

} // namespace

SocketTable OpenSockets() {
    SocketTable sockets;
    DIR* folder = opendir("/proc/self/fd");
    if (!folder) return sockets;
    const int own = dirfd(folder);
    while (const dirent* entry = readdir(folder)) {
        char* end = nullptr;
        const long fd = std::strtol(entry->d_name, &end, 10);
        if (end == entry->d_name || *end != '\0' || fd == own) continue;
        char target[64] = {};
        const ssize_t length = readlinkat(own, entry->d_name, target, sizeof(target) - 1);
        const std::string link(target, length > 0 ? static_cast<size_t>(length) : 0);
        if (!link.starts_with("socket:[") || !link.ends_with("]")) continue;
        sockets[std::strtoull(link.c_str() + 8, nullptr, 10)] = static_cast<int>(fd);
    }
    closedir(folder);
    return sockets;
}

void CutWaitsShort(std::chrono::milliseconds grace) {
    Watchdog::Instance().Shorten(grace);
}

void EndingWithdrawn() {
    Watchdog::Instance().Withdraw();
}

KeepOwnLimits::KeepOwnLimits() {
    Watchdog::Instance().CountOwnLimits(1);
}

KeepOwnLimits::~KeepOwnLimits() {
    Watchdog::Instance().CountOwnLimits(-1);
}

SocketWatch::~SocketWatch() {
    Release();
}

void SocketWatch::Adopt(const SocketTable& before) {
    Release();
    int found = -1;
    for (const auto& [inode, fd] : OpenSockets()) {
        if (before.count(inode) || !IsConnectedStream(fd)) continue;
        if (found >= 0) return; // two new ones: which is the connection's cannot be told
        found = fd;
    }
    if (found >= 0) socket_ = fcntl(found, F_DUPFD_CLOEXEC, 0);
}

void SocketWatch::Release() {
    if (socket_ >= 0) close(socket_);
    socket_ = -1;
    ended_ = WaitEnd::None;
}

WaitEnd SocketWatch::EndCall() {
    if (call_ != 0) Watchdog::Instance().Disarm(call_);
    call_ = 0;
    return ended_;
}

SocketWatch::Call::Call(SocketWatch& watch, int seconds) {
    if (!watch.Watching()) return;
    watch_ = &watch;
    outerId_ = watch.call_;
    watch.ended_ = WaitEnd::None;
    id_ = Watchdog::Instance().Arm(DeadlineAfter(seconds), &watch.ended_, watch.socket_);
    watch.call_ = id_;
}

SocketWatch::Call::~Call() {
    if (id_ == 0) return;
    Watchdog::Instance().Disarm(id_);
    watch_->call_ = outerId_;
}

SocketWatch::Attempt::Attempt(SocketWatch& watch, int seconds, int answerSeconds)
    : watch_(&watch), before_(OpenSockets()) {
    watch.ended_ = WaitEnd::None;
    std::set<uint64_t> known;
    for (const auto& [inode, fd] : before_)
        known.insert(inode);
    id_ = Watchdog::Instance().Arm(DeadlineAfter(seconds), &watch.ended_, -1, std::move(known),
                                   std::chrono::seconds(std::max(answerSeconds, 0)));
}

SocketWatch::Attempt::~Attempt() {
    if (id_ != 0) Watchdog::Instance().Disarm(id_);
}

WaitEnd SocketWatch::Attempt::End() {
    if (id_ != 0) Watchdog::Instance().Disarm(id_);
    id_ = 0;
    return watch_->ended_;
}

void SocketWatch::Attempt::AdoptSocket() {
    watch_->Adopt(before_);
}

} // namespace zorvy::odbc
