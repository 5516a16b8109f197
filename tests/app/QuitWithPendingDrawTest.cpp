// Quitting while a draw appended in 数据维护 waits unsaved (the window closed meanwhile), on the embedded
// SQLite database and on PostgreSQL: the program asks what becomes of the row, each answer does what it
// says, and the stored rows are counted afterwards through a connection of the test's own.
#include "tests/app/QuitFixture.h"
#include "platform/win/Painting.h"
#include "tests/support/DriverLeaks.h"
#include "tests/support/PostgresServer.h"

#include <chrono>

namespace zorvy::test {
namespace {

class QuitWithPendingDraw : public QuitFixture {};

ZORVY_ON_BOTH_ENGINES(QuitWithPendingDraw);

// The row left pending shows outside the closed window, and quitting asks about it instead of the
// usual question: 是 stores it once and the program ends.
TEST_P(QuitWithPendingDraw, YesSavesTheRowOnceAndQuits) {
    StartWithWindow();
    AppendAndClose();
    EXPECT_EQ(StatusText(), "数据维护：1 行未保存");
    EXPECT_EQ(HoverHint(Frmain->ToolButtons[3]), "数据维护：第 2008141 期（01 04 12 20 28 33+08）尚未保存");
    TShownBox asked;
    EXPECT_TRUE(Quit(mrYes, asked));
    EXPECT_EQ(asked.caption, "喂？");
    EXPECT_EQ(asked.text.rfind(PendingQuestion, 0), 0u) << asked.text;
    EXPECT_NE(asked.text.find("保存后退出吗？"), std::string::npos) << asked.text;
    EXPECT_NE(asked.text.find("“是”保存后退出，“否”不保存就退出，“取消”不退出。"), std::string::npos) << asked.text;
    EXPECT_EQ(Stored(3508, "Issue"), StoredWithTheRow);
    EXPECT_EQ(Stored(3508, "ResultA1"), (std::vector<std::string>{"03 08 12 15 22 30", "02 05 11 19 27 30",
                                                                  "07 14 16 29 30 31", "01 04 12 20 28 33"}));
    EXPECT_EQ(Stored(3508, "ResultB1"), (std::vector<std::string>{"05", "09", "14", "08"}));
    EXPECT_EQ(StatusText(), "");
}

// 否 gives the row up: nothing is stored and the program ends.
TEST_P(QuitWithPendingDraw, NoStoresNothingAndQuits) {
    StartWithWindow();
    AppendAndClose();
    TShownBox asked;
    EXPECT_TRUE(Quit(mrNo, asked));
    EXPECT_EQ(asked.text.rfind(PendingQuestion, 0), 0u) << asked.text;
    EXPECT_EQ(Stored(3508, "Issue"), StoredBefore);
}

// 取消 keeps the program and the row pending, its sign too; quitting later by the window's close
// button asks again, and 是 then stores the row once.
TEST_P(QuitWithPendingDraw, CancelKeepsTheProgramAndTheRowPending) {
    StartWithWindow();
    AppendAndClose();
    TShownBox asked;
    EXPECT_FALSE(Quit(mrCancel, asked));
    EXPECT_EQ(asked.text.rfind(PendingQuestion, 0), 0u) << asked.text;
    EXPECT_TRUE(Frmain->GetVisible());
    EXPECT_EQ(StatusText(), "数据维护：1 行未保存");
    EXPECT_EQ(Stored(3508, "Issue"), StoredBefore);

    TShownBox again;
    AnswerWith(mrYes, again);
    SendMessage(Frmain->GetHandle(), WM_CLOSE, 0, 0);
    Application->ProcessMessages();
    EXPECT_TRUE(Application->Terminated());
    EXPECT_EQ(again.text.rfind(PendingQuestion, 0), 0u) << again.text;
    EXPECT_EQ(Stored(3508, "Issue"), StoredWithTheRow);
}

// A row saved in the window leaves nothing pending: no sign, and quitting asks the usual question.
TEST_P(QuitWithPendingDraw, NothingPendingAsksTheUsualQuestion) {
    StartWithWindow();
    AppendAndClose(true);
    EXPECT_EQ(StatusText(), "");
    EXPECT_EQ(Frmain->ToolButtons[3]->GetHint(), "数据维护");
    TShownBox asked;
    EXPECT_TRUE(Quit(mrOk, asked));
    EXPECT_EQ(asked.caption, "喂？");
    EXPECT_EQ(asked.text, "你真要退出吗？");
    EXPECT_EQ(Stored(3508, "Issue"), StoredWithTheRow);
}

// Rows pending on both pages: counted together, listed apart in the hint and the question, and 是 stores
// each once.
TEST_P(QuitWithPendingDraw, RowsPendingOnBothPagesAreListedApartAndYesStoresBoth) {
    StartWithWindow();
    InWindow([this] {
        window->Edit1->SetText("01 04 12 20 28 33+08");
        window->Tkpdata->Append();
        std::string notice; // the five-from-22 page's own notice when a draw is appended there
        AnswerWithEnter(display, notice);
        window->Tc22x5data->Append();
        window->Tc22x5data->FieldByName("ResultA1")->SetAsString("02 04 06 08 10");
    });
    const std::string rows = "第 2008141 期（01 04 12 20 28 33+08）；体彩22选5 第 2008331 期（02 04 06 08 10）";
    EXPECT_EQ(StatusText(), "数据维护：2 行未保存");
    EXPECT_EQ(HoverHint(Frmain->ToolButtons[3]), "数据维护：" + rows + "尚未保存");
    TShownBox asked;
    EXPECT_TRUE(Quit(mrYes, asked));
    EXPECT_EQ(asked.text.rfind("数据维护中有2 行开奖数据尚未保存：" + rows + "。", 0), 0u) << asked.text;
    EXPECT_EQ(Stored(3508, "Issue"), StoredWithTheRow);
    EXPECT_EQ(Stored(3525, "Issue"), (std::vector<std::string>{"2008330", "2008331"}));
    EXPECT_EQ(Stored(3525, "ResultA1"), (std::vector<std::string>{"01 05 09 13 20", "02 04 06 08 10"}));
}

// An edit begun and nothing changed leaves nothing to lose: the usual question. A stored draw changed
// and not saved is pending like an appended one, and 是 stores the change.
TEST_P(QuitWithPendingDraw, AChangedDrawIsPendingAnEditWithNothingChangedIsNot) {
    StartWithWindow();
    InWindow([this] {
        window->Tkpdata->Last();
        window->Tkpdata->Edit();
    });
    EXPECT_EQ(StatusText(), "");
    TShownBox asked;
    EXPECT_FALSE(Quit(mrCancel, asked));
    EXPECT_EQ(asked.text, "你真要退出吗？");

    InWindow([this] {
        if (window->Tkpdata->GetState() == TDataSetState::dsBrowse) window->Tkpdata->Edit();
        window->Tkpdata->FieldByName("Sale")->SetAsInteger(12345);
    });
    EXPECT_EQ(StatusText(), "数据维护：1 行未保存");
    EXPECT_TRUE(Quit(mrYes, asked));
    EXPECT_EQ(asked.text.rfind("数据维护中有一行开奖数据尚未保存：第 2008140 期（07 14 16 29 30 31+14）。", 0), 0u)
        << asked.text;
    EXPECT_EQ(Stored(3508, "Sale"), (std::vector<std::string>{"100", "150", "12345"}));
}

// 是: the question leaves the screen before the save, which may wait for a silent server. What it
// covered is exposed (as the display server says when a window goes) and is painted again before the
// save begins.
TEST_P(QuitWithPendingDraw, WhatTheQuestionCoveredIsPaintedBeforeTheSaveBegins) {
    StartWithWindow();
    AppendAndClose();
    Application->ProcessMessages();
    bool paintWaited = true;
    const auto check = window->Tkpdata->BeforePost;
    window->Tkpdata->BeforePost = [&, check](TDataSet* dataSet) {
        MSG paint;
        paintWaited = PeekMessage(paint, 0, WM_PAINT, WM_PAINT, PM_NOREMOVE | PM_QS_PAINT);
        check(dataSet);
    };
    TShownBox asked;
    Soon([&] {
        TCustomForm* box = Screen->GetActiveForm();
        asked = {box->GetCaption(), FrontText()};
        RedrawWindow(Frmain->GetHandle(), nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_ALLCHILDREN);
        ClickButton(box, mrYes);
    });
    Frmain->ToolButton7Click(nullptr);
    EXPECT_EQ(asked.text.rfind(PendingQuestion, 0), 0u) << asked.text;
    EXPECT_FALSE(paintWaited);
    EXPECT_EQ(Stored(3508, "Issue"), StoredWithTheRow);
}

// The server stopped at the quit (its statements may wait 1 s): 是 costs one time-out, says why with the
// cause in words first, and the program stays with the row pending; once the server answers again, 是
// stores the row once.
class QuitWithPendingDrawOnAServer : public QuitWithPendingDraw {};
INSTANTIATE_TEST_SUITE_P(Server, QuitWithPendingDrawOnAServer, ::testing::Values(Engine::Postgres), EngineName);

TEST_P(QuitWithPendingDrawOnAServer, ASaveTheSilentServerDoesNotAnswerStopsTheQuitAndSaysWhy) {
    StartWithWindow("", PostgresServer::ConnectionString() + ";Command Timeout=1");
    AppendAndClose();
    TShownBox asked, said;
    {
        const auto paused = SharedPostgres().Pause();
        [[maybe_unused]] DriverLeaksIgnored ignored;
        const auto start = std::chrono::steady_clock::now();
        EXPECT_FALSE(Quit(mrYes, asked, &said));
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        EXPECT_GE(seconds, 1.0);
        EXPECT_LT(seconds, 1 + 2 + 3);
        EXPECT_FALSE(paused->ResumedEarly());
    }
    EXPECT_EQ(asked.text.rfind(PendingQuestion, 0), 0u) << asked.text;
    EXPECT_EQ(said.caption, "退出系统");
    EXPECT_EQ(said.text.rfind("没有保存，这一行仍待保存：开奖数据库没有在时限内回应：", 0), 0u) << said.text;
    EXPECT_NE(said.text.find("The database did not answer in time: "), std::string::npos) << said.text;
    EXPECT_NE(said.text.find("程序没有退出。"), std::string::npos) << said.text;
    EXPECT_EQ(StatusText(), "数据维护：1 行未保存");
    EXPECT_EQ(Stored(3508, "Issue"), StoredBefore);

    EXPECT_TRUE(Quit(mrYes, asked));
    EXPECT_EQ(Stored(3508, "Issue"), StoredWithTheRow);
}

// Another program holds the embedded database's write lock at the quit: 是 waits the lock's time-out,
// is refused with the cause in words first, and the program stays; 否 then ends it with nothing stored.
class QuitWithPendingDrawEmbedded : public QuitWithPendingDraw {};
INSTANTIATE_TEST_SUITE_P(Embedded, QuitWithPendingDrawEmbedded, ::testing::Values(Engine::Sqlite), EngineName);

TEST_P(QuitWithPendingDrawEmbedded, ASaveAnotherProgramLocksOutStopsTheQuitAndNoStillQuits) {
    StartWithWindow();
    AppendAndClose();
    database_.BeginTrans();
    database_.Execute("update LotteryIssue set Sale=Sale where LotteryID=3508 and Issue='2008140'");
    TShownBox asked, said;
    EXPECT_FALSE(Quit(mrYes, asked, &said));
    EXPECT_EQ(said.caption, "退出系统");
    EXPECT_EQ(said.text.rfind("没有保存，这一行仍待保存：开奖数据库正被另一个程序占用：稍后再试。", 0), 0u) << said.text;
    EXPECT_NE(said.text.find("程序没有退出。"), std::string::npos) << said.text;
    EXPECT_EQ(StatusText(), "数据维护：1 行未保存");
    EXPECT_TRUE(Quit(mrNo, asked));
    database_.RollbackTrans();
    EXPECT_EQ(Stored(3508, "Issue"), StoredBefore);
}

} // namespace
} // namespace zorvy::test
