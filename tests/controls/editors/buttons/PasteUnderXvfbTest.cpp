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
#include <thread>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <poll.h>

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

// Runs in the child: pastes once into each control and writes what each then holds, a line each.
int PasteIntoEach(int out) {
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
        std::string held;
        for (TWinControl* control : {static_cast<TWinControl*>(condition), static_cast<TWinControl*>(list)}) {
            control->SetFocus();
            PumpFor(200);
            PressCtrlV();
            PumpFor(500);
            held += control->GetText() + "\n";
        }
        return write(out, held.data(), held.size()) == static_cast<ssize_t>(held.size()) ? 0 : 11;
    } catch (const std::exception&) {
        return 10;
    }
}

TEST(PasteUnderXvfb, OneCtrlVReadsTheClipboardOnce) {
    const TXvfb server;
    ASSERT_TRUE(server) << "Xvfb is not on the PATH or did not start (scripts/setup.sh installs the xvfb package)";
    setenv("DISPLAY", server.Name().c_str(), 1);
    const TXErrorsFailTests errors;
    TSelectionOwner owner("caf\xE9 07", TOwnerBehaviour::TKind::StringOnly);
    ASSERT_TRUE(owner.Owns());
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    TChildProcess child(fork());
    if (child.Pid() == 0) {
        setenv("SDL_VIDEODRIVER", "x11", 1);
        _exit(PasteIntoEach(pipeFds[1]));
    }
    close(pipeFds[1]);
    std::string held;
    char buffer[256];
    for (pollfd p{pipeFds[0], POLLIN, 0}; poll(&p, 1, 60000) > 0;) {
        const ssize_t got = read(pipeFds[0], buffer, sizeof buffer);
        if (got <= 0) break;
        held.append(buffer, static_cast<std::size_t>(got));
    }
    close(pipeFds[0]);
    const int status = child.Wait();
    ASSERT_TRUE(WIFEXITED(status)) << "the program crashed";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "10 no display; 11 no word to the test";
    EXPECT_EQ(held, "caf\xC3\xA9 07\ncaf\xC3\xA9 07\n");
    EXPECT_THAT(owner.Requests(),
                ::testing::ElementsAre("UTF8_STRING", "STRING", "UTF8_STRING", "STRING"));
}

} // namespace
} // namespace zorvy::test
