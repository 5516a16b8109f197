// Pasting another program's text on a real X server, into an edit and into the result list's memo: a
// text far larger than one request arrives whole by incremental transfer, an owner that never answers
// gives a message in words, and either way the other program keeps the clipboard with its text.
#include "platform/classlib/Forms.h"
#include "platform/classlib/stdctrls/Memo.h"
#include "platform/display/SdlDisplay.h"
#include "platform/rtl/Exceptions.h"
#include "platform/win/MessageLoop.h"
#include "platform/win/Messages.h"
#include "platform/win/Windows.h"

#include <gtest/gtest.h>

#include <optional>

// Xlib's macros would clash with the test framework's names, so the sessions (which bring it) come last.
#include "tests/platform/display/XClipboardClients.h"
#include "tests/platform/display/XvfbSession.h"

namespace zorvy::test {
namespace {

// What the child process found, as its exit code.
enum TOutcome { Passed = 0, NoDisplay = 10, EditLost, MemoLost, NoMessage, EditChanged, MemoChanged };

// 33 MB of result lines, numbered so that a chunk out of place shows.
std::string LargeText() {
    std::string text;
    char line[48];
    for (int n = 0; text.size() < (33u << 20); ++n) {
        std::snprintf(line, sizeof line, "%07d 01 02 03 04 05 06 + 07\r\n", n);
        text += line;
    }
    return text;
}

// The program's side: an edit of the window system's own class and a memo in a form.
struct TPasteTargets {
    TSdlDisplay sdl;
    HWND top = 0, edit = 0;
    TMemo* memo = nullptr;

    TPasteTargets() {
        InitializeForms();
        top = CreateWindowEx(0, "STATIC", "Zorvy paste", WS_OVERLAPPED | WS_CAPTION | WS_VISIBLE, 40, 40, 400, 300, 0, 0);
        edit = CreateWindowEx(WS_EX_CLIENTEDGE, "EDIT", "",
                              WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_AUTOHSCROLL | WS_VSCROLL, 10, 10, 300, 100, top, 1);
        auto* form = Application->CreateForm<TForm>();
        memo = new TMemo(form);
        memo->SetParent(form);
        memo->SetBounds(0, 0, 200, 200);
        form->Show();
    }
    ~TPasteTargets() {
        DestroyWindow(top);
        FinalizeForms();
    }
    std::string MemoText() {
        memo->SelectAll();
        return memo->GetSelText();
    }
};

int PasteWhole(const std::string& expected) {
    try {
        TPasteTargets program;
        SendMessage(program.edit, WM_PASTE);
        if (GetWindowText(program.edit) != expected) return EditLost;
        program.memo->PasteFromClipboard();
        if (program.MemoText() != expected) return MemoLost;
        return Passed;
    } catch (const std::exception&) {
        return NoDisplay;
    }
}

// A paste that cannot be read raises a message in Chinese and leaves the control as it was.
int PasteFromASilentOwner() {
    const auto refusedInWords = [](const auto& paste) {
        try {
            paste();
        } catch (const EOutOfResources& e) {
            return std::string(e.what()).find("无法粘贴") != std::string::npos;
        }
        return false;
    };
    try {
        TPasteTargets program;
        SetWindowText(program.edit, "kept");
        program.memo->GetLines()->SetText("01 02 03 04 05 06");
        if (!refusedInWords([&] { SendMessage(program.edit, WM_PASTE); })) return NoMessage;
        if (GetWindowText(program.edit) != "kept") return EditChanged;
        if (!refusedInWords([&] { program.memo->PasteFromClipboard(); })) return NoMessage;
        if (program.MemoText() != "01 02 03 04 05 06") return MemoChanged;
        return Passed;
    } catch (const std::exception&) {
        return NoDisplay;
    }
}

class PasteUnderXvfb : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(server_) << "Xvfb is not on the PATH or did not start (scripts/setup.sh installs the xvfb package)";
        setenv("DISPLAY", server_.Name().c_str(), 1);
    }
    TXvfb server_;
    TXErrorsFailTests errors_;
};

TEST_F(PasteUnderXvfb, ALargeTextFromAnotherProgramPastesWholeIntoAnEditAndAMemoAndStaysThere) {
    const std::string text = LargeText();
    std::optional<TSelectionOwner> owner;
    const int outcome = ExitCodeInChild(
        server_.Name(), [&] { return PasteWhole(text); }, [&] { owner.emplace(text); });
    ASSERT_TRUE(owner->Owns());
    EXPECT_EQ(outcome, Passed) << "10 no display; 11 the edit did not get it whole; 12 the memo did not";
    TRequestor other;
    EXPECT_EQ(other.Owner(), owner->GetWindow()) << "the program took the clipboard";
    EXPECT_FALSE(owner->Cleared());
    EXPECT_TRUE(other.Paste().value_or("") == text) << "the other program's text changed";
}

TEST_F(PasteUnderXvfb, AnOwnerThatNeverAnswersGivesAMessageAndKeepsTheClipboard) {
    std::optional<TSelectionOwner> owner;
    const int outcome = ExitCodeInChild(
        server_.Name(), [] { return PasteFromASilentOwner(); },
        [&] { owner.emplace("never sent", TSelectionOwner::TKind::Silent); });
    ASSERT_TRUE(owner->Owns());
    EXPECT_EQ(outcome, Passed) << "10 no display; 13 no message; 14 the edit changed; 15 the memo changed";
    EXPECT_EQ(TRequestor().Owner(), owner->GetWindow()) << "the program took the clipboard";
    EXPECT_FALSE(owner->Cleared());
}

} // namespace
} // namespace zorvy::test
