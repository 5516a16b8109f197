#pragma once
// What a save of a name may reach: the file an ordinary write of that name by the same user reaches
// where the system protects shared folders (writable by all and sticky, as /tmp), whatever this
// machine's settings. In such a folder a link is followed only when the user or the folder's owner
// owns it, and an existing file, pipe or device is written only when the user or the folder's owner
// owns it: another user cannot plant a name there that sends a save elsewhere or lets him read it.
#include "platform/rtl/Exceptions.h"

#include <string>
#include <sys/stat.h>

namespace zorvy {

struct TSaveTarget {
    std::string Path;    // the name at the end of the links
    bool Exists = false; // something has that name
    struct stat Info {}; // that name's own, when it exists (never a link)
};

// Follows the links of fileName one by one, as the rules above allow, to the name a save writes.
// Returns 0, or why the save is refused: EACCES with refused set to the rule that refused it, ELOOP for
// links without end. A name that cannot be looked at counts as not existing: the save's own steps name
// why it fails.
int JudgeSaveTarget(const std::string& fileName, TSaveTarget& target, TOthersName& refused);

// Opens the existing name judged (flags as for open, never following a link) and sets fd; only the very
// file judged is kept open, anything put in its place meanwhile is refused with EBUSY. Returns 0 or the
// errno.
int OpenJudged(const TSaveTarget& target, int flags, int& fd);

} // namespace zorvy
