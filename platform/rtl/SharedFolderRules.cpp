#include "platform/rtl/SharedFolderRules.h"

#include "platform/rtl/Files.h"
#include "platform/rtl/ScopeGuard.h"

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <unistd.h>

namespace zorvy {

namespace {

constexpr int MaxLinks = 40; // as many as the system follows before it says ELOOP

bool SharedFolder(const struct stat& folder) {
    return (folder.st_mode & (S_ISVTX | S_IWOTH)) == (S_ISVTX | S_IWOTH);
}

// Whether the user or the folder's owner owns the name: only such a name in a shared folder counts.
bool OwnedHere(const struct stat& folder, const struct stat& name) {
    return name.st_uid == ::geteuid() || name.st_uid == folder.st_uid;
}

// A name's folder and the name in it, as they are now; name is -1 when nothing has the name or it
// cannot be looked at.
struct TLook {
    int folder = -1;
    int name = -1;
    struct stat folderInfo {};
    struct stat nameInfo {};
};

void LookAt(const std::string& path, TLook& look) {
    const std::string folder = ExtractFileDir(path), name = ExtractFileName(path);
    look.folder = ::open(folder.empty() ? "." : folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (look.folder < 0 || ::fstat(look.folder, &look.folderInfo) != 0) return;
    // "x/" names the folder x itself.
    look.name = ::openat(look.folder, name.empty() ? "." : name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
    if (look.name >= 0 && ::fstat(look.name, &look.nameInfo) != 0) {
        ::close(look.name);
        look.name = -1;
    }
}

} // namespace

int JudgeSaveTarget(const std::string& fileName, TSaveTarget& target, TOthersName& refused) {
    std::string path = fileName;
    for (int hop = 0; hop <= MaxLinks; ++hop) {
        TLook look;
        const TScopeGuard closing{[&look] {
            if (look.name >= 0) ::close(look.name);
            if (look.folder >= 0) ::close(look.folder);
        }};
        LookAt(path, look);
        target = {path, look.name >= 0, look.nameInfo};
        if (look.name < 0) return 0;
        const bool owned = OwnedHere(look.folderInfo, look.nameInfo);
        if (!S_ISLNK(look.nameInfo.st_mode)) {
            if (S_ISDIR(look.nameInfo.st_mode) || owned || !SharedFolder(look.folderInfo)) return 0;
            refused = TOthersName::File;
            return EACCES;
        }
        if (hop == MaxLinks) break;
        if (!owned && SharedFolder(look.folderInfo)) {
            refused = TOthersName::Link;
            return EACCES;
        }
        // Read from the link looked at, not from whatever holds its name by now.
        std::string to(PATH_MAX, '\0');
        const ssize_t length = ::readlinkat(look.name, "", to.data(), to.size());
        if (length <= 0) return 0;
        to.resize(static_cast<std::size_t>(length));
        const std::string folder = ExtractFileDir(path);
        path = to[0] == '/' ? to : (folder.empty() ? "." : folder) + "/" + to;
    }
    return ELOOP;
}

int OpenJudged(const TSaveTarget& target, int flags, int& fd) {
    fd = ::open(target.Path.c_str(), flags | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return errno == ELOOP ? EBUSY : errno; // a link put where none was judged
    struct stat opened {};
    if (::fstat(fd, &opened) == 0 && opened.st_dev == target.Info.st_dev &&
        opened.st_ino == target.Info.st_ino)
        return 0;
    ::close(fd);
    fd = -1;
    return EBUSY;
}

} // namespace zorvy
