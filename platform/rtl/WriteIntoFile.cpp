#include "platform/rtl/WriteIntoFile.h"

#include "platform/rtl/Files.h"
#include "platform/rtl/ProgramEnding.h"
#include "platform/rtl/ReplacementTemporaries.h"
#include "platform/rtl/SaveLock.h"
#include "platform/rtl/ScopeGuard.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <fcntl.h>
#include <random>
#include <string_view>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace zorvy {

namespace {

constexpr off_t Chunk = 1 << 20;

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
    int Folder = -1;  // where it lies, open
    std::string Name; // its name there
    std::string Path; // as the user is told it
    dev_t Device = 0;
    ino_t Inode = 0;
};

// ".<name>.zorvy-old-XXXXXX", six random letters or digits; a name too long to take the suffix is
// shortened (on a character's boundary). No inode number follows the mark, so the clean-up of abandoned
// temporaries never takes it for one of them: if a write is cut off, this file is what the user has left.
std::string KeptAsideName(const std::string& fileName) {
    constexpr std::string_view Mark = ".zorvy-old-";
    constexpr std::string_view Letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    constexpr std::size_t Random = 6;
    std::string name = fileName;
    if (1 + name.size() + Mark.size() + Random > NAME_MAX) {
        std::size_t keep = NAME_MAX - 1 - Mark.size() - Random;
        while (keep > 0 && (static_cast<unsigned char>(name[keep]) & 0xC0) == 0x80)
            --keep;
        name.resize(keep);
    }
    std::random_device source;
    std::uniform_int_distribution<std::size_t> pick(0, Letters.size() - 1);
    std::string kept = "." + name + std::string(Mark);
    for (std::size_t i = 0; i < Random; ++i)
        kept += Letters[pick(source)];
    return kept;
}

void AppendLittleEndian(std::string& bytes, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i)
        bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// The access list "user::rw-, user:<owner>:r--, group::---, mask::r--, other::---" in the form the
// kernel keeps it as an extended attribute: a version, then each entry's tag, permissions and id.
std::string OwnerMayReadAccessList(uid_t owner) {
    constexpr std::uint32_t Version = 2, NoId = 0xFFFFFFFF;
    constexpr std::uint16_t UserObject = 0x01, User = 0x02, GroupObject = 0x04, Mask = 0x10, Others = 0x20;
    constexpr std::uint16_t Read = 4, Write = 2;
    const struct {
        std::uint16_t Tag, Permissions;
        std::uint32_t Id;
    } entries[] = {{UserObject, Read | Write, NoId},
                   {User, Read, static_cast<std::uint32_t>(owner)},
                   {GroupObject, 0, NoId},
                   {Mask, Read, NoId},
                   {Others, 0, NoId}};
    std::string list;
    AppendLittleEndian(list, Version, 4);
    for (const auto& entry : entries) {
        AppendLittleEndian(list, entry.Tag, 2);
        AppendLittleEndian(list, entry.Permissions, 2);
        AppendLittleEndian(list, entry.Id, 4);
    }
    return list;
}

// The old bytes are the file owner's: a saver who is not the owner lets the owner read the copy, where
// the file system keeps access lists (elsewhere it stays the saver's alone). The copy stays the saver's
// while the save may still remove it: in a sticky folder a file given away is not the saver's to remove.
void LetTheOwnerRead(int aside, const struct stat& old) {
    if (old.st_uid == ::geteuid()) return;
    const std::string list = OwnerMayReadAccessList(old.st_uid);
    ::fsetxattr(aside, "system.posix_acl_access", list.data(), list.size(), 0);
}

// A copy left for the user to put back: root gives it to the file's owner and group.
void GiveTheOwnerTheCopy(const TKeptAside& kept, const struct stat& old) {
    if (::geteuid() == 0) (void)!::fchown(kept.Fd, old.st_uid, old.st_gid);
}

// Renames from to to in folder, never over a name that exists.
int RenameWithoutReplacing(int folder, const std::string& from, const std::string& to) {
    if (::renameat2(folder, from.c_str(), folder, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
    // A file system that cannot refuse to replace in a rename: a link never replaces.
    if (::linkat(folder, from.c_str(), folder, to.c_str(), 0) != 0) return errno;
    ::unlinkat(folder, from.c_str(), 0);
    return 0;
}

// Gives the whole copy its name, in place.Folder: linked in when it has none yet, else renamed from
// the temporary's. Sets name; returns 0 or the errno.
int NameTheCopy(const TFileAt& place, int aside, const TReplacementTemporary& named, std::string& name) {
    for (int attempt = 0; attempt < 10; ++attempt) {
        name = KeptAsideName(place.Name);
        // Through /proc: a link from the descriptor itself (AT_EMPTY_PATH) takes a capability.
        const int error = named.Fd < 0
                              ? (::linkat(AT_FDCWD, ("/proc/self/fd/" + std::to_string(aside)).c_str(),
                                          place.Folder, name.c_str(), AT_SYMLINK_FOLLOW) == 0
                                     ? 0
                                     : errno)
                              : RenameWithoutReplacing(place.Folder, ExtractFileName(named.Path), name);
        if (error != EEXIST) return error;
    }
    return EEXIST;
}

// Copies the old bytes of the file open as fd (old: its state) into a private file in place.Folder,
// named for place.Name there only once it holds them all and is on the disk: a copy cut short has no
// name at all, or that of a temporary of the program's own, which the clean-up takes.
int CopyAside(const TFileAt& place, int fd, const struct stat& old, TKeptAside& kept, TUncutWrite& uncut) {
    TReplacementTemporary named; // only where the file system makes no file without a name
    int aside = ::openat(place.Folder, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (aside < 0 && (errno == EOPNOTSUPP || errno == EISDIR)) {
        if (const int error = MakeTemporaryBeside(place, true, named); error != 0) return error;
        aside = named.Fd;
    }
    if (aside < 0) return errno;
    TScopeGuard dropping{[&named, aside] {
        if (named.Fd >= 0)
            DropTemporary(named);
        else
            ::close(aside);
    }};
    const int folder = ::fcntl(place.Folder, F_DUPFD_CLOEXEC, 0);
    if (folder < 0) return errno;
    TScopeGuard closingFolder{[folder] { ::close(folder); }};
    int error = CopyBytes(fd, aside, old.st_size, true, uncut);
    if (error == 0 && (::ftruncate(aside, old.st_size) != 0 || ::fsync(aside) != 0)) error = errno;
    struct stat made {};
    if (error == 0 && ::fstat(aside, &made) != 0) error = errno;
    if (error != 0) return error;
    LetTheOwnerRead(aside, old);
    std::string name;
    if (const int naming = NameTheCopy(place, aside, named, name); naming != 0) return naming;
    ForgetTemporary(std::exchange(named.Ticket, 0)); // renamed: no ending takes it now
    dropping.Dismiss();
    closingFolder.Dismiss();
    const std::string besidePath = place.Path.substr(0, place.Path.size() - place.Name.size());
    kept = {aside, folder, name, besidePath + name, made.st_dev, made.st_ino};
    return 0;
}

// Keeps the old bytes where the user's temporaries go: beside the file, else (a folder the user may not
// write, or one without room) in the temporary folders. Returns 0 or why neither took them.
int KeepOldBytesAside(const TFileAt& file, int fd, const struct stat& old, TKeptAside& kept,
                      TUncutWrite& uncut) {
    const int beside = CopyAside(file, fd, old, kept, uncut);
    if (beside == 0) return 0;
    int elsewhere = 0;
    for (const std::string& temporaries : TemporaryFolders()) {
        const int folder = ::open(temporaries.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        elsewhere = folder < 0
                        ? errno
                        : CopyAside({folder, file.Name, temporaries + "/" + file.Name}, fd, old, kept, uncut);
        if (folder >= 0) ::close(folder);
        if (elsewhere == 0) return 0;
    }
    return beside == EACCES || beside == EPERM || beside == EROFS ? elsewhere : beside;
}

// Removes the copy while its name is still that copy's.
void RemoveKeptAside(const TKeptAside& kept) {
    struct stat now {};
    if (::fstatat(kept.Folder, kept.Name.c_str(), &now, AT_SYMLINK_NOFOLLOW) == 0 &&
        now.st_dev == kept.Device && now.st_ino == kept.Inode)
        ::unlinkat(kept.Folder, kept.Name.c_str(), 0);
}

// The file as it was, content and length: cut to nothing first, so that the old bytes need no more
// room than they had.
int PutOldBytesBack(int fd, const TKeptAside& kept, off_t size, TUncutWrite& uncut) {
    if (::ftruncate(fd, 0) != 0) return errno;
    if (const int error = CopyBytes(kept.Fd, fd, size, true, uncut); error != 0) return error;
    if (::ftruncate(fd, size) != 0) return errno;
    uncut.Whole();
    return ::fsync(fd) != 0 ? errno : 0;
}

} // namespace

int WriteIntoFile(const TFileAt& file, int source, off_t size, std::string& keptAside) {
    int fd = -1;
    // Read too: the old bytes are kept before they change.
    if (const int error = OpenLockedSaveTarget(file, O_RDWR, fd); error != 0) return error;
    const TScopeGuard closing{[fd] { ::close(fd); }};
    struct stat old {};
    if (::fstat(fd, &old) != 0) return errno;
    // Until the file's own bytes begin to change, a failure gives back the room taken past its end
    // (cutting a file to its own length frees that).
    TScopeGuard givingBack{[fd, length = old.st_size] { (void)!::ftruncate(fd, length); }};
    if (const int error = ReserveRoom(fd, size); error != 0) return error;
    // An ending of the process waits until the file is whole again and the copy of its old bytes gone.
    TUncutWrite uncut(file.Path);
    TKeptAside kept;
    if (const int error = KeepOldBytesAside(file, fd, old, kept, uncut); error != 0) return error;
    const TScopeGuard closingCopy{[&kept] {
        ::close(kept.Fd);
        ::close(kept.Folder);
    }};
    givingBack.Dismiss();
    uncut.KeptAside(kept.Path, kept.Device, kept.Inode);
    int error = CopyBytes(source, fd, size, false, uncut);
    if (error == 0 && ::ftruncate(fd, size) != 0) error = errno;
    if (error == 0) {
        uncut.Whole(); // only the flush is left: the kernel keeps what it holds of the file
        if (::fsync(fd) != 0) error = errno;
    }
    if (error != 0) {
        uncut.KeptAside(kept.Path, kept.Device, kept.Inode); // the file changes again
        if (PutOldBytesBack(fd, kept, old.st_size, uncut) != 0) {
            GiveTheOwnerTheCopy(kept, old);
            keptAside = kept.Path;
            return error;
        }
    }
    RemoveKeptAside(kept);
    return error;
}

} // namespace zorvy
