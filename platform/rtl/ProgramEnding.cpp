#include "platform/rtl/ProgramEnding.h"

#include <condition_variable>
#include <map>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace zorvy {
namespace {

struct TRemembered {
    std::string Path;
    dev_t Device;
    ino_t Inode;
};

// Never destroyed: an ending may come on any thread while the exit handlers run.
std::mutex& Lock() {
    static auto* lock = new std::mutex;
    return *lock;
}
std::condition_variable& WritesEnded() {
    static auto* ended = new std::condition_variable;
    return *ended;
}
std::map<std::uint64_t, TRemembered>& Temporaries() {
    static auto* temporaries = new std::map<std::uint64_t, TRemembered>;
    return *temporaries;
}
int uncutWrites = 0;
bool endingBegun = false;
std::uint64_t nextTicket = 1;
thread_local int ownUncutWrites = 0;

} // namespace

TUncutWrite::TUncutWrite() {
    // A write that would be cut never starts: while an ending waits for the others it waits for the
    // process to end, and once the ending is done the lock is held until then.
    std::unique_lock guard(Lock());
    WritesEnded().wait(guard, [] { return !endingBegun; });
    ++uncutWrites;
    ++ownUncutWrites;
}

TUncutWrite::~TUncutWrite() {
    std::lock_guard guard(Lock());
    --uncutWrites;
    --ownUncutWrites;
    WritesEnded().notify_all();
}

std::uint64_t RememberTemporary(const std::string& path, dev_t device, ino_t inode) {
    std::lock_guard guard(Lock());
    const std::uint64_t ticket = nextTicket++;
    Temporaries().emplace(ticket, TRemembered{path, device, inode});
    return ticket;
}

void ForgetTemporary(std::uint64_t ticket) {
    std::lock_guard guard(Lock());
    Temporaries().erase(ticket);
}

bool PrepareForEnding(std::chrono::milliseconds limit) {
    std::unique_lock guard(Lock());
    endingBegun = true;
    const bool whole = WritesEnded().wait_for(guard, limit, [] { return uncutWrites == ownUncutWrites; });
    for (const auto& [ticket, temporary] : Temporaries()) {
        struct stat now {};
        if (::lstat(temporary.Path.c_str(), &now) == 0 && now.st_dev == temporary.Device &&
            now.st_ino == temporary.Inode)
            ::unlink(temporary.Path.c_str());
    }
    Temporaries().clear();
    // The lock stays held: nothing is remembered or forgotten again before the process ends.
    guard.release();
    return whole;
}

} // namespace zorvy
