// One Ctrl+V reads the clipboard once: into a condition's button edit and into a multi-line list on a
// real X server, another program that holds only Latin-1 text is asked once for UTF-8 (which it
// refuses) and once for Latin-1, per paste.
#include "controls/editors/buttons/ButtonEdit.h"
#include "controls/editors/framework/EditUnit.h"
#include "controls/foundation/services/FoundationUnits.h"
#include "platform/classlib/Forms.h"
#include "platform/classlib/stdctrls/Memo.h"
#include "platform/display/SdlDisplay.h"
#include "platform/win/Input.h"
#include "platform/win/Painting.h"
#include "platform/win/VirtualKeys.h"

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

// What the child found, as its exit code.
enum TOutcome { Passed = 0, NoDisplay = 10, ConditionEditHolds, ListHolds };

// Runs in the child: pastes once into each control, which then holds the other program's text.
int PasteIntoEach() {
    try {
        TSdlDisplay sdl;
        InitializeForms();
        InitializeFoundationUnits();
        InitializeEditUnit();
        auto* form = Application->CreateForm<TForm>();
        form->SetCaption("Zorvy paste");
        form->SetBounds(40, 40, 360, 200);
        auto* condition = new TcxButtonEdit(form);
        condition->SetParent(form);
        condition->SetBounds(20, 20, 300, 24);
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

} // namespace
} // namespace zorvy::test
