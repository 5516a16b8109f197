// One Ctrl+V reads the clipboard once: into a condition's button edit and into a multi-line list on a
// real X server, another program that holds only Latin-1 text is asked once for UTF-8 (which it
// refuses) and once for Latin-1, per paste. What is typed while a paste waits for an owner that never
// answers goes into the edit, and the box that says why the paste failed stays until it is answered.
#include "controls/editors/buttons/ButtonEdit.h"
#include "controls/editors/framework/EditUnit.h"
#include "controls/foundation/services/FoundationUnits.h"
#include "platform/classlib/Forms.h"
#include "platform/win/Clock.h"
#include "platform/classlib/stdctrls/Memo.h"
#include "platform/display/SdlDisplay.h"
#include "platform/win/Input.h"
#include "platform/win/Painting.h"
#include "platform/win/Timers.h"
#include "platform/win/VirtualKeys.h"

#include <SDL.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <thread>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

// Xlib's macros would clash with the test framework's names, so the sessions (which bring it) come last.
#include "tests/platform/display/XClipboardClients.h"
#include "tests/platform/display/XvfbSession.h"

namespace zorvy::test {
namespace {

void PumpFor(int ms) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < end) {
        Application->ProcessMessages();
        FlushPainting();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

void PressCtrlV() {
    InjectKey(VK_LCONTROL, true);
    InjectKey('V', true);
    InjectKey('V', false);
    InjectKey(VK_LCONTROL, false);
}

// The child's form (the display open already), with a condition's button edit at its top.
TcxButtonEdit* OpenFormWithAnEdit(const char* caption, int height) {
    InitializeForms();
    InitializeFoundationUnits();
    InitializeEditUnit();
    auto* form = Application->CreateForm<TForm>();
    form->SetCaption(caption);
    form->SetBounds(40, 40, 360, height);
    auto* edit = new TcxButtonEdit(form);
    edit->SetParent(form);
    edit->SetBounds(20, 20, 300, 24);
    return edit;
}

// What the child found, as its exit code.
enum TOutcome { Passed = 0, NoDisplay = 10, ConditionEditHolds, ListHolds };

// Runs in the child: pastes once into each control, which then holds the other program's text.
int PasteIntoEach() {
    try {
        TSdlDisplay sdl;
        auto* condition = OpenFormWithAnEdit("Zorvy paste", 200);
        auto* form = condition->GetParent();
        auto* list = new TMemo(form);
        list->SetParent(form);
        list->SetBounds(20, 60, 300, 100);
        form->Show();
        PumpFor(300);
        const std::pair<TWinControl*, TOutcome> controls[] = {{condition, ConditionEditHolds}, {list, ListHolds}};
        for (const auto& [control, wrong] : controls) {
            control->SetFocus();
            PumpFor(200);
            PressCtrlV();
            PumpFor(500);
            if (control->GetText() != "caf\xC3\xA9 07") return wrong;
        }
        return Passed;
    } catch (const std::exception&) {
        return NoDisplay;
    }
}

TEST(EditorPasteUnderXvfb, OneCtrlVReadsTheClipboardOnce) {
    const TXvfb server;
    ASSERT_TRUE(server) << "Xvfb is not on the PATH or did not start (scripts/setup.sh installs the xvfb package)";
    setenv("DISPLAY", server.Name().c_str(), 1);
    const TXErrorsFailTests errors;
    std::optional<TSelectionOwner> owner;
    const int code = ExitCodeInChild(server.Name(), PasteIntoEach,
                                     [&] { owner.emplace("caf\xE9 07", TOwnerBehaviour::TKind::StringOnly); });
    ASSERT_TRUE(owner && owner->Owns());
    EXPECT_EQ(code, Passed) << "10 no display; 11 the condition's edit, 12 the list, holds something else";
    EXPECT_THAT(owner->Requests(), ::testing::ElementsAre("UTF8_STRING", "STRING", "UTF8_STRING", "STRING"));
}

// Keys as the display server would send them, typed by a user while the program does not answer:
// for each character its key down, its text and its key up.
void TypeMeanwhile(const std::string& text) {
    for (char c : text) {
        SDL_Event key{};
        key.type = SDL_KEYDOWN;
        key.key.state = SDL_PRESSED;
        key.key.keysym.sym = static_cast<SDL_Keycode>(c);
        SDL_PushEvent(&key);
        SDL_Event typed{};
        typed.type = SDL_TEXTINPUT;
        typed.text.text[0] = c;
        SDL_PushEvent(&typed);
        key.type = SDL_KEYUP;
        key.key.state = SDL_RELEASED;
        SDL_PushEvent(&key);
    }
}

enum TTypingOutcome { TypingKept = 0, NoBox = 11, BoxWithoutReason, TypingLost };

// Runs in the child: Ctrl+V into an edit holding "AB", and "12 34" typed a second later, while the
// owner stays silent. The failure box must still be up a second after it came, with the edit holding
// everything typed (the space would have pressed the box's button).
int TypeDuringAFailingPaste() {
    try {
        TSdlDisplay sdl;
        auto* edit = OpenFormWithAnEdit("Zorvy typing", 120);
        auto* form = edit->GetParent();
        edit->SetText("AB");
        form->Show();
        PumpFor(300);
        edit->SetFocus();
        edit->SetSelection(2, 0);
        PumpFor(200);
        std::optional<TTypingOutcome> seen;
        SetModalWatch([&](TCustomForm& box, std::uint64_t since) {
            if (GetMessageTickCount() - since < 1000) return;
            if (!seen) {
                const bool why = box.GetCaption() == Application->Title;
                seen = !why                        ? BoxWithoutReason
                       : edit->GetText() == "AB12 34" ? TypingKept
                                                      : TypingLost;
            }
            box.SetModalResult(mrOk);
        });
        // The box's loop sleeps while nothing happens: a tick wakes it to look at the box.
        SetTimer(form->GetHandle(), 1, 100);
        std::thread typist([] {
            std::this_thread::sleep_for(std::chrono::seconds(1));
            TypeMeanwhile("12 34");
        });
        PressCtrlV();
        PumpFor(8000);
        typist.join();
        return seen.value_or(NoBox);
    } catch (const std::exception&) {
        return NoDisplay;
    }
}

TEST(EditorPasteUnderXvfb, KeysTypedWhileAPasteWaitsGoToTheEditAndTheFailureBoxStays) {
    const TXvfb server;
    ASSERT_TRUE(server) << "Xvfb is not on the PATH or did not start (scripts/setup.sh installs the xvfb package)";
    setenv("DISPLAY", server.Name().c_str(), 1);
    const TXErrorsFailTests errors;
    std::optional<TSelectionOwner> owner;
    const int code = ExitCodeInChild(server.Name(), TypeDuringAFailingPaste,
                                     [&] { owner.emplace("never sent", TOwnerBehaviour::TKind::Silent); });
    EXPECT_EQ(code, TypingKept) << "10 no display; 11 no failure box up a second after it came (a key pressed "
                                   "its button); 12 a box that is not the program's; 13 the edit lost what was typed";
}

} // namespace
} // namespace zorvy::test
