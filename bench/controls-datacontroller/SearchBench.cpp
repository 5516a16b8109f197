// Finding and streaming over 100,000 records: an incremental search typing three characters, a
// locate on two key fields beside a plain loop over the same values ("x_baseline"), and a save
// and load of the record stream.
#include "bench/TimedLoop.h"
#include "controls/datacontroller/DataController.h"
#include "platform/rtl/Streams.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <random>
#include <string>
#include <vector>

using namespace zorvy;

namespace {

// Every benchmark here works on this fixed record count.
constexpr int RecordCount = 100000;

// Items Number (Integer), Name (String), Group (Integer).
struct Controller {
    TObject Items[3];
    TcxDataController Data{nullptr};
    // Numbers and Groups are kept beside the storage for the plain baseline loop. Names are not
    // kept.
    std::vector<int32_t> Numbers, Groups;
    Controller() {
        Data.AddItem(&Items[0])->ChangeValueType(&cxIntegerValueType);
        Data.AddItem(&Items[1])->ChangeValueType(&cxStringValueType);
        Data.AddItem(&Items[2])->ChangeValueType(&cxIntegerValueType);
        // Same seed as ControllerBench, but values are drawn per record in the order Number,
        // Group, Name, so the data differs from that file's.
        std::mt19937 random(20261210);
        Data.BeginUpdate();
        Data.SetRecordCount(RecordCount);
        TcxDataStorage& storage = Data.GetStorage();
        for (int r = 0; r < RecordCount; ++r) {
            Numbers.push_back(static_cast<int32_t>(random() % 1000000));
            Groups.push_back(static_cast<int32_t>(random() % 100));
            storage.SetValue(r, Data.GetItemField(0)->ValueDefinition(), Numbers.back());
            storage.SetValue(r, Data.GetItemField(1)->ValueDefinition(),
                             Variant::FromBytes("name " + std::to_string(random() % 1000000)));
            storage.SetValue(r, Data.GetItemField(2)->ValueDefinition(), Groups.back());
        }
        Data.EndUpdate();
    }
};

// Keys that only the last record has, so that both walks visit every record.
class ProbeReader : public TcxValueDefReader {
  public:
    // The key values handed to the locate object, and the Number item's field, used to tell the
    // two key definitions apart.
    Variant Number, Group;
    TObject* NumberField = nullptr;
    // Any definition not linked to NumberField gets Group, so this relies on there being exactly
    // the two key fields set in LocateOnTwoFields.
    void ReadValue(TcxValueDef* def, Variant& value) override {
        value = def->GetLink() == NumberField ? Number : Group;
    }
};

double locateBaseline = 0;

void BaselineLocateLoop(benchmark::State& state) {
    Controller c;
    // The loop breaks at the first match. If an earlier record happens to share both values, found
    // is that earlier record, and the record counter shows it.
    const int32_t number = c.Numbers.back(), group = c.Groups.back();
    int found = -1;
    locateBaseline = TimedLoop(state, [&] {
        found = -1;
        for (int r = 0; r < RecordCount; ++r)
            if (c.Numbers[static_cast<size_t>(r)] == number && c.Groups[static_cast<size_t>(r)] == group) {
                found = r;
                break;
            }
        benchmark::DoNotOptimize(found);
    });
    state.counters["record"] = found;
}

void LocateOnTwoFields(benchmark::State& state) {
    Controller c;
    TcxDataControllerKeyLocateObject locate(&c.Data);
    // Items 0 (Number) and 2 (Group) are the key fields.
    locate.KeyFields = {c.Data.GetItemField(0), c.Data.GetItemField(2)};
    ProbeReader reader;
    reader.NumberField = c.Data.GetItemField(0);
    reader.Number = c.Numbers.back();
    reader.Group = c.Groups.back();
    // The keys are read once before timing, so only FindRecordIndex is measured.
    locate.ReadData(reader);
    int found = -1;
    double seconds = TimedLoop(state, [&] {
        found = locate.FindRecordIndex();
        benchmark::DoNotOptimize(found);
    });
    // Should equal the baseline's record counter, since both look for the same key pair.
    state.counters["record"] = found;
    if (locateBaseline > 0) state.counters["x_baseline"] = seconds / locateBaseline;
}

// From the first row, typing "9", "99", "999" into the Number column.
void IncrementalSearchThreeCharacters(benchmark::State& state) {
    Controller c;
    // Rows are sorted by Name (item 1) while the search runs on item 0.
    c.Data.SetItemSortOrder(1, soAscending);
    TcxDataControllerSearch& search = c.Data.GetSearch();
    TimedLoop(state, [&] {
        // Focus goes back to row 0 each iteration, so every round searches from the top with the
        // text growing by one character.
        c.Data.ChangeFocusedRowIndex(0);
        for (const char* text : {"9", "99", "999"})
            benchmark::DoNotOptimize(search.Locate(0, text));
    });
    state.counters["row"] = c.Data.GetFocusedRowIndex();
}

void StreamSaveAndLoad(benchmark::State& state) {
    Controller c;
    size_t bytes = 0;
    // Each iteration saves all records and loads them back in place. bytes holds the size of the
    // last saved stream.
    TimedLoop(state, [&] {
        TStringStream stream;
        c.Data.SaveToStream(stream);
        bytes = stream.DataString().size();
        // Rewinds the stream so the load reads from its start.
        stream.SetPosition(0);
        c.Data.LoadFromStream(stream);
    });
    // A save and load round trip must leave the record count unchanged.
    if (c.Data.GetRecordCount() != RecordCount) state.SkipWithError("records lost");
    state.counters["bytes"] = static_cast<double>(bytes);
}

} // namespace

BENCHMARK(BaselineLocateLoop)->Unit(benchmark::kMicrosecond);
BENCHMARK(LocateOnTwoFields)->Unit(benchmark::kMicrosecond);
BENCHMARK(IncrementalSearchThreeCharacters)->Unit(benchmark::kMicrosecond);
BENCHMARK(StreamSaveAndLoad)->Unit(benchmark::kMillisecond);
