#include "platform/rtl/SaveLock.h"

#include "platform/rtl/ScopeGuard.h"

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace zorvy {

namespace {

// How long a save waits for another program's save of the same file to end before it gives up.
constexpr auto SaveLockWait = std::chrono::seconds(5);
constexpr auto SaveLockRetry = std::chrono::milliseconds(50);
// How often a save follows a name that renames keep giving to new files before it gives up.
constexpr int SaveLockOpenings = 5;

// Takes the file's lock, waiting a while for another program's save to end. A file system that keeps no
// locks is written without one.
int TakeSaveLock(int fd) {
    const auto giveUp = std::chrono::steady_clock::now() + SaveLockWait;
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        if (errno != EWOULDBLOCK) return 0;
        if (std::chrono::steady_clock::now() >= giveUp) return EBUSY;
        std::this_thread::sleep_for(SaveLockRetry);
    }
    return 0;
}

} // namespace

int OpenLockedSaveTarget(const TFileAt& file, int flags, int& fd) {
    uid_t owner = 0;
    for (int opening = 0; opening < SaveLockOpenings; ++opening) {
        const int opened =
            ::openat(file.Folder, file.Name.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (opened < 0) return errno == ELOOP ? EBUSY : errno;
        TScopeGuard closing{[opened] { ::close(opened); }};
        struct stat locked {};
        if (::fstat(opened, &locked) != 0) return errno;
        // A save by rename keeps the file's owner: a file of another put in the name's place is not
        // this file's new content, and is not written.
        if (!S_ISREG(locked.st_mode) || (opening > 0 && locked.st_uid != owner)) return EBUSY;
        owner = locked.st_uid;
        if (const int error = TakeSaveLock(opened); error != 0) return error;
        struct stat named {};
        if (::fstatat(file.Folder, file.Name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
            named.st_dev == locked.st_dev && named.st_ino == locked.st_ino) {
            closing.Dismiss();
            fd = opened;
            return 0;
        }
    }
    return EBUSY;
}

} // namespace zorvy
