#pragma once
// A file's complete new content written into the file itself, for a save that a rename would not keep
// in place: the file's inode, and with it its owner, group, mode, access list, links and place, stay.
// Nothing stored is lost on the way: the room for the whole new content is taken first, the old bytes
// are kept aside before the first of them changes and put back when the write fails, and a lock on the
// file lets only one program write into it at a time.
#include <string>
#include <sys/types.h>

namespace zorvy {

// Writes the first size bytes of source (read with pread) over the file at path and cuts it to that
// length. Returns 0 or the errno: EBUSY when another program kept the file locked for a few seconds,
// ENOSPC or EDQUOT before anything changed when the disk or quota has no room. The old bytes are kept
// in a private file (mode 600) beside the file, else in the temporary folder; when the write failed
// and they could not be put back, that file stays and keptAside names it.
int WriteIntoFile(const std::string& path, int source, off_t size, std::string& keptAside);

} // namespace zorvy
