#include "platform/rtl/FileReplacement.h"

#include "platform/rtl/DeviceWrites.h"
#include "platform/rtl/SaveLock.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/rtl/SharedFolderRules.h"
#include "platform/rtl/WriteIntoFile.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <string>
#include <utility>

namespace zorvy {

namespace {

// Whether the file judged has an access list; one that cannot be looked at counts as having one, so that
// the file is written into and keeps whatever it has. The file is reached through /proc, which names the
// very file opened.
bool HasAccessList(const TFileAt& file) {
    const int fd = ::openat(file.Folder, file.Name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return false; // gone: nothing to keep
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t size = ::getxattr(self.c_str(), "system.posix_acl_access", nullptr, 0);
    const int error = errno;
    ::close(fd);
    return size > 0 || (size < 0 && error != ENODATA && error != ENOTSUP);
}

} // namespace

TFileReplacement::TFileReplacement(const std::string& fileName) : fileName_(fileName) {
    TRefusedName refused;
    if (const int error = JudgeSaveTarget(fileName, target_, refused); error != 0) {
        Fail(error, false, refused);
        return;
    }
    const struct stat& old = target_.Info;
    const bool exists = target_.Exists;
    if (exists && S_ISDIR(old.st_mode)) {
        Fail(EISDIR);
        return;
    }
    // Without waiting: a pipe nobody reads is refused at once (ENXIO).
    if (exists && !S_ISREG(old.st_mode)) {
        if (const int error = OpenJudged(target_, O_WRONLY | O_NONBLOCK | O_NOCTTY, directFd_); error != 0)
            Fail(error);
        return;
    }
    // A file the user made read-only is kept, though the folder would let a rename replace it.
    if (exists && ::faccessat(target_.At.Folder, target_.At.Name.c_str(), W_OK,
                              AT_EACCESS | AT_SYMLINK_NOFOLLOW) != 0) {
        const int error = errno;
        Fail(error, error == EACCES || error == EPERM);
        return;
    }
    RemoveAbandonedTemporaryFiles(target_.At.Folder);
    int error = MakeTemporaryBeside(target_.At, exists, temporary_);
    // A file the user may write in a folder the user may not: its new bytes wait elsewhere.
    if (exists && (error == EACCES || error == EPERM)) error = MakeUnnamedTemporary(temporary_);
    if (error != 0) Fail(error);
}

TFileReplacement::~TFileReplacement() {
    if (directFd_ >= 0) ::close(directFd_);
    DropTemporary(temporary_);
}

void TFileReplacement::Fail(int error, bool readOnlyFile, const TRefusedName& refused) {
    if (fault_.Path.empty())
        fault_ = TFileFault{fileName_, error, false, readOnlyFile, {}, refused.Kind, refused.Path};
}

bool TFileReplacement::Write(const void* data, std::size_t size) {
    if (!fault_.Path.empty()) return false;
    const int error =
        directFd_ >= 0 ? WriteToDevice(directFd_, data, size) : WriteToTemporary(temporary_, data, size);
    if (error != 0) Fail(error);
    return error == 0;
}

bool TFileReplacement::Commit() {
    if (!fault_.Path.empty()) return false;
    if (directFd_ >= 0) {
        if (::close(std::exchange(directFd_, -1)) != 0) Fail(errno);
        return fault_.Path.empty();
    }
    // A name that was free at the start may have been taken meanwhile: judged again in the folder held,
    // and a link put in the file's place is not followed. What is judged now nobody else can change in
    // a shared folder.
    TRefusedName refused;
    if (const int error = JudgeSaveTargetAgain(target_, refused); error != 0) {
        Fail(error, false, refused);
        return false;
    }
    const bool exists = target_.Exists && S_ISREG(target_.Info.st_mode);
    if (temporary_.Path.empty() || (exists && !RenameKeepsTheFile(target_.Info))) return CommitIntoTheFile();
    return CommitByRename(exists);
}

// Whether the temporary, given the old file's name, would be that file in all but its bytes; it takes
// the old file's owner, group and mode where it may.
bool TFileReplacement::RenameKeepsTheFile(const struct stat& old) {
    if (old.st_nlink > 1) return false;
    struct stat folder {};
    if (::fstat(target_.At.Folder, &folder) != 0 || folder.st_dev != old.st_dev) return false;
    // A sticky folder lets only the owners of a file or of the folder take its name.
    if ((folder.st_mode & S_ISVTX) && old.st_uid != ::geteuid() && folder.st_uid != ::geteuid()) return false;
    // An access list stays with the old file.
    if (HasAccessList(target_.At)) return false;
    struct stat made {};
    if (::fstat(temporary_.Fd, &made) != 0) return false;
    if ((made.st_uid != old.st_uid || made.st_gid != old.st_gid) &&
        ::fchown(temporary_.Fd, old.st_uid, old.st_gid) != 0)
        return false;
    if (::fchmod(temporary_.Fd, old.st_mode & 07777) != 0 || ::fstat(temporary_.Fd, &made) != 0) return false;
    return made.st_uid == old.st_uid && made.st_gid == old.st_gid &&
           (made.st_mode & 07777) == (old.st_mode & 07777);
}

// Gives the temporary the file's name in the folder held; returns 0 or the errno. A name free at the
// last look is taken only while still free: one taken since is not replaced unseen (EBUSY).
int TFileReplacement::RenameIntoPlace() {
    const char* from = temporary_.Name.c_str();
    const char* to = target_.At.Name.c_str();
    if (!target_.Exists) {
        if (::renameat2(temporary_.Folder, from, target_.At.Folder, to, RENAME_NOREPLACE) == 0) return 0;
        if (errno == EEXIST) return EBUSY;
        if (errno != EINVAL) return errno; // EINVAL: a file system that cannot keep a name free
    }
    return ::renameat(temporary_.Folder, from, target_.At.Folder, to) == 0 ? 0 : errno;
}

bool TFileReplacement::CommitByRename(bool exists) {
    // The new bytes reach the disk before the name moves: a full disk can show only at the flush, and a
    // crash right after the rename must not leave an empty file in the old one's place.
    if (::fsync(temporary_.Fd) != 0) {
        Fail(errno);
        return false;
    }
    // A save writing into the old file (another instance's, another user's) ends first, and the name
    // moves only while it still names the file locked: that save's bytes are then in the file the name
    // named, which this one replaces after it.
    int replaced = -1;
    if (exists) {
        int error = OpenLockedSaveTarget(target_.At, O_RDONLY, replaced);
        if (error == EACCES) error = OpenLockedSaveTarget(target_.At, O_WRONLY, replaced);
        if (error != 0 && error != ENOENT) {
            Fail(error);
            return false;
        }
    }
    TScopeGuard unlocking{[replaced] {
        if (replaced >= 0) ::close(replaced);
    }};
    if (const int error = RenameIntoPlace(); error != 0) {
        // A name the rename may not take after all (a file mounted over, a sticky folder's rule).
        if (exists && (error == EBUSY || error == EPERM || error == EXDEV)) {
            unlocking.Dismiss();
            if (replaced >= 0) ::close(replaced); // the write into the file takes the lock itself
            return CommitIntoTheFile();
        }
        Fail(error);
        return false;
    }
    temporary_.Path.clear(); // it is the file now
    DropTemporary(temporary_);
    if (const int dir = ::openat(target_.At.Folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
        ::fsync(dir); // the rename itself on the disk; a folder that cannot say so changes nothing
        ::close(dir);
    }
    return true;
}

bool TFileReplacement::CommitIntoTheFile() {
    struct stat made {};
    std::string keptAside;
    const int error = ::fstat(temporary_.Fd, &made) != 0
                          ? errno
                          : WriteIntoFile(target_.At, temporary_.Fd, made.st_size, keptAside);
    if (error != 0) {
        Fail(error);
        fault_.KeptAside = keptAside;
        return false;
    }
    DropTemporary(temporary_);
    return true;
}

} // namespace zorvy
