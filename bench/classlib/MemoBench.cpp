// The result-list memo with a whole filter run's lines: appending them all (beside a plain vector of
// strings doing the same appends), scrolling with a repaint and selecting all. Then editing it as the
// user does, beside the same edit in a short list: a 1 MB paste at the top, one key typed, one line
// deleted, and the first key after a run, which makes the memo take over the lines it showed from the
// run's buffer. Each edit runs through the keys (or EM_REPLACESEL for the paste) and the messages it
// leaves (the scroll bars and the repaint); the list is put back outside the timing.
#include "platform/display/HeadlessDisplay.h"
#include "platform/classlib/Forms.h"
#include "platform/classlib/stdctrls/Memo.h"
#include "platform/win/Input.h"
#include "platform/win/MessageLoop.h"
#include "platform/win/Painting.h"
#include "platform/win/VirtualKeys.h"
#include "platform/win/Windows.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace zorvy {
namespace {

constexpr int RunLines = 1107568;

constexpr int ShortList = 615;

std::string TicketLine(int serial) { return "02 05 10 27 29 33    " + std::to_string(serial); }

std::vector<std::string> ResultLines() {
    std::vector<std::string> lines;
    lines.reserve(RunLines);
    for (int i = 1; i <= RunLines; ++i)
        lines.push_back(TicketLine(i));
    return lines;
}

struct TMemoFixture {
    THeadlessDisplay display;
    TMemo* memo = nullptr;
    TForm* form = nullptr;
    TMemoFixture() {
        InitializeForms();
        form = Application->CreateForm<TForm>();
        form->SetBorderStyle(bsNone);
        form->SetBounds(0, 0, 300, 740);
        memo = new TMemo(form);
        memo->SetParent(form);
        memo->SetBounds(0, 0, 176, 700);
        memo->SetScrollBars(ssVertical);
        form->Show();
        Application->ProcessMessages();
    }
    // The memo holding that many tickets, with the focus, to be typed in.
    explicit TMemoFixture(int lines) : TMemoFixture() {
        memo->GetLines()->BeginUpdate();
        for (int i = 1; i <= lines; ++i)
            memo->GetLines()->Add(TicketLine(i));
        memo->GetLines()->EndUpdate();
        memo->SetFocus();
        Application->ProcessMessages();
    }
    ~TMemoFixture() { FinalizeForms(); }
    void Select(TMemoPos from, TMemoPos to) {
        memo->SetCaretPos(from);
        memo->SetCaretPos(to, true);
    }
};

// Baseline: the same appends into a vector of strings.
void BM_AppendRunLinesBaselineVector(benchmark::State& state) {
    const auto lines = ResultLines();
    for (auto _ : state) {
        std::vector<std::string> copy;
        for (const auto& line : lines)
            copy.push_back(line);
        benchmark::DoNotOptimize(copy.data());
    }
}
BENCHMARK(BM_AppendRunLinesBaselineVector)->Unit(benchmark::kMillisecond);

// Appending every line of a run to a showing memo, one Add each, as the filter run does.
void BM_AppendRunLinesToMemo(benchmark::State& state) {
    const auto lines = ResultLines();
    TMemoFixture f;
    for (auto _ : state) {
        state.PauseTiming();
        f.memo->Clear();
        Application->ProcessMessages();
        state.ResumeTiming();
        for (const auto& line : lines)
            f.memo->GetLines()->Add(line);
        Application->ProcessMessages();
    }
}
BENCHMARK(BM_AppendRunLinesToMemo)->Unit(benchmark::kMillisecond);

// Scrolling to another place of a full memo and painting it.
void BM_ScrollAndRepaintFullMemo(benchmark::State& state) {
    const auto lines = ResultLines();
    TMemoFixture f;
    for (const auto& line : lines)
        f.memo->GetLines()->Add(line);
    int top = 0;
    for (auto _ : state) {
        top = (top + 104729) % RunLines;
        f.memo->SetTopLine(top);
        f.memo->Update();
    }
}
BENCHMARK(BM_ScrollAndRepaintFullMemo)->Unit(benchmark::kMicrosecond);

void BM_SelectAllFullMemo(benchmark::State& state) {
    const auto lines = ResultLines();
    TMemoFixture f;
    for (const auto& line : lines)
        f.memo->GetLines()->Add(line);
    for (auto _ : state) {
        f.memo->SelectAll();
        benchmark::DoNotOptimize(f.memo->GetSelLength());
        f.memo->Update();
    }
}
BENCHMARK(BM_SelectAllFullMemo)->Unit(benchmark::kMicrosecond);

// About 1 MB of tickets, each line ended by CR LF, as another program's copy of a list holds them.
std::string PastedText() {
    std::string text;
    for (int i = 1; text.size() < 1000000; ++i)
        text += TicketLine(i) + "\r\n";
    return text;
}

// The run's lines as the engine keeps them: back to back, with an index of line starts.
class TRunSource : public TMemoLineSource {
  public:
    explicit TRunSource(int lines) {
        for (int i = 1; i <= lines; ++i) {
            text_ += TicketLine(i);
            starts_.push_back(text_.size());
        }
    }
    int LineCount() const override { return static_cast<int>(starts_.size()) - 1; }
    const char* Text() const override { return text_.data(); }
    std::size_t LineStart(int index) const override { return starts_[static_cast<std::size_t>(index)]; }

  private:
    std::string text_;
    std::vector<std::size_t> starts_{0};
};

void BM_PasteOneMegabyteAtTheTop(benchmark::State& state) {
    TMemoFixture f(static_cast<int>(state.range(0)));
    const std::string text = PastedText();
    for (auto _ : state) {
        f.memo->SetCaretPos({});
        SendMessage(f.memo->GetHandle(), EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(&text));
        Application->ProcessMessages();
        state.PauseTiming();
        f.Select({}, f.memo->GetCaretPos());
        f.memo->ClearSelection();
        Application->ProcessMessages();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_PasteOneMegabyteAtTheTop)->Arg(ShortList)->Arg(RunLines)->Unit(benchmark::kMillisecond);

void BM_TypeOneKeyAtTheTop(benchmark::State& state) {
    TMemoFixture f(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        f.memo->SetCaretPos({0, 3});
        f.display.TypeText("7");
        Application->ProcessMessages();
        state.PauseTiming();
        f.Select({0, 3}, {0, 4});
        f.memo->ClearSelection();
        Application->ProcessMessages();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TypeOneKeyAtTheTop)->Arg(ShortList)->Arg(RunLines)->Unit(benchmark::kMicrosecond);

// Shift+Down from the start of the first line, then Delete.
void BM_DeleteTheFirstLine(benchmark::State& state) {
    TMemoFixture f(static_cast<int>(state.range(0)));
    const std::string first = std::string(f.memo->GetLines()->Line(0)) + "\r\n";
    for (auto _ : state) {
        f.memo->SetCaretPos({});
        InjectKey(VK_SHIFT, true);
        f.display.PressKey(VK_DOWN);
        InjectKey(VK_SHIFT, false);
        f.display.PressKey(VK_DELETE);
        Application->ProcessMessages();
        state.PauseTiming();
        f.memo->SetCaretPos({});
        f.memo->SetSelText(first);
        Application->ProcessMessages();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DeleteTheFirstLine)->Arg(ShortList)->Arg(RunLines)->Unit(benchmark::kMicrosecond);

// The first key after a run: the memo shows the run's buffer and copies it to take the edit.
void BM_FirstKeyAfterARun(benchmark::State& state) {
    TMemoFixture f(0);
    const TRunSource run(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        f.memo->GetLines()->ShowSource(&run);
        f.memo->SetCaretPos({0, 3});
        Application->ProcessMessages();
        state.ResumeTiming();
        f.display.TypeText("7");
        Application->ProcessMessages();
    }
    f.memo->Clear();
}
BENCHMARK(BM_FirstKeyAfterARun)->Arg(ShortList)->Arg(RunLines)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zorvy
