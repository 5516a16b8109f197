#pragma once
// A file written whole before it takes the place of the one it replaces: the new bytes go into a
// temporary file of our own and reach the file only once complete, so a cancelled or refused write
// leaves the old file as it was. Where a rename would keep the old file's owner, group, mode, links
// and place, the temporary lies beside it and takes its name; otherwise (another user's file, a second
// hard link, a folder the user may not write, a sticky folder, a file mounted over, a file with an access
// list) the complete new bytes are written into the file itself (platform/rtl/WriteIntoFile.h), which
// keeps them all.
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/ReplacementTemporaries.h"
#include "platform/rtl/SharedFolderRules.h"

#include <cstddef>
#include <string>
#include <sys/stat.h>

namespace zorvy {

class TFileReplacement {
  public:
    // Starts the new file. An existing file the user may not write is refused (read-only), and so is a
    // new file in a folder the user may not write; Fault() then says why. A link is followed, also to a
    // file that does not exist yet, which is then made. In a shared folder (as /tmp) another user's link
    // is not followed, wherever it stands in the path, nor another user's file, pipe or device written
    // (SharedFolderRules.h); the folder so judged is held, and every later step works from it. A device
    // or pipe is written directly; one nobody reads is refused at once. Abandoned temporaries of the
    // program's own in the same folder go first.
    explicit TFileReplacement(const std::string& fileName);
    // Without a Commit that succeeded, only the temporary file goes, and only while it is still the
    // one this object made: the old file stays, whatever else took its name meanwhile.
    ~TFileReplacement();
    TFileReplacement(const TFileReplacement&) = delete;
    TFileReplacement& operator=(const TFileReplacement&) = delete;

    // Appends bytes; false once this or an earlier step failed.
    bool Write(const void* data, std::size_t size);
    // Puts the new bytes on the disk in the file's place, keeping what the old file had; false when that
    // fails, the old file kept. Written into the file itself, the old bytes are put back after a failure;
    // only where even that fails is the file left as the failure left it, its old content kept aside.
    bool Commit();
    // Why the file could not be written: Path is the name the caller gave (never the temporary's), Error
    // the errno (EBUSY while another program saves the file), ReadOnlyFile set for an existing file
    // that may not be written, KeptAside the file that holds the old content of a file that may be
    // damaged, OthersName and Refused another user's name that stood in the way. Path is empty while
    // nothing failed.
    const TFileFault& Fault() const { return fault_; }

  private:
    void Fail(int error, bool readOnlyFile = false, const TRefusedName& refused = {});
    bool RenameKeepsTheFile(const struct stat& old);
    int RenameIntoPlace();
    bool CommitByRename(bool exists);
    bool CommitIntoTheFile();

    std::string fileName_; // as the caller named it
    TSaveTarget target_;   // the file that takes the new bytes (a link's end), in its folder held open
    int directFd_ = -1;    // a device or pipe, written directly, never waiting long on its reader
    TReplacementTemporary temporary_;
    TFileFault fault_;
};

} // namespace zorvy
