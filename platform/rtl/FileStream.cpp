// TFileStream over a file descriptor, whole-file reading, the atomic replacement of a file, and the words
// a file error is reported in.
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FileReplacement.h"
#include "platform/rtl/Streams.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zorvy {

// fmCreate opens for reading and writing and truncates an existing file to zero length; a new file
// gets 0644 less the umask. Any failure throws EFCreateError carrying the name and the errno.
TFileStream::TFileStream(const std::string& fileName, unsigned mode) : fileName_(fileName) {
    if (mode == fmCreate) {
        fd_ = ::open(fileName.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd_ < 0) {
            // errno is copied first because building the message can change it.
            const int error = errno;
            throw EFCreateError("Cannot create file \"" + fileName + "\". " + std::strerror(error),
                                TFileFault{fileName, error});
        }
        return;
    }
    // Whether the open was for reading is passed into the fault along with the name and the errno.
    const bool reading = (mode & 3) == fmOpenRead;
    auto fail = [&](int error) {
        return EFOpenError("Cannot open file \"" + fileName + "\". " + std::strerror(error),
                           TFileFault{fileName, error, reading});
    };
    // Only the low two bits of the mode choose the access; any value other than write or
    // read-write opens read-only.
    int flags = (mode & 3) == fmOpenWrite ? O_WRONLY : (mode & 3) == fmOpenReadWrite ? O_RDWR : O_RDONLY;
    fd_ = ::open(fileName.c_str(), flags | O_CLOEXEC);
    if (fd_ < 0) throw fail(errno);
    struct stat info;
    // Opening a folder read-only succeeds on POSIX, so the descriptor is checked and the open is
    // reported as EISDIR. A failing fstat is not treated as an error.
    if (::fstat(fd_, &info) == 0 && S_ISDIR(info.st_mode)) {
        ::close(fd_);
        fd_ = -1;
        throw fail(EISDIR);
    }
}

TFileStream::~TFileStream() {
    if (fd_ >= 0) ::close(fd_);
}

// Loops until count bytes arrive, retrying interrupted reads. A shorter total means end of file or
// an error, which it does not tell apart.
int64_t TFileStream::Read(void* buffer, int64_t count) {
    int64_t total = 0;
    char* out = static_cast<char*>(buffer);
    while (total < count) {
        ssize_t n = ::read(fd_, out + total, static_cast<size_t>(count - total));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        total += n;
    }
    return total;
}

int64_t TFileStream::Write(const void* buffer, int64_t count) {
    int64_t total = 0;
    const char* in = static_cast<const char*>(buffer);
    while (total < count) {
        ssize_t n = ::write(fd_, in + total, static_cast<size_t>(count - total));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        total += n;
    }
    return total;
}

int64_t TFileStream::Seek(int64_t offset, TSeekOrigin origin) {
    int whence = origin == soBeginning ? SEEK_SET : origin == soCurrent ? SEEK_CUR : SEEK_END;
    off_t position = ::lseek(fd_, offset, whence);
    // A failed seek leaves the offset where it was, so the current position is returned instead of
    // an error.
    if (position < 0) position = ::lseek(fd_, 0, SEEK_CUR);
    return position;
}

void TFileStream::SetSize(int64_t size) {
    if (size < 0 || ::ftruncate(fd_, size) != 0) throw EWriteError("Stream write error");
    // After shrinking, the position is pulled back so it does not lie past the new end.
    if (GetPosition() > size) Seek(size, soBeginning);
}

std::string ReadFileBytes(const std::string& fileName) {
    TFileStream file(fileName, fmOpenRead);
    std::string bytes;
    char buffer[65536];
    for (int64_t n; (n = file.Read(buffer, sizeof buffer)) > 0;)
        bytes.append(buffer, static_cast<size_t>(n));
    return bytes;
}

std::string FileFaultCause(int error) {
    const std::string system = std::strerror(error);
    switch (error) {
    case ENOSPC:
    case EDQUOT:
        return "the disk is full (" + system + ")";
    case EROFS:
        return "the disk is read-only (" + system + ")";
    case EACCES:
    case EPERM:
        return "no permission to write there (" + system + ")";
    default:
        return system;
    }
}

void WriteFileBytesAtomically(const std::string& fileName, const std::string& bytes) {
    TFileReplacement file(fileName);
    // When Write fails, Commit is skipped and the fault from Write is reported. The replacement's
    // destructor then removes only the temporary, so the old file stays.
    if (!file.Write(bytes.data(), bytes.size()) || !file.Commit())
        throw EFCreateError("Cannot create file \"" + fileName + "\": " + FileFaultCause(file.Fault().Error),
                            file.Fault());
}

} // namespace zorvy
