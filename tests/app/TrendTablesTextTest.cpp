// What the trend-table page computes apart from its controls: the hot/warm/cold summary, the equal
// stretches of pattern codes, the codes a user may type, the prior-value boxes, the words of a table
// that did not end as a whole, and the interval colours.
#include "app/AnalysisText.h"
#include "app/TrendTables.h"

#include <gtest/gtest.h>

#include <ostream>

namespace zorvy {
// Found rows as a failure shows them: "12:bg3◆".
inline void PrintTo(const TStretchRow& row, std::ostream* out) {
    *out << row.qh << ":bg" << row.Code << (row.Follows ? "◇" : "◆");
}
} // namespace zorvy

namespace zorvy::test {
namespace {

TEST(HotColdSummary, ClassesTheValuesBelowTheCounterOfThirty) {
    std::array<int32_t, TrendMaxValue + 1> counts;
    counts.fill(100);
    counts[30] = 20;
    counts[0] = 0;
    counts[1] = 3;
    counts[2] = 4;
    counts[3] = 8;
    counts[4] = 9;
    counts[5] = 19;
    counts[6] = 20; // as old as 30 itself: not listed
    counts[50] = 1;
    EXPECT_EQ(HotColdSummaryText(counts, true), "重:0 \r\n热:1 50 \r\n温:2 3 \r\n冷:4 5 \r\n");
    // With nothing to list the four headings stand alone.
    EXPECT_EQ(HotColdSummaryText(counts, false), "重:\r\n热:\r\n温:\r\n冷:\r\n");
}

TEST(PatternCodes, OnlyOneDigitFromZeroToSeven) {
    const std::pair<std::string, std::optional<int>> cases[] = {
        {"0", 0}, {"7", 7}, {"3", 3}, {"8", std::nullopt}, {"", std::nullopt}, {"12", std::nullopt},
        {"a", std::nullopt}, {" 1", std::nullopt}, {"-1", std::nullopt}, {"七", std::nullopt}};
    for (const auto& [text, code] : cases)
        EXPECT_EQ(PatternCode(text), code) << text;

    for (char32_t key : {U'0', U'5', U'7', char32_t(8)})
        EXPECT_TRUE(AcceptsCodeKey(key)) << static_cast<int>(key);
    for (char32_t key : {U'8', U'9', U'a', U' ', U'七'})
        EXPECT_FALSE(AcceptsCodeKey(key)) << static_cast<int>(key);
}

TEST(PriorValueBoxes, TheHighestTickedBoxCounts) {
    EXPECT_EQ(HighestTicked({false, false, true, false}), 3);
    EXPECT_EQ(HighestTicked({true, false, false, false, true}), 5);
    EXPECT_EQ(HighestTicked({false, false, false}), 0);
}

TEST(PatternRules, TheSixPatternModes) {
    for (TTrendRule rule : {TTrendRule::sx3qidxchk, TTrendRule::sx3qijechk, TTrendRule::sx3qiatchk,
                            TTrendRule::sx3qyschk, TTrendRule::sx6qijechk, TTrendRule::sx6qiyschk})
        EXPECT_TRUE(IsPatternRule(rule));
    for (TTrendRule rule : {TTrendRule::RwLchk, TTrendRule::kuaduchk, TTrendRule::zuoyouchk1, TTrendRule::shuzhichk,
                            TTrendRule::yushuchk, TTrendRule::JIouchk, TTrendRule::NewRwLchk})
        EXPECT_FALSE(IsPatternRule(rule));
}

// Rows with one code each (-1: a row without a mark), issues "1", "2", ...
std::vector<TPatternRow> Rows(std::initializer_list<int> codes) {
    std::vector<TPatternRow> rows;
    for (int code : codes)
        rows.push_back({std::to_string(rows.size() + 1), code < 0 ? 0u : 1u << code});
    return rows;
}

TEST(EqualStretches, MatchesAreFollowedByTheNextCode) {
    struct Case {
        const char* what;
        std::vector<TPatternRow> rows;
        std::vector<int> sequence;
        std::vector<TStretchRow> found;
    };
    const Case cases[] = {
        {"two stretches, each with the code after it",
         Rows({3, 1, 2, 6, 1, 2, 4}),
         {1, 2},
         {{"2", 1}, {"3", 2}, {"4", 6, true}, {"5", 1}, {"6", 2}, {"7", 4, true}}},
        {"overlapping stretches are found once: the next attempt starts after the match",
         Rows({1, 1, 1, 5}),
         {1, 1},
         {{"1", 1}, {"2", 1}, {"3", 1, true}}},
        {"a stretch that ends at the last row has no code after it",
         Rows({4, 0, 4}),
         {0, 4},
         {{"2", 0}, {"3", 4}}},
        {"the row after a stretch without a mark follows it with no code",
         Rows({2, -1}),
         {2},
         {{"1", 2}, {"2", -1, true}}},
        {"a stretch longer than the table", Rows({1, 2}), {1, 2, 3}, {}},
        {"no codes asked", Rows({1, 2}), {}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FindEqualStretches(c.rows, c.sequence), c.found) << c.what;

    // Several marks in a row: a row matches any of them, and the first one follows.
    const std::vector<TPatternRow> both{{"1", 1u << 2 | 1u << 6}, {"2", 1u << 6 | 1u << 3}};
    EXPECT_EQ(FindEqualStretches(both, {6}), (std::vector<TStretchRow>{{"1", 6}, {"2", 3, true}, {"2", 6}}));
}

TEST(EqualStretches, AStopEndsTheSearchWithWhatItFound) {
    int attempts = 0;
    const auto found = FindEqualStretches(Rows({1, 1, 1, 1, 1, 1}), {1}, [&] { return ++attempts <= 2; });
    EXPECT_EQ(found, (std::vector<TStretchRow>{{"1", 1}, {"2", 1, true}, {"2", 1}, {"3", 1, true}}));
}

// What the page says of a trend table and a pattern table that did not end as a whole: what the table
// holds comes first, then the cause once, on one line; a build that walked its whole range is never
// called cut, and a commit the server did not answer is said as not known.
TEST(TrendTableWords, WhatTheTableHoldsThenTheCauseOnOneLine) {
    const std::string timedOut =
        "开奖数据库没有在时限内回应（The database did not answer in time:\n\tno answer）";
    const std::string timedOutLine =
        "开奖数据库没有在时限内回应（The database did not answer in time: no answer）";
    auto build = [](bool cut, bool unsure, const std::string& last) {
        TTrendBuilderState state;
        state.TrendBuildCut = cut;
        state.TrendBuildUnsure = unsure;
        state.LastRowQh = last;
        return state;
    };
    const struct {
        const char* what;
        TTrendBuilderState build;
        std::string said;
    } cases[] = {
        {"cut before its first row", build(true, false, ""),
         "走势表没有算完：表里一期也没有（范围到第 2026096 期）。原因：" + timedOutLine},
        {"cut after some rows", build(true, false, "2025100"),
         "走势表没有算完：只算到第 2025100 期，范围到第 2026096 期。原因：" + timedOutLine},
        {"walked its range, its commit refused", build(false, false, ""),
         "走势表没有存入：表里一期也没有（范围到第 2026096 期）。原因：" + timedOutLine},
        {"walked and stored, a later reading failed", build(false, false, "2026096"),
         "走势表已算完，到第 2026096 期。原因：" + timedOutLine},
        {"walked, its commit unanswered", build(false, true, "2026096"),
         "不知道走势表是否已存入（已算到第 2026096 期）：" + timedOutLine},
        {"cut, its commit unanswered", build(true, true, "2025100"),
         "不知道走势表是否已存入（只算到第 2025100 期，范围到第 2026096 期）：" + timedOutLine},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FailedTrendBuildText(c.build, "2026096", timedOut), c.said) << c.what;

    // Once the server is read again after an unanswered commit.
    EXPECT_EQ(StoredTrendTableText("2026096", false, "2026096"), "走势表已存入，到第 2026096 期。");
    EXPECT_EQ(StoredTrendTableText("2025100", true, "2026096"),
              "走势表已存入，但没有算完：只算到第 2025100 期，范围到第 2026096 期。");
    EXPECT_EQ(StoredTrendTableText("", false, "2026096"),
              "走势表没有存入：表里一期也没有（范围到第 2026096 期）。");
    EXPECT_EQ(UnreadTrendTableText(build(false, true, "2026096"), timedOut),
              "不知道走势表是否已存入：" + timedOutLine);
    EXPECT_EQ(UnreadTrendTableText(build(false, false, "2026096"), timedOut),
              "无法读取走势表：" + timedOutLine);

    // A search that 取消 stopped short.
    EXPECT_EQ(CutPatternTableText("2025017", "2026096"),
              "再次计算已取消：表 bgzoushi 只写到第 2025017 期，走势表到第 2026096 期。");
    EXPECT_EQ(CutPatternTableText("", "2026096"),
              "再次计算已取消：表 bgzoushi 里一行也没有（走势表到第 2026096 期）。");

    // A search whose commit the server did not answer, whole or cut, then what the server holds.
    EXPECT_EQ(UnsurePatternTableText("2026090", false, "2026096", timedOut),
              "不知道表 bgzoushi 是否已存入（已写到第 2026090 期）：" + timedOutLine);
    EXPECT_EQ(UnsurePatternTableText("2025017", true, "2026096", timedOut),
              "不知道表 bgzoushi 是否已存入（再次计算已取消，只写到第 2025017 期，走势表到第 2026096 期）：" +
                  timedOutLine);
    EXPECT_EQ(StoredPatternTableText("2026090", false, "2026096"), "表 bgzoushi 已存入，到第 2026090 期。");
    EXPECT_EQ(StoredPatternTableText("2025017", true, "2026096"),
              "表 bgzoushi 已存入，但再次计算已取消：只写到第 2025017 期，走势表到第 2026096 期。");
    EXPECT_EQ(StoredPatternTableText("", true, "2026096"), "表 bgzoushi 没有存入：表里一行也没有。");

    // A driver's message of several lines, as a server that closed the connection gives it.
    EXPECT_EQ(OneLine("A（server closed the connection unexpectedly\n\tThis probably means\r\n  x）\n"),
              "A（server closed the connection unexpectedly This probably means x）");
    EXPECT_EQ(OneLine("no break"), "no break");
}

TEST(IntervalColumns, EqualNeighboursLeaveTheirIntervalPlain) {
    const std::pair<std::string, std::array<bool, 7>> cases[] = {
        {"3 3 5 7 7 9 ", {true, false, true, true, false, true, true}},
        {"1 2 3 4 5 6 ", {true, true, true, true, true, true, true}},
        {"", {true, false, false, false, false, false, true}},
        // Words that are no number are skipped; missing values count as 0.
        {"1 2 x 4", {true, true, true, true, false, false, true}},
        {"12 12 ", {true, false, true, false, false, false, true}},
    };
    for (const auto& [text, marks] : cases)
        EXPECT_EQ(IntervalMarks(text), marks) << text;
}

} // namespace
} // namespace zorvy::test
