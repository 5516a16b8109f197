#pragma once
// The temporary files TFileReplacement writes a new file into, and how the program knows its own: a
// hidden name no user picks, ".<name>.zorvy-<inode>-<12 random letters>", carrying the file's own inode
// number, and a lock held on it while its write runs. Only such a file of the user's, whose number is
// its own and which no write holds (in any process, on any machine the lock reaches), is ever removed
// as abandoned; a file that merely looks like one never is.
#include "platform/rtl/FileAt.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>
#include <sys/types.h>

namespace zorvy {

struct TReplacementTemporary {
    int Fd = -1;      // open for reading and writing, locked while it is open
    std::string Path; // empty for an unnamed one
    dev_t Device = 0; // its identity, so that only that file is ever removed
    ino_t Inode = 0;
    std::uint64_t Ticket = 0; // remembered for an ending by _exit while it has a name (see ProgramEnding.h)
    int Folder = -1;  // a named one's folder, held open by whoever made it beside a file (not owned)
    std::string Name; // its name there
};

// Makes a temporary beside target, in its folder (target.Folder, which must stay open as long as the
// temporary), private to the user (mode 600) when it is to replace an existing file, else with a new
// file's mode; its Path is target's folder as target.Path names it. Returns 0 or the errno.
int MakeTemporaryBeside(const TFileAt& target, bool replacing, TReplacementTemporary& made);
// Makes a temporary without a name in the temporary folder (it goes when it is closed): for the new
// content of a file whose own folder the user may not write. That folder is TMPDIR's, or the system's
// own (/tmp) where TMPDIR names no folder or one the user may not write. Returns 0 or the errno.
int MakeUnnamedTemporary(TReplacementTemporary& made);
// The folders a file's temporaries go to when its own folder cannot take them, in order: TMPDIR's where
// it names a folder, then the system's own (/tmp).
std::vector<std::string> TemporaryFolders();
// Appends bytes to a temporary. An unnamed one in a TMPDIR that fills up moves, with what it holds, to
// the system's temporary folder and goes on there. Returns 0 or the errno.
int WriteToTemporary(TReplacementTemporary& temporary, const void* data, std::size_t size);
// Removes a named temporary while it is still the file that was made (whatever else took its name
// goes on), and closes it; one cleared of its name (renamed to be the file) is only closed.
void DropTemporary(TReplacementTemporary& temporary);
// RemoveAbandonedTemporaryFiles (Streams.h) of a folder held open.
void RemoveAbandonedTemporaryFiles(int folder);

} // namespace zorvy
