/*
 * Keeps one gap counter per digit and sorts the digits a row counts as present into four classes
 * by how long each was absent. GapStep first advances every counter, then reads and resets the
 * counter of each present digit, so a digit present in consecutive rows reads 1 and lands in
 * chongv. xhRwLdisp reads the counters without stepping, so its thresholds sit one lower than
 * GapStep's.
 */
#include "datamodule/DigitGaps.h"

#include "engine/SerialFeatures.h"

namespace zorvy {

namespace {

// Absent digits only age. A digit present two rows back reaches 2 here and goes to Rev; one
// present six rows back reaches 6 and goes to lengv.
TGapColumns GapStep(TDigitGapCounters& counters, const std::array<bool, 10>& present) {
    for (int32_t& counter : counters)
        ++counter;
    TGapColumns columns;
    for (int digit = 0; digit < 10; ++digit) {
        if (!present[digit]) continue;
        const int32_t c = counters[digit];
        std::string& list = c == 1   ? columns.chongv
                            : c <= 3 ? columns.Rev
                            : c <= 5 ? columns.wenv
                                     : columns.lengv;
        list += static_cast<char>('0' + digit);
        list += ' ';
        counters[digit] = 0;
    }
    return columns;
}

} // namespace

TGapColumns xhRwLJsFn(TDigitGapCounters& counters, const std::string& serialText) {
    std::array<bool, 10> present{};
    for (char c : serialText)
        if (c >= '0' && c <= '9') present[c - '0'] = true;
    return GapStep(counters, present);
}

TGapColumns xh6wRwLJsFn(TDigitGapCounters& counters, const std::string& serialText, const std::string& key) {
    std::array<bool, 10> present{};
    // A character that is no digit marks nothing present, but every counter still advances in
    // GapStep.
    const int32_t digit = PositionDigitText(serialText, key)[0] - '0';
    if (digit >= 0 && digit <= 9) present[digit] = true;
    return GapStep(counters, present);
}

std::string xhRwLdisp(const TDigitGapCounters& counters) {
    std::string chong = "重:", re = "热:", wen = "温:", leng = "冷:";
    for (int digit = 0; digit < 10; ++digit) {
        const int32_t c = counters[digit];
        // Counters are already reset here, so 0 means present in the last stepped row; this
        // mirrors GapStep's classes shifted down by one.
        std::string& list = c == 0 ? chong : c <= 2 ? re : c <= 4 ? wen : leng;
        list += static_cast<char>('0' + digit);
        list += ' ';
    }
    return chong + re + wen + leng;
}

} // namespace zorvy
