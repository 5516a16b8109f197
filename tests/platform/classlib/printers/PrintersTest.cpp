// Printing: pages written as a PDF file and read back with the poppler tools, the text channel's
// paging, the hand-over to a print queue by argument vector, and a real CUPS queue taking a job.
#include "platform/gdi/Text.h"
#include "platform/classlib/printers/Printers.h"
#include "platform/classlib/printers/Spooler.h"
#include "platform/rtl/ProgramEnding.h"
#include "tests/platform/rtl/SavedEnvironment.h"
#include "tests/platform/rtl/ScratchFolder.h"
#include "tests/support/CupsServer.h"
#include "tests/support/PrivateMount.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdlib.h>

namespace zorvy::test {
namespace {

namespace fs = std::filesystem;

class Printing : public ::testing::Test {
  protected:
    std::string PathOf(const std::string& name) const { return (fs::path(folder_) / name).string(); }
    static int PageCount(const std::string& pdf) {
        const TProgramResult info = RunProgram("pdfinfo", {pdf});
        const std::size_t at = info.output.find("Pages:");
        return at == std::string::npos ? -1 : std::atoi(info.output.c_str() + at + 6);
    }
    // The text of each page (pdftotext ends every page with a form feed).
    static std::vector<std::string> PageTexts(const std::string& pdf) {
        const std::string text = RunProgram("pdftotext", {pdf, "-"}).output;
        std::vector<std::string> pages;
        std::stringstream in(text);
        std::string page;
        while (std::getline(in, page, '\f'))
            pages.push_back(page);
        if (!pages.empty() && pages.back().find_first_not_of("\n ") == std::string::npos) pages.pop_back();
        return pages;
    }
    void WriteScript(const std::string& name, const std::string& body) {
        const std::string path = PathOf(name);
        std::ofstream(path) << "#!/bin/sh\n" << body;
        fs::permissions(path, fs::perms::owner_all);
    }

    ScratchFolder scratch_{"zorvy-print-test"};
    const std::string folder_ = scratch_.Path();
};

// The texts are Latin, as tickets are: cairo 1.16 leaks a little when it embeds a Chinese font, which
// the leak checker of the sanitized build would report against this test.
TEST_F(Printing, TwoPagesGoToAPdfFileWithTheirTexts) {
    TPrinter printer;
    printer.FileName = PathOf("tickets.pdf");
    printer.Title = "彩票打印";
    printer.BeginDoc();
    EXPECT_TRUE(printer.GetPrinting());
    printer.GetCanvas()->TextOut(0, 0, "Page one");
    printer.NewPage();
    EXPECT_EQ(printer.GetPageNumber(), 2);
    printer.GetCanvas()->TextOut(300, 400, "02 05 10 27 29 33 +08");
    printer.GetCanvas()->Rectangle(100, 100, 600, 300); // drawing that is no text is kept as a picture
    printer.EndDoc();
    EXPECT_FALSE(printer.GetPrinting());
    ASSERT_EQ(PageCount(printer.FileName), 2);
    const auto pages = PageTexts(printer.FileName);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_NE(pages[0].find("Page one"), std::string::npos) << pages[0];
    EXPECT_NE(pages[1].find("02 05 10 27 29 33 +08"), std::string::npos) << pages[1];
    EXPECT_EQ(pages[1].find("Page one"), std::string::npos);
}

TEST_F(Printing, TheTextChannelStartsANewPageWhenOneIsFull) {
    TPrinter printer;
    printer.FileName = PathOf("lines.pdf");
    // The canvas font at 96 pixels per inch, height -11 (8 points): at 300 dpi a height of -34.
    LOGFONT font = printer.GetCanvas()->GetFont()->LogFont();
    font.lfHeight = -34;
    HDC dc = CreateScreenDC();
    HFONT handle = CreateFontIndirect(font);
    SelectObject(dc, handle);
    TSize line;
    GetTextExtentPoint32(dc, "02 05 10 27 29 33 +16", line);
    DeleteDC(dc);
    DeleteObject(handle);
    // A4 is 297 mm high; less two quarter-inch margins that is 3358 pixels at 300 dpi.
    const int perPage = 3358 / line.cy;
    ASSERT_EQ(printer.GetPageHeight(), 3358);

    TPrinterText text(&printer);
    text.Rewrite();
    for (int i = 0; i < perPage + 3; ++i)
        text.WriteLine("02 05 10 27 29 33 +16");
    text.Close();
    ASSERT_EQ(PageCount(printer.FileName), 2);
    const auto pages = PageTexts(printer.FileName);
    ASSERT_EQ(pages.size(), 2u);
    auto count = [](const std::string& s) {
        std::size_t n = 0;
        for (std::size_t at = s.find("+16"); at != std::string::npos; at = s.find("+16", at + 1)) ++n;
        return n;
    };
    EXPECT_EQ(count(pages[0]), static_cast<std::size_t>(perPage));
    EXPECT_EQ(count(pages[1]), 3u);
}

TEST_F(Printing, AQueueGetsThePdfByArgumentVector) {
    WriteScript("lpstat", "case \"$1\" in -e) printf 'office\\nzorvy_pdf\\n';; -d) echo 'system default destination: zorvy_pdf';; esac\n");
    // The fake lp notes each argument on a line of its own and keeps a copy of the file it got.
    WriteScript("lp", "for a in \"$@\"; do echo \"$a\"; done > \"$(dirname \"$0\")/args.txt\"\n"
                      "for a in \"$@\"; do last=\"$a\"; done; cp \"$last\" \"$(dirname \"$0\")/copy.pdf\"\n");
    TPrinter printer;
    printer.ToolFolder = folder_;
    EXPECT_EQ(printer.GetPrinters(), (std::vector<std::string>{"zorvy_pdf", "office"})) << "the default first";
    printer.Title = "票 $(touch pwned); rm -rf x";
    printer.BeginDoc();
    printer.GetCanvas()->TextOut(0, 0, "ticket");
    printer.EndDoc();
    std::ifstream args(PathOf("args.txt"));
    std::vector<std::string> lines;
    for (std::string l; std::getline(args, l);)
        lines.push_back(l);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 4),
              (std::vector<std::string>{"-d", "zorvy_pdf", "-t", "票 $(touch pwned); rm -rf x"}));
    EXPECT_TRUE(lines[4].ends_with(".pdf"));
    EXPECT_FALSE(fs::exists(lines[4])) << "the spooled file is removed";
    EXPECT_FALSE(fs::exists("pwned"));
    EXPECT_EQ(PageCount(PathOf("copy.pdf")), 1);
}

TEST_F(Printing, NoPrinterAndARefusedJobAreClearErrors) {
    // The job is spooled in this test's folder, where no other test's job can be seen passing.
    const std::string spool = PathOf("spool");
    fs::create_directory(spool);
    SavedEnvironmentVariable savedTemp("TMPDIR");
    setenv("TMPDIR", spool.c_str(), 1);
    TPrinter printer;
    printer.ToolFolder = folder_; // no lpstat here: no print system
    EXPECT_TRUE(printer.GetPrinters().empty());
    EXPECT_THROW(printer.BeginDoc(), EInOutError);
    EXPECT_FALSE(printer.GetPrinting());
    EXPECT_THROW(printer.NewPage(), EPrinter);

    WriteScript("lpstat", "[ \"$1\" = -e ] && echo office\n");
    WriteScript("lp", "echo 'lp: Unsupported document-format \"application/pdf\".' >&2; exit 1\n");
    printer.Refresh();
    printer.BeginDoc();
    try {
        printer.EndDoc();
        FAIL() << "the refused job raised nothing";
    } catch (const EInOutError& e) {
        EXPECT_STREQ(e.what(),
                     "打印系统拒绝了打印任务。\nlp: Unsupported document-format \"application/pdf\".");
    }
    EXPECT_FALSE(printer.GetPrinting()) << "a refused job leaves the printer ready for the next";
    for (const auto& entry : fs::directory_iterator(spool))
        ADD_FAILURE() << "the refused job left " << entry.path();
}

TEST_F(Printing, AJobCutOffByAnEndingLeavesNoSpooledFile) {
    const std::string spool = PathOf("spool");
    fs::create_directory(spool);
    WriteScript("lpstat", "[ \"$1\" = -e ] && echo office\n");
    // An ending that skips the destructors, as the lost display's does, while the job is being drawn.
    const pid_t child = fork();
    if (child == 0) {
        setenv("TMPDIR", spool.c_str(), 1);
        auto* printer = new TPrinter;
        printer->ToolFolder = folder_;
        printer->BeginDoc();
        printer->GetCanvas()->TextOut(0, 0, "ticket");
        if (fs::is_empty(spool)) _exit(2);
        PrepareForEnding(std::chrono::seconds(1));
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << status;
    ASSERT_NE(WEXITSTATUS(status), 2) << "the job was not spooled in the test's folder";
    for (const auto& entry : fs::directory_iterator(spool))
        ADD_FAILURE() << "the ending left " << entry.path();
}

// The print system as CUPS shows it when a job is refused: lp's own message says little (it names the
// queue missing also when the service is down), lpstat tells the state. This lpstat answers in
// English only in the C locale, as a translated one would.
TEST_F(Printing, ARefusedJobNamesItsCauseFirst) {
    SavedEnvironmentVariable savedLanguage("LC_ALL");
    setenv("LC_ALL", "zh_CN.UTF-8", 1);
    struct Case {
        const char* name;
        const char* lp;        // what lp says on its error output
        const char* scheduler; // lpstat -r
        const char* printer;   // lpstat -p office, then its exit code
        int printerExit;
        const char* accepting; // lpstat -a office
        const char* expected;
    };
    const char* missing = "lp: Error - The printer or class does not exist.";
    const Case cases[] = {
        {"service stopped", missing, "scheduler is not running", "", 1, "", "打印服务没有运行。"},
        {"queue missing", missing, "scheduler is running",
         "lpstat: Invalid destination name in list \"office\".", 1, "", "打印机“office”不存在。"},
        {"queue rejecting", "lp: Destination \"office\" is not accepting jobs.", "scheduler is running",
         "printer office disabled since Sat Dec 12 09:09:52 2026 -\n\tRejecting Jobs", 0,
         "office not accepting requests since Sat Dec 12 09:09:52 2026 -\n\tRejecting Jobs",
         "打印机“office”不接受新的打印任务。"},
    };
    for (const Case& c : cases) {
        WriteScript("lpstat", std::string("case \"$1\" in -e) echo office; exit 0;; esac\n") +
                                  "[ \"$LC_ALL\" = C ] || { echo '打印服务状态'; exit 0; }\n"
                                  "case \"$1\" in\n"
                                  "-r) echo '" +
                                  c.scheduler +
                                  "';;\n"
                                  "-p) printf '%s\\n' '" +
                                  c.printer + "'; exit " + std::to_string(c.printerExit) +
                                  ";;\n"
                                  "-a) printf '%s\\n' '" +
                                  c.accepting +
                                  "';;\n"
                                  "esac\n");
        WriteScript("lp", std::string("echo '") + c.lp + "' >&2; exit 1\n");
        TPrinter printer;
        printer.ToolFolder = folder_;
        printer.BeginDoc();
        try {
            printer.EndDoc();
            ADD_FAILURE() << c.name << ": the refused job raised nothing";
        } catch (const EInOutError& e) {
            EXPECT_EQ(std::string(e.what()), std::string(c.expected) + "\n" + c.lp) << c.name;
        }
    }
    TPrinter printer;
    printer.ToolFolder = folder_;
    ASSERT_EQ(printer.GetPrinters(), std::vector<std::string>{"office"});
    fs::remove(PathOf("lp"));
    printer.BeginDoc();
    try {
        printer.EndDoc();
        ADD_FAILURE() << "a job without lp raised nothing";
    } catch (const EInOutError& e) {
        EXPECT_EQ(std::string(e.what()).rfind("无法启动打印程序 lp。\n", 0), 0u) << e.what();
    }
}

TEST_F(Printing, AJobForAPausedQueueSaysItWillWait) {
    WriteScript("lp", "echo 'request id is office-6 (1 file(s))'\n");
    for (const bool paused : {true, false}) {
        WriteScript(
            "lpstat",
            std::string("case \"$1\" in\n-e) echo office;;\n-p) ") +
                (paused ? "printf 'printer office disabled since Sat Dec 12 09:09:56 2026 -\\n\\tPaused\\n'"
                        : "echo 'printer office is idle.  enabled since Sat Dec 12 09:09:56 2026'") +
                ";;\nesac\n");
        TPrinter printer;
        printer.ToolFolder = folder_;
        printer.Copies = 2;
        printer.BeginDoc();
        printer.GetCanvas()->TextOut(0, 0, "ticket");
        printer.NewPage();
        printer.NewPage();
        ASSERT_NO_THROW(printer.EndDoc());
        EXPECT_EQ(printer.GetLastJob().Queue, "office");
        EXPECT_EQ(printer.GetLastJob().Pages, 3);
        EXPECT_EQ(printer.GetLastJob().Copies, 2);
        EXPECT_EQ(printer.GetLastJob().Waiting, paused);
    }
}

// Through a CUPS scheduler of the test's own, whose one queue writes what it prints to a file.
TEST_F(Printing, ARealQueueTakesTheJob) {
    CupsServer cups;
    TPrinter printer;
    EXPECT_EQ(printer.GetPrinters(), std::vector<std::string>{CupsServer::QueueName()});
    printer.Title = "Zorvy 彩票 $(touch pwned)";
    printer.BeginDoc();
    printer.GetCanvas()->TextOut(0, 0, "Zorvy test page");
    printer.NewPage();
    printer.GetCanvas()->TextOut(300, 400, "02 05 10 27 29 33 +08");
    ASSERT_NO_THROW(printer.EndDoc());
    EXPECT_EQ(printer.GetLastJob().Queue, CupsServer::QueueName());
    EXPECT_EQ(printer.GetLastJob().Pages, 2);
    EXPECT_FALSE(printer.GetLastJob().Waiting);

    const CupsServer::Job job = cups.WaitForJob();
    EXPECT_EQ(job.title, "Zorvy 彩票 $(touch pwned)");
    ASSERT_EQ(PageCount(job.file), 2);
    const auto pages = PageTexts(job.file);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_NE(pages[0].find("Zorvy test page"), std::string::npos) << pages[0];
    EXPECT_NE(pages[1].find("02 05 10 27 29 33 +08"), std::string::npos) << pages[1];
}

// The states CUPS itself is found in, each named as the cause: the queue paused (the job waits), the
// queue gone, the service stopped while the program still lists the queue.
TEST_F(Printing, ARealQueueThatCannotPrintSaysWhy) {
    CupsServer cups;
    TPrinter printer;
    ASSERT_EQ(printer.GetPrinters(), std::vector<std::string>{CupsServer::QueueName()});
    auto print = [&printer] {
        printer.BeginDoc();
        printer.GetCanvas()->TextOut(0, 0, "02 05 10 27 29 33 +08");
        printer.EndDoc();
    };
    auto refusal = [&print]() -> std::string {
        try {
            print();
        } catch (const EInOutError& e) {
            return e.what();
        }
        return "(no error)";
    };

    cups.PauseQueue();
    ASSERT_NO_THROW(print());
    EXPECT_TRUE(printer.GetLastJob().Waiting);
    EXPECT_EQ(cups.WaitingJobs(), 1);
    cups.ResumeQueue();
    cups.WaitForJob();

    // The cause, then lp's own words (in the user's language).
    auto causeFirst = [](const std::string& message, const std::string& cause) {
        return message.rfind(cause + "\nlp: ", 0) == 0;
    };
    cups.DeleteQueue();
    std::string message = refusal();
    EXPECT_TRUE(causeFirst(message, "打印机“zorvy_test”不存在。")) << message;
    cups.StopScheduler();
    message = refusal();
    EXPECT_TRUE(causeFirst(message, "打印服务没有运行。")) << message;
}

// A PDF the disk refuses raises an error carrying the file and the system's reason: a missing folder
// at the start, a full disk at the end. The half-written file goes; a device printed to stays.
TEST_F(Printing, APdfTheDiskRefusesNamesTheFileAndTheReason) {
    // The fault of printing one page to path, ended or refused at the start.
    auto refused = [](const std::string& path) {
        TPrinter printer;
        printer.FileName = path;
        try {
            printer.BeginDoc();
            printer.GetCanvas()->TextOut(0, 0, "02 05 10 27 29 33 +08");
            printer.EndDoc();
        } catch (const EInOutError& e) {
            EXPECT_FALSE(printer.GetPrinting());
            if (const TFileFault* fault = FileFaultOf(e)) return *fault;
        }
        return TFileFault{};
    };
    TFileFault fault = refused(PathOf("no/tickets.pdf"));
    EXPECT_EQ(fault.Path, PathOf("no/tickets.pdf"));
    EXPECT_EQ(fault.Error, ENOENT);
    fault = refused("/dev/full");
    EXPECT_EQ(fault.Path, "/dev/full");
    EXPECT_EQ(fault.Error, ENOSPC);
    EXPECT_TRUE(fs::exists("/dev/full"));

    const std::string disk = PathOf("disk");
    fs::create_directory(disk);
    EXPECT_EXIT(
        {
            if (const std::string why = MountPrivateFileSystem(disk, "1m"); !why.empty()) std::_Exit(2);
            FillFileSystem(disk);
            const TFileFault full = refused(disk + "/tickets.pdf");
            std::_Exit(full.Error == ENOSPC && !fs::exists(disk + "/tickets.pdf") ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
} // namespace zorvy::test
