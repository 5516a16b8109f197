// Saves over names planted in a shared folder (root's, mode 1777, as /tmp is) reach only what an
// ordinary write of the name reaches where the system protects such folders: another user's link is
// not followed and another user's file or pipe not written, for the user nobody and for root alike,
// while the same names of the user's own (or of the folder's owner) are saved as before. Also a pipe
// whose reader stops or goes, and a TMPDIR that cannot serve. Each save runs in a child process that
// an alarm ends should it hang.
#include "platform/rtl/FileReplacement.h"

#include "ChildProcess.h"
#include "SavedEnvironment.h"
#include "ScratchFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <tuple>
#include <vector>

namespace zorvy::test {
namespace {

namespace fs = std::filesystem;

constexpr uid_t Root = 0;
constexpr uid_t Nobody = 65534;
constexpr uid_t Planter = 4242; // the other user, who plants names in the shared folder

const std::string VictimsBytes = "the user's own notes\n";
const std::string PlantersBytes = "planted\n";
const std::string NewBytes = "02 05 10 27 29 33 +08\n";

std::string Text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void Own(const std::string& path, uid_t uid, mode_t mode) {
    if (lchown(path.c_str(), uid, uid) != 0 || (!fs::is_symlink(path) && chmod(path.c_str(), mode) != 0))
        ADD_FAILURE() << "cannot set up " << path << ": " << std::strerror(errno);
}

void MakeFolder(const std::string& path, uid_t uid, mode_t mode) {
    fs::create_directories(path);
    Own(path, uid, mode);
}

void MakeFile(const std::string& path, const std::string& bytes, uid_t uid, mode_t mode) {
    std::ofstream(path, std::ios::binary) << bytes;
    Own(path, uid, mode);
}

// Each entry of a folder, one a line: its name, owner and what it is (a file's bytes, a link's target).
std::string Listing(const std::string& folder) {
    std::vector<std::string> lines;
    for (const auto& entry : fs::directory_iterator(folder)) {
        struct stat info {};
        lstat(entry.path().c_str(), &info);
        const std::string what = S_ISLNK(info.st_mode)    ? "-> " + fs::read_symlink(entry.path()).string()
                                 : S_ISFIFO(info.st_mode) ? "(pipe)"
                                 : S_ISREG(info.st_mode)  ? Text(entry.path())
                                                          : "(other)";
        lines.push_back(entry.path().filename().string() + " " + std::to_string(info.st_uid) + ": " + what);
    }
    std::sort(lines.begin(), lines.end());
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

// Runs act in a child process as user uid (root stays root) and returns what it said. prepare runs
// first with root's rights. An alarm ends a child that hangs, which then says so.
std::string AsUser(uid_t uid, const std::function<std::string()>& act,
                   const std::function<std::string()>& prepare = {}) {
    return SaidInChild([&] {
        alarm(60); // far beyond any wait a save may make
        std::string said = prepare ? prepare() : std::string();
        if (said.empty() && uid != Root &&
            (setgroups(0, nullptr) != 0 || setgid(uid) != 0 || setuid(uid) != 0))
            said = std::string("cannot become the user: ") + std::strerror(errno);
        return said.empty() ? act() : said;
    });
}

// A save's fault as "<errno name>", followed by " another user's link <its path>" or " another user's
// name <its path>" for such a name.
std::string FaultSaid(const TFileFault& fault) {
    const std::string whose = fault.OthersName == TOthersName::Link   ? " another user's link "
                              : fault.OthersName == TOthersName::File ? " another user's name "
                                                                      : "";
    return std::string(strerrorname_np(fault.Error)) + whose + (whose.empty() ? "" : fault.Refused);
}

// Saves bytes over the name: "saved", or the fault as FaultSaid says it.
std::string Save(const std::string& path, const std::string& bytes = NewBytes) {
    TFileReplacement file(path);
    if (file.Write(bytes.data(), bytes.size()) && file.Commit()) return "saved";
    return FaultSaid(file.Fault());
}

// Whatever a pipe's reader has been sent so far.
std::string Drained(int reader) {
    std::string got;
    char buffer[4096];
    for (ssize_t n; (n = read(reader, buffer, sizeof buffer)) > 0;)
        got.append(buffer, static_cast<size_t>(n));
    return got;
}

class SharedFolderSave : public ::testing::Test {
  protected:
    SharedFolderSave() {
        chmod(scratch_.Path().c_str(), 0755);
        MakeFolder(Temporaries(), Root, 01777);
        setenv("TMPDIR", Temporaries().c_str(), 1);
    }
    std::string Path(const std::string& name) const { return scratch_.Path(name); }
    std::string Temporaries() const { return scratch_.Path("system-tmp"); }

  private:
    ScratchFolder scratch_{"zorvy-shared"};
    SavedEnvironmentVariable tmpdir_{"TMPDIR"}; // set by the constructor, put back after
};

enum class Planted { LinkToTheFile, DanglingLinkIntoTheHome, File, PipeWithAReader, PipeWithoutAReader };

struct PlantedName {
    const char* what;
    Planted kind;
};

constexpr PlantedName PlantedNames[] = {
    {"a link to the user's file", Planted::LinkToTheFile},
    {"a dangling link into the user's home", Planted::DanglingLinkIntoTheHome},
    {"a mode-666 file", Planted::File},
    {"a pipe with a reader", Planted::PipeWithAReader},
    {"a pipe without a reader", Planted::PipeWithoutAReader},
};

// Each planted name in a shared folder, each saved over by nobody and by root, as owned by another user
// (refused, everything as it was, at once), by the saving user or by the folder's owner (saved where an
// ordinary write would reach; a pipe nobody reads refused at once all the same).
TEST_F(SharedFolderSave, ReachesOnlyWhatAnOrdinaryWriteOfTheNameReaches) {
    enum class Owner { AnotherUser, TheSavingUser, TheFoldersOwner };
    int number = 0;
    for (const uid_t saver : {Nobody, Root}) {
        for (const Owner owner : {Owner::AnotherUser, Owner::TheSavingUser, Owner::TheFoldersOwner}) {
            for (const PlantedName& planted : PlantedNames) {
                const std::string where =
                    std::string(planted.what) + (saver == Root ? ", root" : ", nobody") +
                    (owner == Owner::AnotherUser     ? " saving over another user's"
                     : owner == Owner::TheSavingUser ? " saving over its own"
                                                     : " saving over the folder owner's");
                const std::string home = Path("home" + std::to_string(++number));
                const std::string shared = Path("shared" + std::to_string(number));
                MakeFolder(home, saver, 0700);
                MakeFile(home + "/notes.txt", VictimsBytes, saver, 0600);
                // The folder is root's, or the planter's where the name is the folder owner's.
                MakeFolder(shared, owner == Owner::TheFoldersOwner ? Planter : Root, 01777);
                const std::string name = shared + "/tickets.txt";
                switch (planted.kind) {
                case Planted::LinkToTheFile:
                    fs::create_symlink(home + "/notes.txt", name);
                    break;
                case Planted::DanglingLinkIntoTheHome:
                    fs::create_symlink(home + "/.profile", name);
                    break;
                case Planted::File:
                    MakeFile(name, PlantersBytes, Planter, 0666);
                    break;
                case Planted::PipeWithAReader:
                case Planted::PipeWithoutAReader:
                    ASSERT_EQ(mkfifo(name.c_str(), 0666), 0);
                    break;
                }
                Own(name, owner == Owner::TheSavingUser ? saver : Planter, 0666);
                const int reader = planted.kind == Planted::PipeWithAReader
                                       ? open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)
                                       : -1;
                const std::string homeBefore = Listing(home), sharedBefore = Listing(shared);

                const std::string said = AsUser(saver, [&] { return Save(name); });

                const bool refused = owner == Owner::AnotherUser;
                if (planted.kind == Planted::PipeWithoutAReader) {
                    EXPECT_EQ(said, refused ? "EACCES another user's name " + name : "ENXIO") << where;
                } else if (refused) {
                    const bool link = planted.kind == Planted::LinkToTheFile ||
                                      planted.kind == Planted::DanglingLinkIntoTheHome;
                    EXPECT_EQ(said,
                              (link ? "EACCES another user's link " : "EACCES another user's name ") + name)
                        << where;
                } else {
                    EXPECT_EQ(said, "saved") << where;
                }
                // What the user's home holds after: the file a link leads to holds the new bytes.
                const bool saved = !refused && planted.kind != Planted::PipeWithoutAReader;
                const std::string newFile = std::to_string(saver) + ": " + NewBytes + "\n";
                std::string homeAfter = homeBefore;
                if (saved && planted.kind == Planted::LinkToTheFile) homeAfter = "notes.txt " + newFile;
                if (saved && planted.kind == Planted::DanglingLinkIntoTheHome)
                    homeAfter = ".profile " + newFile + homeBefore;
                EXPECT_EQ(Listing(home), homeAfter) << where;
                if (planted.kind == Planted::File)
                    EXPECT_EQ(Text(name), saved ? NewBytes : PlantersBytes) << where;
                else
                    EXPECT_EQ(Listing(shared), sharedBefore) << where << ": the name stays as it was";
                if (reader >= 0) {
                    EXPECT_EQ(Drained(reader), saved ? NewBytes : "") << where << ": what the reader got";
                    close(reader);
                }
                EXPECT_EQ(Listing(Temporaries()), "") << where;
            }
        }
    }
}

// Another user's link in a shared folder is not followed where it stands for a folder, nor at the end
// of the user's own link (a chain), relative to the current folder or not, for nobody and for root: the
// save is refused naming that link, and the folder it leads to is as it was, nothing made in it. The
// user's own folder link there, and a link of the folder's owner, are followed as before; a link to
// itself ends the walk.
TEST_F(SharedFolderSave, AFolderLinkOfAnotherUserIsNotFollowedWhereverItStands) {
    int number = 0;
    for (const uid_t saver : {Nobody, Root}) {
        const std::string home = Path("home" + std::to_string(++number)),
                          shared = Path("shared" + std::to_string(number)),
                          ownersShared = Path("owners" + std::to_string(number)),
                          mine = Path("mine" + std::to_string(number));
        MakeFolder(home, saver, 0700);
        MakeFile(home + "/notes.txt", VictimsBytes, saver, 0600);
        MakeFolder(shared, Root, 01777);
        MakeFolder(ownersShared, Planter, 01777);
        const std::string evil = shared + "/evil", theirs = shared + "/theirs.txt";
        for (const auto& [link, to, owner] :
             {std::tuple{evil, home, Planter}, std::tuple{theirs, home + "/notes.txt", Planter},
              std::tuple{shared + "/own", home, saver}, std::tuple{ownersShared + "/folders", home, Planter},
              std::tuple{mine, evil, saver}, std::tuple{mine + ".txt", theirs, saver},
              std::tuple{mine + ".loop", mine + ".loop", saver}}) {
            fs::create_symlink(to, link);
            Own(link, owner, 0);
        }
        struct Case {
            std::string what, path, said, home; // home: notes.txt's bytes after, "" for as it was
        };
        const Case cases[] = {
            {"into an existing file", evil + "/notes.txt", "EACCES another user's link " + evil, ""},
            {"into a new file", evil + "/new.txt", "EACCES another user's link " + evil, ""},
            {"by way of another folder",
             home + "/../" + fs::path(shared).filename().string() + "/evil/notes.txt",
             "EACCES another user's link " + evil, ""},
            {"relative to the current folder", "evil/notes.txt", "EACCES another user's link evil", ""},
            {"through the user's own folder link", mine + "/notes.txt", "EACCES another user's link " + evil,
             ""},
            {"through the user's own link to a file", mine + ".txt", "EACCES another user's link " + theirs,
             ""},
            {"through a link to itself", mine + ".loop/notes.txt", "ELOOP", ""},
            {"the user's own folder link", shared + "/own/notes.txt", "saved", NewBytes},
            {"the folder owner's link", ownersShared + "/folders/notes.txt", "saved", NewBytes},
        };
        for (const Case& c : cases) {
            const std::string where = c.what + (saver == Root ? ", root" : ", nobody");
            MakeFile(home + "/notes.txt", VictimsBytes, saver, 0600);
            const std::string sharedBefore = Listing(shared);
            const std::string said = AsUser(
                saver, [&] { return Save(c.path); },
                [&] { return chdir(shared.c_str()) == 0 ? "" : "cannot enter the shared folder"; });
            EXPECT_EQ(said, c.said) << where;
            const std::string notes = std::to_string(saver) + ": " + (c.home.empty() ? VictimsBytes : c.home);
            EXPECT_EQ(Listing(home), "notes.txt " + notes + "\n") << where << ": the folder linked to";
            EXPECT_EQ(Listing(shared), sharedBefore) << where;
            EXPECT_EQ(Listing(Temporaries()), "") << where;
        }
    }
}

// A name free when the save began, taken by another user before it commits (a file, or a link to the
// user's file): the commit looks again in the folder it holds and is refused naming it, the planted
// name and what a link leads to byte for byte as they were.
TEST_F(SharedFolderSave, ANameTakenBeforeTheCommitIsRefusedAtTheCommit) {
    int number = 0;
    for (const uid_t saver : {Nobody, Root}) {
        for (const bool link : {false, true}) {
            const std::string where =
                std::string(link ? "a link" : "a file") + (saver == Root ? ", root" : ", nobody");
            const std::string home = Path("home" + std::to_string(++number)),
                              shared = Path("shared" + std::to_string(number));
            MakeFolder(home, saver, 0700);
            MakeFile(home + "/notes.txt", VictimsBytes, saver, 0600);
            MakeFolder(shared, Root, 01777);
            const std::string name = shared + "/tickets.txt";
            const std::string said = SaidInChild([&] {
                alarm(60);
                // The saver's rights, with root's kept aside to plant the name between the steps.
                if (setgroups(0, nullptr) != 0 || setresgid(saver, saver, Root) != 0 ||
                    setresuid(saver, saver, Root) != 0)
                    return std::string("cannot become the user: ") + std::strerror(errno);
                TFileReplacement file(name);
                if (!file.Write(NewBytes.data(), NewBytes.size()))
                    return "not written: " + FaultSaid(file.Fault());
                if (seteuid(Root) != 0) return std::string("cannot plant");
                if (link)
                    fs::create_symlink(home + "/notes.txt", name);
                else
                    MakeFile(name, PlantersBytes, Planter, 0666);
                Own(name, Planter, 0666);
                if (seteuid(saver) != 0) return std::string("cannot go back to the user");
                return file.Commit() ? std::string("saved") : FaultSaid(file.Fault());
            });
            EXPECT_EQ(said, (link ? "EACCES another user's link " : "EACCES another user's name ") + name)
                << where;
            EXPECT_EQ(Listing(shared), link ? "tickets.txt 4242: -> " + home + "/notes.txt\n"
                                            : "tickets.txt 4242: " + PlantersBytes + "\n")
                << where;
            EXPECT_EQ(Listing(home), "notes.txt " + std::to_string(saver) + ": " + VictimsBytes + "\n")
                << where;
        }
    }
}

// A pipe's reader that takes nothing ends the save after a short wait, and one that goes away ends it
// too, the program going on either way.
TEST_F(SharedFolderSave, APipeWhoseReaderStopsOrGoesEndsTheSave) {
    const std::string folder = Path("pipes");
    MakeFolder(folder, Nobody, 0755);
    const std::string pipe = folder + "/tickets.txt";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0644), 0);
    Own(pipe, Nobody, 0644);
    const std::string many(1 << 20, 'x'); // more than a pipe holds

    const int idle = open(pipe.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(idle, 0);
    EXPECT_EQ(AsUser(Nobody, [&] { return Save(pipe, many); }), "ETIMEDOUT") << "a reader that takes nothing";
    close(idle);

    // The reader goes once the save has opened the pipe.
    int opened[2], gone[2];
    ASSERT_EQ(::pipe(opened), 0);
    ASSERT_EQ(::pipe(gone), 0);
    const int leaving = open(pipe.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(leaving, 0);
    const auto saveAfterTheReaderWent = [&] {
        TFileReplacement file(pipe);
        (void)!write(opened[1], "o", 1);
        char byte;
        (void)!read(gone[0], &byte, 1);
        if (file.Write(many.data(), many.size()) && file.Commit()) return std::string("saved");
        return std::string(strerrorname_np(file.Fault().Error));
    };
    const pid_t closer = fork();
    if (closer == 0) {
        char byte;
        (void)!read(opened[0], &byte, 1);
        close(leaving);
        (void)!write(gone[1], "g", 1);
        _exit(0);
    }
    close(leaving);
    EXPECT_EQ(AsUser(Nobody, saveAfterTheReaderWent), "EPIPE") << "a reader that went away";
    waitpid(closer, nullptr, 0);
}

// A file the user may write in a folder the user may not gets its new bytes in a temporary folder: a
// TMPDIR that names no folder, names a file, may not be written or is full gives way to the system's
// own, and nothing is made in the current folder.
TEST_F(SharedFolderSave, ATmpdirThatCannotServeGivesWayToTheSystemsOwn) {
    const std::string locked = Path("locked"), here = Path("here");
    MakeFolder(locked, Root, 0755);
    MakeFolder(here, Root, 0755); // the current folder, which nobody may not write either
    MakeFile(Path("a-file"), "", Root, 0644);
    MakeFolder(Path("closed"), Root, 0755);
    MakeFolder(Path("small"), Root, 01777);
    const std::string many(256 << 10, 'x'); // more than the small disk holds
    struct Case {
        const char* what;
        std::string tmpdir;
        bool full = false;
    };
    const Case cases[] = {
        {"a TMPDIR that names no folder", Path("missing")},
        {"a TMPDIR that names a file", Path("a-file")},
        {"a TMPDIR nobody may not write", Path("closed")},
        {"a full TMPDIR", Path("small"), true},
    };
    for (const Case& c : cases) {
        const std::string file = locked + "/tickets.txt";
        MakeFile(file, VictimsBytes, Nobody, 0644);
        const auto enter = [&]() -> std::string {
            if (chdir(here.c_str()) != 0 || setenv("TMPDIR", c.tmpdir.c_str(), 1) != 0) return "cannot enter";
            if (c.full && (unshare(CLONE_NEWNS) != 0 ||
                           mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
                           mount("tmpfs", c.tmpdir.c_str(), "tmpfs", 0, "size=64k,mode=1777") != 0))
                return std::string("cannot mount a small disk: ") + std::strerror(errno);
            return {};
        };
        EXPECT_EQ(AsUser(
                      Nobody, [&] { return Save(file, many); }, enter),
                  "saved")
            << c.what;
        EXPECT_TRUE(Text(file) == many) << c.what << ": the file holds all the new bytes";
        EXPECT_EQ(Listing(here), "") << c.what;
        EXPECT_EQ(std::distance(fs::directory_iterator(locked), fs::directory_iterator()), 1) << c.what;
    }
}

} // namespace
} // namespace zorvy::test
