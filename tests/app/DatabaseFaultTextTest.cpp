// The words of a database error for the causes no window test meets on this machine, and the errors that
// carry no cause of a database: each keeps its own text, a file's error read as a file's.
#include "app/DatabaseFaultText.h"
#include "platform/db/Odbc.h"
#include "platform/rtl/Exceptions.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace zorvy::test {
namespace {

TEST(DatabaseFaultText, EveryCauseReadsInChineseFirstThenTheDatabasesWords) {
    struct Case {
        odbc::Fault fault;
        const char* said;
    };
    const Case cases[] = {
        {odbc::Fault::DiskFull, "磁盘已满（T）"},
        {odbc::Fault::ReadOnly, "开奖数据库是只读的（T）"},
        {odbc::Fault::ConnectionLost, "与开奖数据库的连接已断开（T）"},
        {odbc::Fault::Locked, "开奖数据库正被另一个程序占用（T）"},
        {odbc::Fault::Damaged, "开奖数据库已损坏（T）"},
        {odbc::Fault::FileError, "开奖数据库的文件无法读写（T）"},
        {odbc::Fault::NoDriver, "开奖数据源的 ODBC 驱动程序无法加载（T）"},
        {odbc::Fault::UnknownHost, "找不到开奖数据库的服务器（T）"},
        {odbc::Fault::Other, "T"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DatabaseErrorText(odbc::Error(c.fault, "T")), c.said) << static_cast<int>(c.fault);
}

TEST(DatabaseFaultText, AnErrorWithoutADatabasesCauseKeepsItsOwnWords) {
    EXPECT_EQ(DatabaseErrorText(EDatabaseError("无法读取开奖记录：开奖数据库已损坏（T）")),
              "无法读取开奖记录：开奖数据库已损坏（T）");
    EXPECT_EQ(DatabaseErrorText(EInOutError("Cannot open", TFileFault{"/u/zorvy.db", EACCES, true})),
              "没有在那里读取的权限 —— /u/zorvy.db（Permission denied）");
}

} // namespace
} // namespace zorvy::test
