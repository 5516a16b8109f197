// The embedded database's file under faults: locked by another program, read-only, damaged, on a full disk.
#include "platform/db/ADOConnection.h"
#include "platform/db/ADODataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Odbc.h"
#include "tests/platform/rtl/SavedEnvironment.h"
#include "tests/support/DrawDatabase.h"
#include "tests/support/FileRights.h"
#include "tests/support/PrivateMount.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <set>
#include <thread>

namespace zorvy {
namespace {

double SecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Another program (the sqlite3 shell) holding a lock on a database until the object goes.
class LockHolder {
  public:
    LockHolder(const std::string& file, const std::string& begin) {
        const std::string ready = file + ".locked";
        pid_ = fork();
        if (pid_ == 0) {
            // Its own process group, so the shell that sqlite3 starts for ".system" goes with it and
            // does not hold the test's output open for another minute.
            setpgid(0, 0);
            execlp("sqlite3", "sqlite3", file.c_str(), begin.c_str(),
                   "insert into FL_issue (LotIssue) values ('x');",
                   (".system touch " + ready + "; sleep 60").c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        setpgid(pid_, pid_);
        for (int i = 0; i < 400 && !std::filesystem::exists(ready); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        if (!std::filesystem::exists(ready))
            throw std::runtime_error("sqlite3 did not take the lock (is it installed?)");
    }
    ~LockHolder() {
        kill(-pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }

  private:
    pid_t pid_ = -1;
};

// What the lock tests wait: the statement time-out they set, under the default lock wait.
constexpr double LockWait = 2;

void ExpectLockedAfterOneWait(const std::function<void()>& action) {
    const auto start = std::chrono::steady_clock::now();
    try {
        action();
        ADD_FAILURE() << "went past another program's lock";
    } catch (const odbc::Error& e) {
        EXPECT_EQ(e.GetFault(), odbc::Fault::Locked) << e.what();
        EXPECT_EQ(std::string(e.what()).rfind("The database is locked by another program: [SQLite]", 0), 0u)
            << e.what();
    }
    const double waited = SecondsSince(start);
    EXPECT_GE(waited, LockWait - 0.2);
    EXPECT_LT(waited, LockWait + 1.5); // once, with a margin for a loaded machine; it used to be twice
}

TEST(FileFault, ALockHeldByAnotherProgramIsWaitedForOnce) {
    test::DrawDatabase database;
    TADOConnection connection(nullptr);
    connection.SetConnectionString(test::DrawDatabase::ConnectionString() + ";Command Timeout=2");
    TADOTable table(nullptr);
    table.SetConnection(&connection);
    table.SetTableName("LotteryIssue");
    table.Open();
    table.Last();
    {
        LockHolder holder(database.File(), "begin immediate;");
        table.Edit();
        table.FieldByName("Notes")->SetAsString("mine");
        ExpectLockedAfterOneWait([&] { table.Post(); });
        EXPECT_EQ(table.GetState(), TDataSetState::dsEdit);
        EXPECT_EQ(table.FieldByName("Notes")->GetAsString(), "mine");
    }
    // Once the other program lets go, the same post goes through.
    table.Post();
    TADOQuery check(nullptr);
    check.SetConnection(&connection);
    check.SetSQLText("select count(*) as n from LotteryIssue where Notes = 'mine'");
    check.Open();
    EXPECT_EQ(check.FieldByName("n")->GetAsInteger(), 1);
}

TEST(FileFault, OpeningADatabaseLockedByAnotherProgramWaitsOnce) {
    test::DrawDatabase database;
    {
        // A database another program switched back to a rollback journal: its exclusive lock keeps
        // readers out too.
        odbc::Connection c;
        c.Open("DRIVER={SQLite3};Database=" + database.File() + ";");
        c.ExecDirect("pragma journal_mode=delete");
    }
    LockHolder holder(database.File(), "begin exclusive;");
    TADOConnection connection(nullptr);
    connection.SetConnectionString(test::DrawDatabase::ConnectionString() + ";Command Timeout=2");
    ExpectLockedAfterOneWait([&] { connection.Open(); });
    EXPECT_FALSE(connection.GetConnected());
}

std::string FileBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

TEST(FileFault, AReadOnlyFolderOrFileStillShowsTheDrawsAndSaysSavingIsUnavailable) {
    struct Case {
        std::filesystem::perms folder, file;
        const char* reason; // after the file's path
    } cases[] = {
        {std::filesystem::perms(0555), std::filesystem::perms(0644), "The folder of the database file "},
        {std::filesystem::perms(0755), std::filesystem::perms(0444), "The database file "},
    };
    for (const Case& c : cases) {
        test::DrawDatabase database;
        const std::string before = FileBytes(database.File());
        std::filesystem::permissions(database.File(), c.file);
        std::filesystem::permissions(database.Folder(), c.folder);
        {
            test::OrdinaryFileRights rights;
            TADOConnection connection(nullptr);
            connection.SetConnectionString(test::DrawDatabase::ConnectionString());
            TADOTable table(nullptr);
            table.SetConnection(&connection);
            table.SetTableName("LotteryIssue");
            table.Open();
            EXPECT_EQ(table.GetRecordCount(), 3493) << c.reason;
            const std::string reason =
                std::string(c.reason) + database.File() + " is read-only: saving is unavailable";
            EXPECT_EQ(connection.GetReadOnlyReason(), reason);
            EXPECT_FALSE(table.GetCanModify());
            try {
                table.Edit();
                ADD_FAILURE() << "editing a read-only database";
            } catch (const EDatabaseError& e) {
                EXPECT_NE(std::string(e.what()).find(reason), std::string::npos) << e.what();
            }
            EXPECT_EQ(table.GetState(), TDataSetState::dsBrowse);
        }
        std::filesystem::permissions(database.Folder(), std::filesystem::perms(0755));
        EXPECT_EQ(FileBytes(database.File()), before);
    }
}

TEST(FileFault, ADamagedFileIsNamedAndLeftAsItIs) {
    struct Case {
        const char* what;
        std::function<void(const std::string& file)> damage;
    } cases[] = {
        {"truncated", [](const std::string& file) { std::filesystem::resize_file(file, 8192); }},
        {"random bytes",
         [](const std::string& file) {
             std::mt19937 random(34);
             std::string bytes(65536, '\0');
             for (char& b : bytes)
                 b = static_cast<char>(random());
             std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
         }},
    };
    for (const Case& c : cases) {
        test::DrawDatabase database;
        c.damage(database.File());
        const std::string damaged = FileBytes(database.File());
        TADOConnection connection(nullptr);
        connection.SetConnectionString(test::DrawDatabase::ConnectionString());
        TADOQuery query(nullptr);
        query.SetConnection(&connection);
        query.SetSQLText("select * from LotteryIssue where Issue >= '2026001'");
        try {
            query.Open();
            ADD_FAILURE() << c.what << ": read " << query.GetRecordCount() << " rows";
        } catch (const odbc::Error& e) {
            EXPECT_EQ(e.GetFault(), odbc::Fault::Damaged) << c.what << ": " << e.what();
            EXPECT_EQ(std::string(e.what()).rfind("The database file " + database.File() + " is damaged", 0),
                      0u)
                << e.what();
        }
        EXPECT_EQ(FileBytes(database.File()), damaged) << c.what;
    }
}

std::set<std::string> FileNames(const std::string& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

// In a child process that alone sees a small file system holding the database, filled up before the
// database is opened: every draw shows, read-only, with the full disk named, and saving is refused for
// it. With draws saved last still in the log, whose index the full disk cannot take, the draws before
// them show and the start says they are missing. Exits 0 when so, and otherwise says on its error
// output what happened.
[[noreturn]] void OpenOnAFullDisk(const std::string& database, const std::string& folder, int logged) {
    if (const std::string why = test::MountPrivateFileSystem(folder, "2m"); !why.empty()) {
        std::cerr << "no small file system to fill: " << why;
        std::_Exit(2);
    }
    const std::string file = folder + "/zorvy.db";
    std::filesystem::copy_file(database, file);
    if (logged > 0) {
        if (const std::string why = test::LeaveDrawsInTheLog(file, logged); !why.empty()) {
            std::cerr << why;
            std::_Exit(2);
        }
        // Without its index the log needs a new file, which the full disk refuses.
        std::filesystem::remove(file + "-shm");
    }
    test::FillFileSystem(folder);
    setenv("ZORVY_HOME", folder.c_str(), 1);
    const std::set<std::string> before = FileNames(folder);
    std::string wrong;
    try {
        TADOConnection connection(nullptr);
        connection.SetConnectionString(test::DrawDatabase::ConnectionString());
        TADOTable table(nullptr);
        table.SetConnection(&connection);
        table.SetTableName("LotteryIssue");
        table.Open();
        if (table.GetRecordCount() != 3493)
            wrong += "draws shown: " + std::to_string(table.GetRecordCount()) + "; ";
        const std::string reason =
            "The disk holding the database file " + file + " is full: saving is unavailable";
        if (connection.GetReadOnlyReason() != reason)
            wrong += "reason: " + connection.GetReadOnlyReason() + "; ";
        if (table.GetCanModify()) wrong += "the table can be modified; ";
        const std::string unread = logged == 0 ? ""
                                               : "The changes saved last are still in " + file +
                                                     "-wal, which cannot be read while the disk is full: "
                                                     "the draws shown lack them";
        if (connection.GetUnreadChanges() != unread)
            wrong += "unread changes: " + connection.GetUnreadChanges() + "; ";
        try {
            table.Edit();
            wrong += "editing on a full disk; ";
        } catch (const EDatabaseError& e) {
            if (std::string(e.what()).find(reason) == std::string::npos)
                wrong += std::string("refused: ") + e.what();
        }
    } catch (const std::exception& e) {
        wrong += std::string("not opened: ") + e.what();
    }
    // A start that could not write leaves no file of its own behind.
    for (const std::string& name : FileNames(folder))
        if (!before.count(name))
            wrong += "left behind: " + name + " (" +
                     std::to_string(std::filesystem::file_size(folder + "/" + name)) + " bytes); ";
    std::cerr << wrong;
    std::_Exit(wrong.empty() ? 0 : 1);
}

TEST(FileFault, AFullDiskAtOpenShowsTheStoredDrawsReadOnlyAndSaysTheDiskIsFull) {
    test::DrawDatabase database;
    for (const int logged : {0, 2}) {
        test::TempFolder disk("zorvy-disk");
        EXPECT_EXIT(OpenOnAFullDisk(database.File(), disk.Path(), logged), ::testing::ExitedWithCode(0), "")
            << logged << " draws in the log";
    }
}

int64_t StoredDraws(TADOConnection& connection, const std::string& issue) {
    TADOQuery check(nullptr);
    check.SetConnection(&connection);
    check.SetSQLText("select count(*) as n from LotteryIssue where Issue = '" + issue + "'");
    check.Open();
    return check.FieldByName("n")->GetAsInteger();
}

void AppendDraw(TDataSet& table, const std::string& issue) {
    table.Append();
    table.FieldByName("LotteryID")->SetAsInteger(3508);
    table.FieldByName("Issue")->SetAsString(issue);
    table.FieldByName("ResultA1")->SetAsString("01 04 12 20 28 33");
    table.FieldByName("ResultB1")->SetAsString("08");
    table.FieldByName("Notes")->SetAsString(std::string(255, 'n'));
}

// In a child process that alone sees a small, full file system holding the database: a post refused for
// the full disk, then room made, the same post again and a fresh append. Exits 0 when each success was
// reported as one and stored once, and nothing was stored by itself; says otherwise what happened.
[[noreturn]] void SaveAgainOnceThereIsRoom(const std::string& database, const std::string& folder) {
    if (const std::string why = test::MountPrivateFileSystem(folder, "2m"); !why.empty()) {
        std::cerr << "no small file system to fill: " << why;
        std::_Exit(2);
    }
    std::filesystem::copy_file(database, folder + "/zorvy.db");
    setenv("ZORVY_HOME", folder.c_str(), 1);
    std::string wrong;
    try {
        TADOConnection connection(nullptr);
        connection.SetConnectionString(test::DrawDatabase::ConnectionString());
        TADOQuery table(nullptr);
        table.SetConnection(&connection);
        table.SetSQLText("select * from LotteryIssue order by Issue");
        table.Open();
        const int before = table.GetRecordCount();
        test::FillFileSystem(folder);
        AppendDraw(table, "2026097");
        try {
            for (int i = 0; i < 40; ++i) { // enough rows that the full disk must refuse one
                table.Post();
                AppendDraw(table, "2026" + std::to_string(200 + i));
            }
            wrong += "the full disk took every post; ";
        } catch (const odbc::Error& e) {
            if (e.GetFault() != odbc::Fault::DiskFull)
                wrong += std::string("not a full disk: ") + e.what() + "; ";
        }
        if (table.GetState() != TDataSetState::dsInsert) wrong += "the refused row is no longer pending; ";
        const std::string refused = table.FieldByName("Issue")->GetAsString();
        const int kept = table.GetRecordCount();
        std::filesystem::remove(folder + "/filler");
        if (StoredDraws(connection, refused) != 0) wrong += "the refused row was stored; ";
        // The same post again, then a fresh append: each is a plain success.
        for (const std::string& issue : {refused, std::string("2026300")}) {
            try {
                if (issue != refused) AppendDraw(table, issue);
                table.Post();
            } catch (const std::exception& e) {
                wrong += issue + " reported as failed: " + e.what() + "; ";
                table.Cancel();
            }
            if (StoredDraws(connection, issue) != 1) wrong += issue + " not stored once; ";
        }
        if (table.GetRecordCount() != kept + 2) wrong += "the grid lacks the saved rows; ";
        table.Close();
        table.Open();
        if (table.GetRecordCount() != kept + 2 || kept < before)
            wrong += "reopening shows " + std::to_string(table.GetRecordCount()) + " rows, not " +
                     std::to_string(kept + 2) + "; ";
        for (const std::string& issue : {refused, std::string("2026300")})
            if (StoredDraws(connection, issue) != 1) wrong += issue + " stored again on reopening; ";
    } catch (const std::exception& e) {
        wrong += std::string("failed: ") + e.what();
    }
    std::cerr << wrong;
    std::_Exit(wrong.empty() ? 0 : 1);
}

TEST(FileFault, AfterAFullDiskRefusedAPostTheNextPostsAreStoredOnceAndReportedAsDone) {
    test::DrawDatabase database;
    test::TempFolder disk("zorvy-disk");
    EXPECT_EXIT(SaveAgainOnceThereIsRoom(database.File(), disk.Path()), ::testing::ExitedWithCode(0), "");
}

// A full disk met by a statement, before its commit: with a page cache of one page the engine writes the
// pages of a transaction out while its statements run, so a post inside the transaction fails there
// rather than at the commit. In a child process that alone sees a small file system holding the
// database; exits 0 when the full disk refused a post of a transaction at its statement and, the
// transaction taken back and room made, the same post was stored once and reported as done; says
// otherwise what happened.
[[noreturn]] void PostAfterAStatementMetAFullDisk(const std::string& database, const std::string& folder) {
    if (const std::string why = test::MountPrivateFileSystem(folder, "2m"); !why.empty()) {
        std::cerr << "no small file system to fill: " << why;
        std::_Exit(2);
    }
    std::filesystem::copy_file(database, folder + "/zorvy.db");
    setenv("ZORVY_HOME", folder.c_str(), 1);
    std::string wrong;
    try {
        TADOConnection connection(nullptr);
        connection.SetConnectionString(test::DrawDatabase::ConnectionString());
        connection.Open();
        connection.Execute("pragma cache_size = 1");
        TADOQuery table(nullptr);
        table.SetConnection(&connection);
        table.SetSQLText("select * from LotteryIssue order by Issue");
        table.Open();
        const int before = table.GetRecordCount();
        test::FillFileSystem(folder);
        std::string refused;
        connection.BeginTrans();
        try {
            for (int i = 0; i < 40 && refused.empty();
                 ++i) { // enough rows that the full disk must refuse one
                AppendDraw(table, "2026" + std::to_string(200 + i));
                table.Post();
            }
            wrong += "the full disk took every post; ";
        } catch (const odbc::Error& e) {
            refused = table.FieldByName("Issue")->GetAsString();
            if (e.GetFault() != odbc::Fault::DiskFull)
                wrong += std::string("not a full disk: ") + e.what() + "; ";
        }
        if (table.GetState() != TDataSetState::dsInsert) wrong += "the refused row is no longer pending; ";
        table.Cancel();
        try {
            connection.RollbackTrans();
        } catch (const std::exception& e) {
            wrong += std::string("taking the transaction back failed: ") + e.what() + "; ";
        }
        std::filesystem::remove(folder + "/filler");
        if (StoredDraws(connection, refused) != 0) wrong += "the refused row was stored; ";
        AppendDraw(table, refused);
        try {
            table.Post();
        } catch (const std::exception& e) {
            wrong += refused + " reported as failed: " + e.what() + "; ";
            table.Cancel();
        }
        if (StoredDraws(connection, refused) != 1) wrong += refused + " not stored once; ";
        table.Close();
        table.Open();
        if (table.GetRecordCount() != before + 1)
            wrong += "reopening shows " + std::to_string(table.GetRecordCount()) + " rows, not " +
                     std::to_string(before + 1) + "; ";
    } catch (const std::exception& e) {
        wrong += std::string("failed: ") + e.what();
    }
    std::cerr << wrong;
    std::_Exit(wrong.empty() ? 0 : 1);
}

TEST(FileFault, AfterAStatementMetAFullDiskTheSamePostIsStoredOnceAndReportedAsDone) {
    test::DrawDatabase database;
    test::TempFolder disk("zorvy-disk");
    EXPECT_EXIT(PostAfterAStatementMetAFullDisk(database.File(), disk.Path()), ::testing::ExitedWithCode(0),
                "");
}

} // namespace
} // namespace zorvy
