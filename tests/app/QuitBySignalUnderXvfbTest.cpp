// The program on a real X server (Xvfb) through SDL, started as its main starts it and ended by real
// signals, as at logout, Ctrl+C in its terminal or the terminal closing: with a draw pending in 数据维护
// the first signal asks the quit question and a second ends the program without an answer, the draw not
// stored; with nothing pending the first ends it. A signal the program was started with ignored stays
// ignored; one that comes while the program waits on a database server that stopped answering ends that
// wait; once the display has ended, a signal ends the process as it would any other. The stored draws
// are counted afterwards through a connection of the test's own.
#include "app/DataMaintenance.h"
#include "app/MainForm.h"
#include "app/Program.h"
#include "platform/classlib/Forms.h"
#include "platform/classlib/stdctrls/Buttons.h"
#include "platform/classlib/stdctrls/Edits.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ADODataSet.h"
#include "platform/win/Timers.h"
#include "tests/app/QuitFixture.h"
#include "tests/support/DrawDatabase.h"
#include "tests/support/Draws.h"
#include "tests/support/PostgresServer.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>

// Xlib's macros would clash with the test framework's names, so the session (which brings it) comes last.
#include "tests/app/ProgramProcess.h"
#include "tests/platform/display/XvfbSession.h"

namespace zorvy::test {
namespace {

// The answer a byte from the test gives the quit question: the button it stands for is clicked.
TModalResult AnswerFor(char byte) {
    return byte == 'y' ? mrYes : byte == 'n' ? mrNo : mrCancel;
}

// How the program is started, what it does once its loop runs, and after.
struct TRun {
    bool pending = false; // the next Tekpa draw appended in 数据维护 and left there
    std::string drawSource = {}; // 数据维护's database; empty: the program's own
    int ignored = 0; // a signal the program starts with ignored, as under nohup; 0: none
    bool waitAfter = false; // the process waits for signals once the program's display has ended
};

// The program runs in a process of its own started from this test program's file, which sees this
// variable (the descriptors it writes to and reads from, then the run) and runs the program alone: a
// process forked from the test's would inherit the state of threads it does not have.
constexpr const char* ProgramVariable = "ZORVY_TEST_PROGRAM";

std::string VariableFor(const TRun& run, int ready, int answers) {
    return std::to_string(ready) + " " + std::to_string(answers) + " " + (run.pending ? "1" : "0") + " " +
           (run.waitAfter ? "1" : "0") + " " + run.drawSource;
}

// The program as its main starts it, on the display the environment names; once its loop runs, 数据维护
// is opened, the next Tekpa draw appended when `run.pending`, and the window closed; then `ready` gets
// a byte 'r'. A byte read from `answers` while a question is in front answers it, as a click on its
// button would. With `run.waitAfter`, `ready` gets 'e' once the display has ended, and the process
// waits for what signals do to it.
int RunTheProgram(const TRun& run, int ready, int answers) {
    const int code = RunOnDesktop("zorvy", [&run, ready, answers] {
        CreateWindows();
        if (!Frmain->StartupProblems().empty()) return 3;
        if (!run.drawSource.empty())
            for (TADOConnection* connection : {Frdatamodify->Connet, Frdatamodify->LQconnet})
                connection->SetConnectionString(run.drawSource);
        SetTimer(0, 1, 50, [&run, ready](HWND, UINT, std::uintptr_t id, std::uint64_t) {
            KillTimer(0, id);
            SetTimer(0, 2, 50, [&run](HWND, UINT, std::uintptr_t inner, std::uint64_t) {
                KillTimer(0, inner);
                Frdatamodify->Edit1->SetText("01 04 12 20 28 33+08");
                if (run.pending) Frdatamodify->Tkpdata->Append();
                Frdatamodify->Close();
            });
            Frmain->ToolButton6Click(nullptr);
            [[maybe_unused]] const ssize_t written = write(ready, "r", 1);
        });
        SetTimer(0, 3, 50, [answers](HWND, UINT, std::uintptr_t, std::uint64_t) {
            TCustomForm* box = Screen->GetActiveForm();
            char byte = 0;
            if (!box || box == Frmain || read(answers, &byte, 1) != 1) return;
            for (int i = 0; i < box->GetComponentCount(); ++i)
                if (auto* button = dynamic_cast<TButton*>(box->GetComponent(i)))
                    if (button->ModalResult == AnswerFor(byte)) return button->Click();
        });
        Application->Run();
        return 0;
    });
    if (!run.waitAfter) return code;
    [[maybe_unused]] const ssize_t written = write(ready, "e", 1);
    for (;;)
        pause();
}

[[maybe_unused]] auto* const program = ::testing::AddGlobalTestEnvironment(
    new TProgramWhenStartedForIt(ProgramVariable, [](std::istringstream& words) {
        int ready = -1, answers = -1;
        TRun run;
        words >> ready >> answers >> run.pending >> run.waitAfter >> std::ws;
        std::getline(words, run.drawSource);
        return RunTheProgram(run, ready, answers);
    }));

// The viewable window whose title (_NET_WM_NAME, UTF-8) is `title`, or 0.
Window FindTitled(Display* d, Window w, const std::string& title) {
    const Atom name = XInternAtom(d, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(d, "UTF8_STRING", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* value = nullptr;
    if (XGetWindowProperty(d, w, name, 0, 1024, False, utf8, &type, &format, &count, &after, &value) == Success &&
        value) {
        const bool match = std::string(reinterpret_cast<char*>(value), count) == title;
        XFree(value);
        if (match && Viewable(d, w)) return w;
    }
    Window root, parent, *children = nullptr;
    unsigned n = 0;
    if (!XQueryTree(d, w, &root, &parent, &children, &n)) return 0;
    Window found = 0;
    for (unsigned i = 0; i < n && !found; ++i)
        found = FindTitled(d, children[i], title);
    if (children) XFree(children);
    return found;
}

class QuitBySignalUnderXvfb : public ::testing::Test {
  protected:
    void SetUp() override {
        TADOConnection connection(nullptr);
        connection.SetConnectionString(DrawDatabase::ConnectionString());
        connection.SetLoginPrompt(false);
        ImportDraws(connection, QuitDrawTable());
    }

    // Starts the program in a child on its own Xvfb, its stderr kept in a file, and waits until 数据维护
    // has been used and closed.
    void Start(const TRun& run) {
        ASSERT_TRUE(server_) << "Xvfb is not on the PATH or did not start (scripts/setup.sh installs the xvfb package)";
        ASSERT_TRUE(
            program_.Start({.display = server_.Name(),
                            .configHome = config_.Path(),
                            .variableName = ProgramVariable,
                            .filter = "QuitBySignalUnderXvfb.*",
                            .ignoredSignal = run.ignored},
                           [&run](int ready, int answers) { return VariableFor(run, ready, answers); }));
        // Generous: the program starts under the sanitizers on a busy machine.
        ASSERT_NO_FATAL_FAILURE(program_.ExpectSaid('r', 120))
            << "the program did not open and close 数据维护";
        XSetErrorHandler(&IgnoreXErrors);
        if (display_) XCloseDisplay(display_);
        display_ = XOpenDisplay(server_.Name().c_str());
        ASSERT_NE(display_, nullptr);
    }

    void TearDown() override {
        if (display_) XCloseDisplay(display_);
    }

    // Only to the program: a process that ended already has no id left (and 0 would signal the group).
    void Signal(int signal = SIGTERM) {
        if (program_.Pid() > 0) kill(program_.Pid(), signal);
    }

    // The question on the screen answered: 'y' 是, 'n' 否, 'c' 取消.
    void Answer(char byte) { ASSERT_TRUE(program_.Ask(byte)); }

    bool Asking() { return FindTitled(display_, DefaultRootWindow(display_), "喂？") != 0; }

    void ForgetTheAppendedDraw() {
        TADOConnection connection(nullptr);
        connection.SetConnectionString(DrawDatabase::ConnectionString());
        connection.SetLoginPrompt(false);
        connection.Execute("delete from LotteryIssue where Issue='2008141'");
    }

    std::vector<std::string> StoredIssues() {
        TADOConnection connection(nullptr);
        connection.SetConnectionString(DrawDatabase::ConnectionString());
        connection.SetLoginPrompt(false);
        TADOQuery query(nullptr);
        query.SetConnection(&connection);
        query.SetSQLText("select Issue from LotteryIssue where LotteryID=3508 order by Issue");
        query.Open();
        std::vector<std::string> issues;
        for (; !query.GetEof(); query.Next())
            issues.push_back(query.FieldByName("Issue")->GetAsString());
        return issues;
    }

    DrawDatabase database_{DrawDatabase::Empty};
    TempFolder config_;
    TXvfb server_;
    TProgramRun program_{config_.Path() + "/stderr"};
    Display* display_ = nullptr;
};

TEST_F(QuitBySignalUnderXvfb, WithADrawPendingTheFirstSignalAsksAndASecondEndsWithoutStoringIt) {
    ASSERT_NO_FATAL_FAILURE(Start({.pending = true}));
    Signal();
    EXPECT_TRUE(WaitFor([&] { return Asking(); })) << "no quit question on the screen";
    EXPECT_FALSE(program_.Ended()) << "the program ended without an answer";
    Signal();
    const std::optional<int> status = program_.EndedWithin(30);
    ASSERT_TRUE(status) << "a second signal did not end the program";
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << *status;
    EXPECT_EQ(StoredIssues(), StoredBefore);
}

TEST_F(QuitBySignalUnderXvfb, WithNothingPendingTheSignalEndsTheProgramWithoutAQuestion) {
    ASSERT_NO_FATAL_FAILURE(Start({}));
    Signal();
    const std::optional<int> status = program_.EndedWithin(30);
    ASSERT_TRUE(status) << "the signal did not end the program";
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << *status;
    EXPECT_EQ(StoredIssues(), StoredBefore);
}

// Every signal a desktop session ends a program with, the terminal's hang-up among them, asks about the
// pending draw; 取消 keeps the program and the next signal asks again; 是 stores the draw and the
// program ends as well as it ended: status 0, nothing on stderr. Run after run: the end once raced the
// display server's last word about the question's window.
TEST_F(QuitBySignalUnderXvfb, EachSignalAsksAndYesStoresTheDrawEndingWithStatusZeroAndNothingSaid) {
    for (const int signal : {SIGHUP, SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(strsignal(signal));
        ASSERT_NO_FATAL_FAILURE(Start({.pending = true}));
        Signal(signal);
        ASSERT_TRUE(WaitFor([&] { return Asking(); })) << "no quit question on the screen";
        Answer('c');
        ASSERT_TRUE(WaitFor([&] { return !Asking(); })) << "取消 left the question";
        EXPECT_FALSE(program_.Ended()) << "取消 ended the program";
        Signal(signal);
        ASSERT_TRUE(WaitFor([&] { return Asking(); })) << "the next signal did not ask again";
        Answer('y');
        const std::optional<int> status = program_.EndedWithin(30);
        ASSERT_TRUE(status) << "是 did not end the program";
        EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << *status;
        EXPECT_EQ(program_.Stderr(), "");
        EXPECT_EQ(StoredIssues(), StoredWithTheRow);
        ForgetTheAppendedDraw();
    }
}

// Started with the terminal's hang-up ignored (nohup, a script's background job), the program keeps it
// ignored: a SIGTERM just after it asks the quit question as a first request, and 取消 keeps the program
// (taken as two requests, the pair would have ended it).
TEST_F(QuitBySignalUnderXvfb, ASignalIgnoredAtStartStaysIgnored) {
    ASSERT_NO_FATAL_FAILURE(Start({.pending = true, .ignored = SIGHUP}));
    Signal(SIGHUP);
    Signal(SIGTERM);
    ASSERT_TRUE(WaitFor([&] { return Asking(); })) << "no quit question on the screen";
    Answer('c');
    ASSERT_TRUE(WaitFor([&] { return !Asking(); })) << "取消 left the question";
    EXPECT_FALSE(program_.Ended()) << "the hang-up was heard";
    Signal(SIGTERM);
    Answer('n');
    const std::optional<int> status = program_.EndedWithin(30);
    ASSERT_TRUE(status) << "否 did not end the program";
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << HowItEnded(*status);
    EXPECT_EQ(StoredIssues(), StoredBefore);
}

// 是 to the quit question saves the draw on a database server that then stopped answering, the
// statement's limit a minute: a second signal cuts that wait short, and the program ends within
// seconds, without the draw.
TEST_F(QuitBySignalUnderXvfb, ASignalWhileASaveWaitsOnAStoppedServerEndsTheWaitAndTheProgram) {
    PostgresServer& server = SharedPostgres();
    server.Reset();
    {
        TADOConnection connection(nullptr);
        connection.SetConnectionString(PostgresServer::ConnectionString());
        connection.SetLoginPrompt(false);
        ImportDraws(connection, QuitDrawTable());
    }
    ASSERT_NO_FATAL_FAILURE(
        Start({.pending = true, .drawSource = PostgresServer::ConnectionString() + ";Command Timeout=60"}));
    Signal();
    ASSERT_TRUE(WaitFor([&] { return Asking(); })) << "no quit question on the screen";
    const std::unique_ptr<PausedServer> paused = server.Pause();
    Answer('y');
    // Well after the save's statement has gone to the stopped server.
    std::this_thread::sleep_for(std::chrono::seconds(2));
    ASSERT_FALSE(program_.Ended()) << "the save did not wait for the stopped server";
    Signal();
    const std::optional<int> status = program_.EndedWithin(20);
    EXPECT_FALSE(paused->ResumedEarly());
    ASSERT_TRUE(status) << "the program still waits for the server";
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << HowItEnded(*status);
}

// Once the program's display has ended (the program on its way out), a signal does to the process what
// it does to any other: it ends it, instead of being taken as a request nobody is left to hear.
TEST_F(QuitBySignalUnderXvfb, ASignalAfterTheDisplayEndedEndsTheProcess) {
    for (const int signal : {SIGHUP, SIGTERM}) {
        SCOPED_TRACE(strsignal(signal));
        ASSERT_NO_FATAL_FAILURE(Start({.waitAfter = true}));
        Signal(SIGTERM);
        ASSERT_NO_FATAL_FAILURE(program_.ExpectSaid('e', 30));
        Signal(signal);
        const std::optional<int> status = program_.EndedWithin(10);
        ASSERT_TRUE(status) << "the signal was swallowed";
        EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == signal) << HowItEnded(*status);
    }
}

} // namespace
} // namespace zorvy::test
