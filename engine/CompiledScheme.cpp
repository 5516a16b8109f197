// Sections: number tables and zone combinations; compiling the conditions; tests that always pass, and the
//   order by cost; values and verdicts of one serial; verdicts of ten serials at once; evaluating a candidate.
#include "engine/CompiledScheme.h"

#include "engine/BallFeatures.h"
#include "engine/ValueKindFeatures.h"

#include <algorithm>
#include <bit>

namespace zorvy {

// ---- number tables and zone combinations ----

namespace {

// Sets bit d for each decimal digit d found in the text and ignores every other character, so
// repeats add nothing and empty text gives 0. For example, "307" gives bits 0, 3 and 7, which is
// 0x89.
uint16_t DigitMask(std::string_view text) {
    uint16_t mask = 0;
    for (char c : text)
        if (c >= '0' && c <= '9') mask |= static_cast<uint16_t>(1u << (c - '0'));
    return mask;
}

// Kaprekar steps of every four-digit start, computed once.
const std::array<int8_t, 10000>& KaprekarTable() {
    // Built on the first call and kept for the program's life as a function-local static. The
    // entry at x is KaprekarRoutineSteps(x), stored as int8_t.
    static const std::array<int8_t, 10000> table = [] {
        std::array<int8_t, 10000> steps{};
        for (int32_t x = 0; x < 10000; ++x)
            steps[x] = static_cast<int8_t>(KaprekarRoutineSteps(x));
        return steps;
    }();
    return table;
}

// Sisyphus passes of a number other than 123 by its counts of even and odd digits: every later pass
// depends only on them. Index [even][odd], even + odd = 1 .. 7.
const std::array<std::array<int8_t, 8>, 8>& SisyphusTable() {
    static const std::array<std::array<int8_t, 8>, 8> table = [] {
        std::array<std::array<int8_t, 8>, 8> passes{};
        for (int even = 0; even <= 7; ++even)
            for (int odd = 0; even + odd <= 7; ++odd) {
                // With no digits there is no number to test, so cell [0][0] stays 0.
                if (even + odd == 0) continue;
                int32_t n = 0; // odd ones then even twos: a number with these counts, never 123
                for (int i = 0; i < odd; ++i)
                    n = n * 10 + 1;
                for (int i = 0; i < even; ++i)
                    n = n * 10 + 2;
                // For example, even 2 and odd 1 build 122. Its passes stand for every other serial
                // with two even digits and one odd digit.
                passes[even][odd] = static_cast<int8_t>(SisyphusSteps(n));
            }
        return passes;
    }();
    return table;
}

// The four digits a Kaprekar condition starts from, for a serial of 1,002 or more.
int32_t KaprekarStart(int32_t n, int mode) {
    // For 1234567, mode 0 gives 1234, mode 1 gives 2345 and mode 2 gives 4567. A five-digit serial
    // gives 0 in mode 1, and a four-digit serial is its own start in mode 0.
    switch (mode) {
    case 0: // q4: the first four digits
        return n >= 1000000 ? n / 1000 : n >= 100000 ? n / 100 : n >= 10000 ? n / 10 : n;
    case 1: // z4: the second to fifth digits of a six- or seven-digit serial
        return n >= 1000000 ? n % 1000000 / 100 : n >= 100000 ? n % 100000 / 10 : 0;
    default: // h4: the last four digits
        return n % 10000;
    }
}

// Steps of the halving search for the serial among all serials: all of them, and the upward ones.
std::array<int32_t, 2> SerialBisection(int32_t target) {
    // The search runs over 0 .. CombinationCount + 1. It stops when the midpoint hits the target
    // or the interval is one wide. steps[1] counts only the moves that raise `low`, and a target
    // that equals the first midpoint takes {0, 0}.
    int32_t low = 0, high = CombinationCount + 1, middle = (low + high) / 2;
    std::array<int32_t, 2> steps = {0, 0};
    while (middle != target && high - low > 1) {
        ++steps[0];
        if (middle > target) {
            high = middle;
        } else {
            low = middle;
            ++steps[1];
        }
        middle = (low + high) / 2;
    }
    return steps;
}

// A combination with the given zone counts (7 * first + second, the rest in the third zone).
TCombination ZoneCombination(int32_t zoneCode) {
    // For zoneCode 15, first is 2 and second is 1, which gives balls 1, 2, 14, 26, 27 and 28.
    const int first = zoneCode / 7, second = zoneCode % 7;
    TCombination balls{};
    for (int i = 0; i < 6; ++i)
        balls[i] = static_cast<int16_t>(i < first ? 1 + i : i < first + second ? 12 + i : 23 + i);
    return balls;
}

} // namespace

// ---- compiling the conditions ----

TBallCodes BallCodesOf(const TCombination& balls) {
    // Folds the six balls into the codes place by place, starting from NoBalls. The block loops
    // build the same codes one ball at a time.
    TBallCodes codes = NoBalls;
    for (int place = 0; place < 6; ++place)
        codes = AddBall(codes, place, balls[place]);
    return codes;
}

TCompiledScheme::TSerialTest TCompiledScheme::MakeSerialTest(TKind kind, int condition, uint16_t arg,
                                                             const TConditionRecord& record,
                                                             std::string_view list) const {
    // Judges every value below SmallValues once into two bit masks, so Judge needs no list lookup
    // for small values. The shifts need SmallValues to be at most 64.
    TSerialTest test{kind, static_cast<int16_t>(condition), arg, 0, 0, TCompiledTest(record.Marks(), list)};
    for (int32_t v = 0; v < SmallValues; ++v) {
        try {
            if (test.Test.Passes(v)) test.PassMask |= uint64_t{1} << v;
        } catch (...) { // an error is a verdict of its own, raised when a combination meets it
            test.ErrorMask |= uint64_t{1} << v;
        }
    }
    return test;
}

// ordered_ gets the tests in the order the evaluators check them: banker, custom, the three serial
// families, the six positions, then the tb serial tests. The tb tests that depend on one ball code
// go to ballTests_ and are checked after every serial test passes.
TCompiledScheme::TCompiledScheme(const TEvalState& state) {
    const bool checkMode = state.CheckModeOn;
    bool mayRaise = false;
    if (BankerTestActive(state)) {
        bankerDigits_ = DigitMask(state.BankerDigits);
        // Judge passes a serial when the number of distinct banker digits it holds equals half the
        // length of the banker text. For example, "1357" asks for exactly 2 of those digits.
        bankerHalf_ = static_cast<int>(state.BankerDigits.size() / 2);
        // This entry has no masks, and OrderedVerdict reports its Condition, RejectedByBanker,
        // when it fails.
        ordered_.push_back({TKind::Banker, RejectedByBanker, 0, 0, 0, {}});
    }
    for (int position = 0; position < 6; ++position)
        selectedDigits_[position] = DigitMask(state.SelectedDigits[position]);
    // A failing custom test reports RejectedSilently, which the check-mode log skips.
    if (state.customwzchk) ordered_.push_back({TKind::Custom, RejectedSilently, 0, 0, 0, {}});

    // The list is indexed by condition - XhtzFirst. Gap reads Arg as k - 14, so the five Gap
    // entries at k = 15 .. 19 measure gaps 1 .. 5.
    static constexpr TKind xhtzKinds[] = {
        TKind::Serial,      TKind::Sum,           TKind::Length,   TKind::Repeated,     TKind::Distinct,
        TKind::Segment,     TKind::Even,          TKind::Steps,    TKind::FirstEqual,   TKind::Segment5,
        TKind::OddEvenType, TKind::RemainderType, TKind::BigCount, TKind::BigSmallType, TKind::GapType,
        TKind::Gap,         TKind::Gap,           TKind::Gap,      TKind::Gap,          TKind::Gap,
        TKind::BinaryOnes,  TKind::BinaryZeros};
    for (ConditionFamily family : {cfBianma1, cfBianma2, cfBianma3}) {
        if (!state.FamilyFlags[family]) continue;
        for (int condition : FamilyTable()[family].Members) {
            if (!state.Checked[condition]) continue;
            const TConditionRecord& record = state.ConditionRecords[condition];
            // Conditions below XhtzFirst count one digit, with the digit in Arg. Those at or above
            // XhbhFirst count the digits of a set, with the set as a DigitMask in Arg, and their
            // list is "-1".
            if (condition < XhtzFirst) {
                ordered_.push_back(MakeSerialTest(TKind::Count, condition,
                                                  static_cast<uint16_t>(condition - XhxFirst), record,
                                                  record.ValueList));
            } else if (condition >= XhbhFirst) {
                ordered_.push_back(
                    MakeSerialTest(TKind::DigitSet, condition, DigitMask(DigitSetOf(record)), record, "-1"));
            } else {
                const int k = condition - XhtzFirst;
                ordered_.push_back(MakeSerialTest(xhtzKinds[k], condition, static_cast<uint16_t>(k - 14),
                                                  record, record.ValueList));
            }
        }
    }

    // Each position's family is judged once per digit. Judge then reads one table entry instead of
    // checking conditions.
    for (int position = 0; position < 6; ++position) {
        const ConditionFamily family = static_cast<ConditionFamily>(cfGw + position);
        // An unflagged family passes every digit and adds no Position entry to ordered_.
        if (!state.FamilyFlags[family]) {
            positionVerdict_[position].fill(Passed);
            continue;
        }
        for (int digit = 0; digit <= 9; ++digit) {
            // Any text with the digit at this position stands for every serial that has it there.
            std::string text(position + 1, '0');
            text[0] = static_cast<char>('0' + digit);
            int16_t verdict = Passed;
            for (int condition : FamilyTable()[family].Members) {
                if (!state.Checked[condition]) continue;
                // Conditions of a position family cycle through PositionKinds kinds.
                const int kind = (condition - PositionFirst) % PositionKinds;
                const int32_t value = PositionConditionValue(kind, position, text, state.DrawContext);
                try {
                    if (!CheckCondition(value, state.ConditionRecords[condition].Marks(),
                                        state.ConditionRecords[condition].ValueList))
                        verdict = static_cast<int16_t>(condition);
                } catch (...) { // an error is a verdict of its own, raised when a serial meets it
                    verdict = RaisesError;
                    positionError_[position][digit] = std::current_exception();
                    mayRaise = true;
                }
                // Stopping at the first failing or raising condition keeps the verdict, and any
                // stored error, in family order.
                if (verdict != Passed) break;
            }
            positionVerdict_[position][digit] = verdict;
        }
        // The Condition field stays 0 because the verdict of a failed Position entry is read from
        // positionVerdict_.
        ordered_.push_back({TKind::Position, 0, static_cast<uint16_t>(position), 0, 0, {}});
    }

    for (ConditionFamily family : {cfTb1, cfTb2}) {
        if (!state.FamilyFlags[family]) continue;
        for (int condition : FamilyTable()[family].Members) {
            if (!state.Checked[condition]) continue;
            const TConditionRecord& record = state.ConditionRecords[condition];
            // The first six tb conditions depend on the whole serial. The rest depend on a single
            // ball code.
            const int tb = condition - TbFirst;
            if (tb < 6) {
                static constexpr TKind tbKinds[] = {TKind::KaprekarQ4,  TKind::KaprekarZ4,
                                                    TKind::KaprekarH4,  TKind::Sisyphus,
                                                    TKind::BisectionDs, TKind::BisectionBs};
                ordered_.push_back(MakeSerialTest(tbKinds[tb], condition, 0, record, record.ValueList));
                continue;
            }
            // The value is a function of one ball code: judge every code once.
            const TCompiledTest test(record.Marks(), record.ValueList);
            // tb 6 and 7 use code 0, tb 8 and 9 use code 1, tb 10 uses code 4, tb 11 uses code 5,
            // tb 12 and 13 use code 2, and later tb use code 3.
            const int code = tb == 10 ? 4 : tb == 11 ? 5 : tb <= 7 ? 0 : tb <= 9 ? 1 : tb <= 13 ? 2 : 3;
            // The table size is the number of values that code can take: 200 sums, 49 zone codes,
            // and 65 or 730 for the others.
            const int32_t codes = code == 4 ? 200 : code == 5 ? 49 : code == 0 || code == 2 ? 65 : 730;
            TBallTest ballTest{static_cast<int16_t>(condition), code, std::vector<int8_t>(codes), nullptr};
            for (int32_t c = 0; c < codes; ++c) {
                int32_t value = 0;
                if (code == 4) {
                    TCombination sum{};
                    sum[0] = static_cast<int16_t>(c); // a combination with this ball sum
                    value = SumBandClass(sum);
                } else if (code == 5) {
                    value = ZoneRatioClass(ZoneCombination(c));
                } else {
                    // An even tb judges with "ds" and an odd tb with "bs", over codes - 1.
                    value = BisectionSteps(codes - 1, c, tb % 2 == 0 ? "ds" : "bs");
                }
                try {
                    // A verdict of 1 passes, 0 fails and 2 raises. Evaluate and RaiseFor rethrow
                    // Error for a code whose verdict is 2.
                    ballTest.Verdicts[c] = test.Passes(value) ? 1 : 0;
                } catch (...) { // an error is a verdict of its own, raised when a combination meets it
                    ballTest.Verdicts[c] = 2;
                    ballTest.Error = std::current_exception();
                    mayRaise = true;
                }
            }
            ballTests_.push_back(std::move(ballTest));
        }
    }
    // A test that passes every value it can take changes no verdict.
    std::erase_if(ordered_, [](const TSerialTest& test) { return AlwaysPasses(test); });
    std::erase_if(ballTests_, [](const TBallTest& test) { return AlwaysPasses(test); });
    // mayRaise also covers values above SmallValues, which Judge tests through the compiled list.
    for (const TSerialTest& test : ordered_)
        mayRaise = mayRaise || test.ErrorMask != 0 || test.Test.MayRaise();
    // Both tables are built now, so that the first serial judged does not build them.
    KaprekarTable();
    SisyphusTable();

    // Only the first failing condition of a candidate is ever reported, and only in check mode; an
    // error must come from the first test that raises. Otherwise the order is free.
    inOrder_ = checkMode || mayRaise;
    // fast_ and allowedDigits_ are filled only here. DecadePassMask relies on them, so it serves
    // only schemes that are not in order.
    if (!inOrder_) SortByCost();
}

// ---- tests that always pass, and the order by cost ----

bool TCompiledScheme::AlwaysPasses(const TSerialTest& test) {
    // The largest value of each kind over all serials (the smallest is 0); 0 for the kinds that cannot
    // be told from their value mask.
    static constexpr int largest[] = {0, 0, 0, 7, 63, 7,  7, 7, 10, 18, 7, 6, 10, 8, 9,
                                      7, 8, 8, 9, 20, 20, 7, 0, 7,  7,  7, 3, 20, 20};
    // Keeps the table in step with the number of kinds.
    static_assert(std::size(largest) == static_cast<size_t>(TKind::BisectionBs) + 1);
    const int top = largest[static_cast<int>(test.Kind)];
    if (top == 0) return false;
    // Sets bits 0 .. top. For top 7 this is 255. For top 63, 2 << 63 wraps to 0 in unsigned
    // arithmetic, so the mask becomes all 64 bits.
    const uint64_t values = (uint64_t{2} << top) - 1;
    return (test.PassMask & values) == values;
}

// Checks only the codes a combination of six balls from 1 .. 33 can produce, then tests every one
// of them.
bool TCompiledScheme::AlwaysPasses(const TBallTest& test) {
    const auto passes = [&](int32_t code) { return test.Verdicts[static_cast<size_t>(code)] == 1; };
    switch (test.Code) {
    case 4:
        // Six distinct balls add up to at least 1 + 2 + ... + 6 = 21 and at most 28 + 29 + ... +
        // 33 = 183.
        for (int32_t sum = 21; sum <= 183; ++sum)
            if (!passes(sum)) return false;
        return true;
    case 5:
        // A zone code is 7 * first + second, and only pairs with first + second up to six describe
        // six balls.
        for (int first = 0; first <= 6; ++first)
            for (int second = 0; first + second <= 6; ++second)
                if (!passes(first * 7 + second)) return false;
        return true;
    default:
        // Code 0 is left out of the check, so its verdict never keeps a test.
        for (int32_t code = 1; code < static_cast<int32_t>(test.Verdicts.size()); ++code)
            if (!passes(code)) return false;
        return true;
    }
}

void TCompiledScheme::SortByCost() {
    for (int position = 0; position < 6; ++position) {
        // 0x3FF lets all ten digits through. Each digit whose position verdict is not Passed is
        // then removed, so fast_ needs no Position entries.
        allowedDigits_[position] = 0x3FF;
        for (int digit = 0; digit <= 9; ++digit)
            if (positionVerdict_[position][digit] != Passed) allowedDigits_[position] &= ~(1u << digit);
    }
    std::vector<TSerialDigits> samples;
    // A fixed stride of serials from 1 gives a sample that is the same on every run.
    for (int32_t n = 1; n <= CombinationCount; n += 541)
        samples.push_back(SplitSerial(n));
    std::vector<std::pair<double, TSerialTest>> weighed;
    for (const TSerialTest& test : ordered_) {
        if (test.Kind == TKind::Position) continue;
        // The custom test is folded into allowedDigits_ too, so it costs nothing per decade.
        if (test.Kind == TKind::Custom) {
            for (int position = 0; position < 6; ++position)
                allowedDigits_[position] &= selectedDigits_[position];
            continue;
        }
        // Cost per rejection: the test's rough cost over the share of a sample of serials it rejects.
        int rejected = 0;
        for (const TSerialDigits& sample : samples)
            rejected += Judge(test, sample) != jPass;
        // Kinds declared at or after KaprekarQ4, other than the two bisections, cost 4.
        const double cost = test.Kind == TKind::BisectionDs || test.Kind == TKind::BisectionBs ? 20
                            : test.Kind == TKind::Steps || test.Kind == TKind::FirstEqual ||
                                    test.Kind == TKind::Gap || test.Kind >= TKind::KaprekarQ4
                                ? 4
                                : 1;
        // The 0.5 keeps a test that rejects no sample from dividing by zero. For example, cost 4
        // with 7 samples rejected weighs 4 / 7.5 ≈ 0.53, while cost 1 with none rejected weighs 2.
        // The lighter test runs first.
        weighed.emplace_back(cost / (rejected + 0.5), test);
    }
    // A stable sort keeps constructor order among equal weights.
    std::stable_sort(weighed.begin(), weighed.end(),
                     [](const auto& x, const auto& y) { return x.first < y.first; });
    for (auto& [weight, test] : weighed)
        fast_.push_back(std::move(test));
}

// ---- values and verdicts of one serial ----

int32_t TCompiledScheme::Value(const TSerialTest& test, const TSerialDigits& s) const {
    switch (test.Kind) {
    case TKind::Count:
        return s.Count[test.Arg];
    case TKind::Sum:
        return s.Sum;
    case TKind::Length:
        return s.Length;
    case TKind::Repeated:
        return s.Repeated;
    case TKind::Distinct:
        return s.Length - s.Repeated;
    case TKind::Segment:
        return SerialSegment(s.N);
    case TKind::Segment5:
        return SerialSegment5(s.N);
    case TKind::Even:
        return s.EvenCount;
    case TKind::Steps:
        return NeighbourStepCount(s);
    case TKind::FirstEqual:
        return FirstEqualNeighbour(s);
    case TKind::OddEvenType:
        return OddEvenTypeOf(s);
    case TKind::RemainderType:
        return RemainderTypeOf(s);
    case TKind::BigCount:
        return BigDigitCountOf(s);
    case TKind::BigSmallType:
        return BigSmallTypeOf(s);
    case TKind::GapType:
        return GapTypeOf(s);
    case TKind::Gap:
        return AdjacentDigitGapOf(s, test.Arg);
    case TKind::BinaryOnes:
        return BinaryOnesBelowLeading(s.N);
    case TKind::BinaryZeros:
        return BinaryZerosBelowLeading(s.N);
    case TKind::DigitSet: {
        int32_t count = 0;
        // Adds the count of each set digit that appears in the serial. For serial 1123 and the set
        // {1, 3}, the value is 2 + 1 = 3.
        for (uint16_t digits = s.Present & test.Arg; digits != 0; digits &= digits - 1)
            count += s.Count[std::countr_zero(digits)];
        return count;
    }
    case TKind::Serial:
        return s.N;
    case TKind::KaprekarQ4:
    case TKind::KaprekarZ4:
    case TKind::KaprekarH4:
        // Serials below 1002 take 0 steps. The kind's distance from KaprekarQ4 selects the start
        // mode.
        return s.N < 1002 ? 0
                          : KaprekarTable()[KaprekarStart(s.N, static_cast<int>(test.Kind) -
                                                                   static_cast<int>(TKind::KaprekarQ4))];
    case TKind::Sisyphus:
        // The odd digits are the ones that are not even: Length - EvenCount.
        return s.N == 123 ? 0 : SisyphusTable()[s.EvenCount][s.Length - s.EvenCount];
    case TKind::BisectionDs:
        return SerialBisection(s.N)[1];
    case TKind::BisectionBs:
        return SerialBisection(s.N)[0];
    default:
        return 0;
    }
}

// Banker, Custom and Position are decided without a value. For other kinds, small values are read
// from the precomputed masks, and larger ones go through the compiled list, where a raised error
// becomes jRaise.
TCompiledScheme::TJudgement TCompiledScheme::Judge(const TSerialTest& test, const TSerialDigits& s) const {
    switch (test.Kind) {
    case TKind::Banker:
        // Counts distinct banker digits present in the serial against the required half.
        return std::popcount(static_cast<uint16_t>(s.Present & bankerDigits_)) == bankerHalf_ ? jPass : jFail;
    case TKind::Custom:
        for (int position = 5; position >= 0; --position)
            if (!(selectedDigits_[position] >> s.Right[position] & 1)) return jFail;
        return jPass;
    case TKind::Position: {
        const int16_t verdict = positionVerdict_[test.Arg][s.Right[test.Arg]];
        return verdict == Passed ? jPass : verdict == RaisesError ? jRaise : jFail;
    }
    default:
        break;
    }
    const int32_t value = Value(test, s);
    if (value >= 0 && value < SmallValues) {
        if (test.PassMask >> value & 1) return jPass;
        return test.ErrorMask >> value & 1 ? jRaise : jFail;
    }
    try {
        return test.Test.Passes(value) ? jPass : jFail;
    } catch (...) { // the caller raises the error again for the combination that meets it
        return jRaise;
    }
}

// Returns the verdict of the first test in ordered_ that does not pass, or RaisesError if that
// test raises.
int16_t TCompiledScheme::OrderedVerdict(const TSerialDigits& s) const {
    for (const TSerialTest& test : ordered_) {
        switch (Judge(test, s)) {
        case jPass:
            continue;
        case jRaise:
            return RaisesError;
        case jFail:
            // A failed Position reports the failing condition stored for that digit. Other tests
            // report their Condition, which is RejectedByBanker for banker and RejectedSilently
            // for custom.
            return test.Kind == TKind::Position ? positionVerdict_[test.Arg][s.Right[test.Arg]]
                                                : test.Condition;
        }
    }
    return Passed;
}

// ---- verdicts of ten serials at once ----

uint16_t TCompiledScheme::DecadeMask(const TSerialTest& test, const TSerialDigits& tens,
                                     uint16_t units) const {
    // `even` holds digits 0, 2, 4, 6 and 8, `odd` holds 1, 3, 5, 7 and 9, and `big` holds 5 .. 9.
    constexpr uint16_t all = 0x3FF, even = 0x155, odd = 0x2AA, big = 0x3E0;
    // All units when the value passes, none otherwise.
    const auto pass = [&](int32_t value) -> uint16_t {
        if (value >= 0 && value < SmallValues) return test.PassMask >> value & 1 ? all : 0;
        return test.Test.Passes(value) ? all : 0;
    };
    // The units in `where` take the value `in`, the others `out`.
    const auto split = [&](uint16_t where, int32_t in, int32_t out) -> uint16_t {
        return static_cast<uint16_t>((pass(in) & where) | (pass(out) & ~where & all));
    };
    // The units digit adds one digit to the tens.
    const int length = tens.Length + 1;
    switch (test.Kind) {
    case TKind::Banker: {
        // A unit passes if it adds the one banker digit still needed, or if it adds no new banker
        // digit when the count is already right. For banker "1357" and tens 13, found is 2 and
        // adds is {5, 7}, so every unit except 5 and 7 passes.
        const int found = std::popcount(static_cast<uint16_t>(tens.Present & bankerDigits_));
        const uint16_t adds = bankerDigits_ & ~tens.Present;
        return static_cast<uint16_t>(
            ((found + 1 == bankerHalf_ ? adds : 0) | (found == bankerHalf_ ? ~adds : 0)) & all);
    }
    case TKind::Count:
        // Only the unit equal to the counted digit raises the count.
        return split(static_cast<uint16_t>(1u << test.Arg), tens.Count[test.Arg] + 1, tens.Count[test.Arg]);
    case TKind::Sum:
        // Shifting by tens.Sum puts the verdict of sum tens.Sum + u at bit u. For example,
        // tens.Sum 12 reads bits 12 .. 21.
        return tens.Sum + 9 < SmallValues ? static_cast<uint16_t>(test.PassMask >> tens.Sum & all) : 0;
    case TKind::Length:
        return pass(length);
    case TKind::Repeated:
    case TKind::Distinct: {
        uint16_t once = 0;
        // A unit repeats a digit the tens hold exactly once, and so raises Repeated by one. Any
        // other unit leaves Repeated unchanged.
        for (int d = 0; d <= 9; ++d)
            once |= static_cast<uint16_t>((tens.Count[d] == 1) << d);
        return test.Kind == TKind::Repeated ? split(once, tens.Repeated + 1, tens.Repeated)
                                            : split(once, length - tens.Repeated - 1, length - tens.Repeated);
    }
    case TKind::Even:
        // An even unit raises the even count by one.
        return split(even, tens.EvenCount + 1, tens.EvenCount);
    case TKind::OddEvenType:
    case TKind::GapType: {
        TSerialDigits s = tens;
        // The unit's parity enters as the new lowest bit of OddMask. Each type is computed once
        // for an odd unit and once for an even one.
        s.OddMask = static_cast<uint8_t>(tens.OddMask << 1 | 1);
        const int32_t withOdd = test.Kind == TKind::GapType ? GapTypeOf(s) : OddEvenTypeOf(s);
        s.OddMask = static_cast<uint8_t>(tens.OddMask << 1);
        return split(odd, withOdd, test.Kind == TKind::GapType ? GapTypeOf(s) : OddEvenTypeOf(s));
    }
    case TKind::BigSmallType: {
        TSerialDigits s = tens;
        // The unit enters BigMask the same way, as big or small.
        s.BigMask = static_cast<uint8_t>(tens.BigMask << 1 | 1);
        const int32_t withBig = BigSmallTypeOf(s);
        s.BigMask = static_cast<uint8_t>(tens.BigMask << 1);
        return split(big, withBig, BigSmallTypeOf(s));
    }
    case TKind::BigCount:
        // A unit from 5 to 9 adds one big digit.
        return split(big, BigDigitCountOf(tens) + 1, BigDigitCountOf(tens));
    case TKind::RemainderType: {
        uint16_t mask = 0;
        for (int r = 0; r < 3; ++r) {
            TSerialDigits s = tens;
            // The unit's remainder r is appended to RemainderSum. 0x249 marks units 0, 3, 6 and 9,
            // so shifting it by r selects the units with u % 3 == r.
            s.RemainderSum = tens.RemainderSum * 3 + r;
            mask |= static_cast<uint16_t>(pass(RemainderTypeOf(s)) & (0x249 << r));
        }
        return mask;
    }
    case TKind::Steps: {
        const int32_t steps = NeighbourStepCount(tens);
        // A serial of one digit has no neighbour for its unit to step from.
        if (tens.Length == 0) return pass(steps);
        const int r = tens.Right[0];
        // The units next to the last tens digit r, which are r - 1 and r + 1, add a step. Shifting
        // right drops r - 1 when r is 0, and `all` drops bit 10 when r is 9. For r = 4, units 3
        // and 5 are set.
        const uint16_t neighbours = static_cast<uint16_t>(((1u << (r + 1)) | (1u << r >> 1)) & all);
        return split(neighbours, steps + 1, steps);
    }
    case TKind::FirstEqual: {
        const int32_t first = FirstEqualNeighbour(tens);
        // A value other than 10 found in the tens stays the same whatever the unit. Otherwise only
        // a unit equal to the last tens digit r yields r.
        if (first != 10 || tens.Length == 0) return pass(first);
        const int r = tens.Right[0];
        return split(static_cast<uint16_t>(1u << r), r, 10);
    }
    case TKind::Gap:
        // A gap inside the tens does not depend on the unit, and a gap beyond the serial's length
        // is 0. Only a gap ending at the unit is judged unit by unit.
        if (test.Arg < tens.Length) return pass(AdjacentDigitGapOf(tens, test.Arg));
        if (test.Arg > tens.Length || tens.Length == 0) return pass(0);
        break;
    case TKind::DigitSet: {
        int32_t count = 0;
        for (uint16_t digits = tens.Present & test.Arg; digits != 0; digits &= digits - 1)
            count += tens.Count[std::countr_zero(digits)];
        // A unit in the set adds one to the count.
        return split(test.Arg, count + 1, count);
    }
    case TKind::Segment:
    case TKind::Segment5: {
        const auto segment = test.Kind == TKind::Segment ? SerialSegment : SerialSegment5;
        const int32_t low = segment(tens.N * 10), high = segment(tens.N * 10 + 9);
        // When the decade's first and last serial share a segment, the whole decade takes one
        // verdict.
        if (low == high) return pass(low);
        break;
    }
    case TKind::Sisyphus:
        // Decade 12 holds serials 120 .. 129, and 123 has its own value of 0.
        if (tens.N == 12) break; // 123 lies in this decade
        // An even unit moves the table index to [even + 1][odd], and an odd unit to [even][odd +
        // 1].
        return split(even, SisyphusTable()[tens.EvenCount + 1][length - tens.EvenCount - 1],
                     SisyphusTable()[tens.EvenCount][length - tens.EvenCount]);
    default:
        break;
    }
    // Unit by unit.
    uint16_t mask = 0;
    // Judges only the requested units, each as the full serial.
    for (; units != 0; units &= units - 1) {
        const int u = std::countr_zero(units);
        if (Judge(test, WithUnits(tens, u)) == jPass) mask |= static_cast<uint16_t>(1u << u);
    }
    return mask;
}

uint16_t TCompiledScheme::DecadePassMask(const TSerialDigits& tens) const {
    // The tens digits are those of every serial of the decade at the next position up.
    for (int position = 1; position < 6; ++position)
        if (!(allowedDigits_[position] >> tens.Right[position - 1] & 1)) return 0;
    uint16_t units = allowedDigits_[0];
    // fast_ is sorted by cost per rejection, so cheap, selective tests empty `units` early.
    for (const TSerialTest& test : fast_) {
        if (units == 0) break;
        units &= DecadeMask(test, tens, units);
    }
    return units;
}

void TCompiledScheme::DecadeVerdicts(const TSerialDigits& tens, TDecadeVerdicts& verdicts) const {
    // In order, each unit must carry the verdict of the first test it fails, so tests run one
    // after another, each only on the units still alive.
    if (inOrder_) {
        // Test by test in the evaluators' order, each on the units still alive: a unit's verdict is the
        // first test it fails.
        verdicts.fill(Passed);
        uint16_t alive = 0x3FF;
        const auto reject = [&](uint16_t units, int16_t verdict) {
            // Units rejected by an earlier test keep their first verdict.
            units &= alive;
            alive &= static_cast<uint16_t>(~units);
            for (; units != 0; units &= units - 1)
                verdicts[std::countr_zero(units)] = verdict;
        };
        for (const TSerialTest& test : ordered_) {
            if (alive == 0) return;
            // Positions above the units read a digit of the tens, so the whole decade shares the
            // verdict.
            if (test.Kind == TKind::Position && test.Arg > 0) {
                reject(positionVerdict_[test.Arg][tens.Right[test.Arg - 1]] == Passed ? 0 : alive,
                       positionVerdict_[test.Arg][tens.Right[test.Arg - 1]]);
            } else if (test.Kind == TKind::Position) {
                for (int u = 0; u <= 9; ++u)
                    if (positionVerdict_[0][u] != Passed)
                        reject(static_cast<uint16_t>(1u << u), positionVerdict_[0][u]);
            } else if (test.Kind == TKind::Custom) {
                bool tensSelected = true;
                for (int position = 1; position < 6; ++position)
                    tensSelected =
                        tensSelected && (selectedDigits_[position] >> tens.Right[position - 1] & 1);
                // If a tens digit is not selected, every live unit is rejected. Otherwise only
                // units outside selectedDigits_[0] are rejected.
                reject(tensSelected ? static_cast<uint16_t>(~selectedDigits_[0] & 0x3FF) : alive,
                       RejectedSilently);
            } else if (test.ErrorMask != 0 || test.Test.MayRaise()) {
                for (uint16_t units = alive; units != 0; units &= units - 1) {
                    const int u = std::countr_zero(units);
                    const TJudgement judgement = Judge(test, WithUnits(tens, u));
                    if (judgement != jPass)
                        reject(static_cast<uint16_t>(1u << u),
                               judgement == jRaise ? RaisesError : test.Condition);
                }
            } else {
                reject(static_cast<uint16_t>(~DecadeMask(test, tens, alive) & 0x3FF), test.Condition);
            }
        }
        return;
    }
    // Out of order, the reason for a rejection is never reported, so all that matters is whether a
    // unit passes.
    const uint16_t units = DecadePassMask(tens);
    for (int u = 0; u <= 9; ++u)
        verdicts[u] = units >> u & 1 ? Passed : RejectedSilently;
}

// ---- evaluating a candidate ----

void TCompiledScheme::RaiseFor(const TSerialDigits& s, const TBallCodes& codes) const {
    // Finds the first serial test in order that raises for this serial and throws its error. A
    // Position test rethrows its stored exception, and any other test repeats the call that
    // raised.
    for (const TSerialTest& test : ordered_) {
        if (Judge(test, s) != jRaise) continue;
        if (test.Kind == TKind::Position) std::rethrow_exception(positionError_[test.Arg][s.Right[test.Arg]]);
        test.Test.Passes(Value(test, s)); // raises
    }
    // Ball tests come after every serial test, as in Evaluate.
    for (const TBallTest& test : ballTests_)
        if (test.Verdicts[codes[test.Code]] == 2) std::rethrow_exception(test.Error);
    std::terminate(); // a verdict of RaisesError always has a raising test
}

// Serial tests decide first, and a raising verdict throws through RaiseFor. Only a passed serial
// goes on to the ball tests, in constructor order, where the first failure returns its condition
// and a raising code rethrows.
int TCompiledScheme::Evaluate(const TSerialDigits& s, const TCombination& balls) const {
    const TBallCodes codes = BallCodesOf(balls);
    const int16_t verdict = OrderedVerdict(s);
    if (verdict == RaisesError) RaiseFor(s, codes);
    if (verdict != Passed) return verdict;
    for (const TBallTest& test : ballTests_) {
        const int8_t verdict = test.Verdicts[codes[test.Code]];
        if (verdict == 0) return test.Condition;
        if (verdict == 2) std::rethrow_exception(test.Error);
    }
    return Passed;
}

// The strings are statics, so the reference returned stays valid. Codes other than
// RejectedByBanker and the condition indices get an empty string.
const std::string& TCompiledScheme::Message(int code) {
    static const std::string banker = BankerFailureMessage;
    static const std::string none;
    if (code == RejectedByBanker) return banker;
    if (code >= 0 && code < ConditionCount) return ConditionTable()[code].Message;
    return none;
}

} // namespace zorvy
