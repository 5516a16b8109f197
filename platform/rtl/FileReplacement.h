#pragma once
// A file written whole before it takes the place of the one it replaces: the new bytes go into a
// temporary file of our own beside it and take its name only once complete and on the disk, so a
// cancelled or refused write leaves the old file as it was.
#include "platform/rtl/Exceptions.h"

#include <cstddef>
#include <string>
#include <sys/types.h>

namespace zorvy {

class TFileReplacement {
  public:
    // Starts the new file. An existing file the user may not write is refused (read-only), and so is
    // a folder where no temporary file can be made; Fault() then says why. A link is followed, so the
    // file it leads to is the one replaced. A device or pipe is not replaced but written directly.
    // Temporary files of earlier writes into the same folder whose process has ended go first.
    explicit TFileReplacement(const std::string& fileName);
    // Without a Commit that succeeded, only the temporary file goes, and only while it is still the
    // one this object made: the old file stays, whatever else took its name meanwhile.
    ~TFileReplacement();
    TFileReplacement(const TFileReplacement&) = delete;
    TFileReplacement& operator=(const TFileReplacement&) = delete;

    // Appends bytes; false once this or an earlier step failed.
    bool Write(const void* data, std::size_t size);
    // Puts the new bytes on the disk and gives them the file's name, with the old file's permissions
    // where there was one; false, the old file kept, when that fails.
    bool Commit();
    // Why the file could not be written: Path is the name the caller gave (never the temporary's), Error
    // the errno, ReadOnlyFile set for an existing file that may not be written. Path is empty while
    // nothing failed.
    const TFileFault& Fault() const { return fault_; }

  private:
    void Fail(int error, bool readOnlyFile = false);
    void Discard();

    std::string fileName_;  // as the caller named it
    std::string target_;    // the file that takes the new bytes (a link's end)
    std::string temporary_; // empty when the target is written directly
    int fd_ = -1;
    dev_t device_ = 0; // the temporary's identity, so that only that file is ever removed
    ino_t inode_ = 0;
    bool committed_ = false;
    TFileFault fault_;
};

} // namespace zorvy
