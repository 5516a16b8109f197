// The trend-table page over a PostgreSQL draw database: the scratch tables created twice, the parity
// trend table of the advanced view with its span columns, and the search for the latest codes' earlier
// stretches; a build cut by the server stopping says only what its table holds; the analysis window's
// own clicks refused while a table is built with the server stopped, and those that come while the build
// commits refused as well; 取消 stops a search that writes on a throttled server, and a commit whose
// answer is held back or whose connection is cut after it was sent, a build's or a search's, is said as
// not known, while one the server refused is said as not written; a search that the server cut off says
// so until the next one goes through; a double click on the pattern table reads it only when in doubt.
#include "app/DataMaintenance.h"
#include "platform/classlib/stdctrls/Buttons.h"
#include "platform/classlib/stdctrls/Edits.h"
#include "platform/db/SocketWatch.h"
#include "platform/rtl/ScopeGuard.h"
#include "tests/app/TrendTablesFixture.h"
#include "tests/support/CommitRelay.h"
#include "tests/support/DriverLeaks.h"
#include "tests/support/PostgresServer.h"

#include <atomic>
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

    // How many rows `table` holds on the server, read through a connection of the test's own.
    static int RowsOnTheServer(const std::string& table) {
        TADOConnection connection(nullptr);
        connection.SetConnectionString(PostgresServer::ConnectionString());
        connection.SetLoginPrompt(false);
        TADOQuery query(nullptr);
        query.SetConnection(&connection);
        query.SetSQLText("select count(*) as n from " + table);
        query.Open();
        return query.FieldByName("n")->GetAsInteger();
    }

    // The whole of the red words, also when they are shown cut short.
    static std::string Said() {
        return Frfx->Lbproblem->GetShowHint() ? Frfx->Lbproblem->GetHint() : Frfx->Lbproblem->GetCaption();
    }

    // The trend table of parity built, its last codes taken, and the pattern table those codes (zhi1 and
    // zhi2 ticked) give, worked out from it.
    std::vector<TMarkedRow> BuildAndTakeTheLastCodes() {
        Frfx->BitBtn2Click(Frfx->BitBtn2);
        const std::vector<TMarkedRow> rows = TrendRows();
        Frfx->cxGrid1DBTableView1DblClick(Frfx->cxGrid1);
        return Stretches(rows, {"bg" + Frfx->zh[1]->GetText(), "bg" + Frfx->zh[0]->GetText()});
    }

    // A double click in the middle of the pattern table.
    void DoubleClickThePatternTable() {
        Application->ProcessMessages();
        const TRect grid = Frfx->cxGrid2->GetClientRect();
        for (int click = 0; click < 2; ++click)
            display.Click(Frfx->cxGrid2->GetHandle(), grid.Right / 2, grid.Bottom / 2);
        Application->ProcessMessages();
    }

    // The program's draws reached through a relay in front of the server, which `arm` readies for the
    // next COMMIT.
    struct Relayed {
        CommitRelay relay{SharedPostgres().Port()};
        std::string source = PostgresServer::ConnectionString() + ";Port=" + std::to_string(relay.Port()) +
                             ";Command Timeout=1;Connect Timeout=5";
    };

    // 计算 with its COMMIT meeting the relay armed by `arm`; the red must say the table's storing is not
    // known, for `cause`; the double click that reads the table then says what the server holds.
    void BuildWithItsCommitUnanswered(void (CommitRelay::*arm)(), const std::string& cause) {
        Relayed relayed;
        OpenTrendTablesOn(relayed.source);
        if (HasFatalFailure()) return;
        Frfx->dataRefreshClick(Frfx->dataRefresh); // the view over the build's range
        const std::vector<TMarkedRow> rows = ParityRows(ViewValues(Data->tb));
        ASSERT_GT(rows.size(), 500u);

        (relayed.relay.*arm)();
        {
            [[maybe_unused]] DriverLeaksIgnored ignored;
            Frfx->BitBtn2Click(Frfx->BitBtn2);
        }
        ASSERT_EQ(relayed.relay.Held() + relayed.relay.Cut(), 1) << "no COMMIT reached the relay";
        EXPECT_EQ(RowsOnTheServer("xxtoxx"), static_cast<int>(rows.size())) << "the server stored them";

        const std::string said = Said();
        EXPECT_EQ(said.rfind("不知道走势表是否已存入（已算到第 " + rows.back().Qh + " 期）：" + cause, 0), 0u)
            << said;
        EXPECT_EQ(said.find("没有算完"), std::string::npos) << said;
        EXPECT_EQ(said.find("一期也没有"), std::string::npos) << said;

        Frfx->cxGrid1DBTableView1DblClick(Frfx->cxGrid1);
        EXPECT_EQ(Frfx->Lbproblem->GetCaption(), "走势表已存入，到第 " + rows.back().Qh + " 期。");
        EXPECT_EQ(TrendRows(), rows);
    }

    // 再次计算 with its COMMIT meeting the relay armed by `arm`; the red must say bgzoushi's storing is not
    // known, for `cause`; a double click on the pattern table then says what the server holds.
    void SearchWithItsCommitUnanswered(void (CommitRelay::*arm)(), const std::string& cause) {
        Relayed relayed;
        OpenTrendTablesOn(relayed.source);
        if (HasFatalFailure()) return;
        Frfx->Show();
        const std::vector<TMarkedRow> expected = BuildAndTakeTheLastCodes();
        ASSERT_GE(expected.size(), 2u);

        (relayed.relay.*arm)();
        {
            [[maybe_unused]] DriverLeaksIgnored ignored;
            Frfx->Button1Click(Frfx->Button1);
        }
        ASSERT_EQ(relayed.relay.Held() + relayed.relay.Cut(), 1) << "no COMMIT reached the relay";
        EXPECT_EQ(RowsOnTheServer("bgzoushi"), static_cast<int>(expected.size())) << "the server stored them";
        const std::string said = Said();
        EXPECT_EQ(
            said.rfind("不知道表 bgzoushi 是否已存入（已写到第 " + expected.back().Qh + " 期）：" + cause, 0),
            0u)
            << said;
        EXPECT_EQ(said.find("没有写入"), std::string::npos) << said;
        EXPECT_TRUE(PatternRows().empty()) << "rows shown that the server may not hold";

        DoubleClickThePatternTable(); // empty as it stands
        EXPECT_EQ(Frfx->Lbproblem->GetCaption(), "表 bgzoushi 已存入，到第 " + expected.back().Qh + " 期。");
        EXPECT_EQ(PatternRows(), expected);
    }

    // Answers the next box in front with the button of `result`, noting its text and when it was
    // answered; then runs `then`.
    static void AnswerWith(TModalResult result, std::string& text, std::chrono::steady_clock::time_point& when,
                           std::function<void()> then = {}) {
        Soon([result, &text, &when, then] {
            TCustomForm* box = Screen->GetActiveForm();
            if (!box || box == Frmain || box == Frfx) return AnswerWith(result, text, when, then);
            text = FrontText();
            when = std::chrono::steady_clock::now();
            if (then) then();
            for (int i = 0; i < box->GetComponentCount(); ++i)
                if (auto* button = dynamic_cast<TButton*>(box->GetComponent(i)); button && button->ModalResult == result)
                    return button->Click();
        });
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
    // What the table holds first, in what shows; then the cause in words, once, the driver's text after it.
    const std::string shown = Frfx->Lbproblem->GetCaption();
    const std::string held = "走势表没有算完：表里一期也没有（范围到第 " + draws_.back().issue + " 期）。";
    EXPECT_EQ(shown.rfind(held, 0), 0u) << shown;
    const std::string said = Frfx->Lbproblem->GetShowHint() ? Frfx->Lbproblem->GetHint() : shown;
    EXPECT_EQ(said.rfind(held + "原因：开奖数据库没有在时限内回应（The database did not answer in time: ", 0),
              0u)
        << said;
    EXPECT_EQ(said.find('\n'), std::string::npos) << said;
}

// The server's processes stop after the build's 50th row: the next row waits its time-out and the
// connection goes, with the transaction that held the 50 rows. Once the server goes on, the table holds
// no row, and the red text says so instead of naming the 50th draw.
TEST_F(TrendTablesPostgres, ABuildCutByAStoppedServerSaysOnlyWhatItsTableHolds) {
    PostgresServer& server = SharedPostgres();
    OpenTrendTablesOn(PostgresServer::ConnectionString() + ";Command Timeout=1;Connect Timeout=4");
    if (HasFatalFailure()) return;

    std::unique_ptr<PausedServer> paused;
    {
        [[maybe_unused]] DriverLeaksIgnored ignored;
        BuildWithAtRow(50, [&] { paused = server.Pause(); });
    }
    ASSERT_NE(paused, nullptr);
    EXPECT_FALSE(paused->ResumedEarly());
    paused.reset();

    EXPECT_EQ(RowsOnTheServer("xxtoxx"), 0);
    // The build is named with what its table holds, and the cause that happened, a time-out, once.
    const std::string said =
        Frfx->Lbproblem->GetShowHint() ? Frfx->Lbproblem->GetHint() : Frfx->Lbproblem->GetCaption();
    EXPECT_EQ(said.rfind("走势表没有算完：表里一期也没有（范围到第 " + draws_.back().issue +
                             " 期）。原因：开奖数据库没有在时限内回应（",
                         0),
              0u)
        << said;
    EXPECT_EQ(said.find("连接已断开"), std::string::npos) << said;
    EXPECT_EQ(said.find("原因", said.find("原因") + 1), std::string::npos) << said;
    EXPECT_EQ(said.find('\n'), std::string::npos) << said;
    EXPECT_TRUE(TrendRows().empty());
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
    odbc::EndingWithdrawn();
    EXPECT_FALSE(paused->ResumedEarly());
    paused.reset();
    // The statement's own limit and grace would be 32 s.
    EXPECT_LT(waited, 16);
    const std::string said =
        Frfx->Lbproblem->GetShowHint() ? Frfx->Lbproblem->GetHint() : Frfx->Lbproblem->GetCaption();
    EXPECT_EQ(said.rfind("走势表没有算完：表里一期也没有（范围到第 " + draws_.back().issue +
                             " 期）。原因：程序正在退出，没有再等开奖数据库服务器回答（The wait for the "
                             "database was cut short because the program is ending: ",
                         0),
              0u)
        << said;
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

// 退出系统 during 计算, with a draw pending in 数据维护 and the server stopped as the build commits: the
// build waits its time-out once and ends saying why, then the quit asks about the draw; 是 saves it in the
// same action as the build, so the silent server is not waited for again: the save fails at once, saying
// why, and the program stays.
TEST_F(TrendTablesPostgres, AQuitThatWaitedForABuildOnASilentServerDoesNotWaitForItAgain) {
    PostgresServer& server = SharedPostgres();
    const std::string source = PostgresServer::ConnectionString() + ";Command Timeout=1;Connect Timeout=5";
    OpenTrendTablesAndMaintenanceOn(source);
    if (HasFatalFailure()) return;
    Soon([] {
        Frdatamodify->Edit1->SetText("01 04 12 20 28 33+08");
        Frdatamodify->Tkpdata->Append();
        SendMessage(Frdatamodify->GetHandle(), WM_CLOSE, 0, 0);
    });
    Frmain->ToolButton6Click(nullptr);
    ASSERT_EQ(Frdatamodify->PendingDraws().size(), 1u);

    std::unique_ptr<PausedServer> paused;
    std::string asked, failed;
    std::chrono::steady_clock::time_point yes, told;
    {
        [[maybe_unused]] DriverLeaksIgnored ignored;
        BuildWithAtTenthRow([&] {
            paused = server.Pause();
            AnswerWith(mrYes, asked, yes, [&] { AnswerWith(mrOk, failed, told); });
            Frmain->ToolButton7Click(nullptr);
        });
    }
    ASSERT_NE(paused, nullptr);
    EXPECT_FALSE(paused->ResumedEarly());
    paused.reset();
    EXPECT_EQ(asked.rfind("数据维护中有一行开奖数据尚未保存：", 0), 0u) << asked;
    EXPECT_NE(failed.find("程序没有退出"), std::string::npos) << failed;
    const double saving = std::chrono::duration<double>(told - yes).count();
    // Asked again, the server would be waited for its time-out and the grace after it.
    EXPECT_LT(saving, 1 + 2) << failed;
    EXPECT_FALSE(Application->Terminated());
}

// Clicks that come while the build commits and the server, stopped, holds the commit a second: the
// program reads no input then, and reads them before the page is given back, refused as during the
// build. The mode and the second 0/1/2 group keep what the table was built with, and 清空 leaves it.
TEST_F(TrendTablesPostgres, ClicksWhileTheBuildCommitsOnAStoppedServerAreRefused) {
    PostgresServer& server = SharedPostgres();
    OpenTrendTablesOn(PostgresServer::ConnectionString() + ";Command Timeout=30;Connect Timeout=5");
    if (HasFatalFailure()) return;
    Frfx->Show();
    Application->ProcessMessages();
    ASSERT_TRUE(Frfx->sx3qijechk->GetChecked());
    Frfx->dataRefreshClick(Frfx->dataRefresh); // the view over the build's range
    const std::vector<int32_t> values = ViewValues(Data->tb);
    ASSERT_LE(values.back(), 50) << "the last draw of the range must write the last row";
    const auto whole = std::count_if(values.begin(), values.end(), [](int32_t v) { return v <= 50; });
    const int choice = Frfx->sx6Rad012->GetItemIndex();
    ASSERT_NE(choice, 2);
    std::unique_ptr<PausedServer> paused;
    BuildWithAtRow(whole, [&] {
        paused = server.Pause(1); // goes on by itself a second later, while the commit waits
        ClickMark(Frfx->RwLchk);
        ClickMark(Frfx->sx6Rad012->GetButton(2));
        ClickMark(Frfx->Btclear);
    });
    Application->ProcessMessages(); // what the message loop reads next

    ASSERT_NE(paused, nullptr);
    EXPECT_TRUE(paused->ResumedEarly()) << "the commit did not wait for the stopped server";
    EXPECT_TRUE(Frfx->sx3qijechk->GetChecked());
    EXPECT_FALSE(Frfx->RwLchk->GetChecked());
    EXPECT_EQ(Frfx->sx6Rad012->GetItemIndex(), choice);
    EXPECT_EQ(Frfx->Lbproblem->GetCaption(), "");
    EXPECT_EQ(TrendRows(), ParityRows(values));
}

// 再次计算 writes its stretches while the server is throttled (stopped 600 ms, running 8 ms, over and
// over); 取消 is clicked after the 10th row. The window takes its input between every two rows (a timer set
// after each row is served before the next), the writing stops before the 11th row, and what was written
// is committed and said as stopped short.
TEST_F(TrendTablesPostgres, CancelStopsASearchThatWritesOnAThrottledServer) {
    PostgresServer& server = SharedPostgres();
    OpenTrendTablesOn(PostgresServer::ConnectionString() + ";Command Timeout=4;Connect Timeout=5");
    if (HasFatalFailure()) return;
    Frfx->Show();
    Frfx->BitBtn2Click(Frfx->BitBtn2);
    const std::vector<TMarkedRow> rows = TrendRows();
    Frfx->cxGrid1DBTableView1DblClick(Frfx->cxGrid1);
    ASSERT_TRUE(Frfx->Panel8->GetVisible());
    Application->ProcessMessages();
    const std::vector<TMarkedRow> stretches =
        Stretches(rows, {"bg" + Frfx->zh[1]->GetText(), "bg" + Frfx->zh[0]->GetText()});
    ASSERT_GT(stretches.size(), 20u);

    std::atomic<bool> throttling{true};
    std::thread throttle;
    std::vector<long> servedAfter; // the rows written when each timer set after a row was served
    long written = 0;
    Data->bgzoushiTb->AfterPost = [&](TDataSet*) {
        const long row = ++written;
        if (row == 1)
            throttle = std::thread([&] {
                while (throttling) {
                    {
                        const auto paused = server.Pause(5);
                        std::this_thread::sleep_for(std::chrono::milliseconds(600));
                    }
                    std::this_thread::sleep_for(std::chrono::milliseconds(8));
                }
            });
        Soon([&] { servedAfter.push_back(written); });
        display.Clock().Advance(1);
        if (row == 10) {
            const TRect cancel = Frfx->BitBtn6->GetClientRect();
            display.Click(Frfx->BitBtn6->GetHandle(), cancel.Right / 2, cancel.Bottom / 2);
        }
    };
    Frfx->Button1Click(Frfx->Button1);
    Data->bgzoushiTb->AfterPost = nullptr;
    throttling = false;
    if (throttle.joinable()) throttle.join();

    EXPECT_EQ(written, 10) << "rows written after 取消";
    std::vector<long> everyRow;
    for (long row = 1; row <= 10; ++row)
        everyRow.push_back(row);
    EXPECT_EQ(servedAfter, everyRow) << "the window took its input between every two rows";
    const std::vector<TMarkedRow> kept(stretches.begin(), stretches.begin() + 10);
    EXPECT_EQ(PatternRows(), kept);
    EXPECT_EQ(RowsOnTheServer("bgzoushi"), 10);
    EXPECT_EQ(Frfx->Lbproblem->GetCaption(), "再次计算已取消：表 bgzoushi 只写到第 " + kept.back().Qh +
                                                 " 期，走势表到第 " + rows.back().Qh + " 期。");
    EXPECT_FALSE(Frfx->TrendTableBusy());
}

// The causes a commit that got no answer is said with: the server's answer held back (a silent server),
// and the connection cut once the server answered (its restart or crash, a reset by the network).
const std::string HeldCause = "开奖数据库没有在时限内回应（Whether the changes were saved is not known: "
                              "The database did not answer in time: ";
const std::string CutCause = "与开奖数据库的连接已断开（Whether the changes were saved is not known: "
                             "The connection to the database was lost: ";

// 计算's COMMIT passes a relay that holds back the server's answer, or cuts the connection once the server
// answered: the server stores every row, and the program, given no answer, says that it does not know
// whether the table was stored, not that the build was cut or its table empty. Once the server can be
// reached again, reading the table (the double click that takes its last codes) says what it holds, and
// the grid shows the server's rows.
TEST_F(TrendTablesPostgres, ACommitWhoseAnswerIsHeldBackIsSaidAsUnknown) {
    BuildWithItsCommitUnanswered(&CommitRelay::HoldNextCommitAnswer, HeldCause);
}

TEST_F(TrendTablesPostgres, ACommitCutAfterItWasSentIsSaidAsUnknown) {
    BuildWithItsCommitUnanswered(&CommitRelay::CutAfterNextCommit, CutCause);
}

// 再次计算's COMMIT passes a relay that holds back the server's answer, or cuts the connection once the
// server answered: the server stores every stretch, and the red says that it is not known whether
// bgzoushi was stored, not that it was not written. A double click on the pattern table, whose rows are
// not taken for what the server holds, then reads it from the server and says what it holds.
TEST_F(TrendTablesPostgres, ASearchWhoseCommitAnswerIsHeldBackIsSaidAsUnknown) {
    SearchWithItsCommitUnanswered(&CommitRelay::HoldNextCommitAnswer, HeldCause);
}

TEST_F(TrendTablesPostgres, ASearchWhoseCommitIsCutAfterItWasSentIsSaidAsUnknown) {
    SearchWithItsCommitUnanswered(&CommitRelay::CutAfterNextCommit, CutCause);
}

// The server refuses 再次计算's commit (a check the table's rows meet only at the commit): the red says
// that bgzoushi was not written, not that whether it was is unknown, and the server holds none of its
// rows. Nothing being in doubt, a double click on the pattern table reads nothing and leaves the red.
TEST_F(TrendTablesPostgres, ASearchWhoseCommitTheServerRefusedIsSaidAsNotWritten) {
    OpenTrendTablesOn(PostgresServer::ConnectionString());
    if (HasFatalFailure()) return;
    Frfx->Show();
    ASSERT_GE(BuildAndTakeTheLastCodes().size(), 2u);
    // 再次计算 makes bgzoushi anew: the check comes with each table of that name made from now on.
    TADOConnection administrator(nullptr);
    administrator.SetConnectionString(PostgresServer::ConnectionString());
    administrator.SetLoginPrompt(false);
    administrator.Execute("create function refuse_rows() returns trigger language plpgsql as "
                          "$$ begin raise exception 'the archive refuses the rows'; end $$");
    administrator.Execute(
        "create function check_bgzoushi() returns event_trigger language plpgsql as $$ "
        "declare made record; begin "
        "for made in select * from pg_event_trigger_ddl_commands() loop "
        "if made.object_identity = 'public.bgzoushi' then "
        "create constraint trigger refuse_rows after insert on bgzoushi deferrable initially deferred "
        "for each row execute function refuse_rows(); end if; end loop; end $$");
    administrator.Execute(
        "create event trigger check_bgzoushi on ddl_command_end when tag in ('CREATE TABLE') "
        "execute function check_bgzoushi()");
    TScopeGuard dropped{[&administrator] { administrator.Execute("drop event trigger check_bgzoushi"); }};

    Frfx->Button1Click(Frfx->Button1);
    const std::string said = Said();
    EXPECT_EQ(said.rfind("再次计算没有完成，表 bgzoushi 没有写入：The changes were not saved: ", 0), 0u)
        << said;
    EXPECT_NE(said.find("the archive refuses the rows"), std::string::npos) << said;
    EXPECT_EQ(RowsOnTheServer("bgzoushi"), 0);
    DoubleClickThePatternTable();
    EXPECT_EQ(Said(), said);
}

// After a search that went through, a double click on the pattern table finds nothing in doubt: it reads
// nothing again and says nothing in red.
TEST_F(TrendTablesPostgres, ADoubleClickOnThePatternTableWithNothingInDoubtReadsNothing) {
    OpenTrendTablesOn(PostgresServer::ConnectionString());
    if (HasFatalFailure()) return;
    Frfx->Show();
    const std::vector<TMarkedRow> expected = BuildAndTakeTheLastCodes();
    ASSERT_GE(expected.size(), 2u);
    Frfx->Button1Click(Frfx->Button1);
    ASSERT_EQ(Said(), "");
    ASSERT_EQ(PatternRows(), expected);
    int opened = 0;
    Data->bgzoushiTb->AfterOpen = [&opened](TDataSet*) { ++opened; };
    DoubleClickThePatternTable();
    Data->bgzoushiTb->AfterOpen = nullptr;
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(Said(), "");
}

// The server ends the program's connection while 再次计算 writes its stretches: the red says the table
// was not written and why; the next 再次计算 writes them all, and the red goes.
TEST_F(TrendTablesPostgres, ASearchThatGoesThroughTakesAwayTheRedOfOneThatFailed) {
    OpenTrendTablesOn(PostgresServer::ConnectionString());
    if (HasFatalFailure()) return;
    const std::vector<TMarkedRow> expected = BuildAndTakeTheLastCodes();
    ASSERT_GE(expected.size(), 4u);

    long written = 0;
    Data->bgzoushiTb->AfterPost = [&written](TDataSet*) {
        if (++written != 3) return;
        TADOConnection administrator(nullptr);
        administrator.SetConnectionString(PostgresServer::ConnectionString());
        administrator.SetLoginPrompt(false);
        administrator.Execute("select pg_terminate_backend(pid) from pg_stat_activity "
                              "where pid <> pg_backend_pid() and datname = current_database()");
    };
    {
        [[maybe_unused]] DriverLeaksIgnored ignored;
        Frfx->Button1Click(Frfx->Button1);
    }
    Data->bgzoushiTb->AfterPost = nullptr;
    ASSERT_GE(written, 3);
    const std::string said = Said();
    EXPECT_EQ(said.rfind("再次计算没有完成，表 bgzoushi 没有写入：与开奖数据库的连接已断开", 0), 0u) << said;
    EXPECT_EQ(RowsOnTheServer("bgzoushi"), 0);

    Frfx->Button1Click(Frfx->Button1);
    EXPECT_EQ(Said(), "");
    EXPECT_EQ(PatternRows(), expected);
    EXPECT_EQ(RowsOnTheServer("bgzoushi"), static_cast<int>(expected.size()));
}

} // namespace
} // namespace zorvy::test
