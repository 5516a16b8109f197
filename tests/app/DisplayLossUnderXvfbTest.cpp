// The program on a real X server (Xvfb), with and without a window manager (openbox), started as its main
// starts it; the server then ends beneath it, as at logout or when a remote display's link drops, in
// each state a user may leave it in: idle, a window open, a box, a question, a save waiting on a
// database server that stopped answering, a paste waiting on a program that never answers, 计算 over
// every combination, a trend table's build, a print over a PDF. Each time the program ends within 2 s of
// the server, with status 1 and no signal, saying so on one line of stderr (and naming a draw left
// pending in 数据维护: not stored, nobody having answered, or its save cut by the ending; not known to be
// stored when the save's commit went unanswered), and the draws stored, and the PDF, stay as they were
// (but for a commit the server carried out), and no temporary file of the program's is left. A save
// writing into a file itself, slowed down, ends whole before the program does; a connection closed by
// another program (as xkill closes it) while the server runs on is said to be that.
#include "app/AnalysisForm.h"
#include "app/DataMaintenance.h"
#include "app/MainForm.h"
#include "app/Program.h"
#include "app/Results.h"
#include "app/TrendForm.h"
#include "controls/editors/buttons/PushButton.h"
#include "controls/editors/popup/ComboBox.h"
#include "datamodule/DataModule.h"
#include "platform/classlib/Forms.h"
#include "platform/classlib/stdctrls/ButtonGroup.h"
#include "platform/classlib/stdctrls/Buttons.h"
#include "platform/classlib/stdctrls/ComboBoxes.h"
#include "platform/classlib/stdctrls/Edits.h"
#include "platform/classlib/stdctrls/Memo.h"
#include "platform/classlib/stdctrls/StatusBar.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ADODataSet.h"
#include "platform/win/Input.h"
#include "platform/win/Timers.h"
#include "platform/win/VirtualKeys.h"
#include "tests/app/QuitFixture.h"
#include "tests/support/CommitRelay.h"
#include "tests/support/DrawDatabase.h"
#include "tests/support/Draws.h"
#include "tests/support/PostgresServer.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

// Xlib's macros would clash with the test framework's names, so the session (which brings it) comes last.
#include "tests/app/ProgramProcess.h"
#include "tests/platform/display/WindowManagerSession.h"

namespace zorvy::test {
namespace {

constexpr const char* ProgramVariable = "ZORVY_TEST_DISPLAY_LOSS_PROGRAM";

void Say(int ready, char byte) {
    [[maybe_unused]] const ssize_t written = write(ready, &byte, 1);
}

// A ticket line of the long lists the steps make.
constexpr const char* Ticket = "02 05 10 27 29 33    1";
constexpr int LongList = 100000;

// The PDF a print of the program's is to replace: in its settings folder, which the test made for it.
std::string PrintedPdf() {
    const char* folder = std::getenv("XDG_CONFIG_HOME");
    return std::string(folder ? folder : ".") + "/tickets.pdf";
}

// 打印结果 of `tickets` tickets to PrintedPdf() as a user answers its windows: the blue ball as offered,
// the print dialog to a file, the file's name, 是 to replacing it; `ready` gets 'P' once the print runs.
void PrintManyTickets(int ready, int tickets) {
    for (int i = 0; i < tickets; ++i)
        Frmain->Memo1->GetLines()->Add(Ticket);
    SetTimer(0, 0, 50,
             [ready, answered = std::string()](HWND, UINT, std::uintptr_t id, std::uint64_t) mutable {
                 TCustomForm* front = Screen->GetActiveForm();
                 if (front == Frmain) {
                     if (Frmain->StatusBar1->GetPanels()->GetItem(2)->GetText().rfind("正在打印", 0) != 0)
                         return;
                     KillTimer(0, id);
                     return Say(ready, 'P');
                 }
                 // Each window has a caption of its own; a key sent to it may still be on its way.
                 if (!front || front->GetCaption() == answered) return;
                 answered = front->GetCaption();
                 if (auto* toFile = dynamic_cast<TCheckBox*>(front->FindComponent("ToFileBox")))
                     toFile->SetChecked(true);
                 if (auto* name = dynamic_cast<TEdit*>(front->FindComponent("NameEdit")))
                     name->SetText(PrintedPdf());
                 for (int i = 0; i < front->GetComponentCount(); ++i)
                     if (auto* button = dynamic_cast<TButton*>(front->GetComponent(i)))
                         if (button->ModalResult == mrYes) return button->Click();
                 InjectKey(VK_RETURN, true);
                 InjectKey(VK_RETURN, false);
             });
    Frmain->ToolButton8Click(nullptr);
}

// The results file a save writes into: in the settings folder, which the test made for it.
std::string SavedResults() {
    const char* folder = std::getenv("XDG_CONFIG_HOME");
    return std::string(folder ? folder : ".") + "/results.txt";
}

// `ready` gets `byte` once a window other than the main window and 数据维护 is the active one (a box).
void SayWhenABoxIsUp(int ready, char byte) {
    SetTimer(0, 0, 50, [ready, byte](HWND, UINT, std::uintptr_t id, std::uint64_t) {
        TCustomForm* front = Screen->GetActiveForm();
        if (!front || front == Frmain || front == Frdatamodify) return;
        KillTimer(0, id);
        Say(ready, byte);
    });
}

// The steps the test asks for, one byte each; `ready` gets the same byte once the step is done.
void Step(char byte, int ready) {
    switch (byte) {
    case 'a': // 数据分析
        Frmain->ToolButton9Click(nullptr);
        return Say(ready, 'a');
    case 'm': // 数据维护, from the main window's tool bar; the step ends when it closes
        SetTimer(0, 0, 50, [ready](HWND, UINT, std::uintptr_t id, std::uint64_t) {
            if (Screen->GetActiveForm() != Frdatamodify) return;
            KillTimer(0, id);
            Say(ready, 'm');
        });
        SetActiveWindow(Frmain->GetHandle());
        return Frmain->ToolButton6Click(nullptr);
    case 'p': // the next draw appended in 数据维护 and left pending
        Frdatamodify->Edit1->SetText("01 04 12 20 28 33+08");
        Frdatamodify->Tkpdata->Append();
        return Say(ready, 'p');
    case 'b': // a badly formed 最后开奖码 and Return: the box that refuses it opens over 数据维护
        Frdatamodify->Edit1->SetFocus();
        Frdatamodify->Edit1->SetText("01 02 03");
        SayWhenABoxIsUp(ready, 'b');
        InjectKey(VK_RETURN, true);
        return InjectKey(VK_RETURN, false);
    case 'q': // 退出系统: "你真要退出吗？"
        SayWhenABoxIsUp(ready, 'q');
        return Frmain->ToolButton7Click(nullptr);
    case 'y': // 是 to the question in front
        if (TCustomForm* box = Screen->GetActiveForm())
            for (int i = 0; i < box->GetComponentCount(); ++i)
                if (auto* button = dynamic_cast<TButton*>(box->GetComponent(i)))
                    if (button->ModalResult == mrYes) return button->Click();
        return;
    case 'f': // 计算 over every combination: the step is done while it runs
        // The timer is due before the run starts, so the run's first look at its messages fires it,
        // however fast the machine; the run is then held there, handling messages as it does between
        // blocks, until the display's end ends the program.
        SetTimer(0, 0, 1, [ready](HWND, UINT, std::uintptr_t id, std::uint64_t) {
            KillTimer(0, id);
            if (Frmain->Btfilter->GetEnabled()) return Say(ready, 'F');
            Say(ready, 'f');
            for (;;)
                Application->HandleMessage();
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        return Frmain->BtfilterClick(Frmain->Btfilter);
    case 't': // 数据分析's trend table of parity built by 计算: the step is done at its tenth row
        Frfx->ButtonGroup1->ClickItem(7);
        Frtb->ComboBox1->SetItemIndex(3);
        Frtb->ComboBox1Change(Frtb->ComboBox1);
        Frfx->btNewzoushiClick(Frfx->btNewzoushi);
        Data->xxtoxxTb->AfterPost = [ready, rows = 0](TDataSet*) mutable {
            if (++rows == 10) Say(ready, 't');
        };
        return Frfx->BitBtn2Click(Frfx->BitBtn2);
    case 'P': // a long print over an existing PDF: the step is done while it runs
        return PrintManyTickets(ready, LongList);
    case 'S': // a long list saved as 保存结果 saves it once its dialog is answered; 's' comes before the save
        for (int i = 0; i < LongList; ++i)
            Frmain->Memo1->GetLines()->Add(Ticket);
        Say(ready, 's');
        SaveResultFile(SavedResults(), *Frmain->Memo1->GetLines());
        return Say(ready, 'S');
    case 'v': // Ctrl+V in 最后开奖码: the paste waits for the clipboard's owner
        Frdatamodify->Edit1->SetFocus();
        Say(ready, 'v');
        InjectKey(VK_CONTROL, true);
        InjectKey('V', true);
        InjectKey('V', false);
        return InjectKey(VK_CONTROL, false);
    default:
        return;
    }
}

// The program as its main starts it, 数据维护 on `drawSource` when one is given; `ready` gets 'r' once
// its loop runs, then a byte for each step read from `commands`.
int RunTheProgram(int ready, int commands, const std::string& drawSource) {
    return RunOnDesktop("zorvy", [ready, commands, &drawSource] {
        CreateWindows();
        if (!Frmain->StartupProblems().empty()) return 3;
        if (!drawSource.empty())
            for (TADOConnection* connection : {Frdatamodify->Connet, Frdatamodify->LQconnet})
                connection->SetConnectionString(drawSource);
        SetTimer(0, 0, 50, [ready](HWND, UINT, std::uintptr_t id, std::uint64_t) {
            KillTimer(0, id);
            Say(ready, 'r');
        });
        SetTimer(0, 0, 50, [ready, commands](HWND, UINT, std::uintptr_t, std::uint64_t) {
            char byte = 0;
            if (read(commands, &byte, 1) == 1) Step(byte, ready);
        });
        Application->Run();
        return 0;
    });
}

[[maybe_unused]] auto* const program = ::testing::AddGlobalTestEnvironment(
    new TProgramWhenStartedForIt(ProgramVariable, [](std::istringstream& words) {
        int ready = -1, commands = -1;
        std::string drawSource;
        words >> ready >> commands >> std::ws;
        std::getline(words, drawSource);
        return RunTheProgram(ready, commands, drawSource);
    }));

// Another program holding the clipboard that never answers a request for it: a process of its own, on
// its own connection, which goes with the server.
class TSilentClipboardOwner {
  public:
    explicit TSilentClipboardOwner(const std::string& display) {
        int said[2];
        if (pipe(said) != 0) return;
        process_ = TChildProcess(fork());
        if (process_.Pid() == 0) {
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            Display* d = XOpenDisplay(display.c_str());
            if (!d) _exit(1);
            const Window w = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
            const Atom clipboard = XInternAtom(d, "CLIPBOARD", False);
            XSetSelectionOwner(d, clipboard, w, CurrentTime);
            const char owns = XGetSelectionOwner(d, clipboard) == w ? 'o' : 'n';
            [[maybe_unused]] const ssize_t written = write(said[1], &owns, 1);
            for (;;)
                pause();
        }
        close(said[1]);
        char owns = 0;
        owns_ = read(said[0], &owns, 1) == 1 && owns == 'o';
        close(said[0]);
    }
    bool Owns() const { return owns_; }

  private:
    TChildProcess process_;
    bool owns_ = false;
};

// The temporary files of the program's left in a folder.
std::vector<std::string> TemporariesIn(const std::string& folder) {
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (const std::string name = entry.path().filename().string();
            name.find(".zorvy-") != std::string::npos)
            left.push_back(name);
    return left;
}

std::string Content(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

// A window the process `pid` made (it names its process, _NET_WM_PID), or 0.
Window WindowOf(Display* d, Window w, pid_t pid) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const bool its = XGetWindowProperty(d, w, XInternAtom(d, "_NET_WM_PID", False), 0, 1, False, XA_CARDINAL,
                                        &type, &format, &count, &after, &data) == Success &&
                     data && count == 1 &&
                     *reinterpret_cast<unsigned long*>(data) == static_cast<unsigned long>(pid);
    if (data) XFree(data);
    if (its) return w;
    Window root, parent, *children = nullptr;
    unsigned n = 0;
    if (!XQueryTree(d, w, &root, &parent, &children, &n)) return 0;
    Window found = 0;
    for (unsigned i = 0; i < n && !found; ++i)
        found = WindowOf(d, children[i], pid);
    if (children) XFree(children);
    return found;
}

bool FindTitled(Display* d, Window w, const std::string& title) {
    if (TitleOf(d, w) == title && Viewable(d, w)) return true;
    Window root, parent, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(d, w, &root, &parent, &children, &count)) return false;
    bool found = false;
    for (unsigned i = 0; i < count && !found; ++i)
        found = FindTitled(d, children[i], title);
    if (children) XFree(children);
    return found;
}

// A state the program is brought to before its server ends: the steps asked in order, each awaited.
struct TState {
    const char* name;
    std::string steps;
    bool pending = false;     // a draw is pending in 数据维护: the line names it as not stored
    bool signalFirst = false; // SIGTERM after the steps: the quit question about the pending draw
    bool onPostgres = false;  // 数据维护 on PostgreSQL, which stops before 是 saves the pending draw
    bool paste = false;       // a paste waits on a clipboard owner that never answers
    bool realDraws = false;   // the 3,493 real draws, enough for a build that lasts
    bool print = false;       // a print replaces a PDF that is there: it stays as it was
    bool commitHeld = false;  // on PostgreSQL, the server's answer to the save's COMMIT is held back instead
};

const TState States[] = {
    {"Idle", ""},
    {"AnalysisWindow", "a"},
    {"DataMaintenance", "m"},
    {"PendingDraw", "mp", true},
    {"BoxOverDataMaintenance", "mpb", true},
    {"QuitQuestion", "q"},
    {"PendingDrawQuestionAfterSigterm", "mp", true, true},
    {"SaveWaitingOnAStoppedServer", "mp", true, true, true},
    {"SaveWhoseCommitIsNotAnswered", "mp", true, true, true, false, false, false, true},
    {"PasteWaitingOnASilentOwner", "mv", false, false, false, true},
    {"FilterRun", "f"},
    {"TrendTableBuild", "at", false, false, false, false, true},
    {"PrintOverAPdf", "P", false, false, false, false, false, true},
};

struct TCase {
    TState state;
    bool windowManager;
};

std::string NameOf(const TCase& c) {
    return std::string(c.state.name) + (c.windowManager ? "UnderOpenbox" : "WithoutAWindowManager");
}

void PrintTo(const TCase& c, std::ostream* out) {
    *out << NameOf(c);
}

class DisplayLossUnderXvfb : public ::testing::TestWithParam<TCase> {
  protected:
    void SetUp() override {
        if (GetParam().state.realDraws) return;
        TADOConnection connection(nullptr);
        connection.SetConnectionString(DrawDatabase::ConnectionString());
        connection.SetLoginPrompt(false);
        ImportDraws(connection, QuitDrawTable());
    }

    // Whether a window titled `title` is on the screen; asked through a connection closed at once, so
    // that none of the test's own is open when the server ends.
    bool Showing(const std::string& title) {
        Display* d = XOpenDisplay(server_->Name().c_str());
        if (!d) return false;
        XSetErrorHandler(&IgnoreXErrors);
        const bool found = FindTitled(d, DefaultRootWindow(d), title);
        XCloseDisplay(d);
        return found;
    }

    static std::vector<std::string> StoredIssues(const std::string& source) {
        TADOConnection connection(nullptr);
        connection.SetConnectionString(source);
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

    // What SQLite finds when it checks the database file whole, a build's rows rolled back first.
    static std::string IntegrityOf(const std::string& source) {
        TADOConnection connection(nullptr);
        connection.SetConnectionString(source);
        connection.SetLoginPrompt(false);
        TADOQuery query(nullptr);
        query.SetConnection(&connection);
        query.SetSQLText("pragma integrity_check");
        query.Open();
        return query.GetEof() ? std::string() : query.GetFields().GetField(0)->GetAsString();
    }

    DrawDatabase database_{GetParam().state.realDraws ? DrawDatabase::RealDraws : DrawDatabase::Empty};
    TempFolder config_;
    std::unique_ptr<TXvfb> server_ = std::make_unique<TXvfb>("1024x768");
    TProgramRun program_{config_.Path() + "/stderr"};
};

TEST_P(DisplayLossUnderXvfb, TheProgramEndsWithStatusOneAndALineTheDrawsStayAsTheyWere) {
    const TState& state = GetParam().state;
    ASSERT_TRUE(*server_)
        << "Xvfb is not on the PATH or did not start (scripts/setup.sh installs the xvfb package)";
    std::unique_ptr<TOpenbox> openbox;
    if (GetParam().windowManager) {
        openbox = std::make_unique<TOpenbox>(server_->Name());
        ASSERT_TRUE(*openbox) << "openbox is not on the PATH or did not start";
    }
    std::string drawSource;
    PostgresServer* postgres = nullptr;
    std::unique_ptr<CommitRelay> relay;
    if (state.onPostgres) {
        postgres = &SharedPostgres();
        postgres->Reset();
        TADOConnection connection(nullptr);
        connection.SetConnectionString(PostgresServer::ConnectionString());
        connection.SetLoginPrompt(false);
        ImportDraws(connection, QuitDrawTable());
        drawSource = PostgresServer::ConnectionString() + ";Command Timeout=60";
        if (state.commitHeld) {
            relay = std::make_unique<CommitRelay>(postgres->Port());
            drawSource += ";Port=" + std::to_string(relay->Port());
        }
    }
    const std::vector<std::string> stored = StoredIssues(DrawDatabase::ConnectionString());
    const std::string pdf = config_.Path() + "/tickets.pdf",
                      earlier = "%PDF-1.5 the tickets printed last week\n";
    if (state.print) std::ofstream(pdf, std::ios::binary) << earlier;
    ASSERT_TRUE(program_.Start({.display = server_->Name(),
                                .configHome = config_.Path(),
                                .variableName = ProgramVariable,
                                .filter = "*DisplayLossUnderXvfb.*"},
                               [&drawSource](int ready, int commands) {
                                   return std::to_string(ready) + " " + std::to_string(commands) + " " +
                                          drawSource;
                               }));
    // Generous: the program starts under the sanitizers on a busy machine.
    ASSERT_NO_FATAL_FAILURE(program_.ExpectSaid('r', 120)) << "the program did not start";
    std::unique_ptr<TSilentClipboardOwner> owner;
    if (state.paste) {
        owner = std::make_unique<TSilentClipboardOwner>(server_->Name());
        ASSERT_TRUE(owner->Owns()) << "the silent owner did not get the clipboard";
    }
    for (const char step : state.steps) {
        ASSERT_TRUE(program_.Ask(step));
        ASSERT_NO_FATAL_FAILURE(program_.ExpectSaid(step, 30)) << "the step '" << step << "' did not happen";
    }
    std::unique_ptr<PausedServer> paused;
    if (state.signalFirst) {
        kill(program_.Pid(), SIGTERM);
        ASSERT_TRUE(WaitFor([&] { return Showing("喂？"); })) << "no quit question on the screen";
    }
    if (state.commitHeld) {
        relay->HoldNextCommitAnswer();
        ASSERT_TRUE(program_.Ask('y'));
        ASSERT_TRUE(WaitFor([&] { return relay->Held() == 1; })) << "no COMMIT reached the relay";
    } else if (state.onPostgres) {
        paused = postgres->Pause();
        ASSERT_TRUE(program_.Ask('y'));
    }
    // Well into the wait (the save's statement sent to the stopped server, the paste's request to the
    // silent owner), or into the box's own loop; a run, a build or a print is under way already.
    if (state.steps.find_first_of("ftP") == std::string::npos)
        std::this_thread::sleep_for(std::chrono::seconds(1));
    ASSERT_FALSE(program_.Ended()) << "the program ended before its server";

    server_.reset();
    openbox.reset();
    const auto gone = std::chrono::steady_clock::now();
    std::optional<int> status;
    while (!(status = program_.Ended()) && std::chrono::steady_clock::now() - gone < std::chrono::seconds(10))
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const auto took = std::chrono::steady_clock::now() - gone;
    ASSERT_TRUE(status) << "the program still runs 10 s after its display ended; stderr: "
                        << program_.Stderr();
    EXPECT_LE(took, std::chrono::seconds(2));
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 1) << HowItEnded(*status);

    const std::string said = program_.Stderr();
    EXPECT_EQ(said.rfind("显示服务器断开了，程序已退出", 0), 0u) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    // 是 answered starts the save: the ending cuts its statement short, or finds its commit unanswered.
    const std::string note = std::string("数据维护中有一行开奖数据") +
                             (state.commitHeld   ? "不知道是否已保存，开奖数据库没有回答保存的提交"
                              : state.onPostgres ? "没有保存，保存被程序的退出打断"
                                                 : "没有保存，没有人回答是否保存") +
                             "：第 2008141 期（01 04 12 20 28 33+08）";
    EXPECT_EQ(said.find(state.pending ? note : "数据维护中") != std::string::npos, state.pending) << said;

    paused.reset();
    EXPECT_EQ(StoredIssues(DrawDatabase::ConnectionString()), stored);
    EXPECT_EQ(IntegrityOf(DrawDatabase::ConnectionString()), "ok");
    if (postgres) {
        EXPECT_EQ(StoredIssues(PostgresServer::ConnectionString()),
                  state.commitHeld ? StoredWithTheRow : StoredBefore);
    }
    if (state.print) EXPECT_EQ(Content(pdf), earlier) << "the PDF the print was to replace";
    EXPECT_EQ(TemporariesIn(config_.Path()), std::vector<std::string>{});
}

std::vector<TCase> Cases() {
    std::vector<TCase> cases;
    for (const TState& state : States)
        for (const bool windowManager : {true, false})
            cases.push_back({state, windowManager});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(EachState, DisplayLossUnderXvfb, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<TCase>& info) { return NameOf(info.param); });

// The program idle, or saving, without a window manager when its display goes.
class DisplayEnding : public ::testing::Test {
  protected:
    void SetUp() override {
        TADOConnection connection(nullptr);
        connection.SetConnectionString(DrawDatabase::ConnectionString());
        connection.SetLoginPrompt(false);
        ImportDraws(connection, QuitDrawTable());
        ASSERT_TRUE(*server_)
            << "Xvfb is not on the PATH or did not start (scripts/setup.sh installs the xvfb package)";
    }

    // Starts the program (under `tool` when one is given) and waits until its loop runs.
    void Start(std::vector<std::string> tool = {}) {
        ASSERT_TRUE(program_.Start(
            {.display = server_->Name(),
             .configHome = config_.Path(),
             .variableName = ProgramVariable,
             .filter = "*DisplayEnding.*",
             .under = std::move(tool)},
            [](int ready, int commands) { return std::to_string(ready) + " " + std::to_string(commands); }));
        ASSERT_NO_FATAL_FAILURE(program_.ExpectSaid('r', 120)) << "the program did not start";
    }

    DrawDatabase database_{DrawDatabase::Empty};
    TempFolder config_;
    std::unique_ptr<TXvfb> server_ = std::make_unique<TXvfb>("1024x768");
    TProgramRun program_{config_.Path() + "/stderr"};
};

// A save writing into a file itself when the display ends, each write into the file slowed down by
// `injection`: the program's status and the lines it said, strace's own left out.
class DisplayEndingDuringASave : public DisplayEnding {
  protected:
    DisplayEndingDuringASave() {
        for (int i = 0; i < 40000; ++i)
            earlier_ += "a line of the results saved last week\r\n";
        for (int i = 0; i < LongList; ++i)
            list_ += std::string(Ticket) + "\r\n";
    }

    void SaveAsTheDisplayEnds(const std::string& injection) {
        // A file with a second hard link: the save writes the new list into the file itself.
        std::ofstream(results_, std::ios::binary) << earlier_;
        ASSERT_EQ(::link(results_.c_str(), link_.c_str()), 0);
        ASSERT_NO_FATAL_FAILURE(Start({"strace", "-f", "-qqq", "-o", "/dev/null", "--seccomp-bpf", "-P",
                                       results_, "-e", "trace=pwrite64", "-e", "inject=" + injection}))
            << "strace is not on the PATH (scripts/setup.sh installs it)";
        ASSERT_TRUE(program_.Ask('S'));
        ASSERT_NO_FATAL_FAILURE(program_.ExpectSaid('s', 60)) << "the list was not made";
        bool underWay = false;
        for (int i = 0; i < 1200 && !underWay && !program_.Ended(); ++i) {
            underWay = Content(results_).starts_with(Ticket);
            if (!underWay) std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        ASSERT_TRUE(underWay) << "the save did not start writing into the file; stderr: "
                              << program_.Stderr();
        ASSERT_NE(Content(results_), list_) << "the save was over before the display ended";

        server_.reset();
        const std::optional<int> status = program_.EndedWithin(60);
        ASSERT_TRUE(status) << "the program still runs 60 s after its display ended";
        EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 1) << HowItEnded(*status);
        std::istringstream lines(program_.Stderr());
        for (std::string line; std::getline(lines, line);)
            if (!line.starts_with("strace: ")) said_.push_back(line);
        ASSERT_EQ(said_.size(), 1u) << program_.Stderr();
    }

    const std::string results_ = config_.Path() + "/results.txt",
                      link_ = config_.Path() + "/results-link.txt";
    std::string earlier_, list_;
    std::vector<std::string> said_;
};

// The list (2.4 MB) takes three writes of 1 MB at most, each returning 3 s after its bytes are in: the
// display ends with about 8 s of writing to come, longer than any fixed wait, but never 5 s without a
// write. The program waits for it: the file whole, nothing of the program's left.
TEST_F(DisplayEndingDuringASave, ASlowWriteIntoTheFileEndsWholeBeforeTheProgram) {
    ASSERT_NO_FATAL_FAILURE(SaveAsTheDisplayEnds("pwrite64:delay_exit=3000000"));
    EXPECT_EQ(said_[0].rfind("显示服务器断开了，程序已退出 —— ", 0), 0u) << said_[0];
    const std::string saved = Content(results_);
    EXPECT_TRUE(saved == list_) << "the file holds " << saved.size() << " bytes, neither the new list ("
                                << list_.size() << ") nor the old (" << earlier_.size() << ")";
    EXPECT_EQ(Content(link_), saved);
    EXPECT_EQ(TemporariesIn(config_.Path()), std::vector<std::string>{});
}

// The second write into the file returns after 9 s: the disk stopped taking bytes. The program ends
// without it, and its line names the file as unfinished and where the old bytes are, which hold them.
TEST_F(DisplayEndingDuringASave, AWriteTheDiskStopsTakingIsSaidUnfinishedWithWhereTheOldBytesAre) {
    ASSERT_NO_FATAL_FAILURE(SaveAsTheDisplayEnds("pwrite64:delay_exit=9000000:when=2"));
    const std::vector<std::string> left = TemporariesIn(config_.Path());
    ASSERT_EQ(left.size(), 1u) << said_[0];
    const std::string kept = config_.Path() + "/" + left[0];
    EXPECT_EQ(said_[0].rfind("显示服务器断开了，程序已退出；" + results_ +
                                 " 没有写完，文件可能已损坏，原来的内容保存在 " + kept + " —— ",
                             0),
              0u)
        << said_[0];
    EXPECT_EQ(Content(kept), earlier_);
}

TEST_F(DisplayEnding, AConnectionClosedByAnotherProgramIsSaidToBeThatAndTheServerRunsOn) {
    ASSERT_NO_FATAL_FAILURE(Start());
    // As xkill -id closes it: the server closes the connection of the client whose window is named.
    Display* d = XOpenDisplay(server_->Name().c_str());
    ASSERT_TRUE(d);
    XSetErrorHandler(&IgnoreXErrors);
    Window window = 0;
    ASSERT_TRUE(WaitFor([&] { return (window = WindowOf(d, DefaultRootWindow(d), program_.Pid())) != 0; }))
        << "no window of the program's on the screen";
    XKillClient(d, window);
    XSync(d, False);
    const auto killed = std::chrono::steady_clock::now();
    std::optional<int> status;
    while (!(status = program_.Ended()) &&
           std::chrono::steady_clock::now() - killed < std::chrono::seconds(10))
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const auto took = std::chrono::steady_clock::now() - killed;
    ASSERT_TRUE(status) << "the program still runs 10 s after its connection was closed";
    EXPECT_LE(took, std::chrono::seconds(2));
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 1) << HowItEnded(*status);
    const std::string said = program_.Stderr();
    EXPECT_EQ(said, "与显示服务器的连接被断开了，程序已退出 —— " + server_->Name() +
                        "（the connection to the X display was closed by another program）\n");
    EXPECT_TRUE(XSync(d, False)) << "the server went too";
    XCloseDisplay(d);
}

} // namespace
} // namespace zorvy::test
