#pragma once
// The lock every save takes on the existing file it changes, whether it writes into the file's bytes or
// renames a new file over its name, so that no two such changes of one file run at once; and the check,
// once the lock is held, that the name still names the file locked: a save's bytes then go into the
// file the name names, never into one a rename had just put aside.
#include "platform/rtl/FileAt.h"

namespace zorvy {

// Opens file.Name in file.Folder (flags as for open; a link is not followed, a pipe not waited on),
// takes its lock, waiting a few seconds for another program's save to end, and checks that the name
// still names the file locked; where a rename put another file in its place meanwhile, that one is
// opened and locked instead, a few times at most. Returns 0 with fd open and locked (until it is
// closed), or the errno: EBUSY when the lock stayed taken, the name kept changing, or it came to name a
// link, something other than a file, or a file of another owner than the first one found.
int OpenLockedSaveTarget(const TFileAt& file, int flags, int& fd);

} // namespace zorvy
