// The blob editor: icons and texts of its kinds, the automatic kind, the keys that close its popup,
// and the popup itself: OK saves, Escape cancels, read-only data gets only Close.
#include "controls/editors/blob/BlobEdit.h"

#include "controls/editors/blob/BlobEditViewInfo.h"
#include "controls/editors/framework/EditRepository.h"
#include "controls/editors/image/PictureValue.h"
#include "platform/win/Input.h"
#include "platform/win/VirtualKeys.h"
#include "tests/controls/editors/EditorsFixture.h"

#include <gtest/gtest.h>

namespace zorvy::test {
namespace {

// Each call to NewBlob builds a fresh 300 by 300 form, and the form field keeps only the latest
// one.
class BlobEditTest : public EditorsTest {
  protected:
    // The kind is set after parent and bounds, then the form is shown and messages are pumped, so
    // the focus and drop-down calls that follow act on a shown control.
    TcxBlobEdit* NewBlob(TcxBlobEditKind kind) {
        form = NewForm(300, 300);
        auto* blob = new TcxBlobEdit(form);
        blob->SetParent(form);
        blob->SetBounds(10, 10, 150, 21);
        blob->GetProperties()->SetBlobEditKind(kind);
        form->Show();
        Pump();
        return blob;
    }
    TForm* form = nullptr;
};

// One view data object serves every case; each case only switches the kind on the properties
// before filling, so the kind is read at fill time.
TEST_F(BlobEditTest, IconsAndTextsFollowTheKindAndTheValue) {
    TcxBlobEditProperties p(nullptr);
    TcxEditStyle style(nullptr);
    std::unique_ptr<TcxCustomEditViewData> viewData(p.MakeViewData(&style, true));
    TcxBlobEditViewInfo vi;
    // Each kind gives one icon for an empty value and the next icon for data: a memo gives 2 for
    // null or an empty string and 3 for "text", and raw data gives 0 and 1.
    const struct {
        TcxBlobEditKind kind;
        Variant value;
        int icon;
    } icons[] = {
        {bekMemo, Variant::Null(), 2}, {bekMemo, Variant(""), 2}, {bekMemo, Variant("text"), 3},
        {bekPict, Variant::Null(), 4}, {bekPict, Variant::FromBytes("x"), 5}, {bekOle, Variant::Null(), 6},
        {bekBlob, Variant::Null(), 0}, {bekBlob, Variant::FromBytes("raw"), 1},
    };
    for (const auto& c : icons) {
        p.SetBlobEditKind(c.kind);
        viewData->FillEditorViewInfo(c.value, &vi);
        EXPECT_EQ(vi.IconIndex, c.icon) << c.kind << " " << VarToStr(c.value);
        EXPECT_EQ(vi.Text, "");
    }
    // In the default paint style no icon is drawn. The text is the kind in brackets, lower case
    // when empty and upper case with data, e.g. (picture) for null and (PICTURE) for bytes; OLE
    // shows no text.
    p.SetBlobPaintStyle(bpsDefault);
    const struct {
        TcxBlobEditKind kind;
        Variant value;
        const char* text;
    } texts[] = {
        {bekPict, Variant::Null(), "(picture)"}, {bekPict, Variant::FromBytes("x"), "(PICTURE)"},
        {bekMemo, Variant::Null(), "(memo)"},    {bekMemo, Variant("a\r\nb"), "(MEMO)"},
        {bekOle, Variant("x"), ""},
    };
    for (const auto& c : texts) {
        p.SetBlobEditKind(c.kind);
        viewData->FillEditorViewInfo(c.value, &vi);
        EXPECT_EQ(vi.IconIndex, -1);
        EXPECT_EQ(vi.Text, c.text);
    }
    // The text style cuts a memo at its first line break, and passing true returns the whole text.
    p.SetBlobPaintStyle(bpsText);
    p.SetBlobEditKind(bekMemo);
    EXPECT_EQ(FormatBlobText(Variant("first line\r\nsecond"), &p, false), "first line");
    EXPECT_EQ(FormatBlobText(Variant("first line\r\nsecond"), &p, true), "first line\r\nsecond");
    std::string shown;
    p.SetBlobEditKind(bekBlob);
    p.FormatDisplayText(Variant::FromBytes("raw"), shown, false);
    EXPECT_EQ(shown, "BLOB");
    EXPECT_FALSE(p.SameDisplayValue(Variant("a"), Variant("a"))); // a blob always counts as changed
}

// Before any provider the button is an ellipsis. Resolving the automatic kind against the test
// provider picks a memo and turns the button into a drop-down arrow; with no provider the kind
// falls back to raw data.
TEST_F(BlobEditTest, AnAutomaticKindFollowsTheDataAndSetsTheButton) {
    TcxBlobEditProperties p(nullptr);
    EXPECT_EQ(p.GetButtons()->ButtonAt(0)->GetKind(), bkEllipsis);
    TTestProvider provider; // a memo field
    p.AttachDefaultValuesProvider(&provider);
    p.ResolveAutoKind();
    EXPECT_EQ(p.GetBlobEditKind(), bekMemo);
    EXPECT_EQ(p.GetButtons()->ButtonAt(0)->GetKind(), bkDown);
    p.DropDefaultValuesProvider();
    TcxBlobEditProperties bare(nullptr);
    bare.ResolveAutoKind();
    EXPECT_EQ(bare.GetBlobEditKind(), bekBlob);
}

// F4, Alt+Up and Alt+Down give 1 when alwaysSave is set and 2 when it is not. Escape gives 2
// either way, and Ctrl+Return gives 1 even without alwaysSave. Plain Return gives 1 only when
// enterCloses is set, while Alt+F4 and a letter give 0.
TEST_F(BlobEditTest, KeysThatCloseThePopup) {
    const struct {
        std::uint16_t key;
        TShiftState shift;
        bool enterCloses, alwaysSave;
        int result;
    } cases[] = {
        {VK_F4, 0, false, true, 1},        {VK_F4, 0, false, false, 2},     {VK_F4, ssAlt, false, true, 0},
        {VK_ESCAPE, 0, false, true, 2},    {VK_UP, ssAlt, false, true, 1},  {VK_DOWN, ssAlt, false, false, 2},
        {VK_RETURN, 0, false, true, 0},    {VK_RETURN, ssCtrl, false, false, 1}, {VK_RETURN, 0, true, false, 1},
        {'A', 0, true, true, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BlobPopupKeyResult(c.key, c.shift, c.enterCloses, c.alwaysSave), c.result) << c.key;
}

// The OK button stays disabled until the popup's text differs from the value, and Escape closes
// the popup without storing the typed "er".
TEST_F(BlobEditTest, OkSavesTheMemoAndEscapeCancels) {
    TcxBlobEdit* blob = NewBlob(bekMemo);
    blob->SetEditValue(Variant("old"));
    blob->SetFocus();
    Pump();
    blob->DropDown();
    Pump();
    ASSERT_TRUE(blob->GetDroppedDown());
    ASSERT_NE(blob->GetPopupMemo(), nullptr);
    EXPECT_EQ(blob->GetPopupMemo()->GetText(), "old");
    ASSERT_NE(blob->GetOkButton(), nullptr);
    EXPECT_FALSE(blob->GetOkButton()->GetEnabled());
    display.TypeText("er");
    Pump();
    EXPECT_TRUE(blob->GetOkButton()->GetEnabled());
    display.PressKey(VK_ESCAPE);
    Pump();
    EXPECT_FALSE(blob->GetDroppedDown());
    EXPECT_EQ(VarToStr(blob->GetEditValue()), "old");

    // The popup is filled again from the stored "old", not from the cancelled text, so typing "!"
    // and clicking OK stores "!old".
    blob->DropDown();
    Pump();
    display.TypeText("!");
    Pump();
    blob->GetOkButton()->Click();
    Pump();
    EXPECT_FALSE(blob->GetDroppedDown());
    EXPECT_EQ(VarToStr(blob->GetEditValue()), "!old"); // the caret starts at the text's beginning
}

// A read-only memo gets no OK button, and its cancel button is captioned &Close. Text typed into
// the popup is not stored when it closes.
TEST_F(BlobEditTest, AReadOnlyBlobOffersOnlyCloseAndKeepsItsValue) {
    TcxBlobEdit* blob = NewBlob(bekMemo);
    blob->SetEditValue(Variant("kept"));
    blob->GetProperties()->SetReadOnly(true);
    blob->SetFocus();
    Pump();
    blob->DropDown();
    Pump();
    ASSERT_TRUE(blob->GetDroppedDown());
    EXPECT_EQ(blob->GetOkButton(), nullptr);
    ASSERT_NE(blob->GetCancelButton(), nullptr);
    EXPECT_EQ(blob->GetCancelButton()->GetCaption(), "&Close");
    display.TypeText("x");
    Pump();
    blob->GetCancelButton()->Click();
    Pump();
    EXPECT_EQ(VarToStr(blob->GetEditValue()), "kept");
}

// The popup image is four pixels wider and taller than the picture: 200 x 150 gives 204 x 154, and
// 240 x 120 gives 244 x 124.
TEST_F(BlobEditTest, APicturePopupFitsThePictureWithTwoPixelsAllRound) {
    struct {
        int width, height;
    } const pictures[] = {{200, 150}, {240, 120}}; // larger than the popup's least size
    for (const auto& c : pictures) {
        TcxBlobEdit* blob = NewBlob(bekPict);
        TBitmap bitmap;
        bitmap.SetSize(c.width, c.height);
        const std::vector<std::uint8_t> bytes = SaveGraphicToBytes(bitmap);
        blob->SetEditValue(Variant::FromBytes(std::string(bytes.begin(), bytes.end())));
        blob->SetFocus();
        Pump();
        blob->DropDown();
        Pump();
        ASSERT_TRUE(blob->GetDroppedDown());
        TcxImage* image = blob->GetPopupImage();
        ASSERT_NE(image, nullptr);
        ASSERT_EQ(image->GetPicture()->GetWidth(), c.width);
        EXPECT_EQ(image->GetWidth(), c.width + 4) << c.width << " x " << c.height;
        EXPECT_EQ(image->GetHeight(), c.height + 4) << c.width << " x " << c.height;
        display.PressKey(VK_ESCAPE);
        Pump();
        // The form goes at the end of each pass, so the next picture gets its own form and editor.
        delete form;
    }
}

// Neither raw data nor OLE can drop down. Initializing the unit registers the properties class
// with its description, and the test finalizes the unit again before it ends.
TEST_F(BlobEditTest, OleAndRawDataHaveNoPopupAndTheKindIsRegistered) {
    TcxBlobEdit* blob = NewBlob(bekBlob);
    EXPECT_FALSE(blob->CanDropDown());
    blob->GetProperties()->SetBlobEditKind(bekOle);
    EXPECT_FALSE(blob->CanDropDown());
    InitializeBlobEditUnit();
    const int index = GetEditPropertiesRegistry()->IndexOfClass(TcxBlobEditProperties::StaticClass());
    ASSERT_GE(index, 0);
    EXPECT_EQ(GetEditPropertiesRegistry()->GetDescription(index), "BlobEdit|Represents the BLOB editor");
    FinalizeBlobEditUnit();
}

} // namespace
} // namespace zorvy::test
