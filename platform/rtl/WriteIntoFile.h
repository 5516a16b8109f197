#pragma once
// A file's complete new content written into the file itself, for a save that a rename would not keep
// in place: the file's inode, and with it its owner, group, mode, access list, links and place, stay.
// Nothing stored is lost on the way: the room for the whole new content is taken first, the old bytes
// are kept aside before the first of them changes and put back when the write fails, and the lock every
// save of the file takes (SaveLock.h) lets only one program change it at a time.
#include "platform/rtl/FileAt.h"

#include <string>
#include <sys/types.h>

namespace zorvy {

// Writes the first size bytes of source (read with pread) over the file and cuts it to that length,
// every step from file.Folder; once the lock is held, into the file the name then names. Returns 0 or
// the errno: EBUSY when another program kept the file locked for a few seconds, ENOSPC or EDQUOT when
// the disk or quota has no room; whatever fails before the first byte changes leaves the file as it
// was, the room taken for the new content given back. The old bytes are kept in a hidden file
// ".<name>.zorvy-old-XXXXXX" beside the file, else in the temporary folder, that takes this name only
// once it holds them all; it is the user's alone (mode 600), but for the file's owner, who may read it
// where the file system keeps access lists. When the write failed and the old bytes could not be put
// back, that file stays, given to the file's owner when root saved, and keptAside names it (beside
// file.Path).
int WriteIntoFile(const TFileAt& file, int source, off_t size, std::string& keptAside);

} // namespace zorvy
