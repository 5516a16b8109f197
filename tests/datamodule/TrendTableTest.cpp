#include "datamodule/TrendTable.h"

#include "platform/rtl/Exceptions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace zorvy;

namespace {

// Feeds values the way a view does: one builder call per row, then the history advances.
struct Build {
    TTrendBuilderState state;
    TAnalysisSettings settings;
    int32_t issue = 2024001;

    Build(TTrendRule rule) {
        settings.Panel4 = true;
        settings.Rule = rule;
        state.TrendBuildOn = true;
    }

    std::vector<std::string> Feed(std::initializer_list<int32_t> values) {
        std::vector<std::string> columns;
        for (int32_t v : values) {
            auto row = AddTrendRow(state, settings, false, v, issue++, {});
            columns.push_back(row ? row->Column : "-");
            std::shift_left(state.TrendValueHistory.begin(), state.TrendValueHistory.end(), 1);
            state.TrendValueHistory[4] = v;
        }
        return columns;
    }
};

using Columns = std::vector<std::string>;

} // namespace

TEST(TrendTable, HotWarmColdCountsFromTheClearing) {
    Build build(TTrendRule::RwLchk);
    EXPECT_EQ(build.Feed({3, 5, 3, 3}), (Columns{"Q0", "Q1", "Q1", "Q0"}));
    // Values above the table's range add no row and leave the counts alone.
    const auto counts = build.state.ValueGapCounts;
    EXPECT_EQ(build.Feed({51, 1000}), (Columns{"-", "-"}));
    EXPECT_EQ(build.state.ValueGapCounts, counts);
}

TEST(TrendTable, LeftRightAgainstThePreviousValueOrTheThreshold) {
    Build build(TTrendRule::zuoyouchk1);
    EXPECT_EQ(build.Feed({4, 4, 2, 9}), (Columns{"Q2", "Q1", "Q0", "Q2"}));
    build.settings.zychk = true;
    build.settings.zycom = std::string("5");
    EXPECT_EQ(build.Feed({7, 5, 1}), (Columns{"Q2", "Q1", "Q0"}));
    build.settings.zycom = "five";
    EXPECT_THROW(build.Feed({7}), EConvertError);
}

TEST(TrendTable, SpanReachesTheLastColumnsOfTheTable) {
    Build build(TTrendRule::kuaduchk);
    EXPECT_EQ(build.Feed({0, 42, 1, 45, 2}), (Columns{"Q0", "Q42", "Q41", "Q1", "Q0"}));
}

TEST(TrendTable, SixDrawPatterns) {
    EXPECT_EQ(SixDrawPattern({1, 2, 3, 3, 5}, "je", 6, false), 101);
    EXPECT_EQ(SixDrawPattern({3, 6, 1, 9, 12}, "0", 15, false), 10);
    // The second formula compares the older value of each pair with the newest of the five.
    EXPECT_EQ(SixDrawPattern({3, 6, 1, 9, 13}, "0", 15, false), 11);
    EXPECT_EQ(SixDrawPattern({3, 6, 1, 9, 13}, "0", 15, true), 100);
    EXPECT_EQ(SixDrawPattern({1, 2, 3, 4, 5}, "x", 6, false), 0);
    EXPECT_EQ(PatternColumn(101), "bg3");
    EXPECT_EQ(PatternColumn(10), "bg6");
    EXPECT_EQ(PatternColumn(2), "");

    Build build(TTrendRule::sx6qijechk);
    build.Feed({1, 2, 3, 3, 5});
    EXPECT_EQ(build.Feed({6}), (Columns{"bg3"}));
}

TEST(TrendTable, FilteredRulesListTheRowsAfterTheSameRun) {
    Build build(TTrendRule::shuzhichk);
    build.settings.Qian = {true, true, false, false, false};
    build.settings.sh = {"4", "7", "0", "0", "0"};
    // Only the rows whose two previous values were 7 then 4 qualify.
    EXPECT_EQ(build.Feed({7, 4, 30, 7, 4, 9, 4}), (Columns{"-", "-", "Q8", "-", "-", "Q9", "-"}));

    build.settings.Rule = TTrendRule::JIouchk;
    build.settings.Qian = {};
    EXPECT_EQ(build.Feed({7, 4, 3}), (Columns{"-", "-", "-"}));
}

TEST(TrendTable, DivisorRuleFailsClearlyBeforeAddingARow) {
    Build build(TTrendRule::yushuchk);
    build.settings.Qian = {true, false, false, false, false};
    build.settings.sh = {"0", "0", "0", "0", "0"};
    build.settings.ysvcom = std::string("4");
    EXPECT_EQ(build.Feed({6}), (Columns{"Q2"}));
    build.settings.ysvcom = std::string("0");
    build.state.PriorValueWindow = {};
    EXPECT_THROW(build.Feed({0}), EDivByZero);
    build.settings.ysvcom = "48";
    build.state.PriorValueWindow = {};
    EXPECT_THROW(build.Feed({45}), EDatabaseError);
}

TEST(TrendTable, CancelAndHiddenPanelStopFurtherRows) {
    Build build(TTrendRule::sx3qijechk);
    int processed = 0;
    auto row = AddTrendRow(build.state, build.settings, false, 3, 2024001, [&] {
        ++processed;
        build.state.TrendBuildCancel = true; // a 取消 click seen while messages are processed
    });
    EXPECT_FALSE(row.has_value());
    EXPECT_EQ(processed, 1);
    EXPECT_EQ(build.Feed({1, 2, 3}), (Columns{"-", "-", "-"}));

    Build hidden(TTrendRule::sx3qijechk);
    hidden.settings.Panel4 = false;
    EXPECT_EQ(hidden.Feed({1}), (Columns{"-"}));
    EXPECT_FALSE(AddTrendRow(build.state, build.settings, true, 3, 1, {}).has_value());
}

namespace {

// One row added after a given history: the rule's marked column ("-" when no row is added).
std::string RowAfter(const TAnalysisSettings& settings, const std::array<int32_t, 5>& history, int32_t v,
                     TTrendBuilderState state = {}) {
    state.TrendBuildOn = true;
    state.TrendValueHistory = history;
    auto row = AddTrendRow(state, settings, false, v, 2024001, {});
    return row ? row->Column : "-";
}

} // namespace

TEST(TrendTable, ThreeAndSixDrawCodesMarkTheirPatternColumns) {
    // Codes read as three digits: 000 bg0, 001 bg4, 010 bg6, 011 bg2, 100 bg7, 101 bg3, 110 bg5, 111 bg1.
    struct Case {
        TTrendRule rule;
        int remainder; // Rad012 or sx6Rad012
        const char* small;
        const char* big;
        std::array<int32_t, 5> history; // oldest first
        int32_t v;
        const char* column;
    };
    const Case cases[] = {
        // Size against the thresholds 0 and 5: 0 to 4 give 0, 5 and more 1.
        {TTrendRule::sx3qidxchk, 0, "0", "5", {0, 0, 0, 0, 0}, 2, "bg0"},
        {TTrendRule::sx3qidxchk, 0, "0", "5", {0, 0, 0, 0, 2}, 7, "bg4"}, // 0 0 1
        {TTrendRule::sx3qidxchk, 0, "0", "5", {0, 0, 0, 2, 7}, 3, "bg6"}, // 0 1 0
        {TTrendRule::sx3qidxchk, 0, "0", "5", {0, 0, 0, 7, 3}, 9, "bg3"}, // 1 0 1
        // Thresholds 3 and 6: below 3 is small (1), 3 to 5 give 0, 6 and more 1.
        {TTrendRule::sx3qidxchk, 0, "3", "6", {0, 0, 0, 3, 9}, 4, "bg6"}, // 0 1 0
        {TTrendRule::sx3qidxchk, 0, "3", "6", {0, 0, 0, 9, 4}, 1, "bg3"}, // 1 0 1
        {TTrendRule::sx3qidxchk, 0, "3", "6", {0, 0, 0, 4, 1}, 6, "bg2"}, // 0 1 1
        // Remainders of 3: 0 when the value's remainder is the chosen one.
        {TTrendRule::sx3qyschk, 0, "0", "5", {0, 0, 0, 3, 4}, 6, "bg6"}, // 0 1 0
        {TTrendRule::sx3qyschk, 1, "0", "5", {0, 0, 0, 6, 7}, 1, "bg7"}, // 1 0 0
        {TTrendRule::sx3qyschk, 2, "0", "5", {0, 0, 0, 7, 1}, 5, "bg5"}, // 1 1 0
        {TTrendRule::sx3qyschk, 2, "0", "5", {0, 0, 0, 2, 8}, 11, "bg0"},
        // Six draws: pairs (P0, P1), (P2, P3), (P4, v) both of the chosen remainder give 0.
        {TTrendRule::sx6qiyschk, 1, "0", "5", {1, 4, 2, 7, 10}, 13, "bg6"}, // 0 1 0
        {TTrendRule::sx6qiyschk, 2, "0", "5", {4, 2, 7, 10, 13}, 8, "bg1"}, // 1 1 1
        {TTrendRule::sx6qiyschk, 0, "0", "5", {3, 6, 9, 1, 12}, 15, "bg6"}, // 0 1 0
        {TTrendRule::sx6qiyschk, 0, "0", "5", {3, 6, 9, 12, 1}, 15, "bg4"}, // 0 0 1
    };
    for (const Case& c : cases) {
        TAnalysisSettings settings;
        settings.Panel4 = true;
        settings.Rule = c.rule;
        // Each remainder rule reads its own radio group; the other one is set apart.
        const bool six = c.rule == TTrendRule::sx6qiyschk;
        settings.Rad012 = six ? (c.remainder + 1) % 3 : c.remainder;
        settings.sx6Rad012 = six ? c.remainder : (c.remainder + 1) % 3;
        settings.bxcom = c.small;
        settings.bdcom = c.big;
        EXPECT_EQ(RowAfter(settings, c.history, c.v), c.column)
            << int(c.rule) << " r" << c.remainder << " v" << c.v << " after " << c.history[3] << "," << c.history[4];
    }
    TAnalysisSettings settings;
    settings.Panel4 = true;
    settings.Rule = TTrendRule::sx3qidxchk;
    settings.bdcom = "big";
    EXPECT_THROW(RowAfter(settings, {}, 1), EConvertError);
}

TEST(TrendTable, NewValueHotColdMarksColdOnlyUpToItsLimit) {
    // The count c of v after this row's increment: Q2 up to 9, Q3 from 10 to 100 when only 前值1 is
    // ticked, to 1000 with more boxes; beyond the limit the row carries no mark.
    struct Case {
        int boxes; // 前值1 to 前值N ticked
        int32_t countBefore;
        const char* column;
    };
    const Case cases[] = {
        {1, 8, "Q2"}, {1, 9, "Q3"}, {1, 99, "Q3"}, {1, 100, ""},
        {2, 99, "Q3"}, {2, 100, "Q3"}, {2, 999, "Q3"}, {2, 1000, ""}, {5, 999, "Q3"}, {5, 1000, ""},
    };
    for (const Case& c : cases) {
        TAnalysisSettings settings;
        settings.Panel4 = true;
        settings.Rule = TTrendRule::NewRwLchk;
        settings.Qian = {};
        for (int i = 0; i < c.boxes; ++i) settings.Qian[size_t(i)] = true;
        settings.sh = {"0", "0", "0", "0", "0"}; // the prior window starts at zeros: every row qualifies
        TTrendBuilderState state;
        state.ValueGapCounts[5] = c.countBefore;
        EXPECT_EQ(RowAfter(settings, {}, 5, state), c.column) << c.boxes << " boxes, count " << c.countBefore + 1;
    }
}
