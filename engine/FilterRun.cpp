/*
 * Runs one filter pass for the main window. BtfilterClick calls FnFilterCheck to load the ticked
 * conditions, then sixbmJsPro to summarise the digit panel, then MakeEvalState to gather what the
 * evaluators read, and then Enumerate. Enumerate evaluates the blocks in order, either on the
 * calling thread or through TBlockWorkers. Replay appends each block's lines to results_ pass by
 * pass and reports them to the host. FilterCancel is checked at each block and each pass, and
 * running_ keeps a second click from starting a run inside the first. JcTjErro logs each
 * check-mode rejection message only once per check.
 */
#include "engine/FilterRun.h"

#include "engine/BlockWorkers.h"
#include "engine/CompiledScheme.h"
#include "engine/SerialFeatures.h"
#include "engine/SerialNumber.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/rtl/Strings.h"

#include <algorithm>
#include <chrono>
#include <optional>

namespace zorvy {

namespace {

// All result lines of a run that keeps every combination: 21 characters of balls and blanks per line and
// the digits of every serial from 1 to 1,107,568.
constexpr size_t AllLinesLength = 21 * static_cast<size_t>(CombinationCount) + 9 + 90 * 2 + 900 * 3 +
                                  9000 * 4 + 90000 * 5 + 900000 * 6 + 107569 * 7;

// How many of 0 .. limit (at most 999,999, read as six digits) have every digit selected: from the
// highest place down, a smaller selected digit than the limit's there lets any selected lower digits follow.
int32_t AllowedUpTo(const TDigitButtons& digits, int32_t limit) {
    // allowed[p] is how many digits are selected at position p. Position 0 is the units, because
    // the loop below starts at position 5 with place 100000.
    std::array<int32_t, 6> allowed{};
    for (int position = 0; position < 6; ++position)
        for (bool selected : digits[position])
            allowed[position] += selected;
    int32_t count = 0;
    int32_t place = 100000;
    for (int position = 5; position >= 0; --position, place /= 10) {
        // Product of the allowed counts below this position: how many selected-digit endings can
        // follow a smaller selected digit here.
        int32_t lowerPatterns = 1;
        for (int lower = 0; lower < position; ++lower)
            lowerPatterns *= allowed[lower];
        // The limit's digit at this place, e.g. limit 107568 at place 10000 gives 0.
        const int digit = limit / place % 10;
        for (int d = 0; d < digit; ++d)
            if (digits[position][d]) count += lowerPatterns;
        // The limit's own digit is not selected, so no number sharing the limit's prefix from here
        // down can be counted.
        if (!digits[position][digit]) return count;
    }
    // Reached only when every digit of the limit is selected. With all 60 buttons on and limit
    // 999999 this gives 999,999 + 1.
    return count + 1; // the limit itself
}

} // namespace

int32_t AllowedSerialCount(const TDigitButtons& digits) {
    // Only when digit 0 is selected at all six positions does the first count include 000000,
    // which is not a serial.
    bool zeroes = true; // 000000: not a serial below one million, but 1,000,000 is one
    for (const auto& row : digits)
        zeroes = zeroes && row[0];
    // Serial 1,000,000 + k ends in the six digits of k, so the second call counts k = 0 ..
    // 107,568, which are serials 1,000,000 .. 1,107,568.
    return AllowedUpTo(digits, 999999) - (zeroes ? 1 : 0) + AllowedUpTo(digits, CombinationCount - 1000000);
}

TFilterEngine::TFilterEngine() = default;
TFilterEngine::~TFilterEngine() = default;

uint32_t TFilterHost::GetTickCount() {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    // Truncating to 32 bits wraps about every 49.7 days. The unsigned subtraction in BtfilterClick
    // still gives the right elapsed time across one wrap.
    return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

std::string CompressionRate(int32_t survivors) {
    // E.g. 110,757 survivors: 1 - 0.1000002 gives 89.99998%, which rounds to "90".
    return FloatToStr(RoundTo((1.0 - static_cast<double>(survivors) / CombinationCount) * 100.0, -2));
}

std::string ElapsedText(uint32_t milliseconds) {
    // 75,042 ms gives 75 seconds and 42 milliseconds.
    return "本次用时：" + IntToStr(milliseconds / 1000) + "秒" + IntToStr(milliseconds % 1000) + "毫秒";
}

std::string ProgressText(int a, int b) {
    return "当期进度：正在过滤(第1球：" + IntToStr(a) + ",  第2球：" + IntToStr(b) + " ......)";
}

void TFilterEngine::FnFilterCheck(TFilterInput& input) {
    static constexpr std::array<const char*, 7> markKeys = {"j=1", "j=0",  "y=0", "y=1",
                                                            "y=2", "fw1=", "fw2="};
    // Reset so that family counts do not add up across runs.
    GroupCounts.fill(0);
    for (ConditionFamily family : LoadingOrder) {
        for (int condition : FamilyTable()[family].Members) {
            TConditionWidgets& widgets = input.Conditions[condition];
            // The untick is written back to the input, so an empty condition never counts and the
            // window shows it unticked.
            if (widgets.Text.empty()) widgets.Checked = false;
            if (!widgets.Checked) continue;
            TConditionRecord& record = ConditionRecords[condition];
            int32_t* marks[] = {&record.OddMark,  &record.EvenMark, &record.Rem0Mark, &record.Rem1Mark,
                                &record.Rem2Mark, &record.RangeLow, &record.RangeHigh};
            // marks pairs with markKeys by index ("j=1" fills OddMark, "fw2=" fills RangeHigh), so
            // both lists must keep the same order.
            for (size_t i = 0; i < markKeys.size(); ++i)
                *marks[i] = StrToInt(ExtractConditionValue(widgets.Text, markKeys[i]));
            record.ValueList = ExtractConditionValue(widgets.Text, "xfw=");
            ++GroupCounts[family];
        }
        // A family's flag is set only when at least one of its members is ticked.
        input.FamilyFlags[family] = GroupCounts[family] > 0;
    }
}

void TFilterEngine::sixbmJsPro(TFilterInput& input, TFilterHost& host) {
    SelectedDigitCount = 0;
    SelectedDigitProduct = 1;
    for (int position = 0; position < 6; ++position) {
        SelectedDigits[position].clear();
        int32_t count = 0;
        for (int digit = 0; digit <= 9; ++digit) {
            if (!input.DigitButtons[position][digit]) continue;
            SelectedDigits[position] += static_cast<char>('0' + digit);
            ++count;
        }
        SelectedDigitCount += count;
        // Becomes zero when any position has no digit selected.
        SelectedDigitProduct *= count;
    }
    // 60 means all ten digits at all six positions; any deselected button sets customwzchk.
    input.customwzchk = SelectedDigitCount != 60;
    host.SetZongshuCaption("选码组合数：" + IntToStr(AllowedSerialCount(input.DigitButtons)));
}

TEvalState TFilterEngine::MakeEvalState(const TFilterInput& input, TFilterHost& host) {
    TEvalState state;
    // Reads fields that FnFilterCheck, sixbmJsPro and the DrawContext assignment fill, so it must
    // run after them.
    state.ConditionRecords = ConditionRecords;
    for (int condition = 0; condition < ConditionCount; ++condition)
        state.Checked[condition] = input.Conditions[condition].Checked;
    state.FamilyFlags = input.FamilyFlags;
    state.Tj_danmachk = input.Tj_danmachk;
    state.BankerDigits = BankerDigits;
    state.customwzchk = input.customwzchk;
    state.SelectedDigits = SelectedDigits;
    state.DrawContext = DrawContext;
    state.CheckModeOn = CheckModeOn != 0;
    state.Serial = EvaluationMethod == TEvaluationMethod::emLiteral ? LiteralSerial : SerialNumber;
    // Captures this and host by reference, so the state must not be used after either is gone.
    state.JcTjErro = [this, &host](bool flag, const std::string& message) { JcTjErro(flag, message, host); };
    return state;
}

int32_t TFilterEngine::Enumerate(const TEvalState& state, bool display6machk, TFilterHost& host) {
    results_.Clear();
    const bool literal = EvaluationMethod == TEvaluationMethod::emLiteral;
    // The literal path evaluates from state directly, so its compiled scheme gets an empty state.
    const TCompiledScheme scheme(literal ? TEvalState() : state);
    // Literal always uses one thread. A positive ThreadCount is used as given; 0 means one thread
    // per core, and at least 1 because hardware_concurrency may report 0.
    const int threads = literal ? 1
                        : ThreadCount > 0
                            ? ThreadCount
                            : std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
    // The whole result at most; untouched room costs no memory.
    if (threads > 1)
        results_.Reserve(TBlockWorkers::RegionLines, TBlockWorkers::RegionText);
    else
        results_.Reserve(CombinationCount, display6machk ? AllLinesLength : size_t{CombinationCount} * 18);

    // The workers evaluate blocks ahead into their own regions, while this thread takes them back
    // in block order.
    std::optional<TBlockWorkers> workers;
    if (threads > 1)
        workers.emplace(threads, results_, slots_,
                        [&](TBlock block, TResultLines& lines, int32_t first, TBlockOutcome& outcome) {
                            EvaluateBlock(scheme, block, display6machk, state.CheckModeOn, lines, first,
                                          outcome);
                        });
    TBlockOutcome outcome;
    for (int i = 0; i < BlockCount; ++i) {
        // The heads of the first-ball and second-ball passes.
        if (FilterCancel) break;
        const TBlock block = Blocks()[i];
        host.ProcessMessages();
        host.SetStatusText(2, ProgressText(block.A, block.B));
        if (workers) {
            // Keeps the window responsive while waiting. A cancel makes Wait give null, which ends
            // the loop.
            const TBlockOutcome* evaluated = workers->Wait(i, [&] {
                host.ProcessMessages();
                return FilterCancel == 0;
            });
            if (!evaluated || !Replay(true, *evaluated, host)) break;
            // Called only after Replay has moved the block's lines, so the slot can take a later
            // block.
            workers->Release(i);
            continue;
        }
        if (literal)
            EvaluateBlockLiteral(state, block, display6machk, results_, results_.Count(), outcome);
        else
            EvaluateBlock(scheme, block, display6machk, state.CheckModeOn, results_, results_.Count(),
                          outcome);
        if (!Replay(false, outcome, host)) break;
    }
    return results_.Count();
}

bool TFilterEngine::Replay(bool moving, const TBlockOutcome& outcome, TFilterHost& host) {
    int32_t done = outcome.FirstLine;
    size_t logged = 0;
    // One more pass when the block failed, so the lines it wrote before the error are still taken
    // in.
    const size_t passes = outcome.PassEnds.size() + (outcome.Error ? 1 : 0);
    for (size_t pass = 0; pass < passes; ++pass) {
        // The head of a third-ball pass.
        if (FilterCancel) return false;
        const int32_t end = pass < outcome.PassEnds.size() ? outcome.PassEnds[pass] : outcome.ErrorLines;
        const int32_t first = results_.Count();
        if (moving)
            results_.MoveLines(done, end);
        else
            results_.Commit(std::max(end, first));
        done = end;
        // The host is told only when the pass added lines.
        if (results_.Count() > first) host.AddResults(results_, first);
        // Log entries are grouped by pass, so each pass's rejections are logged after that pass's
        // lines.
        for (; logged < outcome.Log.size() && outcome.Log[logged].Pass == static_cast<int>(pass); ++logged)
            JcTjErro(1, outcome.Log[logged].Message, host);
    }
    // Rethrown only after every pass, so the lines written before the failure stay in the results.
    if (outcome.Error) std::rethrow_exception(outcome.Error);
    return true;
}

void TFilterEngine::BtfilterClick(TFilterInput& input, TFilterHost& host) {
    // ProcessMessages during a run can deliver a second click; this ignores it.
    if (running_) return;
    FilterCancel = 0;
    running_ = true;
    try {
        // Runs when the try block unwinds, so running_ is already false inside the catch.
        TScopeGuard clearRunning{[&] { running_ = false; }}; // cleared before the failure is handled
        host.ClearResults();
        BankerDigits = ExtractConditionValue(input.Tj_danmaEdit, "dm=");
        host.SetFilterButtons(false, true);
        const uint32_t start = host.GetTickCount();
        host.SetTouzhushuCaption("正在统计.....");
        host.SetStatusText(0, "");
        host.SetStatusText(1, "");
        FnFilterCheck(input);
        sixbmJsPro(input, host);
        host.ConditionsLoaded(input);
        DrawContext = GetWzEnd6v(host.Tem1Draws());
        const TEvalState state = MakeEvalState(input, host);
        const int32_t survivors = Enumerate(state, input.display6machk, host);
        host.SetStatusText(1, ElapsedText(host.GetTickCount() - start));
        // Cleared so that a cancel during this run does not stop the next one. After a cancel,
        // survivors counts only the blocks completed.
        FilterCancel = 0;
        host.SetFilterButtons(true, false);
        host.SetTouzhushuCaption(IntToStr(survivors));
        host.SetStatusText(0, "本次压缩率:" + CompressionRate(survivors) + "%");
    } catch (...) {
        // Only on failure: the buttons come back and the conditions show as loaded.
        FilterCancel = 0;
        host.ConditionsLoaded(input);
        host.SetFilterButtons(true, false);
        throw;
    }
}

void TFilterEngine::TJErrochkClick(bool tjErrochk, const std::string& drawCode, TDigitButtons& digitButtons,
                                   TFilterHost& host) {
    // Cleared first, so an empty code or an exception leaves the panel empty.
    for (auto& row : digitButtons)
        row.fill(false);
    CheckLog.clear();
    logged_.clear();
    host.ClearCheckLog();
    CheckModeOn = tjErrochk ? 1 : 0;
    if (drawCode.empty()) {
        host.ShowMessage(EmptyDrawCodeMessage);
        return;
    }
    TCombination balls{};
    for (int k = 0; k < 6; ++k)
        balls[k] = static_cast<int16_t>(StrToInt(Copy(drawCode, 3 * k + 1, 2)));
    for (int k = 0; k < 6; ++k)
        if (balls[k] < 1 || balls[k] > RedBallMax || (k > 0 && balls[k] <= balls[k - 1]))
            throw EConvertError("开奖号码“" + Copy(drawCode, 1, 17) + "”不是六个从小到大的两位号码（01-33）");
    const std::string text = IntToStr(SerialNumber(balls));
    for (int position = 0; position < 6; ++position)
        digitButtons[position][PositionDigitText(text, PositionKeys[position])[0] - '0'] = true;
}

void TFilterEngine::JcTjErro(uint8_t flag, const std::string& message, TFilterHost& host) {
    // Messages already in logged_ are dropped; TJErrochkClick empties logged_ for a new check.
    if (flag == 0 || !logged_.insert(message).second) return;
    CheckLog.push_back(message);
    host.AddCheckLogLine(message);
}

} // namespace zorvy
