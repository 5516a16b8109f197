/*
 * Gives the calling process a tmpfs over a folder in a mount namespace of its own, then lets a
 * test make that file system read-only or full. MountPrivateFileSystem leaves the shared mount
 * namespace, through a user namespace when not root, marks every mount private and mounts the
 * tmpfs. Each failing step returns its name and the errno text; success returns an empty string.
 */
#include "tests/support/PrivateMount.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>

namespace zorvy::test {
namespace {

bool WriteFile(const char* path, const std::string& text) {
    const int fd = open(path, O_WRONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool written = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    close(fd);
    return written;
}

std::string Failed(const std::string& step) {
    return step + ": " + std::strerror(errno);
}

} // namespace

std::string MountPrivateFileSystem(const std::string& folder, const std::string& size) {
    if (geteuid() == 0) {
        if (unshare(CLONE_NEWNS) != 0) return Failed("unshare");
    } else {
        // The process becomes root of a user namespace of its own, mapped onto its own user.
        const std::string uidMap = "0 " + std::to_string(geteuid()) + " 1";
        // Both maps are built before unshare, because inside a new user namespace with no map yet,
        // geteuid and getegid report the overflow id. For euid 1000 the map is "0 1000 1": id 0
        // inside is 1000 outside, one id long.
        const std::string gidMap = "0 " + std::to_string(getegid()) + " 1";
        if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return Failed("unshare of a user namespace");
        // An unprivileged process may write gid_map only after setgroups is denied, so the order
        // of these writes matters.
        if (!WriteFile("/proc/self/setgroups", "deny") || !WriteFile("/proc/self/uid_map", uidMap) ||
            !WriteFile("/proc/self/gid_map", gidMap))
            return Failed("mapping the user into its namespace");
    }
    // Nothing mounted here may reach the system's own mount table.
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return Failed("making the mounts private");
    if (mount("tmpfs", folder.c_str(), "tmpfs", 0, ("size=" + size).c_str()) != 0) return Failed("mount");
    return {};
}

std::string RemountReadOnly(const std::string& folder) {
    if (mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0)
        return Failed("remount");
    return {};
}

void FillFileSystem(const std::string& folder) {
    std::ofstream filler(folder + "/filler", std::ios::binary);
    const std::string block(4096, 'f');
    while (filler.write(block.data(), static_cast<std::streamsize>(block.size())) && filler.flush()) {
    }
}

} // namespace zorvy::test
