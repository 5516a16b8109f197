// The trend-table page over a PostgreSQL draw database: the scratch tables created twice, the parity
// trend table of the advanced view with its span columns, and the search for the latest codes' earlier
// stretches; 数据维护 used while a table is built, with the server stopped for one click, the main
// window's reading of the draws left until the build has ended, and the analysis window's own clicks
// refused while it is built.
#include "app/AnalysisText.h"
#include "app/DataMaintenance.h"
#include "controls/grid/navigator/Navigator.h"
#include "platform/db/SocketWatch.h"
#include "tests/app/TrendTablesFixture.h"
#include "tests/support/DriverLeaks.h"
#include "tests/support/PostgresServer.h"

#include <chrono>
#include <memory>
#include <thread>

namespace zorvy::test {
namespace {

class TrendTablesPostgres : public TrendTablesPage {
  protected:
    TrendTablesPostgres() : TrendTablesPage(DrawDatabase::Empty) {}

    // The program started on a fresh server database holding the draws, and the trend-table page of
    // the advanced view opened on its parity feature over the last 600 draws.
    void OpenTrendTablesOn(const std::string& source) {
        SharedPostgres().Reset();
        Start();
        Data->datacon->Close();
        Data->datacon->SetConnectionString(source);
        ASSERT_EQ(ImportDraws(*Data->datacon, draws_), static_cast<int>(draws_.size()));
        delete Frfx;
        Frfx = Application->CreateForm<TFrfx>();
        Frfx->ButtonGroup1->ClickItem(7);
        Frtb->ComboBox1->SetItemIndex(3);
        Frtb->ComboBox1Change(Frtb->ComboBox1);
        Frfx->btNewzoushiClick(Frfx->btNewzoushi);
        Frfx->startcom->SetText(draws_[draws_.size() - 600].issue);
    }

    // The same, with 数据维护 reading and writing on that data source too.
    void OpenTrendTablesAndMaintenanceOn(const std::string& source) {
        OpenTrendTablesOn(source);
        if (HasFatalFailure()) return;
        Frdatamodify->Connet->SetConnectionString(source);
        Frdatamodify->LQconnet->SetConnectionString(source);
    }
};

TEST_F(TrendTablesPostgres, BuildsAndSearchesTheTablesOnTheServer) {
    OpenTrendTablesOn(PostgresServer::ConnectionString());
    if (HasFatalFailure()) return;

    Frfx->BitBtn2Click(Frfx->BitBtn2);
    EXPECT_EQ(Frfx->Lbproblem->GetCaption(), "");
    const std::vector<TMarkedRow> rows = ParityRows(ViewValues(Data->tb));
    ASSERT_GT(rows.size(), 500u);
    EXPECT_EQ(TrendRows(), rows);
    // The span columns 40 to 42 exist on the server too; Q43 stays without a field.
    for (int k = 40; k <= 42; ++k)
        EXPECT_NE(Data->xxtoxxTb->FindField("Q" + std::to_string(k)), nullptr) << k;
    EXPECT_EQ(Data->xxtoxxTb->FindField("Q43"), nullptr);

    std::string said;
    AnswerWithEnter(display, said);
    Frfx->BtJsClick(Frfx->BtJs);
    EXPECT_EQ(said, "表已经存在!");

    Frfx->cxGrid1DBTableView1DblClick(Frfx->cxGrid1);
    Frfx->Button1Click(Frfx->Button1); // zhi1 and zhi2 ticked
    const std::vector<TMarkedRow> expected =
        Stretches(rows, {"bg" + Frfx->zh[1]->GetText(), "bg" + Frfx->zh[0]->GetText()});
    ASSERT_GE(expected.size(), 2u);
    EXPECT_EQ(PatternRows(), expected);

    said.clear();
    AnswerWithEnter(display, said);
    Frfx->BitBtn4Click(Frfx->BitBtn4);
    EXPECT_EQ(said, "表已经存在!");
}

// The server's processes stop while 计算 builds the table: the build is one action, so the statement
// that meets the silence waits its time-out and the rows after it spare the server (each would wait for
// a connection attempt of its own); the build ends saying why.
TEST_F(TrendTablesPostgres, ABuildThatMeetsAStoppedServerWaitsOnce) {
    PostgresServer& server = SharedPostgres();
    OpenTrendTablesOn(PostgresServer::ConnectionString() + ";Command Timeout=1;Connect Timeout=4");
    if (HasFatalFailure()) return;

    std::unique_ptr<PausedServer> paused;
    std::chrono::steady_clock::time_point stopped;
    Soon([&] {
        paused = server.Pause();
        stopped = std::chrono::steady_clock::now();
    });
    display.Clock().Advance(1);
    {
        [[maybe_unused]] DriverLeaksIgnored ignored;
        Frfx->BitBtn2Click(Frfx->BitBtn2);
    }
    const double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - stopped).count();
    ASSERT_NE(paused, nullptr);
    EXPECT_FALSE(paused->ResumedEarly());
    paused.reset();
    EXPECT_GE(waited, 2.5);
    EXPECT_LT(waited, 1 + 2 + 3);
    const std::string said =
        Frfx->Lbproblem->GetShowHint() ? Frfx->Lbproblem->GetHint() : Frfx->Lbproblem->GetCaption();
    // The view named is the one the table was built on.
    EXPECT_EQ(said.rfind("无法打开高级特征的走势：", 0), 0u) << said;
    EXPECT_NE(said.find("The database did not answer in time: "), std::string::npos) << said;
}

// The session asks the program to end while 计算 waits on a stopped server with a long time-out: the
// program's signal watch cuts the waits under way short (what it does here from a thread of its own), so
// the build ends soon after, saying why, and the quit that stopped it is heard, not a statement's limit
// later.
TEST_F(TrendTablesPostgres, AnEndingAskedWhileABuildWaitsOnAStoppedServerCutsTheWaitShort) {
    PostgresServer& server = SharedPostgres();
    OpenTrendTablesOn(PostgresServer::ConnectionString() + ";Command Timeout=30;Connect Timeout=4");
    if (HasFatalFailure()) return;

    std::unique_ptr<PausedServer> paused;
    std::thread signal;
    std::chrono::steady_clock::time_point stopped;
    Soon([&] {
        paused = server.Pause();
        stopped = std::chrono::steady_clock::now();
        // Well after the build's next statement has gone to the stopped server.
        signal = std::thread([] {
            std::this_thread::sleep_for(std::chrono::seconds(1));
            odbc::CutWaitsShort(std::chrono::milliseconds(500));
        });
    });
    display.Clock().Advance(1);
    {
        [[maybe_unused]] DriverLeaksIgnored ignored;
        Frfx->BitBtn2Click(Frfx->BitBtn2);
    }
    const double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - stopped).count();
    ASSERT_NE(paused, nullptr);
    signal.join();
    EXPECT_FALSE(paused->ResumedEarly());
    paused.reset();
    // The statement's own limit and grace would be 32 s.
    EXPECT_LT(waited, 16);
    const std::string said =
        Frfx->Lbproblem->GetShowHint() ? Frfx->Lbproblem->GetHint() : Frfx->Lbproblem->GetCaption();
    EXPECT_EQ(said.rfind("无法打开高级特征的走势：", 0), 0u) << said;
    EXPECT_NE(said.find("The database did not answer in time: "), std::string::npos) << said;
}

// 十位特征 (looked at before, so its view is open) and 数据刷新 clicked while 计算 builds the table, with
// the server's processes stopped for the clicks: both are refused at once, with no statement of their own
// (one would wait its time-out on the build's connection and close it, the build's transaction lost);
// the server goes on and the build commits every row of the view chosen, saying nothing.
TEST_F(TrendTablesPostgres, ClicksDuringABuildWithTheServerStoppedLeaveItsConnectionAndRows) {
    PostgresServer& server = SharedPostgres();
    OpenTrendTablesOn(PostgresServer::ConnectionString() + ";Command Timeout=1;Connect Timeout=5");
    if (HasFatalFailure()) return;
    Frfx->ButtonGroup1->ClickItem(2);
    Frfx->ButtonGroup1->ClickItem(7);
    Frfx->btNewzoushiClick(Frfx->btNewzoushi);
    Frfx->startcom->SetText(draws_[draws_.size() - 600].issue);
    Frfx->Show();
    Application->ProcessMessages();

    int rowsSeen = 0;
    double clicked = -1;
    bool resumedEarly = true;
    Data->xxtoxxTb->AfterPost = [&](TDataSet*) {
        if (++rowsSeen != 10) return;
        const auto paused = server.Pause();
        [[maybe_unused]] DriverLeaksIgnored ignored;
        const auto start = std::chrono::steady_clock::now();
        const TRect tens = Frfx->ButtonGroup1->ButtonRect(2);
        display.Click(Frfx->ButtonGroup1->GetHandle(), (tens.Left + tens.Right) / 2, (tens.Top + tens.Bottom) / 2);
        Application->ProcessMessages();
        Frfx->ButtonGroup1->ClickItem(2);
        Frfx->dataRefresh->Click();
        clicked = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        resumedEarly = paused->ResumedEarly();
    };
    Frfx->BitBtn2Click(Frfx->BitBtn2);
    Data->xxtoxxTb->AfterPost = nullptr;

    EXPECT_GE(clicked, 0);
    // A statement meeting the stopped server would wait its time-out and the grace after it.
    EXPECT_LT(clicked, 1 + 2) << "no click waited for the server";
    EXPECT_FALSE(resumedEarly);
    EXPECT_EQ(Frfx->Lbproblem->GetCaption(), "");
    EXPECT_EQ(Frfx->CurrentTrendForm(), Frtb);
    EXPECT_EQ(Frfx->ButtonGroup1->GetItemIndex(), 7);
    const std::vector<TMarkedRow> rows = ParityRows(ViewValues(Data->tb));
    ASSERT_GT(rows.size(), 500u);
    EXPECT_EQ(TrendRows(), rows);
}

// While 计算 builds the table it lets the windows handle clicks, and 数据维护 is opened meanwhile. Its
// 刷新 meets the server stopped and waits one time-out; the server goes on, and the next 刷新 and the
// build's own statements are answered: a click's silent server is not the build's, nor the next click's.
TEST_F(TrendTablesPostgres, AClickDuringABuildKeepsItsSilentServerToItself) {
    PostgresServer& server = SharedPostgres();
    const std::string source = PostgresServer::ConnectionString() + ";Command Timeout=1;Connect Timeout=5";
    OpenTrendTablesAndMaintenanceOn(source);
    if (HasFatalFailure()) return;

    struct Refreshed {
        std::string error;
        double seconds = -1;
    } silent, answered;
    const auto refresh = [this](Refreshed& result) {
        // A 刷新 that failed says so in the window's own box.
        Soon([this, &result] {
            TCustomForm* front = Screen->GetActiveForm();
            if (!front || front == Frdatamodify || front->GetCaption() != "数据维护") return;
            result.error = FrontText();
            display.PressKey(VK_RETURN);
        });
        const auto start = std::chrono::steady_clock::now();
        try {
            Frdatamodify->cxGrid1DBTableView1->GetNavigatorButtons()->Refresh()->Click();
        } catch (const std::exception& e) {
            result.error = e.what();
        }
        result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    bool resumedEarly = false;
    // Each step is a click of its own, handled by the event loop of the build or of the window.
    Soon([&] {
        Soon([&] {
            {
                const auto paused = server.Pause();
                [[maybe_unused]] DriverLeaksIgnored ignored;
                refresh(silent);
                resumedEarly = paused->ResumedEarly();
            }
            Soon([&] {
                refresh(answered);
                Frdatamodify->Close();
            });
        });
        Frmain->ToolButton6Click(Frmain);
    });
    display.Clock().Advance(1);
    Frfx->BitBtn2Click(Frfx->BitBtn2);

    EXPECT_EQ(silent.error.rfind("开奖数据库没有在时限内回应：", 0), 0u) << silent.error;
    EXPECT_NE(silent.error.find("The database did not answer in time: "), std::string::npos) << silent.error;
    EXPECT_GE(silent.seconds, 2.5);
    EXPECT_LT(silent.seconds, 1 + 2 + 3);
    EXPECT_FALSE(resumedEarly);
    EXPECT_EQ(answered.error, "");
    EXPECT_GE(answered.seconds, 0);
    EXPECT_EQ(Frfx->Lbproblem->GetCaption(), "");
    const std::vector<TMarkedRow> rows = ParityRows(ViewValues(Data->tb));
    ASSERT_GT(rows.size(), 500u);
    EXPECT_EQ(TrendRows(), rows);
}

// 数据维护 opened while 计算 builds the table and closed with the server's processes stopped: the main
// window reads nothing on the build's connection (its read would wait its time-out, close the
// connection and lose the build's transaction, then call the history empty); the server goes on, the
// build commits every row, and once it has ended the main window reads the draws stored now (one that
// another instance appended meanwhile) and the caption names the draw after it.
TEST_F(TrendTablesPostgres, DataMaintenanceClosedDuringABuildWithTheServerStoppedLeavesItsRows) {
    PostgresServer& server = SharedPostgres();
    const std::string source = PostgresServer::ConnectionString() + ";Command Timeout=1;Connect Timeout=5";
    OpenTrendTablesAndMaintenanceOn(source);
    if (HasFatalFailure()) return;
    const std::string caption = Frfx->GetCaption();
    ASSERT_NE(caption.find("2026097"), std::string::npos) << caption;

    double closing = -1;
    bool resumedEarly = true;
    std::string captionInside;
    BuildWithAtTenthRow([&] {
        TADOConnection other(nullptr);
        other.SetConnectionString(PostgresServer::ConnectionString());
        other.SetLoginPrompt(false);
        ImportDraws(other, {{3508, "2026097", "2026-08-23", "01 04 12 20 28 33", "08", 0, 0, 0, 0, 0, 0, 0}});
        std::unique_ptr<PausedServer> paused;
        std::chrono::steady_clock::time_point start;
        Soon([&] {
            paused = server.Pause();
            start = std::chrono::steady_clock::now();
            SendMessage(Frdatamodify->GetHandle(), WM_CLOSE, 0, 0);
        });
        {
            [[maybe_unused]] DriverLeaksIgnored ignored;
            Frmain->ToolButton6Click(Frmain);
        }
        closing = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        captionInside = Frfx->GetCaption();
        resumedEarly = paused->ResumedEarly();
    });

    EXPECT_GE(closing, 0);
    // A statement meeting the stopped server would wait its time-out and the grace after it.
    EXPECT_LT(closing, 1 + 2) << "nothing waited for the server";
    EXPECT_FALSE(resumedEarly);
    EXPECT_EQ(captionInside, caption);
    EXPECT_EQ(Frfx->Lbproblem->GetCaption(), "");
    const std::vector<TMarkedRow> rows = ParityRows(ViewValues(Data->tb));
    ASSERT_GT(rows.size(), 500u);
    EXPECT_EQ(TrendRows(), rows);
    EXPECT_EQ(Frmain->LastIssue, 2026097);
    EXPECT_NE(Frfx->GetCaption().find("2026098"), std::string::npos) << Frfx->GetCaption();
}

// The same, with the server stopped from the close of 数据维护 until the build has ended: the build
// fails saying why, and the main window's reading that waited for it fails too (at once: one action) and
// says why; the caption says the draws cannot be read, never that there are none.
TEST_F(TrendTablesPostgres, AReadingThatWaitedForTheBuildAndFailedSaysTheDrawsCannotBeRead) {
    PostgresServer& server = SharedPostgres();
    const std::string source = PostgresServer::ConnectionString() + ";Command Timeout=1;Connect Timeout=5";
    OpenTrendTablesAndMaintenanceOn(source);
    if (HasFatalFailure()) return;
    std::unique_ptr<PausedServer> paused;
    std::string said;
    {
        [[maybe_unused]] DriverLeaksIgnored ignored;
        BuildWithAtTenthRow([&] {
            Soon([&] {
                paused = server.Pause();
                SendMessage(Frdatamodify->GetHandle(), WM_CLOSE, 0, 0);
            });
            Frmain->ToolButton6Click(Frmain);
            AnswerWithEnter(display, said);
        });
    }
    ASSERT_NE(paused, nullptr);
    EXPECT_FALSE(paused->ResumedEarly());
    paused.reset();
    const std::string problem =
        Frfx->Lbproblem->GetShowHint() ? Frfx->Lbproblem->GetHint() : Frfx->Lbproblem->GetCaption();
    EXPECT_EQ(problem.rfind("无法打开高级特征的走势：", 0), 0u) << problem;
    EXPECT_EQ(said.rfind("无法读取开奖记录：The database did not answer in time: ", 0), 0u) << said;
    EXPECT_EQ(Frfx->GetCaption(), UnreadableHistoryCaption);
}

} // namespace
} // namespace zorvy::test
