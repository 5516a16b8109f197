// The navigator: button layout and spare width, enabling from the data, auto-repeat of Prior and
// Next while held, hints, and what a form stores of a button. A small control shows the buttons
// and a fake data link records what they ask for.
#include "controls/grid/navigator/NavigatorViewInfo.h"
#include "platform/classlib/HintWindow.h"
#include "platform/gdi/Bitmaps.h"
#include "platform/win/Input.h"
#include "platform/win/SystemInfo.h"
#include "tests/controls/grid/GridFixture.h"

namespace zorvy::test {
namespace {

// A data link whose state the tests set by hand. The four Can answers are all true, so the enabled
// states depend only on these flags. DoAction records, in order, the index of each button whose
// click reached the data.
class TFakeData : public IcxNavigator {
  public:
    // The defaults describe an active data set between its ends, not editing, with no bookmark
    // saved. Tests change them and then ask again through RefreshNavigator, Update or
    // GetInternalEnabled.
    bool Active = true, Bof = false, Eof = false, Editing = false, Bookmark = false;
    std::vector<int> Actions;
    bool CanAppend() override { return true; }
    bool CanDelete() override { return true; }
    bool CanEdit() override { return true; }
    bool CanInsert() override { return true; }
    bool IsActive() override { return Active; }
    bool IsBof() override { return Bof; }
    bool IsBookmarkAvailable() override { return Bookmark; }
    bool IsEditing() override { return Editing; }
    bool IsEof() override { return Eof; }
    void ClearBookmark() override { Bookmark = false; }
    void DoAction(int buttonIndex) override { Actions.push_back(buttonIndex); }
};

// A bare control that owns a button collection and a view info, and routes painting and the mouse
// to the view info. It answers the owner, control and canvas questions with itself, and gives its
// whole client rectangle as the navigator's bounds.
class TNavigatorHost : public TcxControl, public IcxNavigatorOwner {
  public:
    // The lambda reads data each time it is called, so setting data later, or to nullptr in a
    // test, changes what the buttons see without rebuilding them.
    explicit TNavigatorHost(TComponent* owner) : TcxControl(owner), buttons(this), viewInfo(this, false) {
        buttons.OnGetNavigator = [this]() -> IcxNavigator* { return data; };
        // The size test counts on the standard look's edges of 2 pixels on each side of the image,
        // so the native style is switched off.
        GetLookAndFeel()->SetKind(lfStandard);
        GetLookAndFeel()->SetNativeStyle(false);
    }
    TFakeData* data = nullptr;
    TcxNavigatorControlButtons buttons;
    TcxNavigatorViewInfo viewInfo;
    // Each change notification is appended in the order it arrives, so a test can match a setter
    // to the kind of change it raised.
    std::vector<TcxNavigatorChangeType> Changes;

    void NavigatorChanged(TcxNavigatorChangeType changeType) override { Changes.push_back(changeType); }
    TRect GetNavigatorBounds() override { return GetClientRect(); }
    TcxCustomNavigatorButtons* GetNavigatorButtons() override { return &buttons; }
    TCanvas* GetNavigatorCanvas() override { return GetCanvas(); }
    TWinControl* GetNavigatorControl() override { return this; }
    bool GetNavigatorFocused() override { return Focused(); }
    TcxLookAndFeel* GetNavigatorLookAndFeel() override { return GetLookAndFeel(); }
    TComponent* GetNavigatorOwner() override { return this; }
    bool GetNavigatorShowHint() override { return true; }
    bool GetNavigatorTabStop() override { return false; }
    // A refresh only recomputes the enabled flags, while a state change marks the view info dirty
    // so that it is laid out again.
    void RefreshNavigator() override { viewInfo.UpdateButtonsEnabled(); }
    void NavigatorStateChanged() override { viewInfo.MakeDirty(); }

  protected:
    void Paint() override { viewInfo.Paint(); }
    // The control's own handling runs before the view info is given the position, and the same
    // holds for the move and the release.
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override {
        TcxControl::MouseDown(button, shift, x, y);
        viewInfo.MouseDown(x, y);
    }
    void MouseMove(TShiftState shift, int x, int y) override {
        TcxControl::MouseMove(shift, x, y);
        viewInfo.MouseMove(x, y);
    }
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override {
        TcxControl::MouseUp(button, shift, x, y);
        viewInfo.MouseUp(x, y);
    }
};

// The host takes the top 300 by 24 pixels of a 400 by 100 form. data is declared before host, so
// it already exists when the constructor hands its address over.
class Navigator : public GridTest {
  protected:
    Navigator() : form(NewForm(400, 100)), host(new TNavigatorHost(form)) {
        host->SetParent(form);
        host->SetBounds(0, 0, 300, 24);
        host->data = &data;
        form->Show();
        Pump();
    }
    // The view info lists only the buttons that are shown, so a position in that list is not a
    // button index. The search goes by default index instead and returns nullptr for a hidden
    // button.
    TcxNavigatorButtonViewInfo* InfoOf(int buttonIndex) {
        for (int i = 0; i < host->viewInfo.GetButtonCount(); ++i)
            if (host->viewInfo.GetButton(i)->Button->GetDefaultIndex() == buttonIndex) return host->viewInfo.GetButton(i);
        return nullptr;
    }
    TPoint CentreOf(int buttonIndex) {
        // Update first, so the bounds match the current visibility and images. The centre uses
        // integer halves: a button from 0 to 30 gives 15.
        host->viewInfo.Update();
        const TRect r = InfoOf(buttonIndex)->Bounds;
        return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
    }
    // Holds the left button on a button for ms milliseconds and releases it there.
    void Hold(int buttonIndex, unsigned ms) {
        const TPoint p = CentreOf(buttonIndex);
        display.MoveMouse(host->GetHandle(), p.X, p.Y);
        display.PressMouse(host->GetHandle(), p.X, p.Y);
        Pump();
        // The wait runs in 50 ms steps and rounds up. 1000 ms is 20 waits, and 120 ms would be
        // three waits, 150 ms in all.
        for (unsigned t = 0; t < ms; t += 50) Wait(50);
        display.ReleaseMouse(host->GetHandle(), p.X, p.Y);
        Pump();
    }

    TFakeData data;
    TForm* form;
    TNavigatorHost* host;
};

// With ten shown buttons of at least 19 pixels, the width offered is split evenly. Width that does
// not divide by ten is dropped, and a narrow offer widens the bar instead of shrinking the
// buttons.
TEST_F(Navigator, SpareWidthIsSharedEvenlyAndButtonsNeverShrink) {
    // Ten buttons of 14-pixel images: 14 + 2 + 2 (the standard edges) + 1 = 19 pixels each.
    TCustomImageList images(nullptr, 14, 11);
    TBitmap picture;
    picture.SetSize(14, 11);
    images.Add(&picture, nullptr);
    host->buttons.SetImages(&images);
    // Hiding these five leaves the ten shown buttons that the loop below checks.
    for (int i : {NBDI_PRIORPAGE, NBDI_NEXTPAGE, NBDI_SAVEBOOKMARK, NBDI_GOTOBOOKMARK, NBDI_FILTER})
        host->buttons.GetButton(i)->SetVisible(false);
    // Every button takes image 0, the one 14 by 11 picture, so all buttons ask for the same size.
    for (int i = 0; i < NavigatorButtonCount; ++i) host->buttons.GetButton(i)->SetImageIndex(0);

    struct TCase {
        int Offered, Width, ButtonWidth;
    };
    // 300 gives 10 buttons of 30. From 307, 7 pixels can't be shared among 10, so the width stays
    // 300. 100 is below 10 x 19, so the bar grows to 190 with 19-pixel buttons.
    for (const TCase& c : {TCase{300, 300, 30}, TCase{307, 300, 30}, TCase{100, 190, 19}}) {
        int width = c.Offered, height = 0;
        host->viewInfo.Calculate(width, height, true);
        EXPECT_EQ(width, c.Width) << c.Offered;
        // The height is the image's 11 pixels plus the same 2 + 2 + 1 of edges as the width.
        EXPECT_EQ(height, 2 + 2 + 1 + 11) << c.Offered;
        ASSERT_EQ(host->viewInfo.GetButtonCount(), 10);
        for (int i = 0; i < 10; ++i)
            EXPECT_EQ(host->viewInfo.GetButton(i)->Bounds.Left, i * c.ButtonWidth) << c.Offered << " button " << i;
        EXPECT_EQ(host->viewInfo.GetButton(9)->Bounds.Right, c.Width);
    }
    EXPECT_EQ(host->viewInfo.GetButton(2)->Button, host->buttons.Next()) << "shown buttons in index order";
    host->buttons.SetImages(nullptr);
    EXPECT_EQ(host->viewInfo.GetButtonSize(host->buttons.First(), true).cx, 12 + 2 + 2 + 1) << "the built-in glyphs";
    // The list is freed while the buttons still point at it. Afterwards the width falls back to
    // the built-in glyphs' 17 rather than 20 + 5 = 25.
    auto* freed = new TCustomImageList(nullptr, 20, 11);
    host->buttons.SetImages(freed);
    delete freed;
    EXPECT_EQ(host->buttons.GetImages(), nullptr) << "a freed list is no longer used";
    EXPECT_EQ(host->viewInfo.GetButtonSize(host->buttons.First(), true).cx, 17);
}

TEST_F(Navigator, ButtonsFollowTheData) {
    // With the defaults there is nothing to post while not editing, Edit is allowed, and
    // GotoBookmark stays off because no bookmark is saved.
    host->viewInfo.Update();
    EXPECT_FALSE(InfoOf(NBDI_POST)->Enabled);
    EXPECT_TRUE(InfoOf(NBDI_EDIT)->Enabled);
    EXPECT_FALSE(InfoOf(NBDI_GOTOBOOKMARK)->Enabled);
    // At the first record and editing, the buttons that go back turn off, Next stays on, Post
    // turns on and Edit turns off.
    data.Bof = true;
    data.Editing = true;
    host->RefreshNavigator();
    EXPECT_FALSE(InfoOf(NBDI_FIRST)->Enabled);
    EXPECT_FALSE(InfoOf(NBDI_PRIOR)->Enabled);
    EXPECT_TRUE(InfoOf(NBDI_NEXT)->Enabled);
    EXPECT_TRUE(InfoOf(NBDI_POST)->Enabled);
    EXPECT_FALSE(InfoOf(NBDI_EDIT)->Enabled);

    // Inactive data leaves only Filter; no data at all, nothing.
    data.Active = false;
    std::vector<int> enabled;
    for (int i = 0; i < NavigatorButtonCount; ++i)
        if (host->buttons.GetButton(i)->GetInternalEnabled()) enabled.push_back(i);
    EXPECT_EQ(enabled, std::vector<int>{NBDI_FILTER});
    // The lambda now returns nullptr, and with no data even Filter is off.
    host->data = nullptr;
    EXPECT_FALSE(host->buttons.Filter()->GetInternalEnabled());
    host->data = &data;
    data.Active = true;
    host->buttons.Refresh()->SetEnabled(false);
    EXPECT_FALSE(host->buttons.Refresh()->GetInternalEnabled()) << "the button's own switch counts too";
}

// Last does not repeat: held for the same second it acts once, on release.
TEST_F(Navigator, NextRepeatsWhileHeldAndLastClicksOnRelease) {
    Hold(NBDI_NEXT, 1000);
    EXPECT_EQ(data.Actions.size(), 8u) << "at 400 ms, then every 100 ms: 7 while held, 1 on release";
    data.Actions.clear();
    Hold(NBDI_LAST, 1000);
    EXPECT_EQ(data.Actions, std::vector<int>{NBDI_LAST});

    // Released elsewhere: no click.
    data.Actions.clear();
    const TPoint p = CentreOf(NBDI_DELETE);
    display.MoveMouse(host->GetHandle(), p.X, p.Y);
    display.PressMouse(host->GetHandle(), p.X, p.Y);
    Pump();
    // The release point lies below the 24-pixel host, off every button, so the press on Delete
    // never becomes a click.
    display.MoveMouse(host->GetHandle(), 299, 60);
    display.ReleaseMouse(host->GetHandle(), 299, 60);
    Pump();
    EXPECT_TRUE(data.Actions.empty());
}

// Delete's event sets done, so the data never sees it. Insert's event leaves done false, so the
// data acts. First has its own OnClick, which runs instead of the event.
TEST_F(Navigator, ClicksGoToTheOwnHandlerOrTheEventOrTheData) {
    std::vector<std::string> log;
    host->buttons.SetOnButtonClick([&](TObject*, int index, bool& done) {
        log.push_back("event " + std::to_string(index));
        done = index == NBDI_DELETE;
    });
    host->buttons.Delete()->Click();
    host->buttons.Insert()->Click();
    host->buttons.First()->SetOnClick([&](TObject*) { log.push_back("own"); });
    host->buttons.First()->Click();
    EXPECT_EQ(log, (std::vector<std::string>{"event 8", "event 6", "own"}));
    EXPECT_EQ(data.Actions, std::vector<int>{NBDI_INSERT});
}

// A hint shows only the part before the bar. A button with no hint of its own shows its built-in
// text, and a point outside every button shows none.
TEST_F(Navigator, AHintShowsItsPartBeforeTheBar) {
    host->buttons.Next()->SetHint("下1条|moves to the next record");
    const TPoint p = CentreOf(NBDI_NEXT);
    host->viewInfo.MouseMove(p.X, p.Y);
    EXPECT_EQ(host->viewInfo.GetHintText(), "下1条");
    const TPoint q = CentreOf(NBDI_LAST);
    host->viewInfo.MouseMove(q.X, q.Y);
    EXPECT_EQ(host->viewInfo.GetHintText(), "Last record") << "the built-in hint";
    host->viewInfo.MouseMove(-1, -1);
    EXPECT_EQ(host->viewInfo.GetHintText(), "");
}

// The hint goes below the mouse by the part of the cursor under its hot spot: for a cursor the
// program drew, down to the lowest row its image shows (21 - 5 = 16 below a hot spot at row 5); for
// a standard cursor, whose image the program does not have, the system cursor height.
TEST_F(Navigator, AHintGoesBelowTheLowestRowOfTheCursor) {
    // The loop draws one opaque pixel on every row from 0 to 21, so the lowest row that shows is
    // 21.
    HBITMAP image = CreateBitmap(20, 32, 1, 32);
    for (int y = 0; y <= 21; ++y) image->Row(y)[y % 20] = 0xFF000000u;
    image->Row(21)[3] = 0x20000000u; // faint, but it shows
    const HCURSOR drawn = RegisterCursorImage(image, TPoint{4, 5});
    DeleteObject(image);
    // The cursor in use before the test is put back at the end, so later tests keep it.
    const HCURSOR saved = GetCursor();
    struct {
        HCURSOR cursor;
        int margin;
    } const cases[] = {{drawn, 16}, {LoadCursor(IDC_ARROW), GetSystemMetrics(SM_CYCURSOR)}};
    for (const auto& c : cases) {
        SetCursor(c.cursor);
        EXPECT_EQ(GetCursorHeightMargin(), c.margin);
    }

    const TPoint p = CentreOf(NBDI_NEXT);
    display.MoveMouse(host->GetHandle(), p.X, p.Y);
    Pump();
    SetCursor(drawn); // after the move, which set the control's own cursor
    host->viewInfo.ShowHint(true);
    ASSERT_TRUE(host->viewInfo.IsHintShowing());
    TPoint cursor{};
    GetCursorPos(cursor);
    // The hint's top is the cursor's y plus the 16 rows of the drawn cursor below its hot spot.
    EXPECT_EQ(host->viewInfo.GetHintWindow()->GetTop(), cursor.Y + 16);
    host->viewInfo.ShowHint(false);
    SetCursor(saved);
}

TEST_F(Navigator, AFormStoresVisibleOnceAssigned) {
    // Append starts hidden and First starts shown. A default visibility is not stored until it is
    // set.
    EXPECT_FALSE(host->buttons.Append()->GetVisible());
    EXPECT_FALSE(host->buttons.Append()->IsVisibleStored());
    host->buttons.Append()->SetVisible(true);
    EXPECT_TRUE(host->buttons.Append()->IsVisibleStored());
    EXPECT_TRUE(host->buttons.First()->GetVisible());
    EXPECT_FALSE(host->buttons.First()->IsVisibleStored());

    // Each setter raises exactly one change, in call order: the hint a property change, enabled a
    // layout change, and visible a size change.
    host->Changes.clear();
    host->buttons.First()->SetHint("第1条记录");
    host->buttons.First()->SetEnabled(false);
    host->buttons.Prior()->SetVisible(false);
    EXPECT_EQ(host->Changes, (std::vector<TcxNavigatorChangeType>{nctProperties, nctLayout, nctSize}));

    TNavigatorHost other(nullptr);
    // Assign carries the hint, the visibility, and the mark that visibility was set over to a
    // collection with no owner.
    other.buttons.Assign(&host->buttons);
    EXPECT_EQ(other.buttons.First()->GetHint(), "第1条记录");
    EXPECT_TRUE(other.buttons.Append()->IsVisibleStored());
    EXPECT_FALSE(other.buttons.Prior()->GetVisible());
}

} // namespace
} // namespace zorvy::test
