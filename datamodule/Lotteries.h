#pragma once
// The games the draw database holds, by the LotteryID of their draws in LotteryIssue, and the texts that
// choose their draws: the one place the windows and the data module take them from.
#include <string>

namespace zorvy {

inline constexpr int TekpaLottery = 3508;
inline constexpr int Choose5Of22Lottery = 3525;

// The draws of the trend views and the analysis window: Tekpa's draws that have a result.
inline std::string TekpaDrawsCondition() {
    return "(LotteryID=" + std::to_string(TekpaLottery) + ") and (ResultA1<>'')";
}
// Tekpa's draws whose result is missing, which the trend views pass over.
inline std::string TekpaDrawsWithoutResultCondition() {
    return "(LotteryID=" + std::to_string(TekpaLottery) + ") and (ResultA1 is null or ResultA1='')";
}
// The draws of one game in issue order, as the data-maintenance window edits them.
inline std::string LotteryDrawsSQL(int lottery) {
    return "select * from Lotteryissue where Lotteryid=" + std::to_string(lottery) + " order by issue";
}

} // namespace zorvy
