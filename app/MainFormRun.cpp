// The filter run of the main window: the window's choices copied to the engine, its answers written
// back, the run's progress and results shown, and check mode.
#include "app/AnalysisForm.h"
#include "app/ConditionProblems.h"
#include "app/DatabaseFaultText.h"
#include "app/Program.h"
#include "app/RunHost.h"
#include "app/Settings.h"
#include "datamodule/DataModule.h"
#include "platform/rtl/Exceptions.h"
#include "platform/classlib/Menus.h"
#include "platform/classlib/dialogs/MessageDialogs.h"
#include "platform/classlib/stdctrls/ComboBoxes.h"
#include "platform/classlib/stdctrls/Labels.h"
#include "platform/classlib/stdctrls/Memo.h"
#include "platform/classlib/stdctrls/PageControl.h"
#include "platform/classlib/stdctrls/Panels.h"
#include "platform/classlib/stdctrls/SpeedButtons.h"
#include "platform/classlib/stdctrls/StatusBar.h"
#include "platform/classlib/stdctrls/ToolBar.h"
#include "platform/win/Clock.h"
#include "platform/win/Input.h"
#include "platform/win/Messages.h"

namespace zorvy {

namespace {

// ms between two updates of the screen during a run, on the clock the message loop runs on
constexpr uint64_t FlushInterval = 100;

} // namespace

int TFrmain::TRunHost::TResultSource::LineCount() const { return Lines ? Lines->Count() : 0; }

const char* TFrmain::TRunHost::TResultSource::Text() const { return Lines ? Lines->Text() : ""; }

std::size_t TFrmain::TRunHost::TResultSource::LineStart(int index) const {
    return Lines ? Lines->LineStart(index) : 0;
}

TFrmain::TRunHost::~TRunHost() {
    if (source_.Lines) form_.Memo1->Clear();
}

void TFrmain::TRunHost::ClearResults() {
    screenUpdated_ = false;
    form_.Memo1->Clear();
    form_.Memo1->SetCaretPos({});
    form_.Memo1->SetTopLine(0);
    lines_ = nullptr;
    source_.Lines = nullptr;
}

void TFrmain::TRunHost::AddResults(const TResultLines& lines, int32_t) { lines_ = &lines; }

void TFrmain::TRunHost::Flush() {
    if (lines_) {
        // The result list shows the engine's buffer as it grows; nothing is copied line by line.
        TMemoLines* memo = form_.Memo1->GetLines();
        if (source_.Lines != lines_) {
            source_.Lines = lines_;
            memo->ShowSource(&source_);
        } else {
            memo->SourceGrew();
        }
    }
    if (progressPending_) {
        form_.StatusBar1->GetPanels()->GetItem(2)->SetText(progress_);
        progressPending_ = false;
    }
    lastFlush_ = GetMessageTickCount();
}

void TFrmain::TRunHost::SetStatusText(int panel, const std::string& text) {
    if (panel == 2) {
        progress_ = text;
        progressPending_ = true;
        return;
    }
    form_.StatusBar1->GetPanels()->GetItem(panel)->SetText(text);
}

void TFrmain::TRunHost::SetTouzhushuCaption(const std::string& caption) {
    Flush();
    form_.Lbtouzhushu->SetCaption(caption);
}

void TFrmain::TRunHost::SetZongshuCaption(const std::string& caption) { form_.Lbzongshu->SetCaption(caption); }

void TFrmain::TRunHost::SetFilterButtons(bool btfilterEnabled, bool btcanceEnabled) {
    // The focus goes from the button that is disabled to the one enabled, so the keyboard (Enter,
    // Space) keeps a visible place: starting with Enter leaves it on 取消过滤, the end back on 开始过滤.
    TButton* from = btfilterEnabled ? form_.Btcance : form_.Btfilter;
    TButton* to = btfilterEnabled ? form_.Btfilter : form_.Btcance;
    const bool moveFocus = from->Focused() || !GetFocus();
    to->SetEnabled(to == form_.Btfilter ? btfilterEnabled : btcanceEnabled);
    if (moveFocus && to->GetEnabled() && to->CanFocus() && form_.GetActiveControl() != to &&
        GetActiveWindow() == form_.GetHandle())
        to->SetFocus();
    from->SetEnabled(from == form_.Btfilter ? btfilterEnabled : btcanceEnabled);
}

void TFrmain::TRunHost::ConditionsLoaded(const TFilterInput& input) { form_.ApplyLoaded(input); }

void TFrmain::TRunHost::ShowMessage(const std::string& text) {
    MessageDlg(text, mtInformation, MsgDlgButtons({mbOK}));
}

void TFrmain::TRunHost::ProcessMessages() {
    if (GetMessageTickCount() - lastFlush_ >= FlushInterval) {
        Flush();
        screenUpdated_ = true;
    }
    // Until the run's first update of the screen the input is handled but nothing is painted: a run
    // that ends sooner paints the window once, as the run leaves it, not greyed first and then again.
    Application->ProcessMessages(screenUpdated_ ? 0 : PM_QS_INPUT | PM_QS_POSTMESSAGE | PM_QS_SENDMESSAGE);
}

void TFrmain::TRunHost::ClearCheckLog() { form_.MemoJctj->Clear(); }

void TFrmain::TRunHost::AddCheckLogLine(const std::string& line) { form_.MemoJctj->GetLines()->Add(line); }

std::vector<TDraw> TFrmain::TRunHost::Tem1Draws() {
    // A history that cannot be read stops the run with its reason: counting as if there were no draws
    // would give other survivors without a word.
    try {
        return form_.Tem1Draws();
    } catch (const std::exception& e) {
        throw EDatabaseError("无法读取开奖记录：" + DatabaseErrorText(e));
    }
}

std::vector<TDraw> TFrmain::Tem1Draws() const {
    // Without a database start-up has said that the conditions count without history.
    if (!Data) return {};
    return Data->ReadDrawHistory().Draws;
}

TFilterInput TFrmain::CopyInput() const {
    TFilterInput input;
    for (int i = 0; i < ConditionCount; ++i)
        input.Conditions[i] = {ConditionChecks[i]->GetChecked(), ConditionEdits[i]->GetText()};
    for (int f = 0; f < FamilyCount; ++f)
        input.FamilyFlags[f] = FamilyFlags[f]->GetChecked();
    input.Tj_danmachk = Tj_danmachk->GetChecked();
    input.Tj_danmaEdit = Tj_danmaEdit->GetText();
    for (int p = 0; p < 6; ++p)
        for (int d = 0; d < 10; ++d)
            input.DigitButtons[p][d] = !DigitButtons[p][d]->GetFlat();
    input.display6machk = display6machk->GetChecked();
    input.customwzchk = customwzchk->GetChecked();
    return input;
}

void TFrmain::ApplyLoaded(const TFilterInput& input) {
    for (int i = 0; i < ConditionCount; ++i)
        ConditionChecks[i]->SetChecked(input.Conditions[i].Checked);
    for (int f = 0; f < FamilyCount; ++f)
        FamilyFlags[f]->SetChecked(input.FamilyFlags[f]);
    customwzchk->SetChecked(input.customwzchk);
}

void TFrmain::SetRunning(bool running) {
    // What changes the conditions, the digits or the result list waits for the end of the run.
    for (TWinControl* control : {static_cast<TWinControl*>(PageTabTiaojian), static_cast<TWinControl*>(PageCanshu),
                                 static_cast<TWinControl*>(Allcom), static_cast<TWinControl*>(BtclearTj)})
        control->SetEnabled(!running);
    for (TComboBox* com : PositionComs)
        com->SetEnabled(!running);
    for (auto& row : DigitButtons)
        for (TSpeedButton* button : row)
            button->SetEnabled(!running);
    Memo1->ReadOnly = running;
    for (int i : {0, 1, 2, 4}) // schemes and results
        ToolButtons[i]->SetEnabled(!running);
    for (TMenuItem* item : {N4, N5, N6, N9, N10, N14})
        item->Enabled = !running;
}

void TFrmain::BtfilterClick(TObject*) {
    if (Running() || RefusePendingCondition()) return;
    // The run reads the history on the data module's connection, which a build of the trend table
    // writes on while it lets this click through.
    if (Frfx && Frfx->TrendTableBusy()) {
        MessageDlg("分析窗口正在计算走势表：等它算完或按分析窗口的“取消”后再开始过滤。", mtWarning, MsgDlgButtons({mbOK}));
        return;
    }
    TFilterInput input = CopyInput();
    // What would make the run pointless or fail is said before anything on the screen changes.
    bool anyDigit = false;
    for (const auto& row : input.DigitButtons)
        for (bool selected : row)
            anyDigit = anyDigit || selected;
    if (!anyDigit) {
        MessageDlg(NoDigitMessage, mtWarning, MsgDlgButtons({mbOK}));
        return;
    }
    if (const std::string message = EmptyDigitRowMessage(input.DigitButtons); !message.empty()) {
        MessageDlg(message, mtWarning, MsgDlgButtons({mbOK}));
        return;
    }
    if (const std::string problem = ConditionTextProblem(input); !problem.empty()) {
        MessageDlg(problem, mtWarning, MsgDlgButtons({mbOK}));
        return;
    }
    SetRunning(true);
    try {
        engine_.BtfilterClick(input, *host_);
    } catch (const std::exception& e) {
        host_->Flush();
        ShowIdle();
        MessageDlg("过滤没有完成：" + DatabaseErrorText(e), mtError, MsgDlgButtons({mbOK}));
    }
    host_->Flush();
    SetRunning(false);
    if (closeAfterRun_) {
        closeAfterRun_ = false;
        Close();
    }
}

std::string EmptyDigitRowMessage(const TDigitButtons& digits) {
    std::string rows;
    int empty = 0;
    for (size_t position = 0; position < digits.size(); ++position) {
        bool any = false;
        for (bool selected : digits[position])
            any = any || selected;
        if (any) continue;
        if (empty++ > 0) rows += "、";
        rows += std::string("“") + DigitRowCaptions[position] + "”";
    }
    if (empty == 0) return {};
    const std::string these = empty > 1 ? "这几行" : "这一行";
    return "选码区" + rows + these + (empty > 1 ? "都没有选号码" : "一个号码也没有选") +
           "，过滤不会留下任何投注。\n\n请先在" + these + "选择号码（例如用右边的“全选”），再开始过滤。";
}

void TFrmain::ShowIdle() {
    Lbzongshu->SetCaption(ZongshuIdleCaption);
    Lbtouzhushu->SetCaption(TouzhushuIdleCaption);
    for (int panel = 0; panel < 3; ++panel)
        StatusBar1->GetPanels()->GetItem(panel)->SetText("");
}

void TFrmain::BtcanceClick(TObject*) { engine_.BtcanceClick(); }

void TFrmain::FnFilterCheck() {
    TFilterInput input = CopyInput();
    engine_.FnFilterCheck(input);
    ApplyLoaded(input);
}

void TFrmain::sixbmJsPro() {
    TFilterInput input = CopyInput();
    engine_.sixbmJsPro(input, *host_);
    ApplyLoaded(input);
}

void TFrmain::JcTjErro(uint8_t flag, const std::string& message) { engine_.JcTjErro(flag, message, *host_); }

void TFrmain::GetWzEnd6v() { engine_.DrawContext = ::zorvy::GetWzEnd6v(Tem1Draws()); }

std::string TFrmain::MissingDrawCodeMessage(const std::string& settingsFile) {
    return "检查上期错误要用上一期的开奖号码，但还没有保存上一期的开奖号码，所以没有改动选码区。\n\n"
           "请在“数据维护”窗口的“最后开奖码”里输入上期红球+蓝球（例如 01 04 12 20 28 33+08），按回车保存，"
           "再勾选一次。它保存在设置文件 " + settingsFile + " 的 [kaijiangma] 节 kjm= 里。";
}

void TFrmain::TJErrochkClick(TObject*) {
    if (refusingCheck_) return;
    if (TJErrochk->GetChecked() && drawCode_.empty()) {
        // Nothing to check against: the box goes off again and the digits stay as they are.
        refusingCheck_ = true;
        TJErrochk->SetChecked(false);
        refusingCheck_ = false;
        MessageDlg(MissingDrawCodeMessage(SetupIniPath()), mtWarning, MsgDlgButtons({mbOK}));
        return;
    }
    TDigitButtons digits{};
    try {
        engine_.TJErrochkClick(TJErrochk->GetChecked(), drawCode_, digits, *host_);
    } catch (const EConvertError& e) {
        MessageDlg(e.Message(), mtWarning, MsgDlgButtons({mbOK}));
    }
    for (int p = 0; p < 6; ++p)
        for (int d = 0; d < 10; ++d)
            DigitButtons[p][d]->SetFlat(!digits[p][d]);
    ShowDigitState();
}

} // namespace zorvy
