/*
 * Calculates a trend view's rows one at a time, carrying the running state the rows share in the
 * calculator's members. BeginView must run before the first row of each opening, and rows must
 * arrive in ascending issue order. CalculateRow derives the view value, the digit gap columns and
 * the common columns, and for the position and advanced views it also feeds the trend-table
 * builder.
 */
#include "datamodule/ViewCalculator.h"

#include "engine/SerialFeatures.h"
#include "engine/SerialNumber.h"
#include "platform/rtl/Numbers.h"

#include <algorithm>

namespace zorvy {

void TViewCalculator::BeginView() {
    History = {};
    DigitGapCounters = {};
    PrevPositionDigits = {};
    Builder.TrendValueHistory = {};
    Builder.PriorValueWindow = {};
    // Last6Values is zeroed too, so a new opening never sees values from the previous one.
    Last6Values = {};
}

TViewRowColumns TViewCalculator::CalculateRow(TTrendView view, const TDrawRow& row,
                                              const TTrendWindowSettings& window,
                                              const TAnalysisSettings& analysis,
                                              const std::function<void(const TTrendRow&)>& appendTrendRow,
                                              const std::function<void()>& processMessages) {
    // n is the serial number of the row's balls and t is its decimal text; the feature evaluators
    // read one or both.
    const int32_t n = SerialNumber(row.Balls);
    const std::string t = std::to_string(n);
    const int32_t divisor = StrToInt(analysis.chusvcom);

    TViewRowColumns columns;
    int32_t& v = columns.ViewValue;
    auto feedTrendTable = [&] {
        if (!Builder.TrendBuildOn) return;
        // AddTrendRow sees TrendValueHistory as the previous rows left it. Only afterwards is this
        // row's value pushed onto the end, dropping the oldest.
        if (auto trendRow = AddTrendRow(Builder, analysis, false, v, row.Issue, processMessages))
            if (appendTrendRow) appendTrendRow(*trendRow);
        std::shift_left(Builder.TrendValueHistory.begin(), Builder.TrendValueHistory.end(), 1);
        Builder.TrendValueHistory[4] = v;
    };

    if (view == TTrendView::xh) {
        v = SerialViewValue(window.ComboBox1, n, t, window.Edit2);
        // The serial view never feeds the trend-table builder.
        columns.Gaps = xhRwLJsFn(DigitGapCounters, t);
    } else if (view == TTrendView::tb) {
        v = AdvancedViewValue(window.ComboBox1, n, row.Balls);
        columns.Gaps = xhRwLJsFn(DigitGapCounters, t);
        feedTrendTable();
    } else {
        const std::string key = PositionKey(view);
        // The value is computed from the previous rows' digits and counters before this row
        // changes them. PrevPositionDigits then takes this row's digit at [0] and drops the one
        // from three rows back.
        v = PositionViewValue(window.ComboBox1, n, t, key, PrevPositionDigits, DigitGapCounters);
        feedTrendTable();
        PrevPositionDigits = {SerialFeature(n, key), PrevPositionDigits[0], PrevPositionDigits[1]};
        columns.Gaps = xh6wRwLJsFn(DigitGapCounters, t, key);
    }
    columns.Common = CommonRowStep(History, row, v, divisor, FwColumnCount(view));

    // Shifting right drops the value from six rows back and frees index 0 for this row.
    std::shift_right(Last6Values.begin(), Last6Values.end(), 1);
    Last6Values[0] = v;
    return columns;
}

} // namespace zorvy
