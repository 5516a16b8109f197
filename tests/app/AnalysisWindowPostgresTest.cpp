// The analysis window over a PostgreSQL draw database: the range lists, every view over the last 100
// draws, a feature chosen and the trend table recreated on the new-trend page; 数据刷新 with the server
// stopped, and the draws read once a server that did not answer at the start answers again.
#include "app/AnalysisForm.h"
#include "app/AnalysisText.h"
#include "app/DataMaintenance.h"
#include "app/TrendForm.h"
#include "controls/editors/buttons/PushButton.h"
#include "controls/editors/popup/ComboBox.h"
#include "controls/grid/dbviews/DBViews.h"
#include "datamodule/DataModule.h"
#include "platform/classlib/stdctrls/ButtonGroup.h"
#include "platform/classlib/stdctrls/ComboBoxes.h"
#include "platform/classlib/stdctrls/Edits.h"
#include "platform/classlib/stdctrls/Labels.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ADODataSet.h"
#include "platform/db/Field.h"
#include "tests/app/AppFixture.h"
#include "tests/platform/rtl/SavedEnvironment.h"
#include "tests/support/Draws.h"
#include "tests/support/DriverLeaks.h"
#include "tests/support/PostgresServer.h"
#include "tests/support/TempFolder.h"

#include <chrono>
#include <fstream>
#include <functional>
#include <memory>

namespace zorvy::test {
namespace {

[[maybe_unused]] auto* const postgres = ::testing::AddGlobalTestEnvironment(new PostgresEnvironment);

// What a window says of a server that did not answer: the cause in words, then the driver's text.
constexpr const char* TimedOutInWords = "开奖数据库没有在时限内回应（The database did not answer in time: ";

class AnalysisWindowPostgres : public AppTest {
  protected:
    // `click` with the server's processes stopped waits one statement's limit (1 s) and its grace, no
    // less and no more; what the window then says in red (in its hint where the red is cut short).
    static std::string SaidAfterOneTimeOut(const std::function<void()>& click, const std::string& what = "") {
        double waited = 0;
        {
            const auto paused = SharedPostgres().Pause();
            [[maybe_unused]] DriverLeaksIgnored ignored;
            const auto start = std::chrono::steady_clock::now();
            click();
            waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            EXPECT_FALSE(paused->ResumedEarly()) << what;
        }
        EXPECT_GE(waited, 2.5) << what;
        EXPECT_LT(waited, 1 + 2 + 3) << what;
        return Frfx->Lbproblem->GetShowHint() ? Frfx->Lbproblem->GetHint() : Frfx->Lbproblem->GetCaption();
    }

    // The analysis window over the server's draws, the units view open; statements may take 1 s.
    void OpenOverTheServer(int connectTimeout) {
        SharedPostgres().Reset();
        Start();
        Data->datacon->Close();
        Data->datacon->SetConnectionString(PostgresServer::ConnectionString() +
                                           ";Command Timeout=1;Connect Timeout=" + std::to_string(connectTimeout));
        const std::vector<DrawRow> draws = ReadDraws();
        ASSERT_EQ(ImportDraws(*Data->datacon, draws), static_cast<int>(draws.size()));
        delete Frfx;
        Frfx = Application->CreateForm<TFrfx>();
        Frfx->ButtonGroup1->ClickItem(1);
        ASSERT_EQ(Frfx->Lbproblem->GetCaption(), "");
    }

    // The program started as a user's is, with the draws under "zorvy" and the blue balls under "Tkp" on
    // the server (statements may take 1 s), while the server's processes are stopped; they go on once
    // the start has said why it has no draws.
    void StartWhileTheServerIsStopped() {
        PostgresServer& server = SharedPostgres();
        server.Reset();
        const std::string ini =
            server.WriteDataSource(iniFolder_.Path(), "zorvy", "postgres", "QueryTimeout=1");
        {
            std::ofstream file(ini, std::ios::app);
            file << "[Tkp]\nDriver=PostgreSQL Unicode\nServername=127.0.0.1\nPort=" << server.Port()
                 << "\nDatabase=postgres\nUsername=zorvy\nQueryTimeout=1\n";
        }
        setenv("ODBCINI", ini.c_str(), 1);
        {
            TADOConnection connection(nullptr);
            connection.SetConnectionString(DrawDatabase::ConnectionString());
            ASSERT_EQ(ImportDraws(connection, draws), static_cast<int>(draws.size()));
        }
        {
            const auto paused = server.Pause();
            [[maybe_unused]] DriverLeaksIgnored ignored;
            Start();
            EXPECT_FALSE(paused->ResumedEarly());
        }
        ASSERT_EQ(Frfx->GetCaption(), UnreadableHistoryCaption);
        ASSERT_TRUE(Frfx->startcom->GetProperties()->GetItems().empty());
    }

    // The analysis window over the server's draws: the caption names the draw after the last, the range
    // holds the last 100 draws, and the view chosen (if one is: not -1) and its grid show them.
    void ExpectTheDrawsShown(int view) {
        const int32_t last = std::stoi(draws.back().issue);
        EXPECT_EQ(
            Frfx->GetCaption().rfind("数据分析    下期开奖信息:第" + std::to_string(last + 1) + "期", 0), 0u)
            << Frfx->GetCaption();
        EXPECT_EQ(Frmain->LastIssue, last);
        EXPECT_EQ(Frfx->startcom->GetText(), draws[draws.size() - 100].issue);
        EXPECT_EQ(Frfx->Endcom->GetText(), draws.back().issue);
        EXPECT_EQ(Frfx->Lbproblem->GetCaption(), "");
        if (view < 0) return;
        TTrendForm* form = TFrfx::TrendForm(view);
        ASSERT_NE(Data, nullptr);
        EXPECT_EQ(Data->ViewQuery(form->GetView())->GetRecordCount(), 100);
        EXPECT_EQ(form->cxGrid1DBBandedTableView1->GetDataController()->GetRecordCount(), 100);
    }

    const std::vector<DrawRow> draws = ReadDraws();

  private:
    SavedEnvironmentVariable savedIni_{"ODBCINI"};
    TempFolder iniFolder_;
};

TEST_F(AnalysisWindowPostgres, EveryViewOverTheLastHundredDraws) {
    PostgresServer& server = SharedPostgres();
    server.Reset();
    Start();
    Data->datacon->Close();
    Data->datacon->SetConnectionString(PostgresServer::ConnectionString());
    const std::vector<DrawRow> draws = ReadDraws();
    ASSERT_EQ(ImportDraws(*Data->datacon, draws), static_cast<int>(draws.size()));
    delete Frfx;
    Frfx = Application->CreateForm<TFrfx>();
    EXPECT_EQ(Frfx->startcom->GetText(), draws[draws.size() - 100].issue);
    EXPECT_EQ(Frfx->Endcom->GetText(), draws.back().issue);
    EXPECT_EQ(Frfx->Lbproblem->GetCaption(), "");

    for (int view = 0; view < TrendViewCount; ++view) {
        SCOPED_TRACE(view);
        Frfx->ButtonGroup1->ClickItem(view);
        TTrendForm* form = TFrfx::TrendForm(view);
        TADOQuery* query = Data->ViewQuery(form->GetView());
        ASSERT_TRUE(query->GetActive());
        EXPECT_EQ(query->GetRecordCount(), 100);
        EXPECT_EQ(query->FieldByName("Issue")->GetAsString(), draws.back().issue);
        EXPECT_EQ(query->FindField("fw20") != nullptr, view == 7);
    }

    // The new-trend page recreates the scratch table on the server, also the first time.
    Frfx->btNewzoushiClick(Frfx->btNewzoushi);
    Frtb->ComboBox1->SetItemIndex(3);
    Frtb->ComboBox1Change(Frtb->ComboBox1);
    EXPECT_EQ(Frfx->Lbproblem->GetCaption(), "");
    EXPECT_TRUE(Data->xxtoxxTb->GetActive());
    const std::string values = Frtb->Edit1->GetText();
    EXPECT_EQ(std::count(values.begin(), values.end(), ' '), 6);
}

// 数据刷新 with the server's processes stopped: the click re-reads the history, the issue lists and the
// view, and the first read to meet the silence ends the click, its cause said. A connection attempt
// (20 s here) would be a second wait. The next click tries again and is answered.
TEST_F(AnalysisWindowPostgres, ARefreshAgainstAStoppedServerCostsOneTimeOutAndSaysWhy) {
    OpenOverTheServer(20);
    const std::string said = SaidAfterOneTimeOut([] { Frfx->dataRefresh->Click(); });
    EXPECT_NE(said.find(TimedOutInWords), std::string::npos) << said;

    Frfx->dataRefresh->Click();
    EXPECT_EQ(Frfx->Lbproblem->GetCaption(), "");
    EXPECT_EQ(Data->ViewQuery(TFrfx::TrendForm(1)->GetView())->GetRecordCount(), 100);
}

// Choosing a view (whose divisor differs), a range divisor or a feature with the server's processes
// stopped: each re-reads the view, and its first read to meet the silence ends it with one time-out and
// its cause said; a connection attempt (20 s here) would be a second wait. The server goes on between.
TEST_F(AnalysisWindowPostgres, AChoiceAgainstAStoppedServerCostsOneTimeOut) {
    OpenOverTheServer(20);
    const struct {
        const char* what;
        std::function<void()> choose;
    } choices[] = {
        {"the view", [] { Frfx->ButtonGroup1->ClickItem(7); }},
        {"the range divisor",
         [] {
             Frfx->chusvcom->SetText("12");
             Frfx->chusvcomPropertiesChange(Frfx->chusvcom);
         }},
        {"the feature",
         [] {
             Frtb->ComboBox1->SetItemIndex(2);
             Frtb->ComboBox1Change(Frtb->ComboBox1);
         }},
    };
    for (const auto& choice : choices) {
        const std::string said = SaidAfterOneTimeOut(choice.choose, choice.what);
        EXPECT_NE(said.find(TimedOutInWords), std::string::npos) << choice.what << ": " << said;
        Frfx->dataRefresh->Click();
        EXPECT_EQ(Frfx->Lbproblem->GetCaption(), "") << choice.what;
    }
}

// 数据维护 closed with the server's processes stopped: the main window reads the history again, and the
// analysis window its lists and its view, as one action. The first read to meet the silence waits its
// time-out and says why; the rest spare the server (a connection attempt, 20 s here, would be a second
// wait).
TEST_F(AnalysisWindowPostgres, ClosingDataMaintenanceAgainstAStoppedServerCostsOneTimeOut) {
    OpenOverTheServer(20);
    std::unique_ptr<PausedServer> paused;
    std::chrono::steady_clock::time_point closed;
    std::string said;
    Soon([&] {
        paused = SharedPostgres().Pause();
        closed = std::chrono::steady_clock::now();
        Frdatamodify->Close();
        AnswerWithEnter(display, said);
    });
    {
        [[maybe_unused]] DriverLeaksIgnored ignored;
        Frmain->ToolButton6Click(Frmain);
    }
    const double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - closed).count();
    ASSERT_NE(paused, nullptr);
    EXPECT_FALSE(paused->ResumedEarly());
    paused.reset();
    EXPECT_GE(waited, 2.5);
    EXPECT_LT(waited, 1 + 2 + 3);
    EXPECT_EQ(said.rfind(std::string("无法读取开奖记录：") + TimedOutInWords, 0), 0u) << said;
}

// What the main window asks once 数据维护 closes, with the server stopped and no connection open: the
// lists and the view are read again as one action, which makes one connection attempt, not one per read.
TEST_F(AnalysisWindowPostgres, FollowingTheStoredHistoryAgainstAStoppedServerMakesOneConnectionAttempt) {
    OpenOverTheServer(4);
    Data->datacon->Close();
    double waited = 0;
    {
        const auto paused = SharedPostgres().Pause();
        [[maybe_unused]] DriverLeaksIgnored ignored;
        const auto start = std::chrono::steady_clock::now();
        Frfx->FollowStoredHistory(false);
        waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    // One attempt of 4 s (the driver counts whole seconds, so it may end up to one early).
    EXPECT_GE(waited, 2.5);
    EXPECT_LT(waited, 4 + 3);
    const std::string said =
        Frfx->Lbproblem->GetShowHint() ? Frfx->Lbproblem->GetHint() : Frfx->Lbproblem->GetCaption();
    EXPECT_NE(said.find(TimedOutInWords), std::string::npos) << said;
}

// A start while the server does not answer, then the server goes on: the first view button reads the
// draws, and the analysis window fills without a restart.
TEST_F(AnalysisWindowPostgres, AViewButtonReadsTheDrawsAStartWithoutAnAnswerCouldNot) {
    StartWhileTheServerIsStopped();
    Frfx->Show();
    Frfx->ButtonGroup1->ClickItem(1);
    ExpectTheDrawsShown(1);
}

// A start while the server does not answer, then the server goes on: 数据维护 shows the draws, and once it
// closes the main window and the analysis window read them too.
TEST_F(AnalysisWindowPostgres, ClosingDataMaintenanceReadsTheDrawsAStartWithoutAnAnswerCouldNot) {
    StartWhileTheServerIsStopped();
    Soon([] { Frdatamodify->Close(); });
    Frmain->ToolButton6Click(Frmain);
    EXPECT_EQ(Frdatamodify->DrawSourceProblem(), "");
    ExpectTheDrawsShown(-1);
}

// A start while the server does not answer, and a view button while it still does not: that click waits
// one limit and says why. The server goes on; 数据刷新 reads the draws first, and the window fills.
TEST_F(AnalysisWindowPostgres, RefreshReadsTheDrawsOnceTheServerAnswersAgain) {
    StartWhileTheServerIsStopped();
    Frfx->Show();
    const std::string said = SaidAfterOneTimeOut([] { Frfx->ButtonGroup1->ClickItem(7); });
    EXPECT_EQ(said.rfind(std::string("无法打开开奖数据库：") + TimedOutInWords, 0), 0u) << said;
    EXPECT_EQ(Frfx->GetCaption(), UnreadableHistoryCaption);

    Frfx->dataRefresh->Click();
    ExpectTheDrawsShown(7);
}

} // namespace
} // namespace zorvy::test
