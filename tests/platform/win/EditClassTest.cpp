/*
 * Tests the "Edit" window class against the recording window system by driving it with messages,
 * injected keys, typed text, clicks and input-method compositions, then checking text, selection,
 * parent notifications and captured pixels. Most tests build the edit through MakeEdit, which
 * makes a fresh top-level parent, pumps the queue and clears the log, so each test's log holds
 * only messages sent after creation. Positions and selections are byte offsets into UTF-8 text,
 * and several tests check that they never land inside a multi-byte character. Key and Type pump
 * after injecting, so a test's assertions see every message its input caused.
 */
#include "RecordingWindows.h"
#include "platform/gdi/Colors.h"
#include "platform/rtl/Encoding.h"
#include "platform/win/Caret.h"
#include "platform/win/ScrollBars.h"
#include "platform/win/SystemInfo.h"
#include "platform/win/VirtualKeys.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

namespace zorvy::test {
namespace {

class EditClass : public ::testing::Test, public TWindowTest {
  protected:
    // Parent of the latest edit made by MakeEdit; each call replaces it, so Notes and
    // Handlers()[top] always refer to the most recent parent.
    HWND top = 0;

    // Creates a 640x480 top-level window and an edit at (10,10) with control id 42 inside it. It
    // pumps first so creation traffic is handled, then clears the log so later checks start empty.
    HWND MakeEdit(std::uint32_t style, const std::string& text, int w = 200, int h = 24) {
        top = TopLevel(0, 0, 640, 480);
        HWND edit = CreateWindowEx(0, "Edit", text, WS_CHILD | WS_VISIBLE | style, 10, 10, w, h, top, 42);
        EXPECT_NE(edit, 0u);
        Pump();
        Log().clear();
        return edit;
    }
    static std::string Text(HWND edit) { return GetWindowText(edit); }
    // EM_GETSEL writes the start and end through the two pointers. The -1 starting values would
    // show in a failure if nothing was written.
    static std::pair<int, int> Sel(HWND edit) {
        int s = -1, e = -1;
        SendMessage(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&s), reinterpret_cast<LPARAM>(&e));
        return {s, e};
    }
    // The notification codes the parent heard from the edit.
    std::vector<int> Notes(HWND edit) const { return NotesTo(top, edit); }
    // Modifiers go down before the key and come up after it, in reverse order, so the edit sees
    // the key while Shift or Ctrl is held.
    void Key(std::uint16_t vk, bool shift = false, bool ctrl = false) {
        if (shift) InjectKey(VK_SHIFT, true);
        if (ctrl) InjectKey(VK_CONTROL, true);
        InjectKey(vk, true);
        InjectKey(vk, false);
        if (ctrl) InjectKey(VK_CONTROL, false);
        if (shift) InjectKey(VK_SHIFT, false);
        Pump();
    }
    // Text goes through the display's text input rather than key codes; the tests use control
    // characters such as "\b" or "\x03" for Backspace and the Ctrl shortcuts.
    void Type(const std::string& text) {
        display->TypeText(text);
        Pump();
    }
};

// "ab中文cd": a 0, b 1, 中 2..4, 文 5..7, c 8, d 9; 10 bytes.
const std::string Mixed = "ab\xE4\xB8\xAD\xE6\x96\x87"
                          "cd";

TEST_F(EditClass, SelectionsFallOnWholeCharacters) {
    HWND edit = MakeEdit(0, Mixed);
    struct Case {
        int from, to;
        std::pair<int, int> expected;
    };
    // Each case snaps to character starts: 3 lies inside 中 (2..4) and 6 inside 文 (5..7), giving
    // 2..5. The last case, 40..50 past the 10-byte text, clamps both ends to 10.
    const Case cases[] = {
        {3, 6, {2, 5}},   // inside 中 and inside 文: back to their starts
        {0, -1, {0, 10}}, // -1: to the end
        {9, 2, {2, 9}},   // reversed
        {40, 50, {10, 10}},
    };
    for (const auto& c : cases) {
        SendMessage(edit, EM_SETSEL, static_cast<WPARAM>(c.from), c.to);
        EXPECT_EQ(Sel(edit), c.expected) << c.from << ".." << c.to;
    }
    // 3..6 snaps to 2..5, which covers all of 中 and nothing of 文, so the replacement leaves 文cd
    // whole and puts the caret after X at 3.
    SendMessage(edit, EM_SETSEL, 3, 6);
    const std::string x = "X";
    SendMessage(edit, EM_REPLACESEL, 1, reinterpret_cast<LPARAM>(&x));
    EXPECT_EQ(Text(edit), "abX\xE6\x96\x87"
                          "cd");
    EXPECT_EQ(Sel(edit), (std::pair<int, int>{3, 3}));
}

// A disabled edit draws its text in the disabled colour: alone on the screen, under a parent that leaves
// the colours to it, or under one that answers with a text colour of its own (red here, which an enabled
// edit takes).
TEST_F(EditClass, ADisabledEditDrawsItsTextInTheDisabledColourWhateverItsParentSays) {
    // None makes an unparented popup, Silent uses MakeEdit without a handler, and AnswersRed also
    // installs a colour handler on the parent.
    enum TParent { None, Silent, AnswersRed };
    const COLORREF red = RGB(255, 0, 0);
    HBRUSH white = GetSysColorBrush(COLOR_WINDOW);
    // Adds the three channels so system colours compare in the same units as the pixel scan below
    // (0 to 765).
    auto sum = [](COLORREF c) { return GetRValue(c) + GetGValue(c) + GetBValue(c); };
    const struct {
        TParent parent;
        bool enabled;
    } cases[] = {{None, false}, {Silent, false}, {AnswersRed, false}, {AnswersRed, true}};
    for (const auto& c : cases) {
        // Indexed by TParent, so the order must follow the enum.
        const char* parentNames[] = {"no parent", "a silent parent", "a parent answering red"};
        SCOPED_TRACE(testing::Message() << parentNames[c.parent] << (c.enabled ? ", enabled" : ", disabled"));
        const std::string text = "8888 " + Mixed + " WMW";
        // The popup gets the same place and 200x24 size as a MakeEdit edit, so one scan rectangle
        // fits both.
        HWND edit = c.parent == None ? CreateWindowEx(0, "Edit", text, WS_POPUP | WS_VISIBLE, 10, 10, 200, 24, 0, 0)
                                     : MakeEdit(0, text);
        if (c.parent == AnswersRed)
            Handlers()[top] = [&](HWND, UINT msg, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
                // Only the two colour messages are answered; every other message falls through to
                // default handling.
                if (msg != WM_CTLCOLOREDIT && msg != WM_CTLCOLORSTATIC) return std::nullopt;
                SetTextColor(reinterpret_cast<HDC>(wParam), red);
                return reinterpret_cast<LRESULT>(white);
            };
        // The state changes before the invalidation, so the repaint that Pump triggers draws with
        // the new state.
        EnableWindow(edit, c.enabled);
        InvalidateRect(edit, nullptr, true);
        Pump();
        HBITMAP image = display->Capture(edit);
        // The darkest pixel of the text, and whether any is red rather than grey.
        int darkest = 255 * 3;
        bool reddish = false;
        // Scans rows 3..20 and columns 3..196 of the 200x24 capture, keeping 3 pixels clear of
        // each edge.
        for (int y = 3; y < 21; ++y)
            for (int x = 3; x < 197; ++x) {
                const std::uint32_t p = image->Row(y)[x];
                // Pixels hold red in bits 16..23, green in 8..15 and blue in the low byte.
                const int r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
                darkest = std::min(darkest, r + g + b);
                // Grey has red close to green, so a gap above 60 needs a real red tint; red text
                // at 255,0,0 clears it easily.
                reddish = reddish || r - g > 60;
            }
        DeleteObject(image);
        if (c.enabled) {
            EXPECT_TRUE(reddish) << "an enabled edit takes its parent's text colour";
        } else {
            EXPECT_FALSE(reddish);
            // The lower bound shows nothing is drawn darker than the disabled colour; the upper
            // bound below shows some pixels are darker than the button face, so text was drawn.
            EXPECT_GE(darkest, sum(GetSysColor(COLOR_GRAYTEXT))) << "nothing darker than the disabled colour";
            EXPECT_LT(darkest, sum(GetSysColor(COLOR_BTNFACE))) << "but the text is there";
        }
        // Drops the handler so it does not stay keyed to a handle that is about to be destroyed.
        Handlers().erase(top);
        // Destroying the parent also takes its child edit with it.
        DestroyWindow(c.parent == None ? edit : top);
    }
}

TEST_F(EditClass, KeysMoveAndExtendByCharactersAndWords) {
    HWND edit = MakeEdit(0, "one two," + Mixed);
    // "one two,ab中文cd": o0 n1 e2 _3 t4 w5 o6 ,7 a8 b9 中10 文13 c16 d17, end 18.
    SetFocus(edit);
    struct Case {
        std::uint16_t vk;
        bool shift, ctrl;
        std::pair<int, int> expected; // selection after the key
    };
    // Trace: End 18; Left over d, c, then the whole of 文 gives 17, 16, 13; Shift+Left extends over
    // 中 to 10 with the anchor at 13; Ctrl+Shift+Left goes to 8, since "ab中文cd" is one word; Right
    // collapses to 13; Ctrl+Left stops at 8, the comma 7 and "two" 4; Ctrl+Right returns to 7;
    // Shift+Home selects 0..7 with the caret at 0; Ctrl+Right from 0 lands at 4; Ctrl+Shift+End
    // selects 4..18.
    const Case cases[] = {
        {VK_END, false, false, {18, 18}},   {VK_LEFT, false, false, {17, 17}},
        {VK_LEFT, false, false, {16, 16}},  {VK_LEFT, false, false, {13, 13}},
        {VK_LEFT, true, false, {10, 13}},   {VK_LEFT, true, true, {8, 13}},
        {VK_RIGHT, false, false, {13, 13}}, {VK_LEFT, false, true, {8, 8}},
        {VK_LEFT, false, true, {7, 7}},     {VK_LEFT, false, true, {4, 4}},
        {VK_RIGHT, false, true, {7, 7}},    {VK_HOME, true, false, {0, 7}},
        {VK_RIGHT, false, true, {4, 4}},    {VK_END, true, true, {4, 18}},
    };
    for (const auto& c : cases) {
        Key(c.vk, c.shift, c.ctrl);
        EXPECT_EQ(Sel(edit), c.expected)
            << "vk " << c.vk << (c.shift ? " shift" : "") << (c.ctrl ? " ctrl" : "");
    }
    // Delete and Backspace take whole characters.
    SendMessage(edit, EM_SETSEL, 13, 13);
    Key(VK_DELETE);
    Type("\b");
    EXPECT_EQ(Text(edit), "one two,abcd");
}

TEST_F(EditClass, TheLimitCountsCharactersAndCutsAPasteBetweenThem) {
    // The limit of 5 counts characters, not bytes: the 5-byte "ab中" is 3 characters.
    HWND edit = MakeEdit(0, "ab\xE4\xB8\xAD"); // ab中: 3 characters
    SendMessage(edit, EM_LIMITTEXT, 5);
    SetFocus(edit);
    SendMessage(edit, EM_SETSEL, 5, 5);
    // Drops the focus and selection traffic so Notes sees only what typing caused.
    Log().clear();
    // 文 and 字 raise the count to 5; x would be the sixth, so it is refused and EN_MAXTEXT is sent.
    Type("\xE6\x96\x87\xE5\xAD\x97x"); // 文字x: only 文字 fits
    EXPECT_EQ(Text(edit), "ab\xE4\xB8\xAD\xE6\x96\x87\xE5\xAD\x97");
    const auto notes = Notes(edit);
    EXPECT_NE(std::find(notes.begin(), notes.end(), static_cast<int>(EN_MAXTEXT)), notes.end());

    // A paste over the limit keeps what fits, whole characters only.
    SendMessage(edit, EM_SETSEL, 2, 11);                                  // 中文字 selected
    // Replacing 中文字 leaves "ab", 2 characters, so only 3 of the 4 pasted characters fit: 一二三, cut
    // on a character boundary.
    SetClipboardText("\xE4\xB8\x80\xE4\xBA\x8C\xE4\xB8\x89\xE5\x9B\x9B"); // 一二三四
    SendMessage(edit, WM_PASTE);
    EXPECT_EQ(Text(edit), "ab\xE4\xB8\x80\xE4\xBA\x8C\xE4\xB8\x89");
    EXPECT_EQ(CharCount(Text(edit)), 5u);
    EXPECT_EQ(SendMessage(edit, EM_GETLIMITTEXT), 5);

    // A line break counts two characters and is never cut in two by the limit.
    HWND memo = MakeEdit(ES_MULTILINE, "abc", 200, 60);
    // "abc" plus a two-character line break would make 5, over the limit of 4, so nothing is
    // inserted rather than a lone "\r".
    SendMessage(memo, EM_LIMITTEXT, 4);
    SendMessage(memo, EM_SETSEL, 3, 3);
    SetFocus(memo);
    Type("\r");
    EXPECT_EQ(Text(memo), "abc");
    // With a limit of 5 the whole "\r\n" fits.
    SendMessage(memo, EM_LIMITTEXT, 5);
    Type("\r");
    EXPECT_EQ(Text(memo), "abc\r\n");
}

// Undo has one level: the second WM_UNDO reverses the first. The Ctrl shortcuts then run on "abc"
// with the selection 1..3, so copy takes "bc", cut leaves "a", paste at 0 gives "bca", and Ctrl+Z
// undoes only the paste.
TEST_F(EditClass, ClipboardAndOneLevelOfUndo) {
    HWND edit = MakeEdit(0, "");
    SetFocus(edit);
    Type("abc");
    EXPECT_EQ(SendMessage(edit, EM_CANUNDO), 1);
    SendMessage(edit, WM_UNDO);
    EXPECT_EQ(Text(edit), "") << "typing in a row is one step";
    SendMessage(edit, WM_UNDO);
    EXPECT_EQ(Text(edit), "abc") << "undoing an undo redoes";

    SendMessage(edit, EM_SETSEL, 1, 3);
    Type("\x03"); // Ctrl+C
    EXPECT_EQ(GetClipboardText().value_or(""), "bc");
    Type("\x18"); // Ctrl+X
    EXPECT_EQ(Text(edit), "a");
    SendMessage(edit, EM_SETSEL, 0, 0);
    Type("\x16"); // Ctrl+V
    EXPECT_EQ(Text(edit), "bca");
    Type("\x1A"); // Ctrl+Z
    EXPECT_EQ(Text(edit), "a");
    Type("\x01"); // Ctrl+A
    EXPECT_EQ(Sel(edit), (std::pair<int, int>{0, 1}));
    SendMessage(edit, WM_CLEAR);
    EXPECT_EQ(Text(edit), "");

    // The clipboard is set to "kept" just before, so any copy or cut of the password text would
    // show; the cut must also leave the text in place.
    SendMessage(edit, EM_SETPASSWORDCHAR, '*');
    Type("secret");
    SendMessage(edit, EM_SETSEL, 0, -1);
    SetClipboardText("kept");
    SendMessage(edit, WM_COPY);
    SendMessage(edit, WM_CUT);
    EXPECT_EQ(GetClipboardText().value_or(""), "kept") << "a password never reaches the clipboard";
    EXPECT_EQ(Text(edit), "secret");
}

// The new text leaves the caret at 0, so typing y gives "yx". EN_UPDATE comes before EN_CHANGE.
TEST_F(EditClass, ChangesAreAnnouncedAndReadOnlyRefusesTheUser) {
    HWND edit = MakeEdit(0, "x");
    SetFocus(edit);
    Log().clear();
    Type("y");
    EXPECT_EQ(Notes(edit), (std::vector<int>{EN_UPDATE, EN_CHANGE}));
    EXPECT_EQ(SendMessage(edit, EM_GETMODIFY), 1);
    SendMessage(edit, EM_SETMODIFY, 0);
    EXPECT_EQ(SendMessage(edit, EM_GETMODIFY), 0);

    SendMessage(edit, EM_SETREADONLY, 1);
    // In read-only mode the typed key and the Backspace are both refused with a beep and send no
    // notifications, while EM_REPLACESEL from the program still works.
    const int beeps = MessageBeepCount();
    Log().clear();
    Type("z");
    Type("\b");
    EXPECT_EQ(Text(edit), "yx") << "a new text puts the caret at its start";
    EXPECT_GT(MessageBeepCount(), beeps);
    EXPECT_TRUE(Notes(edit).empty());
    const std::string program = "set";
    SendMessage(edit, EM_SETSEL, 0, -1);
    SendMessage(edit, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(&program));
    EXPECT_EQ(Text(edit), "set") << "the program may still change it";

    // A second edit under the same parent, with its own id 43, so Notes can tell the two edits'
    // focus notifications apart.
    HWND other = CreateWindowEx(0, "Edit", "", WS_CHILD | WS_VISIBLE, 10, 50, 100, 24, top, 43);
    SetFocus(edit);
    Log().clear();
    SetFocus(other);
    EXPECT_EQ(Notes(edit), (std::vector<int>{EN_KILLFOCUS}));
    EXPECT_EQ(Notes(other), (std::vector<int>{EN_SETFOCUS}));
}

TEST_F(EditClass, SingleLineKeepsTheFirstLineOfAPaste) {
    HWND edit = MakeEdit(0, "");
    SetFocus(edit);
    // Only the text before the first line break is pasted, and Enter in a single-line edit inserts
    // nothing.
    SetClipboardText("first\r\nsecond");
    SendMessage(edit, WM_PASTE);
    EXPECT_EQ(Text(edit), "first");
    Type("\r");
    EXPECT_EQ(Text(edit), "first");

    // ES_NUMBER drops the letter; ES_UPPERCASE, with it, has nothing to change in digits.
    HWND digits = MakeEdit(ES_NUMBER | ES_UPPERCASE, "");
    SetFocus(digits);
    Type("1a2");
    EXPECT_EQ(Text(digits), "12");
}

// Line i of the big text is "line i"; the text has no break after the last line.
std::string BigText(int lines) {
    std::string text;
    for (int i = 0; i < lines; ++i) {
        if (i) text += "\r\n";
        text += "line " + std::to_string(i);
    }
    return text;
}

TEST_F(EditClass, AMultiLineEditOfTenThousandLinesScrollsAndIndexesItsLines) {
    HWND edit = MakeEdit(ES_MULTILINE | ES_AUTOHSCROLL | WS_VSCROLL | WS_HSCROLL, "", 300, 200);
    const int n = 10000;
    SetWindowText(edit, BigText(n));
    // Separately: where line 5000 starts and how long it is.
    std::size_t start5000 = 0;
    // Each earlier line adds its length plus 2 for its "\r\n", independently of the edit's own
    // index.
    for (int i = 0; i < 5000; ++i)
        start5000 += std::string("line " + std::to_string(i)).size() + 2;
    EXPECT_EQ(SendMessage(edit, EM_GETLINECOUNT), n);
    EXPECT_EQ(SendMessage(edit, EM_LINEINDEX, 5000), static_cast<LRESULT>(start5000));
    EXPECT_EQ(SendMessage(edit, EM_LINEFROMCHAR, start5000 + 3), 5000);
    EXPECT_EQ(SendMessage(edit, EM_LINELENGTH, start5000), 9);
    // Line n lies one past the last line (n - 1), so there is no index.
    EXPECT_EQ(SendMessage(edit, EM_LINEINDEX, n), -1);
    std::string line;
    SendMessage(edit, EM_GETLINE, 9999, reinterpret_cast<LPARAM>(&line));
    EXPECT_EQ(line, "line 9999");

    SetFocus(edit);
    // Ctrl+End moves the caret to the very end and must scroll the last lines into view; the
    // vertical scroll bar has to agree with the first visible line.
    Key(VK_END, false, true);
    const int visible = static_cast<int>(SendMessage(edit, EM_GETFIRSTVISIBLELINE));
    EXPECT_GT(visible, n - 20);
    EXPECT_EQ(GetScrollPos(edit, SB_VERT), visible);
    // Taken as the page size: the lines from the first visible one to the end once the last line
    // is in view.
    const int page = n - visible; // lines shown
    // Page Up moves both the view and the caret by one page, so the caret's line goes from n - 1
    // to n - 1 - page.
    Key(VK_PRIOR);
    EXPECT_EQ(SendMessage(edit, EM_GETFIRSTVISIBLELINE), visible - page);
    EXPECT_EQ(SendMessage(edit, EM_LINEFROMCHAR, static_cast<WPARAM>(-1)), n - 1 - page);

    SendMessage(edit, WM_VSCROLL, SB_TOP);
    EXPECT_EQ(SendMessage(edit, EM_GETFIRSTVISIBLELINE), 0);
    SendMessage(edit, WM_VSCROLL, SB_PAGEDOWN);
    EXPECT_EQ(SendMessage(edit, EM_GETFIRSTVISIBLELINE), page);
    // Scrolls 4000 lines on from the view one page down, so the first visible line becomes page +
    // 4000.
    SendMessage(edit, EM_LINESCROLL, 0, 4000);
    EXPECT_EQ(SendMessage(edit, EM_GETFIRSTVISIBLELINE), page + 4000);

    // Typing a line break in the middle adds a line and moves the later ones.
    SendMessage(edit, EM_SETSEL, start5000 + 4, start5000 + 4);
    Type("\r");
    EXPECT_EQ(SendMessage(edit, EM_GETLINECOUNT), n + 1);
    EXPECT_EQ(SendMessage(edit, EM_LINEINDEX, 5001), static_cast<LRESULT>(start5000 + 6));
    EXPECT_EQ(SendMessage(edit, EM_LINELENGTH, start5000), 4);
    Type("\b");
    EXPECT_EQ(SendMessage(edit, EM_GETLINECOUNT), n);
    EXPECT_EQ(Text(edit), BigText(n));
}

TEST_F(EditClass, PositionsAndPointsAgree) {
    // The edit is 300 pixels wide and 100 tall, so both lines show without scrolling.
    HWND edit = MakeEdit(ES_MULTILINE | ES_AUTOHSCROLL, "abc\r\n" + Mixed, 300, 100);
    int lastX = -1;
    // Line 1 holds "ab中文cd" from 5: a 5, b 6, 中 7, 文 10, c 13, d 14, end 15.
    for (int pos : {5, 7, 10, 13, 15}) {
        const LRESULT packed = SendMessage(edit, EM_POSFROMCHAR, pos);
        // The x positions must rise through a, 中, 文, c and the end.
        const int x = GetXLParam(packed), y = GetYLParam(packed);
        EXPECT_GT(x, lastX) << pos;
        lastX = x;
        int exact = -1;
        // The probe falls 1 pixel right and 2 pixels down inside the character cell, so the point
        // must map back to the same offset. EM_CHARFROMPOS writes it through the wParam pointer.
        SendMessage(edit, EM_CHARFROMPOS, reinterpret_cast<WPARAM>(&exact), MakeLParam(x + 1, y + 2));
        EXPECT_EQ(exact, pos);
    }
    // 100 is past the 15-byte text.
    EXPECT_EQ(SendMessage(edit, EM_POSFROMCHAR, 100), -1);

    // Clicks: a click places the caret, a double click takes the word, Shift+click extends.
    const LRESULT at10 = SendMessage(edit, EM_POSFROMCHAR, 10);
    display->Click(edit, GetXLParam(at10) + 1, GetYLParam(at10) + 2);
    Pump();
    EXPECT_EQ(Sel(edit), (std::pair<int, int>{10, 10}));
    // A second apart, so the next click cannot count as a double click.
    display->Clock().Advance(1000);
    const LRESULT at1 = SendMessage(edit, EM_POSFROMCHAR, 1);
    InjectKey(VK_SHIFT, true);
    // The caret stays at 10 as the anchor, and Shift+click extends to 1, giving 1..10.
    display->Click(edit, GetXLParam(at1) + 1, GetYLParam(at1) + 2);
    InjectKey(VK_SHIFT, false);
    Pump();
    EXPECT_EQ(Sel(edit), (std::pair<int, int>{1, 10}));
    display->Clock().Advance(1000);
    // Two quick clicks form a double click on "abc", selecting the word 0..3.
    display->Click(edit, GetXLParam(at1) + 1, GetYLParam(at1) + 2);
    display->Click(edit, GetXLParam(at1) + 1, GetYLParam(at1) + 2);
    Pump();
    EXPECT_EQ(Sel(edit), (std::pair<int, int>{0, 3}));
    // A drag selects from the press to the release.
    display->Clock().Advance(1000);
    const LRESULT at13 = SendMessage(edit, EM_POSFROMCHAR, 13);
    display->PressMouse(edit, GetXLParam(at1) + 1, GetYLParam(at1) + 2);
    display->MoveMouse(edit, GetXLParam(at13) + 1, GetYLParam(at13) + 2);
    display->ReleaseMouse(edit, GetXLParam(at13) + 1, GetYLParam(at13) + 2);
    Pump();
    EXPECT_EQ(Sel(edit), (std::pair<int, int>{1, 13}));
}

TEST_F(EditClass, AlignmentAndMarginsPlaceTheText) {
    struct Case {
        std::uint32_t style;
        int left, right; // margins
    };
    // The text's ends against the 200-pixel field: left-aligned it starts at the left margin,
    // right-aligned it ends at the right margin, centred it leaves the same room on both sides.
    for (const Case c : {Case{0, 1, 1}, Case{ES_RIGHT, 1, 1}, Case{ES_CENTER, 1, 1}, Case{0, 12, 3},
                         Case{ES_RIGHT, 5, 20}, Case{ES_CENTER, 10, 30}}) {
        // "Zorvy 中" is 6 + 3 bytes, so offset 9 is the end of the text.
        HWND edit = MakeEdit(c.style, "Zorvy \xE4\xB8\xAD", 200, 24);
        SendMessage(edit, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MakeLParam(c.left, c.right));
        const int start = GetXLParam(SendMessage(edit, EM_POSFROMCHAR, 0));
        const int end = GetXLParam(SendMessage(edit, EM_POSFROMCHAR, 9));
        EXPECT_EQ(SendMessage(edit, EM_GETMARGINS), MakeLParam(c.left, c.right));
        if (c.style == 0) {
            EXPECT_EQ(start, c.left);
        } else if (c.style == ES_RIGHT) {
            EXPECT_EQ(end, 200 - c.right);
        } else {
            // Centred text leaves equal room inside each margin; 1 pixel of slack covers odd
            // rounding.
            EXPECT_LE(std::abs((start - c.left) - (200 - c.right - end)), 1);
        }
        // Each case builds a new parent through MakeEdit, so the old one goes.
        DestroyWindow(top);
    }
}

TEST_F(EditClass, WordWrapBreaksAfterSpacesWithinTheWidth) {
    const std::string text = "the quick brown fox jumps over the lazy dog and keeps running around the field";
    // At 120 pixels wide the 79-character sentence must wrap more than three times.
    HWND edit = MakeEdit(ES_MULTILINE, text, 120, 200);
    const int lines = static_cast<int>(SendMessage(edit, EM_GETLINECOUNT));
    EXPECT_GT(lines, 3);
    TRect format;
    SendMessage(edit, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&format));
    for (int i = 1; i < lines; ++i) {
        const auto start = static_cast<std::size_t>(SendMessage(edit, EM_LINEINDEX, i));
        // A wrapped line starts right after a space, so the byte before its start is that space.
        EXPECT_EQ(text[start - 1], ' ') << "line " << i << " starts after a space";
        // The line before ends (its space aside) inside the field.
        const int endX = GetXLParam(SendMessage(edit, EM_POSFROMCHAR, start - 1));
        EXPECT_LE(endX, format.Right) << "line " << i - 1;
    }
    std::string joined;
    for (int i = 0; i < lines; ++i) {
        std::string line;
        SendMessage(edit, EM_GETLINE, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&line));
        joined += line;
    }
    // Lines come back with their trailing spaces, so joining them rebuilds the text byte for byte.
    EXPECT_EQ(joined, text) << "wrapping loses nothing";
}

TEST_F(EditClass, ACompositionShowsAtTheCaretUntilItIsCommitted) {
    HWND edit = MakeEdit(0, "ab");
    SetFocus(edit);
    // The caret goes between a and b.
    SendMessage(edit, EM_SETSEL, 1, 1);
    TPoint before;
    GetCaretPos(before);
    // The uncommitted "zhong" is drawn at the caret and pushes it right, but it does not enter the
    // text.
    InjectComposition("zhong", 5);
    Pump();
    TPoint during;
    GetCaretPos(during);
    EXPECT_GT(during.X, before.X) << "the caret sits after the composed text";
    EXPECT_EQ(Text(edit), "ab") << "nothing is in the text before it is committed";
    // An empty composition ends it; the committed 中 is then inserted at the caret, between a and
    // b.
    InjectComposition("", 0);
    InjectText("\xE4\xB8\xAD");
    Pump();
    EXPECT_EQ(Text(edit), "a\xE4\xB8\xAD"
                          "b");
    TPoint after;
    GetCaretPos(after);
    EXPECT_GT(after.X, before.X);
}

} // namespace
} // namespace zorvy::test
