// Schemes, the result file, printed tickets and the prize check, and what each says when the disk
// refuses it.
#include "platform/rtl/Files.h"
#include "app/DataMaintenance.h"
#include "app/Results.h"
#include "app/Schemes.h"
#include "app/Settings.h"
#include "platform/classlib/printers/Printers.h"
#include "platform/classlib/stdctrls/Buttons.h"
#include "platform/classlib/stdctrls/ComboBoxes.h"
#include "platform/classlib/stdctrls/Edits.h"
#include "platform/classlib/stdctrls/Labels.h"
#include "platform/classlib/stdctrls/Memo.h"
#include "platform/classlib/stdctrls/StatusBar.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FileReplacement.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/rtl/StringList.h"
#include "platform/win/MessageLoop.h"
#include "platform/win/SessionEnd.h"
#include "platform/win/VirtualKeys.h"
#include "tests/app/AppFixture.h"
#include "tests/support/FileRights.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

namespace zorvy::test {
namespace {

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

TConditionCheckBox* Box(const std::string& name) { return dynamic_cast<TConditionCheckBox*>(Frmain->FindComponent(name)); }
TConditionEdit* Edit(const std::string& name) { return dynamic_cast<TConditionEdit*>(Frmain->FindComponent(name)); }

// What a scheme restores: digits, ticks, texts and which edits are enabled.
std::string WindowState() {
    std::string state;
    for (int p = 0; p < 6; ++p)
        for (int d = 0; d < 10; ++d)
            state += Frmain->DigitButtons[p][d]->GetFlat() ? '.' : 'x';
    for (int i = 0; i < Frmain->GetComponentCount(); ++i) {
        TComponent* c = Frmain->GetComponent(i);
        if (auto* box = dynamic_cast<TConditionCheckBox*>(c); box && box->GetChecked()) state += " " + box->GetName();
        if (auto* edit = dynamic_cast<TConditionEdit*>(c)) {
            if (!edit->GetText().empty()) state += " " + edit->GetName() + "=" + edit->GetText();
            if (edit->GetEnabled()) state += " +" + edit->GetName();
        }
    }
    return state;
}

class Schemes : public AppTest {
  protected:
    std::string Path(const std::string& name) { return folder.Path() + "/" + name; }
    // Answers the next message box with Enter and keeps its text.
    void AnswerMessage() {
        Soon([this] {
            if (TCustomForm* box = Screen->GetActiveForm())
                for (int i = 0; i < box->GetComponentCount(); ++i)
                    if (auto* label = dynamic_cast<TLabel*>(box->GetComponent(i))) message += label->GetCaption();
            display.PressKey(VK_RETURN);
        });
    }
    TempFolder folder;
    std::string message;
};

TEST_F(Schemes, AFileHoldsTheChosenDigitsTicksAndTextsInComponentOrder) {
    Start();
    Frmain->Allcom->SetItemIndex(1);
    Frmain->AllcomChange(nullptr);
    Frmain->DigitClick(0, Frmain->DigitButtons[0][3]);
    Frmain->DigitClick(0, Frmain->DigitButtons[0][7]);
    Box("gw1chk")->SetChecked(true);
    Edit("gw1Edit")->SetText("j=1/");
    ASSERT_TRUE(Frmain->SaveScheme(Path("a.ini")));
    EXPECT_EQ(ReadFile(Path("a.ini")), "[selectm]\ngw3=gw3\ngw7=gw7\n[CheckBox]\ngw1chk=1\n[ButtonEdit]\ngw1Edit=j=1/\n");
}

TEST_F(Schemes, SavedAndLoadedGivesTheSameWindow) {
    Start();
    Frmain->PositionComs[2]->SetItemIndex(7);
    Frmain->PositionComChange(2);
    for (const char* stem : {"xhtz10", "Tb9", "tb16", "sww19"}) {
        Box(std::string(stem) + "chk")->SetChecked(true);
        Edit(std::string(stem) + "Edit")->SetText(std::string("xfw= 1 3 /说明") + stem);
    }
    Edit("gw5Edit")->SetText("y=1/"); // a text without its tick
    Frmain->Tj_danmachk->SetChecked(true);
    Frmain->Tj_danmaEdit->SetText("dm=3 7");
    const std::string before = WindowState();
    ASSERT_TRUE(Frmain->SaveScheme(Path("b.ini")));
    Frmain->BtclearTjClick(nullptr);
    ASSERT_NE(WindowState(), before);
    ASSERT_TRUE(Frmain->LoadScheme(Path("b.ini")));
    EXPECT_EQ(WindowState(), before);
}

TEST_F(Schemes, SavingReplacesTheOldFileAndAnEmptyWindowSavesNothing) {
    Start();
    WriteFile(Path("c.ini"), "[selectm]\nsww9=sww9\n[CheckBox]\ntb1chk=1\n[Other]\nx=1\n");
    Frmain->Allcom->SetItemIndex(1);
    Frmain->AllcomChange(nullptr);
    Box("gw2chk")->SetChecked(true);
    Edit("gw2Edit")->SetText("j=0/");
    ASSERT_TRUE(Frmain->SaveScheme(Path("c.ini")));
    EXPECT_EQ(ReadFile(Path("c.ini")), "[CheckBox]\ngw2chk=1\n[ButtonEdit]\ngw2Edit=j=0/\n");
    Frmain->BtclearTjClick(nullptr);
    AnswerMessage();
    EXPECT_FALSE(Frmain->SaveScheme(Path("d.ini")));
    EXPECT_FALSE(FileExists(Path("d.ini")));
    EXPECT_FALSE(message.empty()) << "saving nothing is said";
}

TEST_F(Schemes, AGbkFileWithCrLfLoadsAsUtf8Does) {
    Start();
    WriteFile(Path("gbk.ini"), "[selectm]\r\ngw3=gw3\r\n[CheckBox]\r\ngw1chk=1\r\n[ButtonEdit]\r\ngw1Edit=xfw= 1 3 /\xCB\xB5\xC3\xF7\r\n");
    ASSERT_TRUE(Frmain->LoadScheme(Path("gbk.ini")));
    EXPECT_EQ(Edit("gw1Edit")->GetText(), "xfw= 1 3 /说明");
    EXPECT_TRUE(Box("gw1chk")->GetChecked());
    EXPECT_TRUE(Edit("gw1Edit")->GetEnabled());
    EXPECT_EQ(Selected(0), "3");
}

TEST_F(Schemes, AKeyOfTheWrongKindIsSkippedAndABrokenFileChangesNothing) {
    Start();
    WriteFile(Path("e.ini"), "[selectm]\ngw1chk=gw1chk\ngw3=gw3\nnothing=nothing\n[CheckBox]\ngw3=1\ngw2chk=0\n"
                             "[ButtonEdit]\ngw2chk=text\ngw2Edit=j=1/\n");
    AnswerMessage();
    ASSERT_TRUE(Frmain->LoadScheme(Path("e.ini")));
    EXPECT_EQ(Selected(0), "3");
    EXPECT_FALSE(Box("gw1chk")->GetChecked());
    EXPECT_TRUE(Box("gw2chk")->GetChecked()) << "presence counts, not the value";
    EXPECT_EQ(Edit("gw2Edit")->GetText(), "j=1/");
    EXPECT_NE(message.find("[selectm] gw1chk"), std::string::npos) << message;
    EXPECT_NE(message.find("[CheckBox] gw3"), std::string::npos) << message;
    EXPECT_EQ(message.find("nothing"), std::string::npos) << "a key naming no component is ignored";

    const std::string before = WindowState();
    message.clear();
    AnswerMessage();
    EXPECT_FALSE(Frmain->LoadScheme(Path("missing.ini")));
    EXPECT_FALSE(message.empty());
    EXPECT_EQ(WindowState(), before);
}

TEST(SchemeNames, AutomaticAndTypedNames) {
    EXPECT_EQ(AutomaticSchemeName(EncodeDate(2026, 3, 9) + EncodeTime(8, 5, 7, 0)), "3月9日8时5分7秒.ini");
    EXPECT_EQ(AutomaticSchemeName(EncodeDate(2026, 12, 31) + EncodeTime(23, 59, 59, 0)), "12月31日23时59分59秒.ini");
    EXPECT_EQ(SchemeFileName("/s/mine"), "/s/mine.ini");
    EXPECT_EQ(SchemeFileName("/s/MINE.INI"), "/s/MINE.INI");
    EXPECT_EQ(SchemeFileName("/s/a.ini.bak"), "/s/a.ini.bak");
}

TEST(ResultLines, TicketsBlueBallsAndDraws) {
    EXPECT_EQ(TicketLine("02 05 10 27 29 33    1234", "08"), "02 05 10 27 29 33 +08");
    EXPECT_EQ(TicketLine("02 05 10 27 29 33", "16"), "02 05 10 27 29 33 +16");
    // The list takes typing: only a line in its format is a ticket.
    for (const char* ticket : {"02 05 10 27 29 33    1234", "02 05 10 27 29 33 ", "02 05 10 27 29 33",
                               "01 02 03 04 05 06    1", "28 29 30 31 32 33    1107568  "})
        EXPECT_TRUE(IsTicketLine(ticket)) << ticket;
    for (const char* other : {"", "junk 99 01 02 03 04 05 07  2", "02 05", "02 05 10 27 29 3说明", "02 05 10 27 29 34",
                              "05 02 10 27 29 33", "02 05 10 27 29 29", "00 05 10 27 29 33", "2 5 10 27 29 33 1",
                              "02 05 10 27 29 33x", "02 05 10 27 29 33    12 34", "02 05 10 27 29 33    1x",
                              "02  05 10 27 29 33", "02 05 10 27 29 33\t1"})
        EXPECT_FALSE(IsTicketLine(other)) << other;
    EXPECT_FALSE(IsTicketLine(std::string("02 05 10 27 29 33 \0", 19))) << "a NUL is no blank";
    for (const char* good : {"01", "08", "16"})
        EXPECT_TRUE(IsValidBlueBall(good)) << good;
    for (const char* bad : {"", "0", "8", "00", "17", "1a", "080"})
        EXPECT_FALSE(IsValidBlueBall(bad)) << bad;
    const std::vector<int> draw{2, 5, 10, 27, 29, 33};
    EXPECT_EQ(ParseCheckedDraw("02 05 10 27 29 33"), draw);
    EXPECT_EQ(ParseCheckedDraw("02 05 10 27 29 33 "), draw);
    EXPECT_EQ(ParseCheckedDraw("02 05 10 27 29 33+08"), draw);
    for (const char* bad : {"", "05", "02 05 10", "02 05 10 27 29 34", "05 02 10 27 29 33", "02 05 10 27 29 29",
                            "02 05 10 27 29 33+17", "02 05 10 27 29 33 x", "2 5 10 27 29 33"})
        EXPECT_TRUE(ParseCheckedDraw(bad).empty()) << bad;
    EXPECT_TRUE(TicketMatches("02 05 10 27 29 33    77", draw));
    EXPECT_FALSE(TicketMatches("02 05 10 27 29 32    77", draw));
    EXPECT_FALSE(TicketMatches("02 05 10 27 29 33    77", {}));
}

TEST_F(Schemes, ResultFilesHaveOneCrLfLineAResult) {
    TStringList lines;
    lines.Add("02 05 10 27 29 33    1");
    lines.Add("01 02 03 04 05 06    2");
    SaveResultFile(Path("r.Txt"), lines);
    EXPECT_EQ(ReadFile(Path("r.Txt")), "02 05 10 27 29 33    1\r\n01 02 03 04 05 06    2\r\n");
}

TEST_F(Schemes, ThreeResultsPrintAsThreeTicketsWithTheirBlueBall) {
    TStringList lines;
    for (const char* line : {"02 05 10 27 29 33    1", "01 02 03 04 05 06    2", "11 12 13 14 15 16    3"})
        lines.Add(line);
    TPrinter printer;
    printer.FileName = Path("tickets.pdf");
    PrintTickets(printer, lines, "16");
    const std::string text = Path("tickets.txt");
    ASSERT_EQ(std::system(("pdftotext -layout '" + printer.FileName + "' '" + text + "'").c_str()), 0);
    std::istringstream in(ReadFile(text));
    std::vector<std::string> printed;
    for (std::string line; std::getline(in, line);) {
        while (!line.empty() && (line.back() == ' ' || line.back() == '\f' || line.back() == '\r')) line.pop_back();
        const size_t start = line.find_first_not_of(" \f");
        if (start != std::string::npos) printed.push_back(line.substr(start));
    }
    const std::vector<std::string> expected{"02 05 10 27 29 33 +16", "01 02 03 04 05 06 +16", "11 12 13 14 15 16 +16"};
    EXPECT_EQ(printed, expected);
}

TEST_F(Schemes, AnEmptyListSaysSoForSavePrintAndCheck) {
    Start();
    for (auto operation : {&TFrmain::ToolButton5Click, &TFrmain::ToolButton8Click, &TFrmain::N14Click}) {
        message.clear();
        AnswerMessage();
        (Frmain->*operation)(nullptr);
        EXPECT_EQ(message, "没有投注结果!");
    }
}

TEST_F(Schemes, ThePrizeCheckComparesWholeDraws) {
    Start();
    Frmain->Memo1->GetLines()->Add("02 05 10 27 29 33    1");
    Frmain->Memo1->GetLines()->Add("01 02 03 04 05 06    2");
    struct Case {
        const char* typed;
        bool win;
    };
    const Case cases[] = {{"05", false}, {"02 05", false}, {"01 02 03 04 05 06", true}, {"02 05 10 27 29 33+08", true},
                          {"01 02 03 04 05 07", false}};
    for (const Case& c : cases) {
        message.clear();
        Soon([&] {
            display.TypeText(c.typed);
            display.PressKey(VK_RETURN);
            AnswerMessage();
        });
        Frmain->N14Click(nullptr);
        EXPECT_EQ(message == "恭喜你中奖了!", c.win) << c.typed << ": " << message;
        EXPECT_FALSE(message.empty()) << c.typed;
    }
    message.clear();
    Soon([&] { display.PressKey(VK_ESCAPE); });
    Frmain->N14Click(nullptr);
    EXPECT_EQ(message, "") << "Cancel reports nothing";
}

} // namespace
} // namespace zorvy::test

namespace zorvy::test {
namespace {

// A scheme save killed midway leaves its temporary in the scheme folder: the start removes it, and
// keeps the temporary of another instance saving now and every file of the user's that only looks like
// a temporary.
TEST_F(Schemes, TheStartRemovesTheTemporaryFilesOfKilledSchemeSaves) {
    const std::string folder = SchemeFolder();
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t saving = fork();
    if (saving == 0) {
        TFileReplacement going(folder + "/mine.ini");
        going.Write("[CheckBox]\ngw1", 14);
        (void)!write(ready[1], "r", 1);
        pause();
        _exit(0);
    }
    TScopeGuard stop{[saving] {
        kill(saving, SIGKILL);
        waitpid(saving, nullptr, 0);
    }};
    char byte;
    const ssize_t heard = read(ready[0], &byte, 1);
    close(ready[0]);
    close(ready[1]);
    ASSERT_EQ(heard, 1);
    // A save killed midway (after the other began, whose start would have removed it): nothing of it
    // ends as it would.
    const pid_t killed = fork();
    if (killed == 0) {
        (new TFileReplacement(folder + "/3月9日8时5分7秒.ini"))->Write("[CheckBox]\ngw1", 14);
        _exit(0);
    }
    waitpid(killed, nullptr, 0);
    std::string abandoned, going;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        (name.rfind(".3月9日", 0) == 0 ? abandoned : going) = entry.path().string();
    }
    ASSERT_FALSE(abandoned.empty());
    ASSERT_FALSE(going.empty());
    const std::vector<std::string> lookAlikes = {
        folder + "/3月9日8时5分7秒.ini.tmp-" + std::to_string(killed), folder + "/notes.tmp-20240101"};
    for (const std::string& path : lookAlikes)
        WriteFile(path, "[CheckBox]\ngw1");
    Start();
    EXPECT_FALSE(FileExists(abandoned));
    EXPECT_TRUE(FileExists(going));
    for (const std::string& path : lookAlikes)
        EXPECT_TRUE(FileExists(path)) << path;
}

TEST_F(Schemes, ClearingTheFolderAsksAndDeletesOnlySchemeFiles) {
    Start();
    const std::string folder = SchemeFolder();
    WriteFile(folder + "/a.ini", "[CheckBox]\ngw1chk=1\n");
    WriteFile(folder + "/B.INI", "[CheckBox]\ngw2chk=1\n");
    WriteFile(folder + "/notes.txt", "keep");
    ForceDirectories(folder + "/sub");
    Soon([&] { display.PressKey(VK_ESCAPE); });
    Frmain->N6Click(nullptr);
    EXPECT_TRUE(FileExists(folder + "/a.ini")) << "Cancel deletes nothing";
    Soon([&] { display.PressKey(VK_RETURN); });
    Frmain->N6Click(nullptr);
    EXPECT_FALSE(FileExists(folder + "/a.ini"));
    EXPECT_FALSE(FileExists(folder + "/B.INI"));
    EXPECT_TRUE(FileExists(folder + "/notes.txt"));
    EXPECT_TRUE(DirectoryExists(folder + "/sub"));
    EXPECT_EQ(folder.substr(folder.size() - 7), "/FangAn");
}

} // namespace
} // namespace zorvy::test

namespace zorvy::test {
namespace {

TEST_F(Schemes, PrintingReportsHowFarItGotAndACancelPrintsNothing) {
    TStringList lines;
    for (int i = 0; i < 1200; ++i)
        lines.Add("02 05 10 27 29 33    1");
    TPrinter printer;
    printer.FileName = Path("all.pdf");
    std::vector<int> seen;
    EXPECT_TRUE(PrintTickets(printer, lines, "08", [&](int done, int total) {
        EXPECT_EQ(total, 1200);
        seen.push_back(done);
        return true;
    }));
    EXPECT_EQ(seen, (std::vector<int>{0, 500, 1000, 1200}));
    EXPECT_TRUE(FileExists(printer.FileName));

    TPrinter cancelled;
    cancelled.FileName = Path("cancelled.pdf");
    EXPECT_FALSE(PrintTickets(cancelled, lines, "08", [](int done, int) { return done < 500; }));
    EXPECT_FALSE(cancelled.GetPrinting());
    EXPECT_FALSE(FileExists(cancelled.FileName)) << "a cancelled job prints nothing";
}

// A print stopped far on (100,000 of 150,000 tickets done, some thousand pages) ends within a second
// (2 s here, for a loaded machine), and the PDF it would have replaced stays as it was, alone.
TEST_F(Schemes, APrintStoppedFarOnEndsAtOnceAndKeepsTheOldPdf) {
    TStringList lines;
    for (int i = 0; i < 150000; ++i)
        lines.Add("02 05 10 27 29 33    1");
    const std::string earlier = "%PDF-1.5 the tickets printed last week\n";
    WriteFile(Path("old.pdf"), earlier);
    TPrinter printer;
    printer.FileName = Path("old.pdf");
    std::chrono::steady_clock::time_point stopped;
    EXPECT_FALSE(PrintTickets(printer, lines, "08", [&](int done, int) {
        if (done < 100000) return true;
        stopped = std::chrono::steady_clock::now();
        return false;
    }));
    EXPECT_LT(std::chrono::steady_clock::now() - stopped, std::chrono::seconds(2));
    EXPECT_EQ(ReadFile(Path("old.pdf")), earlier);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()),
                            std::filesystem::directory_iterator()),
              1);
}

TEST_F(Schemes, AnOpenedSchemeNameWithoutItsExtensionMeansTheSchemeFile) {
    Start();
    Frmain->Allcom->SetItemIndex(1);
    Frmain->AllcomChange(nullptr);
    Frmain->DigitClick(0, Frmain->DigitButtons[0][3]);
    ASSERT_TRUE(Frmain->SaveScheme(SchemeFolder() + "/three.ini"));
    Frmain->Allcom->SetItemIndex(0);
    Frmain->AllcomChange(nullptr);
    Soon([&] {
        display.TypeText("three");
        display.PressKey(VK_RETURN);
    });
    Frmain->ToolButton1Click(nullptr);
    EXPECT_EQ(Selected(0), "3") << "three.ini was loaded";
}

} // namespace
} // namespace zorvy::test

namespace zorvy::test {
namespace {

// Printing from the window through stand-in lp and lpstat that answer as CUPS does: the queue office
// prints, or is paused (the file "paused" exists), or the print service is stopped ("stopped").
class PrintingTickets : public Schemes {
  protected:
    PrintingTickets() {
        ForceDirectories(Tools());
        Tool("lpstat", "case \"$1\" in\n"
                       "-e) echo office;;\n"
                       "-r) if [ -e \"$ROOT/stopped\" ]; then echo 'scheduler is not running'; "
                       "else echo 'scheduler is running'; fi;;\n"
                       "-p) if [ -e \"$ROOT/paused\" ]; then "
                       "printf 'printer office disabled since Sat Dec 12 09:09:56 2026 -\\n\\tPaused\\n'; "
                       "else echo 'printer office is idle.  enabled since Sat Dec 12 09:09:56 2026'; fi;;\n"
                       "esac\n");
        // lp notes its arguments, one a line.
        Tool("lp", "if [ -e \"$ROOT/stopped\" ]; then\n"
                   "  echo 'lp: Error - The printer or class does not exist.' >&2; exit 1\n"
                   "fi\n"
                   "for a in \"$@\"; do echo \"$a\"; done > \"$ROOT/args.txt\"\n"
                   "echo 'request id is office-1 (1 file(s))'\n");
        Printer()->ToolFolder = Tools();
        Printer()->Refresh();
    }
    ~PrintingTickets() override {
        Printer()->ToolFolder.clear();
        Printer()->Refresh();
    }
    std::string Tools() { return Path("tools"); }
    void Tool(const std::string& name, const std::string& body) {
        const std::string path = Tools() + "/" + name;
        WriteFile(path, "#!/bin/sh\nROOT='" + folder.Path() + "'\n" + body);
        std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    }
    // 打印结果 with the blue ball 08 on the queue the dialog offers: run to its end, cancelled with Esc as
    // it starts, or ended with a message box (a refusal, a paused queue) answered and its text kept in
    // message.
    enum class Ending { Printed, Cancelled, Told };
    void Print(Ending ending) {
        message.clear();
        Soon([this, ending] {
            display.PressKey(VK_RETURN); // the blue ball
            Soon([this, ending] {
                display.PressKey(VK_RETURN); // the print dialog
                if (ending == Ending::Cancelled) {
                    // Esc once the dialog has closed: due when the printing first lets messages through.
                    Application->ProcessMessages();
                    Soon([this] { display.PressKey(VK_ESCAPE); });
                    display.Clock().Advance(100);
                } else if (ending == Ending::Told) {
                    AnswerMessage();
                }
            });
        });
        Frmain->ToolButton8Click(nullptr);
    }
    static std::string Status() { return Frmain->StatusBar1->GetPanels()->GetItem(2)->GetText(); }
    static void ShowTickets(int count) {
        Frmain->Memo1->GetLines()->Clear();
        for (int i = 0; i < count; ++i)
            Frmain->Memo1->GetLines()->Add("02 05 10 27 29 33    1");
    }
    std::vector<std::string> LpArguments() {
        std::vector<std::string> lines;
        std::stringstream in(ReadFile(Path("args.txt")));
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }
};

// The status bar says what became of each job: where it went, the tickets and pages, a paused queue,
// a cancel, a refusal with its cause; never what it said before.
TEST_F(PrintingTickets, TheStatusBarSaysWhatBecameOfTheJob) {
    Start();
    ShowTickets(3);
    Print(Ending::Printed);
    EXPECT_EQ(Status(), "已送往打印机 office：3 注，1 页");
    const std::vector<std::string> args = LpArguments();
    ASSERT_GE(args.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(args.begin(), args.begin() + 4),
              (std::vector<std::string>{"-d", "office", "-t", "Zorvy 3 注"}))
        << "the queue lists the job with the program's name and the tickets";

    WriteFile(Path("paused"), "");
    Print(Ending::Told);
    EXPECT_EQ(Status(), "已送往打印机 office（已暂停）：3 注，1 页");
    EXPECT_EQ(message, "打印机“office”已暂停：打印任务已排队，等打印机恢复后才会打印。");
    std::filesystem::remove(Path("paused"));

    ShowTickets(1200);
    Print(Ending::Cancelled);
    EXPECT_EQ(Status(), "打印已取消");
    Print(Ending::Printed);
    EXPECT_EQ(Status().rfind("已送往打印机 office：1200 注，", 0), 0u) << Status();
    EXPECT_EQ(LpArguments().at(3), "Zorvy 1200 注");

    WriteFile(Path("stopped"), "");
    Print(Ending::Told);
    EXPECT_EQ(message, "没有打印：打印服务没有运行。\nlp: Error - The printer or class does not exist.");
    EXPECT_EQ(Status(), "没有打印：打印服务没有运行。");
}

// A line edited by hand into no ticket is not printed: the print is refused naming the first such line,
// before the blue ball is asked, and nothing goes to the queue.
TEST_F(PrintingTickets, AListWithALineThatIsNoTicketIsNotPrinted) {
    Start();
    ShowTickets(3);
    Frmain->Memo1->GetLines()->Put(1, "junk 99 01 02 03 04 05 07  2");
    Frmain->Memo1->GetLines()->Put(2, "02 05 10 27 29 3x");
    message.clear();
    AnswerMessage();
    Frmain->ToolButton8Click(nullptr);
    EXPECT_EQ(message, "第 2 行“junk 99 01 02 03 04 05 07  2”不是一注号码（六个从小到大、互不相同的两位红球 01-33，"
                       "用空格隔开，如 01 04 12 20 28 33）：没有打印。");
    EXPECT_FALSE(FileExists(Path("args.txt"))) << "nothing was sent to the queue";

    // The library refuses such a list as well: the job is abandoned, and nothing is written.
    TPrinter printer;
    printer.FileName = Path("edited.pdf");
    EXPECT_THROW(PrintTickets(printer, *Frmain->Memo1->GetLines(), "08"), EConvertError);
    EXPECT_FALSE(printer.GetPrinting());
    EXPECT_FALSE(FileExists(printer.FileName));

    // The first line is checked as the others are: a list whose only wrong line is its first is refused,
    // naming line 1.
    Frmain->Memo1->GetLines()->Put(1, "01 02 03 04 05 06");
    Frmain->Memo1->GetLines()->Put(2, "02 05 10 27 29 33    1");
    const std::string first = Frmain->Memo1->GetLines()->Get(0);
    Frmain->Memo1->GetLines()->Put(0, "01 02 03 04 05");
    message.clear();
    AnswerMessage();
    Frmain->ToolButton8Click(nullptr);
    EXPECT_EQ(message, "第 1 行“01 02 03 04 05”不是一注号码（六个从小到大、互不相同的两位红球 01-33，"
                       "用空格隔开，如 01 04 12 20 28 33）：没有打印。");
    EXPECT_FALSE(FileExists(Path("args.txt"))) << "nothing was sent to the queue";
    EXPECT_THROW(PrintTickets(printer, *Frmain->Memo1->GetLines(), "08"), EConvertError);
    EXPECT_FALSE(FileExists(printer.FileName));

    // Once the lines are tickets again, the list prints.
    Frmain->Memo1->GetLines()->Put(0, first);
    Print(Ending::Printed);
    EXPECT_EQ(Status(), "已送往打印机 office：3 注，1 页");
}

} // namespace
} // namespace zorvy::test

namespace zorvy::test {
namespace {

namespace fs = std::filesystem;

// Files the disk refuses, met as a user meets them: through the windows' dialogs, with the message box
// that follows kept in message.
class RefusedFiles : public Schemes {
  protected:
    // Types path into the file dialog in front and takes it, answering 是 when it asks whether to replace
    // the file; the message box that follows is answered.
    void TakeName(const std::string& path, bool replacing = false) {
        static_cast<TEdit*>(Screen->GetActiveForm()->FindComponent("NameEdit"))->SetText(path);
        if (!replacing) {
            display.PressKey(VK_RETURN);
            AnswerMessage();
            return;
        }
        // The question comes up inside the key's handling: its answer is set up first.
        Soon([this] {
            display.PressKey(VK_RETURN);
            AnswerMessage();
        });
        display.PressKey(VK_RETURN);
    }
    // 保存结果 under the name typed.
    std::string SaveResultsAs(const std::string& typed, bool replacing = false) {
        message.clear();
        Soon([this, typed, replacing] { TakeName(typed, replacing); });
        Frmain->ToolButton5Click(nullptr);
        return message;
    }
    // 方案 saved under a name of the user's own (Cancel to the question of an automatic name).
    std::string SaveSchemeAs(const std::string& typed, bool replacing = false) {
        message.clear();
        Soon([this, typed, replacing] {
            display.PressKey(VK_ESCAPE);
            Soon([this, typed, replacing] { TakeName(typed, replacing); });
        });
        Frmain->ToolButton10Click(nullptr);
        return message;
    }
    // 打开方案 of the name typed.
    std::string LoadSchemeFrom(const std::string& typed) {
        message.clear();
        Soon([this, typed] { TakeName(typed); });
        Frmain->ToolButton1Click(nullptr);
        return message;
    }
    // "<cause> —— <path>（<system>）", written out for each expectation.
    static std::string Said(const std::string& cause, const std::string& path, const std::string& system) {
        return cause + " —— " + path + "（" + system + "）";
    }
};

// A save the disk refuses says, after the window's own words, its cause first, then the file, then the
// system's words; the result list and a scheme alike.
TEST_F(RefusedFiles, ARefusedSaveSaysItsCauseFirstThenTheFile) {
    Start();
    Frmain->Memo1->GetLines()->Add("02 05 10 27 29 33    1");
    Box("gw1chk")->SetChecked(true);
    ForceDirectories(Path("locked"));
    for (const char* name : {"kept.Txt", "kept.ini"}) {
        WriteFile(Path(name), "old");
        fs::permissions(Path(name), fs::perms(0444));
    }
    fs::permissions(Path("locked"), fs::perms(0555));
    TScopeGuard unlock{[this] { fs::permissions(Path("locked"), fs::perms(0755)); }};
    struct Case {
        std::string typed; // without the extension each save adds
        const char* cause;
        const char* system;
        bool exists = false; // asked about first, and answered 是
    };
    const Case cases[] = {
        {Path("locked/mine"), "没有在那里写入的权限", "Permission denied"},
        {Path("kept"), "文件是只读的", "Permission denied", true},
        {Path(std::string(300, 'n')), "文件名太长", "File name too long"},
    };
    {
        OrdinaryFileRights rights;
        for (const Case& c : cases) {
            EXPECT_EQ(SaveResultsAs(c.typed, c.exists),
                      "结果没有保存：" + Said(c.cause, c.typed + ".Txt", c.system));
            EXPECT_EQ(SaveSchemeAs(c.typed, c.exists),
                      "方案没有保存：" + Said(c.cause, c.typed + ".ini", c.system));
        }
    }
    EXPECT_EQ(ReadFile(Path("kept.ini")), "old");

    // A file where the scheme folder would be: a scheme named by the time has no folder to go to.
    const std::string folder = SchemeFolder();
    fs::remove_all(folder);
    WriteFile(folder, "not a folder");
    message.clear();
    AnswerMessage();
    Frmain->ToolButton10Click(nullptr);
    EXPECT_EQ(message, "方案没有保存：" + Said("文件夹不存在", folder, "Not a directory"));
    fs::remove(folder);
}

// A save under the name of an existing file asks first, as printing to a file does; 否 keeps the file
// as it was and 是 replaces it: the result list, and a scheme, also when the name the dialog took gets
// its ".ini" only afterwards.
TEST_F(RefusedFiles, ASaveOverAnExistingFileAsksAndNoKeepsIt) {
    Start();
    Frmain->Memo1->GetLines()->Add("02 05 10 27 29 33    1");
    Box("gw1chk")->SetChecked(true);
    const std::string kept = "the user's own\r\n";
    for (const char* name : {"keep.txt", "mine.ini"})
        WriteFile(Path(name), kept);
    // 保存结果, or 方案 under a name of the user's own (not the time's), whose file dialog takes typed; the
    // question that follows is kept in message and answered 是 or 否 (after which the dialog, if it is
    // still there, is left with Esc).
    enum What { Results, Scheme };
    const auto save = [this](What what, const std::string& typed, bool yes) {
        message.clear();
        const auto inDialog = [this, typed, yes] {
            static_cast<TEdit*>(Screen->GetActiveForm()->FindComponent("NameEdit"))->SetText(typed);
            Soon([this, yes] {
                message = FrontText();
                TCustomForm* box = Screen->GetActiveForm();
                for (int i = 0; i < box->GetComponentCount(); ++i)
                    if (auto* button = dynamic_cast<TButton*>(box->GetComponent(i));
                        button && button->ModalResult == (yes ? mrYes : mrNo))
                        button->Click();
                Soon([this] {
                    if (TCustomForm* front = Screen->GetActiveForm();
                        front && front->FindComponent("NameEdit"))
                        display.PressKey(VK_ESCAPE);
                });
            });
            display.PressKey(VK_RETURN);
        };
        if (what == Results) {
            Soon(inDialog);
            Frmain->ToolButton5Click(nullptr);
        } else {
            Soon([this, inDialog] {
                display.PressKey(VK_ESCAPE);
                Soon(inDialog);
            });
            Frmain->ToolButton10Click(nullptr);
        }
        return message;
    };
    EXPECT_EQ(save(Results, Path("keep.txt"), false), "keep.txt 已存在。\n要替换它吗？");
    EXPECT_EQ(ReadFile(Path("keep.txt")), kept);
    EXPECT_EQ(save(Scheme, Path("mine"), false), "mine.ini 已存在。\n要替换它吗？");
    EXPECT_EQ(save(Scheme, Path("mine.ini"), false), "mine.ini 已存在。\n要替换它吗？");
    EXPECT_EQ(ReadFile(Path("mine.ini")), kept);

    EXPECT_EQ(save(Results, Path("keep.txt"), true), "keep.txt 已存在。\n要替换它吗？");
    EXPECT_EQ(ReadFile(Path("keep.txt")), "02 05 10 27 29 33    1\r\n");
    EXPECT_EQ(save(Scheme, Path("mine"), true), "mine.ini 已存在。\n要替换它吗？");
    EXPECT_TRUE(ReadFile(Path("mine.ini")).ends_with("\n[CheckBox]\ngw1chk=1\n"))
        << ReadFile(Path("mine.ini"));
}

// A scheme that cannot be read, schemes that cannot be deleted and a PDF that cannot be written are
// said the same way.
TEST_F(RefusedFiles, ARefusedReadDeleteOrPrintSaysItsCauseFirstThenTheFile) {
    Start();
    WriteFile(Path("secret.ini"), "[CheckBox]\ngw1chk=1\n");
    fs::permissions(Path("secret.ini"), fs::perms::none);
    const std::string folder = SchemeFolder();
    for (const char* name : {"b.ini", "a.ini"})
        WriteFile(folder + "/" + name, "[CheckBox]\ngw1chk=1\n");
    ForceDirectories(Path("locked"));
    for (const std::string& locked : {folder, Path("locked")})
        fs::permissions(locked, fs::perms(0555));
    TScopeGuard unlock{[&] {
        for (const std::string& locked : {folder, Path("locked")})
            fs::permissions(locked, fs::perms(0755));
    }};
    // No print queue: the print dialog asks for a PDF file.
    ForceDirectories(Path("no-tools"));
    Printer()->ToolFolder = Path("no-tools");
    Printer()->Refresh();
    TScopeGuard queues{[] {
        Printer()->ToolFolder.clear();
        Printer()->Refresh();
    }};
    Frmain->Memo1->GetLines()->Add("02 05 10 27 29 33    1");

    OrdinaryFileRights rights;
    const std::string unread = "无法读取方案文件，条件没有改变：";
    EXPECT_EQ(LoadSchemeFrom(Path("missing.ini")),
              unread + Said("文件不存在", Path("missing.ini"), "No such file or directory"));
    EXPECT_EQ(LoadSchemeFrom(Path("secret.ini")),
              unread + Said("没有在那里读取的权限", Path("secret.ini"), "Permission denied"));
    EXPECT_FALSE(Box("gw1chk")->GetChecked());

    message.clear();
    Soon([this] {
        display.PressKey(VK_RETURN); // yes, delete them
        AnswerMessage();
    });
    Frmain->N6Click(nullptr);
    EXPECT_EQ(message,
              "有 2 个方案没有删除：" + Said("没有在那里写入的权限", folder + "/a.ini", "Permission denied"));

    message.clear();
    Soon([this] {
        display.PressKey(VK_RETURN); // the blue ball
        Soon([this] {
            Soon([this] { TakeName(Path("locked/tickets")); });
            display.PressKey(VK_RETURN); // the print dialog
        });
    });
    Frmain->ToolButton8Click(nullptr);
    const std::string refused = Said("没有在那里写入的权限", Path("locked/tickets.pdf"), "Permission denied");
    EXPECT_EQ(message, "没有打印：" + refused);
    EXPECT_EQ(Frmain->StatusBar1->GetPanels()->GetItem(2)->GetText(), "没有打印：" + refused);
}

// The settings file that cannot be read is said at the start, and a draw code it cannot keep is
// refused, each with the cause first.
TEST_F(RefusedFiles, ASettingsFileThatCannotBeReadOrWrittenSaysItsCauseFirst) {
    const std::string ini = SetupIniPath();
    WriteFile(ini, "[kaijiangma]\nkjm=01 04 12 20 28 33+08\n");
    fs::permissions(ini, fs::perms::none);
    {
        OrdinaryFileRights rights;
        Start();
    }
    ASSERT_FALSE(Frmain->StartupProblems().empty());
    EXPECT_EQ(Frmain->StartupProblems().front(),
              "无法读取设置文件：" + Said("没有在那里读取的权限", ini, "Permission denied"));

    // A settings file the folder cannot take (one there would be written into).
    fs::remove(ini);
    const std::string folder = ExtractFileDir(ini);
    fs::permissions(folder, fs::perms(0555));
    TScopeGuard unlock{[folder] { fs::permissions(folder, fs::perms(0755)); }};
    OrdinaryFileRights rights;
    message.clear();
    AnswerMessage();
    // Enter in the window's draw code box keeps the code in the settings file.
    Frdatamodify->Edit1->SetText("01 02 03 04 05 06+01");
    char32_t enter = U'\r';
    Frdatamodify->Edit1KeyPress(nullptr, enter);
    EXPECT_EQ(message,
              "最后开奖码没有保存到设置文件：" + Said("没有在那里写入的权限", ini, "Permission denied"));
}

} // namespace
} // namespace zorvy::test

namespace zorvy::test {
namespace {

namespace fs = std::filesystem;

// With no print queue the print dialog asks for a PDF file; the one chosen here already holds the user's
// earlier tickets.
class PrintingOverAPdf : public RefusedFiles {
  protected:
    PrintingOverAPdf() {
        ForceDirectories(Path("no-tools"));
        Printer()->ToolFolder = Path("no-tools");
        Printer()->Refresh();
        WriteFile(Pdf(), Earlier);
    }
    ~PrintingOverAPdf() override {
        Printer()->ToolFolder.clear();
        Printer()->Refresh();
    }
    std::string Pdf() { return Path("tickets.pdf"); }
    // 打印结果 of the tickets shown into tickets.pdf, the question whether to replace it answered yes;
    // stop, when given, runs once the print has begun.
    void PrintToPdf(std::function<void()> stop = {}) {
        Soon([this, stop] {
            display.PressKey(VK_RETURN); // the blue ball
            Soon([this, stop] {
                Soon([this, stop] {
                    Soon([this] { display.PressKey(VK_RETURN); }); // yes, replace the file
                    static_cast<TEdit*>(Screen->GetActiveForm()->FindComponent("NameEdit"))->SetText(Path("tickets"));
                    display.PressKey(VK_RETURN);
                    if (!stop) return;
                    Application->ProcessMessages();
                    Soon(stop);
                    display.Clock().Advance(100);
                });
                display.PressKey(VK_RETURN); // the print dialog
            });
        });
        Frmain->ToolButton8Click(nullptr);
    }
    void Escape() { display.PressKey(VK_ESCAPE); }
    // A print of many tickets into tickets.pdf stopped by quit as soon as it lets the loop look: "" when
    // it ended within 2 s of the request, the program ended, and the old PDF stayed as it was with
    // nothing beside it. (How soon a print far on ends once stopped is the printing's own test.)
    std::string QuitDuringALongPrint(const std::function<void()>& quit) {
        Start();
        for (int i = 0; i < 60000; ++i)
            Frmain->Memo1->GetLines()->Add("02 05 10 27 29 33    1");
        std::chrono::steady_clock::time_point asked;
        PrintToPdf([&] {
            quit();
            asked = std::chrono::steady_clock::now();
        });
        const auto took = std::chrono::steady_clock::now() - asked;
        Application->ProcessMessages(); // where the loop hears that the program ends
        std::string wrong;
        if (took > std::chrono::seconds(2))
            wrong += "the print ended " +
                     std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(took).count()) +
                     " ms after the request; ";
        if (!Application->Terminated()) wrong += "the program goes on; ";
        if (ReadFile(Pdf()) != Earlier) wrong += "the old PDF changed; ";
        if (Files() != std::vector<std::string>{"no-tools", "tickets.pdf"}) wrong += "files were left; ";
        return wrong;
    }
    std::vector<std::string> Files() {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder.Path()))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    static std::string Status() { return Frmain->StatusBar1->GetPanels()->GetItem(2)->GetText(); }
    const std::string Earlier = "%PDF-1.5 the tickets printed last week\n";
};

// Esc during the print leaves the PDF it was to replace byte for byte, and a file another program moved
// to that name meanwhile stays too; a print run to its end replaces the PDF, which keeps its permissions.
TEST_F(PrintingOverAPdf, ACancelLeavesTheOldPdfAndOnlyAWholePrintReplacesIt) {
    Start();
    for (int i = 0; i < 1200; ++i)
        Frmain->Memo1->GetLines()->Add("02 05 10 27 29 33    1");

    PrintToPdf([this] { Escape(); });
    EXPECT_EQ(Status(), "打印已取消");
    EXPECT_EQ(ReadFile(Pdf()), Earlier);
    EXPECT_EQ(Files(), (std::vector<std::string>{"no-tools", "tickets.pdf"}));

    const std::string moved = "%PDF-1.7 another program's file\n";
    PrintToPdf([&] {
        WriteFile(Path("other.pdf"), moved);
        fs::rename(Path("other.pdf"), Pdf());
        Escape();
    });
    EXPECT_EQ(Status(), "打印已取消");
    EXPECT_EQ(ReadFile(Pdf()), moved);
    EXPECT_EQ(Files(), (std::vector<std::string>{"no-tools", "tickets.pdf"}));

    fs::permissions(Pdf(), fs::perms(0600));
    PrintToPdf();
    EXPECT_EQ(Status().rfind("已打印到文件 " + Pdf() + "：1200 注，", 0), 0u) << Status();
    EXPECT_EQ(ReadFile(Pdf()).rfind("%PDF-", 0), 0u);
    EXPECT_GT(ReadFile(Pdf()).size(), moved.size());
    EXPECT_EQ(fs::status(Pdf()).permissions(), fs::perms(0600));
    EXPECT_EQ(Files(), (std::vector<std::string>{"no-tools", "tickets.pdf"}));
}

// A quit asked for during a long print stops the print as Esc does, within a second (2 s here, for a
// loaded machine): the session's request (a termination signal, a logout), and the close button with
// "你真要退出吗？" answered 确定. The PDF it would have replaced stays as it was, and the program ends.
TEST_F(PrintingOverAPdf, TheSessionsRequestDuringALongPrintStopsItAndKeepsTheOldPdf) {
    EXPECT_EQ(QuitDuringALongPrint([this] {
                  RequestSessionEnd();
                  display.Clock().Advance(1); // the loop takes the request up at the print's next look
              }),
              "");
}

TEST_F(PrintingOverAPdf, TheCloseButtonDuringALongPrintStopsItOnceConfirmedAndKeepsTheOldPdf) {
    std::string question;
    EXPECT_EQ(QuitDuringALongPrint([&] {
                  Soon([&] {
                      question = FrontText();
                      display.PressKey(VK_RETURN); // 确定
                  });
                  SendMessage(Frmain->GetHandle(), WM_CLOSE, 0, 0);
              }),
              "");
    EXPECT_EQ(question, "你真要退出吗？");
}

} // namespace
} // namespace zorvy::test
