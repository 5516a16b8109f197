// What the data-maintenance window says when a database failed it, for causes no window test meets on
// this machine: 刷新 that failed never advises pressing 刷新, and 补充蓝球's hint names each data source
// it cannot use with its own cause.
#include "app/DataMaintenanceText.h"
#include "platform/db/Odbc.h"

#include <gtest/gtest.h>

namespace zorvy::test {
namespace {

TEST(DataMaintenanceText, ARefreshThatFailedSaysWhatWasNotDoneAndNeverAdvisesRefreshing) {
    const struct {
        odbc::Fault fault;
        const char* said;
    } cases[] = {
        {odbc::Fault::TimedOut, "无法刷新开奖数据：开奖数据库没有在时限内回应：稍后再试。\n\nT"},
        {odbc::Fault::ConnectionLost, "无法刷新开奖数据：与开奖数据库的连接已断开：稍后再试。\n\nT"},
        {odbc::Fault::UnknownHost,
         "无法刷新开奖数据：找不到开奖数据库的服务器：请检查数据源的服务器名。\n\nT"},
        {odbc::Fault::Other, "无法刷新开奖数据。\n\nT"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RefreshFailureText(odbc::Error(c.fault, "T")), c.said) << static_cast<int>(c.fault);
    // After a save whose outcome a time-out left open, 刷新 is what shows it.
    EXPECT_EQ(
        DrawWriteFailureText(odbc::Error(odbc::Fault::TimedOut, "T"), false),
        "没有保存，这一行仍待保存：开奖数据库没有在时限内回应：稍后再试（可按“刷新”看已保存的记录）。\n\nT");
    // A commit sent and never answered: the row may be stored, so "not saved" would be untrue.
    EXPECT_EQ(DrawCommitUnansweredText(odbc::Error(odbc::Fault::TimedOut,
                                                   "Whether the changes were saved is not known: T", true)),
              "不知道是否已保存：开奖数据库没有回答保存的提交（这一行仍待保存，可按“刷新”看开奖数据库里有没有它）。"
              "\n\nWhether the changes were saved is not known: T");
}

TEST(DataMaintenanceText, TheBlueBallHintNamesEachDataSourceItCannotUse) {
    const struct {
        const char* draws;
        const char* readOnly;
        const char* blue;
        const char* hint;
    } cases[] = {
        {"", "", "", ""},
        {"A", "", "", "无法打开开奖数据（数据源 zorvy）：A"},
        {"", "", "B", "无法连接蓝球数据源 Tkp：B"},
        {"A", "", "A", "无法打开开奖数据（数据源 zorvy），也无法连接蓝球数据源 Tkp：A"},
        {"A", "", "B", "无法打开开奖数据（数据源 zorvy）：A；无法连接蓝球数据源 Tkp：B"},
        {"", "R", "", "R"},
        {"", "R", "B", "R；无法连接蓝球数据源 Tkp：B"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BlueBallFillHint(c.draws, c.readOnly, c.blue), c.hint)
            << c.draws << "|" << c.readOnly << "|" << c.blue;
}

} // namespace
} // namespace zorvy::test
