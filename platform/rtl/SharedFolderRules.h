#pragma once
// What a save of a name may reach: the file an ordinary write of that name by the same user reaches
// where the system protects shared folders (writable by all and sticky, as /tmp), whatever this
// machine's settings, and wherever in the path a link stands. In such a folder a link is followed only
// when the user or the folder's owner owns it, and an existing file, pipe or device is written only when
// the user or the folder's owner owns it: another user cannot plant a name there that sends a save
// elsewhere or lets him read it.
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FileAt.h"

#include <string>
#include <sys/stat.h>

namespace zorvy {

// The name a save writes, in its folder held open: every later step works from that folder, so nothing
// put in the place of a folder of the path meanwhile can send the save elsewhere.
struct TSaveTarget {
    TFileAt At;          // Folder is closed by this; Path is the folders as walked, then Name
    bool Exists = false; // something has that name
    struct stat Info {}; // that name's own, when it exists (never a link)

    TSaveTarget() = default;
    ~TSaveTarget();
    TSaveTarget(const TSaveTarget&) = delete;
    TSaveTarget& operator=(const TSaveTarget&) = delete;
};

// A name refused by the rules above: whose kind of name it is, and its path as walked.
struct TRefusedName {
    TOthersName Kind = TOthersName::Neither;
    std::string Path;
};

// Walks the folders of fileName one by one (from / or from the current folder), following each link,
// in a folder of the path or at its end, only as the rules above allow. Returns 0, or why the save is
// refused: EACCES with refused set for another user's name, ELOOP for more than 40 links, or the errno
// of a folder of the path that cannot be walked (ENOENT, ENOTDIR, EACCES). A last name that cannot be
// looked at counts as not existing: the save's own steps name why it fails.
int JudgeSaveTarget(const std::string& fileName, TSaveTarget& target, TRefusedName& refused);

// Looks again at the judged name in its folder, as it is now (a name free at the start may have been
// taken meanwhile): another user's name is refused as above, and any other link put there with EBUSY,
// the save having been judged for what stood there. Returns 0 with target's Exists and Info as they are
// now, or the errno.
int JudgeSaveTargetAgain(TSaveTarget& target, TRefusedName& refused);

// Opens the existing name judged (flags as for open, never following a link) and sets fd; only the very
// file judged is kept open, anything put in its place meanwhile is refused with EBUSY. Returns 0 or the
// errno.
int OpenJudged(const TSaveTarget& target, int flags, int& fd);

} // namespace zorvy
