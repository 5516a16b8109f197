// The grid's hot paths, each beside a plain baseline in the same run:
// - ChangeQueue: 3,500 record repaints and 3,500 relayouts of one view under one lock, merged and
//   run at the unlock (one layout pass); baseline: making and freeing the same change objects.
// - StyleResolution: the values of 220,000 cells (3,493 rows x 63 columns) through a view's styles,
//   with an explicit style on some rows; baseline: copying a fixed record per cell. Counts allocations.
// - BuildGrids: 13 grids with one level and view each and 600 columns between them, made and freed;
//   baseline: as many bare base controls.
#include "bench/TimedLoop.h"
#include "bench/grid/GridBenchSupport.h"
#include "controls/grid/view/ViewOptions.h"

#include <cstdlib>
#include <malloc.h>
#include <new>

namespace {
// Counts each call of the replaced operator new since the program started. The counter is atomic,
// so calls from any thread add up without a lock.
std::atomic<std::size_t> allocations{0};
// Sums the sizes asked of operator new. Frees never reduce it, so it only grows.
std::atomic<std::size_t> allocatedBytes{0};
// Holds the usable size of each block still allocated, which can be larger than the size asked.
// Both delete forms take off the same usable-size figure, so every freed block returns it to its
// earlier value.
std::atomic<std::size_t> liveBytes{0};
}

// The replaced pair allocates with malloc and frees with free; GCC cannot see that they match.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
// Replaces the global single-object operator new for the whole binary. A zero-size request asks
// malloc for 1 byte so that a distinct non-null pointer still comes back. Failure throws
// std::bad_alloc instead of returning null. The call count and byte total rise before malloc runs,
// even when it then fails.
void* operator new(std::size_t size) {
    ++allocations;
    allocatedBytes += size;
    if (void* p = std::malloc(size ? size : 1)) {
        liveBytes += malloc_usable_size(p);
        return p;
    }
    throw std::bad_alloc();
}
// Null is checked before malloc_usable_size because that call needs a real block.
void operator delete(void* p) noexcept {
    if (p) liveBytes -= malloc_usable_size(p);
    std::free(p);
}
// The sized form ignores the size it is given and takes off the usable size instead, matching what
// operator new added.
void operator delete(void* p, std::size_t) noexcept {
    if (p) liveBytes -= malloc_usable_size(p);
    std::free(p);
}

namespace zorvy::bench {

std::size_t AllocationCount() {
    return allocations.load();
}

std::size_t AllocatedBytes() {
    return allocatedBytes.load();
}

std::size_t LiveBytes() {
    return liveBytes.load();
}

namespace {

// The number of rectangles and layout changes queued under one lock per run.
constexpr int Records = 3500;

void BM_ChangeQueue(benchmark::State& state) {
    TGridUnits units;
    auto* grid = new TcxGrid(nullptr);
    // The cast holds because the class passed in is TBenchView's own.
    auto* view = static_cast<TBenchView*>(TcxControlChildComponent::CreateForControl(TBenchView::StaticClass(), grid, false));
    auto* level = new TcxGridLevel(nullptr);
    grid->GetRootLevel()->Add(level);
    level->SetGridView(view);
    // Passes taken during setup are read first and subtracted, so passes_per_run counts only the
    // timed runs.
    const int passesBefore = view->Info()->Passes;
    // Counts the timed runs; the baseline repeats the same number and both totals are averaged per
    // run.
    int runs = 0;
    const double queue = TimedLoop(state, [&] {
        grid->BeginUpdate();
        for (int i = 0; i < Records; ++i) {
            // Record rectangles are 18 pixels tall and stacked: record 2 covers y 36 to 54, and
            // the last, record 3499, covers 62982 to 63000.
            view->InvalidateRect(TRect{0, i * 18, 400, i * 18 + 18});
            view->LayoutChanged(true);
        }
        grid->EndUpdate();
        ++runs;
    });
    state.counters["passes_per_run"] = static_cast<double>(view->Info()->Passes - passesBefore) / runs;
    const auto start = std::chrono::steady_clock::now();
    // Each unique_ptr is a temporary freed at the end of its statement, so every change object is
    // made and freed at once. DoNotOptimize keeps the construction from being dropped.
    for (int r = 0; r < runs; ++r)
        for (int i = 0; i < Records; ++i) {
            benchmark::DoNotOptimize(std::make_unique<TcxGridViewChange>(view, TRect{0, i * 18, 400, i * 18 + 18}));
            benchmark::DoNotOptimize(std::make_unique<TcxGridLayoutChange>(view));
        }
    const double baseline =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / runs;
    state.counters["queue_ms"] = queue * 1e3;
    state.counters["baseline_ms"] = baseline * 1e3;
    state.counters["ratio"] = queue / baseline;
    delete level;
    delete view;
    delete grid;
}
BENCHMARK(BM_ChangeQueue)->Unit(benchmark::kMillisecond);

// Rows times Columns is 3493 × 63 = 220,059 cells per pass.
constexpr int Rows = 3493;
constexpr int Columns = 63;

void BM_StyleResolution(benchmark::State& state) {
    TGridUnits units;
    auto* grid = new TcxGrid(nullptr);
    auto* view = static_cast<TBenchView*>(TcxControlChildComponent::CreateForControl(TBenchView::StaticClass(), grid, false));
    TcxStyle content(nullptr), odd(nullptr);
    content.SetColor(clWindow);
    odd.SetColor(clInfoBk);
    odd.SetTextColor(clNavy);
    TcxCustomGridViewStyles* styles = view->GetStyles();
    // Only slot 1 gets a style. The loop asks slots 1 and 2 in turn (1 + column % 2), so even
    // columns resolve through the set slot and odd columns through slot 2, which is left unset.
    styles->SetStyle(1, &content);
    TcxPartParams params;
    std::size_t allocationsInLoop = 0;
    const double resolve = TimedLoop(state, [&] {
        // The before and after counts cover one run only. Each run overwrites the figure, so the
        // reported value comes from the last run.
        const std::size_t before = AllocationCount();
        for (int row = 0; row < Rows; ++row)
            for (int column = 0; column < Columns; ++column) {
                // Rows where row % 3 == 0 pass odd as the explicit style: rows 0, 3, …, 3492,
                // which is 1,165 of the 3,493 rows.
                styles->GetViewParams(1 + column % 2, nullptr, row % 3 == 0 ? &odd : nullptr, params);
                benchmark::DoNotOptimize(params);
            }
        allocationsInLoop = AllocationCount() - before;
    });
    TcxPartParams fixed;
    fixed.Color = clWindow;
    const auto start = std::chrono::steady_clock::now();
    for (int row = 0; row < Rows; ++row)
        for (int column = 0; column < Columns; ++column) {
            params = fixed;
            benchmark::DoNotOptimize(params);
        }
    // The baseline is a single pass over all cells and is not divided by anything.
    const double baseline = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.counters["resolve_ms"] = resolve * 1e3;
    state.counters["baseline_ms"] = baseline * 1e3;
    state.counters["ratio"] = resolve / baseline;
    state.counters["allocations"] = static_cast<double>(allocationsInLoop);
    // Clears slot 1 so the styles no longer refer to the stack style content before the view and
    // grid are freed.
    styles->SetStyle(1, nullptr);
    delete view;
    delete grid;
}
BENCHMARK(BM_StyleResolution)->Unit(benchmark::kMillisecond);

constexpr int Grids = 13;
// Grid g takes columns g, g+13, g+26, …, below 600. Since 600 = 13 × 46 + 2, grids 0 and 1 get 47
// columns and the other eleven get 46.
constexpr int TotalColumns = 600;

void BM_BuildGrids(benchmark::State& state) {
    TGridUnits units;
    std::vector<std::unique_ptr<TObject>> columns;
    // The column objects are made once, outside the timing, and owned by this vector rather than
    // by any grid.
    for (int i = 0; i < TotalColumns; ++i) columns.push_back(std::make_unique<TObject>());
    const double build = TimedLoop(state, [&] {
        // Every grid and level is made with form as its owner, and form goes out of scope at the
        // end of each iteration.
        TComponent form(nullptr);
        for (int g = 0; g < Grids; ++g) {
            auto* grid = new TcxGrid(&form);
            auto* view = static_cast<TBenchView*>(TcxControlChildComponent::CreateForControl(TBenchView::StaticClass(), grid, true));
            auto* level = new TcxGridLevel(&form);
            grid->GetRootLevel()->Add(level);
            level->SetGridView(view);
            grid->BeginUpdate();
            for (int c = g; c < TotalColumns; c += Grids) view->GetDataController()->AddItem(columns[static_cast<size_t>(c)].get());
            grid->EndUpdate();
        }
    });
    const auto start = std::chrono::steady_clock::now();
    // The baseline repeats the timed loop's iteration count, read from state.iterations().
    for (int r = 0; r < static_cast<int>(state.iterations()); ++r) {
        TComponent form(nullptr);
        // The pointer is not kept, so form, as owner, is the control's only holder.
        for (int g = 0; g < Grids; ++g) new TcxControl(&form);
    }
    const double baseline =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / state.iterations();
    state.counters["build_ms"] = build * 1e3;
    state.counters["baseline_ms"] = baseline * 1e3;
    state.counters["ratio"] = build / baseline;
}
BENCHMARK(BM_BuildGrids)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zorvy::bench
