// The data-maintenance window's writes at their edges, on the embedded SQLite database and on
// PostgreSQL: an issue of eight digits, a blue ball taken out, Esc on the five-from-22 page, a delete the
// database refuses, and changes another program made meanwhile, committed or still open.
#include "app/DataMaintenance.h"

#include "controls/grid/control/Grid.h"
#include "controls/grid/dbviews/DBViews.h"
#include "controls/grid/navigator/Navigator.h"
#include "platform/classlib/HintWindow.h"
#include "platform/classlib/Menus.h"
#include "platform/classlib/stdctrls/Buttons.h"
#include "platform/classlib/stdctrls/Edits.h"
#include "platform/classlib/stdctrls/PageControl.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ADODataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Odbc.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Strings.h"
#include "tests/app/DataMaintenanceFixture.h"
#include "tests/support/CommitRelay.h"
#include "tests/support/Draws.h"
#include "tests/support/DriverLeaks.h"
#include "tests/support/PostgresServer.h"

#include <chrono>
#include <functional>
#include <thread>

namespace zorvy::test {
namespace {

// Three Tekpa draws, 2008140 last, and one five-from-22 draw.
std::vector<DrawRow> SmallDrawTable() {
    return {{3508, "2008138", "2008-11-27", "03 08 12 15 22 30", "05", 100, 1, 2, 3, 4, 5, 6},
            {3508, "2008139", "2008-11-30", "02 05 11 19 27 30", "09", 150, 1, 2, 3, 4, 5, 6},
            {3508, "2008140", "2008-12-02", "07 14 16 29 30 31", "14", 200, 7, 8, 9, 1, 2, 3},
            {3525, "2008330", "2008-11-25", "01 05 09 13 20", "", std::nullopt, std::nullopt, std::nullopt,
             std::nullopt, std::nullopt, std::nullopt, std::nullopt}};
}

class MaintenanceWrites : public DataMaintenanceFixture {
  protected:
    MaintenanceWrites() : DataMaintenanceFixture(SmallDrawTable()) {}

    // The program, and the window over the test's database; shown at once unless modal is to follow.
    void Open(bool show = true) {
        StartWithWindow();
        if (show) ShowWindow();
    }

    // Another program's change to the last Tekpa draw, saved at once.
    void ChangeTheLastDraw(const std::string& assignment) {
        database_.Execute("update LotteryIssue set " + assignment + " where LotteryID=3508 and Issue='2008140'");
    }

    // With 允许编辑 on, the last Tekpa draw's sales set to 1 in the window and saved: the save is refused
    // and its message answered, then the edit cancelled; what the message said.
    std::string RefusedSaleEdit() {
        window->CheckBox1->SetChecked(true);
        window->Tkpdata->Last();
        window->Tkpdata->Edit();
        window->Tkpdata->FieldByName("Sale")->SetAsInteger(1);
        std::string said;
        AnswerWithEnter(display, said);
        EXPECT_THROW(window->Tkpdata->Post(), EAbort);
        window->Tkpdata->Cancel();
        return said;
    }
};

ZORVY_ON_BOTH_ENGINES(MaintenanceWrites);

// The issue is four digits of the year and three of the draw: eight digits are refused in words, both
// when appended and when edited, before the database could store them or answer with its own text.
TEST_P(MaintenanceWrites, AnIssueOfEightDigitsIsRefusedInWords) {
    Open();
    window->CheckBox1->SetChecked(true);
    for (const bool appended : {false, true}) {
        SCOPED_TRACE(appended ? "appended" : "edited");
        if (appended) {
            window->Edit1->SetText("01 04 12 20 28 33+08");
            window->Tkpdata->Append();
        } else {
            window->Tkpdata->Last();
            window->Tkpdata->Edit();
        }
        window->Tkpdata->FieldByName("Issue")->SetAsString("20081401");
        std::string said;
        AnswerWithEnter(display, said);
        EXPECT_THROW(window->Tkpdata->Post(), EAbort);
        EXPECT_EQ(said.rfind("期号“20081401”不是四位年份加三位期数（如“2008140”）。没有保存，这一行仍待保存", 0), 0u) << said;
        EXPECT_NE(window->Tkpdata->GetState(), TDataSetState::dsBrowse) << "the row stays pending";
        window->Tkpdata->Cancel();
    }
    EXPECT_EQ(Stored(3508, "Issue"), (std::vector<std::string>{"2008138", "2008139", "2008140"}));
}

// A row may wait for its blue ball: one taken out of a row is saved without a word.
TEST_P(MaintenanceWrites, ATekpaRowWhoseBlueBallIsTakenOutIsSaved) {
    Open();
    window->CheckBox1->SetChecked(true);
    window->Tkpdata->Last();
    window->Tkpdata->Edit();
    window->Tkpdata->FieldByName("ResultB1")->Clear();
    EXPECT_NO_THROW(window->Tkpdata->Post());
    EXPECT_EQ(window->Tkpdata->GetState(), TDataSetState::dsBrowse);
    const std::string stored = Stored(3508, "ResultB1")[2];
    EXPECT_TRUE(stored == "<null>" || stored.empty()) << stored;
    EXPECT_EQ(Stored(3508, "ResultA1")[2], "07 14 16 29 30 31");
}

// The window opened from the main window, on the five-from-22 page with editing allowed: Esc during an
// edit takes the edit back and leaves the window open, with no hint (Esc did something).
TEST_P(MaintenanceWrites, EscWhileAFiveFrom22RowIsEditedCancelsTheEditAndKeepsTheWindowOpen) {
    Open(false);
    bool cancelled = false, open = false, hinted = true;
    Soon([&] {
        window->PageControl1->SetActivePage(window->TabSheet2);
        window->CheckBox2->SetChecked(true);
        Application->ProcessMessages();
        window->cxGrid2->SetFocus();
        window->Tc22x5data->Edit();
        window->Tc22x5data->FieldByName("ResultA1")->SetAsString("02 04 06 08 10");
        display.PressKey(VK_ESCAPE);
        Application->ProcessMessages();
        display.Clock().Advance(Application->HintPause);
        Application->ProcessMessages();
        THintWindow* hint = Application->HintWindow();
        hinted = hint && hint->IsShowingHint();
        cancelled = window->Tc22x5data->GetState() == TDataSetState::dsBrowse;
        open = window->GetVisible() && window->GetModalResult() == mrNone;
        window->Close();
    });
    Frmain->N8->Click();
    EXPECT_TRUE(cancelled);
    EXPECT_TRUE(open);
    EXPECT_FALSE(hinted) << "Esc did something: no word about pressing ✓ or ✗ first";
    EXPECT_EQ(Stored(3525, "ResultA1"), (std::vector<std::string>{"01 05 09 13 20"}));
}

// Esc where no control takes it (the entry field) while a draw is being edited: the window stays, since
// the draw would be left behind unseen, and a hint says what to press first, the only word a window
// without a title bar (no window manager) can give.
TEST_P(MaintenanceWrites, EscWithADrawBeingEditedSaysToSaveOrCancelItFirst) {
    display.SetWindowManager(false);
    Open(false);
    bool open = false;
    std::string hint;
    Soon([&] {
        window->Tkpdata->Edit();
        window->Tkpdata->FieldByName("Sale")->SetAsInteger(12345);
        window->Edit1->SetFocus();
        display.PressKey(VK_ESCAPE);
        Application->ProcessMessages();
        display.Clock().Advance(Application->HintPause);
        Application->ProcessMessages();
        open = window->GetVisible() && window->GetModalResult() == mrNone;
        THintWindow* shown = Application->HintWindow();
        hint = shown && shown->IsShowingHint() ? shown->GetText() : "";
        window->Tkpdata->Cancel();
        display.PressKey(VK_ESCAPE);
    });
    Frmain->N8->Click();
    EXPECT_TRUE(open);
    EXPECT_EQ(hint, "这一行正在编辑：先按 ✓ 保存或按 ✗ 取消，再按 Esc 关闭窗口。");
    EXPECT_FALSE(window->GetVisible()) << "with nothing edited, Esc closes the window";
    EXPECT_EQ(Stored(3508, "Sale"), (std::vector<std::string>{"100", "150", "200"}));
}

// The draw changed since the window read it: its delete is refused, said as a delete that did not
// happen (not as a row waiting to be saved), and the draw stays as the other program left it.
TEST_P(MaintenanceWrites, ADeleteTheDatabaseRefusesIsSaidAsNotDeleted) {
    Open();
    ChangeTheLastDraw("Sale=4242");
    window->Tkpdata->Last();
    std::string asked, said;
    Soon([&] {
        asked = FrontText();
        AnswerWithEnter(display, said);
        TCustomForm* box = Screen->GetActiveForm();
        for (int i = 0; box && i < box->GetComponentCount(); ++i)
            if (auto* button = dynamic_cast<TButton*>(box->GetComponent(i)))
                if (button->ModalResult == mrOk) return button->Click();
    });
    EXPECT_THROW(window->Tkpdata->Delete(), EAbort);
    EXPECT_NE(asked.find("确定删除第 2008140 期"), std::string::npos) << asked;
    EXPECT_EQ(said.rfind("没有删除：这一行在读出以后已被另一个窗口或程序修改或删除", 0), 0u) << said;
    EXPECT_EQ(Stored(3508, "Issue"), (std::vector<std::string>{"2008138", "2008139", "2008140"}));
    EXPECT_EQ(Stored(3508, "Sale")[2], "4242");
}

// Every column counts, the last one (Notes) too: a note another program saved makes the window's later
// edit of the row stale, and the note is kept.
TEST_P(MaintenanceWrites, ANoteAnotherProgramSavedMakesALaterEditStale) {
    Open();
    ChangeTheLastDraw("Notes='checked'");
    const std::string said = RefusedSaleEdit();
    EXPECT_EQ(said.rfind("没有保存，这一行仍待保存：这一行在读出以后已被另一个窗口或程序修改或删除", 0), 0u)
        << said;
    EXPECT_EQ(Stored(3508, "Sale")[2], "200");
    EXPECT_EQ(Stored(3508, "Notes")[2], "checked");
}

// A refusal of no kind the database layer knows, whose words name the server (here a trigger's, as a
// database that hands its writes on to another server words them), is said with the lost connection as
// its cause and what to do, then the database's own words; the row stays unsaved.
TEST_P(MaintenanceWrites, ARefusalThatNamesTheServerIsSaidAsALostConnection) {
    const std::string refusal = "write refused: the archive server is not reachable";
    if (GetParam() == Engine::Postgres) {
        database_.Execute("create or replace function refuse_writes() returns trigger language plpgsql as "
                          "$$ begin raise exception '" + refusal + "'; end $$");
        database_.Execute("create trigger refuse_writes before update on LotteryIssue for each row "
                          "execute function refuse_writes()");
    } else {
        database_.Execute("create trigger refuse_writes before update on LotteryIssue "
                          "begin select raise(abort, '" + refusal + "'); end");
    }
    Open();
    const std::string said = RefusedSaleEdit();
    EXPECT_EQ(said.rfind("没有保存，这一行仍待保存：与开奖数据库的连接已断开：稍后再试。\n\n", 0), 0u) << said;
    EXPECT_NE(said.find(refusal), std::string::npos) << said;
    EXPECT_EQ(Stored(3508, "Sale")[2], "200");
}

// A server lets two writers at one row: the window's edit waits for another connection's change that
// is not committed yet, and once that commits the edit is refused as stale and the change is kept.
class MaintenanceWritesOnAServer : public MaintenanceWrites {};
INSTANTIATE_TEST_SUITE_P(Server, MaintenanceWritesOnAServer, ::testing::Values(Engine::Postgres), EngineName);

TEST_P(MaintenanceWritesOnAServer, AnEditThatWaitedForAnotherConnectionsChangeIsRefusedOnceItCommits) {
    Open();
    window->CheckBox1->SetChecked(true);
    window->Tkpdata->Last();
    TADOConnection other(nullptr), watcher(nullptr);
    for (TADOConnection* connection : {&other, &watcher}) {
        connection->SetConnectionString(source_);
        connection->SetLoginPrompt(false);
        connection->Open();
    }
    other.BeginTrans();
    other.Execute("update LotteryIssue set Sale=4242 where LotteryID=3508 and Issue='2008140'");
    odbc::Connection& watching = watcher.OdbcConnection();
    // Commits the other change once the window's write waits for it (or, failing that, after a while).
    std::thread committer([&] {
        for (int i = 0; i < 3000; ++i) {
            odbc::Statement waiting(watching);
            waiting.Execute("select count(*) from pg_locks where not granted");
            if (waiting.Fetch() && std::get<int64_t>(waiting.Get(0)) > 0) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        other.CommitTrans();
    });
    window->Tkpdata->Edit();
    window->Tkpdata->FieldByName("Sale")->SetAsInteger(1);
    std::string said;
    AnswerWithEnter(display, said);
    EXPECT_THROW(window->Tkpdata->Post(), EAbort);
    committer.join();
    EXPECT_EQ(said.rfind("没有保存，这一行仍待保存：这一行在读出以后已被另一个窗口或程序修改或删除", 0), 0u) << said;
    window->Tkpdata->Cancel();
    EXPECT_EQ(Stored(3508, "Sale")[2], "4242");
}

// 保存 of an edit whose commit the server carries out while the connection is cut before its answer comes
// (a server's restart or crash, a reset by the network): said as not known to be saved, not as refused,
// and the row stays pending. What comes next (`then`) finds the row saved: the server holds it as it
// stands, so it is not saved again into a refusal.
class MaintenanceCommitCut : public MaintenanceWritesOnAServer {
  protected:
    void EditWithItsCommitCut(const std::function<void()>& then) {
        CommitRelay relay(SharedPostgres().Port());
        StartWithWindow("", source_ + ";Port=" + std::to_string(relay.Port()));
        ShowWindow();
        window->CheckBox1->SetChecked(true);
        window->Tkpdata->Last();
        window->Tkpdata->Edit();
        window->Tkpdata->FieldByName("Sale")->SetAsInteger(1);
        relay.CutAfterNextCommit();
        std::string said;
        AnswerWithEnter(display, said);
        {
            [[maybe_unused]] DriverLeaksIgnored ignored;
            EXPECT_THROW(window->Tkpdata->Post(), EAbort);
        }
        ASSERT_EQ(relay.Cut(), 1) << "no COMMIT reached the relay";
        EXPECT_EQ(Stored(3508, "Sale")[2], "1") << "the server stored it";
        EXPECT_EQ(said.rfind("不知道是否已保存：", 0), 0u) << said;
        EXPECT_EQ(said.find("没有保存"), std::string::npos) << said;
        EXPECT_EQ(window->Tkpdata->GetState(), TDataSetState::dsEdit);

        then();
        EXPECT_EQ(window->Tkpdata->GetState(), TDataSetState::dsBrowse);
        EXPECT_TRUE(window->PendingDraws().empty());
        EXPECT_EQ(Stored(3508, "Sale")[2], "1");
    }
};
INSTANTIATE_TEST_SUITE_P(Server, MaintenanceCommitCut, ::testing::Values(Engine::Postgres), EngineName);

// 刷新 shows the row as the server holds it.
TEST_P(MaintenanceCommitCut, AnEditWhoseCommitIsCutIsSaidAsNotKnownAndRefreshShowsItStored) {
    EditWithItsCommitCut([this] {
        std::string refreshed;
        AnswerWithEnter(display, refreshed);
        window->cxGrid1DBTableView1->GetNavigatorButtons()->Refresh()->Click();
        Application->ProcessMessages();
        EXPECT_EQ(refreshed, "");
        window->Tkpdata->Last();
        EXPECT_EQ(window->Tkpdata->FieldByName("Sale")->GetAsInteger(), 1);
    });
}

// The quit's 是, which saves the pending rows, finds this one saved: nothing keeps the program.
TEST_P(MaintenanceCommitCut, AnEditWhoseCommitIsCutIsFoundSavedByTheQuitsSave) {
    EditWithItsCommitCut([this] { EXPECT_EQ(window->SavePendingDraws(), ""); });
}

} // namespace
} // namespace zorvy::test
