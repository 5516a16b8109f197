// Summaries over integer and float columns against the variant path value by value: the same
// records summed by a controller whose items have a pass-through OnSummary handler (which keeps
// them on the variant path). Values include blanks first and last (or no blank at all), 32-bit sums
// that widen to 64 bits and 64-bit sums that overflow into floats; both are grouped, filtered (down
// to a few records) and null-ignoring.
#include "controls/datacontroller/DataController.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

using namespace zorvy;

namespace {

// Items Level (Integer, 3 values), Sub (Integer, 4 values), Narrow (Integer), Wide (LargeInt),
// Amount (Float).
struct SummedController {
    TObject Items[5];
    TcxDataController Data{nullptr};
    // `groupFields` 2 gives groups the footer's fields; 4, the float field alone (and in another
    // order of kinds), so that the footer has totals of its own beside those it shares with groups.
    explicit SummedController(bool byVariants, int groupFields = 2) {
        for (int i = 0; i < 3; ++i)
            Data.AddItem(&Items[i])->ChangeValueType(&cxIntegerValueType);
        Data.AddItem(&Items[3])->ChangeValueType(&cxLargeIntValueType);
        Data.AddItem(&Items[4])->ChangeValueType(&cxFloatValueType);
        TcxDataSummary& summary = Data.GetSummary();
        for (int field = 2; field < 5; ++field)
            for (TcxSummaryKind kind : {skSum, skCount, skAverage, skMin, skMax, skNone}) {
                summary.FooterSummaryItems().AddLinked(&Items[field], spFooter, "", kind);
                if (field >= groupFields) summary.DefaultGroupSummaryItems().AddLinked(&Items[field], spGroup, "", kind);
            }
        if (groupFields > 2) summary.DefaultGroupSummaryItems().AddLinked(&Items[4], spGroup, "", skMax);
        if (byVariants) {
            auto passThrough = [](TcxDataSummaryItems*, const TcxSummaryEventArguments&, TcxSummaryEventOutArguments&) {};
            summary.FooterSummaryItems().OnSummary = passThrough;
            summary.DefaultGroupSummaryItems().OnSummary = passThrough;
        }
    }
    void Fill(unsigned seed, int count, bool blanks) {
        std::mt19937_64 random(seed);
        auto blank = [&] { return blanks && random() % 8 == 0; };
        Data.BeginUpdate();
        for (int n = 0; n < count; ++n) {
            int r = Data.AppendRecord();
            // The first and last records are blank in every value field.
            const bool edge = blanks && (n == 0 || n == count - 1);
            Data.SetValue(r, 0, static_cast<int32_t>(random() % 3));
            Data.SetValue(r, 1, static_cast<int32_t>(random() % 4));
            Data.SetValue(r, 2, edge || blank() ? Variant::Null()
                                                : Variant(static_cast<int32_t>(random() % 2000000000) - 600000000));
            Data.SetValue(r, 3, edge || blank() ? Variant::Null()
                                                : Variant::FromInt64(static_cast<int64_t>(random() >> 1) -
                                                                     (int64_t{1} << 61)));
            Data.SetValue(r, 4, edge || blank() ? Variant::Null()
                                                : Variant(static_cast<double>(random() % 200001) / 7.0 - 9000.0));
        }
        Data.EndUpdate();
    }
};

// The same type and the same bits.
::testing::AssertionResult SameValue(const Variant& a, const Variant& b) {
    if (a.VarType() != b.VarType())
        return ::testing::AssertionFailure() << "types " << a.VarType() << " and " << b.VarType();
    if (a.IsNull() || a.IsEmpty()) return ::testing::AssertionSuccess();
    if (a.VarType() == varDouble) {
        const double x = a.AsDouble(), y = b.AsDouble();
        if (std::memcmp(&x, &y, sizeof x) == 0) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << x << " and " << y;
    }
    if (a.AsInt64() == b.AsInt64()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << a.AsInt64() << " and " << b.AsInt64();
}

} // namespace

TEST(SummaryColumns, FooterAndGroupValuesMatchTheVariantPath) {
    enum TFilter { None, Most, Few };
    struct Case {
        int Levels;
        bool NullIgnore;
        TFilter Filter;
        bool Blanks;
        int GroupFields = 2;
        int Records = 3000; // past 16,384 the values are read in storage order, then through the list
    };
    const Case cases[] = {{0, false, None, true}, {0, true, Most, true},  {1, false, None, true},
                          {1, true, None, true},  {2, false, Most, true}, {2, true, Most, true},
                          {1, false, Few, true},  {0, false, None, false}, {2, true, Most, false},
                          {1, false, Few, false}, {1, false, None, true, 4}, {2, true, Most, false, 4},
                          {2, false, Most, true, 2, 17000}};
    for (const Case& c : cases) {
        SCOPED_TRACE("levels " + std::to_string(c.Levels) + (c.NullIgnore ? ", blanks ignored" : "") +
                     (c.Filter == Most ? ", filtered" : c.Filter == Few ? ", filtered to a few" : "") +
                     (c.Blanks ? "" : ", no blanks") + (c.GroupFields > 2 ? ", groups sum one field" : "") + ", " +
                     std::to_string(c.Records) + " records");
        SummedController fast(false, c.GroupFields), reference(true, c.GroupFields);
        for (SummedController* s : {&fast, &reference}) {
            s->Fill(20261211, c.Records, c.Blanks);
            s->Data.GetSummary().SetOptions(c.NullIgnore ? TcxSummaryOptions{soNullIgnore} : TcxSummaryOptions{0});
            for (int level = 0; level < c.Levels; ++level)
                s->Data.ChangeItemGroupIndex(level, level);
            if (c.Filter != None) {
                s->Data.GetFilter().AddItem(nullptr, &s->Items[1], c.Filter == Most ? ocNotEqual : ocEqual, 2, "2");
                if (c.Filter == Few) s->Data.GetFilter().AddItem(nullptr, &s->Items[0], ocEqual, 0, "0");
                s->Data.GetFilter().SetActive(true);
            }
        }
        const int items = fast.Data.GetSummary().FooterSummaryItems().GetCount();
        for (int i = 0; i < items; ++i)
            EXPECT_TRUE(SameValue(fast.Data.GetSummary().FooterValue(i), reference.Data.GetSummary().FooterValue(i)))
                << "footer item " << i;
        const int groupItems = fast.Data.GetSummary().DefaultGroupSummaryItems().GetCount();
        const TcxDataGroups& groups = fast.Data.GetDataControllerInfo().GetGroups();
        const TcxDataGroups& referenceGroups = reference.Data.GetDataControllerInfo().GetGroups();
        ASSERT_EQ(groups.GetCount(), referenceGroups.GetCount());
        for (int g = 0; g < groups.GetCount(); ++g)
            for (int i = 0; i < groupItems; ++i)
                EXPECT_TRUE(SameValue(groups.GetItem(g)->SummaryValues[i], referenceGroups.GetItem(g)->SummaryValues[i]))
                    << "group " << g << ", item " << i;
    }
}

TEST(SummaryColumns, SumsWidenAsTheVariantArithmeticDoes) {
    // Worked by hand: two 32-bit values whose sum leaves 32 bits give a 64-bit sum; two 64-bit
    // values whose sum leaves 64 bits give a float.
    SummedController c(false);
    c.Data.BeginUpdate();
    for (int n = 0; n < 2; ++n) {
        int r = c.Data.AppendRecord();
        c.Data.SetValue(r, 2, 2000000000);
        c.Data.SetValue(r, 3, Variant::FromInt64(int64_t{6} << 60));
        c.Data.SetValue(r, 4, 1.5);
    }
    c.Data.EndUpdate();
    TcxDataSummary& summary = c.Data.GetSummary();
    EXPECT_EQ(summary.FooterValue(0).VarType(), varInt64);
    EXPECT_EQ(summary.FooterValue(0).AsInt64(), 4000000000);
    EXPECT_EQ(summary.FooterValue(6).VarType(), varDouble);
    EXPECT_DOUBLE_EQ(summary.FooterValue(6).AsDouble(), 12.0 * 1152921504606846976.0);
    EXPECT_EQ(summary.FooterValue(3).VarType(), varInteger) << "a minimum keeps the field's type";
    EXPECT_DOUBLE_EQ(summary.FooterValue(12).AsDouble(), 3.0);
}

TEST(SummaryColumns, CalculatingAgainGivesTheNewValuesAndLeavesCopiesOfTheOldAlone) {
    // Two groups (Level 0: 1.5 and 2.5; Level 1: 4), worked by hand; then 2.5 becomes 10.
    SummedController c(false);
    c.Data.BeginUpdate();
    const int levels[] = {0, 0, 1};
    const double amounts[] = {1.5, 2.5, 4.0};
    for (int n = 0; n < 3; ++n) {
        int r = c.Data.AppendRecord();
        c.Data.SetValue(r, 0, levels[n]);
        c.Data.SetValue(r, 4, amounts[n]);
    }
    c.Data.EndUpdate();
    c.Data.ChangeItemGroupIndex(0, 0);
    TcxDataSummary& summary = c.Data.GetSummary();
    const TcxDataGroups& groups = c.Data.GetDataControllerInfo().GetGroups();
    ASSERT_EQ(groups.GetCount(), 2);
    const int sum = 12; // the Amount field's first item
    const Variant before = groups.GetItem(0)->SummaryValues;
    EXPECT_DOUBLE_EQ(before[sum].AsDouble(), 4.0);
    c.Data.SetValue(1, 4, 10.0);
    summary.CalculateAll();
    EXPECT_DOUBLE_EQ(groups.GetItem(0)->SummaryValues[sum].AsDouble(), 11.5);
    EXPECT_DOUBLE_EQ(groups.GetItem(1)->SummaryValues[sum].AsDouble(), 4.0);
    EXPECT_DOUBLE_EQ(summary.FooterValue(sum).AsDouble(), 15.5);
    EXPECT_DOUBLE_EQ(before[sum].AsDouble(), 4.0);
}

TEST(SummaryColumns, ValuesKeptForTheNextCalculationFollowEveryChange) {
    // Past 16,384 records the values are read by record and kept for the next calculation, which
    // reads again the records written since (all of them after many writes, or when records come or
    // go); each step is taken on both controllers and the values compared with the variant path.
    // The values start without blanks, so that a blank written later is the column's first.
    struct Step {
        const char* What;
        std::function<void(TcxDataController&)> Run;
    };
    const Step steps[] = {
        {"nothing changed", nullptr},
        {"sorted", [](TcxDataController& d) { d.SetItemSortOrder(2, soDescending); }},
        {"filtered", [](TcxDataController& d) {
             d.GetFilter().AddItem(nullptr, d.GetItem(1), ocNotEqual, 2, "2");
             d.GetFilter().SetActive(true);
         }},
        {"a value edited", [](TcxDataController& d) { d.SetValue(5, 4, 123456.75); }},
        {"a value blanked", [](TcxDataController& d) { d.SetValue(6, 2, Variant::Null()); }},
        {"a record deleted", [](TcxDataController& d) { d.DeleteRecord(7); }},
        {"a record appended", [](TcxDataController& d) {
             const int r = d.AppendRecord();
             d.SetValue(r, 4, -0.5);
             d.SetValue(r, 2, 1000);
         }},
        {"records dropped", [](TcxDataController& d) { d.SetRecordCount(d.GetRecordCount() - 10); }},
        {"unfiltered", [](TcxDataController& d) { d.GetFilter().SetActive(false); }},
        {"many values edited", [](TcxDataController& d) {
             for (int r = 100; r < 300; ++r)
                 d.SetValue(r, 4, r * 0.25);
         }},
        {"a blank filled and a value blanked", [](TcxDataController& d) {
             d.SetValue(6, 2, 17);
             d.SetValue(9, 4, Variant::Null());
         }},
        {"a value type changed", [](TcxDataController& d) {
             d.ChangeValueTypeClass(2, &cxFloatValueType);
             d.SetValue(8, 2, 2.25);
         }},
    };
    SummedController fast(false), reference(true);
    for (SummedController* s : {&fast, &reference}) {
        s->Fill(20261212, 17000, false);
        s->Data.ChangeItemGroupIndex(0, 0);
    }
    for (const Step& step : steps) {
        SCOPED_TRACE(step.What);
        for (SummedController* s : {&fast, &reference}) {
            s->Data.BeginUpdate();
            if (step.Run) step.Run(s->Data);
            s->Data.EndUpdate();
        }
        if (step.Run == nullptr) fast.Data.GetSummary().CalculateAll();
        for (int i = 0; i < fast.Data.GetSummary().FooterSummaryItems().GetCount(); ++i)
            EXPECT_TRUE(SameValue(fast.Data.GetSummary().FooterValue(i), reference.Data.GetSummary().FooterValue(i)))
                << "footer item " << i;
        const TcxDataGroups& groups = fast.Data.GetDataControllerInfo().GetGroups();
        const TcxDataGroups& referenceGroups = reference.Data.GetDataControllerInfo().GetGroups();
        ASSERT_EQ(groups.GetCount(), referenceGroups.GetCount());
        for (int g = 0; g < groups.GetCount(); ++g)
            for (int i = 0; i < fast.Data.GetSummary().DefaultGroupSummaryItems().GetCount(); ++i)
                EXPECT_TRUE(SameValue(groups.GetItem(g)->SummaryValues[i], referenceGroups.GetItem(g)->SummaryValues[i]))
                    << "group " << g << ", item " << i;
    }
}
