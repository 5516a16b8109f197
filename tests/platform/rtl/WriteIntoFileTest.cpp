// Saves written into a file's own bytes (a file with a second hard link, or in a folder the user may not
// write) that the disk refuses midway, and two instances saving into one file at once: the old bytes
// come back byte for byte, or the fault names the file that keeps them, and the file always holds one
// whole version; an ending of the process from another thread waits for a write under way. Also what
// no save may give away: the new content of a private file, a file's access list. The refusals come
// from a small file system of the test's own, and from strace, which makes chosen calls on the file fail
// (or hold still) in a child process.
#include "platform/rtl/FileReplacement.h"
#include "platform/rtl/ProgramEnding.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/rtl/Streams.h"

#include "SavedEnvironment.h"
#include "ScratchFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sched.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <thread>
#include <vector>

using namespace zorvy;

namespace {

namespace fs = std::filesystem;

constexpr uid_t Nobody = 65534;
constexpr gid_t NoGroup = 65534;
constexpr uid_t Other = 4242;
constexpr off_t MB = 1 << 20;

std::string Text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// size bytes of numbered lines, "<name> 000123\n", so that any piece out of place shows.
std::string Version(const std::string& name, off_t size) {
    std::string bytes;
    for (int line = 0; static_cast<off_t>(bytes.size()) < size; ++line) {
        char number[16];
        std::snprintf(number, sizeof number, " %06d\n", line);
        bytes += name + number;
    }
    bytes.resize(static_cast<std::size_t>(size));
    return bytes;
}

// A sparse file of the given length: head at its start, tail at its end, a hole between.
void MakeSparseFile(const std::string& path, const std::string& head, const std::string& tail, off_t size) {
    std::ofstream(path, std::ios::binary) << head;
    fs::resize_file(path, static_cast<std::uintmax_t>(size));
    std::fstream(path, std::ios::binary | std::ios::in | std::ios::out)
            .seekp(size - static_cast<off_t>(tail.size()))
        << tail;
}

void Own(const std::string& path, uid_t uid, gid_t gid, mode_t mode) {
    if (chown(path.c_str(), uid, gid) != 0 || chmod(path.c_str(), mode) != 0)
        ADD_FAILURE() << "cannot set up " << path << ": " << std::strerror(errno);
}

// The names in a folder, sorted.
std::vector<std::string> Names(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Saves bytes over the file; the fault, whose Path is empty when the save went through.
TFileFault Save(const std::string& path, const std::string& bytes) {
    TFileReplacement file(path);
    if (file.Write(bytes.data(), bytes.size())) file.Commit();
    return file.Fault();
}

std::string Said(const TFileFault& fault) {
    return fault.Path.empty()
               ? "saved"
               : std::string(std::strerror(fault.Error)) + " (kept aside: " + fault.KeptAside + ")";
}

std::string BecomeUser(uid_t uid, gid_t gid) {
    if (setgroups(0, nullptr) != 0 || setgid(gid) != 0 || setuid(uid) != 0)
        return std::string("cannot become the user: ") + std::strerror(errno);
    return {};
}

// A child process of the test: it gets ready, waits until told to go on, acts, and tells what it found:
// "" once both returned "" (all as expected), else what they returned or why it could not say.
class TChild {
  public:
    explicit TChild(const std::function<std::string()>& act, const std::function<std::string()>& ready = {}) {
        if (pipe(go_) != 0 || pipe(report_) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            close(go_[1]);
            close(report_[0]);
            std::string said = ready ? ready() : std::string();
            char byte;
            if (said.empty()) said = read(go_[0], &byte, 1) == 1 ? act() : "never let go";
            if (said.empty()) said = "as expected";
            (void)!write(report_[1], said.data(), said.size());
            _exit(0); // leaves every object of the child as a kill would
        }
        close(go_[0]);
        close(report_[1]);
    }
    ~TChild() {
        close(go_[1]);
        close(report_[0]);
        if (pid_ > 0) waitpid(pid_, nullptr, 0);
    }
    TChild(const TChild&) = delete;
    TChild& operator=(const TChild&) = delete;

    pid_t Pid() const { return pid_; }
    void Go() { (void)!write(go_[1], "g", 1); }
    std::string Report() {
        std::string said;
        char buffer[512];
        for (ssize_t n; (n = read(report_[0], buffer, sizeof buffer)) > 0;)
            said.append(buffer, static_cast<std::size_t>(n));
        return said == "as expected" ? "" : said.empty() ? "the child said nothing" : said;
    }

  private:
    pid_t pid_ = -1;
    int go_[2] = {-1, -1};
    int report_[2] = {-1, -1};
};

std::string InChild(const std::function<std::string()>& act) {
    TChild child(act);
    child.Go();
    return child.Report();
}

// Makes the calling process see file systems that make no file without a name (O_TMPFILE), as a network
// file system or an older kernel is, from now on. Returns why it could not, or "".
std::string RefuseUnnamedFiles() {
    constexpr std::uint32_t UnnamedBit = 020000000; // O_TMPFILE's own bit, without O_DIRECTORY's
    sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_openat, 0, 3),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args[2])), // the flags' low half
        BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, UnnamedBit, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EOPNOTSUPP),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    sock_fprog program{static_cast<unsigned short>(std::size(filter)), filter};
    if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 ||
        prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) != 0)
        return std::string("cannot refuse unnamed files: ") + std::strerror(errno);
    return {};
}

pid_t TracerOf(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("TracerPid:", 0) == 0) return static_cast<pid_t>(std::atoi(line.c_str() + 10));
    return 0;
}

// strace holding a child process of the test, making the calls each injection names fail (or wait, or
// the process be killed) on the file at path alone, or on any file where path is empty:
// "pwrite64:error=EIO:when=2+" fails its second write and every later one.
class TStrace {
  public:
    // Returns once strace holds the child, or has ended without (Fault() then says so).
    TStrace(pid_t traced, const std::string& path, const std::vector<std::string>& injections) {
        std::vector<std::string> words = {"strace", "-qq", "-o", "/dev/null", "-p", std::to_string(traced)};
        if (!path.empty()) {
            words.push_back("-P");
            words.push_back(fs::canonical(path).string());
        }
        std::string tracedCalls = "trace=";
        for (const std::string& injection : injections)
            tracedCalls += injection.substr(0, injection.find(':')) + ",";
        tracedCalls.pop_back();
        words.push_back("-e");
        words.push_back(tracedCalls);
        for (const std::string& injection : injections) {
            words.push_back("-e");
            words.push_back("inject=" + injection);
        }
        pid_ = fork();
        if (pid_ == 0) {
            std::vector<char*> argv;
            for (std::string& word : words)
                argv.push_back(word.data());
            argv.push_back(nullptr);
            execvp(argv[0], argv.data());
            _exit(127);
        }
        while (TracerOf(traced) != pid_) {
            if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
                pid_ = -1;
                fault_ = "strace did not take hold of the child";
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    // Waits for strace, which ends with the child.
    ~TStrace() {
        if (pid_ > 0) waitpid(pid_, nullptr, 0);
    }
    TStrace(const TStrace&) = delete;
    TStrace& operator=(const TStrace&) = delete;

    const std::string& Fault() const { return fault_; }

  private:
    pid_t pid_ = -1;
    std::string fault_;
};

// Runs act in a child process as the user (nobody unless said; root stays root), made ready by ready
// where given, under strace (TStrace); "" when act returned "", else what it returned or why it could
// not run.
std::string UnderStrace(const std::string& path, const std::vector<std::string>& injections,
                        const std::function<std::string()>& act, uid_t user = Nobody,
                        const std::function<std::string()>& ready = {}) {
    TChild child(act, [user, &ready] {
        std::string why = user == 0 ? std::string() : BecomeUser(user, user == Nobody ? NoGroup : user);
        prctl(PR_SET_DUMPABLE, 1); // strace may take hold of it after the change of user
        if (why.empty() && ready) why = ready();
        return why;
    });
    const TStrace strace(child.Pid(), path, injections);
    if (!strace.Fault().empty()) return strace.Fault();
    child.Go();
    return child.Report();
}

class WriteIntoFile : public ::testing::Test {
  protected:
    WriteIntoFile() {
        chmod(scratch_.Path().c_str(), 0755);
        fs::create_directory(Temporaries());
        Own(Temporaries(), 0, 0, 01777);
        setenv("TMPDIR", Temporaries().c_str(), 1);
    }
    std::string Path(const std::string& name) const { return scratch_.Path(name); }
    // The system's temporary folder while the test runs.
    std::string Temporaries() const { return scratch_.Path("system-tmp"); }

  private:
    test::ScratchFolder scratch_{"zorvy-into"};
    test::SavedEnvironmentVariable tmpdir_{"TMPDIR"};
};

// A sparse 3 MB file replaced by 2.5 MB of new lines while the disk refuses: the reservation refused (a
// quota), no reservation possible and the disk full after the first megabyte, an I/O error there; each
// save fails with the cause, and the file is as it was, content and length, with nothing left. Where
// the old bytes cannot be put back either, the fault names the private file that keeps them, beside
// the file or, in a folder the user may not write, in the temporary folder; no clean-up removes it.
TEST_F(WriteIntoFile, ADiskRefusingMidwayLeavesTheOldBytesOrSaysWhereTheyAre) {
    struct Case {
        const char* what;
        std::vector<std::string> injections;
        bool folderWritable; // else the file alone is the user's
        int error;
        bool putBack; // else kept aside
    };
    const Case cases[] = {
        {"a quota refusing the room",
         {"fallocate:error=EDQUOT", "pwrite64:error=EDQUOT:when=2+"},
         true,
         EDQUOT,
         true},
        {"no room to reserve, the disk full after the first megabyte",
         {"fallocate:error=EOPNOTSUPP", "pwrite64:error=ENOSPC:when=2"},
         true,
         ENOSPC,
         true},
        {"an I/O error after the first megabyte", {"pwrite64:error=EIO:when=2"}, false, EIO, true},
        {"the old bytes not put back either", {"pwrite64:error=EIO:when=2+"}, true, EIO, false},
        {"the old bytes not put back either, in a folder the user may not write",
         {"pwrite64:error=EIO:when=2+"},
         false,
         EIO,
         false},
    };
    const std::string head = Version("old head", 600 << 10), tail = Version("old tail", 300 << 10);
    const std::string newBytes = Version("new", 5 * MB / 2);
    int number = 0;
    for (const Case& c : cases) {
        const std::string folder = Path("case" + std::to_string(++number));
        const std::string file = folder + "/tickets.txt";
        fs::create_directory(folder);
        MakeSparseFile(file, head, tail, 3 * MB);
        const std::string old = Text(file);
        Own(file, Nobody, NoGroup, 0600);
        if (c.folderWritable) fs::create_hard_link(file, folder + "/other-name"); // no rename keeps it
        Own(folder, c.folderWritable ? Nobody : 0, c.folderWritable ? NoGroup : 0, 0755);
        const std::string keptIn = c.folderWritable ? folder : Temporaries();

        EXPECT_EQ(UnderStrace(file, c.injections,
                              [&]() -> std::string {
                                  const TFileFault fault = Save(file, newBytes);
                                  if (fault.Error != c.error || fault.KeptAside.empty() == !c.putBack)
                                      return "the save said: " + Said(fault);
                                  if (c.putBack) return std::string();
                                  // What a later save's clean-up does.
                                  RemoveAbandonedTemporaryFiles(folder);
                                  RemoveAbandonedTemporaryFiles(Temporaries());
                                  struct stat kept {};
                                  if (stat(fault.KeptAside.c_str(), &kept) != 0)
                                      return "no " + fault.KeptAside;
                                  if (fs::path(fault.KeptAside).parent_path() != keptIn)
                                      return "kept in " + fault.KeptAside;
                                  if (kept.st_uid != Nobody || (kept.st_mode & 07777) != 0600)
                                      return "the copy is not the user's alone: " + fault.KeptAside;
                                  if (Text(fault.KeptAside) != old) return "the copy is not the old file";
                                  return std::string();
                              }),
                  "")
            << c.what;
        std::vector<std::string> names = c.folderWritable
                                             ? std::vector<std::string>{"other-name", "tickets.txt"}
                                             : std::vector<std::string>{"tickets.txt"};
        if (c.putBack) {
            EXPECT_TRUE(Text(file) == old) << c.what << ": the old bytes are not back";
            EXPECT_EQ(fs::file_size(file), static_cast<std::uintmax_t>(3 * MB)) << c.what;
            EXPECT_EQ(Names(folder), names) << c.what;
            EXPECT_EQ(Names(Temporaries()), std::vector<std::string>{}) << c.what;
        } else {
            const std::vector<std::string> kept = Names(keptIn);
            EXPECT_EQ(std::count_if(kept.begin(), kept.end(),
                                    [](const std::string& name) {
                                        return name.rfind(".tickets.txt.zorvy-old-", 0) == 0;
                                    }),
                      1)
                << c.what;
            for (const std::string& name : Names(Temporaries()))
                fs::remove(Temporaries() + "/" + name);
        }
    }
}

// A file with holes on a nearly full disk: the room for the whole new content is taken before a byte
// changes, the holes of the old file included, so a full disk refuses a smaller new content too.
TEST_F(WriteIntoFile, AFullDiskRefusesBeforeAByteOfASparseFileChanges) {
    const std::string disk = Path("disk");
    fs::create_directory(disk);
    EXPECT_EQ(InChild([&]() -> std::string {
                  if (unshare(CLONE_NEWNS) != 0 ||
                      mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
                      mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=12m") != 0)
                      return std::string("no small file system: ") + std::strerror(errno);
                  const std::string file = disk + "/tickets.txt";
                  MakeSparseFile(file, Version("old head", MB), Version("old tail", 64 << 10), 6 * MB);
                  fs::create_hard_link(file, disk + "/other-name");
                  const std::string old = Text(file);
                  TFileFault fault;
                  {
                      TFileReplacement replacement(file);
                      const std::string newBytes = Version("new", 4 * MB);
                      if (!replacement.Write(newBytes.data(), newBytes.size()))
                          return "the new bytes found no room";
                      std::ofstream filler(disk + "/filler", std::ios::binary);
                      const std::string block(4096, 'f');
                      while (filler.write(block.data(), block.size()) && filler.flush()) {
                      }
                      replacement.Commit();
                      fault = replacement.Fault();
                  }
                  if (fault.Error != ENOSPC) return "the save said: " + Said(fault);
                  if (Text(file) != old) return "the old file changed";
                  if (Names(disk) != std::vector<std::string>{"filler", "other-name", "tickets.txt"})
                      return "something left beside the file";
                  return {};
              }),
              "");
}

// A save into a file killed while it copies the file's old bytes aside, at each step of the copy, where
// the file system makes files without a name and where it does not: nothing is left under the name of
// a whole copy (".<name>.zorvy-old-..."), so a copy found there holds all the old bytes; the file is as
// it was; and what is left, a temporary of the program's own, goes with the next save's clean-up.
TEST_F(WriteIntoFile, ASaveKilledWhileCopyingTheOldBytesLeavesNothingThatLooksAWholeCopy) {
    struct Case {
        const char* what;
        bool unnamedFiles;
        const char* killedAt;
    };
    const Case cases[] = {
        {"the second megabyte copied", true, "pwrite64:signal=SIGKILL:when=2"},
        {"the copy flushed", true, "fsync:signal=SIGKILL:when=1"},
        {"the copy named", true, "linkat:signal=SIGKILL:when=1"},
        {"the second megabyte copied, no unnamed files", false, "pwrite64:signal=SIGKILL:when=2"},
        {"the third megabyte copied, no unnamed files", false, "pwrite64:signal=SIGKILL:when=3"},
        {"the copy flushed, no unnamed files", false, "fsync:signal=SIGKILL:when=1"},
        {"the copy named, no unnamed files", false, "renameat2:signal=SIGKILL:when=1"},
    };
    const std::string old = Version("old", 3 * MB);
    int number = 0;
    for (const Case& c : cases) {
        const std::string folder = Path("case" + std::to_string(++number));
        const std::string file = folder + "/tickets.txt";
        fs::create_directory(folder);
        std::ofstream(file, std::ios::binary) << old;
        fs::create_hard_link(file, folder + "/other-name"); // no rename keeps it
        Own(file, Nobody, NoGroup, 0600);
        Own(folder, Nobody, NoGroup, 0755);

        EXPECT_EQ(UnderStrace(
                      "", {c.killedAt},
                      [&] { return "the save was not killed: " + Said(Save(file, Version("new", 2 * MB))); },
                      Nobody, [&] { return c.unnamedFiles ? std::string() : RefuseUnnamedFiles(); }),
                  "the child said nothing")
            << c.what;
        for (const std::string& where : {folder, Temporaries()})
            for (const std::string& name : Names(where))
                EXPECT_NE(name.rfind(".tickets.txt.zorvy-old-", 0), 0u)
                    << c.what << ": " << where << "/" << name;
        EXPECT_TRUE(Text(file) == old) << c.what << ": the file changed";
        EXPECT_EQ(InChild([&] {
                      if (const std::string why = BecomeUser(Nobody, NoGroup); !why.empty()) return why;
                      RemoveAbandonedTemporaryFiles(folder);
                      return std::string();
                  }),
                  "");
        EXPECT_EQ(Names(folder), (std::vector<std::string>{"other-name", "tickets.txt"})) << c.what;
    }
}

// The copy of a file's old bytes that a failed save leaves is for the file's owner to copy back: when
// another user saved into the owner's file, the owner may read the copy (an access list gives her
// that), and when root did, the owner owns it; nobody else may read it.
TEST_F(WriteIntoFile, TheFilesOwnerMayReadTheCopyOfItsOldBytes) {
    constexpr uid_t Third = 4343;
    const std::string old = Version("old", 2 * MB);
    for (const uid_t saver : {Other, uid_t{0}}) {
        const std::string what = saver == 0 ? "saved by root" : "saved by another user";
        const std::string folder = Path(saver == 0 ? "by-root" : "by-another");
        const std::string file = folder + "/tickets.txt";
        fs::create_directory(folder);
        std::ofstream(file, std::ios::binary) << old;
        fs::create_hard_link(file, folder + "/other-name"); // no rename keeps it, even for root
        Own(file, Nobody, NoGroup, 0666);
        Own(folder, Nobody, NoGroup, 0777);

        const std::string said = UnderStrace(
            file, {"pwrite64:error=EIO:when=2+"},
            [&] {
                const TFileFault fault = Save(file, Version("new", 5 * MB / 2));
                return fault.Error == EIO && !fault.KeptAside.empty() ? "kept in " + fault.KeptAside
                                                                      : "the save said: " + Said(fault);
            },
            saver);
        ASSERT_EQ(said.rfind("kept in " + folder + "/.tickets.txt.zorvy-old-", 0), 0u)
            << what << ": " << said;
        const std::string kept = said.substr(8);
        const auto readsAs = [&](uid_t user, gid_t group) {
            return InChild([&] {
                if (const std::string why = BecomeUser(user, group); !why.empty()) return why;
                std::ifstream in(kept, std::ios::binary);
                if (!in) return std::string("cannot read it");
                return Text(kept) == old ? std::string("the old bytes") : std::string("other bytes");
            });
        };
        EXPECT_EQ(readsAs(Nobody, NoGroup), "the old bytes") << what;
        EXPECT_EQ(readsAs(Third, Third), "cannot read it") << what;
        struct stat copy {};
        ASSERT_EQ(stat(kept.c_str(), &copy), 0);
        if (saver == 0) {
            EXPECT_TRUE(copy.st_uid == Nobody && copy.st_gid == NoGroup) << what;
        }
        if (saver != 0) {
            EXPECT_TRUE(copy.st_uid == Other && (copy.st_mode & 077) == 040) << what;
        }
    }
}

// A save into a hard-linked file refused for want of room for the copy of its old bytes, on a disk
// with room for the new content and the room it reserves but not for the copy, and no room in the
// temporary folder either: the file is as it was, and takes no more room than it did.
TEST_F(WriteIntoFile, ARefusedWriteIntoAFileGivesBackTheRoomItReserved) {
    EXPECT_EQ(InChild([&]() -> std::string {
                  // The test's own folders may lie in /tmp, which a full one hides: all is made anew.
                  const std::string disk = "/tmp/disk";
                  if (unshare(CLONE_NEWNS) != 0 ||
                      mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
                      mount("tmpfs", "/tmp", "tmpfs", 0, "size=1m") != 0 || mkdir(disk.c_str(), 0755) != 0 ||
                      mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=82m,mode=0755") != 0)
                      return std::string("no small file systems: ") + std::strerror(errno);
                  setenv("TMPDIR", "/tmp", 1);
                  std::ofstream filler("/tmp/filler", std::ios::binary);
                  const std::string block(4096, 'f');
                  while (filler.write(block.data(), block.size()) && filler.flush()) {
                  }
                  const std::string file = disk + "/tickets.txt";
                  const std::string old = Version("old", 3 * MB);
                  std::ofstream(file, std::ios::binary) << old;
                  fs::create_hard_link(file, disk + "/other-name");
                  struct stat before {};
                  stat(file.c_str(), &before);
                  // 40 MB new and 37 MB reserved past the old 3 MB take 80 MB: the copy's 3 MB do not fit.
                  const TFileFault fault = Save(file, Version("new", 40 * MB));
                  if (fault.Error != ENOSPC) return "the save said: " + Said(fault);
                  if (Text(file) != old) return "the file changed";
                  struct stat after {};
                  stat(file.c_str(), &after);
                  if (after.st_blocks != before.st_blocks)
                      return "the file takes " + std::to_string(after.st_blocks / 2) + " KB, not " +
                             std::to_string(before.st_blocks / 2) + " KB";
                  if (Names(disk) != std::vector<std::string>{"other-name", "tickets.txt"})
                      return "something left beside the file";
                  return {};
              }),
              "");
}

// Two instances saving into one file, many rounds, both with their new content ready and committing at
// once, the first holding still a while after its first megabyte went into the file, the second's
// first write coming then: the file is always one whole version, and an instance that did not write it
// says the file is in use.
TEST_F(WriteIntoFile, TwoInstancesSavingIntoOneFileLeaveOneWholeVersion) {
    const std::string file = Path("shared.txt");
    std::ofstream(file) << "the first version\n";
    fs::create_hard_link(file, Path("other-name"));
    const char* names[] = {"first instance", "second instance"};
    const off_t sizes[] = {2 * MB, MB / 2};
    for (int round = 0; round < 10; ++round) {
        std::vector<std::string> versions;
        std::vector<std::unique_ptr<TChild>> children;
        // Each child's own, made ready before both are let go on together.
        std::optional<TFileReplacement> replacement;
        for (int i = 0; i < 2; ++i) {
            versions.push_back(Version(std::string(names[i]) + " round " + std::to_string(round), sizes[i]));
            const auto ready = [&file, &replacement, bytes = versions.back()] {
                replacement.emplace(file);
                return replacement->Write(bytes.data(), bytes.size())
                           ? ""
                           : "refused at the start: " + Said(replacement->Fault());
            };
            const auto commit = [&replacement] {
                replacement->Commit();
                const TFileFault& fault = replacement->Fault();
                return fault.Path.empty() ? std::string() : fault.Error == EBUSY ? "busy" : Said(fault);
            };
            children.push_back(std::make_unique<TChild>(commit, ready));
        }
        // The second's first write comes while the first holds still after its own.
        const TStrace holding(children[0]->Pid(), file, {"pwrite64:delay_exit=400000:when=1"});
        const TStrace following(children[1]->Pid(), file, {"pwrite64:delay_enter=100000:when=1"});
        ASSERT_EQ(holding.Fault() + following.Fault(), "");
        for (const auto& child : children)
            child->Go();
        const std::string said[] = {children[0]->Report(), children[1]->Report()};
        const std::string now = Text(file);
        const auto holds = std::find(versions.begin(), versions.end(), now);
        ASSERT_NE(holds, versions.end())
            << "round " << round << ": the file is no whole version (" << now.size()
            << " bytes); the instances said \"" << said[0] << "\", \"" << said[1] << "\"";
        const auto writer = holds - versions.begin();
        EXPECT_EQ(said[writer], "") << "round " << round << ": the file holds what " << names[writer]
                                    << " said it did not save";
        EXPECT_TRUE(said[1 - writer] == "" || said[1 - writer] == "busy")
            << "round " << round << ": " << names[1 - writer] << " said " << said[1 - writer];
    }
    EXPECT_EQ(Names(Path("")), (std::vector<std::string>{"other-name", "shared.txt", "system-tmp"}));
}

// The order in which one file's bytes changed and its links went (a rename over its name), as the
// kernel tells it: "M" for a change of its bytes, "A" for one of its links (nothing else changes its
// state), in turn; "?" where it lost count.
std::string ChangesSeen(int witness) {
    std::string seen;
    alignas(inotify_event) char buffer[4096];
    for (ssize_t n; (n = read(witness, buffer, sizeof buffer)) > 0;)
        for (const char* at = buffer; at < buffer + n;) {
            const auto* event = reinterpret_cast<const inotify_event*>(at);
            if (event->mask & IN_Q_OVERFLOW) seen += "?";
            if (event->mask & IN_MODIFY) seen += "M";
            if (event->mask & IN_ATTRIB) seen += "A";
            at += sizeof(inotify_event) + event->len;
        }
    return seen;
}

// One file saved at once, many rounds, by its owner, who may write its folder (a save by rename), and
// by another user, who may write the file but not its folder (a save written into the file), let go
// in turn a little apart: a save that says saved has its bytes in the file the name names, unless a
// later save replaced them. The kernel tells the order of what happened to the file named at a round's
// start: none of its bytes changes once a rename took its name.
TEST_F(WriteIntoFile, ASaveByRenameAndAWriteIntoTheFileAtOnceLoseNoSavedBytes) {
    const std::string folder = Path("shared");
    fs::create_directory(folder);
    const std::string file = folder + "/list.txt";
    std::string now = "the first version\n";
    std::ofstream(file) << now;
    Own(file, Nobody, NoGroup, 0666);
    Own(folder, Nobody, NoGroup, 0755);
    for (int round = 0; round < 60; ++round) {
        const std::string renamed = Version("renamed in round " + std::to_string(round), 64 << 10);
        const std::string written = Version("written in round " + std::to_string(round), MB);
        const int witness = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        ASSERT_GE(witness, 0);
        const TScopeGuard closingWitness{[witness] { close(witness); }};
        ASSERT_GE(inotify_add_watch(witness, file.c_str(), IN_MODIFY | IN_ATTRIB | IN_DONT_FOLLOW), 0);
        struct stat before {};
        ASSERT_EQ(lstat(file.c_str(), &before), 0);

        // Each child's own, made ready before it is let go.
        std::optional<TFileReplacement> replacement;
        const auto saver = [&](uid_t user, const std::string& bytes) {
            return std::make_unique<TChild>(
                [&replacement] {
                    replacement->Commit();
                    const TFileFault& fault = replacement->Fault();
                    return fault.Path.empty() ? std::string() : fault.Error == EBUSY ? "busy" : Said(fault);
                },
                [&, user, bytes] {
                    if (const std::string why = BecomeUser(user, user == Nobody ? NoGroup : user);
                        !why.empty())
                        return why;
                    replacement.emplace(file);
                    return replacement->Write(bytes.data(), bytes.size())
                               ? std::string()
                               : "refused at the start: " + Said(replacement->Fault());
                });
        };
        const std::unique_ptr<TChild> byRename = saver(Nobody, renamed), intoTheFile = saver(Other, written);
        TChild& first = round % 2 == 0 ? *byRename : *intoTheFile;
        TChild& second = round % 2 == 0 ? *intoTheFile : *byRename;
        first.Go();
        std::this_thread::sleep_for(std::chrono::microseconds(round / 2 % 10 * 700));
        second.Go();
        const std::string saidByRename = byRename->Report(), saidIntoTheFile = intoTheFile->Report();
        const std::string changes = ChangesSeen(witness);
        const std::string said = "round " + std::to_string(round) + ": the save by rename said \"" +
                                 saidByRename + "\", the save into the file \"" + saidIntoTheFile +
                                 "\"; the file named at the start saw \"" + changes + "\"";
        ASSERT_TRUE((saidByRename == "" || saidByRename == "busy") &&
                    (saidIntoTheFile == "" || saidIntoTheFile == "busy"))
            << said;
        ASSERT_EQ(changes.find('?'), std::string::npos) << said;
        const std::string previous = std::exchange(now, Text(file));
        struct stat after {};
        ASSERT_EQ(lstat(file.c_str(), &after), 0);
        if (saidByRename == "") {
            EXPECT_NE(after.st_ino, before.st_ino) << said << "; the name still names the old file";
            ASSERT_NE(changes.find('A'), std::string::npos)
                << said << "; the kernel told nothing of the rename";
        }
        if (saidIntoTheFile == "") {
            // Its bytes went into the file while the name named it: the file now, or the one a rename
            // took the name of after them.
            EXPECT_EQ(changes.find('M', changes.find('A')), std::string::npos)
                << said << "; the bytes written went into a file whose name was gone";
            EXPECT_TRUE(now == written || (now == renamed && changes.find('M') < changes.find('A'))) << said;
        }
        if (saidByRename == "" && saidIntoTheFile != "") {
            EXPECT_TRUE(now == renamed) << said;
        }
        if (saidByRename != "" && saidIntoTheFile != "") {
            EXPECT_TRUE(now == previous) << said;
        }
        EXPECT_EQ(Names(folder), std::vector<std::string>{"list.txt"}) << said;
        EXPECT_EQ(Names(Temporaries()), std::vector<std::string>{}) << said;
    }
}

// Another program holding the file's lock: a save waits a few seconds for it, then refuses, saying the
// file is in use, and changes nothing.
TEST_F(WriteIntoFile, AFileLockedByAnotherProgramIsRefusedAfterAWhile) {
    const std::string file = Path("shared.txt");
    std::ofstream(file) << "the old version\n";
    fs::create_hard_link(file, Path("other-name"));
    const int held = open(file.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(flock(held, LOCK_EX), 0);
    const TScopeGuard closing{[held] { close(held); }};
    const auto start = std::chrono::steady_clock::now();
    const TFileFault fault = Save(file, "the new version\n");
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(fault.Error, EBUSY) << Said(fault);
    EXPECT_GE(waited, std::chrono::seconds(1)) << "it did not wait for the other program";
    EXPECT_LT(waited, std::chrono::seconds(60));
    EXPECT_EQ(Text(file), "the old version\n");
    EXPECT_EQ(Names(Path("")), (std::vector<std::string>{"other-name", "shared.txt", "system-tmp"}));
}

int endingAsked = -1; // the pipe a signal handler tells the ending thread through

// An ending of the process from another thread (the display gone) while a save writes into a file: the
// ending waits until the file is whole again, old or new, and the copy of its old bytes is gone. The
// ending is asked for once the room is reserved; the first megabyte written into the file then holds
// still a while.
TEST_F(WriteIntoFile, AnEndingFromAnotherThreadWaitsUntilTheFileIsWholeAgain) {
    const std::string file = Path("tickets.txt");
    const std::string old = Version("old", MB), newBytes = Version("new", 3 * MB);
    std::ofstream(file, std::ios::binary) << old;
    fs::create_hard_link(file, Path("other-name"));
    const auto endWhileSaving = [&] {
        int asked[2];
        if (pipe(asked) != 0) std::_Exit(2);
        endingAsked = asked[1];
        signal(SIGUSR1, [](int) { (void)!write(endingAsked, "e", 1); });
        std::thread ending([&] {
            char byte;
            (void)!read(asked[0], &byte, 1);
            PrepareForEnding(std::chrono::minutes(1));
            const std::string now = Text(file);
            const std::vector<std::string> names = Names(Path(""));
            const bool copyLeft = std::any_of(names.begin(), names.end(), [](const std::string& name) {
                return name.find(".zorvy-old-") != std::string::npos;
            });
            std::cerr << (now == old || now == newBytes ? "" : "the file is not whole; ")
                      << (copyLeft ? "the copy of the old bytes is left; " : "");
            std::_Exit(now != old && now != newBytes ? 1 : copyLeft ? 1 : 0);
        });
        const TStrace strace(getpid(), file,
                             {"fallocate:signal=SIGUSR1", "pwrite64:delay_exit=1000000:when=1"});
        if (!strace.Fault().empty()) std::_Exit(2);
        Save(file, newBytes);
        ending.join(); // the ending thread ends the process
    };
    EXPECT_EXIT(endWhileSaving(), ::testing::ExitedWithCode(0), "");
}

// An ending of the process from another thread while the flush of a file whose every byte is written
// holds still (a disk slow to say it took them), longer than the ending waits: the file is not called
// unfinished, it holds the new content (the kernel keeps it when the process ends), and the copy of
// its old bytes is gone. The ending is asked for once the new content's length is set.
TEST_F(WriteIntoFile, AnEndingDuringTheFlushOfAWholeFileCallsItNeitherUnfinishedNorKeepsItsCopy) {
    const std::string file = Path("tickets.txt");
    const std::string old = Version("old", MB), newBytes = Version("new", 3 * MB);
    std::ofstream(file, std::ios::binary) << old;
    fs::create_hard_link(file, Path("other-name"));
    const auto endWhileFlushing = [&] {
        int asked[2];
        if (pipe(asked) != 0) std::_Exit(2);
        endingAsked = asked[1];
        signal(SIGUSR1, [](int) { (void)!write(endingAsked, "e", 1); });
        std::thread ending([&] {
            char byte;
            (void)!read(asked[0], &byte, 1);
            std::string said;
            for (const TCutWrite& cut : PrepareForEnding(std::chrono::milliseconds(300)))
                said += cut.File + " 没有写完，原来的内容保存在 " + cut.KeptAside + "; ";
            if (Text(file) != newBytes) said += "the file is not the new content; ";
            for (const std::string& name : Names(Path("")))
                if (name.find(".zorvy-old-") != std::string::npos) said += "the copy " + name + " is left; ";
            std::cerr << said;
            std::_Exit(said.empty() ? 0 : 1);
        });
        const TStrace strace(getpid(), file, {"ftruncate:signal=SIGUSR1", "fsync:delay_enter=3000000"});
        if (!strace.Fault().empty()) std::_Exit(2);
        Save(file, newBytes);
        ending.join(); // the ending thread ends the process
    };
    EXPECT_EXIT(endWhileFlushing(), ::testing::ExitedWithCode(0), "");
}

// A private file's new content, on its way in a temporary, is never readable by another user, whether
// it takes the file's place or is written into the file.
TEST_F(WriteIntoFile, APrivateFilesNewContentIsNeverReadableByAnotherUser) {
    for (const bool secondLink : {false, true}) {
        const std::string folder = Path(secondLink ? "linked" : "alone");
        fs::create_directory(folder);
        const std::string file = folder + "/private.txt";
        std::ofstream(file) << "the old secret\n";
        Own(file, 0, 0, 0600);
        if (secondLink) fs::create_hard_link(file, folder + "/other-name");
        const auto readableByOther = [&] {
            return InChild([&] {
                if (const std::string why = BecomeUser(Other, Other); !why.empty()) return why;
                std::string readable;
                for (const std::string& name : Names(folder))
                    if (const int fd = open((folder + "/" + name).c_str(), O_RDONLY | O_CLOEXEC); fd >= 0) {
                        readable += name + " ";
                        close(fd);
                    }
                return readable;
            });
        };
        const std::string what = secondLink ? "written into" : "renamed";
        TFileReplacement replacement(file);
        const std::string secret = "the new secret\n";
        ASSERT_TRUE(replacement.Write(secret.data(), secret.size())) << what;
        EXPECT_EQ(readableByOther(), "") << what << ", while the new content waits";
        EXPECT_TRUE(replacement.Commit()) << what << ": " << Said(replacement.Fault());
        EXPECT_EQ(Text(file), secret) << what;
        EXPECT_EQ(readableByOther(), "") << what;
    }
}

// A file with an access list keeps the list, whatever a rename would do.
TEST_F(WriteIntoFile, AFileWithAnAccessListKeepsIt) {
    const std::string file = Path("shared.txt");
    std::ofstream(file) << "the old version\n";
    Own(file, 0, 0, 0640);
    ASSERT_EQ(std::system(("setfacl -m u:4242:rw- " + file).c_str()), 0);
    const auto accessList = [&] {
        std::string list(1024, '\0');
        const ssize_t size = getxattr(file.c_str(), "system.posix_acl_access", list.data(), list.size());
        list.resize(size > 0 ? static_cast<std::size_t>(size) : 0);
        return list;
    };
    const std::string before = accessList();
    ASSERT_FALSE(before.empty());
    struct stat old {};
    ASSERT_EQ(stat(file.c_str(), &old), 0);

    EXPECT_EQ(Said(Save(file, "the new version\n")), "saved");
    EXPECT_EQ(Text(file), "the new version\n");
    EXPECT_TRUE(accessList() == before) << "the access list changed";
    struct stat after {};
    ASSERT_EQ(stat(file.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, old.st_ino) << "the file was replaced by another";
}

} // namespace
