/*
 * Tests the condition table and the filter engine's loading of ticked conditions. ConditionTable
 * and FamilyTable fix each condition's stem, caption, family and error message, and ConditionIndex
 * finds a condition by its exact stem. FnFilterCheck reads every ticked condition's text into its
 * ConditionRecord's seven marks and value list. It also counts the ticks per family in GroupCounts
 * and rewrites the family flags, and it stops at the first malformed number. sixbmJsPro turns the
 * digit buttons into per-position digit strings and writes the count of allowed serials to the
 * host's Zongshu label, which TRecordingHost keeps for checking.
 */
#include "engine/FilterRun.h"

#include "platform/rtl/Exceptions.h"
#include "tests/engine/RecordingHost.h"

#include <gtest/gtest.h>

namespace zorvy {
namespace {

// Lookup matches the stem's exact case: the ninth tb condition is stored as Tb9, so tb9 finds
// nothing, while the last condition is tb16.
TEST(ConditionTable, StemsFamiliesAndMessages) {
    const auto& table = ConditionTable();
    EXPECT_EQ(table[0].Stem, "xhx0");
    EXPECT_EQ(table[XhtzFirst].Stem, "xhtz1");
    EXPECT_EQ(table[XhbhFirst + 3].Stem, "xhbh4");
    EXPECT_EQ(table[PositionFirst].Stem, "gw1");
    EXPECT_EQ(table[TbFirst - 1].Stem, "sww19");
    EXPECT_EQ(table[ConditionCount - 1].Stem, "tb16");
    EXPECT_EQ(ConditionIndex("Tb9"), TbFirst + 8);
    EXPECT_EQ(ConditionIndex("tb9"), -1);
    // One or more samples from each family, with mixed-case stems among them.
    const struct {
        const char* stem;
        const char* caption;
        ConditionFamily family;
        const char* message;
    } rows[] = {{"xhx3", "含3个数", cfBianma3, "六位包含3个数错误"},
                {"xhtz4", "同字个数", cfBianma1, "六码同字个数度错误"},
                {"xhbh3", "包含3", cfBianma1, "六位包含0-9(3)错误"},
                {"xhtz15", "间距类型", cfBianma2, "六位间距类型错误"},
                {"gw1", "值", cfGw, "个位值错误"},
                {"sw14", "水仙花数", cfSw, "十位综合值1错误"},
                {"ww9", "五行值", cfWw, "万位五行错误"},
                {"sww7", "热温冷值", cfSww, "十万热温冷值错误"},
                {"sww19", "动态右斜值", cfSww, "十万位动态右斜值错误"},
                {"tb4", "西西弗斯", cfTb1, "西西弗斯错误"},
                {"Tb12", "自幂组合", cfTb2, "自幂组合错误"},
                {"tb16", "矩阵组合4", cfTb2, "矩阵组合4错误"}};
    for (const auto& row : rows) {
        const TConditionInfo& info = table.at(ConditionIndex(row.stem));
        EXPECT_EQ(info.Caption, row.caption) << row.stem;
        EXPECT_EQ(info.Family, row.family) << row.stem;
        EXPECT_EQ(info.Message, row.message) << row.stem;
    }
    // Member counts in family order; each member's family is checked and the counts must add up to
    // ConditionCount.
    const std::array<size_t, FamilyCount> sizes = {18, 8, 10, 19, 19, 19, 19, 19, 19, 8, 8};
    size_t total = 0;
    for (int family = 0; family < FamilyCount; ++family) {
        EXPECT_EQ(FamilyTable()[family].Members.size(), sizes[family]);
        for (int member : FamilyTable()[family].Members)
            EXPECT_EQ(table[member].Family, family);
        total += sizes[family];
    }
    EXPECT_EQ(total, size_t(ConditionCount));
    // Member order within a family is checked at one point: index 14 of cfBianma1 is xhbh1.
    EXPECT_EQ(table[FamilyTable()[cfBianma1].Members[14]].Stem, "xhbh1");
}

// Texts are slash-ended key=value items. For example, j=1 sets the first mark and j=0 the second;
// y=0 sets the third and y=2 the fifth; fw1 and fw2 set the last two. xfw copies its text, spaces
// kept, into ValueList. Marks left unset are -1 and the list stays "-1", as for sww19, whose text
// holds no key.
TEST(FnFilterCheck, ReadsMarksAndLists) {
    TFilterEngine engine;
    TFilterInput input;
    const struct {
        const char* stem;
        const char* text;
        TConditionMarks marks;
        const char* list;
    } cases[] = {
        {"xhtz2", "j=1/", {1, -1, -1, -1, -1, -1, -1}, "-1"},
        {"xhtz3", "j=0/", {-1, 0, -1, -1, -1, -1, -1}, "-1"},
        {"gw1", "y=0/y=2/", {-1, -1, 0, -1, 2, -1, -1}, "-1"},
        {"gw2", "fw1=3/fw2=7/", {-1, -1, -1, -1, -1, 3, 7}, "-1"},
        {"tb1", "xfw= 1 3 5 /", {-1, -1, -1, -1, -1, -1, -1}, " 1 3 5 "},
        {"Tb9", "xfw=c4, 1 3 /", {-1, -1, -1, -1, -1, -1, -1}, "c4, 1 3 "},
        {"xhtz1", "fw1=40000/fw2=1107568/", {-1, -1, -1, -1, -1, 40000, 1107568}, "-1"},
        {"sww19", "nothing here", {-1, -1, -1, -1, -1, -1, -1}, "-1"},
    };
    // Every case is ticked first, and a single FnFilterCheck then reads them all together.
    for (const auto& c : cases)
        Tick(input, c.stem, c.text);
    engine.FnFilterCheck(input);
    for (const auto& c : cases) {
        const TConditionRecord& record = engine.ConditionRecords[ConditionIndex(c.stem)];
        EXPECT_EQ(record.Marks(), c.marks) << c.stem;
        EXPECT_EQ(record.ValueList, c.list) << c.stem;
    }
    // GroupCounts counts the loaded ticks per family: gw1 and gw2 make cfGw 2, and Tb9 alone makes
    // cfTb2 1.
    EXPECT_EQ(engine.GroupCounts[cfBianma1], 3);
    EXPECT_EQ(engine.GroupCounts[cfGw], 2);
    EXPECT_EQ(engine.GroupCounts[cfTb2], 1);
}

// A tick with empty text is unticked and left out of the counts. Each family's flag is rewritten,
// whatever the user set, and ends true only where a ticked condition with text remains. So cfSw,
// whose only tick was empty, goes false. The record of the unticked tb1 keeps the value list from
// the earlier run.
TEST(FnFilterCheck, TicksAndFamilyFlags) {
    TFilterEngine engine;
    TFilterInput input;
    input.FamilyFlags.fill(true);  // the user ticked every flag
    Tick(input, "xhtz21", "j=1/"); // the only member of cfBianma2
    Tick(input, "gw3", "");        // ticked with an empty text
    Tick(input, "gw4", "j=0/");
    Tick(input, "sw5", ""); // the only ticked member of cfSw, but empty
    Tick(input, "Tb11", "fw1=1/fw2=9/");
    engine.ConditionRecords[ConditionIndex("tb1")].ValueList = " 7 "; // left from an earlier run
    engine.FnFilterCheck(input);
    EXPECT_FALSE(input.Conditions[ConditionIndex("gw3")].Checked);
    EXPECT_FALSE(input.Conditions[ConditionIndex("sw5")].Checked);
    const std::array<bool, FamilyCount> flags = {false, true,  false, true,  false, false,
                                                 false, false, false, false, true};
    EXPECT_EQ(input.FamilyFlags, flags);
    EXPECT_EQ(engine.GroupCounts[cfGw], 1);
    EXPECT_EQ(engine.ConditionRecords[ConditionIndex("tb1")].ValueList, " 7 ");
}

// Families load in order, and a malformed number throws EConvertError at once. Families already
// loaded have their flags rewritten; cfGw and every later family keep their old flags.
TEST(FnFilterCheck, MalformedNumberStopsTheLoading) {
    TFilterEngine engine;
    TFilterInput input;
    input.FamilyFlags = {false, false, false, true, true, false, true, false, true, false, true};
    const auto before = input.FamilyFlags;
    Tick(input, "xhx1", "j=1/");
    Tick(input, "gw2", "j=1/y=1/fw1=3a/fw2=9/xfw= 1 /");
    Tick(input, "sw1", "j=1/");
    try {
        engine.FnFilterCheck(input);
        FAIL();
    } catch (const EConvertError& e) {
        EXPECT_STREQ(e.what(), "'3a' is not a valid integer value");
    }
    // Families loaded before the error have their flags; cfGw and later keep theirs.
    EXPECT_TRUE(input.FamilyFlags[cfBianma3]);
    EXPECT_FALSE(input.FamilyFlags[cfBianma1]);
    for (int family = cfGw; family < FamilyCount; ++family)
        EXPECT_EQ(input.FamilyFlags[family], before[family]);
    const TConditionRecord& record = engine.ConditionRecords[ConditionIndex("gw2")];
    // The gw2 record keeps what was read before the failure: j=1 in the first mark and y=1 in the
    // fourth. Both fw marks are 0 and the list was never reached.
    EXPECT_EQ(record.Marks(), (TConditionMarks{1, -1, -1, 1, -1, 0, 0}));
    // sw1 comes after the failure, so its record keeps the initial 0 rather than a loaded value.
    EXPECT_EQ(engine.ConditionRecords[ConditionIndex("sw1")].OddMark, 0);
}

// All buttons give the full 1107568 and clear customwzchk. One digit per position sets customwzchk
// and counts six selected digits. A position with no digit leaves an empty string and a count of
// 0; position 0's digits are listed in ascending order, "135".
TEST(SixbmJsPro, DigitSummary) {
    TFilterEngine engine;
    TRecordingHost host;
    TFilterInput input;
    input.DigitButtons = AllDigits();
    engine.sixbmJsPro(input, host);
    EXPECT_EQ(host.Zongshu, "选码组合数：1107568");
    EXPECT_FALSE(input.customwzchk);
    EXPECT_EQ(engine.SelectedDigits[3], "0123456789");

    input.DigitButtons = {};
    for (auto& row : input.DigitButtons)
        row[1] = true;
    engine.sixbmJsPro(input, host);
    EXPECT_EQ(host.Zongshu, "选码组合数：1");
    EXPECT_TRUE(input.customwzchk);
    EXPECT_EQ(engine.SelectedDigitCount, 6);

    input.DigitButtons[0][5] = input.DigitButtons[0][3] = input.DigitButtons[2][0] = true;
    input.DigitButtons[5][1] = false;
    engine.sixbmJsPro(input, host);
    EXPECT_EQ(engine.SelectedDigits[0], "135");
    EXPECT_EQ(engine.SelectedDigits[5], "");
    EXPECT_EQ(host.Zongshu, "选码组合数：0");
}

// The serials 1 .. 1,107,568 whose six last digits are all selected, counted one by one.
int32_t CountSerialsOneByOne(const TDigitButtons& digits) {
    int32_t count = 0;
    for (int32_t serial = 1; serial <= 1107568; ++serial) {
        bool allowed = true;
        for (int position = 0, rest = serial; position < 6 && allowed; ++position, rest /= 10)
            allowed = digits[static_cast<size_t>(position)][static_cast<size_t>(rest % 10)];
        count += allowed;
    }
    return count;
}

// The total label counts the serials the run tests, the seven-digit ones included whatever is selected.
TEST(SixbmJsPro, CountsTheSerialsTheDigitPanelLetsThrough) {
    // The i-th string lists the digits selected at position i, starting from the units.
    auto rows = [](std::initializer_list<const char*> selections) {
        TDigitButtons digits{};
        size_t position = 0;
        for (const char* selection : selections) {
            for (const char* d = selection; *d; ++d)
                digits[position][static_cast<size_t>(*d - '0')] = true;
            ++position;
        }
        return digits;
    };
    const char* all = "0123456789";
    const struct {
        TDigitButtons digits;
        int32_t count; // worked by hand; -1: only counted one by one
    } cases[] = {
        // 1 .. 999,999 and 1,000,000 .. 1,107,568.
        {AllDigits(), 1107568},
        // Odd units: 500,000 below a million and 53,784 of the 107,569 seven-digit serials.
        {rows({"13579", all, all, all, all, all}), 553784},
        // Units 0 off: 900,000 below a million and 107,569 - 10,757 from a million up.
        {rows({"123456789", all, all, all, all, all}), 996812},
        // Only 0 at the hundred-thousands: 1 .. 99,999 and 1,000,000 .. 1,099,999.
        {rows({all, all, all, all, all, "0"}), 199999},
        {rows({"1", "1", "1", "1", "1", "1"}), 1},
        {rows({"0", "0", "0", "0", "0", "0"}), 1}, // 1,000,000 alone
        {rows({"147", "147", "147", "0", "0", "0"}), 54},
        {rows({"13579", "0", "5", "7", "", all}), 0},
        {rows({"8", "6", "5", "7", "0", "1"}), 2}, // 107,568 and 1,107,568
        {rows({"9", "6", "5", "7", "0", "1"}), 1}, // 107,569: 1,107,569 is no serial
        {rows({"02468", "9", all, "135", "0", "01"}), -1},
    };
    // Each case compares the hand count, the one-by-one count, AllowedSerialCount and the label
    // sixbmJsPro writes.
    for (const auto& c : cases) {
        const int32_t expected = CountSerialsOneByOne(c.digits);
        if (c.count >= 0) {
            EXPECT_EQ(expected, c.count) << "the hand-worked count";
        }
        EXPECT_EQ(AllowedSerialCount(c.digits), expected);
        TFilterEngine engine;
        TRecordingHost host;
        TFilterInput input;
        input.DigitButtons = c.digits;
        engine.sixbmJsPro(input, host);
        EXPECT_EQ(host.Zongshu, "选码组合数：" + std::to_string(expected));
    }
}

} // namespace
} // namespace zorvy
