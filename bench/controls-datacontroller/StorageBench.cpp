// Record storage and filter criteria over 100,000 records of five fields (integer, string, date,
// float, currency), beside baselines doing the same work in the same run: storing and reading back
// beside a plain std::vector of structs ("x_baseline"); the criteria beside a hand-written loop that
// reads the same stored records and tests them directly ("x_baseline"), and beside that loop over
// the vector ("x_vector").
#include "bench/TimedLoop.h"
#include "controls/datacontroller/DataStorage.h"
#include "controls/datacontroller/FilterCriteria.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

using namespace zorvy;

namespace {

constexpr int RecordCount = 100000;

// The plain layout for the baselines. Currency holds ten-thousandths, so 35,000 stands for 3.5.
struct Row {
    int32_t Integer;
    std::string Text;
    double Date;
    double Float;
    int64_t Currency; // ten-thousandths
};

// For i = 3: Integer 23,757, Text "name 3", Date 45,003, Float 0.003, Currency 35,000. The largest
// product, 99,999 × 7919 = 791,892,081, still fits in an int.
Row MakeRow(int i) {
    return {(i * 7919) % RecordCount, "name " + std::to_string(i % 977), 45000.0 + i % 3650,
            static_cast<double>(i % 1000) / 1000, int64_t{i % 5000} * 10000 + 5000};
}

// Five value definitions added in this order. Their pointers also serve as item links in
// StorageCriteria.
struct Storage {
    TcxDataStorage Data;
    TcxValueDef* Integer = Data.GetValueDefs().Add(&cxIntegerValueType, true, nullptr, false);
    TcxValueDef* Text = Data.GetValueDefs().Add(&cxStringValueType, true, nullptr, false);
    TcxValueDef* Date = Data.GetValueDefs().Add(&cxDateTimeValueType, true, nullptr, false);
    TcxValueDef* Float = Data.GetValueDefs().Add(&cxFloatValueType, true, nullptr, false);
    TcxValueDef* Currency = Data.GetValueDefs().Add(&cxCurrencyValueType, true, nullptr, false);

    // Clear(false) empties the records first, so repeated Fill calls in StoreStorage always leave
    // exactly RecordCount records.
    void Fill() {
        Data.Clear(false);
        for (int i = 0; i < RecordCount; ++i) {
            Row row = MakeRow(i);
            int r = Data.AddStorageRecord();
            Data.SetValue(r, Integer, row.Integer);
            Data.SetValue(r, Text, Variant::FromBytes(row.Text));
            Data.SetValue(r, Date, Variant::FromDate(row.Date));
            Data.SetValue(r, Float, row.Float);
            Data.SetValue(r, Currency, Variant(Currency::FromScaled(row.Currency)));
        }
    }
};

// Seconds per iteration, measured on the wall clock.
double storeBaseline = 0, filterBaseline = 0, vectorFilterBaseline = 0;

// ---- store and read back ----

void BaselineStoreVector(benchmark::State& state) {
    // Builds the vector and sums every field, matching StoreStorage's fill plus read-back.
    storeBaseline = TimedLoop(state, [] {
        std::vector<Row> rows;
        for (int i = 0; i < RecordCount; ++i)
            rows.push_back(MakeRow(i));
        double sum = 0;
        for (const Row& row : rows)
            sum += row.Integer + static_cast<double>(row.Text.size()) + row.Date + row.Float +
                   static_cast<double>(row.Currency);
        benchmark::DoNotOptimize(sum);
    });
}

void StoreStorage(benchmark::State& state) {
    Storage s;
    // Times the fill and the read-back together, the same work as the vector baseline.
    double seconds = TimedLoop(state, [&] {
        s.Fill();
        double sum = 0;
        for (int r = 0; r < RecordCount; ++r)
            sum += s.Data.GetValue(r, s.Integer).RawInt() +
                   static_cast<double>(s.Data.GetValue(r, s.Text).RawString().size()) +
                   s.Data.GetValue(r, s.Date).RawDouble() + s.Data.GetValue(r, s.Float).RawDouble() +
                   static_cast<double>(s.Data.GetValue(r, s.Currency).RawInt());
        benchmark::DoNotOptimize(sum);
    });
    if (storeBaseline > 0) state.counters["x_baseline"] = seconds / storeBaseline;
}

// ---- a 3-condition criteria: Integer < 50000 AND (Float >= 0.5 OR Currency > 4000) ----

class StorageCriteria : public TcxFilterCriteria {
  public:
    // Items read their values from the given Storage. The ID and name lookups return fixed values,
    // as this benchmark needs neither.
    explicit StorageCriteria(Storage& storage) : storage_(storage) {}
    int GetIDByItemLink(TObject*) const override { return 0; }
    std::string GetNameByItemLink(TObject*) const override { return ""; }
    TObject* GetItemLinkByID(int) const override { return nullptr; }
    TObject* GetItemLinkByName(const std::string&) const override { return nullptr; }
    // Makes every item added to these criteria an Item that reads from the storage.
    TcxFilterCriteriaItem* CreateItem(TcxFilterCriteriaItemList* parent) override { return new Item(parent); }

  private:
    class Item : public TcxFilterCriteriaItem {
      public:
        using TcxFilterCriteriaItem::TcxFilterCriteriaItem;
        // The item link is the TcxValueDef pointer passed to AddItem in FilterCriteria, cast back
        // to select the column.
        void GetDataValue(int recordIndex, Variant& value) const override {
            auto* criteria = static_cast<const StorageCriteria*>(GetCriteria());
            criteria->storage_.Data.GetValue(recordIndex, static_cast<TcxValueDef*>(GetItemLink()), value);
        }
        std::string GetFieldCaption() const override { return ""; }
        std::string GetFieldName() const override { return ""; }
    };
    Storage& storage_;
};

// Currency is compared in ten-thousandths, so 4000 × 10,000 means 4000.0. For i = 4500, Integer
// 35,500 < 50,000 and Float 0.5 ≥ 0.5, so the row passes.
bool RowPasses(const Row& row) {
    return row.Integer < 50000 && (row.Float >= 0.5 || row.Currency > 4000 * 10000);
}

// Reads the same stored values as the criteria, into reused Variants, but tests them with
// hand-written comparisons.
void BaselineFilterStoredRecords(benchmark::State& state) {
    Storage s;
    s.Fill();
    int passing = 0;
    Variant integer, real, amount;
    filterBaseline = TimedLoop(state, [&] {
        passing = 0;
        for (int r = 0; r < RecordCount; ++r) {
            s.Data.GetValue(r, s.Integer, integer);
            s.Data.GetValue(r, s.Float, real);
            s.Data.GetValue(r, s.Currency, amount);
            passing +=
                integer.RawInt() < 50000 && (real.RawDouble() >= 0.5 || amount.RawInt() > 4000 * 10000);
        }
        benchmark::DoNotOptimize(passing);
    });
    state.counters["passing"] = passing;
}

// The fastest reference: the same test on the plain structs, with no storage access.
void BaselineFilterVector(benchmark::State& state) {
    std::vector<Row> rows;
    for (int i = 0; i < RecordCount; ++i)
        rows.push_back(MakeRow(i));
    int passing = 0;
    vectorFilterBaseline = TimedLoop(state, [&] {
        passing = 0;
        for (const Row& row : rows)
            passing += RowPasses(row) ? 1 : 0;
        benchmark::DoNotOptimize(passing);
    });
    state.counters["passing"] = passing;
}

void FilterCriteria(benchmark::State& state) {
    Storage s;
    s.Fill();
    StorageCriteria criteria(s);
    // Mirrors RowPasses: Integer < 50000 on the root, and below it an OR list of the Float and
    // Currency tests.
    criteria.AddItem(nullptr, s.Integer, ocLess, 50000, "");
    TcxFilterCriteriaItemList* either = criteria.GetRoot()->AddItemList(goOr);
    either->AddItem(s.Float, ocGreaterEqual, 0.5, "");
    // Currency::FromInt(4000) is compared with the stored scaled values, matching 4000 × 10,000 in
    // RowPasses.
    either->AddItem(s.Currency, ocGreater, Currency::FromInt(4000), "");
    // The expected count comes from MakeRow, not from the storage, so any disagreement between the
    // stored values and the criteria shows up.
    int expected = 0;
    for (int i = 0; i < RecordCount; ++i)
        expected += RowPasses(MakeRow(i)) ? 1 : 0;
    int passing = 0;
    double seconds = TimedLoop(state, [&] {
        passing = 0;
        for (int r = 0; r < RecordCount; ++r)
            passing += criteria.RecordPasses(r) ? 1 : 0;
        benchmark::DoNotOptimize(passing);
    });
    // Skipped when the counts differ, so the timings are not reported for wrong results.
    if (passing != expected) state.SkipWithError("the criteria pass other records than the loop");
    state.counters["passing"] = passing;
    if (filterBaseline > 0) state.counters["x_baseline"] = seconds / filterBaseline;
    if (vectorFilterBaseline > 0) state.counters["x_vector"] = seconds / vectorFilterBaseline;
}

} // namespace

// Both filter baselines run before FilterCriteria, so x_baseline and x_vector can be set.
BENCHMARK(BaselineStoreVector)->Unit(benchmark::kMillisecond);
BENCHMARK(StoreStorage)->Unit(benchmark::kMillisecond);
BENCHMARK(BaselineFilterStoredRecords)->Unit(benchmark::kMillisecond);
BENCHMARK(BaselineFilterVector)->Unit(benchmark::kMillisecond);
BENCHMARK(FilterCriteria)->Unit(benchmark::kMillisecond);
