#include "app/DataMaintenanceText.h"

#include "app/DataMaintenance.h"
#include "app/DatabaseFaultText.h"
#include "platform/db/Odbc.h"
#include "platform/rtl/Exceptions.h"

namespace zorvy {
namespace {

// A failure that lost its type on the way still names its cause in the words it leads with.
odbc::Fault FaultInWords(const std::string& text) {
    if (text.find("did not answer in time") != std::string::npos) return odbc::Fault::TimedOut;
    if (text.find("The disk is full") != std::string::npos) return odbc::Fault::DiskFull;
    if (text.find("locked by another program") != std::string::npos) return odbc::Fault::Locked;
    if (text.find("read-only") != std::string::npos) return odbc::Fault::ReadOnly;
    if (text.find("connection") != std::string::npos || text.find("server") != std::string::npos)
        return odbc::Fault::ConnectionLost;
    return odbc::Fault::Other;
}

// What the user can do about a failed save or refresh of a draw, after its cause. After a save that
// timed out, 刷新 shows whether the row was stored after all; after a 刷新 that did, only a later try helps.
const char* DrawFaultAdvice(odbc::Fault fault, bool refreshing) {
    switch (fault) {
    case odbc::Fault::TimedOut:
        return refreshing ? "：稍后再试" : "：稍后再试（可按“刷新”看已保存的记录）";
    case odbc::Fault::DiskFull:
        return "：腾出空间后再保存";
    case odbc::Fault::Locked:
    case odbc::Fault::ConnectionLost:
        return "：稍后再试";
    case odbc::Fault::ReadOnly:
        return "：无法保存";
    case odbc::Fault::UnknownHost:
        return "：请检查数据源的服务器名";
    case odbc::Fault::NoDriver:
        return "：请检查数据源的 Driver 设置";
    default:
        return "";
    }
}

// The cause of a database failure in words, with what to do about it, from what the connection found,
// or else the database's text.
std::string DrawFaultCause(const EDatabaseError& error, bool refreshing) {
    const std::string& text = error.Message();
    if (text.find("UNIQUE constraint") != std::string::npos ||
        text.find("duplicate key") != std::string::npos)
        return "这一期已经在开奖数据里了（可能是另一个窗口或程序刚刚保存的）：请按“刷新”看已保存的记录。";
    if (text.find("changed or deleted since it was read") != std::string::npos)
        return "这一行在读出以后已被另一个窗口或程序修改或删除：请按“刷新”看已保存的记录，再修改。";
    odbc::Fault fault = DatabaseFaultOf(error);
    if (fault == odbc::Fault::Other) fault = FaultInWords(text);
    const std::string cause = DatabaseFaultCause(fault);
    return cause.empty() ? cause : cause + DrawFaultAdvice(fault, refreshing) + "。";
}

const std::string DrawsSourceName = std::string("开奖数据（数据源 ") + MaintenanceDrawSource + "）";
const std::string BlueSourceName = std::string("蓝球数据源 ") + BlueBallSource;

} // namespace

std::string DrawWriteFailureText(const EDatabaseError& error, bool deleting) {
    const std::string cause = DrawFaultCause(error, false);
    return std::string(deleting ? "没有删除" : "没有保存，这一行仍待保存") + "：" +
           (cause.empty() ? std::string() : cause + "\n\n") + error.Message();
}

std::string DrawCommitUnansweredText(const EDatabaseError& error) {
    return "不知道是否已保存：开奖数据库没有回答保存的提交（这一行仍待保存，可按“刷新”看开奖数据库里有没有它）。\n\n" +
           error.Message();
}

std::string RefreshFailureText(const EDatabaseError& error) {
    const std::string cause = DrawFaultCause(error, true);
    return (cause.empty() ? std::string("无法刷新开奖数据。") : "无法刷新开奖数据：" + cause) + "\n\n" +
           error.Message();
}

std::string DrawsUnopenedText(const std::string& cause) {
    return "无法打开" + DrawsSourceName + "：" + cause;
}

std::string BlueBallsUnconnectedText(const std::string& cause) {
    return "无法连接" + BlueSourceName + "：" + cause;
}

std::string BlueBallFillHint(const std::string& drawsCause, const std::string& readOnlyProblem,
                             const std::string& blueCause) {
    if (!drawsCause.empty() && drawsCause == blueCause)
        return "无法打开" + DrawsSourceName + "，也无法连接" + BlueSourceName + "：" + drawsCause;
    std::string hint;
    if (!drawsCause.empty())
        hint = DrawsUnopenedText(drawsCause);
    else if (!readOnlyProblem.empty())
        hint = readOnlyProblem;
    if (!blueCause.empty()) hint += (hint.empty() ? "" : "；") + BlueBallsUnconnectedText(blueCause);
    return hint;
}

} // namespace zorvy
