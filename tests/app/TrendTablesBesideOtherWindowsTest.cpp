// 计算 on the embedded database while the rest of the program is used: a draw saved in 数据维护 during
// the build (the build holds the database's write lock) is refused at once with its true cause and kept
// pending, and stored once the build has ended; 开始过滤 is refused; a quit during the build stops it first, then asks as
// quitting asks, and 是 stores the pending draw; with nothing pending the session's request ends the
// program as soon as the build has stopped.
#include "app/DataMaintenance.h"
#include "controls/grid/navigator/Navigator.h"
#include "platform/classlib/stdctrls/Buttons.h"
#include "platform/rtl/Exceptions.h"
#include "platform/win/SessionEnd.h"
#include "tests/app/TrendTablesFixture.h"

#include <chrono>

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

// ✓ during the build would wait for the build's own write lock and then blame another program: it is
// refused at once, saying the build holds the database, and the row stays pending; a deletion is refused
// the same way before it is asked about. The build writes its whole table, and the row is stored once
// it has ended.
TEST_F(TrendTablesBesideOtherWindows, ADrawSavedDuringABuildIsRefusedAtOnceAndStoredAfterIt) {
    OpenPage(1, 0);
    std::string said, deleteSaid;
    double seconds = -1;
    BuildWithAtTenthRow([&] {
        InMaintenance([&] {
            Frdatamodify->Tkpdata->Last();
            AnswerWithEnter(display, deleteSaid);
            EXPECT_THROW(Frdatamodify->Tkpdata->Delete(), EAbort);
            AppendNextDraw();
            AnswerWithEnter(display, said);
            const auto start = std::chrono::steady_clock::now();
            try {
                Frdatamodify->cxGrid1DBTableView1->GetNavigatorButtons()->Post()->Click();
            } catch (const EAbort&) {
                // The refusal, said already; the message loop passes it over in silence.
            }
            seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        });
    });
    EXPECT_EQ(said, "没有保存，这一行仍待保存：分析窗口正在计算走势表，开奖数据库正由本程序写入：等它算完或按分析窗口的“取消”后再保存。");
    EXPECT_EQ(deleteSaid, "没有删除：分析窗口正在计算走势表，开奖数据库正由本程序写入：等它算完或按分析窗口的“取消”后再删除。");
    // A wait for the lock lasts 5 s.
    EXPECT_GE(seconds, 0);
    EXPECT_LT(seconds, 4);
    EXPECT_EQ(Frdatamodify->PendingDraws(), std::vector<std::string>{PendingDraw});
    EXPECT_EQ(static_cast<long>(TrendRows().size()), WholeTableRows(Data->gw));
    EXPECT_FALSE(NextDrawStored());
    EXPECT_EQ(Frdatamodify->Tkpdata->GetRecordCount(), static_cast<int>(draws_.size())); // none deleted

    EXPECT_EQ(Frdatamodify->SavePendingDraws(), "");
    EXPECT_TRUE(NextDrawStored());
    EXPECT_EQ(Frdatamodify->PendingDraws(), std::vector<std::string>{});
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
// at its next row, without a question.
TEST_F(TrendTablesBesideOtherWindows, TheSessionsRequestDuringABuildEndsTheProgramWithoutAQuestion) {
    OpenPage(1, 0);
    std::string shown;
    const int rows = BuildWithAtTenthRow([this] {
        RequestSessionEnd();
        display.Clock().Advance(1);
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

} // namespace
} // namespace zorvy::test
