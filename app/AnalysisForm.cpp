// The analysis window's behaviour: opening over the history, choosing a view, the refresh over the
// range, the hidden-columns group, the next draw caption and the way to the condition assistant.
#include "app/AnalysisForm.h"

#include "app/AnalysisText.h"
#include "app/ConditionAssistant.h"
#include "app/DatabaseFaultText.h"
#include "app/MainForm.h"
#include "app/Program.h"
#include "app/TrendForm.h"
#include "calendar/TransDate.h"
#include "controls/editors/buttons/PushButton.h"
#include "controls/editors/groups/CheckGroup.h"
#include "controls/editors/groups/RadioGroup.h"
#include "controls/editors/popup/ComboBox.h"
#include "controls/grid/dbviews/DBViews.h"
#include "controls/grid/styles/Styles.h"
#include "controls/grid/tableview/model/GridTableViewStyles.h"
#include "datamodule/DataModule.h"
#include "engine/DrawContext.h"
#include "platform/classlib/stdctrls/ButtonGroup.h"
#include "platform/classlib/stdctrls/ComboBoxes.h"
#include "platform/classlib/stdctrls/Labels.h"
#include "platform/classlib/stdctrls/Panels.h"
#include "platform/db/ADODataSet.h"
#include "platform/db/DatabaseAction.h"
#include "platform/db/Odbc.h"
#include "platform/gdi/Colors.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/rtl/Strings.h"
#include "platform/win/SessionEnd.h"
#include "platform/win/VirtualKeys.h"

#include <sstream>
#include <utility>

namespace zorvy {

// ---- Opening ----

void TFrfx::FormCreate(TObject*) {
    if (Frmain) Frmain->TakeEndOption();
    if (!issuesFilled_) FillIssueLists();
    ShowHistoryCaption();
    MarkStyle = new TcxStyle(this);
    MarkStyle->SetColor(clLime);
    PlainStyle = new TcxStyle(this);
    PlainStyle->SetColor(clDefault);
}

void TFrfx::ShowHistoryCaption() {
    if (!Frmain) return;
    if (Frmain->LastIssue > 0)
        SetCaption(NextDrawCaption(Frmain->LastIssue, Frmain->LastEndTime));
    else if (historyDamaged_ || (!Data && DrawDatabaseDamaged))
        SetCaption(DamagedHistoryCaption);
    else if (!Data || historyUnread_ || Frmain->LastDrawUnread)
        SetCaption(UnreadableHistoryCaption);
    else
        SetCaption(NoHistoryCaption);
}

void TFrfx::HistoryChanged() {
    openingProblem_.clear();
    ShowProblem("");
    FillIssueLists();
    ShowHistoryCaption();
    if (docked_ && Data && !trendBusy_) OpenDockedView();
}

bool TFrfx::FollowStoredHistory(bool changed) {
    // One action, also when the main window asks after 数据维护 closes: the lists and the view are
    // read at most until a server is found silent.
    const TDatabaseAction action;
    // Lists that could not be read last time are filled anew, and the reason they could not goes.
    if (!changed && Data && issuesFilled_ && !historyUnread_) {
        try {
            if (Data->ReadDrawIssues() == startcom->GetProperties()->GetItems()) {
                ShowHistoryCaption();
                return false;
            }
        } catch (const std::exception&) {
            // HistoryChanged reads them again and says why they cannot be read.
        }
    }
    HistoryChanged();
    return true;
}

bool TFrfx::StopForQuit(bool session) {
    if (!trendBusy_) return false;
    if (Data) Data->Trend.Builder.TrendBuildCancel = true;
    // The session's request asks nothing when nothing is pending: a close asked meanwhile does not make
    // it ask.
    if (quitWaits_ != TQuitWaits::Session) quitWaits_ = session ? TQuitWaits::Session : TQuitWaits::Close;
    return true;
}

void TFrfx::AfterTrendTableWork() {
    const TQuitWaits quit = std::exchange(quitWaits_, TQuitWaits::None);
    if (quit == TQuitWaits::Session)
        RequestSessionEnd();
    else if (quit == TQuitWaits::Close && Frmain)
        Frmain->Close();
}

void TFrfx::RefreshFromStore(TObject*) {
    if (trendBusy_) return;
    const TDatabaseAction action; // a server silent to one of its reads is not asked again by the rest
    try {
        // Without a data module (the draw database could not be opened so far) it is made first.
        if (Frmain)
            Frmain->ReadStoredHistory();
        else
            OpenDataModule();
    } catch (const std::exception& e) {
        if (!Data) return SayUnopened(e);
        // Only on failure: the issue lists are read again below, which says why the draws cannot be read.
    }
    if (!FollowStoredHistory(false)) OpenDockedView();
}

void TFrfx::SayUnopened(const std::exception& error) {
    SayProblem(DrawDatabaseDamaged ? std::string("开奖数据库已损坏，无法打开：") + error.what()
                                   : "无法打开开奖数据库：" + DatabaseErrorText(error));
    ShowHistoryCaption();
}

bool TFrfx::DrawsUnread() const {
    return !Data || !issuesFilled_ || historyUnread_ || (Frmain && Frmain->LastDrawUnread);
}

void TFrfx::TakeDataModule() {
    for (int view = 0; view < TrendViewCount; ++view)
        if (TTrendForm* form = TrendForm(view)) form->LinkDataModule();
    if (!Data) return;
    cxGrid1DBTableView1->GetDataController()->SetDataSource(Data->Ds_xxtoxx);
    cxGridDBTableView1->GetDataController()->SetDataSource(Data->ds_bgzoushitb);
}

void TFrfx::FillIssueLists() {
    historyDamaged_ = historyUnread_ = false;
    if (!Data) {
        SayProblem(DrawDatabaseDamaged ? "开奖数据库已损坏，无法打开：走势无从显示。" : "无法打开开奖数据库：走势无从显示。");
        return;
    }
    std::vector<std::string> issues;
    try {
        issues = Data->ReadDrawIssues();
    } catch (const std::exception& e) {
        historyDamaged_ = DatabaseFaultOf(e) == odbc::Fault::Damaged;
        historyUnread_ = true;
        SayProblem(historyDamaged_ ? std::string("开奖数据库已损坏，无法读取开奖记录：") + e.what()
                                   : "无法读取开奖记录：" + DatabaseErrorText(e));
        return;
    }
    issuesFilled_ = true;
    startcom->GetProperties()->SetItems(issues);
    Endcom->GetProperties()->SetItems(issues);
    if (issues.empty()) {
        SayProblem("开奖数据库里还没有开奖记录：走势无从显示。");
        return;
    }
    const size_t count = issues.size();
    Endcom->SetText(issues.back());
    if (count >= OpeningRangeDraws) {
        startcom->SetText(issues[count - OpeningRangeDraws]);
    } else {
        startcom->SetText(issues.front());
        SayProblem("开奖记录只有 " + std::to_string(count) + " 期，不足 " +
                   std::to_string(OpeningRangeDraws) + " 期：范围从第一期开始。");
    }
}

void TFrfx::SayProblem(const std::string& text) {
    openingProblem_ = text;
    ShowProblem(text);
}

std::string TFrfx::ProblemShown() const {
    return Lbproblem->GetShowHint() ? Lbproblem->GetHint() : Lbproblem->GetCaption();
}

void TFrfx::ShowProblem(const std::string& text) {
    Lbproblem->SetHint("");
    Lbproblem->SetShowHint(false);
    Lbproblem->SetCaption(text); // the label's height follows its wrapped text
    const int room = Panel1->GetClientHeight() - Lbproblem->GetTop() - 4;
    if (Lbproblem->GetHeight() <= room) return;
    // The longest beginning that fits with its ellipsis, cut between characters.
    size_t fits = 0, tooLong = text.size();
    while (tooLong - fits > 1) {
        size_t middle = (fits + tooLong) / 2;
        while (middle > fits && (static_cast<unsigned char>(text[middle]) & 0xC0) == 0x80)
            --middle;
        if (middle == fits) break;
        Lbproblem->SetCaption(text.substr(0, middle) + "…");
        (Lbproblem->GetHeight() <= room ? fits : tooLong) = middle;
    }
    Lbproblem->SetCaption(text.substr(0, fits) + "…");
    Lbproblem->SetHint(text);
    Lbproblem->SetShowHint(true);
}

std::string TFrfx::NextDrawCaption(int32_t lastIssue, TDateTime lastDate) {
    const TDateTime next = NextDrawDate(lastDate);
    int lunarDay = 0;
    if (Frmain && Frmain->TransDate1) {
        Frmain->TransDate1->SetDate(next);
        lunarDay = Frmain->TransDate1->GetLunarDate()->GetlDay();
    }
    return NextDrawCaptionText(lastIssue, next, lunarDay);
}

void TFrfx::FormClose(TObject*, TCloseAction&) {
    if (CurrentView == 0 && Data) Data->xh->Close();
}

void TFrfx::Dispatch(TMessage& m) {
    if (m.Msg == WM_CLOSE && trendBusy_) return;
    TForm::Dispatch(m);
    if (m.Msg == CM_DIALOGKEY && m.Result == 0 && m.WParam == VK_ESCAPE) {
        m.Result = 1;
        if (!trendBusy_) Close();
    }
}

// ---- Views ----

TTrendForm* TFrfx::TrendForm(int view) {
    switch (view) {
    case 0:
        return Frbianma;
    case 1:
        return Frgw;
    case 2:
        return FrSw;
    case 3:
        return Frbw;
    case 4:
        return Frqw;
    case 5:
        return Frww;
    case 6:
        return Frsww;
    case 7:
        return Frtb;
    default:
        return nullptr;
    }
}

void TFrfx::ButtonGroup1ItemClick(int view) {
    if (trendBusy_) {
        ButtonGroup1->SetItemIndex(CurrentView); // the pressed button stays the view shown
        return;
    }
    CurrentView = view;
    TTrendForm* form = TrendForm(view);
    if (!form) return;
    form->SetBorderStyle(bsNone);
    form->SetParent(Panel2);
    form->SetAlign(alClient);
    form->Show();
    form->BringToFront();
    docked_ = form;
    yinchangchkPropertiesChange(yinchangchk);
    // What acts on the chosen feature waits for one in this view too.
    const bool chosen = form->ComboBox1->GetItemIndex() >= 0;
    bttjshezhi->SetEnabled(chosen);
    btNewzoushi->SetEnabled(chosen);
}

void TFrfx::ButtonGroup1Click(TObject*) {
    if (trendBusy_) return;
    dataRefresh->SetEnabled(true);
    Panel2->SetVisible(true);
    Panel4->SetVisible(false);
    const std::string divisor = CurrentView == 7 ? "21" : "16";
    if (chusvcom->GetText() != divisor) chusvcom->SetText(divisor); // the change refreshes
    // The docked view always shows the range chosen now: one that was never opened, or opened over
    // other settings, is opened here, and one that is current is left as it is.
    if (docked_ && !ViewIsCurrent()) dataRefreshClick(this);
}

std::string TFrfx::OpeningKey() const {
    if (!docked_) return {};
    return startcom->GetText() + "|" + Endcom->GetText() + "|" + chusvcom->GetText() + "|" +
           std::to_string(docked_->ComboBox1->GetItemIndex()) + "|" + docked_->Edit2->GetText();
}

bool TFrfx::ViewIsCurrent() const {
    if (!docked_ || !Data) return false;
    const auto view = docked_->GetView();
    return Data->ViewQuery(view)->GetActive() && openedWith_[static_cast<int>(view)] == OpeningKey();
}

// ---- Refresh ----

void TFrfx::dataRefreshClick(TObject* sender) {
    if (trendBusy_) return;
    // Draws the last reading could not read are read first: a server that answers again fills the window.
    if (DrawsUnread())
        RefreshFromStore(sender);
    else
        OpenDockedView();
}

void TFrfx::OpenDockedView() {
    const TDatabaseAction action;
    SelectAssistantTarget();
    if (!docked_ || !Data) return;
    const TTrendView view = docked_->GetView();
    int divisor = 0;
    if (!TryStrToInt(chusvcom->GetText(), divisor) || divisor < 1) {
        // Said in words before the view is closed over it.
        Data->ViewQuery(view)->Close();
        openedWith_[static_cast<int>(view)].clear();
        ShowProblem("范围除数“" + chusvcom->GetText() + "”不能用：请填1以上的整数。");
        return;
    }
    Data->Frfx.chusvcom = chusvcom->GetText();
    StoreTrendTableSettings(Data->Frfx);
    docked_->StoreSettings(*Data);
    if (!dataSQL(Data->ViewQuery(view), startcom->GetText(), Endcom->GetText())) return;
    openedWith_[static_cast<int>(view)] = OpeningKey();
    docked_->ShowResults(*Data);
    docked_->DropOtherFeatureFilters();
    docked_->ShowRangeEnd();
    docked_->FitColumns();
    ShowRemainders(view);
    ShowLastValues();
    // 后6期值 belongs to the range just opened, whichever way it was opened (a new draw, 数据刷新, a view
    // chosen again), not only to a feature chosen.
    if (docked_->ComboBox1->GetItemIndex() >= 0) docked_->Edit1DblClick(docked_->Edit1);
}

bool TFrfx::dataSQL(TADOQuery* query, const std::string& bid, const std::string& eid) {
    if (!Data || !query) return false;
    int view = 0;
    while (view < TrendViewCount && Data->ViewQuery(static_cast<TTrendView>(view)) != query)
        ++view;
    if (view == TrendViewCount) return false;
    try {
        const auto trendView = static_cast<TTrendView>(view);
        if (!(trendBuild_ ? Data->BuildTrendTable(trendView, bid, eid) : Data->RefreshView(trendView, bid, eid)))
            return false;
    } catch (const std::exception& e) {
        // The view stays closed and usable; the next refresh tries again.
        query->Close();
        openedWith_[view].clear();
        if (trendBuild_) throw; // 计算 says it with what its table holds
        ShowProblem(std::string("无法打开") + ViewCaptions[view] + "的走势：" + DatabaseErrorText(e));
        return false;
    }
    std::string problem = query->IsEmpty() && openingProblem_.empty()
                              ? "范围 " + bid + " 至 " + eid + " 里没有开奖记录。"
                              : openingProblem_;
    // Draws the view leaves out or shows blank are counted and named, never passed over in silence.
    if (const std::string leftOut = LeftOutDrawsText(Data->LeftOutDraws()); !leftOut.empty())
        problem += (problem.empty() ? "" : "  ") + leftOut;
    ShowProblem(problem);
    return true;
}

void TFrfx::ShowRemainders(TTrendView view) {
    int tail = 0, sum = 0;
    // The last draw of the range; a damaged one was already left out and said by the data module.
    if (const std::optional<TCombination> balls = Data->ViewDrawBalls(view)) {
        tail = TailSumRemainder(*balls);
        sum = BallSumRemainder(*balls);
    }
    Label4->SetCaption("上尾和余=" + std::to_string(tail));
    Label5->SetCaption("上和余数=" + std::to_string(sum));
}

std::string TFrfx::bgvAndPx(const std::string& text) {
    return SortedValueList(text);
}

void TFrfx::DrawColumn(const std::string& text, TcxGridTableView* view, int count,
                       const std::vector<int>& columns) {
    if (!view || !MarkStyle || !PlainStyle) return;
    // Only the first count values are read.
    std::istringstream words(text);
    std::string limited, word;
    for (int i = 0; i < count && words >> word; ++i)
        limited += word + " ";
    const std::array<bool, 7> marks = IntervalMarks(limited);
    view->BeginUpdate();
    for (size_t k = 0; k < marks.size() && k < columns.size(); ++k)
        if (columns[k] >= 0 && columns[k] < view->GetItemCount())
            view->GetColumn(columns[k])->GetStyles()->SetContent(marks[k] ? MarkStyle : PlainStyle);
    view->EndUpdate();
}

void TFrfx::chusvcomPropertiesChange(TObject* sender) {
    dataRefreshClick(sender);
}

// ---- The first band ----

void TFrfx::yinchangchkPropertiesChange(TObject*) {
    if (!docked_ || trendBusy_) return;
    TBasicColumns shown;
    shown.Issue = yinchangchk->GetItemState(0) == cbsChecked;
    shown.EndTime = yinchangchk->GetItemState(1) == cbsChecked;
    shown.ResultA1 = yinchangchk->GetItemState(2) == cbsChecked;
    // The serial window keeps its first band; the others hide it when it would be empty.
    shown.Band = docked_ == Frbianma || shown.Issue || shown.EndTime || shown.ResultA1;
    docked_->SetBasicColumns(shown);
}

// ---- The condition assistant ----

void TFrfx::SelectAssistantTarget() {
    if (!docked_ || !Frmain) return;
    const std::string name = AssistantTargetName(docked_->GetView(), docked_->ComboBox1->GetItemIndex());
    if (name.empty()) return;
    if (auto* edit = dynamic_cast<TConditionEdit*>(Frmain->FindComponent(name)); edit && FrTjshezhi)
        FrTjshezhi->AssistantTarget = edit;
}

void TFrfx::PrepareAssistant() {
    if (!FrTjshezhi || !Frmain) return;
    std::vector<std::string> items;
    TStringList* source = Frmain->tjcom->GetItems();
    for (int i = 0; i < source->GetCount(); ++i)
        items.push_back(source->Get(i));
    FrTjshezhi->begincom->GetProperties()->SetItems(items);
    FrTjshezhi->Endcom->GetProperties()->SetItems(items);
    FrTjshezhi->Jechk->SetEnabled(true);
    FrTjshezhi->yschk->SetEnabled(true);
    FrTjshezhi->fwchk->SetEnabled(true);
    FrTjshezhi->Havechk->SetEnabled(true);
    FrTjshezhi->Bt_add->SetEnabled(true);
    FrTjshezhi->Bt_tjclear->SetEnabled(true);
}

void TFrfx::bttjshezhiClick(TObject*) {
    if (trendBusy_ || !FrTjshezhi || !FrTjshezhi->AssistantTarget) return;
    FrTjshezhi->AssistantFromAnalysis = true;
    FrTjshezhi->Bt_tjclearClick(this);
    PrepareAssistant();
    FrTjshezhi->ShowModal();
}

void TFrfx::btNewzoushiClick(TObject*) {
    if (trendBusy_) return;
    Panel2->SetVisible(false);
    Panel4->SetVisible(true);
}

} // namespace zorvy
