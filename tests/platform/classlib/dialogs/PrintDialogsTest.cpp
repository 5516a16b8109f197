// The print dialog handing its choices to a printer whose print queues a stand-in lpstat lists.
#include "platform/classlib/dialogs/PrintDialogs.h"
#include "platform/classlib/printers/Printers.h"
#include "platform/classlib/stdctrls/Buttons.h"
#include "platform/classlib/stdctrls/ComboBoxes.h"
#include "platform/classlib/stdctrls/Edits.h"
#include "platform/classlib/stdctrls/Labels.h"
#include "platform/win/Timers.h"
#include "platform/win/VirtualKeys.h"
#include "tests/platform/classlib/ClassLibFixture.h"
#include "tests/platform/rtl/ScratchFolder.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

namespace zorvy::test {
namespace {

namespace fs = std::filesystem;

class PrintDialogs : public ClassLibTest {
  protected:
    PrintDialogs() { printer_.ToolFolder = folder_; }
    void DefineQueues(const std::string& names) {
        const std::string path = (fs::path(folder_) / "lpstat").string();
        std::ofstream(path) << "#!/bin/sh\n[ \"$1\" = -e ] && printf '" << names << "'\n";
        fs::permissions(path, fs::perms::owner_all);
        printer_.Refresh();
    }
    template <class T> static T* Part(const char* name) {
        return static_cast<T*>(Screen->GetActiveForm()->FindComponent(name));
    }

    ScratchFolder scratch_{"zorvy-printdlg-test"};
    const std::string folder_ = scratch_.Path();
    TPrinter printer_;
};

TEST_F(PrintDialogs, TheChosenQueueAndCopiesGoToThePrinter) {
    DefineQueues("office\\nzorvy_pdf\\n");
    TPrintDialog dialog(Application);
    dialog.Target = &printer_;
    Soon([&] {
        // The queue list: opened with F4, Down takes the second queue, Enter closes it.
        Part<TComboBox>("PrinterCombo")->SetFocus();
        display.PressKey(VK_F4);
        display.PressKey(VK_DOWN);
        display.PressKey(VK_RETURN);
        Pump();
        Part<TEdit>("CopiesEdit")->SetText("x");
        Soon([&] { display.PressKey(VK_RETURN); }); // the complaint about the copies
        display.PressKey(VK_RETURN);
        Pump();
        Part<TEdit>("CopiesEdit")->SetText("3");
        display.PressKey(VK_RETURN);
        Pump();
    });
    ASSERT_TRUE(dialog.Execute());
    EXPECT_EQ(printer_.GetPrinterIndex(), 1);
    EXPECT_EQ(printer_.GetPrinterName(), "zorvy_pdf");
    EXPECT_EQ(printer_.Copies, 3);
    EXPECT_TRUE(printer_.FileName.empty());
}

TEST_F(PrintDialogs, WithoutAQueueOnlyAFileCanBeChosen) {
    TPrintDialog dialog(Application);
    dialog.Target = &printer_; // no lpstat in the tool folder: no print queue
    bool boxEnabled = true, boxChecked = false;
    Soon([&] {
        boxEnabled = Part<TCheckBox>("ToFileBox")->GetEnabled();
        boxChecked = Part<TCheckBox>("ToFileBox")->GetChecked();
        // OK asks for the file; the save dialog's name is typed and taken.
        Soon([&] {
            static_cast<TEdit*>(Screen->GetActiveForm()->FindComponent("NameEdit"))
                ->SetText((fs::path(folder_) / "tickets").string());
            display.PressKey(VK_RETURN);
        });
        display.PressKey(VK_RETURN);
        Pump();
    });
    ASSERT_TRUE(dialog.Execute());
    EXPECT_FALSE(boxEnabled);
    EXPECT_TRUE(boxChecked);
    EXPECT_EQ(printer_.FileName, (fs::path(folder_) / "tickets.pdf").string());
    EXPECT_TRUE(dialog.PrintToFile);
}

// Without a running print service no queue is listed: the dialog names that cause, not a missing
// printer.
TEST_F(PrintDialogs, ANoQueueSaysWhetherThePrintServiceRuns) {
    for (const bool running : {true, false}) {
        const std::string path = (fs::path(folder_) / "lpstat").string();
        std::ofstream(path) << "#!/bin/sh\n[ \"$1\" = -r ] && echo 'scheduler is " << (running ? "" : "not ")
                            << "running'\nexit 0\n";
        fs::permissions(path, fs::perms::owner_all);
        printer_.Refresh();
        TPrintDialog dialog(Application);
        dialog.Target = &printer_;
        std::string shown;
        Soon([&] {
            shown = Part<TComboBox>("PrinterCombo")->GetText();
            display.PressKey(VK_ESCAPE);
        });
        EXPECT_FALSE(dialog.Execute());
        EXPECT_EQ(shown, running ? "(没有安装打印机)" : "(打印服务没有运行)");
    }
}

// A caller that prints every page gets no page range to choose: the range's controls are disabled (the
// page edits drawn in the disabled colour) and OK means all pages, whatever range was asked before.
TEST_F(PrintDialogs, APageRangeIsOfferedOnlyToACallerThatHonoursIt) {
    DefineQueues("office\\n");
    TPrintDialog dialog(Application);
    dialog.Target = &printer_;
    dialog.PrintRange = prPageNums;
    dialog.FromPage = 2;
    dialog.ToPage = 3;
    std::vector<bool> enabled;
    std::vector<COLORREF> pageEditColours;
    bool allPages = false;
    // Inside the client edge, right of the page number's digit.
    auto background = [this](const char* edit) { return PixelAt(Part<TWinControl>(edit), 40, 5); };
    Soon([&] {
        for (const char* name : {"PageNums", "FromEdit", "ToEdit"})
            enabled.push_back(Part<TControl>(name)->GetEnabled());
        pageEditColours = {background("FromEdit"), background("ToEdit")};
        allPages = Part<TRadioButton>("AllPages")->GetChecked();
        display.PressKey(VK_RETURN);
    });
    ASSERT_TRUE(dialog.Execute());
    EXPECT_EQ(enabled, (std::vector<bool>{false, false, false}));
    EXPECT_EQ(pageEditColours, (std::vector<COLORREF>(2, GetSysColor(COLOR_BTNFACE))));
    EXPECT_TRUE(allPages);
    EXPECT_EQ(dialog.PrintRange, prAllPages);

    // With the option, a range outside the document's pages is refused with the pages it has.
    dialog.Options = poPageNums;
    dialog.PrintRange = prPageNums;
    dialog.MinPage = 1;
    dialog.MaxPage = 8;
    std::string complaint;
    Soon([&] {
        EXPECT_TRUE(Part<TControl>("PageNums")->GetEnabled());
        EXPECT_EQ(background("FromEdit"), GetSysColor(COLOR_WINDOW)) << "an enabled page edit is the window colour";
        EXPECT_TRUE(Part<TRadioButton>("PageNums")->GetChecked());
        Part<TEdit>("FromEdit")->SetText("9");
        Part<TEdit>("ToEdit")->SetText("20");
        Soon([&] {
            for (int i = 0; i < Screen->GetActiveForm()->GetComponentCount(); ++i)
                if (auto* label = dynamic_cast<TLabel*>(Screen->GetActiveForm()->GetComponent(i)))
                    complaint += label->GetCaption();
            display.PressKey(VK_RETURN);
        });
        display.PressKey(VK_RETURN);
        Pump();
        Part<TEdit>("FromEdit")->SetText("2");
        Part<TEdit>("ToEdit")->SetText("3");
        display.PressKey(VK_RETURN);
        Pump();
    });
    ASSERT_TRUE(dialog.Execute());
    EXPECT_EQ(complaint, "页码范围应在 1 到 8 之间。");
    EXPECT_EQ(dialog.PrintRange, prPageNums);
    EXPECT_EQ(dialog.FromPage, 2);
    EXPECT_EQ(dialog.ToPage, 3);
}

} // namespace
} // namespace zorvy::test
