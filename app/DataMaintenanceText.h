#pragma once
// What the data-maintenance window says of a database that failed it: a write or a 刷新 that was not
// done, a data source it could not open, and why 补充蓝球 cannot fill. Each names what was not done,
// then the cause in words with what to do about it, then the database's own text.
#include <string>

namespace zorvy {

class EDatabaseError;

// A write the database refused: "没有保存，这一行仍待保存：" (or "没有删除："), the cause in words where it
// is known, then the database's own text.
std::string DrawWriteFailureText(const EDatabaseError& error, bool deleting);
// A save whose commit got no answer (the database silent, or the connection cut after it was sent):
// whether the row is stored is not known ("不知道是否已保存"); it stays pending, and 刷新 shows what the
// database holds.
std::string DrawCommitUnansweredText(const EDatabaseError& error);
// 刷新 the database did not do: "无法刷新开奖数据：" with the cause in words where it is known (its advice
// never to press 刷新 again), then the database's own text.
std::string RefreshFailureText(const EDatabaseError& error);
// "无法打开开奖数据（数据源 zorvy）：<cause>" and "无法连接蓝球数据源 Tkp：<cause>".
std::string DrawsUnopenedText(const std::string& cause);
std::string BlueBallsUnconnectedText(const std::string& cause);
// 补充蓝球's hint while it cannot fill (empty when it can): the draws it fills must open and be
// writable, and the blue balls must connect. Each data source that failed is named with its cause; a
// cause both share (one server that did not answer) is said once after both names.
std::string BlueBallFillHint(const std::string& drawsCause, const std::string& readOnlyProblem,
                             const std::string& blueCause);

} // namespace zorvy
