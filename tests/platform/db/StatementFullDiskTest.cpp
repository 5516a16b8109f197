// A full disk met by a statement, before its commit: with a page cache of one page the engine writes the
// pages of a transaction out while its statements run, so a post inside the transaction fails there
// rather than at the commit. Once room is made the same post is stored once and reported as done.
#include "platform/db/ADOConnection.h"
#include "platform/db/ADODataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Odbc.h"
#include "tests/support/DrawDatabase.h"
#include "tests/support/PrivateMount.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>

namespace zorvy {
namespace {

int64_t CountOf(TADOConnection& connection, const std::string& issue) {
    TADOQuery check(nullptr);
    check.SetConnection(&connection);
    check.SetSQLText("select count(*) as n from LotteryIssue where Issue = '" + issue + "'");
    check.Open();
    return check.FieldByName("n")->GetAsInteger();
}

void Fill(const std::string& file) {
    std::ofstream filler(file, std::ios::binary);
    const std::string block(4096, 'f');
    while (filler.write(block.data(), block.size()) && filler.flush()) {
    }
}

// In a child process that alone sees a small file system holding the database. Exits 0 when the full
// disk refused a post of a transaction at its statement and, the transaction taken back and room made,
// the same post was stored once and reported as done; says otherwise what happened.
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
        Fill(folder + "/filler");
        const auto append = [&](const std::string& issue) {
            table.Append();
            table.FieldByName("LotteryID")->SetAsInteger(3508);
            table.FieldByName("Issue")->SetAsString(issue);
            table.FieldByName("ResultA1")->SetAsString("01 04 12 20 28 33");
            table.FieldByName("Notes")->SetAsString(std::string(255, 'n'));
        };
        std::string refused;
        connection.BeginTrans();
        try {
            for (int i = 0; i < 40 && refused.empty(); ++i) { // enough rows that the full disk must refuse one
                append("2026" + std::to_string(200 + i));
                table.Post();
            }
            wrong += "the full disk took every post; ";
        } catch (const odbc::Error& e) {
            refused = table.FieldByName("Issue")->GetAsString();
            if (e.GetFault() != odbc::Fault::DiskFull) wrong += std::string("not a full disk: ") + e.what() + "; ";
        }
        if (table.GetState() != TDataSetState::dsInsert) wrong += "the refused row is no longer pending; ";
        table.Cancel();
        try {
            connection.RollbackTrans();
        } catch (const std::exception& e) {
            wrong += std::string("taking the transaction back failed: ") + e.what() + "; ";
        }
        std::filesystem::remove(folder + "/filler");
        if (CountOf(connection, refused) != 0) wrong += "the refused row was stored; ";
        append(refused);
        try {
            table.Post();
        } catch (const std::exception& e) {
            wrong += refused + " reported as failed: " + e.what() + "; ";
            table.Cancel();
        }
        if (CountOf(connection, refused) != 1) wrong += refused + " not stored once; ";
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

TEST(StatementFullDisk, AfterAStatementMetAFullDiskTheSamePostIsStoredOnceAndReportedAsDone) {
    test::DrawDatabase database;
    test::TempFolder disk("zorvy-disk");
    EXPECT_EXIT(PostAfterAStatementMetAFullDisk(database.File(), disk.Path()), ::testing::ExitedWithCode(0), "");
}

} // namespace
} // namespace zorvy
