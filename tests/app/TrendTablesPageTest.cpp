// The analysis window's trend-table page over the real draw history: the trend table of the docked view
// (hot/warm/cold and pattern marks worked out here from the view's values), its footer counts and summary,
// the scratch tables created twice, the mode captions and the prior values they hold, the codes taken
// from the table and the search for equal stretches, a second start refused while a build runs, Esc
// while the work runs, what a build holds still (the left column, the page's modes and buttons) and the
// draws changed meanwhile, a failed build, and the interval colours of a trend window.
#include "app/DataMaintenance.h"
#include "app/MainForm.h"
#include "controls/editors/groups/CheckGroup.h"
#include "controls/foundation/scrollbars/ControlScrollBar.h"
#include "platform/classlib/Menus.h"
#include "platform/classlib/stdctrls/ToolBar.h"
#include "tests/app/TrendTablesFixture.h"

#include <utility>

namespace zorvy::test {
namespace {

TEST_F(TrendTablesPage, HotWarmColdMarksEveryDrawByItsGap) {
    OpenPage(1, 0);
    Frfx->RwLchk->SetChecked(true);
    Frfx->BitBtn2Click(Frfx->BitBtn2);
    EXPECT_FALSE(Frfx->Panel2->GetVisible());
    EXPECT_TRUE(Frfx->Lbts->GetVisible());
    EXPECT_TRUE(Frfx->cxGrid1DBTableView1->GetColumn(1)->GetVisible());
    EXPECT_EQ(Frfx->Lbproblem->GetCaption(), "");

    // The gap of each value since it last came, counted from the start of the range.
    const std::vector<int32_t> values = ViewValues(Data->gw);
    ASSERT_EQ(values.size(), 100u);
    std::array<int32_t, 51> counters{};
    std::vector<TMarkedRow> expected;
    for (size_t i = 0; i < values.size(); ++i) {
        const int32_t v = values[i];
        if (v > 50) continue;
        for (int32_t& c : counters)
            ++c;
        const int32_t c = counters[v];
        expected.push_back({issues_[i], c == 1 ? "Q0" : c <= 4 ? "Q1" : c <= 9 ? "Q2" : "Q3"});
        counters[v] = 0;
    }
    EXPECT_EQ(TrendRows(), expected);

    // The footer counts the draws under Qh and the marks under each column.
    EXPECT_EQ(FooterCount(Frfx->cxGrid1DBTableView1, 0), static_cast<int>(expected.size()));
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(FooterCount(Frfx->cxGrid1DBTableView1, 1 + k),
                  std::count_if(expected.begin(), expected.end(),
                                [k](const TMarkedRow& row) { return row.Column == "Q" + std::to_string(k); }));
    EXPECT_EQ(FooterCount(Frfx->cxGrid1DBTableView1, 5), 0);

    // The summary lists the values that came, by the gap they have now.
    std::array<std::string, 4> lists;
    for (int v = 0; v <= 50; ++v) {
        const int32_t c = counters[v];
        if (c >= counters[30]) continue;
        lists[c == 0 ? 0 : c <= 3 ? 1 : c <= 8 ? 2 : 3] += std::to_string(v) + " ";
    }
    EXPECT_EQ(Frfx->Label14->GetCaption(),
              "重:" + lists[0] + "\r\n热:" + lists[1] + "\r\n温:" + lists[2] + "\r\n冷:" + lists[3] + "\r\n");
    EXPECT_NE(lists[0], "");

    // The prior values show the last five draws of the range, the latest in sh1.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(Frfx->sh[i]->GetText(), std::to_string(values[values.size() - 1 - i])) << i;

    // 新值热温 with no prior-value box ticked lists nothing under the four headings.
    Frfx->NewRwLchk->SetChecked(true);
    for (TCheckBox* box : Frfx->Qian)
        box->SetChecked(false);
    Frfx->ShowHotColdSummary();
    EXPECT_EQ(Frfx->Label14->GetCaption(), "重:\r\n热:\r\n温:\r\n冷:\r\n");
}

// Over a long range a column counts hundreds of marks (thousands over the whole history): each count
// column is wide enough for its count, the footer cell keeping 4 pixels on each side; the 23 pixels of
// a value column would cut 489 to "48".
TEST_F(TrendTablesPage, FooterCountsOfALongRangeReadWhole) {
    OpenPage(7, 3);
    Frfx->Show();
    Frfx->startcom->SetText(draws_[draws_.size() - 1000].issue);
    Frfx->RwLchk->SetChecked(true);
    Frfx->BitBtn2Click(Frfx->BitBtn2);
    Application->ProcessMessages();
    TcxGridDBTableView* view = Frfx->cxGrid1DBTableView1;
    TcxCanvas* canvas = view->GetViewInfo()->GetCanvas();
    canvas->AssignFont(Frfx->cxGrid1->GetFont());
    int widest = 0;
    for (int k = 0; k <= 4; ++k) {
        const int count = FooterCount(view, k);
        EXPECT_GE(view->GetColumn(k)->GetWidth(), canvas->MeasureTextWidth(std::to_string(count)) + 8) << k;
        widest = std::max(widest, count);
    }
    EXPECT_GT(widest, 99);
}

TEST_F(TrendTablesPage, ParityPatternsMarkTheirCodeAndHideTheValueColumns) {
    OpenPage(7, 3);
    ASSERT_TRUE(Frfx->sx3qijechk->GetChecked()); // the page's own choice
    Frfx->BitBtn2Click(Frfx->BitBtn2);
    for (int k = 1; k <= 44; ++k)
        EXPECT_FALSE(Frfx->cxGrid1DBTableView1->GetColumn(k)->GetVisible()) << k;
    EXPECT_TRUE(Frfx->cxGrid1DBTableView1->GetColumn(45)->GetVisible());

    const std::vector<TMarkedRow> expected = ParityRows(ViewValues(Data->tb));
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(TrendRows(), expected);
}

TEST_F(TrendTablesPage, CreatingATableTwiceSaysItExists) {
    OpenPage(1, 0);
    std::string said;
    Frfx->BtclearClick(Frfx->Btclear);
    Frfx->BtJsClick(Frfx->BtJs); // no message
    AnswerWithEnter(display, said);
    Frfx->BtJsClick(Frfx->BtJs);
    EXPECT_EQ(said, "表已经存在!");

    said.clear();
    Frfx->BitBtn5Click(Frfx->BitBtn5);
    Frfx->BitBtn4Click(Frfx->BitBtn4);
    AnswerWithEnter(display, said);
    Frfx->BitBtn4Click(Frfx->BitBtn4);
    EXPECT_EQ(said, "表已经存在!");

    // A create that fails for another reason says that reason, not that the table exists.
    Frfx->BtclearClick(Frfx->Btclear);
    Data->xxtoxx->SetCommandText("create table xxtoxx (");
    said.clear();
    AnswerWithEnter(display, said);
    Frfx->BtJsClick(Frfx->BtJs);
    EXPECT_EQ(said.rfind("无法建表 xxtoxx：", 0), 0u) << said;
}

TEST_F(TrendTablesPage, ModeButtonsRetitleTheValueColumns) {
    OpenPage(1, 0);
    TcxGridDBTableView* view = Frfx->cxGrid1DBTableView1;
    auto captions = [view](int count) {
        std::string text;
        for (int k = 0; k < count; ++k)
            text += view->GetColumn(1 + k)->GetCaption() + " ";
        return text;
    };
    EXPECT_EQ(captions(44).substr(0, 10), "0 1 2 3 4 ");
    EXPECT_EQ(view->GetColumn(41)->GetCaption(), "40");
    EXPECT_TRUE(Frfx->GroupBox1->GetEnabled());

    Frfx->RwLchk->SetChecked(true);
    EXPECT_EQ(captions(5), "重 热 温 冷 4 ");
    EXPECT_EQ(view->GetColumn(1)->GetStyles()->GetContent(), Frfx->cxStyle2);
    EXPECT_EQ(view->GetColumn(5)->GetStyles()->GetContent(), Frfx->cxStyle1);
    EXPECT_FALSE(Frfx->GroupBox1->GetEnabled());

    Frfx->zuoyouchk1->SetChecked(true);
    EXPECT_EQ(captions(5), "左 重 右 3 4 ");
    EXPECT_EQ(view->GetColumn(4)->GetStyles()->GetContent(), Frfx->cxStyle1);
    EXPECT_FALSE(Frfx->GroupBox1->GetEnabled());

    Frfx->kuaduchk->SetChecked(true);
    EXPECT_EQ(captions(10), "0 1 2 3 4 5 6 7 8 9 ");
    EXPECT_FALSE(Frfx->GroupBox1->GetEnabled());

    // A mode that reads the prior values makes them usable again.
    Frfx->NewRwLchk->SetChecked(true);
    EXPECT_TRUE(Frfx->GroupBox1->GetEnabled());

    // Hints of the thresholds and the code edits' keys.
    Frfx->zycom->SetText("300");
    Frfx->zycomMouseEnter(Frfx->zycom);
    EXPECT_EQ(Frfx->zycom->GetHint(), "300");
    Frfx->bdcomMouseEnter(Frfx->bdcom);
    EXPECT_EQ(Frfx->bdcom->GetHint(), "5");
    for (TEdit* edit : {Frfx->zh[0], Frfx->zh[14]}) {
        char32_t key = U'8';
        edit->OnKeyPress(edit, key);
        EXPECT_EQ(key, 0u);
        key = U'7';
        edit->OnKeyPress(edit, key);
        EXPECT_EQ(key, U'7');
    }
}

// 热温, 跨度 and 左右 read no prior values and disable the 前值 group: each of its boxes and edits is
// disabled with it and drawn so (no black text, as a usable one has), and a click on 前值3 is not taken.
// A mode that reads the prior values gives them back, drawn usable.
TEST_F(TrendTablesPage, ThePriorValuesAreDrawnHeldWhileTheirGroupIs) {
    OpenPage(1, 0);
    Frfx->Show();
    Application->ProcessMessages();
    std::vector<TWinControl*> priors;
    for (int i = 0; i < 5; ++i) {
        priors.push_back(Frfx->Qian[i]);
        priors.push_back(Frfx->sh[i]);
    }
    // The pixels of a control's text drawn black or nearly (drawn smooth) on the window as it shows now,
    // right of a check box's box, whose frame is dark either way; the grey of disabled text is far lighter.
    const auto blackPixels = [&](TWinControl* control) {
        Application->ProcessMessages();
        HBITMAP image = display.Capture(Frfx->GetHandle());
        const TPoint origin = Frfx->ClientToScreen({0, 0});
        const TPoint topLeft = control->ClientToScreen({0, 0});
        const int textLeft = dynamic_cast<TCheckBox*>(control) ? 16 : 0;
        int black = 0;
        for (int y = 0; y < control->GetHeight(); ++y)
            for (int x = textLeft; x < control->GetWidth(); ++x)
                if (const std::uint32_t p = image->Row(topLeft.Y - origin.Y + y)[topLeft.X - origin.X + x];
                    (p >> 16 & 0xFF) < 0x50 && (p >> 8 & 0xFF) < 0x50 && (p & 0xFF) < 0x50)
                    ++black;
        DeleteObject(image);
        return black;
    };
    for (TWinControl* control : priors)
        ASSERT_GT(blackPixels(control), 0) << control->GetName() << " is not drawn usable to begin with";

    for (TRadioButton* mode : {Frfx->RwLchk, Frfx->kuaduchk, Frfx->zuoyouchk1}) {
        SCOPED_TRACE(mode->GetCaption());
        ClickMark(mode);
        Application->ProcessMessages();
        ASSERT_TRUE(mode->GetChecked());
        EXPECT_FALSE(Frfx->GroupBox1->GetEnabled());
        for (TWinControl* control : priors) {
            EXPECT_FALSE(control->GetEnabled()) << control->GetName();
            EXPECT_EQ(blackPixels(control), 0) << control->GetName();
        }
        ClickMark(Frfx->Qian[2]);
        Application->ProcessMessages();
        EXPECT_FALSE(Frfx->Qian[2]->GetChecked());

        ClickMark(Frfx->NewRwLchk);
        Application->ProcessMessages();
        ASSERT_TRUE(Frfx->NewRwLchk->GetChecked());
        for (TWinControl* control : priors) {
            EXPECT_TRUE(control->GetEnabled()) << control->GetName();
            EXPECT_GT(blackPixels(control), 0) << control->GetName();
        }
    }
}

TEST_F(TrendTablesPage, SpanColumnsFortyToFortyTwoAreStoredAndCounted) {
    OpenPage(1, 0);
    Frfx->kuaduchk->SetChecked(true);
    Frfx->BitBtn2Click(Frfx->BitBtn2);
    TcxGridDBTableView* view = Frfx->cxGrid1DBTableView1;
    for (int k = 40; k <= 42; ++k) {
        TcxGridDBColumn* column = view->GetColumn(1 + k);
        EXPECT_EQ(column->GetDataBinding()->GetFieldName(), "Q" + std::to_string(k));
        EXPECT_NE(column->GetDataBinding()->GetField(), nullptr) << k;
        EXPECT_EQ(column->GetCaption(), std::to_string(k));
    }
    // Q43 has no field: its cells stay empty.
    EXPECT_EQ(view->GetColumn(44)->GetDataBinding()->GetField(), nullptr);
    EXPECT_EQ(view->GetColumn(44)->GetCaption(), "43");

    // A span of 41 lands in Q41 and is counted there.
    TADOQuery* table = Data->xxtoxxTb;
    const int before = FooterCount(view, 42);
    table->Append();
    table->FieldByName("Qh")->SetAsString("2099001");
    table->FieldByName("Q41")->SetAsString(TrendMarker);
    table->Post();
    EXPECT_EQ(FooterCount(view, 42), before + 1);
    table->Close();
    table->Open();
    table->Last();
    EXPECT_EQ(table->FieldByName("Q41")->GetAsString(), TrendMarker);
}

TEST_F(TrendTablesPage, TheLastCodesFindTheirEarlierStretches) {
    OpenPage(7, 3);
    Frfx->startcom->SetText(draws_[draws_.size() - 1000].issue);
    Frfx->BitBtn2Click(Frfx->BitBtn2);
    const std::vector<TMarkedRow> rows = TrendRows();
    ASSERT_GT(rows.size(), 900u);

    // A double click on the trend table takes the codes of its last rows, the latest into zh1.
    Frfx->cxGrid1DBTableView1DblClick(Frfx->cxGrid1);
    EXPECT_TRUE(Frfx->Panel8->GetVisible());
    for (int i = 0; i < 15; ++i)
        EXPECT_EQ("bg" + Frfx->zh[i]->GetText(), rows[rows.size() - 1 - i].Column) << i;

    // Only zhi3 ticked: zhi1 to zhi3 are ticked and stretches of three are searched.
    for (TCheckBox* box : Frfx->zhi)
        box->SetChecked(false);
    Frfx->zhi[2]->SetChecked(true);
    Frfx->Button1Click(Frfx->Button1);
    for (int i = 0; i < 15; ++i)
        EXPECT_EQ(Frfx->zhi[i]->GetChecked(), i < 3) << i;

    const std::vector<TMarkedRow> expected =
        Stretches(rows, {"bg" + Frfx->zh[2]->GetText(), "bg" + Frfx->zh[1]->GetText(), "bg" + Frfx->zh[0]->GetText()});
    ASSERT_GE(expected.size(), 3u);
    EXPECT_EQ(PatternRows(), expected);
    EXPECT_EQ(Frfx->cxGridDBTableView1->GetColumn(0)->GetWidth(), 64);
    // The footer counts both marks of each code column.
    for (int k = 0; k < 8; ++k) {
        const std::string name = "bg" + std::to_string((k + 1) % 8);
        EXPECT_EQ(FooterCount(Frfx->cxGridDBTableView1, 1 + k),
                  std::count_if(expected.begin(), expected.end(),
                                [&](const TMarkedRow& row) { return row.Column.rfind(name, 0) == 0; }))
            << name;
    }

    // A double click in the pattern table moves the trend table to that draw.
    TcxGridDBDataController* patterns = Frfx->cxGridDBTableView1->GetDataController();
    patterns->SetFocusedRecordIndex(1);
    Frfx->cxGridDBTableView1CellDblClick(Frfx->cxGridDBTableView1);
    EXPECT_EQ(Data->xxtoxxTb->FieldByName("Qh")->GetAsString(), expected[1].Qh);
}

// 再次计算 holds the page as 计算 does, but the pattern panel's 取消 stays usable: clicked while the search
// runs, before it found anything, it stops the search, nothing is written, and the red says the search
// was cancelled (not that it found nothing). The next search, not stopped, takes those words away.
TEST_F(TrendTablesPage, ThePatternPanelsCancelStopsASearch) {
    OpenPage(7, 3);
    Frfx->startcom->SetText(draws_[draws_.size() - 1000].issue);
    Frfx->Show();
    Application->ProcessMessages();
    Frfx->BitBtn2Click(Frfx->BitBtn2);
    const std::vector<TMarkedRow> rows = TrendRows();
    ASSERT_FALSE(rows.empty());
    Frfx->cxGrid1DBTableView1DblClick(Frfx->cxGrid1);
    ASSERT_TRUE(Frfx->Panel8->GetVisible());
    for (TCheckBox* box : Frfx->zhi)
        box->SetChecked(false);
    Frfx->zhi[0]->SetChecked(true); // one code: a stretch at every draw of it

    bool clicked = false, usable = false;
    Data->xxtoxxTb->AfterScroll = [&](TDataSet*) {
        // The search reads the trend table: it holds the page now.
        if (std::exchange(clicked, true)) return;
        usable = Frfx->TrendTableBusy() && Frfx->BitBtn6->GetEnabled();
        display.Click(Frfx->BitBtn6->GetHandle(), Frfx->BitBtn6->GetWidth() / 2, Frfx->BitBtn6->GetHeight() / 2);
    };
    Frfx->Button1Click(Frfx->Button1);
    Data->xxtoxxTb->AfterScroll = nullptr;
    ASSERT_TRUE(clicked);
    EXPECT_TRUE(usable);
    EXPECT_EQ(PatternRows(), std::vector<TMarkedRow>{});
    EXPECT_EQ(Frfx->Lbproblem->GetCaption(),
              "再次计算已取消：表 bgzoushi 里一行也没有（走势表到第 " + rows.back().Qh + " 期）。");

    // Not stopped, the same search finds the stretches.
    Frfx->Button1Click(Frfx->Button1);
    EXPECT_GT(PatternRows().size(), 10u);
    EXPECT_EQ(Frfx->Lbproblem->GetCaption(), "");
}

TEST_F(TrendTablesPage, TheSearchNeedsTheFirstBoxAndCodesFromZeroToSeven) {
    OpenPage(7, 3);
    Frfx->BitBtn2Click(Frfx->BitBtn2);
    std::string said;
    for (TCheckBox* box : Frfx->zhi)
        box->SetChecked(false);
    AnswerWithEnter(display, said);
    Frfx->Button1Click(Frfx->Button1);
    EXPECT_EQ(said, "至少有1个条件!");
    EXPECT_TRUE(PatternRows().empty());

    // A code that is no digit from 0 to 7 is said and never reaches a column name.
    for (const char* bad : {"8", "x", "", "07", "' or 1=1 --"}) {
        SCOPED_TRACE(bad);
        Frfx->zhi[1]->SetChecked(true);
        Frfx->zh[0]->SetText("1");
        Frfx->zh[1]->SetText(bad);
        said.clear();
        AnswerWithEnter(display, said);
        Frfx->Button1Click(Frfx->Button1);
        EXPECT_EQ(said, std::string("前值2的代码“") + bad + "”不对：只能填0到7中的一个数字。");
        EXPECT_TRUE(PatternRows().empty());
        EXPECT_TRUE(Frfx->Button1->GetEnabled());
    }
}

TEST_F(TrendTablesPage, ASecondStartWhileBuildingIsRefusedAndCancelStops) {
    OpenPage(1, 0);
    Frfx->startcom->SetText(draws_[draws_.size() - 300].issue);
    Frfx->RwLchk->SetChecked(true);
    // Clicks that arrive while the rows are written: a second start, then 取消.
    int rowsSeen = 0;
    bool busyInside = false, startEnabledInside = true, groupEnabledInside = true;
    Data->xxtoxxTb->AfterPost = [&](TDataSet*) {
        if (++rowsSeen != 10) return;
        busyInside = Frfx->TrendTableBusy();
        startEnabledInside = Frfx->BitBtn2->GetEnabled();
        groupEnabledInside = Frfx->GroupBox1->GetEnabled();
        Frfx->BitBtn2Click(Frfx->BitBtn2);
        Frfx->Button1Click(Frfx->Button1);
        Frfx->BitBtn3Click(Frfx->BitBtn3);
    };
    Frfx->BitBtn2Click(Frfx->BitBtn2);
    Data->xxtoxxTb->AfterPost = nullptr;
    EXPECT_TRUE(busyInside);
    EXPECT_FALSE(startEnabledInside);
    EXPECT_FALSE(groupEnabledInside);
    // The refused starts added nothing and the cancel ended the walk at the next row.
    EXPECT_EQ(rowsSeen, 10);
    EXPECT_EQ(TrendRows().size(), 10u);
    EXPECT_FALSE(Frfx->TrendTableBusy());
    EXPECT_TRUE(Frfx->BitBtn2->GetEnabled());
    EXPECT_TRUE(Frfx->Button1->GetEnabled());
    EXPECT_FALSE(Frfx->GroupBox1->GetEnabled()); // as 热温 left it

    // The next build starts afresh.
    Frfx->BitBtn2Click(Frfx->BitBtn2);
    const std::vector<int32_t> values = ViewValues(Data->gw);
    EXPECT_EQ(TrendRows().size(), static_cast<size_t>(std::count_if(values.begin(), values.end(),
                                                                    [](int32_t v) { return v <= 50; })));
    EXPECT_GT(TrendRows().size(), 250u);
}

// Esc, or the window manager's close (its button or key), while 计算 or 再次计算 runs would hide the window
// with its 取消 out of reach: neither does anything then, and the work ends whole with the window shown.
TEST_F(TrendTablesPage, EscOrACloseWhileTheWorkRunsLeavesTheWindowShown) {
    OpenPage(1, 0);
    Frfx->Show();
    Application->ProcessMessages();
    const auto askToClose = [this] {
        display.PressKey(VK_ESCAPE);
        Application->ProcessMessages();
        PostMessage(Frfx->GetHandle(), WM_CLOSE); // as the display posts the window manager's close
        Application->ProcessMessages();
    };

    bool shownInBuild = false;
    BuildWithAtTenthRow([&] {
        askToClose();
        shownInBuild = Frfx->GetVisible();
    });
    EXPECT_TRUE(shownInBuild);
    const std::vector<TMarkedRow> rows = TrendRows();
    EXPECT_EQ(static_cast<long>(rows.size()), WholeTableRows(Data->gw));

    Frfx->cxGrid1DBTableView1DblClick(Frfx->cxGrid1);
    bool searched = false, shownInSearch = false;
    Data->bgzoushiTb->BeforeOpen = [&](TDataSet*) {
        // Just before the search writes what it found.
        if (std::exchange(searched, true)) return;
        askToClose();
        shownInSearch = Frfx->GetVisible();
    };
    Frfx->Button1Click(Frfx->Button1); // zhi1 and zhi2 ticked
    Data->bgzoushiTb->BeforeOpen = nullptr;
    ASSERT_TRUE(searched);
    EXPECT_TRUE(shownInSearch);
    EXPECT_EQ(PatternRows(), Stretches(rows, {"bg" + Frfx->zh[1]->GetText(), "bg" + Frfx->zh[0]->GetText()}));
    EXPECT_TRUE(Frfx->GetVisible());

    // Once the work has ended, each closes the window.
    PostMessage(Frfx->GetHandle(), WM_CLOSE);
    Application->ProcessMessages();
    EXPECT_FALSE(Frfx->GetVisible());
    Frfx->Show();
    Application->ProcessMessages();
    display.PressKey(VK_ESCAPE);
    Application->ProcessMessages();
    EXPECT_FALSE(Frfx->GetVisible());
}

// Clicks that would open another view, read the draws again or change what the build reads, arriving
// while the rows are written: the controls they come from are disabled with a word in their hint, and a
// click that reaches its handler all the same is refused. The build writes the whole table, the page
// shows it with the view chosen, and the controls come back as they were.
TEST_F(TrendTablesPage, ClicksDuringABuildLeaveItTheWholeTable) {
    OpenPage(1, 0);
    Frfx->Show();
    Application->ProcessMessages();
    Frfx->startcom->SetText(draws_[draws_.size() - 300].issue);
    Frfx->RwLchk->SetChecked(true);
    TControl* const held[] = {Frfx->ButtonGroup1, Frfx->dataRefresh, Frfx->startcom, Frfx->Endcom,
                              Frfx->chusvcom,     Frgw->ComboBox1,   Frfx->BtJs,     Frfx->Btclear,
                              Frfx->BitBtn1};
    std::vector<bool> enabledBefore;
    for (TControl* control : held)
        enabledBefore.push_back(control->GetEnabled());
    const auto centre = [&](TWinControl* control, const TRect& r) {
        display.Click(control->GetHandle(), (r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
    };
    const struct {
        const char* what;
        std::function<void()> click;
        std::string said; // after the build
    } clicks[] = {
        {"千位特征 by the mouse", [&] { centre(Frfx->ButtonGroup1, Frfx->ButtonGroup1->ButtonRect(4)); }, ""},
        {"千位特征 reaching its handler", [] { Frfx->ButtonGroup1->ClickItem(4); }, ""},
        {"数据刷新 by the mouse",
         [&] { centre(Frfx->dataRefresh, Frfx->dataRefresh->GetClientRect()); }, ""},
        {"数据刷新 reaching its handler", [] { Frfx->dataRefresh->Click(); }, ""},
        {"the divisor", [] { Frfx->chusvcomPropertiesChange(Frfx->chusvcom); }, ""},
        {"a feature",
         [] {
             Frgw->ComboBox1->SetItemIndex(1);
             Frgw->ComboBox1Change(Frgw->ComboBox1);
             Frgw->ComboBox1->SetItemIndex(0);
         },
         ""},
        {"清空 and 关闭",
         [] {
             Frfx->BtclearClick(Frfx->Btclear);
             Frfx->BitBtn1Click(Frfx->BitBtn1);
         },
         ""},
        {"数据维护 on the main window's tool bar by the mouse",
         [this] {
             TToolButton* button = Frmain->ToolButtons[3];
             display.Click(Frmain->ToolBar1->GetHandle(), button->GetLeft() + button->GetWidth() / 2,
                           button->GetTop() + button->GetHeight() / 2);
         },
         ""},
    };
    for (const auto& click : clicks) {
        SCOPED_TRACE(click.what);
        int rowsSeen = 0;
        std::vector<std::string> freeInside;
        Data->xxtoxxTb->AfterPost = [&](TDataSet*) {
            if (++rowsSeen != 10) return;
            for (TControl* control : held)
                if (control->GetEnabled() || control->GetHint() != TrendBusyHint)
                    freeInside.push_back(control->GetName());
            // 数据维护 would hold the build still until closed, its 取消 out of reach behind it.
            if (Frmain->ToolButtons[3]->GetEnabled() || Frmain->N8->Enabled ||
                Frmain->ToolButtons[3]->GetHint().find(DataMaintenanceBusyHint) == std::string::npos)
                freeInside.push_back("数据维护");
            click.click(); // a click by the mouse is handled by the build's next round of messages
        };
        Frfx->BitBtn2Click(Frfx->BitBtn2);
        Data->xxtoxxTb->AfterPost = nullptr;
        EXPECT_EQ(freeInside, std::vector<std::string>{});

        const std::vector<int32_t> values = ViewValues(Data->gw);
        const auto whole = std::count_if(values.begin(), values.end(), [](int32_t v) { return v <= 50; });
        EXPECT_GT(whole, 250);
        EXPECT_EQ(static_cast<long>(TrendRows().size()), whole);
        EXPECT_EQ(FooterCount(Frfx->cxGrid1DBTableView1, 0), static_cast<int>(whole));
        EXPECT_EQ(Frfx->CurrentTrendForm(), Frgw);
        EXPECT_EQ(Frfx->ButtonGroup1->GetItemIndex(), 1);
        EXPECT_EQ(Frfx->chusvcom->GetText(), "16");
        EXPECT_EQ(Frgw->ComboBox1->GetItemIndex(), 0);
        EXPECT_TRUE(Frfx->Panel4->GetVisible());
        EXPECT_FALSE(Frfx->Panel2->GetVisible());
        EXPECT_EQ(Frfx->Lbproblem->GetCaption(), click.said);
        for (size_t i = 0; i < std::size(held); ++i) {
            EXPECT_EQ(held[i]->GetEnabled(), enabledBefore[i]) << held[i]->GetName();
            EXPECT_NE(held[i]->GetHint(), TrendBusyHint) << held[i]->GetName();
        }
        EXPECT_TRUE(Frmain->ToolButtons[3]->GetEnabled());
        EXPECT_TRUE(Frmain->N8->Enabled);
        EXPECT_EQ(Frmain->ToolButtons[3]->GetHint(), "数据维护");
    }
    // Draws that did not change are not read anew: a range chosen stays through 数据刷新 and through
    // 数据维护 closed with nothing changed (reading them anew would put it back on the last 100 draws).
    const std::string start = draws_[draws_.size() - 300].issue;
    Frfx->startcom->SetText(start);
    Frfx->dataRefresh->Click();
    EXPECT_EQ(Frfx->startcom->GetText(), start);
    Soon([] { SendMessage(Frdatamodify->GetHandle(), WM_CLOSE, 0, 0); });
    Frmain->ToolButton6Click(Frmain);
    EXPECT_EQ(Frfx->startcom->GetText(), start);
    EXPECT_EQ(ViewValues(Data->gw).size(), 300u);
}

// The page's own controls while 计算 builds the table: the modes, their divisor, thresholds and groups,
// the prior values and the page's buttons are disabled with the word of the build, and 取消 is not. A
// click on 热温 (a mode that marks other columns and lists values under the labels) or on another of
// them is not taken: the mode shown is the one the table was built with, its value columns stay hidden,
// the labels describe that table, and every control comes back as it was.
TEST_F(TrendTablesPage, ThePageShowsTheModeItsTableWasBuiltWith) {
    OpenPage(1, 0);
    Frfx->Show();
    Application->ProcessMessages();
    ASSERT_TRUE(Frfx->sx3qijechk->GetChecked());
    std::vector<TWinControl*> held = {
        Frfx->shuzhichk,  Frfx->yushuchk,   Frfx->ysvcom,    Frfx->JIouchk,    Frfx->RwLchk,     Frfx->NewRwLchk,
        Frfx->kuaduchk,   Frfx->zuoyouchk1, Frfx->zychk,     Frfx->zycom,      Frfx->sx3qidxchk, Frfx->bxcom,
        Frfx->bdcom,      Frfx->sx3qijechk, Frfx->sx3qyschk, Frfx->Rad012,     Frfx->sx3qiatchk, Frfx->sx6qijechk,
        Frfx->sx6qiyschk, Frfx->t2chk,      Frfx->sx6Rad012, Frfx->CheckBox1,  Frfx->CheckBox2,  Frfx->GroupBox1,
        Frfx->Btclear,    Frfx->BtJs,       Frfx->BitBtn1,   Frfx->BitBtn2,    Frfx->BitBtn4,    Frfx->BitBtn5,
        Frfx->BitBtn7,    Frfx->CheckBox3,  Frfx->Button1,   Frfx->GroupBox2};
    // What the groups hold is held each on its own, so that it looks held: a control draws itself
    // usable while only its group is disabled.
    for (int i = 0; i < 5; ++i) {
        held.push_back(Frfx->Qian[i]);
        held.push_back(Frfx->sh[i]);
    }
    for (TRadioGroup* group : {Frfx->Rad012, Frfx->sx6Rad012})
        for (int i = 0; i < 3; ++i)
            held.push_back(group->GetButton(i));
    std::vector<bool> enabledBefore;
    for (TWinControl* control : held)
        enabledBefore.push_back(control->GetEnabled());
    std::vector<std::string> freeInside;
    bool cancelInside = false;
    BuildWithAtTenthRow([&] {
        for (TWinControl* control : held)
            if (control->GetEnabled() || control->GetHint() != TrendBusyHint) freeInside.push_back(control->GetName());
        cancelInside = Frfx->BitBtn3->GetEnabled();
        for (TWinControl* control : {static_cast<TWinControl*>(Frfx->RwLchk), static_cast<TWinControl*>(Frfx->kuaduchk),
                                     static_cast<TWinControl*>(Frfx->CheckBox2)})
            ClickMark(control);
    });
    EXPECT_EQ(freeInside, std::vector<std::string>{});
    EXPECT_TRUE(cancelInside);

    EXPECT_TRUE(Frfx->sx3qijechk->GetChecked());
    EXPECT_FALSE(Frfx->RwLchk->GetChecked());
    EXPECT_FALSE(Frfx->kuaduchk->GetChecked());
    EXPECT_TRUE(Frfx->CheckBox2->GetChecked());
    EXPECT_EQ(TrendRows(), ParityRows(ViewValues(Data->gw)));
    EXPECT_FALSE(Frfx->cxGrid1DBTableView1->GetColumn(1)->GetVisible());
    EXPECT_EQ(Frfx->cxGrid1DBTableView1->GetColumn(1)->GetCaption(), "0");
    EXPECT_EQ(Frfx->Label14->GetCaption(), "重:\r\n热:\r\n温:\r\n冷:\r\n");
    for (size_t i = 0; i < std::size(held); ++i) {
        EXPECT_EQ(held[i]->GetEnabled(), enabledBefore[i]) << held[i]->GetName();
        EXPECT_NE(held[i]->GetHint(), TrendBusyHint) << held[i]->GetName();
    }

    // Once built, the same click is taken.
    display.Click(Frfx->RwLchk->GetHandle(), 6, Frfx->RwLchk->GetHeight() / 2);
    Application->ProcessMessages();
    EXPECT_TRUE(Frfx->RwLchk->GetChecked());
}

// After 计算 every window of the analysis window is as usable as before, also those a control is made of
// (the boxes of 隐藏栏, the edit of a threshold's combo box), which follow their control when it is
// disabled: a click on 隐藏栏's 日期 shows the dates, and a number typed into zycom gets there.
TEST_F(TrendTablesPage, ABuildGivesBackEveryWindowItHeld) {
    OpenPage(1, 0);
    Frfx->Show();
    Application->ProcessMessages();
    std::vector<std::pair<TWinControl*, bool>> windows;
    // A scroll bar follows the rows shown, not the build.
    std::function<void(TWinControl*)> collect = [&](TWinControl* parent) {
        for (int i = 0; i < parent->GetControlCount(); ++i)
            if (auto* control = dynamic_cast<TWinControl*>(parent->GetControl(i));
                control && !dynamic_cast<TcxControlScrollBar*>(control)) {
                windows.emplace_back(control, control->GetEnabled());
                collect(control);
            }
    };
    collect(Frfx);
    Frfx->BitBtn2Click(Frfx->BitBtn2);
    ASSERT_EQ(static_cast<long>(TrendRows().size()), WholeTableRows(Data->gw));
    std::vector<std::string> stillHeld;
    for (const auto& [control, enabled] : windows)
        if (control->GetEnabled() != enabled)
            stillHeld.push_back(control->ClassName() + " in " + control->GetParent()->GetName());
    EXPECT_EQ(stillHeld, std::vector<std::string>{});

    ASSERT_NE(Frfx->yinchangchk->GetItemState(1), cbsChecked);
    ClickMark(Frfx->yinchangchk->GetButton(1));
    Application->ProcessMessages();
    EXPECT_EQ(Frfx->yinchangchk->GetItemState(1), cbsChecked);
    Frfx->zycom->SetFocus();
    Frfx->zycom->SetText("");
    display.TypeText("70");
    Application->ProcessMessages();
    EXPECT_EQ(Frfx->zycom->GetText(), "70");
}

// Clicks that come while the build writes its last row and commits, when the program reads no input:
// they are read before the page is given back, and refused as during the build. 热温 does not replace
// the mode the table was built with, the 0/1/2 group keeps its choice, and 清空 leaves the table.
TEST_F(TrendTablesPage, ClicksInTheBuildsLastStretchAreRefused) {
    OpenPage(1, 0);
    Frfx->Show();
    Application->ProcessMessages();
    ASSERT_TRUE(Frfx->sx3qijechk->GetChecked());
    const std::vector<int32_t> values = ViewValues(Data->gw);
    ASSERT_LE(values.back(), 50) << "the last draw of the range must write the last row";
    const long whole = WholeTableRows(Data->gw);
    const int choice = Frfx->Rad012->GetItemIndex();
    ASSERT_NE(choice, 2);
    const int rows = BuildWithAtRow(whole, [this] {
        ClickMark(Frfx->RwLchk);
        ClickMark(Frfx->Rad012->GetButton(2));
        ClickMark(Frfx->Btclear);
    });
    Application->ProcessMessages(); // what the message loop reads next

    EXPECT_EQ(rows, whole);
    EXPECT_TRUE(Frfx->sx3qijechk->GetChecked());
    EXPECT_FALSE(Frfx->RwLchk->GetChecked());
    EXPECT_EQ(Frfx->Rad012->GetItemIndex(), choice);
    EXPECT_EQ(TrendRows(), ParityRows(values));
    EXPECT_EQ(Frfx->Lbproblem->GetCaption(), "");

    // Given back, the page takes the same click.
    ClickMark(Frfx->RwLchk);
    Application->ProcessMessages();
    EXPECT_TRUE(Frfx->RwLchk->GetChecked());
}

// A build that fails before its first row: what its table holds is said, that it holds no draw, then the
// failure.
TEST_F(TrendTablesPage, ABuildThatFailsGivesTheControlsBack) {
    OpenPage(1, 0);
    Frfx->shuzhichk->SetChecked(true);
    Frfx->Qian[0]->SetChecked(true);
    Frfx->sh[0]->SetText("x");
    Frfx->BitBtn2Click(Frfx->BitBtn2);
    const std::string said =
        Frfx->Lbproblem->GetShowHint() ? Frfx->Lbproblem->GetHint() : Frfx->Lbproblem->GetCaption();
    EXPECT_EQ(said, "走势表没有算完：表里一期也没有（范围到第 " + draws_.back().issue +
                        " 期）。原因：'x' is not a valid integer value");
    EXPECT_TRUE(TrendRows().empty());
    EXPECT_FALSE(Frfx->TrendTableBusy());
    EXPECT_TRUE(Frfx->BitBtn2->GetEnabled());
    EXPECT_TRUE(Frfx->GroupBox1->GetEnabled());
    EXPECT_EQ(Data->ProcessMessages, nullptr);
}

TEST_F(TrendTablesPage, PageButtonsShowAndHideThePanels) {
    OpenPage(1, 0);
    Frfx->RwLchk->SetChecked(true);
    Frfx->BitBtn2Click(Frfx->BitBtn2);
    Frfx->cxGrid1DBTableView1DblClick(Frfx->cxGrid1);
    EXPECT_FALSE(Frfx->Panel8->GetVisible()); // no pattern mode
    Frfx->sx3qiatchk->SetChecked(true);
    Frfx->cxGrid1DBTableView1DblClick(Frfx->cxGrid1);
    EXPECT_TRUE(Frfx->Panel8->GetVisible());
    Frfx->BitBtn7Click(Frfx->BitBtn7);
    EXPECT_FALSE(Frfx->Panel8->GetVisible());
    EXPECT_FALSE(Frfx->Lbts->GetVisible());
    Frfx->BitBtn1Click(Frfx->BitBtn1);
    EXPECT_FALSE(Frfx->Panel4->GetVisible());
    EXPECT_TRUE(Frfx->Panel2->GetVisible());
}

TEST_F(TrendTablesPage, IntervalColumnsOfATrendWindowAreColouredByTheSortedValues) {
    OpenPage(1, 0);
    // Seven columns of a table view standing for JJ0 .. JJ6.
    TcxGridTableView* view = Frfx->cxGridDBTableView1;
    const std::vector<int> columns{1, 2, 3, 4, 5, 6, 7};
    std::string text = "3 3 5 7 7 9 ";
    Frfx->DrawColumn(text, view, 6, columns);
    for (int k = 0; k < 7; ++k)
        EXPECT_EQ(view->GetColumn(columns[k])->GetStyles()->GetContent(),
                  k == 1 || k == 4 ? Frfx->PlainStyle : Frfx->MarkStyle)
            << "JJ" << k;
    EXPECT_EQ(Frfx->MarkStyle->GetColor(), 0x00FF00);
    // Column indexes outside the view are passed over.
    Frfx->DrawColumn(text, view, 6, {0, 1, 99, -1});
}

} // namespace
} // namespace zorvy::test
