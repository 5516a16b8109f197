// The data controller's row pipeline over 100,000 and 1,000,000 records: sorting by an integer and
// by a string field beside std::stable_sort of the same keys in the same run ("x_baseline"), grouping
// by a field of 100 values with every group expanded beside std::stable_sort of the same keys
// ("ns_per_record" shows whether it stays n log n), and moving the focus from the first to the last row.
#include "bench/TimedLoop.h"
#include "controls/datacontroller/DataController.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

using namespace zorvy;

namespace {

// Record count for the benchmarks registered without an Arg: string sorting, the name baseline and
// the focus move.
constexpr int RecordCount = 100000;

// The fixed seed gives the same keys in every run, so controller and baseline times compare like
// with like. Names are compared as strings, so "name 10" sorts before "name 9".
struct Keys {
    std::vector<int32_t> Numbers;
    std::vector<std::string> Names;
    std::vector<int32_t> Groups;
    explicit Keys(int count) {
        std::mt19937 random(20261210);
        for (int i = 0; i < count; ++i) {
            Numbers.push_back(static_cast<int32_t>(random() % 1000000));
            Names.push_back("name " + std::to_string(random() % 1000000));
            Groups.push_back(static_cast<int32_t>(random() % 100));
        }
    }
};

// Builds at most one Keys per count and keeps it in the static map, so a baseline and the
// controller benchmark with the same count sort identical keys and the 1,000,000-key set is made
// once. The unique_ptr keeps the returned reference valid when later counts add map entries.
const Keys& TheKeys(int count = RecordCount) {
    static std::map<int, std::unique_ptr<Keys>> keys;
    auto& made = keys[count];
    if (!made) made = std::make_unique<Keys>(count);
    return *made;
}

// Items Number (Integer), Name (String), Group (Integer), filled from the keys.
struct Controller {
    // Their addresses serve only as the item links passed to AddItem.
    TObject Items[3];
    TcxDataController Data{nullptr};
    explicit Controller(int count = RecordCount) {
        Data.AddItem(&Items[0])->ChangeValueType(&cxIntegerValueType);
        Data.AddItem(&Items[1])->ChangeValueType(&cxStringValueType);
        Data.AddItem(&Items[2])->ChangeValueType(&cxIntegerValueType);
        const Keys& keys = TheKeys(count);
        // Values are written straight into the storage for all records inside one
        // BeginUpdate/EndUpdate bracket, not through per-row controller calls.
        Data.BeginUpdate();
        Data.SetRecordCount(count);
        for (int r = 0; r < count; ++r) {
            // Each item's field value definition selects the storage column; Name goes in as bytes
            // through Variant::FromBytes.
            Data.GetStorage().SetValue(r, Data.GetItemField(0)->ValueDefinition(),
                                       keys.Numbers[static_cast<size_t>(r)]);
            Data.GetStorage().SetValue(r, Data.GetItemField(1)->ValueDefinition(),
                                       Variant::FromBytes(keys.Names[static_cast<size_t>(r)]));
            Data.GetStorage().SetValue(r, Data.GetItemField(2)->ValueDefinition(),
                                       keys.Groups[static_cast<size_t>(r)]);
        }
        Data.EndUpdate();
    }
};

// Written by the Baseline benchmarks and read by the controller ones. These are registered after
// their baselines, so x_baseline appears only when the baseline already ran in this run; otherwise
// the entry is 0 and no counter is set.
std::map<int64_t, double> numberBaselines, groupBaselines; // by record count
double nameBaseline = 0;

// Record indexes ordered by their keys, as the controller orders them (ties by record index).
template <typename Key>
void StableSortIndexes(benchmark::State& state, const std::vector<Key>& keys, double& seconds) {
    // Reset to record order each iteration, so every sort starts from the same input. stable_sort
    // keeps equal keys in record-index order, which matters for the 100 group values.
    std::vector<int> order(keys.size());
    seconds = TimedLoop(state, [&] {
        for (size_t i = 0; i < order.size(); ++i)
            order[i] = static_cast<int>(i);
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            return keys[static_cast<size_t>(a)] < keys[static_cast<size_t>(b)];
        });
        benchmark::DoNotOptimize(order.data());
    });
}

void BaselineStableSortNumbers(benchmark::State& state) {
    // The baseline is stored under the same record count that SortByInteger and
    // GroupBy100ValuesExpanded look up.
    StableSortIndexes(state, TheKeys(static_cast<int>(state.range(0))).Numbers, numberBaselines[state.range(0)]);
}

void BaselineStableSortGroups(benchmark::State& state) {
    StableSortIndexes(state, TheKeys(static_cast<int>(state.range(0))).Groups, groupBaselines[state.range(0)]);
}

void BaselineStableSortNames(benchmark::State& state) {
    StableSortIndexes(state, TheKeys().Names, nameBaseline);
}

// baseline is taken by reference into a map entry or global and read only after the loop.
// Alternating ascending and descending makes every timed call reorder all rows instead of
// repeating an order already in place.
void SortController(benchmark::State& state, int item, const double& baseline, int count = RecordCount) {
    Controller c(count);
    bool ascending = false;
    double seconds = TimedLoop(state, [&] {
        ascending = !ascending;
        c.Data.SetItemSortOrder(item, ascending ? soAscending : soDescending);
    });
    // Sorting must keep every record as a row, since nothing is grouped or filtered.
    if (c.Data.GetRowCount() != count) state.SkipWithError("rows lost");
    if (baseline > 0) state.counters["x_baseline"] = seconds / baseline;
}

void SortByInteger(benchmark::State& state) {
    SortController(state, 0, numberBaselines[state.range(0)], static_cast<int>(state.range(0)));
}

void SortByString(benchmark::State& state) {
    SortController(state, 1, nameBaseline);
}

// Each iteration groups by item 2 at level 0 and expands every group. The untimed ClearGrouping
// returns to the flat view, so the next iteration groups from scratch.
void GroupBy100ValuesExpanded(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Controller c(count);
    double seconds = TimedLoop(state, [&] {
        c.Data.BeginUpdate();
        c.Data.ChangeItemGroupIndex(2, 0);
        c.Data.EndUpdate();
        c.Data.FullExpand();
        benchmark::DoNotOptimize(c.Data.GetRowCount());
        state.PauseTiming();
        c.Data.ClearGrouping();
        state.ResumeTiming();
    });
    // The last iteration cleared the grouping, so it is applied again and the rows counter
    // describes the expanded grouped view.
    c.Data.ChangeItemGroupIndex(2, 0);
    c.Data.FullExpand();
    state.counters["rows"] = c.Data.GetRowCount();
    // For example, 0.05 s over 100,000 records is 500 ns per record. Under n log n, going to
    // 1,000,000 should raise this figure only by the log factor, not tenfold.
    state.counters["ns_per_record"] = seconds * 1e9 / count;
    if (groupBaselines[count] > 0) state.counters["x_baseline"] = seconds / groupBaselines[count];
}

// Runs on the grouped, fully expanded default view, so the last row index counts group rows as
// well as records.
void FocusFirstToLastRow(benchmark::State& state) {
    Controller c;
    c.Data.ChangeItemGroupIndex(2, 0);
    c.Data.FullExpand();
    int last = c.Data.GetRowCount() - 1;
    TimedLoop(state, [&] {
        c.Data.SetFocusedRowIndex(0);
        c.Data.SetFocusedRowIndex(last);
    });
    // Confirms the second SetFocusedRowIndex actually reached the last row.
    if (c.Data.GetFocusedRowIndex() != last) state.SkipWithError("the focus did not move");
}

} // namespace

// Registration order puts each baseline before the controller benchmark that divides by it.
BENCHMARK(BaselineStableSortNumbers)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(SortByInteger)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BaselineStableSortNames)->Unit(benchmark::kMillisecond);
BENCHMARK(SortByString)->Unit(benchmark::kMillisecond);
BENCHMARK(BaselineStableSortGroups)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(GroupBy100ValuesExpanded)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(FocusFirstToLastRow)->Unit(benchmark::kMicrosecond);
