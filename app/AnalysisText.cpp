/*
 * Turns draw data into the analysis window's caption, names and small values without touching any
 * control. Each function stands alone, except that IntervalMarks reads the text that
 * SortedValueList produces. Both parse blank-separated words with TryStrToInt64 and stop at six
 * numbers. The remainders and the interval marks are plain arithmetic on the values they are
 * given.
 */
#include "app/AnalysisText.h"

#include "platform/rtl/Numbers.h"

#include <algorithm>
#include <sstream>
#include <vector>

namespace zorvy {

TDateTime NextDrawDate(TDateTime date) {
    // Days from each ISO weekday (Monday first) to the next of Tuesday, Thursday and Sunday.
    static constexpr int daysToNext[8] = {0, 1, 2, 1, 3, 2, 1, 2};
    const TDateTime day = DateOf(date);
    return day + daysToNext[DayOfTheWeek(day)];
}

std::string NextDrawCaptionText(int32_t lastIssue, TDateTime nextDate, int lunarDay) {
    // Widening to int64 before adding 1 keeps the largest int32 issue from overflowing.
    return "数据分析    下期开奖信息:第" + std::to_string(static_cast<int64_t>(lastIssue) + 1) + "期 " +
           std::to_string(MonthOf(nextDate)) + "月 " + std::to_string(DayOf(nextDate)) + "日 周" +
           std::to_string(DayOfTheWeek(nextDate)) + "  农历日：" + std::to_string(lunarDay);
}

std::string AssistantTargetName(TTrendView view, int kind) {
    // Negative kinds and kinds at or past KindCount(view) give an empty name.
    if (kind < 0 || kind >= KindCount(view)) return {};
    auto named = [](const std::string& prefix, int number) {
        return prefix + std::to_string(number) + "Edit";
    };
    switch (view) {
    case TTrendView::xh:
        // Kinds 0 to 21 map to xhtz1 to xhtz22, kinds 22 to 31 to xhx0 to xhx9, and kinds from 32
        // to xhbh1 upwards (kind 32 -> "xhbh1Edit").
        if (kind < 22) return named("xhtz", kind + 1);
        if (kind < 32) return named("xhx", kind - 22);
        return named("xhbh", kind - 31);
    case TTrendView::tb:
        // Only kinds 8 to 13 take the capital prefix: kind 8 -> "Tb9Edit", kind 14 -> "tb15Edit".
        return named(kind >= 8 && kind < 14 ? "Tb" : "tb", kind + 1);
    default:
        return named(PositionKey(view), kind + 1);
    }
}

std::string LastValuesText(const std::array<int32_t, 6>& values) {
    std::string text;
    for (int32_t value : values)
        if (value >= 0) text += std::to_string(value) + " ";
    return text;
}

std::string SortedValueList(const std::string& text) {
    std::vector<int64_t> numbers;
    std::istringstream words(text);
    std::string word;
    // Only words that parse count towards the six, so "a 3 b 1" gives "1 3 ".
    while (numbers.size() < 6 && words >> word) {
        int64_t number = 0;
        if (TryStrToInt64(word, number)) numbers.push_back(number);
    }
    std::stable_sort(numbers.begin(), numbers.end());
    std::string sorted;
    for (int64_t number : numbers)
        sorted += std::to_string(number) + " ";
    return sorted;
}

std::array<bool, 7> IntervalMarks(const std::string& sorted) {
    // Zero-filled, so missing values compare as 0: "3 3 7 " leaves JJ1 unmarked, marks JJ2 and JJ3
    // (7 differs from 0), and leaves JJ4 and JJ5 unmarked.
    std::array<int64_t, 6> values{};
    std::istringstream words(sorted);
    std::string word;
    size_t count = 0;
    while (count < values.size() && words >> word)
        if (TryStrToInt64(word, values[count])) ++count;
    std::array<bool, 7> marks{};
    marks[0] = marks[6] = true;
    for (size_t k = 1; k <= 5; ++k)
        marks[k] = values[k - 1] != values[k];
    return marks;
}

int TailSumRemainder(const TCombination& balls) {
    int sum = 0;
    // Balls 12 and 25 add the units 2 and 5 to make 7, which leaves remainder 1.
    for (int ball : balls)
        sum += ball % 10;
    return sum % 3;
}

int BallSumRemainder(const TCombination& balls) {
    int sum = 0;
    for (int ball : balls)
        sum += ball;
    return sum % 3;
}

std::string LeftOutDrawsText(const std::vector<TLeftOutDraw>& draws) {
    if (draws.empty()) return {};
    constexpr size_t named = 5;
    std::string text = "有 " + std::to_string(draws.size()) + " 期没算进走势：";
    // Seven draws give the count 7, then the first five joined by "；", then "；……".
    for (size_t i = 0; i < draws.size() && i < named; ++i)
        text += (i > 0 ? "；" : "") + draws[i].issue + " " + draws[i].what;
    if (draws.size() > named) text += "；……";
    return text + "。";
}

} // namespace zorvy
