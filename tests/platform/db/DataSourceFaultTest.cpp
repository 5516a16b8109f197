// Data sources that cannot be used, each named for what is wrong with it: a driver that is not
// installed, named by none, or cannot be loaded, and a server whose host name does not resolve.
#include "platform/db/ADOConnection.h"
#include "platform/db/Odbc.h"
#include "tests/platform/rtl/SavedEnvironment.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace zorvy {
namespace {

TEST(DataSourceFault, TheDriverOrHostThatFailsIsNamed) {
    test::TempFolder folder;
    test::SavedEnvironmentVariable savedIni("ODBCINI");
    const std::string ini = folder.Path() + "/odbc.ini";
    setenv("ODBCINI", ini.c_str(), 1);
    struct Case {
        const char* name;
        const char* section;
        odbc::Fault fault;
        const char* cause; // how the message starts
    } cases[] = {
        {"nodriver", "Servername=127.0.0.1\nDatabase=zorvy\n", odbc::Fault::NoDriver,
         "The data source \"nodriver\" names no ODBC driver (its section has no Driver line): "},
        {"otherdriver", "Driver=No Such Driver\nServername=127.0.0.1\n", odbc::Fault::NoDriver,
         "The ODBC driver \"No Such Driver\" of the data source \"otherdriver\" is not installed "
         "(installed: "},
        {"nolibrary", "Driver=/nonexistent/libzorvy-none.so\n", odbc::Fault::NoDriver,
         "The ODBC driver \"/nonexistent/libzorvy-none.so\" of the data source \"nolibrary\" cannot be "
         "loaded: "},
        {"nohost", "Driver=PostgreSQL Unicode\nServername=no-such-host.invalid\nPort=5432\nDatabase=zorvy\n",
         odbc::Fault::UnknownHost,
         "The database server \"no-such-host.invalid\" cannot be found (no such host name): "},
    };
    {
        std::ofstream file(ini);
        for (const Case& c : cases)
            file << "[" << c.name << "]\n" << c.section << "\n";
    }
    for (const Case& c : cases) {
        TADOConnection connection(nullptr);
        connection.SetConnectionString(std::string("Provider=MSDASQL.1;Data Source=") + c.name);
        try {
            connection.Open();
            ADD_FAILURE() << c.name << " connected";
        } catch (const odbc::Error& e) {
            EXPECT_EQ(e.GetFault(), c.fault) << c.name << ": " << e.what();
            EXPECT_EQ(std::string(e.what()).rfind(c.cause, 0), 0u) << e.what();
        }
    }
    // The installed drivers are listed where the one named is not among them.
    TADOConnection connection(nullptr);
    connection.SetConnectionString("Provider=MSDASQL.1;Data Source=otherdriver");
    try {
        connection.Open();
    } catch (const odbc::Error& e) {
        EXPECT_NE(std::string(e.what()).find("PostgreSQL Unicode"), std::string::npos) << e.what();
    }
}

} // namespace
} // namespace zorvy
