#include "platform/rtl/ReplacementTemporaries.h"

#include "platform/rtl/ProgramEnding.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/rtl/Streams.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <random>
#include <string_view>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>
#include <utility>

namespace zorvy {

namespace {

constexpr std::string_view TemporaryMark = ".zorvy-";
constexpr std::string_view TokenLetters = "abcdefghijklmnopqrstuvwxyz0123456789";
constexpr std::size_t TokenLength = 12;

std::string RandomToken() {
    std::random_device source;
    std::uniform_int_distribution<std::size_t> pick(0, TokenLetters.size() - 1);
    std::string token;
    for (std::size_t i = 0; i < TokenLength; ++i)
        token += TokenLetters[pick(source)];
    return token;
}

// ".<name><suffix>"; a name too long to take the suffix is shortened (on a character's boundary), so a
// file whose own name fits can be replaced.
std::string HiddenName(std::string name, const std::string& suffix) {
    if (1 + name.size() + suffix.size() > NAME_MAX) {
        std::size_t keep = NAME_MAX - 1 - suffix.size();
        while (keep > 0 && (static_cast<unsigned char>(name[keep]) & 0xC0) == 0x80)
            --keep;
        name.resize(keep);
    }
    return "." + name + suffix;
}

// The inode number a temporary's name carries (".a.pdf.zorvy-1234-k3x9q0m2a7bz"), or 0 when the name is
// not one of a temporary.
ino_t TemporaryInode(const std::string& name) {
    const std::size_t mark = name.rfind(TemporaryMark);
    if (name.empty() || name[0] != '.' || mark == std::string::npos || mark < 2) return 0;
    const std::string rest = name.substr(mark + TemporaryMark.size());
    const std::size_t dash = rest.find('-');
    if (dash == std::string::npos || dash == 0 || dash > 20 || rest.size() != dash + 1 + TokenLength)
        return 0;
    if (rest.find_first_not_of("0123456789") != dash) return 0;
    if (rest.find_first_not_of(TokenLetters, dash + 1) != std::string::npos) return 0;
    return static_cast<ino_t>(std::strtoull(rest.c_str(), nullptr, 10));
}

bool SameFile(const struct stat& a, dev_t device, ino_t inode) {
    return a.st_dev == device && a.st_ino == inode;
}

constexpr const char* SystemTemporaries = P_tmpdir;

int MakeUnnamedIn(const std::filesystem::path& folder, TReplacementTemporary& made) {
    std::string pattern = (folder / "zorvy-XXXXXX").string();
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0) return errno;
    ::unlink(pattern.c_str()); // nameless from here: it goes with its descriptor
    made = {};
    made.Fd = fd;
    return 0;
}

// Copies all of from, from its start, to the end of to; false when that fails.
bool CopiedWhole(int from, int to) {
    std::vector<char> buffer(1 << 16);
    for (off_t at = 0;;) {
        const ssize_t got = ::pread(from, buffer.data(), buffer.size(), at);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return false;
        if (got == 0) return true;
        for (ssize_t put = 0; put < got;) {
            const ssize_t n = ::write(to, buffer.data() + put, static_cast<std::size_t>(got - put));
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return false;
            put += n;
        }
        at += got;
    }
}

// Moves an unnamed temporary whose disk is full, with what it holds, to the system's temporary folder;
// false (the temporary as it was) where that folder lies on the same disk or cannot take it either.
bool MovedToSystemTemporaries(TReplacementTemporary& temporary) {
    struct stat now {};
    struct stat system {};
    if (::fstat(temporary.Fd, &now) != 0 || ::stat(SystemTemporaries, &system) != 0 ||
        now.st_dev == system.st_dev)
        return false;
    TReplacementTemporary moved;
    if (MakeUnnamedIn(SystemTemporaries, moved) != 0) return false;
    if (!CopiedWhole(temporary.Fd, moved.Fd)) {
        ::close(moved.Fd);
        return false;
    }
    ::close(temporary.Fd);
    temporary = moved;
    return true;
}

} // namespace

int MakeTemporaryBeside(const TFileAt& target, bool replacing, TReplacementTemporary& made) {
    const std::string folderPath = target.Path.substr(0, target.Path.size() - target.Name.size());
    std::string provisional;
    int fd = -1;
    for (int attempt = 0; fd < 0 && attempt < 10; ++attempt) {
        provisional = HiddenName(target.Name, std::string(TemporaryMark) + "new-" + RandomToken());
        fd = ::openat(target.Folder, provisional.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                      replacing ? 0600 : 0644);
        if (fd < 0 && errno != EEXIST) return errno;
    }
    if (fd < 0) return EEXIST;
    // Held until the file is closed: a save elsewhere sees that this write still runs. Where the file
    // system keeps no locks, no save removes the file either.
    ::flock(fd, LOCK_EX | LOCK_NB);
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        const int error = errno;
        ::unlinkat(target.Folder, provisional.c_str(), 0);
        ::close(fd);
        return error;
    }
    made = {fd,           folderPath + provisional,
            info.st_dev,  info.st_ino,
            RememberTemporary(folderPath + provisional, info.st_dev, info.st_ino),
            target.Folder, provisional};
    // Its own number in its name proves it the program's; the name it was made under proves nothing, so
    // a file cut off there (between two calls) is left alone. An ending finds it under either name.
    const std::string named =
        HiddenName(target.Name, std::string(TemporaryMark) + std::to_string(info.st_ino) + "-" + RandomToken());
    const std::uint64_t ticket = RememberTemporary(folderPath + named, info.st_dev, info.st_ino);
    const bool renamed = ::renameat(target.Folder, provisional.c_str(), target.Folder, named.c_str()) == 0;
    ForgetTemporary(renamed ? std::exchange(made.Ticket, ticket) : ticket);
    if (renamed) {
        made.Path = folderPath + named;
        made.Name = named;
    }
    return 0;
}

std::vector<std::string> TemporaryFolders() {
    std::error_code notAFolder;
    const std::filesystem::path chosen = std::filesystem::temp_directory_path(notAFolder);
    std::vector<std::string> folders;
    if (!notAFolder && chosen != SystemTemporaries) folders.push_back(chosen.string());
    folders.emplace_back(SystemTemporaries);
    return folders;
}

int MakeUnnamedTemporary(TReplacementTemporary& made) {
    // A TMPDIR that names no folder, or one the user may not write, gives way to the system's own.
    int error = 0;
    for (const std::string& folder : TemporaryFolders())
        if ((error = MakeUnnamedIn(folder, made)) == 0) return 0;
    return error;
}

int WriteToTemporary(TReplacementTemporary& temporary, const void* data, std::size_t size) {
    const char* bytes = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = ::write(temporary.Fd, bytes, size);
        if (n > 0) {
            bytes += n;
            size -= static_cast<std::size_t>(n);
            continue;
        }
        const int error = n == 0 ? EIO : errno;
        if (error == EINTR) continue;
        // A full TMPDIR: what it holds so far moves on to the system's own, where that lies elsewhere.
        if ((error == ENOSPC || error == EDQUOT) && temporary.Path.empty() &&
            MovedToSystemTemporaries(temporary))
            continue;
        return error;
    }
    return 0;
}

void DropTemporary(TReplacementTemporary& temporary) {
    if (temporary.Fd < 0) return;
    struct stat now {};
    if (!temporary.Path.empty() &&
        ::fstatat(temporary.Folder, temporary.Name.c_str(), &now, AT_SYMLINK_NOFOLLOW) == 0 &&
        SameFile(now, temporary.Device, temporary.Inode))
        ::unlinkat(temporary.Folder, temporary.Name.c_str(), 0);
    ForgetTemporary(std::exchange(temporary.Ticket, 0));
    ::close(temporary.Fd);
    temporary.Fd = -1;
}

void RemoveAbandonedTemporaryFiles(int folder) {
    const int listed = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* listing = listed < 0 ? nullptr : ::fdopendir(listed);
    if (listing == nullptr) {
        if (listed >= 0) ::close(listed);
        return;
    }
    const TScopeGuard closing{[listing] { ::closedir(listing); }};
    while (const dirent* entry = ::readdir(listing)) {
        const char* name = entry->d_name;
        const ino_t inode = TemporaryInode(name);
        struct stat info {};
        if (inode == 0 || ::fstatat(folder, name, &info, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(info.st_mode) ||
            info.st_uid != ::geteuid() || info.st_nlink != 1 || info.st_ino != inode)
            continue;
        const int fd = ::openat(folder, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat opened {
        }, still{};
        // The lock is free only once the write that made it has ended without finishing.
        if (::fstat(fd, &opened) == 0 && SameFile(opened, info.st_dev, inode) &&
            ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
            ::fstatat(folder, name, &still, AT_SYMLINK_NOFOLLOW) == 0 && SameFile(still, info.st_dev, inode))
            ::unlinkat(folder, name, 0);
        ::close(fd);
    }
}

void RemoveAbandonedTemporaryFiles(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    RemoveAbandonedTemporaryFiles(fd);
    ::close(fd);
}

} // namespace zorvy
