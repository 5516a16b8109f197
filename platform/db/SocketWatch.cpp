#include "platform/db/SocketWatch.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

namespace zorvy::odbc {
namespace {

using Clock = std::chrono::steady_clock;

// One thread for every watched call of the process, started by the first: it sleeps until the earliest
// limit and shuts the socket of a call still running then.
class Watchdog {
  public:
    static Watchdog& Instance() {
        static Watchdog watchdog;
        return watchdog;
    }

    uint64_t Arm(Clock::time_point deadline, int socket, std::atomic<bool>* expired) {
        std::lock_guard lock(mutex_);
        const uint64_t id = ++lastId_;
        calls_.emplace(id, Watched{deadline, socket, expired});
        changed_.notify_one();
        return id;
    }

    void Disarm(uint64_t id) {
        std::lock_guard lock(mutex_);
        calls_.erase(id);
    }

    void Shorten(Clock::time_point latest) {
        std::lock_guard lock(mutex_);
        for (auto& [id, call] : calls_)
            if (call.deadline > latest) call.deadline = latest;
        changed_.notify_one();
    }

  private:
    struct Watched {
        Clock::time_point deadline;
        int socket;
        std::atomic<bool>* expired;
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
            if (first == calls_.end()) {
                changed_.wait(lock);
            } else if (Clock::now() >= first->second.deadline) {
                // The call returns at once with an error; what it had sent is never committed, as the
                // server finds its client gone.
                *first->second.expired = true;
                shutdown(first->second.socket, SHUT_RDWR);
                calls_.erase(first);
            } else {
                const Clock::time_point deadline = first->second.deadline; // the call may end meanwhile
                changed_.wait_until(lock, deadline);
            }
        }
    }

    std::mutex mutex_;
    std::condition_variable changed_;
    std::map<uint64_t, Watched> calls_;
    uint64_t lastId_ = 0;
    bool stop_ = false;
    std::thread thread_; // last: it starts on the members above
};

bool IsConnectedStream(int fd) {
    int type = 0;
    socklen_t length = sizeof(type);
    sockaddr_storage peer{};
    socklen_t peerLength = sizeof(peer);
    return getsockopt(fd, SOL_SOCKET, SO_TYPE, &type, &length) == 0 && type == SOCK_STREAM &&
           getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &peerLength) == 0;
}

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
    Watchdog::Instance().Shorten(Clock::now() + grace);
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
    expired_ = false;
}

bool SocketWatch::EndCall() {
    if (call_ != 0) Watchdog::Instance().Disarm(call_);
    call_ = 0;
    return expired_;
}

SocketWatch::Call::Call(SocketWatch& watch, int seconds) {
    if (seconds <= 0 || !watch.Watching()) return;
    watch_ = &watch;
    outerId_ = watch.call_;
    watch.expired_ = false;
    id_ = Watchdog::Instance().Arm(Clock::now() + std::chrono::seconds(seconds), watch.socket_,
                                   &watch.expired_);
    watch.call_ = id_;
}

SocketWatch::Call::~Call() {
    if (id_ == 0) return;
    Watchdog::Instance().Disarm(id_);
    watch_->call_ = outerId_;
}

} // namespace zorvy::odbc
