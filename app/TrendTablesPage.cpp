// The analysis window's trend-table page at work: creating and dropping the scratch tables, computing the
// trend table over the range, the hot/warm/cold summary, the mode captions, taking the last codes and the
// search for earlier equal stretches, and the colours of a trend window's interval columns.
#include "app/AnalysisForm.h"

#include "app/DatabaseFaultText.h"
#include "app/MainForm.h"
#include "app/Program.h"
#include "app/TrendForm.h"
#include "app/TrendTables.h"
#include "controls/datacontroller/DataSummary.h"
#include "controls/editors/buttons/PushButton.h"
#include "controls/editors/groups/CheckGroup.h"
#include "controls/editors/popup/ComboBox.h"
#include "controls/foundation/graphics/Canvas.h"
#include "controls/grid/control/Grid.h"
#include "controls/grid/dbviews/DBViews.h"
#include "controls/grid/styles/Styles.h"
#include "controls/grid/table/layout/RecordCells.h"
#include "controls/grid/table/model/Records.h"
#include "controls/grid/tableview/model/GridTableViewStyles.h"
#include "controls/grid/view/ViewInfo.h"
#include "datamodule/DataModule.h"
#include "datamodule/TrendMarker.h"
#include "platform/classlib/Dialogs.h"
#include "platform/classlib/stdctrls/ButtonGroup.h"
#include "platform/classlib/stdctrls/Buttons.h"
#include "platform/classlib/stdctrls/ComboBoxes.h"
#include "platform/classlib/stdctrls/Edits.h"
#include "platform/classlib/stdctrls/GroupBoxes.h"
#include "platform/classlib/stdctrls/Labels.h"
#include "platform/classlib/stdctrls/Panels.h"
#include "platform/db/ADOCommand.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ADODataSet.h"
#include "platform/db/DatabaseAction.h"
#include "platform/db/Odbc.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/ScopeGuard.h"

#include <initializer_list>
#include <utility>
#include <vector>

namespace zorvy {

namespace {

// The footer cell keeps a few pixels on each side of its count (spacing, border, text margin).
constexpr int CountTextPadding = 10;

// The column of the trend table's view that shows Qk (column 0 is Qh).
int ValueColumnIndex(int k) {
    return 1 + k;
}

} // namespace

// ---- The options ----

TTrendRule TFrfx::ChosenRule() const {
    const std::pair<TRadioButton*, TTrendRule> modes[] = {
        {RwLchk, TTrendRule::RwLchk},         {sx3qiatchk, TTrendRule::sx3qiatchk},
        {sx3qidxchk, TTrendRule::sx3qidxchk}, {kuaduchk, TTrendRule::kuaduchk},
        {zuoyouchk1, TTrendRule::zuoyouchk1}, {sx3qijechk, TTrendRule::sx3qijechk},
        {sx3qyschk, TTrendRule::sx3qyschk},   {sx6qijechk, TTrendRule::sx6qijechk},
        {sx6qiyschk, TTrendRule::sx6qiyschk}, {shuzhichk, TTrendRule::shuzhichk},
        {yushuchk, TTrendRule::yushuchk},     {JIouchk, TTrendRule::JIouchk},
        {NewRwLchk, TTrendRule::NewRwLchk}};
    for (const auto& [button, rule] : modes)
        if (button->GetChecked()) return rule;
    return TTrendRule::sx3qijechk;
}

void TFrfx::StoreTrendTableSettings(TAnalysisSettings& settings) const {
    settings.Panel4 = Panel4->GetVisible();
    settings.Rule = ChosenRule();
    settings.Rad012 = std::max(Rad012->GetItemIndex(), 0);
    settings.sx6Rad012 = std::max(sx6Rad012->GetItemIndex(), 0);
    settings.zychk = zychk->GetChecked();
    settings.zycom = zycom->GetText();
    settings.ysvcom = ysvcom->GetText();
    for (int i = 0; i < 5; ++i) {
        settings.Qian[i] = Qian[i]->GetChecked();
        settings.sh[i] = sh[i]->GetText();
    }
    settings.t2chk = t2chk->GetChecked();
    settings.bxcom = bxcom->GetText();
    settings.bdcom = bdcom->GetText();
}

void TFrfx::ShowLastValues() {
    if (!Data) return;
    for (int i = 0; i < 5; ++i)
        sh[i]->SetText(std::to_string(Data->Trend.Last6Values[i]));
}

void TFrfx::kuaduchkClick(TObject*) {
    for (int k = 0; k < 10; ++k) {
        TcxGridDBColumn* column = cxGrid1DBTableView1->GetColumn(ValueColumnIndex(k));
        column->SetCaption(std::to_string(k));
        column->GetStyles()->SetContent(cxStyle1);
    }
    SetPriorValuesUsable(false);
}

void TFrfx::zuoyouchk1Click(TObject* sender) {
    kuaduchkClick(sender);
    static constexpr const char* captions[3] = {"左", "重", "右"};
    for (int k = 0; k < 3; ++k) {
        TcxGridDBColumn* column = cxGrid1DBTableView1->GetColumn(ValueColumnIndex(k));
        column->SetCaption(captions[k]);
        column->GetStyles()->SetContent(cxStyle2);
    }
    SetPriorValuesUsable(false);
}

void TFrfx::RwLchkClick(TObject* sender) {
    kuaduchkClick(sender);
    static constexpr const char* captions[4] = {"重", "热", "温", "冷"};
    for (int k = 0; k < 4; ++k) {
        TcxGridDBColumn* column = cxGrid1DBTableView1->GetColumn(ValueColumnIndex(k));
        column->SetCaption(captions[k]);
        column->GetStyles()->SetContent(cxStyle2);
    }
    SetPriorValuesUsable(false);
}

void TFrfx::PriorValueModeClick(TObject*) {
    if (!trendBusy_) SetPriorValuesUsable(true);
}

void TFrfx::SetPriorValuesUsable(bool usable) {
    // What a disabled group holds takes no click: each box and edit is disabled with it, so that it
    // looks so.
    GroupBox1->SetEnabled(usable);
    for (int i = 0; i < 5; ++i) {
        Qian[i]->SetEnabled(usable);
        sh[i]->SetEnabled(usable);
    }
}

void TFrfx::zycomMouseEnter(TObject*) {
    zycom->SetHint(zycom->GetText());
    zycom->SetShowHint(true);
}

void TFrfx::bdcomMouseEnter(TObject*) {
    bdcom->SetHint(bdcom->GetText());
    bdcom->SetShowHint(true);
}

void TFrfx::zh1KeyPress(TObject*, char32_t& key) {
    if (!AcceptsCodeKey(key)) key = 0;
}

// ---- One thing at a time ----

namespace {

// control and the controls it holds, held each on its own, so that each looks held.
void AddHeld(std::vector<TControl*>& held, TControl* control) {
    held.push_back(control);
    if (auto* parent = dynamic_cast<TWinControl*>(control))
        for (int i = 0; i < parent->GetControlCount(); ++i)
            if (auto* inner = dynamic_cast<TWinControl*>(parent->GetControl(i))) AddHeld(held, inner);
}

} // namespace

TScopeGuard<std::function<void()>> TFrfx::HoldWhileBusy() {
    trendBusy_ = true;
    // What would open a view, read the draws again, change what the build reads, or drop, read or show
    // the table it writes: the left column's choices and every control of the page's option and pattern
    // panels (the modes, their thresholds and groups, the prior values, the buttons); 取消 stays usable.
    std::vector<TControl*> held;
    for (TControl* control : std::initializer_list<TControl*>{ButtonGroup1, startcom, Endcom, chusvcom, dataRefresh,
                                                             yinchangchk, bttjshezhi, btNewzoushi})
        AddHeld(held, control);
    for (TWinControl* panel : {Panel7, Panel9})
        for (int i = 0; i < panel->GetControlCount(); ++i) {
            auto* control = dynamic_cast<TWinControl*>(panel->GetControl(i)); // labels take no input
            if (control && control != BitBtn3 && control != BitBtn6) AddHeld(held, control);
        }
    if (docked_) {
        AddHeld(held, docked_->ComboBox1);
        AddHeld(held, docked_->Edit2);
    }
    struct Before {
        TControl* control;
        bool enabled;
        std::string hint;
        bool showHint;
    };
    // Every state is taken before any control is disabled: a group disabled first would have changed
    // those of what it holds.
    std::vector<Before> before;
    for (TControl* control : held)
        before.push_back({control, control->GetEnabled(), control->GetHint(), control->GetShowHint()});
    for (TControl* control : held) {
        control->SetEnabled(false);
        control->SetHint(TrendBusyHint);
        control->SetShowHint(true);
    }
    if (Frmain) Frmain->HoldDataMaintenance(true);
    return TScopeGuard<std::function<void()>>{[this, before] {
        // Input that came while the work held the page (during its last stretch, a commit, nothing is
        // read) is taken now, while it is still held, so that it is refused as it would have been then.
        if (!Application->Terminated()) Application->ProcessMessages();
        trendBusy_ = false;
        for (const Before& was : before) {
            was.control->SetEnabled(was.enabled);
            was.control->SetHint(was.hint);
            was.control->SetShowHint(was.showHint);
        }
        if (Frmain) Frmain->HoldDataMaintenance(false);
    }};
}

// ---- The scratch tables ----

void TFrfx::SayCreateFailed(const std::string& table, const std::exception& error) {
    bool exists = false;
    try {
        exists = Data->datacon->OdbcConnection().TableExists(table);
    } catch (const std::exception&) {
        // The create's own error says more than this one.
    }
    ShowMessage(exists ? std::string("表已经存在!") : "无法建表 " + table + "：" + DatabaseErrorText(error));
}

bool TFrfx::CreateScratchTable(TADOCommand* create, const std::string& name) {
    try {
        create->Execute();
        return true;
    } catch (const std::exception& e) {
        SayCreateFailed(name, e);
        return false;
    }
}

bool TFrfx::DropScratchTable(TADOQuery* table, TADOCommand* drop, const std::string& name) {
    try {
        // The read query lets go of the table before it goes.
        table->Close();
        drop->Execute();
        return true;
    } catch (const std::exception& e) {
        ShowMessage("无法清空表 " + name + "：" + DatabaseErrorText(e));
        return false;
    }
}

void TFrfx::BtJsClick(TObject*) {
    if (Data && !trendBusy_) CreateScratchTable(Data->xxtoxx, "xxtoxx");
}

void TFrfx::BtclearClick(TObject*) {
    // A table dropped leaves nothing to find out about a commit it did not hear the answer to.
    if (Data && !trendBusy_ && DropScratchTable(Data->xxtoxxTb, Data->clearxxtoxx, "xxtoxx"))
        Data->Trend.Builder.TrendBuildUnsure = false;
}

void TFrfx::BitBtn4Click(TObject*) {
    if (Data && !trendBusy_) CreateScratchTable(Data->bgzoushi, "bgzoushi");
}

void TFrfx::BitBtn5Click(TObject*) {
    // A table dropped leaves nothing to find out about a commit it did not hear the answer to.
    if (Data && !trendBusy_ && DropScratchTable(Data->bgzoushiTb, Data->bgzoushiclear, "bgzoushi"))
        Data->Trend.Builder.PatternTableUnsure = false;
}

// ---- Computing the trend table ----

void TFrfx::BitBtn2Click(TObject*) {
    // One build at a time: the build lets clicks through so that 取消 is seen.
    if (trendBusy_ || !Data) return;
    if (!docked_) {
        Lbproblem->SetCaption("请先选择一个特征视图，再计算走势表。");
        return;
    }
    // The build and what waited for it are one action: a server silent to the build is not asked again.
    const TDatabaseAction action;
    try {
        ComputeTrendTable();
    } catch (const std::exception& e) {
        ShowProblem("走势表没有算完：" + DatabaseErrorText(e));
    }
    AfterTrendTableWork();
}

void TFrfx::ComputeTrendTable() {
    const auto held = HoldWhileBusy();
    TScopeGuard done{[this] {
        trendBuild_ = false;
        if (Data) Data->ProcessMessages = nullptr;
    }};

    Panel2->SetVisible(false);
    Panel8->SetVisible(false);
    const bool values = !IsPatternRule(ChosenRule());
    cxGrid1DBTableView1->BeginUpdate();
    for (int k = 0; k < 44; ++k)
        cxGrid1DBTableView1->GetColumn(ValueColumnIndex(k))->SetVisible(values);
    cxGrid1DBTableView1->EndUpdate();

    Data->Trend.Builder.TrendBuildCancel = false;
    Data->ProcessMessages = [] { Application->ProcessMessages(); };
    trendBuild_ = true;
    builtTo_ = Endcom->GetText();
    std::string failure;
    {
        // The grid reads the table once it is built, not once per row.
        TADOQuery* table = Data->xxtoxxTb;
        table->DisableControls();
        TScopeGuard enable{[table] { table->EnableControls(); }};
        try {
            OpenDockedView();
        } catch (const std::exception& e) {
            failure = DatabaseErrorText(e);
        }
    }
    trendBuild_ = false;
    SayHowTheBuildEnded(failure);
    FitCountColumns();
    ShowHotColdSummary();
    Lbts->SetVisible(true);
}

void TFrfx::SayHowTheBuildEnded(const std::string& failure) {
    const TTrendBuilderState& build = Data->Trend.Builder;
    if (!failure.empty()) {
        ShowProblem(FailedTrendBuildText(build, builtTo_, failure));
        return;
    }
    if (!build.TrendBuildCut) return;
    const std::string cut = CutTrendTableText(build.LastRowQh, builtTo_);
    const std::string shown = ProblemShown();
    ShowProblem(shown.empty() ? cut : shown + "  " + cut);
}

void TFrfx::FitCountColumns() {
    TcxGridDBTableView* view = cxGrid1DBTableView1;
    TcxCanvas* canvas = view->GetViewInfo() ? view->GetViewInfo()->GetCanvas() : nullptr;
    if (!canvas) return;
    canvas->AssignFont(cxGrid1->GetFont());
    TcxDataSummary& summary = view->GetDataController()->GetSummary();
    cxGrid1->BeginUpdate();
    for (int i = 0; i < view->GetColumnCount(); ++i) {
        TcxGridDBColumn* column = view->GetColumn(i);
        const int item = summary.FooterSummaryItems().IndexOfLink(column);
        if (item < 0) continue;
        const int needed = canvas->MeasureTextWidth(summary.FooterText(item)) + CountTextPadding;
        if (column->GetWidth() < needed) column->SetWidth(needed);
    }
    cxGrid1->EndUpdate();
}

void TFrfx::BitBtn3Click(TObject*) {
    if (Data) Data->Trend.Builder.TrendBuildCancel = true;
}

void TFrfx::BitBtn6Click(TObject* sender) {
    BitBtn3Click(sender);
}

void TFrfx::BitBtn1Click(TObject* sender) {
    if (trendBusy_) return;
    Panel4->SetVisible(false);
    Panel2->SetVisible(true);
    BitBtn7Click(sender);
}

void TFrfx::BitBtn7Click(TObject*) {
    Panel8->SetVisible(false);
    Lbts->SetVisible(false);
}

void TFrfx::ShowHotColdSummary() {
    if (!Data) return;
    bool anyPrior = false;
    for (TCheckBox* box : Qian)
        anyPrior = anyPrior || box->GetChecked();
    const bool listValues = RwLchk->GetChecked() || (NewRwLchk->GetChecked() && anyPrior);
    Label14->SetCaption(HotColdSummaryText(Data->Trend.Builder.ValueGapCounts, listValues));
}

// ---- The codes and the equal stretches ----

std::vector<TPatternRow> TFrfx::ReadTrendTable() {
    TTrendBuilderState& build = Data->Trend.Builder;
    std::vector<TPatternRow> rows = Data->ReadTrendTableRows();
    if (std::exchange(build.TrendBuildUnsure, false)) {
        ShowProblem(StoredTrendTableText(rows.empty() ? "" : rows.back().Qh, build.TrendBuildCut, builtTo_));
        Data->xxtoxxTb->Last(); // read anew, it stands where a build leaves it
    }
    return rows;
}

void TFrfx::cxGrid1DBTableView1DblClick(TObject*) {
    if (trendBusy_) return;
    Panel8->SetVisible(IsPatternRule(ChosenRule()));
    // A table whose commit went unanswered is read again from the server.
    if (!Data || !(Data->xxtoxxTb->GetActive() || Data->Trend.Builder.TrendBuildUnsure)) return;
    const TDatabaseAction action;
    std::vector<TPatternRow> rows;
    try {
        rows = ReadTrendTable();
    } catch (const std::exception& e) {
        ShowProblem(UnreadTrendTableText(Data->Trend.Builder, DatabaseErrorText(e)));
        return;
    }
    // zh1 gets the last row's code, zh2 the one before, as far as the table reaches.
    for (int i = 0; i < PatternPriorCount && i < static_cast<int>(rows.size()); ++i) {
        const unsigned marks = rows[rows.size() - 1 - i].Marks;
        for (int code = 0; code < TrendBgColumns; ++code)
            if (marks >> code & 1u) {
                zh[i]->SetText(std::to_string(code));
                break;
            }
    }
}

int TFrfx::SyncPriorValueChecks() {
    std::vector<bool> ticked;
    for (TCheckBox* box : zhi)
        ticked.push_back(box->GetChecked());
    const int n = HighestTicked(ticked);
    for (int i = 0; i < PatternPriorCount; ++i)
        zhi[i]->SetChecked(i < n);
    return n;
}

void TFrfx::Button1Click(TObject*) {
    if (trendBusy_ || !Data) return;
    Application->ProcessMessages();
    if (trendBusy_) return;
    // A table that is not there yet needs no dropping.
    bool exists = true;
    try {
        exists = Data->datacon->OdbcConnection().TableExists("bgzoushi");
    } catch (const std::exception&) {
        // The drop says why the database cannot be used.
    }
    if (exists && !DropScratchTable(Data->bgzoushiTb, Data->bgzoushiclear, "bgzoushi")) return;
    if (!CreateScratchTable(Data->bgzoushi, "bgzoushi")) return;
    // A new table: what the last search said of the one before goes, and nothing is left to find out.
    Data->Trend.Builder.PatternTableUnsure = false;
    if (!searchSaid_.empty() && ProblemShown() == searchSaid_) ShowProblem("");
    searchSaid_.clear();
    const int n = SyncPriorValueChecks();
    if (!zhi[0]->GetChecked()) {
        ShowMessage("至少有1个条件!");
        return;
    }
    // The codes, oldest first: zh<N> stands for the earliest draw of the stretch, zh1 for the latest.
    std::vector<int> sequence;
    for (int k = n; k >= 1; --k) {
        const std::string text = zh[k - 1]->GetText();
        const std::optional<int> code = PatternCode(text);
        if (!code) {
            ShowMessage("前值" + std::to_string(k) + "的代码“" + text + "”不对：只能填0到7中的一个数字。");
            return;
        }
        sequence.push_back(*code);
    }

    const TDatabaseAction action;
    // In red, not in a box: a quit taken meanwhile is not held up by it.
    if (const std::string said = SearchStretches(sequence); !said.empty()) SaySearched(said);
    AfterTrendTableWork();
}

std::string TFrfx::SearchStretches(const std::vector<int>& sequence) {
    const auto held = HoldWhileBusy();
    // The search and its writing take 取消 as a build does: the window has a turn between rows.
    Data->ProcessMessages = [] { Application->ProcessMessages(); };
    TScopeGuard done{[] {
        if (Data) Data->ProcessMessages = nullptr;
    }};
    std::vector<TStretchRow> found;
    searchedTo_.clear();
    searchCut_ = false;
    try {
        const std::vector<TPatternRow> rows = ReadTrendTable();
        if (!rows.empty()) searchedTo_ = rows.back().Qh;
        // A cancel left over from an earlier build must not end this search before it starts.
        Data->Trend.Builder.TrendBuildCancel = false;
        bool stopped = false;
        found = FindEqualStretches(rows, sequence, [&stopped] {
            stopped = !(Data && TakeTurn(Data->Trend.Builder, Data->ProcessMessages));
            return !stopped;
        });
        searchCut_ = stopped;
        const size_t written = Data ? Data->AppendPatternRows(found) : 0;
        searchCut_ = stopped || written < found.size();
        if (searchCut_) return CutPatternTableText(written > 0 ? found[written - 1].qh : "", searchedTo_);
    } catch (const std::exception& e) {
        if (!Data || !Data->Trend.Builder.PatternTableUnsure)
            return OneLine("再次计算没有完成，表 bgzoushi 没有写入：" + DatabaseErrorText(e));
        const size_t written = Data->Trend.Builder.PatternRowsWritten;
        searchCut_ = searchCut_ || written < found.size();
        return UnsurePatternTableText(written > 0 ? found[written - 1].qh : "", searchCut_, searchedTo_,
                                      DatabaseErrorText(e));
    }
    return {};
}

void TFrfx::SaySearched(const std::string& text) {
    ShowProblem(text);
    searchSaid_ = text;
}

void TFrfx::cxGridDBTableView1DblClick(TObject*) {
    if (!Data || trendBusy_ || !Data->Trend.Builder.PatternTableUnsure) return;
    const TDatabaseAction action;
    std::string last;
    try {
        last = Data->ReadPatternTableEnd();
    } catch (const std::exception& e) {
        SaySearched(OneLine("不知道表 bgzoushi 是否已存入：" + DatabaseErrorText(e)));
        return;
    }
    Data->Trend.Builder.PatternTableUnsure = false;
    SaySearched(StoredPatternTableText(last, searchCut_, searchedTo_));
}

void TFrfx::cxGridDBTableView1CellDblClick(TObject*) {
    if (!Data || trendBusy_ || !Data->xxtoxxTb->GetActive()) return;
    TcxGridDBDataController* data = cxGridDBTableView1->GetDataController();
    const int record = data->GetFocusedRecordIndex();
    if (record < 0) return;
    const std::string qh = VarToStr(data->GetValue(record, 0));
    if (!qh.empty()) Data->xxtoxxTb->Locate("Qh", Variant(qh), loPartialKey);
}

} // namespace zorvy
