// The analysis window and its trend windows over the real draw history: opening on the last 100 draws,
// docking each view over the range, the divisor, the hidden-columns group, the way to the condition
// assistant, and what it does with a short or empty history, a database damaged after the start or a
// view that cannot open.
#include "app/AnalysisForm.h"
#include "app/AnalysisText.h"
#include "app/ConditionAssistant.h"
#include "app/TrendForm.h"
#include "calendar/TransDate.h"
#include "controls/datacontroller/DataFilter.h"
#include "controls/datacontroller/DataSummary.h"
#include "controls/editors/buttons/PushButton.h"
#include "controls/editors/groups/CheckGroup.h"
#include "controls/editors/groups/RadioGroup.h"
#include "controls/editors/popup/ComboBox.h"
#include "controls/foundation/graphics/Canvas.h"
#include "controls/grid/bandedview/model/Bands.h"
#include "controls/grid/control/Grid.h"
#include "controls/grid/dbviews/DBViews.h"
#include "controls/grid/styles/Styles.h"
#include "controls/grid/table/model/DataBinding.h"
#include "controls/grid/table/model/FilterMRUValueItems.h"
#include "controls/grid/table/model/FilterOptions.h"
#include "controls/grid/table/layout/RecordCells.h"
#include "controls/grid/table/layout/RecordViewInfo.h"
#include "controls/grid/table/model/Records.h"
#include "controls/grid/table/input/TableController.h"
#include "controls/grid/tableview/layout/FooterViewInfo.h"
#include "controls/grid/tableview/input/GridTableController.h"
#include "controls/grid/tableview/layout/GridTableViewInfo.h"
#include "controls/grid/tableview/model/GridTableViewStyles.h"
#include "controls/grid/tableview/layout/RowsViewInfo.h"
#include "datamodule/DataModule.h"
#include "platform/classlib/Bitmap.h"
#include "platform/classlib/stdctrls/ButtonGroup.h"
#include "platform/classlib/stdctrls/ComboBoxes.h"
#include "platform/classlib/stdctrls/Edits.h"
#include "platform/classlib/stdctrls/Panels.h"
#include "platform/classlib/stdctrls/ToolBar.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ADODataSet.h"
#include "platform/db/Field.h"
#include "platform/rtl/Encoding.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/win/MessageLoop.h"
#include "tests/app/AppFixture.h"
#include "datamodule/EmbeddedDatabase.h"

#include <filesystem>
#include <fstream>
#include "tests/support/Draws.h"
#include "app/DataMaintenance.h"
#include "platform/db/Odbc.h"

#include <algorithm>
#include <sstream>

namespace zorvy::test {
namespace {

class AnalysisWindow : public AppTest {
  protected:
    explicit AnalysisWindow(DrawDatabase::Contents contents = DrawDatabase::RealDraws) : AppTest(contents) {}

    static void ChooseView(int view) { Frfx->ButtonGroup1->ClickItem(view); }
    static void ChooseFeature(TTrendForm* form, int kind) {
        form->ComboBox1->SetItemIndex(kind);
        form->ComboBox1Change(form->ComboBox1);
    }
    static TADOQuery* Docked() { return Data->ViewQuery(Frfx->CurrentTrendForm()->GetView()); }
    static std::string FirstIssue(TADOQuery* query) {
        query->First();
        const std::string issue = query->FieldByName("Issue")->GetAsString();
        query->Last();
        return issue;
    }
    static std::string LastIssue(TADOQuery* query) {
        query->Last();
        return query->FieldByName("Issue")->GetAsString();
    }
    static void SetHiddenColumns(bool issue, bool date, bool result) {
        Frfx->yinchangchk->SetItemState(0, issue ? cbsChecked : cbsUnchecked);
        Frfx->yinchangchk->SetItemState(1, date ? cbsChecked : cbsUnchecked);
        Frfx->yinchangchk->SetItemState(2, result ? cbsChecked : cbsUnchecked);
        Frfx->yinchangchkPropertiesChange(Frfx->yinchangchk);
    }

    static std::string Field(TcxCustomGridTableItem* item) {
        return static_cast<TcxGridDBBandedColumn*>(item)->GetDataBinding()->GetFieldName();
    }
    // The footer value of a column's summary.
    static Variant Footer(TTrendForm* form, const std::string& field) {
        TcxDataSummary& summary = form->cxGrid1DBBandedTableView1->GetDataController()->GetSummary();
        for (int i = 0; i < summary.FooterSummaryItems().GetCount(); ++i)
            if (static_cast<TcxDataSummaryItem*>(summary.FooterSummaryItems().GetItem(i))->GetItemLink() ==
                form->Column(field))
                return summary.FooterValue(i);
        return Variant();
    }

    const std::vector<DrawRow> draws = ReadDraws();
};

TEST_F(AnalysisWindow, OpensOnTheLastHundredDrawsAndNamesTheNextDraw) {
    Start();
    ASSERT_NE(Frfx, nullptr);
    EXPECT_EQ(Frfx->startcom->GetText(), draws[draws.size() - 100].issue);
    EXPECT_EQ(Frfx->Endcom->GetText(), draws.back().issue);
    EXPECT_EQ(Frfx->startcom->GetProperties()->GetItems().size(), draws.size());
    EXPECT_EQ(Frfx->chusvcom->GetText(), "16");
    EXPECT_EQ(Frfx->Lbproblem->GetCaption(), "");
    EXPECT_FALSE(Frfx->dataRefresh->GetEnabled());
    EXPECT_FALSE(Frfx->bttjshezhi->GetEnabled());

    // The caption names the issue after the last and the draw day after its date.
    int year = 0, month = 0, day = 0;
    ASSERT_EQ(std::sscanf(draws.back().endTime.c_str(), "%d-%d-%d", &year, &month, &day), 3);
    const TDateTime next = NextDrawDate(EncodeDate(year, month, day));
    const std::string caption = Frfx->GetCaption();
    EXPECT_EQ(caption.rfind("数据分析    下期开奖信息:第" +
                                std::to_string(std::stoi(draws.back().issue) + 1) + "期 " +
                                std::to_string(MonthOf(next)) + "月 " + std::to_string(DayOf(next)) + "日 周",
                            0),
              0u)
        << caption;

    // The main window's lunar calendar gives the lunar day: 2008-12-02 is the fifth of the eleventh month.
    EXPECT_EQ(Frfx->NextDrawCaption(2008140, EncodeDate(2008, 11, 30)),
              "数据分析    下期开奖信息:第2008141期 12月 2日 周2  农历日：5");
    EXPECT_EQ(Frmain->TransDate1->GetDate(), EncodeDate(2008, 12, 2));

    // The tool button shows it.
    ASSERT_TRUE(Frmain->ToolButtons[5]->GetEnabled());
    Frmain->ToolButtons[5]->OnClick(Frmain->ToolButtons[5]);
    EXPECT_TRUE(Frfx->GetVisible());
}

TEST_F(AnalysisWindow, EachViewDocksItsTrendWindowOverTheRange) {
    Start();
    const std::string first = draws[draws.size() - 100].issue;
    for (int view = 0; view < TrendViewCount; ++view) {
        SCOPED_TRACE(view);
        ChooseView(view);
        EXPECT_EQ(Frfx->CurrentView, view);
        TTrendForm* form = TFrfx::TrendForm(view);
        ASSERT_EQ(Frfx->CurrentTrendForm(), form);
        EXPECT_EQ(form->GetParent(), Frfx->Panel2);
        EXPECT_TRUE(form->GetVisible());
        EXPECT_EQ(form->GetBorderStyle(), bsNone);
        EXPECT_TRUE(Frfx->Panel2->GetVisible());
        EXPECT_FALSE(Frfx->Panel4->GetVisible());
        EXPECT_TRUE(Frfx->dataRefresh->GetEnabled());
        EXPECT_EQ(Frfx->chusvcom->GetText(), view == 7 ? "21" : "16");
        TADOQuery* query = Docked();
        ASSERT_TRUE(query->GetActive());
        EXPECT_EQ(query->GetRecordCount(), 100);
        EXPECT_EQ(FirstIssue(query), first);
        EXPECT_EQ(LastIssue(query), draws.back().issue);
        EXPECT_EQ(Data->Frfx.chusvcom, Frfx->chusvcom->GetText());
        // The range band of the advanced view reaches fw20, the others' fw15.
        EXPECT_EQ(query->FindField("fw20") != nullptr, view == 7);
        // Every shown column finds its field (bgxt and bgbt are never shown).
        for (const TTrendBand& band : TrendBands(form->GetView()))
            for (const TTrendColumn& column : band.Columns)
                EXPECT_NE(query->FindField(column.Field), nullptr) << column.Field;
        // The hot/warm/cold line the data module wrote after the last row.
        EXPECT_EQ(form->Label5->GetCaption(), Data->TrendWindows[view].Label5);
    }
}

// Until a feature is chosen in a view, the view shows nothing about one (no value, mark or count; the
// digits' hot, warm and cold lists are not about the feature), and what acts on the feature
// (条件设置助手, 查看新走势) waits for one, also after a switch from a view that has one.
TEST_F(AnalysisWindow, AViewWithoutAFeatureShowsNoValuesAndItsButtonsWait) {
    Start();
    ChooseView(1);
    TTrendForm* units = Frfx->CurrentTrendForm();
    EXPECT_FALSE(Frfx->bttjshezhi->GetEnabled());
    EXPECT_FALSE(Frfx->btNewzoushi->GetEnabled());
    TADOQuery* query = Docked();
    query->Last();
    EXPECT_TRUE(query->FieldByName("Jsv")->IsNull());
    EXPECT_TRUE(query->FieldByName("Js")->IsNull() && query->FieldByName("Ous")->IsNull());
    EXPECT_FALSE(query->FieldByName("Rev")->IsNull() && query->FieldByName("wenv")->IsNull() &&
                 query->FieldByName("lengv")->IsNull() && query->FieldByName("chongv")->IsNull());
    EXPECT_EQ(VarToStr(Footer(units, "Js")), "0");
    EXPECT_EQ(VarToStr(Footer(units, "Jsv")), "");

    ChooseFeature(units, 0);
    EXPECT_TRUE(Frfx->bttjshezhi->GetEnabled());
    EXPECT_TRUE(Frfx->btNewzoushi->GetEnabled());
    query = Docked();
    query->Last();
    EXPECT_FALSE(query->FieldByName("Jsv")->IsNull());
    EXPECT_EQ(VarToStr(Footer(units, "Issue")), "100");

    ChooseView(2);
    EXPECT_FALSE(Frfx->bttjshezhi->GetEnabled()) << "the tens view has no feature yet";
    EXPECT_FALSE(Frfx->btNewzoushi->GetEnabled());
    ChooseView(1);
    EXPECT_TRUE(Frfx->bttjshezhi->GetEnabled()) << "the units view still has its feature";
    EXPECT_TRUE(Frfx->btNewzoushi->GetEnabled());
}

TEST_F(AnalysisWindow, TheDockedGridShowsTheRangeInItsBands) {
    Start();
    for (int view : {1, 7, 0}) {
        SCOPED_TRACE(view);
        ChooseView(view);
        TTrendForm* form = TFrfx::TrendForm(view);
        TcxGridDBBandedTableView* grid = form->cxGrid1DBBandedTableView1;
        ASSERT_NE(grid, nullptr);
        TcxCustomDataController* data = grid->GetDataController();
        ASSERT_EQ(data->GetRecordCount(), 100);
        EXPECT_EQ(VarToStr(data->GetValue(0, 0)), draws[draws.size() - 100].issue);
        EXPECT_EQ(VarToStr(data->GetValue(99, 0)), draws.back().issue);
        EXPECT_EQ(grid->GetBands()->GetCount(), 15);
        EXPECT_EQ(grid->GetBands()->GetItem(6)->GetCaption(), "上下3期余数和值");
        EXPECT_EQ(grid->GetBands()->GetItem(14)->GetCaption(), view == 0 || view == 7 ? "6位热温冷" : "个位热温冷");
        // The collection: 63 columns (68 with the advanced range), the interval columns at 35 (40).
        const bool advanced = view == 7;
        ASSERT_EQ(grid->GetItemCount(), advanced ? 68 : 63);
        EXPECT_EQ(Field(grid->GetColumn(advanced ? 40 : 35)), "JJ0");
        EXPECT_EQ(Field(grid->GetColumn(1)), "ResultA1");
        EXPECT_EQ(form->Column("fw20") != nullptr, advanced);
        // Shown in band order: 期号 then 值差, 奇偶, 余数, 上尾和余同非, 上和余同非, 上下3期余数和值.
        const char* shown[] = {"Issue", "Jsv", "Jsca", "Js", "Ous", "y0", "y1", "y2", "f0", "f1", "H0", "H1", "sx3hz"};
        for (int i = 0; i < 13; ++i)
            EXPECT_EQ(Field(grid->GetVisibleItem(i)), shown[i]) << i;
        EXPECT_FALSE(form->Column("EndTime")->GetVisible());
        EXPECT_FALSE(form->Column("bgxt")->GetVisible());
        // The footer counts the draws and the marks of a mark column.
        EXPECT_EQ(VarToStr(Footer(form, "Issue")), "100");
        int odd = 0;
        for (int r = 0; r < 100; ++r)
            if (!VarIsNull(data->GetValue(r, grid->IndexOfItem(form->Column("Js"))))) ++odd;
        EXPECT_EQ(VarToStr(Footer(form, "Js")), std::to_string(odd));
    }
    // The serial window shades every second band.
    ASSERT_NE(Frbianma->cxStyle1, nullptr);
    EXPECT_EQ(Frbianma->Column("Js")->GetStyles()->GetContent(), Frbianma->cxStyle1);
    EXPECT_EQ(Frbianma->Column("Jsv")->GetStyles()->GetContent(), nullptr);
}

TEST_F(AnalysisWindow, ChoosingAFeatureColoursTheIntervalColumns) {
    Start();
    ChooseView(1);
    for (int kind : {0, 1, 6}) {
        ChooseFeature(Frgw, kind);
        const std::string values = Frgw->Edit1->GetText();
        // Which intervals lie between two different values, worked from the shown list itself.
        std::istringstream words(values);
        std::vector<int> v;
        for (int x; words >> x;) v.push_back(x);
        v.resize(6, 0);
        for (int k = 0; k < 7; ++k) {
            const bool marked = k == 0 || k == 6 || v[static_cast<size_t>(k - 1)] != v[static_cast<size_t>(k)];
            EXPECT_EQ(Frgw->Column("JJ" + std::to_string(k))->GetStyles()->GetContent(),
                      marked ? Frfx->MarkStyle : Frfx->PlainStyle)
                << values << " JJ" << k;
        }
    }
    EXPECT_EQ(Frfx->MarkStyle->GetColor(), TColor(65280));

    // On screen: a marked interval cell is pure green, a plain one keeps the view's colour.
    Frfx->Show();
    TcxGridDBBandedTableView* grid = Frgw->cxGrid1DBBandedTableView1;
    static_cast<TcxGridTableController*>(grid->GetController())->MakeItemVisible(Frgw->Column("JJ6"));
    Application->ProcessMessages();
    auto* rows = static_cast<TcxGridTableViewInfo*>(grid->GetViewInfo())->GetRowsViewInfo();
    ASSERT_GT(rows->GetCount(), 0);
    auto* row = rows->GetItem(0);
    const auto pixel = [&](const std::string& field) {
        TcxGridTableDataCellViewInfo* cell = row->GetCellViewInfoByItem(Frgw->Column(field));
        EXPECT_NE(cell, nullptr) << field;
        if (!cell) return std::uint32_t{0};
        // A point of the cell away from its text.
        const TPoint inSite{cell->Bounds.Left + 2, cell->Bounds.Top + 2};
        const TPoint onScreen = grid->GetSite()->ClientToScreen(inSite);
        const TPoint origin = Frfx->ClientToScreen({0, 0});
        HBITMAP image = display.Capture(Frfx->GetHandle());
        const std::uint32_t p = image->Row(onScreen.Y - origin.Y)[onScreen.X - origin.X] & 0xFFFFFF;
        DeleteObject(image);
        return p;
    };
    const std::string values = Frgw->Edit1->GetText();
    std::istringstream words(values);
    std::vector<int> v;
    for (int x; words >> x;) v.push_back(x);
    v.resize(6, 0);
    EXPECT_EQ(pixel("JJ0"), 0x00FF00u);
    EXPECT_EQ(pixel("JJ6"), 0x00FF00u);
    for (int k = 1; k <= 5; ++k)
        EXPECT_EQ(pixel("JJ" + std::to_string(k)) == 0x00FF00u, v[static_cast<size_t>(k - 1)] != v[static_cast<size_t>(k)])
            << values << " JJ" << k;
}

TEST_F(AnalysisWindow, RangeAndDivisorChangesReopenTheView) {
    Start();
    ChooseView(2);
    Frfx->startcom->SetText(draws[draws.size() - 10].issue);
    Frfx->dataRefreshClick(Frfx->dataRefresh);
    EXPECT_EQ(Docked()->GetRecordCount(), 10);

    // Back on the units view: it shows the range chosen now, not the one it was opened with.
    ChooseView(1);
    EXPECT_EQ(Docked()->GetRecordCount(), 10);
    EXPECT_EQ(FirstIssue(Docked()), draws[draws.size() - 10].issue);

    // The whole history, divided by 3: every draw is marked in one of fw0 .. fw2 only.
    Frfx->startcom->SetText(draws.front().issue);
    Frfx->chusvcom->SetText("3");
    Frfx->chusvcomPropertiesChange(Frfx->chusvcom);
    TADOQuery* query = Docked();
    EXPECT_EQ(query->GetRecordCount(), static_cast<int>(draws.size()));
    EXPECT_EQ(Data->Frfx.chusvcom, "3");
    {
        // The grid stays still while the rows are walked: it would lay itself out again at every row.
        TScopeGuard still{[&] { query->EnableControls(); }};
        query->DisableControls();
        for (query->First(); !query->GetEof(); query->Next())
            for (int i = 3; i < 16; ++i)
                ASSERT_EQ(query->FieldByName("fw" + std::to_string(i))->GetAsString(), "")
                    << query->FieldByName("Issue")->GetAsString() << " fw" << i;
    }

    // The advanced view sets its own divisor.
    ChooseView(7);
    EXPECT_EQ(Data->Frfx.chusvcom, "21");
    // A range that matches no draw gives an empty view, said.
    Frfx->startcom->SetText("1999001");
    Frfx->Endcom->SetText("1999100");
    Frfx->dataRefreshClick(Frfx->dataRefresh);
    EXPECT_TRUE(Docked()->GetActive());
    EXPECT_TRUE(Docked()->IsEmpty());
    EXPECT_EQ(Frfx->Lbproblem->GetCaption(), "范围 1999001 至 1999100 里没有开奖记录。");
    // A divisor that is no number or below 1 is said; the view stays usable and opens again with a good one.
    Frfx->Endcom->SetText(draws.back().issue);
    Frfx->chusvcom->SetText("0");
    Frfx->chusvcomPropertiesChange(Frfx->chusvcom);
    EXPECT_FALSE(Docked()->GetActive());
    EXPECT_FALSE(Docked()->ControlsDisabled());
    EXPECT_EQ(Frfx->Lbproblem->GetCaption(), "范围除数“0”不能用：请填1以上的整数。");
    Frfx->chusvcom->SetText("x");
    Frfx->chusvcomPropertiesChange(Frfx->chusvcom);
    EXPECT_EQ(Frfx->Lbproblem->GetCaption(), "范围除数“x”不能用：请填1以上的整数。");
    Frfx->chusvcom->SetText("21");
    Frfx->chusvcomPropertiesChange(Frfx->chusvcom);
    EXPECT_TRUE(Docked()->GetActive());
    EXPECT_EQ(Frfx->Lbproblem->GetCaption(), "");
}

TEST_F(AnalysisWindow, HiddenColumnsGroupShowsAndHidesTheFirstBand) {
    Start();
    ChooseView(3);
    EXPECT_EQ(Frbw->GetBasicColumns(), (TBasicColumns{true, false, false, true}));
    SetHiddenColumns(true, true, true);
    EXPECT_EQ(Frbw->GetBasicColumns(), (TBasicColumns{true, true, true, true}));
    EXPECT_TRUE(Frbw->Column("EndTime")->GetVisible());
    SetHiddenColumns(false, false, true);
    EXPECT_EQ(Frbw->GetBasicColumns(), (TBasicColumns{false, false, true, true}));
    EXPECT_FALSE(Frbw->Column("Issue")->GetVisible());
    EXPECT_TRUE(Frbw->Column("ResultA1")->GetVisible());
    // All unticked: a position view hides its first band, the serial view keeps it.
    SetHiddenColumns(false, false, false);
    EXPECT_EQ(Frbw->GetBasicColumns(), (TBasicColumns{false, false, false, false}));
    EXPECT_FALSE(Frbw->cxGrid1DBBandedTableView1->GetBands()->GetItem(0)->GetVisible());
    ChooseView(0);
    EXPECT_EQ(Frbianma->GetBasicColumns(), (TBasicColumns{false, false, false, true}));
    EXPECT_TRUE(Frbianma->cxGrid1DBBandedTableView1->GetBands()->GetItem(0)->GetVisible());
    SetHiddenColumns(true, false, false);
    EXPECT_TRUE(Frbianma->Column("Issue")->GetVisible());
}

TEST_F(AnalysisWindow, AFeatureChosenTargetsItsConditionAndTheAssistantFillsIt) {
    Start();
    ChooseView(6);
    // Choosing a feature in the hundred-thousands window makes the assistant available.
    ChooseFeature(Frsww, 2);
    EXPECT_TRUE(Frfx->bttjshezhi->GetEnabled());
    EXPECT_TRUE(Frfx->btNewzoushi->GetEnabled());
    EXPECT_EQ(FrTjshezhi->AssistantTarget, Frmain->FindComponent("sww3Edit"));
    EXPECT_EQ(Data->TrendWindows[6].ComboBox1, 2);

    ChooseView(7);
    ChooseFeature(Frtb, 15);
    auto* edit = dynamic_cast<TConditionEdit*>(Frmain->FindComponent("tb16Edit"));
    ASSERT_EQ(FrTjshezhi->AssistantTarget, edit);
    // Edit1: the feature's values in the last six draws, sorted by value.
    EXPECT_EQ(Frtb->Edit1->GetText(), SortedValueList(LastValuesText(Data->Trend.Last6Values)));
    const std::string values = Frtb->Edit1->GetText();
    EXPECT_EQ(std::count(values.begin(), values.end(), ' '), 6);

    // Confirming in the assistant fills the edit, ticks its box and disables the button again.
    Soon([] {
        FrTjshezhi->Jechk->SetItemIndex(2);
        FrTjshezhi->Bt_addClick(FrTjshezhi->Bt_add);
    });
    Frfx->bttjshezhiClick(Frfx->bttjshezhi);
    EXPECT_EQ(edit->GetText(), "j=0/"); // even
    EXPECT_TRUE(dynamic_cast<TConditionCheckBox*>(Frmain->FindComponent("tb16chk"))->GetChecked());
    EXPECT_FALSE(Frfx->bttjshezhi->GetEnabled());
    EXPECT_FALSE(FrTjshezhi->GetVisible());
    EXPECT_FALSE(FrTjshezhi->AssistantFromAnalysis);

    // No feature chosen: the target stays.
    ChooseView(1);
    Frfx->dataRefreshClick(Frfx->dataRefresh);
    EXPECT_EQ(FrTjshezhi->AssistantTarget, edit);

    // Every feature of every view names an edit of the main window.
    for (int view = 0; view < TrendViewCount; ++view)
        for (int kind = 0; kind < KindCount(static_cast<TTrendView>(view)); ++kind)
            EXPECT_NE(dynamic_cast<TConditionEdit*>(
                          Frmain->FindComponent(AssistantTargetName(static_cast<TTrendView>(view), kind))),
                      nullptr)
                << view << "/" << kind;
}

TEST_F(AnalysisWindow, SerialHintOnlyWhileNeighbourDigitsAreChosen) {
    Start();
    ChooseView(0);
    ChooseFeature(Frbianma, 8);
    Frbianma->ComboBox1MouseEnter(Frbianma->ComboBox1);
    EXPECT_EQ(Frbianma->ComboBox1->GetHint(), NeighbourDigitHint);
    EXPECT_TRUE(Frbianma->ComboBox1->GetShowHint());
    ChooseFeature(Frbianma, 9);
    Frbianma->ComboBox1MouseEnter(Frbianma->ComboBox1);
    EXPECT_FALSE(Frbianma->ComboBox1->GetShowHint());
}

TEST_F(AnalysisWindow, NewTrendPageRefreshesWithoutAScratchTable) {
    Start();
    ChooseView(4);
    Frfx->btNewzoushiClick(Frfx->btNewzoushi);
    EXPECT_TRUE(Frfx->Panel4->GetVisible());
    EXPECT_FALSE(Frfx->Panel2->GetVisible());
    // No trend table yet: the refresh creates it instead of failing on dropping it.
    Data->datacon->Execute("drop table if exists xxtoxx");
    ChooseFeature(Frqw, 0);
    EXPECT_EQ(Frfx->Lbproblem->GetCaption(), "");
    EXPECT_TRUE(Data->xxtoxxTb->GetActive());
    EXPECT_TRUE(Docked()->GetActive());
    // And again, now that it exists.
    ChooseFeature(Frqw, 1);
    EXPECT_TRUE(Data->xxtoxxTb->GetActive());
}

// The units digits of the serials of draws first .. last - 1 (the 值 feature of the units view), sorted
// ascending, each followed by a blank: what 后6期值 shows. The serial is the lexicographic rank of the six
// balls among all six of 33, counted here apart from the program.
std::string UnitsDigitsOfSerials(const std::vector<std::string>& resultA1) {
    auto choose = [](int n, int k) {
        long long c = 1;
        for (int i = 1; i <= k; ++i)
            c = c * (n - k + i) / i;
        return static_cast<int>(c);
    };
    std::vector<int> digits;
    for (const std::string& text : resultA1) {
        std::istringstream balls(text);
        int serial = 1, previous = 0, ball = 0;
        for (int i = 1; i <= 6 && balls >> ball; ++i) {
            for (int v = previous + 1; v < ball; ++v)
                serial += choose(33 - v, 6 - i);
            previous = ball;
        }
        digits.push_back(serial % 10);
    }
    std::sort(digits.begin(), digits.end());
    std::string shown;
    for (int d : digits)
        shown += std::to_string(d) + " ";
    return shown;
}

TEST_F(AnalysisWindow, TheLastSixValuesFollowEveryReopeningOfTheView) {
    Start();
    auto lastSix = [&](size_t end, std::vector<std::string> extra = {}) {
        std::vector<std::string> balls;
        for (size_t i = end - 6 + extra.size(); i < end; ++i)
            balls.push_back(draws[i].resultA1);
        balls.insert(balls.end(), extra.begin(), extra.end());
        return UnitsDigitsOfSerials(balls);
    };
    ASSERT_EQ(UnitsDigitsOfSerials({"01 02 03 04 05 33", "28 29 30 31 32 33"}), "8 8 ") << "serials 28, 1107568";
    ChooseView(1);
    ChooseFeature(Frgw, 0);
    EXPECT_EQ(Frgw->Edit1->GetText(), lastSix(draws.size()));

    // A new draw, as the data-maintenance window stores it: the range ends on it, and so do the values.
    DrawRow added = draws.back();
    added.issue = std::to_string(std::stoi(added.issue) + 1);
    added.resultA1 = "01 02 03 04 05 33"; // serial 28
    ASSERT_EQ(ImportDraws(*Data->datacon, {added}), 1);
    Frfx->HistoryChanged();
    ASSERT_EQ(Frfx->Endcom->GetText(), added.issue);
    EXPECT_EQ(Frgw->Edit1->GetText(), lastSix(draws.size(), {added.resultA1})) << "after the new draw";

    // 数据刷新 over a range that ends earlier.
    Frfx->Endcom->SetText(draws[draws.size() - 10].issue);
    Frfx->dataRefresh->Click();
    EXPECT_EQ(Frgw->Edit1->GetText(), lastSix(draws.size() - 9)) << "after 数据刷新";

    // Another view and back: the units view opens over the range chosen meanwhile.
    ChooseView(2);
    Frfx->Endcom->SetText(draws[draws.size() - 20].issue);
    Frfx->dataRefresh->Click();
    ChooseView(1);
    EXPECT_EQ(Frgw->Edit1->GetText(), lastSix(draws.size() - 19)) << "after choosing the view again";
}

TEST_F(AnalysisWindow, AViewThatCannotOpenIsSaidAndLeavesTheOthersUsable) {
    Start();
    Data->gw->SetSQL({"select * from NoSuchTable where Issue >= :bid and Issue <= :eid"});
    ChooseView(1);
    EXPECT_FALSE(Data->gw->GetActive());
    EXPECT_FALSE(Data->gw->ControlsDisabled());
    EXPECT_NE(Frfx->Lbproblem->GetCaption().find("无法打开个位特征的走势"), std::string::npos);
    ChooseView(2);
    EXPECT_EQ(Docked()->GetRecordCount(), 100);
    EXPECT_EQ(Frfx->Lbproblem->GetCaption(), "");
}

// A reason longer than the room down to the window's lower edge, at the window's opening size: what
// shows ends within the window with an ellipsis, and the hint has the whole of it.
TEST_F(AnalysisWindow, AReasonTooLongForTheWindowIsCutShortWithTheWholeInItsHint) {
    Start();
    ASSERT_EQ(Frfx->GetWidth(), 1018);
    ASSERT_EQ(Frfx->GetHeight(), 735);
    std::string table = "No such table";
    for (int word = 0; word < 40; ++word)
        table += " word" + std::to_string(word);
    Data->gw->SetSQL({"select * from \"" + table + "\" where Issue >= :bid and Issue <= :eid"});
    ChooseView(1);
    const std::string shown = Frfx->Lbproblem->GetCaption();
    const std::string whole = Frfx->Lbproblem->GetHint();
    EXPECT_EQ(shown.rfind("无法打开个位特征的走势：", 0), 0u) << shown;
    EXPECT_TRUE(shown.ends_with("…")) << shown;
    EXPECT_EQ(whole.rfind(shown.substr(0, shown.size() - std::string("…").size()), 0), 0u) << whole;
    EXPECT_NE(whole.find(table), std::string::npos) << whole;
    EXPECT_TRUE(Frfx->Lbproblem->GetShowHint());
    EXPECT_LE(Frfx->Lbproblem->GetTop() + Frfx->Lbproblem->GetHeight(), Frfx->Panel1->GetClientHeight());
    EXPECT_LE(Frfx->Panel1->GetTop() + Frfx->Panel1->GetHeight(), Frfx->GetClientHeight());

    // A reason that fits shows whole, with no hint.
    ChooseView(2);
    Frfx->chusvcom->SetText("0");
    Frfx->chusvcomPropertiesChange(Frfx->chusvcom);
    EXPECT_EQ(Frfx->Lbproblem->GetCaption(), "范围除数“0”不能用：请填1以上的整数。");
    EXPECT_EQ(Frfx->Lbproblem->GetHint(), "");
}

// A reason with Chinese or other non-ASCII text cut short (a divisor typed as a long word) is cut between
// characters, whatever its length and the bytes of its characters: what shows is valid text, the whole
// reason's beginning, and the ellipsis.
TEST_F(AnalysisWindow, AReasonCutShortIsCutBetweenCharacters) {
    Start();
    ChooseView(2);
    const struct {
        const char* word;
        int repeats;
    } typed[] = {
        {"开奖记录", 40}, {"开奖记录", 41}, {"开奖记录", 42}, {"开奖记录", 43},
        {"号码", 81},     {"éàü ", 100},   {"ñ ", 201},    {"\U0001F600 ", 150},
    };
    for (const auto& t : typed) {
        std::string divisor;
        for (int i = 0; i < t.repeats; ++i)
            divisor += t.word;
        SCOPED_TRACE(divisor);
        Frfx->chusvcom->SetText(divisor);
        Frfx->chusvcomPropertiesChange(Frfx->chusvcom);
        const std::string shown = Frfx->Lbproblem->GetCaption();
        const std::string whole = Frfx->Lbproblem->GetHint();
        EXPECT_EQ(whole, "范围除数“" + divisor + "”不能用：请填1以上的整数。");
        ASSERT_TRUE(shown.ends_with("…")) << shown;
        EXPECT_TRUE(IsValidUtf8(shown)) << shown;
        EXPECT_EQ(whole.rfind(shown.substr(0, shown.size() - std::string("…").size()), 0), 0u) << shown;
    }
}

TEST_F(AnalysisWindow, AShorterRangeShowsItsLastRowsDownToTheLastDraw) {
    Start();
    Frfx->Show();
    ChooseView(1);
    Application->ProcessMessages();
    // From the 100 draws the window opens on to the last 21: the grid does not stay on its old top row.
    Frfx->startcom->SetText(draws[draws.size() - 21].issue);
    Frfx->dataRefreshClick(Frfx->dataRefresh);
    Application->ProcessMessages();
    TcxGridDBBandedTableView* grid = Frgw->cxGrid1DBBandedTableView1;
    auto* rows = static_cast<TcxGridTableViewInfo*>(grid->GetViewInfo())->GetRowsViewInfo();
    ASSERT_EQ(rows->GetCount(), 21);
    EXPECT_EQ(rows->GetItem(0)->GetGridRecord()->GetIndex(), 0);
    EXPECT_EQ(grid->GetController()->GetFocusedRecord()->GetIndex(), 20);
}

// A column filter on one feature's values, and the recent filters and values built on them, go when the
// view opens on another feature; the same feature opened again keeps them.
TEST_F(AnalysisWindow, AColumnFilterOfOneFeatureGoesWhenAnotherIsChosen) {
    Start();
    Frfx->Show();
    ChooseView(0);
    ChooseFeature(Frbianma, 1); // 6码和
    TcxGridDBBandedTableView* view = Frbianma->cxGrid1DBBandedTableView1;
    TcxCustomDataController* data = view->GetDataController();
    TcxDataFilterCriteria& filter = data->GetFilter();
    TcxGridDBBandedColumn* value = Frbianma->Column("Jsv");
    const Variant last = data->GetValue(data->GetRecordCount() - 1, view->IndexOfItem(value));
    const auto filterByLast = [&] {
        value->GetDataBinding()->AddFilterCondition(filter.GetRoot(), ocEqual, true, VarToStr(last), last);
        filter.SetActive(true);
        view->GetFiltering()->AddFilterToMRUItems();
        value->GetDataBinding()->GetFilterMRUValueItems()->AddToFront(new TcxGridFilterMRUValueItem(last, VarToStr(last)));
        Application->ProcessMessages();
    };
    filterByLast();
    const int passing = data->GetFilteredRecordCount();
    ASSERT_GT(passing, 0);
    ASSERT_LT(passing, 100);
    Frfx->dataRefreshClick(Frfx->dataRefresh);
    EXPECT_FALSE(filter.IsEmpty()) << "the same feature keeps its filter";
    EXPECT_EQ(data->GetFilteredRecordCount(), passing);

    filter.SetActive(false);
    ChooseFeature(Frbianma, 0); // 6码
    Application->ProcessMessages();
    EXPECT_TRUE(filter.IsEmpty());
    EXPECT_EQ(view->GetFiltering()->GetMRUItems()->GetCount(), 0);
    EXPECT_EQ(value->GetDataBinding()->GetFilterMRUValueItems()->GetCount(), 0);
    filter.SetActive(true);
    EXPECT_EQ(data->GetFilteredRecordCount(), 100) << "nothing is left to filter by";
}

// A view opened at the window's normal size and shown again maximised ends with the last draw of the
// range, with no blank rows below it.
TEST_F(AnalysisWindow, AMaximisedWindowShowsTheViewDownToTheLastDraw) {
    Start();
    Frmain->ToolButton9Click(nullptr);
    ChooseView(1);
    Application->ProcessMessages();
    TcxGridDBBandedTableView* grid = Frgw->cxGrid1DBBandedTableView1;
    const int count = grid->GetDataController()->GetRecordCount();
    const int before = grid->GetController()->GetVisibleRecordCount();
    ASSERT_LT(before, count);
    Frfx->SetWindowState(wsMaximized);
    Application->ProcessMessages();
    ChooseView(1);
    Application->ProcessMessages();
    auto* rows = static_cast<TcxGridTableViewInfo*>(grid->GetViewInfo())->GetRowsViewInfo();
    const int visible = grid->GetController()->GetVisibleRecordCount();
    EXPECT_GT(visible, before) << "the grid took the room";
    EXPECT_EQ(grid->GetController()->GetTopRecordIndex(), count - visible);
    const int last = rows->GetRecordViewInfoIndex(count - 1);
    ASSERT_NE(last, -1) << "the last draw is laid out";
    EXPECT_LE(rows->GetItem(last)->Bounds.Bottom, rows->ContentArea.Bottom);
    EXPECT_GT(rows->GetItem(last)->Bounds.Bottom + rows->GetRowHeightWithSeparator(), rows->ContentArea.Bottom)
        << "with no room for another row below it";
}

TEST_F(AnalysisWindow, HotWarmAndColdListsFitTheirColumns) {
    Start();
    Frfx->Show();
    ChooseView(0);
    Application->ProcessMessages();
    TcxGridDBBandedTableView* grid = Frbianma->cxGrid1DBBandedTableView1;
    TcxCustomDataController* data = grid->GetDataController();
    TcxCanvas* canvas = grid->GetViewInfo()->GetCanvas();
    int widestList = 0;
    for (const char* field : {"chongv", "Rev", "wenv", "lengv"}) {
        const int item = grid->IndexOfItem(Frbianma->Column(field));
        int widest = 0;
        for (int r = 0; r < data->GetRecordCount(); ++r)
            widest = std::max(widest, canvas->MeasureTextWidth(VarToStr(data->GetValue(r, item))));
        EXPECT_GE(Frbianma->Column(field)->GetWidth(), widest + 4) << field;
        widestList = std::max(widestList, widest);
    }
    // The serial window's lists hold several digits: wider than a mark column.
    EXPECT_GT(widestList, 26);
}

TEST_F(AnalysisWindow, BandCaptionsAndFooterCountsAreReadWhole) {
    Start();
    Frfx->Show();
    for (int view : {1, 7}) {
        ChooseView(view);
        Application->ProcessMessages();
        TTrendForm* form = Frfx->CurrentTrendForm();
        TcxGridDBBandedTableView* grid = form->cxGrid1DBBandedTableView1;
        TcxCanvas* canvas = grid->GetViewInfo()->GetCanvas();
        canvas->AssignFont(form->cxGrid1->GetFont());
        // Over 100 draws a count has up to three digits; the footer cell keeps 4 pixels on each side
        // (spacing, border, text margin).
        const int count = canvas->MeasureTextWidth("100") + 8;
        for (const char* field : {"Js", "y0", "f0", "H1", "Hz0", "fw0", "fw15", "bh", "JJ6", "da", "weekbt"})
            EXPECT_GE(form->Column(field)->GetWidth(), count) << view << " " << field;
        for (int b = 0; b < grid->GetBands()->GetCount(); ++b) {
            TcxGridBand* band = grid->GetBands()->GetItem(b);
            if (!band->GetVisible()) continue;
            int columns = 0;
            for (int c = 0; c < band->GetColumnCount(); ++c)
                if (band->GetColumn(c)->GetVisible()) columns += band->GetColumn(c)->GetWidth();
            // Captions such as 上尾和余同非 and 上6期行列值包含本期行列值 are longer than two mark columns.
            EXPECT_GE(columns, canvas->MeasureTextWidth(band->GetCaption()) + 4) << view << " " << band->GetCaption();
            EXPECT_GE(band->GetWidth(), band->GetWidth() > 0 ? columns : 0) << view << " " << band->GetCaption();
        }
    }
}

// The value columns and the average under them read whole whatever the feature: the serial's 6码 is
// a six- or seven-digit number (821740), its difference a sign more. A cut cell is one that would need
// its hint to be read.
TEST_F(AnalysisWindow, EveryFeaturesValuesAndAverageReadWhole) {
    Start();
    Frfx->Show();
    const char* numbers[] = {"Jsv", "Jsca", "sx3hz", "sx3ca"};
    for (int view : {0, 1, 7}) {
        ChooseView(view);
        Application->ProcessMessages();
        TTrendForm* form = Frfx->CurrentTrendForm();
        TcxGridDBBandedTableView* grid = form->cxGrid1DBBandedTableView1;
        TcxCustomDataController* data = grid->GetDataController();
        const int features = static_cast<int>(TrendFeatures(form->GetView()).size());
        for (int kind = 0; kind < features; ++kind) {
            ChooseFeature(form, kind);
            Application->ProcessMessages();
            const std::string feature = form->ComboBox1->GetText();
            TcxCanvas* canvas = grid->GetViewInfo()->GetCanvas();
            canvas->AssignFont(form->cxGrid1->GetFont());
            // Every value of the range: a data cell keeps 2 pixels of margin on each side.
            for (const char* field : numbers) {
                const int item = grid->IndexOfItem(form->Column(field));
                int widest = 0;
                for (int r = 0; r < data->GetRecordCount(); ++r)
                    widest = std::max(widest, canvas->MeasureTextWidth(VarToStr(data->GetValue(r, item))));
                EXPECT_GE(form->Column(field)->GetWidth(), widest + 4)
                    << view << " " << feature << " " << field;
            }
            // What is on screen: no value cell and no footer cell is cut.
            auto* info = static_cast<TcxGridTableViewInfo*>(grid->GetViewInfo());
            auto* rows = info->GetRowsViewInfo();
            ASSERT_GT(rows->GetCount(), 0);
            for (int r = 0; r < rows->GetCount(); ++r)
                for (const char* field : numbers)
                    if (TcxGridTableDataCellViewInfo* cell =
                            rows->GetItem(r)->GetCellViewInfoByItem(form->Column(field))) {
                        std::string hint;
                        TRect bounds;
                        bool multiLine = false;
                        const TPoint middle{(cell->Bounds.Left + cell->Bounds.Right) / 2,
                                            (cell->Bounds.Top + cell->Bounds.Bottom) / 2};
                        EXPECT_FALSE(cell->NeedsHintAt(middle, hint, bounds, multiLine))
                            << view << " " << feature << " " << field << " " << hint;
                    }
            TcxGridFooterViewInfo* footer = info->GetFooterViewInfo();
            ASSERT_NE(footer, nullptr);
            for (int i = 0; i < footer->GetCount(); ++i) {
                TcxGridColumnHeaderViewInfo* cell = footer->GetItem(i);
                const std::string text = cell->GetText();
                EXPECT_LE(canvas->MeasureTextWidth(text), cell->GetTextAreaBounds().Width())
                    << view << " " << feature << " footer " << text;
            }
        }
    }
}

// 后6期值 of the serial's 6码 reads whole in its edit: the last six draws' serial numbers, and six of
// the largest, 1107568, seven digits each.
TEST_F(AnalysisWindow, TheLastSixSerialNumbersReadWholeInTheirEdit) {
    Start();
    Frfx->Show();
    ChooseView(0);
    ChooseFeature(Frbianma, 0);
    Application->ProcessMessages();
    TEdit* edit = Frbianma->Edit1;
    ASSERT_EQ(Frbianma->ComboBox1->GetText(), "6码");
    TRect text;
    SendMessage(edit->GetHandle(), EM_GETRECT, 0, reinterpret_cast<LPARAM>(&text));
    TBitmap measure;
    measure.GetCanvas()->GetFont()->Assign(edit->GetFont());
    const std::string largest = "1107568 1107568 1107568 1107568 1107568 1107568";
    const std::string shown = edit->GetText();
    EXPECT_GE(std::count(shown.begin(), shown.end(), ' '), 5) << shown;
    for (const std::string& values : {shown, largest})
        EXPECT_LE(measure.GetCanvas()->TextWidth(values), text.Width()) << values;
    // The rest of the strip still reads whole in the window's first size: the digit set, and the hot,
    // warm and cold digits, which name all ten digits.
    TRect digits;
    SendMessage(Frbianma->Edit2->GetHandle(), EM_GETRECT, 0, reinterpret_cast<LPARAM>(&digits));
    EXPECT_LE(measure.GetCanvas()->TextWidth(Frbianma->Edit2->GetText()), digits.Width());
    const std::string hotAndCold = Frbianma->Label5->GetCaption();
    ASSERT_NE(hotAndCold.find("冷:"), std::string::npos) << hotAndCold;
    measure.GetCanvas()->GetFont()->Assign(Frbianma->Label5->GetFont());
    EXPECT_LE(Frbianma->Label5->GetLeft() + measure.GetCanvas()->TextWidth(hotAndCold), Frbianma->Panel1->GetClientWidth())
        << hotAndCold;
}

class ShortHistory : public AnalysisWindow {
  protected:
    ShortHistory() : AnalysisWindow(DrawDatabase::Empty) {}
    // A second analysis window over what the database holds now.
    static void Reopen() {
        delete Frfx;
        Frfx = Application->CreateForm<TFrfx>();
    }
};

TEST_F(ShortHistory, AnEmptyHistoryOpensTheWindowAndSaysSo) {
    Start();
    ASSERT_NE(Frfx, nullptr);
    EXPECT_EQ(Frfx->GetCaption(), NoHistoryCaption);
    EXPECT_EQ(Frfx->Lbproblem->GetCaption(), "开奖数据库里还没有开奖记录：走势无从显示。");
    ChooseView(0);
    EXPECT_TRUE(Docked()->IsEmpty());
    EXPECT_EQ(Frfx->Lbproblem->GetCaption(), "开奖数据库里还没有开奖记录：走势无从显示。");
    ChooseFeature(Frbianma, 0);
    EXPECT_TRUE(Docked()->GetActive());
    EXPECT_TRUE(Frfx->bttjshezhi->GetEnabled());
}

TEST_F(ShortHistory, FewerThanAHundredDrawsStartTheRangeAtTheFirst) {
    Start();
    const std::vector<DrawRow> some(draws.begin(), draws.begin() + 30);
    ASSERT_EQ(ImportDraws(*Data->datacon, some), 30);
    Reopen();
    EXPECT_EQ(Frfx->startcom->GetText(), some.front().issue);
    EXPECT_EQ(Frfx->Endcom->GetText(), some.back().issue);
    EXPECT_EQ(Frfx->Lbproblem->GetCaption(), "开奖记录只有 30 期，不足 100 期：范围从第一期开始。");
    ChooseView(5);
    EXPECT_EQ(Docked()->GetRecordCount(), 30);
}

// Draws a view leaves out (no result) or shows blank (no date, five balls, balls out of order) are
// counted and named in the red text; the other draws show as before.
TEST_F(ShortHistory, DrawsTheViewsCannotShowAreCountedAndNamed) {
    Start();
    const std::vector<DrawRow> some(draws.begin(), draws.begin() + 30);
    ASSERT_EQ(ImportDraws(*Data->datacon, some), 30);
    const std::string i3 = some[3].issue, i5 = some[5].issue, i7 = some[7].issue, i9 = some[9].issue;
    Data->datacon->Execute("update LotteryIssue set ResultA1=null where Issue='" + i3 + "'");
    Data->datacon->Execute("update LotteryIssue set EndTime=null where Issue='" + i5 + "'");
    Data->datacon->Execute("update LotteryIssue set ResultA1='01 02 03 04 05' where Issue='" + i7 + "'");
    Data->datacon->Execute("update LotteryIssue set ResultA1='33 28 20 12 04 01' where Issue='" + i9 + "'");
    Reopen();
    ChooseView(5);
    EXPECT_EQ(Docked()->GetRecordCount(), 29);
    // Longer than the room below the left column: the whole of it is the red text's hint.
    EXPECT_TRUE(Frfx->Lbproblem->GetShowHint());
    EXPECT_EQ(Frfx->Lbproblem->GetHint(),
              "开奖记录只有 29 期，不足 100 期：范围从第一期开始。  有 4 期没算进走势：" + i3 +
                  " 无开奖结果（不在表里）；" + i5 + " 无日期（空行）；" + i7 + " 红球“01 02 03 04 05”不对（空行）；" +
                  i9 + " 红球“33 28 20 12 04 01”不对（空行）。");
    // A range without them says nothing of them.
    Frfx->startcom->SetText(some[10].issue);
    Frfx->dataRefreshClick(nullptr);
    EXPECT_EQ(Docked()->GetRecordCount(), 20);
    EXPECT_EQ(Frfx->Lbproblem->GetCaption(), "开奖记录只有 29 期，不足 100 期：范围从第一期开始。");
}

class DamagedHistory : public AnalysisWindow {
  protected:
    DamagedHistory() { std::filesystem::resize_file(EmbeddedDatabaseFile(), 8192); }
};

// A damaged database is said to be damaged, in the caption too: not sent to the data-maintenance window
// as an empty one would be.
TEST_F(DamagedHistory, TheCaptionSaysTheDatabaseIsDamaged) {
    Start();
    ASSERT_NE(Frfx, nullptr);
    EXPECT_EQ(Frfx->GetCaption(), DamagedHistoryCaption);
    EXPECT_EQ(Frfx->Lbproblem->GetCaption(), "开奖数据库已损坏，无法打开：走势无从显示。");
}

// The database file damaged after the start, once another program has written to it (so the program
// reads the file anew): 数据刷新 says the database is damaged, in the caption and in the red text (the
// view's failure, read last), instead of only that the draws cannot be read.
TEST_F(AnalysisWindow, ADatabaseDamagedAfterTheStartIsSaidToBeDamaged) {
    Start();
    ChooseView(1);
    {
        odbc::Connection other;
        other.Open(SqliteConnectionString(EmbeddedDatabaseFile()));
        other.ExecDirect("create table written_by_another(x integer)");
    }
    {
        std::fstream file(EmbeddedDatabaseFile(), std::ios::in | std::ios::out | std::ios::binary);
        const std::string garbage(std::filesystem::file_size(EmbeddedDatabaseFile()), 'x');
        file.write(garbage.data(), static_cast<std::streamsize>(garbage.size()));
        ASSERT_TRUE(file.good());
    }
    Frfx->dataRefresh->Click();
    EXPECT_EQ(Frfx->GetCaption(), DamagedHistoryCaption);
    const std::string said =
        Frfx->Lbproblem->GetShowHint() ? Frfx->Lbproblem->GetHint() : Frfx->Lbproblem->GetCaption();
    EXPECT_NE(said.find("开奖数据库已损坏"), std::string::npos) << said;
}

// Two instances on one data folder: what the other one appends shows here after 数据刷新, and after the
// data-maintenance window closes, in the caption, the range lists, the last draw and the trend rows.
TEST_F(AnalysisWindow, DrawsAnotherInstanceAppendedShowAfterARefresh) {
    Start();
    ChooseView(1);
    TADOConnection other(nullptr);
    other.SetConnectionString(DrawDatabase::ConnectionString());
    auto append = [&](int after) {
        DrawRow added = draws.back();
        added.issue = std::to_string(std::stoi(draws.back().issue) + after);
        added.resultA1 = "01 02 03 04 05 33";
        EXPECT_EQ(ImportDraws(other, {added}), 1);
        return added.issue;
    };
    auto expectShown = [&](const std::string& last, const char* after) {
        EXPECT_EQ(Frmain->LastIssue, std::stoi(last)) << after;
        EXPECT_EQ(Frfx->GetCaption().rfind("数据分析    下期开奖信息:第" + std::to_string(std::stoi(last) + 1) + "期", 0), 0u)
            << after << ": " << Frfx->GetCaption();
        EXPECT_EQ(Frfx->Endcom->GetText(), last) << after;
        EXPECT_EQ(Frfx->startcom->GetProperties()->GetItems().back(), last) << after;
        EXPECT_EQ(LastIssue(Docked()), last) << after;
        EXPECT_EQ(Docked()->GetRecordCount(), 100) << after;
    };

    const std::string first = append(1);
    Frfx->dataRefresh->Click();
    expectShown(first, "数据刷新");

    const std::string second = append(2);
    Soon([] { Frdatamodify->Close(); });
    Frmain->ToolButton6Click(nullptr);
    expectShown(second, "closing 数据维护");

    // Nothing new: 数据刷新 keeps the range chosen.
    Frfx->startcom->SetText(draws[draws.size() - 10].issue);
    Frfx->dataRefresh->Click();
    EXPECT_EQ(Docked()->GetRecordCount(), 12);
    EXPECT_EQ(Frfx->startcom->GetText(), draws[draws.size() - 10].issue);
}

// A draw whose issue is no number (changed by another program) is left out and named; the caption
// names the draw after the last draw that has a number.
TEST_F(AnalysisWindow, ADrawWhoseIssueIsNoNumberIsNamedAndTheCaptionKeepsTheOthers) {
    const std::string changed = draws[draws.size() - 50].issue;
    {
        odbc::Connection other;
        other.Open(SqliteConnectionString(EmbeddedDatabaseFile()));
        other.ExecDirect("update LotteryIssue set Issue='abc' where Issue='" + changed + "'");
    }
    Start();
    EXPECT_EQ(Frmain->LastIssue, std::stoi(draws.back().issue));
    EXPECT_EQ(Frfx->GetCaption().rfind("数据分析    下期开奖信息:第" + std::to_string(std::stoi(draws.back().issue) + 1) + "期", 0), 0u)
        << Frfx->GetCaption();
    ASSERT_EQ(Frmain->StartupProblems().size(), 1u);
    EXPECT_EQ(Frmain->StartupProblems()[0],
              "开奖数据里有 1 期无法读取，已跳过；第一期：Draw abc, column Issue: 'abc' is not a valid integer value");
    // The range ends with the last draw, not with the row that sorts after it.
    EXPECT_EQ(Frfx->Endcom->GetText(), draws.back().issue);
    const auto& listed = Frfx->Endcom->GetProperties()->GetItems();
    EXPECT_EQ(std::find(listed.begin(), listed.end(), "abc"), listed.end());
    EXPECT_EQ(listed.size(), draws.size() - 1);
}

} // namespace
} // namespace zorvy::test
