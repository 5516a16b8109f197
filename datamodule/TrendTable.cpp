/*
 * Turns each view value into the trend-table row it marks, if any. AddTrendRow first gives the
 * window its turn through TakeTurn, then tries the unfiltered rules in UnfilteredColumn, and
 * otherwise applies the filtered rules, which mark a row only when the latest prior values match
 * the settings' `sh` entries. The gap rules share ValueGapCounts through CountGap. The pattern
 * rules reduce value pairs to a 3-digit code of agreements that PatternColumn maps to a bg column.
 * TrendValueHistory is read here but advanced by the caller after each call.
 */
#include "datamodule/TrendTable.h"

#include "datamodule/TrendMarker.h"
#include "engine/ValueKindFeatures.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Numbers.h"

#include <cstdlib>

namespace zorvy {

namespace {

std::string QColumn(int32_t k) {
    // An out-of-range index raises the same message a missing field would.
    if (k < 0 || k >= TrendQColumns) throw EDatabaseError("Field '" + ColumnName("Q", k) + "' not found");
    return ColumnName("Q", k);
}

// Gap class of a count: a gap of 0, 1 to 3, 4 to 8, or 9 and more rows; `coldLimit` bounds the last.
std::string GapColumn(int32_t count, int32_t coldLimit) {
    // A count of 0, or one above `coldLimit`, gives no column; for example, a count of 7 gives Q2.
    if (count == 1) return "Q0";
    if (count >= 2 && count <= 4) return "Q1";
    if (count >= 5 && count <= 9) return "Q2";
    if (count >= 10 && count <= coldLimit) return "Q3";
    return {};
}

// Every value's count grows by one per row, and the drawn value's count is read and then reset.
// The result is the rows since v last came up, this one included: v seen three rows ago gives 3,
// which is Q1. After a clear, a first appearance counts the rows since the clear.
std::string CountGap(TTrendBuilderState& state, int32_t v, int32_t coldLimit) {
    for (int32_t& count : state.ValueGapCounts)
        ++count;
    std::string column = GapColumn(state.ValueGapCounts[v], coldLimit);
    state.ValueGapCounts[v] = 0;
    return column;
}

int32_t Remainder3(int32_t value) {
    return value % 3;
}

// '0' stands for agreement, so a code of 0 means every pair agreed.
char PairDigit(bool agree) {
    return agree ? '0' : '1';
}

std::optional<std::string> UnfilteredColumn(TTrendBuilderState& state, const TAnalysisSettings& settings,
                                            int32_t v) {
    const auto& h = state.TrendValueHistory;
    // p1 is the previous row's value and p2 the one before it.
    int32_t p1 = h[4], p2 = h[3];
    switch (settings.Rule) {
    case TTrendRule::RwLchk:
        // There is no cold limit here, so every gap of 10 rows or more lands in Q3.
        return CountGap(state, v, INT32_MAX);
    case TTrendRule::sx3qiatchk:
        return ColumnName("bg", sx3atbgv(p2, p1, v));
    case TTrendRule::sx3qidxchk:
        return PatternColumn(ThreeValuePattern(p2, p1, v, "dx", settings.bxcom, settings.bdcom));
    case TTrendRule::kuaduchk:
        // For example, a previous value of 7 and a current one of 19 give a span of 12, which is
        // Q12.
        return QColumn(std::abs(p1 - v) % TrendQColumns);
    case TTrendRule::zuoyouchk1: {
        // With `zychk` set, the fixed value in `zycom` is the reference; otherwise it is the
        // previous value. A reference of 5 and v of 8 give Q2.
        const int32_t reference = settings.zychk ? StrToInt(settings.zycom) : p1;
        return reference < v ? "Q2" : reference > v ? "Q0" : "Q1";
    }
    case TTrendRule::sx3qijechk:
        return PatternColumn(ThreeValuePattern(p2, p1, v, "je", settings.bxcom, settings.bdcom));
    case TTrendRule::sx3qyschk:
        return PatternColumn(
            ThreeValuePattern(p2, p1, v, std::to_string(settings.Rad012), settings.bxcom, settings.bdcom));
    case TTrendRule::sx6qijechk:
        return PatternColumn(SixDrawPattern(h, "je", v, settings.t2chk));
    case TTrendRule::sx6qiyschk:
        return PatternColumn(SixDrawPattern(h, std::to_string(settings.sx6Rad012), v, settings.t2chk));
    default:
        // Every other rule is a filtered one, which AddTrendRow handles itself.
        return std::nullopt;
    }
}

} // namespace

// Pairs the five previous values and v into three digits. In "je" mode, five {1,3,2,5,4} and v 6
// give: 1/3 both odd '0', 2/5 differ '1', 4/6 both even '0', so "010" becomes 10. In remainder
// mode with `t2chk`, each earlier pair needs its first value to share five[4]'s remainder and its
// second to equal r, and the last digit tests v alone. An unknown mode gives 0.
int32_t SixDrawPattern(const std::array<int32_t, 5>& five, const std::string& mode, int32_t v, bool t2chk) {
    std::string code(3, '0');
    if (mode == "je") {
        code[0] = PairDigit(five[0] % 2 == five[1] % 2);
        code[1] = PairDigit(five[2] % 2 == five[3] % 2);
        code[2] = PairDigit(five[4] % 2 == v % 2);
    } else if (mode == "0" || mode == "1" || mode == "2") {
        const int32_t r = mode[0] - '0';
        if (t2chk) {
            const int32_t last = Remainder3(five[4]);
            code[0] = PairDigit(Remainder3(five[0]) == last && Remainder3(five[1]) == r);
            code[1] = PairDigit(Remainder3(five[2]) == last && Remainder3(five[3]) == r);
            code[2] = PairDigit(Remainder3(v) == r);
        } else {
            code[0] = PairDigit(Remainder3(five[0]) == r && Remainder3(five[1]) == r);
            code[1] = PairDigit(Remainder3(five[2]) == r && Remainder3(five[3]) == r);
            code[2] = PairDigit(Remainder3(five[4]) == r && Remainder3(v) == r);
        }
    } else {
        return 0;
    }
    // stoi drops leading zeros, so "010" becomes 10 and "000" becomes 0, the keys PatternColumn
    // expects.
    return std::stoi(code);
}

// For example, code 10 maps to bg6 and 101 to bg3.
std::string PatternColumn(int32_t code) {
    switch (code) {
    case 0:
        return "bg0";
    case 1:
        return "bg4";
    case 10:
        return "bg6";
    case 11:
        return "bg2";
    case 100:
        return "bg7";
    case 101:
        return "bg3";
    case 110:
        return "bg5";
    case 111:
        return "bg1";
    default:
        return {};
    }
}

bool TakeTurn(const TTrendBuilderState& state, const std::function<void()>& processMessages) {
    // Once cancelled the rest lets no more events through: a quit waiting for it goes on sooner.
    if (!state.TrendBuildCancel && processMessages) processMessages();
    return !state.TrendBuildCancel;
}

std::optional<TTrendRow> AddTrendRow(TTrendBuilderState& state, const TAnalysisSettings& settings, bool atEnd,
                                     int32_t v, int32_t issue, const std::function<void()>& processMessages) {
    // With Panel4 off or the view past its end, nothing runs, not even the turn, and no state
    // changes.
    if (!settings.Panel4 || atEnd) return std::nullopt;
    if (!TakeTurn(state, processMessages)) {
        // A cancel leaves the windows and gap counts exactly as the previous row left them.
        state.TrendBuildCut = true; // a draw of the range is passed over
        return std::nullopt;
    }
    // A value outside 0..TrendMaxValue yields no row and moves neither PriorValueWindow nor the
    // gap counts.
    if (v > TrendMaxValue || v < 0) return std::nullopt;

    if (auto column = UnfilteredColumn(state, settings, v)) return TTrendRow{std::to_string(issue), *column};

    // n is the highest ticked position in Qian. Qian {1,0,1,0,0} gives 3, so the three latest
    // prior values are compared.
    int n = 0;
    for (int j = 5; j >= 1 && n == 0; --j)
        if (settings.Qian[j - 1]) n = j;
    if (n == 0) return std::nullopt;

    auto& w = state.PriorValueWindow;
    bool qualifies = true;
    // sh[0] must equal the latest prior value w[4], sh[1] the one before it, and so on, back n
    // values.
    for (int j = 1; j <= n; ++j)
        if (StrToInt(settings.sh[j - 1]) != w[5 - j]) qualifies = false;

    std::optional<TTrendRow> row;
    if (qualifies) {
        std::string column;
        switch (settings.Rule) {
        case TTrendRule::shuzhichk:
            column = QColumn(v % 22);
            break;
        case TTrendRule::yushuchk: {
            const int32_t divisor = StrToInt(settings.ysvcom);
            // A zero divisor raises before the modulo is taken.
            if (divisor == 0) throw EDivByZero("Division by zero");
            column = QColumn(v % divisor);
            break;
        }
        case TTrendRule::JIouchk:
            column = QColumn(v % 2);
            break;
        default:
            // The gap rules' cold bound is 100 rows when one value is matched and 1000 when more
            // are.
            column = CountGap(state, v, n == 1 ? 100 : 1000);
            break;
        }
        row = TTrendRow{std::to_string(issue), column};
    }
    // The window advances whether or not the row qualified, but only its last n entries move. With
    // n = 1 only w[4] is replaced, with n = 2 w[3] takes w[4] first, and with n = 5 all shift
    // left.
    for (int i = 5 - n; i < 4; ++i)
        w[i] = w[i + 1];
    w[4] = v;
    return row;
}

} // namespace zorvy
