// Comparison conditions judged from record cells during filtering, and locating by key fields,
// against the variant path: the controller's filtered records beside RecordPasses asked record by
// record outside a filtering pass (where every condition reads variants), and a located record
// beside a scan comparing variants. Cells include blanks, a NaN and values at the 32-bit edges;
// condition values are integers and floats.
#include "controls/datacontroller/DataController.h"
#include "controls/datacontroller/Variants.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

using namespace zorvy;

namespace {

// Items Narrow (Integer), Wide (LargeInt), Amount (Float), Name (String).
struct FilteredController {
    // Four link objects whose addresses stand for the items Narrow, Wide, Amount and Name;
    // conditions are added against these addresses.
    TObject Items[4];
    TcxDataController Data{nullptr};
    // withNaN decides whether Amount may hold a NaN; the group test passes false, so every Amount
    // cell there is a number or blank.
    explicit FilteredController(bool withNaN = true) {
        Data.AddItem(&Items[0])->ChangeValueType(&cxIntegerValueType);
        Data.AddItem(&Items[1])->ChangeValueType(&cxLargeIntValueType);
        Data.AddItem(&Items[2])->ChangeValueType(&cxFloatValueType);
        Data.AddItem(&Items[3])->ChangeValueType(&cxStringValueType);
        // A fixed seed, so each controller built in a run holds the same 400 records.
        std::mt19937 random(20261211);
        const int32_t edges[] = {std::numeric_limits<int32_t>::min(), -1, 0, 1, std::numeric_limits<int32_t>::max()};
        // All 400 records are appended and written inside one BeginUpdate/EndUpdate bracket.
        Data.BeginUpdate();
        for (int n = 0; n < 400; ++n) {
            int r = Data.AppendRecord();
            // One pick per record decides which column, if any, is special: 0 blanks Narrow, 1
            // puts a 32-bit edge in Narrow, 2 blanks Wide, 3 blanks Amount, 4 puts a NaN in Amount
            // (only with withNaN), and 5 to 9 leave every column ordinary. A record therefore has
            // at most one special cell.
            const int pick = static_cast<int>(random() % 10);
            // Ordinary values run from -10 to 10: random() % 21 gives 0..20, and the cast to
            // int32_t comes before the subtraction, so 0 - 10 is -10 and does not wrap as an
            // unsigned value.
            Data.SetValue(r, 0, pick == 0 ? Variant::Null()
                              : pick == 1 ? Variant(edges[random() % 5])
                                          : Variant(static_cast<int32_t>(random() % 21) - 10));
            Data.SetValue(r, 1, pick == 2 ? Variant::Null() : Variant::FromInt64(static_cast<int64_t>(random() % 21) - 10));
            // Amount moves in quarter steps from -5 to 5. For example, 21 / 4.0 - 5.0 = 0.25, the
            // value the ocEqual condition on item 2 looks for.
            Data.SetValue(r, 2, pick == 3   ? Variant::Null()
                              : pick == 4 && withNaN ? Variant(std::nan(""))
                                          : Variant(static_cast<double>(random() % 41) / 4.0 - 5.0));
            // Name is one of "0" to "4", so the condition Name = "2" matches about a fifth of the
            // records.
            Data.SetValue(r, 3, Variant(std::to_string(random() % 5)));
        }
        Data.EndUpdate();
    }
    // The records kept by the controller's own filtering pass, in filtered order.
    std::vector<int> Filtered() {
        std::vector<int> rows;
        for (int i = 0; i < Data.GetFilteredRecordCount(); ++i)
            rows.push_back(Data.GetFilteredRecordIndex(i));
        return rows;
    }
    // Asks RecordPasses for each record in ascending order outside a pass. Comparing the result
    // with Filtered therefore also expects the filtered records to come in ascending record order.
    std::vector<int> ByVariants() {
        std::vector<int> rows;
        for (int r = 0; r < Data.GetRecordCount(); ++r)
            if (Data.GetFilter().RecordPasses(r)) rows.push_back(r);
        return rows;
    }
};

// Gives the locate object its key values. ReadValue returns the value paired with the def's link,
// the last pair wins if a link is listed twice, and a link that is not listed reads as Null.
class KeyReader : public TcxValueDefReader {
  public:
    std::vector<std::pair<TObject*, Variant>> Values;
    void ReadValue(TcxValueDef* def, Variant& value) override {
        value = Variant::Null();
        for (const auto& [link, v] : Values)
            if (def->GetLink() == link) value = v;
    }
};

} // namespace

TEST(FilterCells, FilteredRecordsMatchTheVariantPath) {
    struct Condition {
        int Item;
        TcxFilterOperatorCode Code;
        Variant Value;
    };
    // The condition values often have another type than the cell they test, such as integer Narrow
    // against 2.5 or int64, and Wide against -0.5, so mixed comparisons are exercised.
    const std::vector<Condition> conditions = {
        {0, ocEqual, 0},           {0, ocNotEqual, 3},        {0, ocLess, -2},
        {0, ocLessEqual, 2.5},     {0, ocGreater, Variant::FromInt64(5)},
        {0, ocGreaterEqual, std::numeric_limits<int32_t>::max()},
        {1, ocLess, 1},            {1, ocGreaterEqual, -0.5}, {1, ocNotEqual, Variant::FromInt64(0)},
        {2, ocEqual, 0.25},        {2, ocLess, 0},            {2, ocGreater, 2.0},
        {2, ocNotEqual, 1},        {2, ocLessEqual, -1.25},   {3, ocEqual, "2"},
    };
    // 2 null modes × 3 group operators × 15 starting conditions gives 90 freshly built
    // controllers.
    for (bool ignoreNull : {false, true})
        for (TcxFilterGroupOperator group : {goAnd, goOr, goNotAnd}) {
            // Each condition alone, then pairs of neighbours in a group of their own.
            for (size_t i = 0; i < conditions.size(); ++i) {
                SCOPED_TRACE("condition " + std::to_string(i) + ", group " + std::to_string(group) +
                             (ignoreNull ? ", blanks ignored" : ""));
                // A fresh controller for each case, so no filter from an earlier case remains.
                FilteredController c;
                TcxDataFilterCriteria& filter = c.Data.GetFilter();
                filter.SetOptions(ignoreNull ? FilterOption(fcoIgnoreNull) : 0);
                TcxFilterCriteriaItemList* list = filter.GetRoot()->AddItemList(group);
                // k covers condition i and its next neighbour. For i = 14, the last condition, min
                // caps the range, so it stands alone.
                for (size_t k = i; k < std::min(i + 2, conditions.size()); ++k) {
                    const Condition& condition = conditions[k];
                    list->AddItem(&c.Items[condition.Item], condition.Code, condition.Value, VarToStr(condition.Value));
                }
                filter.SetActive(true);
                EXPECT_EQ(c.Filtered(), c.ByVariants());
            }
        }
}

// Without a NaN every condition on numbers decides from its cell, so whole groups are judged
// condition after condition over blocks of records; nested groups of every operator.
TEST(FilterCells, GroupsJudgedFromCellsMatchTheVariantPath) {
    // 2 null modes × 4 outer × 4 inner operators gives 32 combinations.
    for (bool ignoreNull : {false, true})
        for (TcxFilterGroupOperator outer : {goAnd, goOr, goNotAnd, goNotOr})
            for (TcxFilterGroupOperator inner : {goAnd, goOr, goNotAnd, goNotOr}) {
                SCOPED_TRACE("groups " + std::to_string(outer) + " " + std::to_string(inner) +
                             (ignoreNull ? ", blanks ignored" : ""));
                FilteredController c(false);
                TcxDataFilterCriteria& filter = c.Data.GetFilter();
                filter.SetOptions(ignoreNull ? FilterOption(fcoIgnoreNull) : 0);
                // The root takes the outer operator and holds Amount < 1.5 beside the inner group,
                // so each outer operator combines a condition with a whole group.
                filter.GetRoot()->SetBoolOperatorKind(outer);
                filter.AddItem(nullptr, &c.Items[2], ocLess, 1.5, "1.5");
                TcxFilterCriteriaItemList* list = filter.GetRoot()->AddItemList(inner);
                // Each inner condition tests a different numeric item, with a value of another
                // type than its cell.
                list->AddItem(&c.Items[0], ocGreaterEqual, -3, "-3");
                list->AddItem(&c.Items[1], ocNotEqual, 2.0, "2");
                list->AddItem(&c.Items[2], ocGreater, Variant::FromInt64(-2), "-2");
                filter.SetActive(true);
                EXPECT_EQ(c.Filtered(), c.ByVariants());
            }
}

TEST(FilterCells, LocatingByKeysFindsTheFirstEqualRecord) {
    FilteredController c;
    TcxDataControllerKeyLocateObject locate(&c.Data);
    // The keys mix Integer, LargeInt and String items, so the all-integer comparison of the next
    // test does not apply.
    locate.KeyFields = {c.Data.GetItemField(0), c.Data.GetItemField(1), c.Data.GetItemField(3)};
    // The probes run from the first record to the last of the 400.
    for (int probe : {0, 7, 123, 399}) {
        SCOPED_TRACE("probe record " + std::to_string(probe));
        KeyReader reader;
        // The reader holds the probe record's own values, so at least the probe matches.
        for (int item : {0, 1, 3})
            reader.Values.push_back({c.Data.GetItemField(item), c.Data.GetValue(probe, item)});
        locate.ReadData(reader);
        int expected = -1;
        // The loop condition stops the scan at the first equal record, which is the record
        // FindRecordIndex is expected to return.
        for (int r = 0; r < c.Data.GetRecordCount() && expected < 0; ++r) {
            bool equal = true;
            for (int item : {0, 1, 3})
                equal = equal && CompareVariants(c.Data.GetValue(r, item), c.Data.GetValue(probe, item)) == 0;
            if (equal) expected = r;
        }
        EXPECT_EQ(locate.FindRecordIndex(), expected);
        // The probe equals itself under CompareVariants, so the first match comes no later than
        // the probe.
        EXPECT_LE(expected, probe);
    }
}

// Keys that are all integers are compared in the record cells themselves; records never written hold
// no buffer, and a blank key finds the first record blank there.
TEST(FilterCells, LocatingByIntegerKeysFindsWhatTheVariantScanFinds) {
    FilteredController c;
    // Records 400 and 401 are appended. Only record 400 gets a value, a Wide of 2^40, which is
    // beyond 32 bits; record 401 stays unwritten and keeps no buffer.
    c.Data.AppendRecord();
    const int unwritten = c.Data.AppendRecord();
    c.Data.SetValue(unwritten - 1, 1, Variant::FromInt64(int64_t{1} << 40));
    // Both orders of the two keys, besides each key alone.
    const std::vector<std::vector<int>> keySets = {{0}, {1}, {0, 1}, {1, 0}};
    for (const std::vector<int>& keys : keySets) {
        // A new locate object for each key set, because KeyFields is only ever appended to.
        TcxDataControllerKeyLocateObject locate(&c.Data);
        for (int item : keys)
            locate.KeyFields.push_back(c.Data.GetItemField(item));
        std::vector<std::vector<Variant>> probes;
        for (int probe : {0, 7, 123, 399, unwritten - 1, unwritten})
            probes.push_back({c.Data.GetValue(probe, 0), c.Data.GetValue(probe, 1)});
        // 12345 is outside the range of Narrow, so this pair matches no record and -1 is expected.
        probes.push_back({Variant(12345), Variant::FromInt64(-(int64_t{1} << 40))}); // in no record
        // A blank pair. Record 401 is blank in both keys, so the scan finds a record no later than
        // it.
        probes.push_back({Variant::Null(), Variant::Null()});
        for (const std::vector<Variant>& probe : probes) {
            SCOPED_TRACE("keys " + std::to_string(keys.size()) + ", probe " + VarToStr(probe[0]) + " " +
                         VarToStr(probe[1]));
            KeyReader reader;
            for (int item : keys)
                reader.Values.push_back({c.Data.GetItemField(item), probe[static_cast<size_t>(item)]});
            locate.ReadData(reader);
            int expected = -1;
            for (int r = 0; r < c.Data.GetRecordCount() && expected < 0; ++r) {
                bool equal = true;
                for (int item : keys)
                    equal = equal &&
                            CompareVariants(c.Data.GetValue(r, item), probe[static_cast<size_t>(item)]) == 0;
                if (equal) expected = r;
            }
            EXPECT_EQ(locate.FindRecordIndex(), expected);
        }
    }
}
