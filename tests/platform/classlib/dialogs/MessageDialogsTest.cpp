// Message dialogs and input boxes answered from the keyboard while they run modally, and a box's text
// as it is drawn.
#include "platform/classlib/dialogs/MessageDialogs.h"
#include "platform/classlib/Dialogs.h"
#include "platform/classlib/stdctrls/Buttons.h"
#include "platform/classlib/stdctrls/Labels.h"
#include "platform/gdi/Text.h"
#include "platform/win/Input.h"
#include "platform/win/Timers.h"
#include "platform/win/VirtualKeys.h"
#include "tests/platform/classlib/ClassLibFixture.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace zorvy::test {
namespace {

class MessageDialogs : public ClassLibTest {};

TEST_F(MessageDialogs, EnterPressesTheDefaultButtonAndEscTheCancellingOne) {
    struct Case {
        TMsgDlgButtons buttons;
        std::vector<std::uint16_t> keys;
        std::string typed;
        TModalResult expected;
        const char* why;
    };
    const std::vector<Case> cases = {
        {mbYesNoCancel, {VK_RETURN}, "", mrYes, "Yes is the default without OK"},
        {mbYesNoCancel, {VK_ESCAPE}, "", mrCancel, "Cancel cancels"},
        {mbYesNo, {VK_ESCAPE}, "", mrNo, "No cancels when there is no Cancel"},
        {MsgDlgButtons({mbOK}), {VK_ESCAPE}, "", mrOk, "a lone OK also cancels"},
        {mbAbortRetryIgnore, {VK_RETURN}, "", mrAbort, "the first button is the default"},
        {mbAbortRetryIgnore, {VK_ESCAPE}, "", mrCancel, "Esc closes a dialog with no cancelling button"},
        {mbYesNo, {VK_TAB, VK_RETURN}, "", mrNo, "Tab moves to the next button, Enter presses it"},
        {mbYesNo, {}, "n", mrNo, "the accelerator of 否(&N)"},
    };
    for (const auto& c : cases) {
        Soon([&] {
            for (std::uint16_t key : c.keys)
                display.PressKey(key);
            if (!c.typed.empty()) display.TypeText(c.typed);
        });
        EXPECT_EQ(MessageDlg("是否保存?", mtConfirmation, c.buttons), c.expected) << c.why;
    }
    Soon([&] { display.PressKey(VK_RETURN); });
    EXPECT_EQ(MessageDlg("?", mtWarning, mbOKCancel, 0, mbCancel), mrCancel) << "a chosen default button";
    EXPECT_EQ(Screen->GetFormCount(), 0) << "every dialog is freed";
}

TEST_F(MessageDialogs, InputBoxGivesTheTypedTextOrItsDefault) {
    Soon([&] {
        display.TypeText("16"); // the edit starts with its text selected, so typing replaces it
        display.PressKey(VK_RETURN);
    });
    EXPECT_EQ(InputBox("输入蓝球", "请输入要打印的蓝球：", "08"), "16");
    Soon([&] {
        display.TypeText("16");
        display.PressKey(VK_ESCAPE);
    });
    EXPECT_EQ(InputBox("输入蓝球", "请输入要打印的蓝球：", "08"), "08") << "Cancel gives the default";
    std::string value = "01 02";
    Soon([&] { display.PressKey(VK_ESCAPE); });
    EXPECT_FALSE(InputQuery("彩票打印", "请按格式输入开奖号码(不含蓝球)", value));
    EXPECT_EQ(value, "01 02");
}

// A file error naming a 300-character path: the path, one word wider than the box, is broken between
// characters onto as many lines as its width needs, all drawn inside the box and above its button,
// instead of one line cut at the box's edge.
TEST_F(MessageDialogs, ALongPathWrapsInsideTheBox) {
    std::string path = "/home/zorvy";
    while (path.size() < 284)
        path += "/draw-history-2026";
    path = path.substr(0, 284) + "/trend-table.pdf";
    ASSERT_EQ(path.size(), 300u);
    struct TSeen {
        int clientWidth = 0, labelRight = 0, labelBottom = 0, buttonTop = 0, pathWidth = 0, labelWidth = 0;
        std::vector<int> inkRows; // rows of the label that hold dark pixels
    } seen;
    Soon([&] {
        TCustomForm* box = Screen->GetActiveForm();
        ASSERT_NE(box, nullptr);
        TLabel* label = nullptr;
        for (int i = 0; i < box->GetComponentCount(); ++i) {
            if (auto* l = dynamic_cast<TLabel*>(box->GetComponent(i))) label = l;
            if (auto* b = dynamic_cast<TButton*>(box->GetComponent(i))) seen.buttonTop = b->GetTop();
        }
        ASSERT_NE(label, nullptr);
        seen.clientWidth = box->GetClientWidth();
        seen.labelRight = label->GetLeft() + label->GetWidth();
        seen.labelBottom = label->GetTop() + label->GetHeight();
        seen.labelWidth = label->GetWidth();
        // The path's width on one line, in the box's font.
        HDC dc = CreateScreenDC();
        HFONT old = SelectObject(dc, label->GetFont()->GetHandle());
        TRect one = Rect(0, 0, 0, 0);
        DrawText(dc, path, one, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
        SelectObject(dc, old);
        DeleteDC(dc);
        seen.pathWidth = one.Width();
        // The label's place in the window's image: only its own text is looked at.
        TRect window;
        GetWindowRect(box->GetHandle(), window);
        const TPoint at = label->ClientToScreen({0, 0});
        const int left = at.X - window.Left, top = at.Y - window.Top;
        HBITMAP image = display.Capture(box->GetHandle());
        for (int labelY = 0; labelY < label->GetHeight() && top + labelY < image->height; ++labelY) {
            for (int x = left; x < std::min(left + label->GetWidth(), image->width); ++x) {
                const std::uint32_t p = image->Row(top + labelY)[x];
                if (((p >> 16) & 0xFF) < 96 && ((p >> 8) & 0xFF) < 96 && (p & 0xFF) < 96) {
                    seen.inkRows.push_back(labelY);
                    break;
                }
            }
        }
        DeleteObject(image);
        display.PressKey(VK_RETURN);
    });
    ShowMessageBox("无法写入文件 " + path + "：磁盘已满。", "Zorvy", MB_OK | MB_ICONERROR);

    EXPECT_LE(seen.labelRight, seen.clientWidth) << "the text stays inside the box";
    EXPECT_LE(seen.labelBottom, seen.buttonTop) << "and above its button";
    // Lines of text are bands of rows with ink, one blank row or more between them.
    int bands = 0;
    for (std::size_t i = 0; i < seen.inkRows.size(); ++i)
        if (i == 0 || seen.inkRows[i] > seen.inkRows[i - 1] + 1) ++bands;
    ASSERT_GT(seen.labelWidth, 0);
    const int pathLines = (seen.pathWidth + seen.labelWidth - 1) / seen.labelWidth;
    EXPECT_GE(pathLines, 4) << "the path is several times wider than the box";
    EXPECT_GE(bands, pathLines) << "every part of the path is drawn, one line under another";
}

} // namespace
} // namespace zorvy::test
