// Saving results, schemes, the settings file and a printed PDF over an existing file where the disk
// refuses it (a read-only folder, file or mount, a full disk), where only the file itself may be
// written (another user's, in a sticky folder) and where a shared folder's name is another user's. The
// old file stays as it was, nothing else is left, and the error names the cause in the user's words
// first, then the file, then the system's words.
#include "app/FileFaultText.h"
#include "app/Results.h"
#include "app/Schemes.h"
#include "app/Settings.h"
#include "platform/classlib/printers/Printers.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/StringList.h"
#include "tests/support/FileRights.h"
#include "tests/support/PrivateMount.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <utility>

namespace zorvy {
namespace {

const std::string OldFileText = "the old file\r\n";

struct Save {
    const char* what;
    const char* fileName;
    std::function<void(const std::string& path)> write;
};

// Each file the program writes whole, each larger than the old file, so that a full disk cannot take
// them.
const std::vector<Save>& Saves() {
    static const std::vector<Save> saves = {
        {"results", "results.Txt",
         [](const std::string& path) {
             TStringList lines;
             for (int i = 0; i < 2000; ++i)
                 lines.Add("02 05 10 27 29 33    " + std::to_string(i));
             SaveResultFile(path, lines);
         }},
        {"scheme", "mine.ini",
         [](const std::string& path) {
             TScheme scheme;
             scheme.Digits = {"gw1", "gw2"};
             scheme.Checked = {"gw1chk"};
             scheme.Texts = {{"xhtz1Edit", std::string(16000, '1')}};
             WriteSchemeFile(path, scheme);
         }},
        {"settings", "setup.ini",
         [](const std::string& path) {
             TIniFile ini(path);
             WriteDrawCode(ini, "01 04 12 20 28 33+08");
         }},
        {"printed tickets", "tickets.pdf",
         [](const std::string& path) {
             TStringList lines;
             for (int i = 0; i < 600; ++i)
                 lines.Add("02 05 10 27 29 33    1");
             TPrinter printer;
             printer.FileName = path;
             PrintTickets(printer, lines, "08");
         }},
    };
    return saves;
}

void PlaceOldFiles(const std::string& folder) {
    for (const Save& save : Saves())
        std::ofstream(folder + "/" + save.fileName, std::ios::binary) << OldFileText;
}

std::string FileText(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// The file a name leads to, its links read by the test itself: where the system protects shared
// folders, it refuses to follow another user's link there, also for a test's own look.
std::string EndOfLinks(std::string path) {
    namespace fs = std::filesystem;
    for (int hop = 0; hop < 8 && fs::is_symlink(fs::symlink_status(path)); ++hop) {
        const fs::path to = fs::read_symlink(path);
        path = to.is_absolute() ? to.string() : (fs::path(path).parent_path() / to).string();
    }
    return path;
}

// Each save over its old file in folder (or, where there is none, into a new file): "" when every one
// failed saying "<cause> —— <file>（<system>）" and left the old file (or none) and nothing else,
// otherwise what went wrong. A name that is a link is judged by the file at its end.
std::string SavesFailWith(const std::string& folder, const std::string& cause, const std::string& system) {
    std::string wrong;
    for (const Save& save : Saves()) {
        const std::string path = folder + "/" + save.fileName, end = EndOfLinks(path);
        const bool old = std::filesystem::exists(std::filesystem::symlink_status(end));
        try {
            save.write(path);
            wrong += std::string(save.what) + " saved; ";
        } catch (const std::exception& e) {
            const std::string said = FileErrorText(e);
            if (said != cause + " —— " + path + "（" + system + "）")
                wrong += std::string(save.what) + ": \"" + said + "\"; ";
        }
        if (old && FileText(end) != OldFileText)
            wrong += std::string(save.what) + ": the old file changed; ";
        if (!old && std::filesystem::exists(std::filesystem::symlink_status(end)))
            wrong += std::string(save.what) + ": a file was made; ";
    }
    size_t files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder))
        ++files;
    if (files > Saves().size() + 1) wrong += "files left behind; ";
    return wrong;
}

// A new file in a folder the user may not write, and an existing file made read-only: each is refused,
// saying which is read-only. (A file the user may write in such a folder is written into itself.)
TEST(SaveFault, AReadOnlyFolderOrFileKeepsTheOldFileAndSaysWhichIsReadOnly) {
    for (const bool readOnlyFolder : {true, false}) {
        test::TempFolder folder;
        if (readOnlyFolder)
            std::filesystem::permissions(folder.Path(), std::filesystem::perms(0555));
        else
            PlaceOldFiles(folder.Path());
        if (!readOnlyFolder)
            for (const Save& save : Saves())
                std::filesystem::permissions(folder.Path() + "/" + save.fileName,
                                             std::filesystem::perms(0444));
        {
            test::OrdinaryFileRights rights;
            EXPECT_EQ(SavesFailWith(folder.Path(), readOnlyFolder ? "没有在那里写入的权限" : "文件是只读的",
                                    "Permission denied"),
                      "")
                << (readOnlyFolder ? "read-only folder" : "read-only files");
        }
        std::filesystem::permissions(folder.Path(), std::filesystem::perms(0755));
    }
}

// A folder all may write to but only owners may delete from (as /tmp is), the old files its owner's
// that all may write: their names may not be taken, so the new content is written into each, which
// stays that user's with its mode.
TEST(SaveFault, AnotherUsersFileInAStickyFolderIsWrittenIntoAndStaysTheirs) {
    test::TempFolder folder;
    const std::string shared = folder.Path() + "/shared";
    std::filesystem::create_directory(shared);
    PlaceOldFiles(shared);
    ASSERT_EQ(chown(shared.c_str(), 4242, 4242), 0);
    std::filesystem::permissions(shared, std::filesystem::perms(01777));
    for (const Save& save : Saves()) {
        const std::string path = shared + "/" + save.fileName;
        ASSERT_EQ(chown(path.c_str(), 4242, 4242), 0);
        std::filesystem::permissions(path, std::filesystem::perms(0666));
    }
    test::OrdinaryFileRights rights;
    for (const Save& save : Saves()) {
        const std::string path = shared + "/" + save.fileName;
        EXPECT_NO_THROW(save.write(path)) << save.what;
        struct stat info {};
        ASSERT_EQ(stat(path.c_str(), &info), 0);
        EXPECT_NE(FileText(path), OldFileText) << save.what;
        EXPECT_EQ(info.st_uid, 4242u) << save.what;
        EXPECT_EQ(info.st_gid, 4242u) << save.what;
        EXPECT_EQ(info.st_mode & 07777, 0666u) << save.what;
    }
    EXPECT_EQ(
        std::distance(std::filesystem::directory_iterator(shared), std::filesystem::directory_iterator()),
        static_cast<std::ptrdiff_t>(Saves().size()))
        << "nothing left beside the files";
}

// In that folder names a third user planted: his files that all may write are not written, and his
// links to files the user may write are not followed; every save says so, and nothing changes.
TEST(SaveFault, AnotherUsersNameInASharedFolderIsNotWrittenAndTheErrorSaysWhose) {
    test::TempFolder folder;
    const std::string shared = folder.Path() + "/shared", linked = folder.Path() + "/linked",
                      elsewhere = folder.Path() + "/elsewhere";
    for (const std::string& path : {shared, linked, elsewhere})
        std::filesystem::create_directory(path);
    PlaceOldFiles(shared);
    PlaceOldFiles(elsewhere);
    for (const Save& save : Saves()) {
        const std::string file = shared + "/" + save.fileName, link = linked + "/" + save.fileName;
        ASSERT_EQ(chown(file.c_str(), 4243, 4243), 0);
        std::filesystem::permissions(file, std::filesystem::perms(0666));
        std::filesystem::create_symlink(elsewhere + "/" + save.fileName, link);
        ASSERT_EQ(lchown(link.c_str(), 4243, 4243), 0);
    }
    for (const std::string& path : {shared, linked}) {
        ASSERT_EQ(chown(path.c_str(), 4242, 4242), 0);
        std::filesystem::permissions(path, std::filesystem::perms(01777));
    }
    test::OrdinaryFileRights rights;
    EXPECT_EQ(SavesFailWith(shared, "共享文件夹里的这个名字属于别的用户，不写入它", "Permission denied"), "");
    EXPECT_EQ(SavesFailWith(linked, "共享文件夹里的这个链接属于别的用户，不跟随它", "Permission denied"), "");
}

// Another user's link in that folder stands for a folder on the way (<shared>/evil/results.Txt), or is
// reached through the user's own link, to a folder or to a file: no save follows it, each names that
// link (not the user's own), and the files it leads to stay as they were, nothing made beside them.
TEST(SaveFault, AnotherUsersLinkAlongThePathIsNotFollowedAndTheErrorNamesIt) {
    test::TempFolder folder;
    const std::string shared = folder.Path() + "/shared", elsewhere = folder.Path() + "/elsewhere",
                      evil = shared + "/evil", mine = folder.Path() + "/mine";
    std::filesystem::create_directory(shared);
    std::filesystem::create_directory(elsewhere);
    PlaceOldFiles(elsewhere);
    std::filesystem::create_symlink(elsewhere, evil);
    ASSERT_EQ(lchown(evil.c_str(), 4243, 4243), 0);
    std::filesystem::create_symlink(evil, mine); // the user's own, outside the shared folder
    for (const Save& save : Saves()) {
        const std::string theirs = shared + "/theirs-" + save.fileName;
        std::filesystem::create_symlink(elsewhere + "/" + save.fileName, theirs);
        ASSERT_EQ(lchown(theirs.c_str(), 4243, 4243), 0);
        std::filesystem::create_symlink(theirs, mine + "-" + save.fileName);
    }
    ASSERT_EQ(chown(shared.c_str(), 4242, 4242), 0);
    std::filesystem::permissions(shared, std::filesystem::perms(01777));
    test::OrdinaryFileRights rights;
    for (const Save& save : Saves()) {
        const std::string theirs = shared + "/theirs-" + save.fileName;
        const std::pair<std::string, std::string> paths[] = {
            {evil + "/" + save.fileName, evil},
            {mine + "/" + save.fileName, evil},
            {mine + "-" + save.fileName, theirs},
        };
        for (const auto& [path, link] : paths) {
            std::string said = "saved";
            try {
                save.write(path);
            } catch (const std::exception& e) {
                said = FileErrorText(e);
            }
            EXPECT_EQ(said,
                      "共享文件夹里的这个链接属于别的用户，不跟随它 —— " + link + "（Permission denied）")
                << save.what << " to " << path;
        }
    }
    for (const Save& save : Saves())
        EXPECT_EQ(FileText(elsewhere + "/" + save.fileName), OldFileText) << save.what;
    EXPECT_EQ(
        std::distance(std::filesystem::directory_iterator(elsewhere), std::filesystem::directory_iterator()),
        static_cast<std::ptrdiff_t>(Saves().size()))
        << "nothing made where the links lead";
}

// In a child process that alone sees a small file system over folder, with the old files on it:
// `spoil` makes the disk refuse writes, then every save must fail with `cause` and `system`. Exits 0
// when they did.
[[noreturn]] void SaveOnASpoiledDisk(const std::string& folder, const std::function<std::string()>& spoil,
                                     const std::string& cause, const std::string& system) {
    if (const std::string why = test::MountPrivateFileSystem(folder, "1m"); !why.empty()) {
        std::cerr << "no small file system: " << why;
        std::_Exit(2);
    }
    PlaceOldFiles(folder);
    if (const std::string why = spoil(); !why.empty()) {
        std::cerr << why;
        std::_Exit(2);
    }
    const std::string wrong = SavesFailWith(folder, cause, system);
    std::cerr << wrong;
    std::_Exit(wrong.empty() ? 0 : 1);
}

TEST(SaveFault, AFullDiskKeepsTheOldFileAndSaysTheDiskIsFull) {
    test::TempFolder disk("zorvy-disk");
    const auto fill = [&] {
        test::FillFileSystem(disk.Path());
        return std::string();
    };
    EXPECT_EXIT(SaveOnASpoiledDisk(disk.Path(), fill, "磁盘空间已用完", "No space left on device"),
                ::testing::ExitedWithCode(0), "");
}

TEST(SaveFault, AReadOnlyMountKeepsTheOldFileAndSaysTheDiskIsReadOnly) {
    test::TempFolder disk("zorvy-disk");
    EXPECT_EXIT(SaveOnASpoiledDisk(
                    disk.Path(), [&] { return test::RemountReadOnly(disk.Path()); }, "磁盘是只读的",
                    "Read-only file system"),
                ::testing::ExitedWithCode(0), "");
}

} // namespace
} // namespace zorvy
