// Files replaced as a user without root's rights replaces them: every kind of file a rename cannot keep
// (another user's, a second hard link, one in a folder the user may not write or in another user's
// sticky folder, one mounted over), each replacement committed and then given up, its content, owner,
// group, mode and links compared with what they were; a link to a file not made yet; and which
// temporaries a save removes. Other users' files are made as root, and the user nobody (in the group
// users beside its own) acts in a child process.
#include "platform/rtl/FileReplacement.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/rtl/Streams.h"

#include "ChildProcess.h"
#include "SavedEnvironment.h"
#include "ScratchFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <vector>

using namespace zorvy;

namespace {

namespace fs = std::filesystem;

constexpr uid_t Nobody = 65534;
constexpr gid_t NoGroup = 65534;
constexpr gid_t Users = 100;
constexpr uid_t Other = 4242; // another user, as the database server's owner is

const std::string OldBytes = "the tickets printed last week\n";
const std::string NewBytes = "02 05 10 27 29 33 +08\n";

std::string Text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void MakeFile(const std::string& path, const std::string& bytes, uid_t uid, gid_t gid, mode_t mode) {
    std::ofstream(path, std::ios::binary) << bytes;
    // The owner first: a change of owner clears a set-gid bit.
    if (chown(path.c_str(), uid, gid) != 0 || chmod(path.c_str(), mode) != 0)
        ADD_FAILURE() << "cannot set up " << path << ": " << std::strerror(errno);
}

void MakeFolder(const std::string& path, uid_t uid, gid_t gid, mode_t mode) {
    fs::create_directories(path);
    if (chown(path.c_str(), uid, gid) != 0 || chmod(path.c_str(), mode) != 0)
        ADD_FAILURE() << "cannot set up " << path << ": " << std::strerror(errno);
}

// Each entry of a folder, one a line: its name, content, owner, group, mode and links.
std::string Listing(const std::string& folder) {
    std::vector<std::string> lines;
    for (const auto& entry : fs::directory_iterator(folder)) {
        struct stat info {};
        lstat(entry.path().c_str(), &info);
        char mode[16];
        std::snprintf(mode, sizeof mode, "%05o", info.st_mode & 07777);
        lines.push_back(entry.path().filename().string() + ": " +
                        (S_ISREG(info.st_mode) ? Text(entry.path()) : "(not a file)\n") + "  " +
                        std::to_string(info.st_uid) + ":" + std::to_string(info.st_gid) + " " + mode + " x" +
                        std::to_string(info.st_nlink));
    }
    std::sort(lines.begin(), lines.end());
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

std::string Replaced(std::string listing) {
    for (size_t at; (at = listing.find(OldBytes)) != std::string::npos;)
        listing.replace(at, OldBytes.size(), NewBytes);
    return listing;
}

// Runs act in a child process as user uid, with the group gid and the group users beside it, and
// returns what act returned (empty when all went as expected) or why the child could not say. prepare
// runs first with root's rights (a mount the child alone sees).
std::string AsUser(uid_t uid, gid_t gid, const std::function<std::string()>& act,
                   const std::function<std::string()>& prepare = {}) {
    const std::string said = test::SaidInChild([&] {
        std::string said = prepare ? prepare() : std::string();
        const gid_t groups[] = {Users};
        if (said.empty() && (setgroups(1, groups) != 0 || setgid(gid) != 0 || setuid(uid) != 0))
            said = std::string("cannot become the user: ") + std::strerror(errno);
        if (said.empty()) said = act();
        return said.empty() ? std::string("as expected") : said;
    });
    return said == "as expected" ? "" : said.empty() ? "the child said nothing" : said;
}

// Replaces the file's bytes with NewBytes, committing or giving up once written; empty when that went
// as asked.
std::string Replace(const std::string& path, bool commit) {
    TFileReplacement file(path);
    if (!file.Write(NewBytes.data(), NewBytes.size()))
        return "refused at the start: " + std::string(std::strerror(file.Fault().Error));
    if (commit && !file.Commit())
        return "refused at the end: " + std::string(std::strerror(file.Fault().Error));
    return {};
}

class FileReplacementAsAUser : public ::testing::Test {
  protected:
    FileReplacementAsAUser() {
        // Every user may reach the folders of the test.
        chmod(scratch_.Path().c_str(), 0755);
        MakeFolder(Temporaries(), 0, 0, 01777);
        setenv("TMPDIR", Temporaries().c_str(), 1);
    }
    std::string Path(const std::string& name) const { return scratch_.Path(name); }
    // The system's temporary folder while the test runs: a replacement leaves nothing there.
    std::string Temporaries() const { return scratch_.Path("system-tmp"); }

  private:
    test::ScratchFolder scratch_{"zorvy-replace"};
    test::SavedEnvironmentVariable tmpdir_{"TMPDIR"}; // set by the constructor, put back after
};

// Each file the user may write, replaced by nobody: committed, it holds the new bytes and keeps its
// owner, group, mode and links; given up, it stays as it was; either way nothing else is left.
TEST_F(FileReplacementAsAUser, EveryFileKeepsItsOwnerGroupModeAndLinks) {
    struct Case {
        const char* what;
        uid_t folderUid;
        gid_t folderGid;
        mode_t folderMode;
        uid_t fileUid;
        gid_t fileGid;
        mode_t fileMode;
        bool secondLink = false;  // "other-name" is a second hard link of the file
        bool mountedOver = false; // a file of another folder is bound over it
    };
    const Case cases[] = {
        {"the user's own file", Nobody, NoGroup, 0755, Nobody, NoGroup, 0640},
        {"the user's own set-gid file of a group it belongs to", Nobody, NoGroup, 0755, Nobody, Users, 02664},
        {"another user's group-writable file in a shared folder", 0, Users, 0775, Other, Users, 0664},
        {"another user's file of mode 660 in a set-gid folder", 0, Users, 02775, Other, Users, 0660},
        {"a file with a second hard link", Nobody, NoGroup, 0755, Nobody, NoGroup, 0644, true},
        {"a writable file in a folder the user may not write", 0, 0, 0755, Nobody, NoGroup, 0644},
        {"another user's mode-666 file in that user's sticky folder", Other, Other, 01777, Other, Other,
         0666},
        {"a file mounted over", Nobody, NoGroup, 0755, Nobody, NoGroup, 0644, false, true},
    };
    int number = 0;
    for (const Case& c : cases) {
        for (const bool commit : {false, true}) {
            const std::string folder = Path("case" + std::to_string(++number));
            const std::string file = folder + "/tickets.pdf";
            MakeFolder(folder, 0, 0, 0755);
            // A mounted file shows what its own folder holds; that folder is the one to look at.
            const std::string disk = c.mountedOver ? Path("disk" + std::to_string(number)) : folder;
            if (c.mountedOver) {
                MakeFolder(disk, c.folderUid, c.folderGid, c.folderMode);
                MakeFile(disk + "/tickets.pdf", OldBytes, c.fileUid, c.fileGid, c.fileMode);
                std::ofstream(file) << "what the mount hides\n";
            } else {
                MakeFile(file, OldBytes, c.fileUid, c.fileGid, c.fileMode);
            }
            if (c.secondLink) fs::create_hard_link(file, folder + "/other-name");
            MakeFolder(folder, c.folderUid, c.folderGid, c.folderMode);
            const std::string before = Listing(disk);
            const auto mountOver = [&]() -> std::string {
                if (!c.mountedOver) return {};
                if (unshare(CLONE_NEWNS) != 0 ||
                    ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
                    ::mount((disk + "/tickets.pdf").c_str(), file.c_str(), nullptr, MS_BIND, nullptr) != 0)
                    return std::string("cannot mount: ") + std::strerror(errno);
                return {};
            };
            EXPECT_EQ(AsUser(
                          Nobody, NoGroup, [&] { return Replace(file, commit); }, mountOver),
                      "")
                << c.what << (commit ? ", committed" : ", given up");
            EXPECT_EQ(Listing(disk), commit ? Replaced(before) : before)
                << c.what << (commit ? ", committed" : ", given up");
            EXPECT_EQ(Listing(Temporaries()), "") << c.what;
        }
    }
}

// A link to a file not made yet leads to the file the save makes there; given up, nothing is made; a
// link into a folder that does not exist is refused, the link kept.
TEST_F(FileReplacementAsAUser, ALinkToAFileNotMadeYetMakesThatFile) {
    const std::string folder = Path("trips");
    MakeFolder(folder + "/archive", Nobody, NoGroup, 0755);
    fs::create_symlink("archive/tickets.pdf", folder + "/tickets.pdf");
    fs::create_symlink("missing/tickets.pdf", folder + "/gone.pdf");
    MakeFolder(folder, Nobody, NoGroup, 0755);

    EXPECT_EQ(AsUser(Nobody, NoGroup, [&] { return Replace(folder + "/tickets.pdf", false); }), "");
    EXPECT_EQ(Listing(folder + "/archive"), "");
    EXPECT_EQ(AsUser(Nobody, NoGroup, [&] { return Replace(folder + "/tickets.pdf", true); }), "");
    EXPECT_EQ(fs::read_symlink(folder + "/tickets.pdf"), "archive/tickets.pdf");
    EXPECT_EQ(Text(folder + "/archive/tickets.pdf"), NewBytes);
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(folder + "/archive/tickets.pdf")));

    EXPECT_EQ(AsUser(Nobody, NoGroup, [&] { return Replace(folder + "/gone.pdf", true); }),
              "refused at the start: No such file or directory");
    EXPECT_EQ(fs::read_symlink(folder + "/gone.pdf"), "missing/tickets.pdf");
}

// A save removes only the temporaries of the program's own whose write was cut off (made by a save
// killed midway): never a file of the user's that merely looks like one, whatever its shape, nor the
// temporary of a write still going on in another process, nor another user's.
TEST_F(FileReplacementAsAUser, ASaveRemovesOnlyTheProgramsOwnAbandonedTemporaries) {
    const std::string folder = Path("documents");
    MakeFolder(folder, Nobody, NoGroup, 0777);
    const std::string lookAlike = "the user's own\n";
    for (const char* name : {"notes.tmp-20240101", "scan.tmp-777777", "report.pdf.tmp-4000000-1",
                             ".report.pdf.zorvy-1234-abcdefghijkl", ".report.pdf.zorvy-new-abcdefghijkl"})
        MakeFile(folder + "/" + name, lookAlike, Nobody, NoGroup, 0644);
    // Saves killed midway, by the user and by another user.
    const auto cutOff = [&] {
        (new TFileReplacement(folder + "/report.pdf"))->Write("half", 4); // the kill: no destructor runs
        return std::string();
    };
    ASSERT_EQ(AsUser(Nobody, NoGroup, cutOff), "");
    ASSERT_EQ(AsUser(Other, Other, cutOff), "");
    std::string others;
    for (const auto& entry : fs::directory_iterator(folder))
        if (struct stat info{}; lstat(entry.path().c_str(), &info) == 0 && info.st_uid == Other)
            others = entry.path().string();
    ASSERT_FALSE(others.empty());

    // A write going on in another process (another instance of the program) while the save runs.
    int ready[2], release[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(release), 0);
    const pid_t writer = fork();
    if (writer == 0) {
        const std::string said = AsUser(Nobody, NoGroup, [&] {
            TFileReplacement going(folder + "/scheme.ini");
            going.Write("[a]", 3);
            (void)!write(ready[1], "r", 1);
            char byte;
            (void)!read(release[0], &byte, 1);
            return std::string();
        });
        _exit(said.empty() ? 0 : 1);
    }
    close(ready[1]); // a writer that fails ends the wait for it
    TScopeGuard ending{[&] {
        (void)!write(release[1], "e", 1);
        waitpid(writer, nullptr, 0);
    }};
    char byte;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    std::vector<std::string> temporaries;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().rfind(".scheme.ini.zorvy-", 0) == 0)
            temporaries.push_back(entry.path().string());
    ASSERT_EQ(temporaries.size(), 1u);

    EXPECT_EQ(AsUser(Nobody, NoGroup, [&] { return Replace(folder + "/report.pdf", true); }), "");
    std::vector<std::string> names, expected = {fs::path(others).filename().string(),
                                                fs::path(temporaries[0]).filename().string(),
                                                ".report.pdf.zorvy-1234-abcdefghijkl",
                                                ".report.pdf.zorvy-new-abcdefghijkl",
                                                "notes.tmp-20240101",
                                                "report.pdf",
                                                "report.pdf.tmp-4000000-1",
                                                "scan.tmp-777777"};
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names, expected) << "the user's abandoned temporary went, and nothing else";
    for (const char* name : {"notes.tmp-20240101", "scan.tmp-777777", "report.pdf.tmp-4000000-1",
                             ".report.pdf.zorvy-1234-abcdefghijkl", ".report.pdf.zorvy-new-abcdefghijkl"})
        EXPECT_EQ(Text(folder + "/" + name), lookAlike) << name;
    EXPECT_EQ(Text(folder + "/report.pdf"), NewBytes);
}

} // namespace
