#include "platform/rtl/WriteIntoFile.h"

#include "platform/rtl/Files.h"
#include "platform/rtl/ProgramEnding.h"
#include "platform/rtl/ReplacementTemporaries.h"
#include "platform/rtl/ScopeGuard.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <string_view>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace zorvy {

namespace {

constexpr off_t Chunk = 1 << 20;
// How long a save waits for another program's write into the same file to end before it gives up.
constexpr auto LockWait = std::chrono::seconds(5);
constexpr auto LockRetry = std::chrono::milliseconds(50);

// Takes the file's lock for writing, waiting a while for another program's write to end. A file system
// that keeps no locks is written without one.
int LockForWriting(int fd) {
    const auto giveUp = std::chrono::steady_clock::now() + LockWait;
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        if (errno != EWOULDBLOCK) return 0;
        if (std::chrono::steady_clock::now() >= giveUp) return EBUSY;
        std::this_thread::sleep_for(LockRetry);
    }
    return 0;
}

// Takes the room the whole new content needs, a sparse old file's holes included, so that a full disk
// or quota refuses before a byte changes. A file system that cannot reserve room (NFS before 4.2, FUSE)
// is written all the same: the old bytes kept aside make up for it.
int ReserveRoom(int fd, off_t size) {
    if (size == 0 || ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, size) == 0) return 0;
    return errno == EOPNOTSUPP || errno == ENOSYS || errno == EINVAL ? 0 : errno;
}

int WriteAll(int fd, const char* bytes, std::size_t size, off_t at) {
    while (size > 0) {
        const ssize_t n = ::pwrite(fd, bytes, size, at);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return n < 0 ? errno : EIO;
        bytes += n;
        size -= static_cast<std::size_t>(n);
        at += n;
    }
    return 0;
}

// Copies the bytes [0, size) of from to the same places in to, a megabyte a write, each told to an
// ending waiting for the write. With onlyData the holes of a sparse file are skipped (to reads as zeros
// there), so a copy takes no more room than the file did. Returns 0 or the errno.
int CopyBytes(int from, int to, off_t size, bool onlyData, TUncutWrite& uncut) {
    std::vector<char> buffer(Chunk);
    for (off_t at = 0; at < size;) {
        off_t end = size;
        if (onlyData) {
            const off_t data = ::lseek(from, at, SEEK_DATA);
            if (data < 0 && errno == ENXIO) return 0; // only a hole is left
            // A file system that cannot tell holes from data gives all as data.
            if (data >= 0) {
                at = data;
                if (const off_t hole = ::lseek(from, at, SEEK_HOLE); hole > at) end = std::min(hole, size);
            }
            if (at >= size) return 0;
        }
        const ssize_t got =
            ::pread(from, buffer.data(), static_cast<std::size_t>(std::min(Chunk, end - at)), at);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return got < 0 ? errno : EIO;
        if (const int error = WriteAll(to, buffer.data(), static_cast<std::size_t>(got), at); error != 0)
            return error;
        at += got;
        uncut.Progressed();
    }
    return 0;
}

// The old bytes of a file, kept in a private file of their own while the file is written into.
struct TKeptAside {
    int Fd = -1;
    std::string Path;
};

// "<folder>/.<name>.zorvy-old-XXXXXX" for mkostemp; a name too long to take the suffix is shortened (on
// a character's boundary). No inode number follows the mark, so the clean-up of abandoned temporaries
// never takes it for one of them: if a write is cut off, this file is what the user has left.
std::string KeptAsidePattern(const std::string& folder, const std::string& path) {
    constexpr std::string_view Suffix = ".zorvy-old-XXXXXX";
    std::string name = path.substr(path.rfind('/') + 1);
    if (1 + name.size() + Suffix.size() > NAME_MAX) {
        std::size_t keep = NAME_MAX - 1 - Suffix.size();
        while (keep > 0 && (static_cast<unsigned char>(name[keep]) & 0xC0) == 0x80)
            --keep;
        name.resize(keep);
    }
    return folder + "/." + name + std::string(Suffix);
}

int CopyAside(const std::string& folder, const std::string& path, int fd, off_t size, TKeptAside& kept,
              TUncutWrite& uncut) {
    std::string copy = KeptAsidePattern(folder, path);
    const int aside = ::mkostemp(copy.data(), O_CLOEXEC); // mode 600: the old bytes may be private
    if (aside < 0) return errno;
    struct stat made {};
    int error = ::fstat(aside, &made) == 0 ? 0 : errno;
    if (error == 0) {
        // Until the copy is whole, the file is: an ending meanwhile takes the copy with it.
        const TScopeGuard forgetting{
            [ticket = RememberTemporary(copy, made.st_dev, made.st_ino)] { ForgetTemporary(ticket); }};
        error = CopyBytes(fd, aside, size, true, uncut);
        if (error == 0 && (::ftruncate(aside, size) != 0 || ::fsync(aside) != 0)) error = errno;
    }
    if (error != 0) {
        ::unlink(copy.c_str());
        ::close(aside);
        return error;
    }
    kept = {aside, copy};
    return 0;
}

// Keeps the old bytes where the user's temporaries go: beside the file, else (a folder the user may not
// write, or one without room) in the temporary folders. Returns 0 or why neither took them.
int KeepOldBytesAside(const std::string& path, int fd, off_t size, TKeptAside& kept, TUncutWrite& uncut) {
    const std::string folder = ExtractFileDir(path);
    const int beside = CopyAside(folder.empty() ? "." : folder, path, fd, size, kept, uncut);
    if (beside == 0) return 0;
    int elsewhere = 0;
    for (const std::string& temporaries : TemporaryFolders())
        if ((elsewhere = CopyAside(temporaries, path, fd, size, kept, uncut)) == 0) return 0;
    return beside == EACCES || beside == EPERM || beside == EROFS ? elsewhere : beside;
}

// The file as it was, content and length: cut to nothing first, so that the old bytes need no more
// room than they had.
int PutOldBytesBack(int fd, const TKeptAside& kept, off_t size, TUncutWrite& uncut) {
    if (::ftruncate(fd, 0) != 0) return errno;
    if (const int error = CopyBytes(kept.Fd, fd, size, true, uncut); error != 0) return error;
    return ::ftruncate(fd, size) != 0 || ::fsync(fd) != 0 ? errno : 0;
}

} // namespace

int WriteIntoFile(const std::string& path, int source, off_t size, std::string& keptAside) {
    // Read too: the old bytes are kept before they change. The name was judged the end of its links: a
    // link put there since is not followed.
    const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return errno == ELOOP ? EBUSY : errno;
    const TScopeGuard closing{[fd] { ::close(fd); }};
    if (const int error = LockForWriting(fd); error != 0) return error;
    struct stat old {};
    if (::fstat(fd, &old) != 0) return errno;
    if (const int error = ReserveRoom(fd, size); error != 0) return error;
    // An ending of the process waits until the file is whole again and the copy of its old bytes gone.
    TUncutWrite uncut(path);
    TKeptAside kept;
    if (const int error = KeepOldBytesAside(path, fd, old.st_size, kept, uncut); error != 0) return error;
    const TScopeGuard closingCopy{[&kept] { ::close(kept.Fd); }};
    uncut.KeptAside(kept.Path);
    int error = CopyBytes(source, fd, size, false, uncut);
    if (error == 0 && (::ftruncate(fd, size) != 0 || ::fsync(fd) != 0)) error = errno;
    if (error != 0 && PutOldBytesBack(fd, kept, old.st_size, uncut) != 0) {
        keptAside = kept.Path;
        return error;
    }
    ::unlink(kept.Path.c_str());
    return error;
}

} // namespace zorvy
