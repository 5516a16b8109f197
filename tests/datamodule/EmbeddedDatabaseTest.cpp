// The embedded database's first start: made with the shipped draw history in one step, or not at all.
#include "datamodule/EmbeddedDatabase.h"

#include "datamodule/DrawHistoryFile.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/Odbc.h"
#include "platform/rtl/Exceptions.h"
#include "tests/platform/rtl/SavedEnvironment.h"
#include "tests/support/DrawFile.h"
#include "tests/support/FileRights.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace zorvy {
namespace {

// Reads in binary mode, so the byte-order mark and the line ends reach the caller unchanged. That
// lets the tests below edit the shipped file by finding "\n3508,..." and write it back without
// altering anything else.
std::string ReadText(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Expects the query to give at least one row and returns its first column. std::get throws if the
// driver reports that column as anything but a 64-bit integer, so this helper suits only
// connections whose counts come back as integers.
int64_t Count(TADOConnection& connection, const std::string& sql) {
    odbc::Statement statement(connection.OdbcConnection());
    statement.Execute(sql);
    EXPECT_TRUE(statement.Fetch());
    return std::get<int64_t>(statement.Get(0));
}

// Only the file names are returned, in the directory iterator's order, which is unspecified. A
// comparison against more than one name therefore has to sort first.
std::vector<std::string> FolderEntries(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    return names;
}

// Only EDatabaseError is caught; any other exception leaves the test. When nothing is thrown, the
// failure is recorded and an empty message is returned, so a following find() check reports npos
// and fails as well.
std::string MessageOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const EDatabaseError& e) {
        return e.what();
    }
    ADD_FAILURE() << "no EDatabaseError";
    return {};
}

TEST(DrawHistoryFile, ReadsTheShippedHistoryAsTheTestReaderDoes) {
    const TDrawHistory history = ReadDrawHistory(ShippedHistoryFile());
    const std::vector<test::DrawRow> expected = test::ReadDraws();
    // The columns come back in the order of the file's header, twelve of them for the shipped
    // file.
    EXPECT_EQ(history.Columns,
              (std::vector<std::string>{"LotteryID", "Issue", "EndTime", "ResultA1", "ResultB1", "Sale",
                                        "Bonus1", "Bonus2", "Bonus3", "Count1", "Count2", "Count3"}));
    // Asserted first because the loop below indexes history.Rows by the reader's row count.
    ASSERT_EQ(history.Rows.size(), 3493u);
    for (size_t i = 0; i < expected.size(); ++i) {
        const std::vector<odbc::Value>& row = history.Rows[i];
        ASSERT_EQ(std::get<std::string>(row[1]), expected[i].issue);
        ASSERT_EQ(std::get<std::string>(row[3]), expected[i].resultA1);
        // An empty Sale cell becomes a null value exactly where the reader has no sale.
        ASSERT_EQ(std::holds_alternative<std::monostate>(row[5]), !expected[i].sale.has_value()) << i;
    }
    // Numbers and dates are typed on reading: LotteryID is an integer and EndTime a timestamp, not
    // text.
    EXPECT_EQ(std::get<int64_t>(history.Rows[0][0]), 3508);
    EXPECT_EQ(std::get<odbc::Timestamp>(history.Rows[0][2]), (odbc::Timestamp{2003, 2, 23}));
    EXPECT_EQ(std::get<std::string>(history.Rows.back()[4]), expected.back().resultB1);
}

TEST(DrawHistoryFile, NamesTheLineAndColumnOfWhatItCannotRead) {
    const std::string header = "LotteryID,Issue,EndTime,ResultA1,Sale\n";
    struct Case {
        std::string text;
        const char* message;
    } cases[] = {
        {"", "h.csv: the file is empty"},
        {"LotteryID,Issue,Colour\n", "h.csv line 1: \"Colour\" is not a column of the draw table"},
        {"LotteryID,EndTime\n", "h.csv line 1: the header lacks the column \"Issue\""},
        {"Issue,LotteryID,issue\n", "h.csv line 1: column \"issue\" appears twice"},
        {header + "3508,2003001,2003-02-23,01 02 03 04 05 06,0\n3508,2003002,2003-02-27,x\n",
         "h.csv line 3: 4 cells where the header names 5"},
        {header + "3508,2003001,2003-02-23,x,12a\n",
         "h.csv line 2: column Sale: \"12a\" is not a whole number"},
        {header + "3508,2003001,2003-02-23,x,99999999999\n",
         "column Sale: \"99999999999\" is not a whole number"},
        {header + "3508,2003001,2003-02-30,x,1\n",
         "column EndTime: \"2003-02-30\" is not a date (yyyy-mm-dd)"},
        {header + "3508,20030011,2003-02-03,x,1\n",
         "column Issue: \"20030011\" is not at most 7 characters long"},
        {header + "3508,,2003-02-03,x,1\n", "h.csv line 2: column Issue is empty"},
        {header + "3508,\"2003001\",2003-02-03,x,1\n", "h.csv line 2: quoted cells are not supported"},
        {header + "3508,2003001,2003-02-03,\xff\xfe,1\n", "h.csv: the file is not UTF-8 text"},
        // A file cut at a line end, a count that does not match, and lines after the closing one.
        {header + "3508,2003001,2003-02-23,x,0\n3508,2003002,2003-02-27,x,0\n",
         "h.csv: the closing line \"# <number of draws> draws\" is missing: the file is cut short after 2 "
         "draws"},
        {header,
         "h.csv: the closing line \"# <number of draws> draws\" is missing: the file is cut short after 0"},
        {header + "3508,2003001,2003-02-23,x,0\n# 2 draws\n",
         "h.csv: the file holds 1 draws where its closing line states 2"},
        {header + "3508,2003001,2003-02-23,x,0\n# 1 draws\n3508,2003002,2003-02-27,x,0\n",
         "h.csv line 4: the file goes on after its closing line"},
        {header + "# 1 draws\n# 1 draws\n", "h.csv line 3: the file goes on after its closing line"},
        {header + "#3508,2003001,2003-02-23,x,0\n",
         "h.csv line 2: a line starting with \"#\" must be the closing"},
        {header + "# 01 draws\n", "h.csv line 2: a line starting with \"#\" must be the closing"},
        {header + "# 99999999999999999999 draws\n", "h.csv line 2: a line starting with \"#\" must be"},
    };
    for (const Case& c : cases) {
        const std::string message = MessageOf([&] { ParseDrawHistory(c.text, "h.csv"); });
        EXPECT_NE(message.find(c.message), std::string::npos) << message;
    }

    // A byte-order mark, CRLF line ends, blank lines (after the closing line too), empty optional cells
    // and Chinese text are all fine.
    const TDrawHistory history = ParseDrawHistory(
        "\xEF\xBB\xBFLotteryID,Issue,Notes,Sale\r\n\r\n3508,2003001,开奖,\r\n# 1 draws\r\n\r\n", "h.csv");
    // The byte-order mark, the CRLF ends and the blank lines before and after the closing line are
    // skipped. The single row keeps its four cells: the Chinese Notes text sits at index 2 and the
    // empty Sale is null at index 3.
    ASSERT_EQ(history.Rows.size(), 1u);
    EXPECT_EQ(std::get<std::string>(history.Rows[0][2]), "开奖");
    EXPECT_TRUE(std::holds_alternative<std::monostate>(history.Rows[0][3]));
}

TEST(DrawHistoryFile, TakesOnlyFourDigitYearsOfTheTwentiethAndTwentyFirstCenturiesAndNoControlCharacters) {
    using namespace std::string_literals;
    const std::string header = "LotteryID,Issue,EndTime,ResultA1\n";
    // Every one of these fails the same check: a sign, a space, full-width digits or a year
    // outside 1900-2099. "0000-02-29" is refused for its year, not for the leap day.
    for (const char* date : {"-001-01-01", "0000-02-29", "1899-12-31", "2100-01-01", "+003-01-01",
                             "2003-+1-01", "2003-01- 1", "２００３-01-01"}) {
        const std::string message =
            MessageOf([&] { ParseDrawHistory(header + "3508,2003001," + date + ",\n", "h.csv"); });
        EXPECT_NE(message.find("h.csv line 2: column EndTime: \"" + std::string(date) +
                               "\" is not a date (yyyy-mm-dd) of the years 1900-2099"),
                  std::string::npos)
            << message;
    }
    // A NUL would cut the text in the database, which then differs from the file.
    EXPECT_THROW(ParseDrawHistory(header + "3508,2003001,,04 09\0 21\n"s, "h.csv"), EDatabaseError);
    EXPECT_NE(MessageOf([&] {
                  ParseDrawHistory(header + "3508,2003001,,04\t09\n", "h.csv");
              }).find("h.csv line 2: column ResultA1: \"04\t09\" is not a text without control characters"),
              std::string::npos);
    // Both ends of the year range are accepted, and so is 2000-02-29, since 2000 is divisible by
    // 400 and is a leap year.
    const TDrawHistory history =
        ParseDrawHistory(header + "3508,1,1900-01-01,\n3508,2,2099-12-31,\n3508,3,2000-02-29,\n# 3 draws\n", "h.csv");
    EXPECT_EQ(std::get<odbc::Timestamp>(history.Rows[0][2]), (odbc::Timestamp{1900, 1, 1}));
    EXPECT_EQ(std::get<odbc::Timestamp>(history.Rows[1][2]), (odbc::Timestamp{2099, 12, 31}));
    EXPECT_EQ(std::get<odbc::Timestamp>(history.Rows[2][2]), (odbc::Timestamp{2000, 2, 29}));
}

TEST(EmbeddedDatabase, IsCreatedWithTheProgramsTablesAndKeys) {
    test::TempDataFolder home;
    // The DSN "zorvy" maps to a target that carries both the connection string to open and the
    // database file it names.
    OdbcTarget target = MapConnectionString("Provider=MSDASQL.1;Data Source=zorvy");
    odbc::Connection connection;
    connection.Open(target.connectionString);
    CreateProgramTables(connection);
    // Making the tables on a database that already has them must neither fail nor duplicate them.
    CreateProgramTables(connection); // a second time changes nothing
    EXPECT_TRUE(std::filesystem::exists(target.databaseFile));
    EXPECT_TRUE(connection.TableExists("LotteryIssue"));
    EXPECT_TRUE(connection.TableExists("FL_issue"));
    auto keys = connection.UniqueKeys("LotteryIssue");
    ASSERT_FALSE(keys.empty());
    // LotteryIssue is unique on the pair (LotteryID, Issue), and FL_issue on LotIssue alone.
    EXPECT_EQ(keys[0], (std::vector<std::string>{"LotteryID", "Issue"}));
    EXPECT_EQ(connection.UniqueKeys("FL_issue").at(0), std::vector<std::string>{"LotIssue"});

    // An issue such as "0012345" stays text.
    connection.ExecDirect("insert into LotteryIssue (LotteryID, Issue) values (3508, '0012345')");
    // Reading the value back with its leading zeros shows the column keeps text; a numeric column
    // would give 12345.
    odbc::Statement statement(connection);
    statement.Execute("select Issue from LotteryIssue");
    ASSERT_TRUE(statement.Fetch());
    EXPECT_EQ(std::get<std::string>(statement.Get(0)), "0012345");
}

TEST(EmbeddedDatabase, StartsWithTheShippedHistoryAndASecondOpeningAddsNothing) {
    test::TempDataFolder home;
    // Each pass builds and destroys its own connection. The first pass makes the file and fills it
    // from the shipped history; the second finds the file and must add nothing, so both passes
    // count 3493 rows.
    for (int opening = 0; opening < 2; ++opening) {
        TADOConnection connection(nullptr);
        connection.SetConnectionString("Provider=MSDASQL.1;Data Source=zorvy");
        connection.Open();
        EXPECT_TRUE(connection.IsEmbedded());
        EXPECT_EQ(Count(connection, "select count(*) from LotteryIssue where LotteryID=3508"), 3493)
            << opening;
        // Of the 3493 draws, 980 have no Sale and are stored as null rather than 0.
        EXPECT_EQ(Count(connection, "select count(*) from LotteryIssue where Sale is null"), 980);
        EXPECT_EQ(Count(connection, "select count(*) from FL_issue"), 0);
    }
    // With the last connection destroyed at the end of the loop, the folder holds only the
    // database file. No making file stays behind.
    EXPECT_EQ(FolderEntries(home.Path()), std::vector<std::string>{"zorvy.db"});
}

TEST(EmbeddedDatabase, AnExistingDatabaseIsNeverFilled) {
    test::TempDataFolder home;
    {
        odbc::Connection connection;
        connection.Open(SqliteConnectionString(EmbeddedDatabaseFile()));
        CreateProgramTables(connection);
    }
    TADOConnection connection(nullptr);
    connection.SetConnectionString("Provider=MSDASQL.1;Data Source=zorvy");
    // No explicit Open is called here. The count of 0 shows that a database already on disk is not
    // filled with the history.
    EXPECT_EQ(Count(connection, "select count(*) from LotteryIssue"), 0);
}

// A driver that steps through results describes a count as text; the tables are still found, not made
// twice or refused with a failed read.
TEST(EmbeddedDatabase, TablesAreFoundThroughADriverThatReportsACountAsText) {
    test::TempFolder folder;
    odbc::Connection connection;
    // A plain temporary folder, not the program's data folder. The StepAPI=1 option selects the
    // driver mode the comment above describes.
    connection.Open("DRIVER={SQLite3};Database=" + folder.Path() + "/stepped.db;StepAPI=1;");
    for (int opening = 0; opening < 2; ++opening)
        EXPECT_NO_THROW(EnsureProgramTables(connection)) << opening;
    // One row is added before the tables are checked again, so a remake or clearing would show as
    // a count other than 1.
    connection.ExecDirect("insert into FL_issue (LotIssue) values ('2026001')");
    EnsureProgramTables(connection);
    odbc::Statement statement(connection);
    statement.Execute("select count(*) from FL_issue");
    ASSERT_TRUE(statement.Fetch());
    const odbc::Value count = statement.Get(0);
    // Either form is accepted, since this driver may give the count as text.
    EXPECT_TRUE(count == odbc::Value(int64_t{1}) || count == odbc::Value(std::string("1")));
}

TEST(EmbeddedDatabase, AFillThatFailsHalfWayLeavesNoFileAndSaysWhy) {
    test::TempDataFolder home;
    test::TempFolder share;
    test::SavedEnvironmentVariable savedShare("ZORVY_SHARE_DIR");
    setenv("ZORVY_SHARE_DIR", share.Path().c_str(), 1);

    // Draw 2003050 a second time after 2,944 good rows: the table's key refuses it mid-fill.
    std::string text = ReadText(test::DrawsCsvPath());
    // The substring runs from the newline before draw 2003050 up to, but not including, the
    // newline after it. Inserted before "\n3508,2023001,", it becomes a line of its own.
    const size_t line = text.find("\n3508,2003050,");
    const std::string repeated = text.substr(line, text.find('\n', line + 1) - line);
    const size_t late = text.find("\n3508,2023001,");
    text.insert(late, repeated);
    // "# 3493 draws" is 12 characters long. Raising the stated count to 3494 keeps the parser
    // content, so the failure comes from the table's unique key during the fill.
    text.replace(text.find("# 3493 draws"), 12, "# 3494 draws");
    std::ofstream(share.Path() + "/lottery-3508.csv", std::ios::binary) << text;

    TADOConnection connection(nullptr);
    connection.SetConnectionString("Provider=MSDASQL.1;Data Source=zorvy");
    // The message names the target file and carries the database's own UNIQUE error text.
    const std::string message = MessageOf([&] { connection.Open(); });
    EXPECT_NE(message.find("Cannot create the database " + home.Path() + "/zorvy.db with the draw history"),
              std::string::npos)
        << message;
    EXPECT_NE(message.find("UNIQUE"), std::string::npos) << message;
    EXPECT_FALSE(connection.GetConnected());
    // The failed fill leaves neither the database nor any half-made file in the data folder.
    EXPECT_TRUE(FolderEntries(home.Path()).empty());

    // What a start cut off while making the database left is removed by the next one, once it is older
    // than any making takes; a younger one may be another start's at work and stays.
    for (const char* name : {"zorvy.db.new-a1b2c3", "zorvy.db.new-d4e5f6"})
        std::ofstream(home.Path() + "/" + name) << "half";
    // Only the first leftover is made an hour old; the second keeps the current time.
    std::filesystem::last_write_time(home.Path() + "/zorvy.db.new-a1b2c3",
                                     std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));

    // A missing history file is named; the next start with a sound file succeeds.
    std::filesystem::remove(share.Path() + "/lottery-3508.csv");
    // The message names the share folder's path.
    EXPECT_NE(MessageOf([&] { connection.Open(); }).find("Cannot read the draw history " + share.Path()),
              std::string::npos);
    // The failed read leaves both leftovers in place. Only the later, successful start below
    // removes the old one.
    EXPECT_EQ(FolderEntries(home.Path()).size(), 2u);
    std::filesystem::copy_file(test::DrawsCsvPath(), share.Path() + "/lottery-3508.csv");
    connection.Open();
    EXPECT_EQ(Count(connection, "select count(*) from LotteryIssue"), 3493);
    // Sorted because directory order is unspecified. The hour-old leftover is gone while the young
    // one stays. The -shm and -wal files are there because this connection is still open, unlike
    // at the end of the earlier opening test.
    std::vector<std::string> entries = FolderEntries(home.Path());
    std::sort(entries.begin(), entries.end());
    EXPECT_EQ(entries,
              (std::vector<std::string>{"zorvy.db", "zorvy.db-shm", "zorvy.db-wal", "zorvy.db.new-d4e5f6"}));
}

// The shipped history as a test's own share folder holds it, for the first start to read.
class ShippedHistory {
  public:
    // folder_ is declared before saved_, so the folder exists when the body points ZORVY_SHARE_DIR
    // at it, and it is destroyed after saved_.
    ShippedHistory() : saved_("ZORVY_SHARE_DIR") { setenv("ZORVY_SHARE_DIR", folder_.Path().c_str(), 1); }
    void Write(const std::string& text) {
        // Each call truncates and rewrites the file in binary, so a later Write replaces an
        // earlier one whole.
        std::ofstream(folder_.Path() + "/lottery-3508.csv", std::ios::binary) << text;
    }
    std::string File() const { return folder_.Path() + "/lottery-3508.csv"; }

  private:
    test::TempFolder folder_;
    test::SavedEnvironmentVariable saved_;
};

TEST(EmbeddedDatabase, AShippedHistoryCutShortIsRefusedAndTheNextStartFillsTheDatabase) {
    test::TempDataFolder home;
    ShippedHistory shipped;
    // Cut at the end of its 1,700th line, as a copy that stopped half-way leaves it.
    const std::string whole = ReadText(test::DrawsCsvPath());
    size_t cut = 0;
    for (int line = 0; line < 1700; ++line)
        cut = whole.find('\n', cut) + 1;
    shipped.Write(whole.substr(0, cut));

    TADOConnection connection(nullptr);
    connection.SetConnectionString("Provider=MSDASQL.1;Data Source=zorvy");
    EXPECT_EQ(
        MessageOf([&] { connection.Open(); }),
        "Cannot create the database " + home.Path() + "/zorvy.db with the draw history: " + shipped.File() +
            ": the closing line \"# <number of draws> draws\" is missing: the file is cut short after 1699 "
            "draws");
    EXPECT_TRUE(FolderEntries(home.Path()).empty());

    // The same connection is counted with no further explicit Open and sees all 3493 draws. The
    // refused start left nothing that stops the next one.
    shipped.Write(whole);
    EXPECT_EQ(Count(connection, "select count(*) from LotteryIssue"), 3493);
}

TEST(EmbeddedDatabase, AnEmptyFileIsFilledLikeAMissingOneOrSaidToBeEmpty) {
    // Filled where it can be replaced; a failed fill keeps the empty file for the next start to try.
    {
        test::TempDataFolder home;
        const std::string file = home.Path() + "/zorvy.db";
        // A zero-byte database file, as a start cut off before writing may leave.
        std::ofstream(file).close();
        {
            ShippedHistory shipped;
            shipped.Write("LotteryID,Issue\n3508,2003001\n");
            TADOConnection connection(nullptr);
            connection.SetConnectionString("Provider=MSDASQL.1;Data Source=zorvy");
            // This history lacks its closing line, so the fill is refused. The empty file stays as
            // the only entry and keeps its 0 bytes.
            EXPECT_NE(MessageOf([&] { connection.Open(); }).find("the closing line"), std::string::npos);
            EXPECT_EQ(FolderEntries(home.Path()), std::vector<std::string>{"zorvy.db"});
            EXPECT_EQ(std::filesystem::file_size(file), 0u);
        }
        TADOConnection connection(nullptr);
        connection.SetConnectionString("Provider=MSDASQL.1;Data Source=zorvy");
        // Once the ShippedHistory block has ended, a new connection replaces the empty file with a
        // filled database. Its read-only reason is empty, so it is writable.
        EXPECT_EQ(Count(connection, "select count(*) from LotteryIssue where LotteryID=3508"), 3493);
        EXPECT_EQ(Count(connection, "select count(*) from FL_issue"), 0);
        EXPECT_EQ(connection.GetReadOnlyReason(), "");
    }
    // Said to be empty where it cannot be, and left as it was.
    struct Case {
        // The rights set on the data folder and on the empty file, and the start of the reason
        // that comes before the file's path in the message.
        std::filesystem::perms folder, file;
        const char* reason; // after the path
    } cases[] = {
        {std::filesystem::perms(0555), std::filesystem::perms(0644), "The folder of the database file "},
        {std::filesystem::perms(0755), std::filesystem::perms(0444), "The database file "},
    };
    // A 0555 folder stops the file from being replaced, and a 0444 file stops it from being
    // written. Each case names its own cause.
    for (const Case& c : cases) {
        test::TempDataFolder home;
        const std::string file = home.Path() + "/zorvy.db";
        std::ofstream(file).close();
        std::filesystem::permissions(file, c.file);
        std::filesystem::permissions(home.Path(), c.folder);
        {
            test::OrdinaryFileRights rights;
            TADOConnection connection(nullptr);
            connection.SetConnectionString("Provider=MSDASQL.1;Data Source=zorvy");
            EXPECT_EQ(MessageOf([&] { connection.Open(); }),
                      "The database file " + file +
                          " is empty (0 bytes) and cannot be filled with the draw history: " + c.reason +
                          file + " is read-only");
        }
        std::filesystem::permissions(home.Path(), std::filesystem::perms(0755));
        // The refused start left the empty file alone: it is still the only entry and still 0
        // bytes.
        EXPECT_EQ(FolderEntries(home.Path()), std::vector<std::string>{"zorvy.db"});
        EXPECT_EQ(std::filesystem::file_size(file), 0u);
    }
}

} // namespace
} // namespace zorvy
