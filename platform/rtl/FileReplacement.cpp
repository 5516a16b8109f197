#include "platform/rtl/FileReplacement.h"

#include "platform/rtl/Files.h"
#include "platform/rtl/Streams.h"

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace zorvy {

namespace {

constexpr const char* TemporaryMark = ".tmp-";

bool AllDigits(const std::string& text) {
    return !text.empty() && text.size() <= 9 && text.find_first_not_of("0123456789") == std::string::npos;
}

// The process id a temporary file's name carries ("a.ini.tmp-4711", "a.ini.tmp-4711-2"), or 0 when it
// carries none.
pid_t TemporaryFileOwner(const std::string& name) {
    const size_t mark = name.rfind(TemporaryMark);
    if (mark == std::string::npos || mark == 0) return 0;
    const std::string rest = name.substr(mark + std::strlen(TemporaryMark));
    const size_t dash = rest.find('-');
    const std::string digits = rest.substr(0, dash);
    if (!AllDigits(digits) || (dash != std::string::npos && !AllDigits(rest.substr(dash + 1)))) return 0;
    return static_cast<pid_t>(std::stol(digits));
}

bool ProcessRuns(pid_t pid) {
    return ::kill(pid, 0) == 0 || errno != ESRCH;
}

// "<folder>/<name>.tmp-<pid>", then "...-<attempt>" for a name taken already. A name too long to take
// the mark is shortened (on a character's boundary), so a file whose own name fits can be replaced.
std::string TemporaryName(const std::string& target, int attempt) {
    const size_t slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
    std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    std::string mark = TemporaryMark + std::to_string(::getpid());
    if (attempt > 0) mark += "-" + std::to_string(attempt);
    if (name.size() + mark.size() > NAME_MAX && name.size() <= NAME_MAX) {
        size_t keep = NAME_MAX - mark.size();
        while (keep > 0 && (static_cast<unsigned char>(name[keep]) & 0xC0) == 0x80)
            --keep;
        name.resize(keep);
    }
    return folder + name + mark;
}

} // namespace

TFileReplacement::TFileReplacement(const std::string& fileName) : fileName_(fileName), target_(fileName) {
    struct stat old {};
    if (::lstat(target_.c_str(), &old) == 0 && S_ISLNK(old.st_mode)) {
        if (char* end = ::realpath(target_.c_str(), nullptr)) {
            target_ = end;
            std::free(end);
        }
    }
    const bool exists = ::stat(target_.c_str(), &old) == 0;
    if (exists && S_ISDIR(old.st_mode)) {
        Fail(EISDIR);
        return;
    }
    if (exists && !S_ISREG(old.st_mode)) {
        fd_ = ::open(target_.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
        if (fd_ < 0) Fail(errno);
        return;
    }
    // A file the user made read-only is kept, though the folder would let a rename replace it.
    if (exists && ::faccessat(AT_FDCWD, target_.c_str(), W_OK, AT_EACCESS) != 0) {
        const int error = errno;
        Fail(error, error == EACCES || error == EPERM);
        return;
    }
    const std::string folder = ExtractFileDir(target_);
    RemoveAbandonedTemporaryFiles(folder.empty() ? "." : folder);
    for (int attempt = 0; fd_ < 0 && attempt < 100; ++attempt) {
        temporary_ = TemporaryName(target_, attempt);
        fd_ = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd_ < 0 && errno != EEXIST) break;
    }
    struct stat made {};
    if (fd_ < 0 || ::fstat(fd_, &made) != 0) {
        Fail(errno);
        return;
    }
    device_ = made.st_dev;
    inode_ = made.st_ino;
    // A rename hands the name the new file's permissions: it gets the old file's.
    if (exists && ::fchmod(fd_, old.st_mode & 07777) != 0) Fail(errno);
}

TFileReplacement::~TFileReplacement() {
    Discard();
}

void TFileReplacement::Fail(int error, bool readOnlyFile) {
    if (fault_.Path.empty()) fault_ = TFileFault{fileName_, error, false, readOnlyFile};
}

bool TFileReplacement::Write(const void* data, std::size_t size) {
    const char* bytes = static_cast<const char*>(data);
    while (size > 0 && fault_.Path.empty()) {
        const ssize_t n = ::write(fd_, bytes, size);
        if (n > 0) {
            bytes += n;
            size -= static_cast<std::size_t>(n);
        } else if (n == 0) {
            Fail(EIO);
        } else if (errno != EINTR) {
            Fail(errno);
        }
    }
    return fault_.Path.empty();
}

bool TFileReplacement::Commit() {
    if (!fault_.Path.empty()) return false;
    if (temporary_.empty()) {
        if (::close(std::exchange(fd_, -1)) != 0) Fail(errno);
        return fault_.Path.empty();
    }
    // The new bytes reach the disk before the name moves: a full disk can show only at the flush, and a
    // crash right after the rename must not leave an empty file in the old one's place.
    if (::fsync(fd_) != 0) {
        Fail(errno);
        return false;
    }
    if (::rename(temporary_.c_str(), target_.c_str()) != 0) {
        Fail(errno);
        return false;
    }
    committed_ = true;
    ::close(std::exchange(fd_, -1));
    const std::string folder = ExtractFileDir(target_);
    if (const int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        dir >= 0) {
        ::fsync(dir); // the rename itself on the disk; a folder that cannot say so changes nothing
        ::close(dir);
    }
    return true;
}

void TFileReplacement::Discard() {
    if (!temporary_.empty() && !committed_ && fd_ >= 0) {
        struct stat now {};
        if (::lstat(temporary_.c_str(), &now) == 0 && now.st_dev == device_ && now.st_ino == inode_)
            ::unlink(temporary_.c_str());
    }
    if (fd_ >= 0) ::close(std::exchange(fd_, -1));
}

void RemoveAbandonedTemporaryFiles(const std::string& folder) {
    namespace fs = std::filesystem;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const pid_t owner = TemporaryFileOwner(it->path().filename().string());
        struct stat info {};
        if (owner <= 0 || ::lstat(it->path().c_str(), &info) != 0 || !S_ISREG(info.st_mode) ||
            info.st_uid != ::geteuid() || ProcessRuns(owner))
            continue;
        ::unlink(it->path().c_str());
    }
}

} // namespace zorvy
