/*
 * Maps each trend view to its position key and its column and kind counts, and computes a row's
 * view value by passing it to the evaluator for the view's family: serial, position or advanced.
 */
#include "datamodule/ViewKinds.h"

#include "engine/Evaluators.h"
#include "engine/SerialFeatures.h"

namespace zorvy {

std::string PositionKey(TTrendView view) {
    // The view's offset from gw picks its key. xh lies before gw and gets a negative offset, and
    // any offset outside PositionKeys gives the empty string.
    const int position = static_cast<int>(view) - static_cast<int>(TTrendView::gw);
    return position >= 0 && position < static_cast<int>(PositionKeys.size())
               ? std::string(PositionKeys[position])
               : std::string();
}

bool IsPositionView(TTrendView view) {
    // Every view other than xh and tb is a position view.
    return view != TTrendView::xh && view != TTrendView::tb;
}

int32_t FwColumnCount(TTrendView view) {
    return view == TTrendView::tb ? 21 : 16;
}

int KindCount(TTrendView view) {
    return view == TTrendView::xh   ? SerialKindCount
           : view == TTrendView::tb ? AdvancedKindCount
                                    : PositionKindCount;
}

int32_t SerialViewValue(int kind, int32_t n, const std::string& t, const std::string& edit2) {
    // Kinds 22 to 31 each count one digit in t: kind 25 counts the '3's, so t "3135" gives 2.
    if (kind >= 22 && kind <= 31)
        return CountDigitOccurrences(t, std::string(1, static_cast<char>('0' + kind - 22)));
    // All four kinds 32 to 35 give the same count, taken over the digit set in `edit2`.
    if (kind >= 32 && kind <= 35) return CountDigitsInSet(t, edit2);
    // Every remaining kind is passed to SerialTraitValue.
    return SerialTraitValue(kind, n, t);
}

int32_t PositionViewValue(int kind, int32_t n, const std::string& t, const std::string& key,
                          const TPrevPositionDigits& prev, const TDigitGapCounters& counters) {
    return PositionKindValue(kind, t, key, SerialFeature(n, key), prev[0], prev[1], prev[2], counters);
}

int32_t AdvancedViewValue(int kind, int32_t n, const TCombination& balls) {
    return TbConditionValue(kind, n, balls);
}

} // namespace zorvy
