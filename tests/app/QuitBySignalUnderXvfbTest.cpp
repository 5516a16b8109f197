// The program on a real X server (Xvfb) through SDL, ended by real signals, as at logout, Ctrl+C in its
// terminal or the terminal closing: with a draw pending in 数据维护 the first signal asks the quit
// question and a second ends the program without an answer, the draw not stored; with nothing pending
// the first ends it. The stored draws are counted afterwards through a connection of the test's own.
#include "app/ControlUnits.h"
#include "app/DataMaintenance.h"
#include "app/MainForm.h"
#include "app/Program.h"
#include "platform/classlib/Forms.h"
#include "platform/classlib/stdctrls/Buttons.h"
#include "platform/classlib/stdctrls/Edits.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ADODataSet.h"
#include "platform/display/SdlDisplay.h"
#include "platform/win/Timers.h"
#include "tests/app/QuitFixture.h"
#include "tests/support/DrawDatabase.h"
#include "tests/support/Draws.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>

#include <csignal>
#include <cstring>
#include <fstream>
#include <sstream>

// Xlib's macros would clash with the test framework's names, so the session (which brings it) comes last.
#include "tests/platform/display/XvfbSession.h"

namespace zorvy::test {
namespace {

// The answer a byte from the test gives the quit question: the button it stands for is clicked.
TModalResult AnswerFor(char byte) {
    return byte == 'y' ? mrYes : byte == 'n' ? mrNo : mrCancel;
}

// The program as its main runs it, on the display the environment names; once its loop runs, 数据维护
// is opened, the next Tekpa draw appended when `pending`, and the window closed; then `ready` gets a byte.
// A byte read from `answers` while a question is in front answers it, as a click on its button would.
int RunTheProgram(bool pending, int ready, int answers) {
    TSdlDisplay display;
    InitializeForms();
    InitializeControlUnits();
    Application->Title = "Zorvy";
    CreateWindows();
    if (!Frmain->StartupProblems().empty()) return 3;
    SetTimer(0, 1, 50, [pending, ready](HWND, UINT, std::uintptr_t id, std::uint64_t) {
        KillTimer(0, id);
        SetTimer(0, 2, 50, [pending](HWND, UINT, std::uintptr_t inner, std::uint64_t) {
            KillTimer(0, inner);
            Frdatamodify->Edit1->SetText("01 04 12 20 28 33+08");
            if (pending) Frdatamodify->Tkpdata->Append();
            Frdatamodify->Close();
        });
        Frmain->ToolButton6Click(nullptr);
        [[maybe_unused]] const ssize_t written = write(ready, "1", 1);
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
    FinalizeForms();
    FinalizeControlUnits();
    return 0;
}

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
    void Start(bool pending) {
        ASSERT_TRUE(server_) << "Xvfb is not on the PATH or did not start (scripts/setup.sh installs the xvfb package)";
        int ready[2], answers[2];
        ASSERT_EQ(pipe(ready), 0);
        ASSERT_EQ(pipe(answers), 0);
        program_ = TChildProcess(fork());
        if (program_.Pid() == 0) {
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            setenv("DISPLAY", server_.Name().c_str(), 1);
            setenv("SDL_VIDEODRIVER", "x11", 1);
            setenv("XDG_CONFIG_HOME", config_.Path().c_str(), 1);
            close(ready[0]);
            close(answers[1]);
            fcntl(answers[0], F_SETFL, O_NONBLOCK);
            if (const int err = open(StderrFile().c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600); err >= 0)
                dup2(err, STDERR_FILENO);
            try {
                _exit(RunTheProgram(pending, ready[1], answers[0]));
            } catch (...) {
                _exit(ChildRaised);
            }
        }
        close(ready[1]);
        close(answers[0]);
        if (answers_ >= 0) close(answers_);
        answers_ = answers[1];
        pollfd wait{ready[0], POLLIN, 0};
        // Generous: the program starts under the sanitizers on a busy machine.
        const bool started = poll(&wait, 1, 120000) == 1 && (wait.revents & POLLIN);
        close(ready[0]);
        ASSERT_TRUE(started) << "the program did not open and close 数据维护";
        XSetErrorHandler(&IgnoreXErrors);
        if (display_) XCloseDisplay(display_);
        display_ = XOpenDisplay(server_.Name().c_str());
        ASSERT_NE(display_, nullptr);
    }

    void TearDown() override {
        if (display_) XCloseDisplay(display_);
        if (answers_ >= 0) close(answers_);
    }

    // Only to the program: a process that ended already has no id left (and 0 would signal the group).
    void Signal(int signal = SIGTERM) {
        if (program_.Pid() > 0) kill(program_.Pid(), signal);
    }

    // The question on the screen answered: 'y' 是, 'n' 否, 'c' 取消.
    void Answer(char byte) { ASSERT_EQ(write(answers_, &byte, 1), 1); }

    std::string StderrFile() const { return config_.Path() + "/stderr"; }
    std::string Stderr() const {
        std::ifstream file(StderrFile());
        std::ostringstream text;
        text << file.rdbuf();
        return text.str();
    }

    bool Asking() { return FindTitled(display_, DefaultRootWindow(display_), "喂？") != 0; }

    // The wait status once the program ended within `seconds`; nothing when it still runs.
    std::optional<int> EndedWithin(int seconds) {
        for (int i = 0; i < seconds * 20; ++i) {
            if (const auto status = program_.Ended()) return status;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return program_.Ended();
    }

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
    TChildProcess program_;
    Display* display_ = nullptr;
    int answers_ = -1; // the write end of the child's answers
};

TEST_F(QuitBySignalUnderXvfb, WithADrawPendingTheFirstSignalAsksAndASecondEndsWithoutStoringIt) {
    Start(true);
    Signal();
    EXPECT_TRUE(WaitFor([&] { return Asking(); })) << "no quit question on the screen";
    EXPECT_FALSE(program_.Ended()) << "the program ended without an answer";
    Signal();
    const std::optional<int> status = EndedWithin(30);
    ASSERT_TRUE(status) << "a second signal did not end the program";
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << *status;
    EXPECT_EQ(StoredIssues(), StoredBefore);
}

TEST_F(QuitBySignalUnderXvfb, WithNothingPendingTheSignalEndsTheProgramWithoutAQuestion) {
    Start(false);
    Signal();
    const std::optional<int> status = EndedWithin(30);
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
        Start(true);
        Signal(signal);
        ASSERT_TRUE(WaitFor([&] { return Asking(); })) << "no quit question on the screen";
        Answer('c');
        ASSERT_TRUE(WaitFor([&] { return !Asking(); })) << "取消 left the question";
        EXPECT_FALSE(program_.Ended()) << "取消 ended the program";
        Signal(signal);
        ASSERT_TRUE(WaitFor([&] { return Asking(); })) << "the next signal did not ask again";
        Answer('y');
        const std::optional<int> status = EndedWithin(30);
        ASSERT_TRUE(status) << "是 did not end the program";
        EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << *status;
        EXPECT_EQ(Stderr(), "");
        EXPECT_EQ(StoredIssues(), StoredWithTheRow);
        ForgetTheAppendedDraw();
    }
}

} // namespace
} // namespace zorvy::test
