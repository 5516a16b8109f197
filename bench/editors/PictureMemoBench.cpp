// A grid column of pictures scrolled one row per frame: 20 visible cells of 128 x 96 pictures (out of
// 200 values) laid out and painted, with the decoded pictures cached as the column does and, as the
// baseline, decoded anew for every cell. And a memo of 100,000 lines opened (its text set and the
// window painted), beside the same text set into the platform's plain memo, and with word wrap beside
// without, as a ratio.
#include "controls/editors/framework/EditStyle.h"
#include "controls/editors/framework/EditUnit.h"
#include "controls/editors/image/ImageViewInfo.h"
#include "controls/editors/memo/MemoEdit.h"
#include "controls/foundation/containers/EditorPopup.h"
#include "controls/foundation/services/ControlUnit.h"
#include "controls/foundation/services/FoundationUnits.h"
#include "platform/classlib/Forms.h"
#include "platform/display/HeadlessDisplay.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/ImageCodecs.h"
#include "platform/win/MessageLoop.h"
#include "platform/win/Messages.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace zorvy {
namespace {

constexpr int Values = 200;
constexpr int VisibleRows = 20;

struct TPictureColumn {
    TPictureColumn() {
        InitializeFoundationUnits();
        InitializeEditUnit();
        bitmap.SetPixelFormat(pf32bit);
        bitmap.SetSize(140, VisibleRows * 100);
        canvas = std::make_unique<TcxCanvas>(bitmap.GetCanvas());
        properties = std::make_unique<TcxImageProperties>(nullptr);
        properties->SetGraphicClass(TdxPNGImage::StaticClass());
        properties->SetStretch(true);
        style = std::make_unique<TcxEditStyle>(nullptr);
        viewData.reset(properties->MakeViewData(style.get(), true));
        for (int v = 0; v < Values; ++v) {
            HBITMAP b = CreateBitmap(128, 96, 1, 32);
            for (int i = 0; i < 128 * 96; ++i) b->bits[i] = 0xFF000000u | (std::uint32_t(v * 977 + i * 31) & 0xFFFFFFu);
            const auto png = SavePng(b, true);
            DeleteObject(b);
            values.push_back(Variant::FromBytes(std::string(png.begin(), png.end())));
        }
        for (int r = 0; r < VisibleRows; ++r) viewInfos.push_back(std::make_unique<TcxImageViewInfo>());
    }
    ~TPictureColumn() {
        viewInfos.clear();
        viewData.reset();
        style.reset();
        properties.reset();
        canvas.reset();
        ClearPictureCache();
        FinalizeEditUnit();
        FinalizeFoundationUnits();
    }
    // One frame: the rows from top down, each cell laid out, given its value and painted.
    void PaintFrame(int top) {
        for (int r = 0; r < VisibleRows; ++r) {
            const TRect cell = Bounds(0, r * 100, 140, 100);
            viewData->FillViewInfo(canvas.get(), cell, Point(-1, -1), 0, 0, viewInfos[r].get(), false);
            viewData->FillEditorViewInfo(values[(top + r) % Values], viewInfos[r].get());
            viewInfos[r]->PaintTo(canvas.get());
        }
    }
    THeadlessDisplay display;
    TBitmap bitmap;
    std::unique_ptr<TcxCanvas> canvas;
    std::unique_ptr<TcxImageProperties> properties;
    std::unique_ptr<TcxEditStyle> style;
    std::unique_ptr<TcxCustomEditViewData> viewData;
    std::vector<std::unique_ptr<TcxImageViewInfo>> viewInfos;
    std::vector<Variant> values;
};

// Argument 1: cached as the column paints; 0: every cell decoded again (the baseline). The time of
// an iteration is the time of a frame.
void BM_ScrollPictureColumn(benchmark::State& state) {
    TPictureColumn column;
    const bool cached = state.range(0) == 1;
    state.SetLabel(cached ? "cached" : "decoded per cell");
    int top = 0;
    column.PaintFrame(top);
    for (auto _ : state) {
        if (!cached) ClearPictureCache();
        column.PaintFrame(++top);
    }
}
BENCHMARK(BM_ScrollPictureColumn)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

struct TMemoForm {
    TMemoForm() {
        InitializeForms();
        InitializeFoundationUnits();
        InitializeControlsUnit();
        InitializeContainersUnit();
        InitializeEditUnit();
        for (int i = 0; i < 100000; ++i) {
            if (i > 0) text += "\r\n";
            text += "第 " + std::to_string(i) + " 行 01 04 12 20 28 33";
        }
        // Lines two or three times as wide as the memo: every one wraps.
        for (int i = 0; i < 100000; ++i) {
            if (i > 0) longText += "\r\n";
            longText += "第 " + std::to_string(i) + " 期 红球 01 04 12 20 28 33 蓝球 09 和值 98 跨度 32 奇偶 2:4 大小 3:3 "
                        "区间 2:2:2 连号 0 重号 1 尾数 1 4 2 0 8 3";
        }
    }
    ~TMemoForm() {
        FinalizeEditUnit();
        FinalizeContainersUnit();
        FinalizeControlsUnit();
        FinalizeFoundationUnits();
        FinalizeForms();
    }
    THeadlessDisplay display;
    std::string text;
    std::string longText;
};

// Argument 0: the memo editor, 1: the platform's memo (the baseline); argument 1: word wrap (the
// editor's default) or not (the platform memo's default).
void BM_OpenMemoOf100000Lines(benchmark::State& state) {
    TMemoForm bench;
    const bool editor = state.range(0) == 0;
    const bool wrap = state.range(1) == 1;
    state.SetLabel(std::string(editor ? "memo editor" : "platform memo") + (wrap ? ", word wrap" : ", no wrap"));
    for (auto _ : state) {
        auto* form = Application->CreateForm<TForm>();
        form->SetBounds(0, 0, 400, 300);
        if (editor) {
            auto* memo = new TcxMemo(form);
            memo->GetProperties()->SetWordWrap(wrap);
            memo->SetParent(form);
            memo->SetBounds(0, 0, 380, 280);
            memo->SetText(bench.text);
        } else {
            auto* memo = new TMemo(form);
            memo->SetWordWrap(wrap);
            memo->SetParent(form);
            memo->SetBounds(0, 0, 380, 280);
            memo->SetText(bench.text);
        }
        form->Show();
        HBITMAP image = bench.display.Capture(form->GetHandle());
        DeleteObject(image);
        delete form;
    }
}
// Opens a memo editor with text (its window shown and painted), then closes it; answers the seconds.
double OpenMemoEditor(TMemoForm& bench, const std::string& text, bool wrap) {
    const auto start = std::chrono::steady_clock::now();
    auto* form = Application->CreateForm<TForm>();
    form->SetBounds(0, 0, 400, 300);
    auto* memo = new TcxMemo(form);
    memo->GetProperties()->SetWordWrap(wrap);
    memo->SetParent(form);
    memo->SetBounds(0, 0, 380, 280);
    memo->SetText(text);
    form->Show();
    HBITMAP image = bench.display.Capture(form->GetHandle());
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    DeleteObject(image);
    delete form;
    return seconds;
}

// The open with word wrap (the editor's default) beside the same open without, in one run so that
// the load of the machine weighs on both alike; argument 1: lines that all wrap.
void BM_OpenMemoWrappedBesideUnwrapped(benchmark::State& state) {
    TMemoForm bench;
    const std::string& text = state.range(0) == 1 ? bench.longText : bench.text;
    state.SetLabel(state.range(0) == 1 ? "100,000 lines that wrap" : "100,000 short lines");
    double wrapped = 0, unwrapped = 0;
    for (auto _ : state) {
        unwrapped += OpenMemoEditor(bench, text, false);
        wrapped += OpenMemoEditor(bench, text, true);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["unwrapped_ms"] = unwrapped * 1000 / n;
    state.counters["wrapped_ms"] = wrapped * 1000 / n;
    state.counters["wrapped/unwrapped"] = wrapped / unwrapped;
}
BENCHMARK(BM_OpenMemoWrappedBesideUnwrapped)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A frame of work in an open wrapped memo of 100,000 lines that all wrap, scrolled to the middle:
// argument 0, a character typed there and the window painted; 1, a page scrolled and painted.
void BM_WrappedMemoFrame(benchmark::State& state) {
    TMemoForm bench;
    auto* form = Application->CreateForm<TForm>();
    form->SetBounds(0, 0, 400, 300);
    auto* memo = new TcxMemo(form);
    memo->SetParent(form);
    memo->SetBounds(0, 0, 380, 280);
    memo->SetText(bench.longText);
    form->Show();
    TcxCustomInnerMemo* inner = memo->GetInnerMemo();
    inner->SetTopLine(inner->GetRowCount() / 2);
    const int middle = inner->PosAtPoint({inner->TextRect().Left, inner->TextRect().Top + 1}).Line;
    inner->SetCaretPos({middle, 0});
    DeleteObject(bench.display.Capture(form->GetHandle()));
    const bool typing = state.range(0) == 0;
    state.SetLabel(typing ? "a character typed" : "a page scrolled");
    int step = 0;
    for (auto _ : state) {
        if (typing)
            SendMessage(inner->GetHandle(), WM_CHAR, 'x', 0);
        else
            SendMessage(inner->GetHandle(), WM_VSCROLL, (++step % 20) < 10 ? SB_PAGEDOWN : SB_PAGEUP, 0);
        DeleteObject(bench.display.Capture(form->GetHandle()));
    }
    delete form;
}
BENCHMARK(BM_WrappedMemoFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

BENCHMARK(BM_OpenMemoOf100000Lines)->Args({0, 0})->Args({1, 0})->Args({0, 1})->Args({1, 1})->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zorvy
