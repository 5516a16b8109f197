// An ending of the process from another thread, as the lost display's ending does it: a write into a
// file under way on another thread is let finish while it goes on; the temporaries remembered are removed,
// but only while each is still the file that was made; a save's own temporary goes with it. Each ending runs
// in a child process, which it leaves as an _exit does.
#include "platform/rtl/ProgramEnding.h"
#include "platform/rtl/FileReplacement.h"

#include "ChildProcess.h"
#include "ScratchFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace zorvy::test {
namespace {

namespace fs = std::filesystem;

// Each ending runs in a child process (SaidInChild), which then ends with _exit; it says nothing when all
// went as expected. Nothing may take the ending's lock once it ran: what would (a write held, a save
// under way) is made never to be destroyed, as the process ends at once in the program.

std::string Content(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

std::set<std::string> Names(const std::string& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

void Write(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Remembers the file at `path` as the program's own temporary.
std::uint64_t Remember(const std::string& path) {
    struct stat made {};
    stat(path.c_str(), &made);
    return RememberTemporary(path, made.st_dev, made.st_ino);
}

// A write slower in all than the ending's limit, but never still for that long, is waited for to its end.
TEST(ProgramEnding, WaitsForAWriteIntoAFileOnAnotherThreadAsLongAsItGoesOn) {
    ScratchFolder scratch;
    const std::string file = scratch.Path("list.txt");
    Write(file, "the old list\n");
    EXPECT_EQ(SaidInChild([&] {
                  int holding[2];
                  if (pipe(holding) != 0) return std::string("no pipe");
                  std::thread writer([&] {
                      TUncutWrite uncut(file);
                      uncut.KeptAside(scratch.Path(".list.txt.zorvy-old-AbCdEf"), 0, 0);
                      (void)!write(holding[1], "h", 1);
                      std::ofstream out(file, std::ios::binary | std::ios::trunc);
                      for (int line = 0; line < 10; ++line) {
                          std::this_thread::sleep_for(std::chrono::milliseconds(100));
                          out << "the new line " << line << "\n" << std::flush;
                          uncut.Progressed();
                      }
                  });
                  writer.detach();
                  char byte;
                  if (read(holding[0], &byte, 1) != 1) return std::string("the writer did not start");
                  if (!PrepareForEnding(std::chrono::milliseconds(400)).empty())
                      return std::string("the ending gave up on the write");
                  const std::string written = Content(file);
                  return written.ends_with("the new line 9\n") ? std::string()
                                                               : "the file was cut: " + written;
              }),
              "");
}

// A write that stops is given up on: said with where the file's old bytes are once the file itself has
// begun to change, not said while only its old bytes were being kept aside (the file still whole). The
// thread that ends the process met its loss within its own write: that write is cut, never waited for.
TEST(ProgramEnding, GivesUpOnAWriteThatStopsAndSaysWhereTheOldBytesAre) {
    struct Case {
        const char* what;
        bool fileChanging;
        bool ownThread;
    };
    const Case cases[] = {
        {"a write into the file that stopped", true, false},
        {"a write that stopped keeping the old bytes aside", false, false},
        {"the ending thread's own write into the file", true, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SaidInChild([&] {
                      alarm(30); // waiting on the own write (limit 10 minutes) ends the child: said
                      const auto start = [&] {
                          auto* uncut = new TUncutWrite("/home/u/list.txt"); // the process ends in it
                          if (c.fileChanging) uncut->KeptAside("/home/u/.list.txt.zorvy-old-AbCdEf", 0, 0);
                      };
                      if (c.ownThread) {
                          start();
                      } else {
                          int holding[2], never[2];
                          if (pipe(holding) != 0 || pipe(never) != 0) return std::string("no pipe");
                          std::thread stuck([=] {
                              start();
                              (void)!write(holding[1], "h", 1);
                              char byte;
                              (void)!read(never[0], &byte, 1);
                          });
                          stuck.detach();
                          char byte;
                          if (read(holding[0], &byte, 1) != 1) return std::string("the writer did not start");
                      }
                      const std::vector<TCutWrite> cut = PrepareForEnding(
                          c.ownThread ? std::chrono::minutes(10) : std::chrono::milliseconds(200));
                      std::string said;
                      for (const TCutWrite& write : cut)
                          said += write.File + " kept in " + write.KeptAside + "; ";
                      return said;
                  }),
                  c.fileChanging ? "/home/u/list.txt kept in /home/u/.list.txt.zorvy-old-AbCdEf; " : "")
            << c.what;
    }
}

TEST(ProgramEnding, RemovesTheRememberedTemporariesOnlyWhileTheyAreStillTheFilesMade) {
    ScratchFolder scratch;
    const auto at = [&](const char* name) { return scratch.Path(name); };
    EXPECT_EQ(SaidInChild([&] {
                  Write(at("left"), "a temporary still there");
                  Remember(at("left"));
                  Write(at("replaced"), "a temporary whose name another file took");
                  Remember(at("replaced"));
                  Write(at("other"), "the other file");
                  fs::rename(at("other"), at("replaced"));
                  Write(at("forgotten"), "a temporary its owner took back");
                  ForgetTemporary(Remember(at("forgotten")));
                  Write(at("moved"), "a temporary renamed to be the file");
                  Remember(at("moved"));
                  fs::rename(at("moved"), at("saved"));
                  PrepareForEnding(std::chrono::seconds(1));
                  return std::string();
              }),
              "");
    EXPECT_EQ(Names(scratch.Path()), (std::set<std::string>{"forgotten", "replaced", "saved"}));
    EXPECT_EQ(Content(at("replaced")), "the other file");
}

// A save in the middle of its write, or just done, when the process ends: nothing of the program's is
// left beside the file, which is the old one or the new one.
TEST(ProgramEnding, ASavesTemporaryGoesWithTheProcess) {
    for (const bool committed : {false, true}) {
        ScratchFolder scratch;
        const std::string file = scratch.Path("list.txt");
        Write(file, "the old list\n");
        EXPECT_EQ(SaidInChild([&] {
                      auto* save = new TFileReplacement(file);
                      if (!save->Write("the new list\n", 13) || (committed && !save->Commit()))
                          return std::string("the save failed");
                      PrepareForEnding(std::chrono::seconds(1));
                      return std::string();
                  }),
                  "")
            << committed;
        EXPECT_EQ(Names(scratch.Path()), std::set<std::string>{"list.txt"}) << committed;
        EXPECT_EQ(Content(file), committed ? "the new list\n" : "the old list\n");
    }
}

} // namespace
} // namespace zorvy::test
