/*
 * Helpers for the trend-table page. They decide which rules mark pattern columns, list values as
 * hot, warm or cold from their counters, and word how far a trend build or a bgzoushi search got.
 * They also flatten multi-line messages, parse typed pattern codes, and find stretches of rows
 * that match a code sequence. Each status text that takes a cause is passed through OneLine, so a
 * driver's multi-line error ends up on one line. FindEqualStretches reads a row's Marks as a bit
 * set: bit k means code k, and only bits below TrendBgColumns count.
 */
#include "app/TrendTables.h"

namespace zorvy {

// Only the six rules listed here return true; every other rule falls to default.
bool IsPatternRule(TTrendRule rule) {
    switch (rule) {
    case TTrendRule::sx3qidxchk:
    case TTrendRule::sx3qijechk:
    case TTrendRule::sx3qiatchk:
    case TTrendRule::sx3qyschk:
    case TTrendRule::sx6qijechk:
    case TTrendRule::sx6qiyschk:
        return true;
    default:
        return false;
    }
}

std::string HotColdSummaryText(const std::array<int32_t, TrendMaxValue + 1>& counts, bool listValues) {
    std::array<std::string, 4> lists;
    // With listValues false the four lists stay empty, so only the headings come out.
    if (listValues) {
        // Values of a feature that stays below 30 never reset the counter of 30, so it bounds the rest.
        const int32_t bound = counts[30];
        for (int value = 0; value <= TrendMaxValue; ++value) {
            const int32_t count = counts[value];
            // A count equal to the bound is skipped, so value 30 itself is never listed; negative
            // counters are skipped too.
            if (count >= bound || count < 0) continue;
            // Example: count 0 goes to 重, 2 to 热, 5 to 温, 12 to 冷.
            const int cls = count == 0 ? 0 : count <= 3 ? 1 : count <= 8 ? 2 : 3;
            // Each value is followed by a blank, so a non-empty list ends in a blank before its
            // line break.
            lists[cls] += std::to_string(value) + " ";
        }
    }
    static constexpr const char* headings[4] = {"重:", "热:", "温:", "冷:"};
    std::string text;
    for (int i = 0; i < 4; ++i)
        text += std::string(headings[i]) + lists[i] + "\r\n";
    return text;
}

std::string CutTrendTableText(const std::string& lastRowQh, const std::string& rangeEnd) {
    if (lastRowQh.empty()) return "走势表没有算完：表里一期也没有（范围到第 " + rangeEnd + " 期）。";
    return "走势表没有算完：只算到第 " + lastRowQh + " 期，范围到第 " + rangeEnd + " 期。";
}

std::string FailedTrendBuildText(const TTrendBuilderState& build, const std::string& rangeEnd,
                                 const std::string& cause) {
    std::string held;
    // An unanswered commit outranks a cut: the unsure wording is used whatever else holds, and its
    // inner part picks none, cut or full.
    if (build.TrendBuildUnsure) {
        const std::string& last = build.LastRowQh;
        const std::string reached = last.empty() ? "一期也没有写入"
                                    : build.TrendBuildCut
                                        ? "只算到第 " + last + " 期，范围到第 " + rangeEnd + " 期"
                                        : "已算到第 " + last + " 期";
        return OneLine("不知道走势表是否已存入（" + reached + "）：" + cause);
    }
    // Cut is tested before empty, so a cut build with no rows gets CutTrendTableText's own empty
    // wording.
    if (build.TrendBuildCut)
        held = CutTrendTableText(build.LastRowQh, rangeEnd);
    else if (build.LastRowQh.empty())
        held = "走势表没有存入：表里一期也没有（范围到第 " + rangeEnd + " 期）。";
    else
        held = "走势表已算完，到第 " + build.LastRowQh + " 期。";
    return OneLine(held + "原因：" + cause);
}

std::string StoredTrendTableText(const std::string& lastRowQh, bool cut, const std::string& rangeEnd) {
    if (lastRowQh.empty()) return "走势表没有存入：表里一期也没有（范围到第 " + rangeEnd + " 期）。";
    if (cut) return "走势表已存入，但没有算完：只算到第 " + lastRowQh + " 期，范围到第 " + rangeEnd + " 期。";
    return "走势表已存入，到第 " + lastRowQh + " 期。";
}

std::string UnreadTrendTableText(const TTrendBuilderState& build, const std::string& cause) {
    return OneLine((build.TrendBuildUnsure ? "不知道走势表是否已存入：" : "无法读取走势表：") + cause);
}

std::string CutPatternTableText(const std::string& lastRowQh, const std::string& tableEnd) {
    if (lastRowQh.empty())
        return "再次计算已取消：表 bgzoushi 里一行也没有（走势表到第 " + tableEnd + " 期）。";
    return "再次计算已取消：表 bgzoushi 只写到第 " + lastRowQh + " 期，走势表到第 " + tableEnd + " 期。";
}

std::string UnsurePatternTableText(const std::string& lastRowQh, bool cut, const std::string& tableEnd,
                                   const std::string& cause) {
    const std::string reached = lastRowQh.empty() ? "一行也没有写入"
                                : cut ? "再次计算已取消，只写到第 " + lastRowQh + " 期，走势表到第 " + tableEnd + " 期"
                                      : "已写到第 " + lastRowQh + " 期";
    return OneLine("不知道表 bgzoushi 是否已存入（" + reached + "）：" + cause);
}

std::string StoredPatternTableText(const std::string& lastRowQh, bool cut, const std::string& tableEnd) {
    if (lastRowQh.empty()) return "表 bgzoushi 没有存入：表里一行也没有。";
    if (cut) return "表 bgzoushi 已存入，但再次计算已取消：只写到第 " + lastRowQh + " 期，走势表到第 " + tableEnd + " 期。";
    return "表 bgzoushi 已存入，到第 " + lastRowQh + " 期。";
}

// Example: "a \r\n  b" becomes "a b". Blanks at the very start, or after the last break, are kept,
// and breaks at the end leave no trailing blank.
std::string OneLine(const std::string& text) {
    std::string line;
    size_t at = 0;
    while (at < text.size()) {
        const size_t brk = text.find_first_of("\r\n", at);
        if (brk == std::string::npos) {
            line += text.substr(at);
            break;
        }
        line += text.substr(at, brk - at);
        while (!line.empty() && (line.back() == ' ' || line.back() == '\t'))
            line.pop_back();
        // Skips the whole run of breaks and blanks at once, so "\r\n\r\n" still yields a single
        // blank.
        at = text.find_first_not_of(" \t\r\n", brk);
        if (at == std::string::npos) break;
        // No blank goes in while the line is still empty, so leading breaks vanish.
        if (!line.empty()) line += ' ';
    }
    return line;
}

// Scans from the end. Example: {true, false, true, false} gives 3, and an empty vector gives 0.
int HighestTicked(const std::vector<bool>& ticked) {
    for (int i = static_cast<int>(ticked.size()); i >= 1; --i)
        if (ticked[i - 1]) return i;
    return 0;
}

std::optional<int> PatternCode(const std::string& text) {
    // Only a single character passes: "", "07" and "8" all give nullopt.
    if (text.size() != 1 || text[0] < '0' || text[0] > '7') return std::nullopt;
    return text[0] - '0';
}

bool AcceptsCodeKey(char32_t key) {
    // Any key below 0x20 passes, so backspace and similar control keys still work. zh1KeyPress
    // zeroes every other key.
    return (key >= U'0' && key <= U'7') || key < 0x20;
}

std::vector<TStretchRow> FindEqualStretches(const std::vector<TPatternRow>& rows, const std::vector<int>& sequence,
                                            const std::function<bool()>& keepGoing) {
    std::vector<TStretchRow> found;
    const size_t n = sequence.size();
    // An empty sequence finds nothing rather than matching at every row.
    if (n == 0) return found;
    size_t start = 0;
    // Attempts start only where the whole sequence still fits before the last row.
    while (start + n <= rows.size()) {
        // keepGoing runs before every attempt, including each one-row shift after a mismatch.
        if (keepGoing && !keepGoing()) break;
        size_t matched = 0;
        // The range test comes before the shift, so a code outside 0 to TrendBgColumns-1 never
        // matches and is never used as a shift count. A row with several marks can match any of
        // them.
        while (matched < n && sequence[matched] >= 0 && sequence[matched] < TrendBgColumns &&
               (rows[start + matched].Marks >> sequence[matched] & 1u))
            ++matched;
        if (matched < n) {
            ++start;
            continue;
        }
        for (size_t k = 0; k < n; ++k)
            found.push_back({rows[start + k].Qh, sequence[k], false});
        // Example: codes 1,1,1 with sequence {1,1} match rows 0-1, and row 2 is added as the
        // follower. start then becomes 2, and 2+2 > 3 ends the walk.
        start += n;
        if (start < rows.size()) {
            const TPatternRow& next = rows[start];
            // first is the row's lowest marked code, or -1 when it has none. The follower is also
            // where the next attempt begins.
            int first = -1;
            for (int code = 0; code < TrendBgColumns && first < 0; ++code)
                if (next.Marks >> code & 1u) first = code;
            found.push_back({next.Qh, first, true});
        }
    }
    return found;
}

} // namespace zorvy
