#include "platform/rtl/ProgramEnding.h"

#include <algorithm>
#include <condition_variable>
#include <map>
#include <mutex>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace zorvy {
namespace {

struct TRemembered {
    std::string Path;
    dev_t Device;
    ino_t Inode;
};

struct TWrite {
    std::thread::id Thread;
    TCutWrite Cut;    // KeptAside empty until the file's own bytes begin to change
    dev_t Device = 0; // the copy of the old bytes
    ino_t Inode = 0;
    bool Whole = false; // all bytes in, the copy no longer needed
};

// Never destroyed: an ending may come on any thread while the exit handlers run.
std::mutex& Lock() {
    static auto* lock = new std::mutex;
    return *lock;
}
std::condition_variable& WritesMoved() {
    static auto* moved = new std::condition_variable;
    return *moved;
}
std::map<std::uint64_t, TRemembered>& Temporaries() {
    static auto* temporaries = new std::map<std::uint64_t, TRemembered>;
    return *temporaries;
}
std::map<std::uint64_t, TWrite>& Writes() {
    static auto* writes = new std::map<std::uint64_t, TWrite>;
    return *writes;
}
bool endingBegun = false;
std::uint64_t nextTicket = 1;
std::uint64_t progress = 0; // parts written by all uncut writes so far

// Removes the file at path while it is still the one given (device and inode).
void RemoveIfStill(const std::string& path, dev_t device, ino_t inode) {
    struct stat now {};
    if (::lstat(path.c_str(), &now) == 0 && now.st_dev == device && now.st_ino == inode)
        ::unlink(path.c_str());
}

bool OthersWrite(std::thread::id self) {
    return std::any_of(Writes().begin(), Writes().end(),
                       [self](const auto& write) { return write.second.Thread != self; });
}

} // namespace

TUncutWrite::TUncutWrite(std::string file) {
    // A write that would be cut never starts: while an ending waits for the others it waits for the
    // process to end, and once the ending is done the lock is held until then.
    std::unique_lock guard(Lock());
    WritesMoved().wait(guard, [] { return !endingBegun; });
    ticket_ = nextTicket++;
    Writes().emplace(ticket_,
                     TWrite{std::this_thread::get_id(), TCutWrite{std::move(file), {}}, 0, 0, false});
}

TUncutWrite::~TUncutWrite() {
    std::lock_guard guard(Lock());
    Writes().erase(ticket_);
    WritesMoved().notify_all();
}

void TUncutWrite::KeptAside(std::string keptAside, dev_t device, ino_t inode) {
    std::lock_guard guard(Lock());
    TWrite& write = Writes().at(ticket_);
    write.Cut.KeptAside = std::move(keptAside);
    write.Device = device;
    write.Inode = inode;
    write.Whole = false;
}

void TUncutWrite::Progressed() {
    std::lock_guard guard(Lock());
    ++progress;
    WritesMoved().notify_all();
}

void TUncutWrite::Whole() {
    std::lock_guard guard(Lock());
    Writes().at(ticket_).Whole = true;
    ++progress; // the flush starts: waited for as a part
    WritesMoved().notify_all();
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

std::vector<TCutWrite> PrepareForEnding(std::chrono::milliseconds stall) {
    std::unique_lock guard(Lock());
    endingBegun = true;
    const std::thread::id self = std::this_thread::get_id();
    // A slow disk is waited for; one that takes nothing more for a while is not.
    for (std::uint64_t seen = progress; OthersWrite(self); seen = progress)
        if (!WritesMoved().wait_for(guard, stall, [&] { return !OthersWrite(self) || progress != seen; }))
            break;
    std::vector<TCutWrite> cut;
    for (const auto& [ticket, write] : Writes()) {
        if (write.Cut.KeptAside.empty()) continue;
        if (write.Whole)
            RemoveIfStill(write.Cut.KeptAside, write.Device, write.Inode);
        else
            cut.push_back(write.Cut);
    }
    for (const auto& [ticket, temporary] : Temporaries())
        RemoveIfStill(temporary.Path, temporary.Device, temporary.Inode);
    Temporaries().clear();
    // The lock stays held: nothing is remembered or forgotten again before the process ends.
    guard.release();
    return cut;
}

} // namespace zorvy
