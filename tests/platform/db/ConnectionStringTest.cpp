/*
 * Tests how the program's connection strings are read and turned into what the ODBC driver manager
 * opens. ParseConnectionString splits text into key and value pairs, ConnectionStringValue looks a
 * key up in any letter case, and MapConnectionString gives an OdbcTarget: either the embedded
 * program database or a data source, driver or Extended Properties string for ODBC. Most tests
 * first make a TempDataFolder, and the embedded database's file is expected under its path. Tests
 * that change ODBCINI or the registered program database put the earlier value back before they
 * check anything.
 */
#include "platform/db/ConnectionString.h"

#include "platform/db/Odbc.h"
#include "platform/db/ProgramDatabase.h"
#include "platform/rtl/Exceptions.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace zorvy {
namespace {

#if defined(__SANITIZE_ADDRESS__)
// Under AddressSanitizer, leak detection is off from construction to destruction, so nothing
// allocated in that span is reported. Without the sanitizer the type is empty and the test reads
// the same.
struct IgnoreLeaksOfThirdPartyCode {
    IgnoreLeaksOfThirdPartyCode() { __lsan_disable(); }
    ~IgnoreLeaksOfThirdPartyCode() { __lsan_enable(); }
};
#else
struct IgnoreLeaksOfThirdPartyCode {};
#endif

TEST(ConnectionString, ParsesThePairsOfTheProgramsConnectionStrings) {
    // Five items give five pairs. The password's spaces and signs are part of its value, because
    // only an unquoted ';' ends a pair.
    ConnectionStringPairs pairs = ParseConnectionString(
        "Provider=MSDASQL.1;Password=kqd# m&T! ~RW;Persist Security Info=True;User ID=admin;Data Source=Tkp");
    ASSERT_EQ(pairs.size(), 5u);
    EXPECT_EQ(ConnectionStringValue(pairs, "password"), "kqd# m&T! ~RW");
    EXPECT_EQ(ConnectionStringValue(pairs, "DATA SOURCE"), "Tkp");
    // A key that is not present gives an empty string, not an error.
    EXPECT_EQ(ConnectionStringValue(pairs, "Missing"), "");

    pairs =
        ParseConnectionString("Extended Properties=\"DRIVER={SQLite3};Database=a;b.db\";Data Source='x''y'");
    // A double-quoted value may hold ';' and '='. In single quotes a doubled quote stands for one,
    // so 'x''y' reads as x'y.
    EXPECT_EQ(ConnectionStringValue(pairs, "Extended Properties"), "DRIVER={SQLite3};Database=a;b.db");
    EXPECT_EQ(ConnectionStringValue(pairs, "Data Source"), "x'y");
}

TEST(ConnectionString, RejectsMalformedText) {
    // Each of these raises EDatabaseError: a key with no '=', an unclosed quote, an empty key, and
    // a bare word between two pairs.
    for (const char* text : {"Provider", "Data Source=\"open", "=value", "a=1;junk;b=2"})
        EXPECT_THROW(ParseConnectionString(text), EDatabaseError) << text;
}

TEST(ConnectionString, MapsTheProgramsDataSourceToTheEmbeddedDatabaseWithoutCredentials) {
    test::TempDataFolder home;
    OdbcTarget target = MapConnectionString(
        "Provider=MSDASQL.1;Password=kqd# m&T! ~RW;Persist Security Info=True;Data Source=zorvy");
    // Data Source=zorvy maps to the embedded database, a file named after the source in the
    // temporary folder. The password does not reach the ODBC string.
    EXPECT_TRUE(target.embedded);
    EXPECT_EQ(target.databaseFile, home.Path() + "/zorvy.db");
    EXPECT_EQ(target.connectionString.find("kqd#"), std::string::npos);
    EXPECT_EQ(target.connectionString.find("admin"), std::string::npos);
    // Tkp, with a user ID, maps to the embedded database as well.
    EXPECT_TRUE(MapConnectionString("Provider=MSDASQL.1;User ID=admin;Data Source=Tkp").embedded);
}

TEST(ConnectionString, WithoutTheProgramsDatabaseRegisteredItsDataSourcesAreOrdinaryOnes) {
    test::TempDataFolder home;
    const TProgramDatabase* program = ProgramDatabase();
    // With null registered, zorvy and Tkp are plain data source names, and the ODBC configuration
    // defines neither, so each mapping fails. The earlier registration is kept and restored after
    // the loop.
    RegisterProgramDatabase(nullptr);
    for (const char* text : {"Provider=MSDASQL.1;Data Source=zorvy", "Provider=MSDASQL.1;Data Source=Tkp"}) {
        try {
            MapConnectionString(text);
            ADD_FAILURE() << text;
        } catch (const EDatabaseError& e) {
            EXPECT_NE(std::string(e.what()).find("is not defined in the ODBC configuration"),
                      std::string::npos)
                << e.what();
        }
    }
    RegisterProgramDatabase(program);
    // None of the failed mappings made the embedded database's file.
    EXPECT_FALSE(std::filesystem::exists(home.Path() + "/zorvy.db"));
}

TEST(ConnectionString, ADataSourceTheOdbcConfigurationDefinesWinsOverTheEmbeddedDatabase) {
    test::TempDataFolder home;
    std::string ini = home.Path() + "/odbc.ini";
    // This odbc.ini defines a data source named zorvy on the SQLite3 driver, and ODBCINI points
    // the driver manager at it. The old ODBCINI value, or the lack of one, is kept so it can be
    // put back.
    std::ofstream(ini) << "[zorvy]\nDriver=SQLite3\nDatabase=" << home.Path() << "/configured.db\n";
    const char* previous = std::getenv("ODBCINI");
    std::string saved = previous ? previous : "";
    setenv("ODBCINI", ini.c_str(), 1);
    OdbcTarget target = MapConnectionString("Provider=MSDASQL.1;Password=kqd# m&T! ~RW;Data Source=zorvy");
    bool tablesCreated = false;
    {
        // The SQLite driver keeps the strings it reads from a data source's configuration for good.
        [[maybe_unused]] IgnoreLeaksOfThirdPartyCode ignore;
        odbc::Connection connection;
        // Opening the mapped string reaches the configured file, which exists afterward, and it
        // holds no LotteryIssue table.
        connection.Open(target.connectionString);
        tablesCreated = connection.TableExists("LotteryIssue");
    }
    if (previous)
        setenv("ODBCINI", saved.c_str(), 1);
    else
        unsetenv("ODBCINI");
    EXPECT_FALSE(target.embedded);
    // Once the data source is defined, the mapping is only DSN=, the name and a ';', with no
    // password.
    EXPECT_EQ(target.connectionString, "DSN=zorvy;");
    EXPECT_FALSE(tablesCreated); // the configured database is the user's: nothing is created in it
    EXPECT_TRUE(std::filesystem::exists(home.Path() + "/configured.db"));
    EXPECT_FALSE(std::filesystem::exists(home.Path() + "/zorvy.db"));
}

TEST(ConnectionString, ClearErrorsForWhatCannotBeReached) {
    test::TempDataFolder home;
    struct Case {
        const char* connectionString;
        const char* messagePart;
    } cases[] = {
        {"Provider=MSDASQL.1;Data Source=NoSuchSource", "\"NoSuchSource\" is not defined"},
        {"Provider=Foreign.Provider.4;Data Source=zorvy", "Provider \"Foreign.Provider.4\""},
        {"Provider=MSDASQL.1;Password=x", "names no data source"},
        {"Provider=MSDASQL.1;Data Source=zorvy;Connect Timeout=soon",
         "\"Connect Timeout\" must be a whole number of seconds, not \"soon\""},
        {"Provider=MSDASQL.1;Data Source=zorvy;Command Timeout=-1", "\"Command Timeout\" must be"},
    };
    // Each case is an input that mapping refuses: an undefined source, a provider other than
    // MSDASQL.1, no data source at all, and a negative or non-numeric timeout. The message must
    // contain the case's part.
    for (const Case& c : cases) {
        try {
            MapConnectionString(c.connectionString);
            ADD_FAILURE() << c.connectionString;
        } catch (const EDatabaseError& e) {
            EXPECT_NE(std::string(e.what()).find(c.messagePart), std::string::npos) << e.what();
        }
    }
}

TEST(ConnectionString, ExtendedPropertiesAreReadWithTheOdbcGrammar) {
    test::TempDataFolder home;
    // Braces hold ";" and quotes mean nothing in ODBC: both values are valid there.
    for (const char* properties :
         {"DRIVER={SQLite3};PWD={p;ss};Database=/x.db", "DRIVER={SQLite3};PWD='abc"}) {
        const OdbcTarget target =
            MapConnectionString("Provider=MSDASQL.1;Extended Properties=\"" + std::string(properties) + "\"");
        EXPECT_FALSE(target.embedded);
        // A valid Extended Properties value is passed on unchanged with a ';' added, and the
        // target is not the embedded database.
        EXPECT_EQ(target.connectionString, std::string(properties) + ";");
    }
    // An unclosed brace, text after a closing brace, and a bare word each break the ODBC grammar.
    for (const char* properties :
         {"DRIVER={SQLite3", "DRIVER={SQLite3}x;Database=a", "DRIVER={SQLite3};junk"})
        EXPECT_THROW(MapConnectionString("Extended Properties=\"" + std::string(properties) + "\""),
                     EDatabaseError)
            << properties;
}

TEST(ConnectionString, AValueInBracesAlreadyReachesTheDriverManagerAsItStands) {
    test::TempDataFolder home;
    const std::string file = home.Path() + "/braced.db";
    const OdbcTarget target = MapConnectionString("Provider=MSDASQL.1;Driver={SQLite3};Database=" + file);
    // A plain Driver and Database pair passes through as it is. Creating a table makes the file,
    // which shows the braced driver name was understood.
    EXPECT_EQ(target.connectionString, "Driver={SQLite3};Database=" + file + ";");
    odbc::Connection connection;
    connection.Open(target.connectionString);
    connection.ExecDirect("create table t (a integer)");
    EXPECT_TRUE(std::filesystem::exists(file));

    // Only one whole braced value counts as braced: these are braced (again) with "}" doubled.
    EXPECT_EQ(MapConnectionString("Driver=x;Database={a}b}").connectionString,
              "Driver=x;Database={{a}}b}}};");
    // {a}} is not one whole braced value, so it is braced again. Each '}' is doubled and the
    // result wrapped, giving {{a}}}}}.
    EXPECT_EQ(MapConnectionString("Driver=x;Database={a}}").connectionString, "Driver=x;Database={{a}}}}};");
    // In {a}}} the inner '}}' is an escaped '}', so it is one braced value (a}) and stays
    // unchanged.
    EXPECT_EQ(MapConnectionString("Driver=x;Database={a}}}").connectionString, "Driver=x;Database={a}}};");
}

TEST(ConnectionString, AQuotedValueReachesTheDriverExactlyAsGiven) {
    // What the driver reads back of each value: quoted values are the values themselves, braces and all;
    // an unquoted braced value is the ODBC form written by hand.
    struct Case {
        const char* connectionString;
        const char* driver;
        const char* database;
    } cases[] = {
        {"Driver=x;Database=\"{a;b}\"", "x", "{a;b}"},
        {"Driver=x;Database='{a}'", "x", "{a}"},
        {"Driver=x;Database=\"{a}}b}\"", "x", "{a}}b}"},
        {"Driver=x;Database=\"{}\"", "x", "{}"},
        {"Driver=x;Database=\" {a} \"", "x", " {a} "},
        {"Driver=x;Database=\"a;b\"", "x", "a;b"},
        {"Driver=\"{SQLite3}\";Database=a.db", "{SQLite3}", "a.db"},
        {"Driver={SQLite3};Database={a}}b}", "SQLite3", "a}b"},
        {"Provider=MSDASQL.1;Driver={SQLite3};Database=/x/y.db", "SQLite3", "/x/y.db"},
    };
    for (const Case& c : cases) {
        // The mapped string is parsed back with the ODBC grammar. Quoted values with braces,
        // spaces or ';' come through exactly. The unquoted {a}}b} loses its outer braces and its
        // '}}' becomes one '}', giving a}b.
        const ConnectionStringPairs odbc =
            ParseOdbcConnectionString(MapConnectionString(c.connectionString).connectionString);
        EXPECT_EQ(ConnectionStringValue(odbc, "Driver"), c.driver) << c.connectionString;
        EXPECT_EQ(ConnectionStringValue(odbc, "Database"), c.database) << c.connectionString;
    }
}

TEST(ConnectionString, EveryProviderAndEveryDataSourceIsChecked) {
    test::TempDataFolder home;
    struct Case {
        const char* connectionString;
        const char* messagePart;
    } cases[] = {
        {"Provider=MSDASQL.1;Provider=Foreign.Provider.4;Data Source=zorvy",
         "Provider \"Foreign.Provider.4\""},
        {"Provider=MSDASQL.1;Data Source=NoSuchSource;Driver={SQLite3}", "\"NoSuchSource\" is not defined"},
        {"Provider=MSDASQL.1;Extended Properties=\"DSN=NoSuchSource;DRIVER={SQLite3}\"",
         "\"NoSuchSource\" is not defined"},
        // A later data source does not hide an earlier one that is not defined.
        {"Provider=MSDASQL.1;Data Source=NoSuchSource;Data Source=zorvy", "\"NoSuchSource\" is not defined"},
    };
    // Every Provider and every data source is checked, not only the first or the last. A foreign
    // provider after MSDASQL.1 fails, and so does an undefined DSN inside Extended Properties even
    // with a DRIVER beside it.
    for (const Case& c : cases) {
        try {
            MapConnectionString(c.connectionString);
            ADD_FAILURE() << c.connectionString;
        } catch (const EDatabaseError& e) {
            EXPECT_NE(std::string(e.what()).find(c.messagePart), std::string::npos) << e.what();
        }
    }
}

TEST(EmbeddedDatabase, AMissingDriverIsAClearError) {
    odbc::Connection connection;
    try {
        // A driver the driver manager does not know gives an EDatabaseError that names it.
        connection.Open("DRIVER={No Such Driver};Database=/nonexistent");
        FAIL();
    } catch (const EDatabaseError& e) {
        EXPECT_NE(std::string(e.what()).find("No Such Driver"), std::string::npos) << e.what();
    }
    // The failed open leaves the connection closed.
    EXPECT_FALSE(connection.IsOpen());
}

} // namespace
} // namespace zorvy
