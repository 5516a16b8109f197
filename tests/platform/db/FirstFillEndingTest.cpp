// The embedded database's first fill cut off by an ending that skips the destructors (the display gone):
// the temporary database it was filling goes with the process, and no file of SQLite's is left beside it.
#include "platform/db/Odbc.h"
#include "platform/db/SqliteFiles.h"
#include "platform/rtl/ProgramEnding.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace zorvy {
namespace {

TEST(FirstFill, AnEndingInTheMiddleOfItLeavesNoFileBehind) {
    test::TempFolder folder;
    const std::string file = folder.Path() + "/draws.db";
    const pid_t child = fork();
    if (child == 0) {
        CreateSqliteFile(file, "the draws", [](odbc::Connection& connection) {
            connection.ExecDirect("create table Draws (Issue varchar(7))");
            connection.ExecDirect("insert into Draws values ('2008141')");
            PrepareForEnding(std::chrono::seconds(1));
            _exit(0);
        });
        _exit(1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
        left.push_back(entry.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{});
}

} // namespace
} // namespace zorvy
