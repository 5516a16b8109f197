// The program over PostgreSQL data sources set as a user sets them (statements may take 4 s, the login
// limit left at its default of 15 s; the draws and the blue balls under two data source names that reach
// one server), with the server's processes stopped: a view button, a ✓ save and 数据维护's opening each
// wait for one limit and say one cause; a request to end the program during each is heard within a
// second, and no wait begun after it outlasts half a second.
#include "app/AnalysisForm.h"
#include "app/DataMaintenance.h"
#include "controls/grid/dbviews/DBViews.h"
#include "controls/grid/navigator/Navigator.h"
#include "datamodule/DataModule.h"
#include "platform/classlib/stdctrls/Buttons.h"
#include "platform/classlib/stdctrls/ButtonGroup.h"
#include "platform/classlib/stdctrls/Edits.h"
#include "platform/classlib/stdctrls/Labels.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ADODataSet.h"
#include "platform/db/SocketWatch.h"
#include "platform/rtl/Exceptions.h"
#include "platform/win/MessageLoop.h"
#include "platform/win/SessionEnd.h"
#include "tests/app/AppFixture.h"
#include "tests/support/Draws.h"
#include "tests/support/DriverLeaks.h"
#include "tests/support/PostgresServer.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <thread>

namespace zorvy::test {
namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

size_t Count(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

constexpr const char* TimedOutInWords = "开奖数据库没有在时限内回应";
constexpr const char* CutShortInWords = "程序正在退出，没有再等开奖数据库服务器回答";

// What the program's signal watch does on a termination signal, a second after the object is made;
// `when` is then the moment it did.
class SignalSoon {
  public:
    explicit SignalSoon(Clock::time_point& when)
        : thread_([&when] {
              std::this_thread::sleep_for(std::chrono::seconds(1));
              when = Clock::now();
              odbc::CutWaitsShort(std::chrono::milliseconds(500));
          }) {}
    ~SignalSoon() { thread_.join(); }
    SignalSoon(const SignalSoon&) = delete;
    SignalSoon& operator=(const SignalSoon&) = delete;

  private:
    std::thread thread_;
};

constexpr const char* DrawsSource = "Provider=MSDASQL.1;Data Source=silentdraws";
constexpr const char* BlueBallsSource = "Provider=MSDASQL.1;Data Source=silentblue";

// The draws' and the blue balls' data sources, added once to the server's own configuration: the driver
// manager keeps what it read of a configuration file until the file's time changes, so the file is
// neither swapped nor written again.
void AddDataSources(const PostgresServer& server) {
    const std::string ini = std::getenv("ODBCINI");
    {
        std::ofstream file(ini, std::ios::app);
        for (const char* name : {"silentdraws", "silentblue"})
            file << "\n[" << name << "]\nDriver=PostgreSQL Unicode\nServername=127.0.0.1\nPort=" << server.Port()
                 << "\nDatabase=postgres\nUsername=zorvy\nQueryTimeout=4\n";
    }
    // Later than anything read of it before, also within the same second.
    std::filesystem::last_write_time(ini, std::filesystem::file_time_type::clock::now() + std::chrono::seconds(2));
}

class WaitsOnASilentServer : public AppTest {
  protected:
    // 高级特征 on the stopped server waits its statement's limit (4 s) and its grace, no less, no more.
    static void ExpectAViewButtonWaitsItsWholeLimit() {
        double waited = 0;
        {
            const auto paused = SharedPostgres().Pause();
            const Clock::time_point start = Clock::now();
            Frfx->ButtonGroup1->ClickItem(7);
            waited = SecondsSince(start);
            EXPECT_FALSE(paused->ResumedEarly());
        }
        EXPECT_GE(waited, 4.5);
        EXPECT_LT(waited, 4 + 2 + 4);
    }

    void SetUp() override {
        PostgresServer& server = SharedPostgres();
        server.Reset();
        [[maybe_unused]] static const bool added = (AddDataSources(server), true);
        Start();
        Data->datacon->Close();
        Data->datacon->SetConnectionString(DrawsSource);
        ImportDraws(*Data->datacon);
        Frmain->ReadStoredHistory();
        delete Frfx;
        Frfx = Application->CreateForm<TFrfx>();
        Frdatamodify->Connet->SetConnectionString(DrawsSource);
        Frdatamodify->LQconnet->SetConnectionString(BlueBallsSource);
        // On the screen, as 数据分析 shows it: its controls then say when they change.
        Frfx->Show();
        Application->ProcessMessages();
        Frfx->ButtonGroup1->ClickItem(1);
        ASSERT_EQ(Said(), "");
    }

    // A request to end the program (a signal's) is withdrawn, as when the user stays.
    void TearDown() override { odbc::EndingWithdrawn(); }

    static std::string Said() {
        return Frfx->Lbproblem->GetShowHint() ? Frfx->Lbproblem->GetHint() : Frfx->Lbproblem->GetCaption();
    }

    // The session's request, as the display hands it to the loop; `answer` sets up what answers the
    // question, once it is up.
    void RequestEnd(const std::function<void()>& answer = {}) {
        RequestSessionEnd();
        if (answer) answer();
        display.Clock().Advance(1);
        Application->ProcessMessages();
    }

    // 数据维护 from the tool bar: `steps` run once its loop waits; they close it.
    static void InMaintenance(std::function<void()> steps) {
        Soon(std::move(steps));
        Frmain->ToolButton6Click(nullptr);
    }

    // Appends the next draw in 数据维护 and clicks ✓ with the server stopped (the click's box answered
    // when `answerBox`); the seconds the click took and the box's text.
    std::pair<double, std::string> SaveWithTheServerStopped(bool answerBox = true) {
        Frdatamodify->Edit1->SetText("01 04 12 20 28 33+08");
        Frdatamodify->Tkpdata->Append();
        std::string said;
        if (answerBox) AnswerWithEnter(display, said);
        const auto paused = SharedPostgres().Pause();
        const Clock::time_point start = Clock::now();
        try {
            Frdatamodify->cxGrid1DBTableView1->GetNavigatorButtons()->Post()->Click();
        } catch (const std::exception&) {
            // Refused: said in the window's box.
        }
        const double seconds = SecondsSince(start);
        EXPECT_FALSE(paused->ResumedEarly());
        return {seconds, said};
    }

};

// 高级特征: its statement waits its 4 s and the grace of 2 s; a new connection attempt (15 s) would be a
// second wait.
TEST_F(WaitsOnASilentServer, AViewButtonWaitsOneStatementLimit) {
    [[maybe_unused]] DriverLeaksIgnored ignored;
    ExpectAViewButtonWaitsItsWholeLimit();
    const std::string said = Said();
    EXPECT_EQ(Count(said, TimedOutInWords), 1u) << said;
    EXPECT_NE(said.find("after the statement time-out of 4 s"), std::string::npos) << said;
}

// ✓ on a new draw: the save's first statement waits its limit and grace, and the box says that cause
// alone; the row stays pending.
TEST_F(WaitsOnASilentServer, ASaveWaitsOneStatementLimit) {
    [[maybe_unused]] DriverLeaksIgnored ignored;
    std::pair<double, std::string> saved;
    InMaintenance([&] {
        saved = SaveWithTheServerStopped();
        SendMessage(Frdatamodify->GetHandle(), WM_CLOSE, 0, 0);
    });
    const auto& [waited, said] = saved;
    EXPECT_GE(waited, 4.5);
    EXPECT_LT(waited, 4 + 2 + 4);
    EXPECT_EQ(said.rfind(std::string("没有保存，这一行仍待保存：") + TimedOutInWords, 0), 0u) << said;
    EXPECT_EQ(Count(said, "The database did not answer in time"), 1u) << said;
    EXPECT_EQ(Frdatamodify->PendingDraws().size(), 1u);
}

// 数据维护 opened: the draws' connection attempt, taken by the server's machine and then left unanswered,
// waits a statement's limit, not the longer login limit; one box says why, and the blue balls'
// connection, under another data source name for the same server, does not wait again.
TEST_F(WaitsOnASilentServer, OpeningDataMaintenanceWaitsOneStatementLimitAndSaysItOnce) {
    [[maybe_unused]] DriverLeaksIgnored ignored;
    std::vector<std::string> boxes;
    double shown = -1;
    auto paused = SharedPostgres().Pause();
    const Clock::time_point start = Clock::now();
    std::function<void()> answer = [&] {
        TCustomForm* front = Screen->GetActiveForm();
        if (front == Frdatamodify && shown < 0) {
            shown = SecondsSince(start);
            paused.reset(); // the main window reads the draws again once the window closes
            SendMessage(Frdatamodify->GetHandle(), WM_CLOSE, 0, 0);
            return;
        }
        if (!front || front == Frmain) return;
        boxes.push_back(FrontText());
        display.PressKey(VK_RETURN);
        Soon(answer);
    };
    Soon(answer);
    Frmain->ToolButton6Click(nullptr);
    EXPECT_GE(shown, 4 + 2 - 0.5);
    EXPECT_LT(shown, 4 + 2 + 4);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].rfind(std::string("无法打开开奖数据（数据源 zorvy）：") + TimedOutInWords, 0), 0u) << boxes[0];
    EXPECT_FALSE(Frdatamodify->Button1->GetEnabled());
}

// A signal a second into 变码特征's wait: the wait ends half a second later, the window says the program
// is ending (no time-out), and the request then ends the program at once. The bounds leave room for a
// loaded machine and stay well under the statement's limit (6 s) and the login limit (15 s).
TEST_F(WaitsOnASilentServer, ASignalDuringAViewButtonEndsTheProgramWithinASecond) {
    [[maybe_unused]] DriverLeaksIgnored ignored;
    const auto paused = SharedPostgres().Pause();
    Clock::time_point signalled;
    {
        const SignalSoon signal(signalled);
        Frfx->ButtonGroup1->ClickItem(6);
    }
    EXPECT_LT(SecondsSince(signalled), 0.5 + 3.5);
    const std::string said = Said();
    EXPECT_NE(said.find(CutShortInWords), std::string::npos) << said;
    EXPECT_EQ(said.find("time"), std::string::npos) << said;
    RequestEnd();
    EXPECT_TRUE(Application->Terminated());
    EXPECT_LT(SecondsSince(signalled), 0.5 + 4.5);
    EXPECT_FALSE(paused->ResumedEarly());
}

// A signal a second into ✓'s wait: the save ends half a second later, no box flashes, the row stays
// pending, and the request (heard once the window's loop runs again) asks about it within a second; 否
// ends the program without it.
TEST_F(WaitsOnASilentServer, ASignalDuringASaveAsksAboutTheDrawWithinASecond) {
    [[maybe_unused]] DriverLeaksIgnored ignored;
    Clock::time_point signalled;
    std::string asked;
    double askedAfter = -1;
    InMaintenance([&] {
        {
            // A box would be a modal window nobody answers: the test fails.
            const SignalSoon signal(signalled);
            SaveWithTheServerStopped(false);
        }
        EXPECT_EQ(Frdatamodify->PendingDraws().size(), 1u);
        RequestSessionEnd();
        Soon([&] {
            TCustomForm* question = Screen->GetActiveForm();
            askedAfter = SecondsSince(signalled);
            asked = FrontText();
            for (int i = 0; question && i < question->GetComponentCount(); ++i)
                if (auto* button = dynamic_cast<TButton*>(question->GetComponent(i));
                    button && button->ModalResult == mrNo)
                    return button->Click();
        });
    });
    Application->ProcessMessages();
    EXPECT_TRUE(Application->Terminated());
    EXPECT_EQ(asked.rfind("数据维护中有一行开奖数据尚未保存：", 0), 0u) << asked;
    EXPECT_GE(askedAfter, 0);
    EXPECT_LT(askedAfter, 0.5 + 4.5);
}

// 是 at the question a signal asked, the server stopped: the save keeps its own limit (the signal's half
// second does not cut it); a further signal a second into it cuts it, and the program ends without the
// draw and without a box on the way out.
TEST_F(WaitsOnASilentServer, YesAtTheSignalsQuestionWaitsUntilAFurtherSignalEndsTheProgram) {
    [[maybe_unused]] DriverLeaksIgnored ignored;
    InMaintenance([] {
        Frdatamodify->Edit1->SetText("01 04 12 20 28 33+08");
        Frdatamodify->Tkpdata->Append();
        SendMessage(Frdatamodify->GetHandle(), WM_CLOSE, 0, 0);
    });
    ASSERT_EQ(Frdatamodify->PendingDraws().size(), 1u);
    const auto paused = SharedPostgres().Pause();
    odbc::CutWaitsShort(std::chrono::milliseconds(500)); // the first signal
    Clock::time_point yes, signalled;
    std::string asked;
    std::unique_ptr<SignalSoon> further;
    RequestEnd([&] {
        Soon([&] {
            TCustomForm* question = Screen->GetActiveForm();
            asked = FrontText();
            yes = Clock::now();
            further = std::make_unique<SignalSoon>(signalled);
            for (int i = 0; question && i < question->GetComponentCount(); ++i)
                if (auto* button = dynamic_cast<TButton*>(question->GetComponent(i));
                    button && button->ModalResult == mrYes)
                    return button->Click();
        });
    });
    const double saving = SecondsSince(yes);
    further.reset();
    EXPECT_TRUE(Application->Terminated());
    EXPECT_EQ(asked.rfind("数据维护中有一行开奖数据尚未保存：", 0), 0u) << asked;
    // Cut by the further signal, half a second after it: not by the first one's half second, and
    // well before the statement's own 4 s and grace.
    EXPECT_GE(saving, 1.2);
    EXPECT_LT(saving, 1 + 0.5 + 3.5);
    EXPECT_FALSE(paused->ResumedEarly());
}

// A signal a second into 数据维护's opening: the draws' connection attempt ends half a second later, the
// blue balls' makes no other, no box says anything on the way out, and the request ends the program at
// once, without the main window reading the draws again.
TEST_F(WaitsOnASilentServer, ASignalDuringTheOpeningOfDataMaintenanceEndsTheProgramWithinASecond) {
    [[maybe_unused]] DriverLeaksIgnored ignored;
    const auto paused = SharedPostgres().Pause();
    Clock::time_point signalled;
    std::vector<std::string> boxes;
    double shownAfter = -1;
    std::function<void()> answer = [&] {
        TCustomForm* front = Screen->GetActiveForm();
        if (front == Frdatamodify) {
            shownAfter = SecondsSince(signalled);
            RequestSessionEnd();
            return;
        }
        if (!front || front == Frmain) return;
        boxes.push_back(FrontText());
        display.PressKey(VK_RETURN);
        Soon(answer);
    };
    {
        const SignalSoon signal(signalled);
        Soon(answer);
        Frmain->ToolButton6Click(nullptr);
    }
    Application->ProcessMessages();
    EXPECT_TRUE(Application->Terminated());
    EXPECT_GE(shownAfter, 0);
    EXPECT_LT(shownAfter, 0.5 + 3.5);
    EXPECT_LT(SecondsSince(signalled), 0.5 + 4.5);
    EXPECT_TRUE(boxes.empty()) << boxes.front();
    EXPECT_NE(Frdatamodify->Button1->GetHint().find(CutShortInWords), std::string::npos)
        << Frdatamodify->Button1->GetHint();
    EXPECT_FALSE(paused->ResumedEarly());
}

// 数据维护 opened and closed with the server stopped: the opening waits one limit and says why in one box;
// closing the window, which stored nothing, does not wait on the server again (a second limit, and a
// second box from the main window's reading of the draws), and the main window keeps the draws it has.
TEST_F(WaitsOnASilentServer, DataMaintenanceOpenedAndClosedOnASilentServerWaitsOnce) {
    [[maybe_unused]] DriverLeaksIgnored ignored;
    const int32_t lastIssue = Frmain->LastIssue;
    ASSERT_GT(lastIssue, 0);
    std::vector<std::string> boxes;
    const auto paused = SharedPostgres().Pause();
    std::function<void()> answer = [&] {
        TCustomForm* front = Screen->GetActiveForm();
        if (front == Frdatamodify) return display.PressKey(VK_ESCAPE);
        if (!front || front == Frmain) return;
        boxes.push_back(FrontText());
        display.PressKey(VK_RETURN);
        Soon(answer);
    };
    Soon(answer);
    const Clock::time_point start = Clock::now();
    Frmain->ToolButton6Click(nullptr);
    const double waited = SecondsSince(start);
    EXPECT_FALSE(paused->ResumedEarly());
    EXPECT_GE(waited, 4 + 2 - 0.5);
    EXPECT_LT(waited, 4 + 2 + 4);
    ASSERT_EQ(boxes.size(), 1u) << boxes.back();
    EXPECT_EQ(boxes[0].rfind(std::string("无法打开开奖数据（数据源 zorvy）：") + TimedOutInWords, 0), 0u)
        << boxes[0];
    EXPECT_FALSE(Frdatamodify->GetVisible());
    EXPECT_EQ(Frmain->LastIssue, lastIssue);
    EXPECT_FALSE(Frmain->LastDrawUnread);
    EXPECT_EQ(Said(), "");
}

// What the windows say of a server the program gave up on after its limit: what was not done, the
// time-out once, and the program's own account of it, on one line, after a blank line; never the
// driver's words about a connection the program itself closed, nor advice to press the button that just
// failed. 补充蓝球's hint names both data sources it cannot use.
TEST_F(WaitsOnASilentServer, WhatIsSaidOfAServerGivenUpNamesWhatWasNotDoneAndTheTimeOutOnce) {
    [[maybe_unused]] DriverLeaksIgnored ignored;
    struct Text {
        const char* what;
        std::string text;
        std::string start; // what the text begins with
    };
    std::vector<Text> said;
    {
        auto paused = SharedPostgres().Pause();
        std::string box;
        std::function<void()> answer = [&] {
            TCustomForm* front = Screen->GetActiveForm();
            if (front == Frdatamodify) {
                said.push_back({"补充蓝球's hint", Frdatamodify->Button1->GetHint(),
                                std::string("无法打开开奖数据（数据源 zorvy），也无法连接蓝球数据源 Tkp：") +
                                    TimedOutInWords +
                                    "（The database did not answer in time: no answer from the server in the "
                                    "statement time-out of 4 s and 2 s more after it took the connection, so "
                                    "the connection attempt was given up）"});
                return display.PressKey(VK_ESCAPE);
            }
            if (!front || front == Frmain) return;
            said.push_back({"数据维护's opening", FrontText(),
                            std::string("无法打开开奖数据（数据源 zorvy）：") + TimedOutInWords + "（"});
            display.PressKey(VK_RETURN);
            Soon(answer);
        };
        Soon(answer);
        Frmain->ToolButton6Click(nullptr);
    }
    InMaintenance([&] {
        said.push_back(
            {"✓", SaveWithTheServerStopped().second,
             std::string("没有保存，这一行仍待保存：") + TimedOutInWords +
                 "：稍后再试（可按“刷新”看已保存的记录）。\n\nThe database did not answer in time: no answer "
                 "from the server 2 s after the statement time-out of 4 s, so the connection was closed"});
        Frdatamodify->Tkpdata->Cancel();
        std::string refreshed;
        AnswerWithEnter(display, refreshed);
        {
            const auto paused = SharedPostgres().Pause();
            Frdatamodify->cxGrid1DBTableView1->GetNavigatorButtons()->Refresh()->Click();
        }
        said.push_back({"刷新", refreshed,
                        std::string("无法刷新开奖数据：") + TimedOutInWords +
                            "：稍后再试。\n\nThe database did not answer in time: "});
        SendMessage(Frdatamodify->GetHandle(), WM_CLOSE, 0, 0);
    });
    ASSERT_EQ(said.size(), 4u);
    for (const Text& s : said) {
        SCOPED_TRACE(s.what);
        EXPECT_EQ(s.text.rfind(s.start, 0), 0u) << s.text;
        EXPECT_EQ(Count(s.text, TimedOutInWords), 1u) << s.text;
        EXPECT_EQ(Count(s.text, "did not answer in time"), 1u) << s.text;
        for (const char* misleading :
             {"closed the connection unexpectedly", "terminated abnormally", "preparing parameters"})
            EXPECT_EQ(s.text.find(misleading), std::string::npos) << s.text;
        const size_t detail = s.text.find("\n\n");
        EXPECT_EQ(s.text.find('\n', detail == std::string::npos ? 0 : detail + 2), std::string::npos)
            << s.text;
    }
}

// A termination signal with a draw pending, answered 取消 at the question: the program stays, and it
// withdraws the ending itself (nothing here does): the next view button on the stopped server waits its
// whole limit and says a time-out, never that the program is ending.
TEST_F(WaitsOnASilentServer, CancelAtTheSignalsQuestionLeavesTheNextWaitItsWholeLimit) {
    [[maybe_unused]] DriverLeaksIgnored ignored;
    InMaintenance([] {
        Frdatamodify->Edit1->SetText("01 04 12 20 28 33+08");
        Frdatamodify->Tkpdata->Append();
        SendMessage(Frdatamodify->GetHandle(), WM_CLOSE, 0, 0);
    });
    ASSERT_EQ(Frdatamodify->PendingDraws().size(), 1u);
    odbc::CutWaitsShort(std::chrono::milliseconds(500)); // the signal
    std::string asked;
    RequestEnd([&] {
        Soon([&] {
            TCustomForm* question = Screen->GetActiveForm();
            asked = FrontText();
            for (int i = 0; question && i < question->GetComponentCount(); ++i)
                if (auto* button = dynamic_cast<TButton*>(question->GetComponent(i));
                    button && button->ModalResult == mrCancel)
                    return button->Click();
        });
    });
    ASSERT_FALSE(Application->Terminated());
    EXPECT_EQ(asked.rfind("数据维护中有一行开奖数据尚未保存：", 0), 0u) << asked;
    ExpectAViewButtonWaitsItsWholeLimit();
    const std::string said = Said();
    EXPECT_EQ(Count(said, TimedOutInWords), 1u) << said;
    EXPECT_EQ(said.find(CutShortInWords), std::string::npos) << said;
}

} // namespace
} // namespace zorvy::test
