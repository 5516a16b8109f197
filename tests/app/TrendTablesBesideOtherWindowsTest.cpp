// 计算 on the embedded database while the rest of the program is used: 数据维护 cannot be opened over the
// build, and 开始过滤 is refused; a quit during the build stops it first, then asks as quitting asks, and
// 是 stores the pending draw; with nothing pending the session's request ends the program as soon as the
// build has stopped. A build stopped short says where its table stops, and a quit during 再次计算 is asked
// when it ends, also when its write fails.
#include "app/DataMaintenance.h"
#include "app/MainForm.h"
#include "platform/classlib/Menus.h"
#include "platform/classlib/stdctrls/ToolBar.h"
#include "platform/classlib/stdctrls/Buttons.h"
#include "platform/win/SessionEnd.h"
#include "tests/app/TrendTablesFixture.h"

#include <utility>

namespace zorvy::test {
namespace {

constexpr const char* NextDrawCode = "01 04 12 20 28 33+08";
constexpr const char* PendingDraw = "第 2026097 期（01 04 12 20 28 33+08）";

class TrendTablesBesideOtherWindows : public TrendTablesPage {
  protected:
    // 数据维护 from the tool bar, `steps` run in it, then closed as by its close button.
    static void InMaintenance(const std::function<void()>& steps) {
        Soon([steps] {
            steps();
            SendMessage(Frdatamodify->GetHandle(), WM_CLOSE, 0, 0);
        });
        Frmain->ToolButton6Click(nullptr);
    }
    // The next draw appended in 数据维护 and left pending.
    static void AppendNextDraw() {
        Frdatamodify->Edit1->SetText(NextDrawCode);
        Frdatamodify->Tkpdata->Append();
    }

    // Whether the draw 2026097 is stored, read through a connection of the test's own.
    static bool NextDrawStored() {
        TADOConnection connection(nullptr);
        connection.SetConnectionString(DrawDatabase::ConnectionString());
        connection.SetLoginPrompt(false);
        TADOQuery query(nullptr);
        query.SetConnection(&connection);
        query.SetSQLText("select Issue from LotteryIssue where LotteryID=3508 and Issue='2026097'");
        query.Open();
        return !query.GetEof();
    }

    // Answers the next box with the button of result; its text goes to text, and whether 计算 was still
    // running when it was asked to busy.
    static void AnswerWith(TModalResult result, std::string& text, bool& busy) {
        Soon([result, &text, &busy] {
            TCustomForm* box = Screen->GetActiveForm();
            if (!box) return;
            text = FrontText();
            busy = Frfx->TrendTableBusy();
            for (int i = 0; i < box->GetComponentCount(); ++i)
                if (auto* button = dynamic_cast<TButton*>(box->GetComponent(i)); button && button->ModalResult == result)
                    return button->Click();
        });
    }
};

// 数据维护 opened over the build would hold it still until closed, with the analysis window's 取消 out of
// reach behind it: while the build runs its tool button and menu item are disabled with the reason in
// their hints, and its handler, reached all the same, refuses saying why. The build writes its whole
// table; afterwards 数据维护 opens, and a draw appended there is stored.
TEST_F(TrendTablesBesideOtherWindows, DataMaintenanceCannotBeOpenedOverABuild) {
    OpenPage(1, 0);
    std::string said;
    bool heldInside = false;
    std::string hintInside;
    BuildWithAtTenthRow([&] {
        heldInside = !Frmain->ToolButtons[3]->GetEnabled() && !Frmain->N8->Enabled;
        hintInside = Frmain->N8->Hint;
        AnswerWithEnter(display, said);
        Frmain->ToolButton6Click(nullptr);
    });
    EXPECT_TRUE(heldInside);
    EXPECT_EQ(hintInside, "分析窗口正在计算走势表：等它算完或按分析窗口的“取消”后再打开数据维护");
    EXPECT_EQ(said, "分析窗口正在计算走势表：等它算完或按分析窗口的“取消”后再打开数据维护。");
    EXPECT_TRUE(!Frdatamodify || !Frdatamodify->GetVisible());
    EXPECT_EQ(static_cast<long>(TrendRows().size()), WholeTableRows(Data->gw));

    EXPECT_TRUE(Frmain->ToolButtons[3]->GetEnabled());
    EXPECT_TRUE(Frmain->N8->Enabled);
    InMaintenance(AppendNextDraw);
    EXPECT_EQ(Frdatamodify->SavePendingDraws(), "");
    EXPECT_TRUE(NextDrawStored());
}

// A build stopped before the end of its range says so in red under the buttons, with the last draw its
// table holds: stopped by 取消, or by a quit answered 取消. One cancelled after its last row is whole and
// says nothing, as the next whole build says nothing.
TEST_F(TrendTablesBesideOtherWindows, ATableCutShortSaysWhereItStops) {
    OpenPage(1, 0);
    const long whole = WholeTableRows(Data->gw);
    const std::string rangeEnd = draws_.back().issue;
    ASSERT_EQ(Frfx->Endcom->GetText(), rangeEnd);
    const auto cancel = [] { Frfx->BitBtn3Click(Frfx->BitBtn3); };

    BuildWithAtRow(10, cancel);
    std::vector<TMarkedRow> rows = TrendRows();
    ASSERT_EQ(rows.size(), 10u);
    EXPECT_EQ(Frfx->Lbproblem->GetCaption(),
              "走势表没有算完：只算到第 " + rows.back().Qh + " 期，范围到第 " + rangeEnd + " 期。");

    BuildWithAtRow(whole, cancel);
    EXPECT_EQ(static_cast<long>(TrendRows().size()), whole);
    EXPECT_EQ(Frfx->Lbproblem->GetCaption(), "");

    std::string asked;
    bool busyWhenAsked = true;
    BuildWithAtRow(20, [&] {
        AnswerWith(mrCancel, asked, busyWhenAsked);
        Frmain->ToolButton7Click(nullptr);
    });
    Application->ProcessMessages();
    EXPECT_EQ(asked, "你真要退出吗？");
    EXPECT_FALSE(busyWhenAsked);
    EXPECT_FALSE(Application->Terminated());
    rows = TrendRows();
    ASSERT_EQ(rows.size(), 20u);
    EXPECT_EQ(Frfx->Lbproblem->GetCaption(),
              "走势表没有算完：只算到第 " + rows.back().Qh + " 期，范围到第 " + rangeEnd + " 期。");

    Frfx->BitBtn2Click(Frfx->BitBtn2);
    EXPECT_EQ(static_cast<long>(TrendRows().size()), whole);
    EXPECT_EQ(Frfx->Lbproblem->GetCaption(), "");
}

// A quit taken during 再次计算 just before it writes (another program holds the database's write lock,
// which a write would wait for): the search stops before its first row, as 取消 stops it, says so, and
// the quit is asked at once; answered 取消, it is over: the next 计算 ends without a question and the
// program stays.
TEST_F(TrendTablesBesideOtherWindows, AQuitDuringASearchStopsItsWriteAndIsAskedAtOnceAndNeverLater) {
    OpenPage(1, 0);
    Frfx->BitBtn2Click(Frfx->BitBtn2);
    Frfx->cxGrid1DBTableView1DblClick(Frfx->cxGrid1);
    TADOConnection other(nullptr);
    other.SetConnectionString(DrawDatabase::ConnectionString());
    other.SetLoginPrompt(false);
    std::string asked;
    bool busyWhenAsked = true;
    bool taken = false;
    Data->bgzoushiTb->BeforeOpen = [&](TDataSet*) {
        // Just before the search writes what it found.
        if (std::exchange(taken, true)) return;
        other.BeginTrans();
        other.Execute("create table lockholder(x integer)");
        AnswerWith(mrCancel, asked, busyWhenAsked);
        Frmain->ToolButton7Click(nullptr);
    };
    Frfx->Button1Click(Frfx->Button1);
    Data->bgzoushiTb->BeforeOpen = nullptr;
    Application->ProcessMessages();
    other.RollbackTrans();

    EXPECT_EQ(asked, "你真要退出吗？");
    EXPECT_FALSE(busyWhenAsked);
    EXPECT_FALSE(Application->Terminated());
    const std::string problem =
        Frfx->Lbproblem->GetShowHint() ? Frfx->Lbproblem->GetHint() : Frfx->Lbproblem->GetCaption();
    EXPECT_EQ(problem,
              "再次计算已取消：表 bgzoushi 里一行也没有（走势表到第 " + TrendRows().back().Qh + " 期）。");
    EXPECT_TRUE(PatternRows().empty());

    std::string shown;
    Soon([&] {
        if (TCustomForm* front = Screen->GetActiveForm(); front && front != Frmain && front != Frfx) {
            shown = front->GetCaption() + ": " + FrontText();
            front->SetModalResult(mrCancel);
        }
    });
    Frfx->BitBtn2Click(Frfx->BitBtn2);
    display.Clock().Advance(1);
    Application->ProcessMessages();
    EXPECT_EQ(shown, "");
    EXPECT_FALSE(Application->Terminated());
    EXPECT_EQ(static_cast<long>(TrendRows().size()), WholeTableRows(Data->gw));
}

// 再次计算 whose write fails (another program holds the database's write lock past the wait for it): the
// failure is said in the program's words first, on one line, and no row of the search stays.
TEST_F(TrendTablesBesideOtherWindows, ASearchWhoseWriteFailsSaysWhyAndKeepsNoRow) {
    OpenPage(1, 0);
    Frfx->BitBtn2Click(Frfx->BitBtn2);
    Frfx->cxGrid1DBTableView1DblClick(Frfx->cxGrid1);
    TADOConnection other(nullptr);
    other.SetConnectionString(DrawDatabase::ConnectionString());
    other.SetLoginPrompt(false);
    Data->bgzoushiTb->BeforeOpen = [&](TDataSet*) {
        // Just before the search writes what it found.
        if (other.GetInTransaction()) return;
        other.BeginTrans();
        other.Execute("create table lockholder(x integer)");
    };
    Frfx->Button1Click(Frfx->Button1);
    Data->bgzoushiTb->BeforeOpen = nullptr;
    other.RollbackTrans();

    const std::string problem =
        Frfx->Lbproblem->GetShowHint() ? Frfx->Lbproblem->GetHint() : Frfx->Lbproblem->GetCaption();
    EXPECT_EQ(problem.rfind("再次计算没有完成，表 bgzoushi 没有写入：", 0), 0u) << problem;
    EXPECT_EQ(problem.find('\n'), std::string::npos) << problem;
    EXPECT_TRUE(PatternRows().empty());
    EXPECT_FALSE(Frfx->TrendTableBusy());
}

// 开始过滤 during the build would read the draws on the build's connection: it is refused at once with
// the reason, nothing runs, and the build writes its whole table.
TEST_F(TrendTablesBesideOtherWindows, AFilterRunStartedDuringABuildIsRefused) {
    OpenPage(1, 0);
    std::string said;
    BuildWithAtTenthRow([&] {
        AnswerWithEnter(display, said);
        Frmain->BtfilterClick(nullptr);
    });
    EXPECT_EQ(said, "分析窗口正在计算走势表：等它算完或按分析窗口的“取消”后再开始过滤。");
    EXPECT_EQ(Frmain->Lbtouzhushu->GetCaption(), TouzhushuIdleCaption);
    EXPECT_EQ(static_cast<long>(TrendRows().size()), WholeTableRows(Data->gw));
}

// A quit during the build, with a draw pending: the build stops at its next row, and only then is the
// pending draw asked about; 是 stores it and the program ends.
TEST_F(TrendTablesBesideOtherWindows, TheSessionsRequestDuringABuildStopsItThenAsksAndYesStoresTheDraw) {
    OpenPage(1, 0);
    InMaintenance(AppendNextDraw);
    ASSERT_EQ(Frdatamodify->PendingDraws(), std::vector<std::string>{PendingDraw});
    const int rows = BuildWithAtTenthRow([this] {
        RequestSessionEnd();
        display.Clock().Advance(1); // taken up by the build's next round of messages
    });
    EXPECT_EQ(rows, 10);
    std::string asked;
    bool busyWhenAsked = true;
    AnswerWith(mrYes, asked, busyWhenAsked);
    display.Clock().Advance(1);
    Application->ProcessMessages();
    EXPECT_EQ(asked.rfind(std::string("数据维护中有一行开奖数据尚未保存：") + PendingDraw, 0), 0u) << asked;
    EXPECT_FALSE(busyWhenAsked);
    EXPECT_TRUE(Application->Terminated());
    EXPECT_TRUE(NextDrawStored());
}

TEST_F(TrendTablesBesideOtherWindows, QuittingDuringABuildStopsItThenAsksAndYesStoresTheDraw) {
    OpenPage(1, 0);
    InMaintenance(AppendNextDraw);
    std::string asked;
    bool busyWhenAsked = true;
    const int rows = BuildWithAtTenthRow([&] {
        AnswerWith(mrYes, asked, busyWhenAsked);
        Frmain->ToolButton7Click(nullptr);
    });
    Application->ProcessMessages();
    EXPECT_EQ(rows, 10);
    EXPECT_EQ(asked.rfind(std::string("数据维护中有一行开奖数据尚未保存：") + PendingDraw, 0), 0u) << asked;
    EXPECT_FALSE(busyWhenAsked);
    EXPECT_TRUE(Application->Terminated());
    EXPECT_TRUE(NextDrawStored());
}

// Nothing pending: the session's request during the build ends the program once the build has stopped
// at its next row, without a question; 退出系统 pressed after the request leaves it the session's.
class SessionRequestDuringABuild : public TrendTablesBesideOtherWindows, public ::testing::WithParamInterface<bool> {};

TEST_P(SessionRequestDuringABuild, EndsTheProgramWithoutAQuestion) {
    const bool closeToo = GetParam();
    OpenPage(1, 0);
    std::string shown;
    const int rows = BuildWithAtTenthRow([this, closeToo] {
        RequestSessionEnd();
        display.Clock().Advance(1);
        Application->ProcessMessages(); // the request is taken up
        if (closeToo) Frmain->ToolButton7Click(nullptr);
    });
    EXPECT_EQ(rows, 10);
    // Were a question asked once the build has stopped, this would find it in front.
    Soon([&] {
        if (TCustomForm* front = Screen->GetActiveForm(); front && front != Frmain && front != Frfx) {
            shown = front->GetCaption() + ": " + FrontText();
            front->SetModalResult(mrCancel);
        }
    });
    display.Clock().Advance(1);
    Application->ProcessMessages();
    EXPECT_TRUE(Application->Terminated());
    EXPECT_EQ(shown, "");
}

INSTANTIATE_TEST_SUITE_P(AloneOrWithAClose, SessionRequestDuringABuild, ::testing::Bool());

} // namespace
} // namespace zorvy::test
