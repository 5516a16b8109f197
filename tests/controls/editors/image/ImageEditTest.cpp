// The image editor: the picture as the value (an unreadable stored picture keeps its bytes), the
// picture's place in the client area, the context menu's items, clipboard keys and the graphic class
// setting with its streaming.
#include "controls/editors/image/ImageEdit.h"

#include "controls/editors/framework/EditRepository.h"
#include "controls/editors/image/ImageViewInfo.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/ImageCodecs.h"
#include "platform/rtl/Filer.h"
#include "platform/rtl/Streams.h"
#include "platform/win/Input.h"
#include "platform/win/SystemInfo.h"
#include "platform/win/VirtualKeys.h"
#include "controls/foundation/scrollbars/ControlScrollBar.h"
#include "tests/controls/editors/EditorsFixture.h"

#include <gtest/gtest.h>

namespace zorvy::test {
namespace {

// Builds a w x h 32-bit bitmap filled with one ARGB colour and returns its PNG bytes as a string,
// usable as an edit value.
std::string SolidPng(int w, int h, std::uint32_t argb) {
    HBITMAP b = CreateBitmap(w, h, 1, 32);
    std::fill(b->bits.begin(), b->bits.end(), argb);
    const auto bytes = SavePng(b, true);
    DeleteObject(b);
    return std::string(bytes.begin(), bytes.end());
}

class ImageEditTest : public EditorsTest {
  protected:
    // Each call makes a new form; the PNG graphic class makes byte values decode as PNG.
    TcxImage* NewImage(int w = 100, int h = 100) {
        form = NewForm();
        auto* image = new TcxImage(form);
        image->SetParent(form);
        image->SetBounds(10, 10, w, h);
        image->GetProperties()->SetGraphicClass(TdxPNGImage::StaticClass());
        form->Show();
        Pump();
        return image;
    }
    TForm* form = nullptr;
};

TEST_F(ImageEditTest, TheValueIsThePicturesBytesAndAnUnreadableOneIsKept) {
    TcxImage* image = NewImage();
    EXPECT_EQ(image->GetWidth(), 100);
    image->SetEditValue(Variant::FromBytes(SolidPng(20, 10, 0xFFFF0000)));
    EXPECT_EQ(image->GetPicture()->GetWidth(), 20);
    EXPECT_EQ(image->GetEditValue().VarType(), varString);
    // A stored value that does not decode stays the value: nothing saves Null over it.
    const Variant broken = Variant::FromBytes(std::string("\x89PNG\r\n\x1a\n garbage that is no picture"));
    image->SetEditValue(broken);
    EXPECT_TRUE(image->IsPictureUnreadable());
    EXPECT_TRUE(image->GetPicture()->GetGraphic() == nullptr);
    EXPECT_EQ(image->GetEditValue().RawString(), broken.RawString());
    EXPECT_EQ(image->GetPictureValue().RawString(), broken.RawString());
    // A picture the user gives replaces it.
    const std::string green = SolidPng(4, 4, 0xFF00FF00);
    TdxPNGImage fresh;
    fresh.LoadFromBytes({reinterpret_cast<const std::uint8_t*>(green.data()), green.size()});
    // Setting a graphic directly clears the unreadable flag and replaces the value with the new
    // picture's bytes.
    image->GetPicture()->SetGraphic(&fresh);
    EXPECT_FALSE(image->IsPictureUnreadable());
    EXPECT_EQ(image->GetEditValue().VarType(), varString);
    EXPECT_NE(image->GetEditValue().RawString(), broken.RawString());
    // Deleting gives Null.
    image->ClearValue();
    EXPECT_TRUE(image->GetEditValue().IsNull());
}

TEST_F(ImageEditTest, AStretchedPictureKeepsItsProportionsAtTheTopOrCentred) {
    // 200 x 100 into 100 x 100 scales by 0.5 to 100 x 50 at the top-left; 50 x 200 scales by 0.5
    // to 25 x 100; a zero-width rectangle comes back unchanged.
    EXPECT_EQ(FitRectProportionally({0, 0, 100, 100}, 200, 100), (TRect{0, 0, 100, 50}));
    EXPECT_EQ(FitRectProportionally({0, 0, 100, 100}, 50, 200), (TRect{0, 0, 25, 100}));
    EXPECT_EQ(FitRectProportionally({0, 0, 0, 100}, 50, 200), (TRect{0, 0, 0, 100}));

    TcxImageViewInfo vi;
    TPicture picture;
    TBitmap bitmap;
    bitmap.SetSize(200, 100);
    picture.SetGraphic(&bitmap);
    vi.SetPicture(&picture);
    vi.ClientRect = {0, 0, 100, 100};
    vi.ProportionalStretch = true;
    vi.Center = false;
    EXPECT_EQ(vi.PictureRect(), (TRect{0, 0, 100, 50}));
    vi.Center = true;
    // Centred, the 50-row picture moves down by (100 - 50) / 2 = 25.
    EXPECT_EQ(vi.PictureRect(), (TRect{0, 25, 100, 75}));
    // Without stretch: the picture's size, moved back by the scroll offset unless centred.
    vi.ProportionalStretch = false;
    vi.Center = false;
    vi.TopLeft = {30, 10};
    // Unstretched, the 200 x 100 picture is moved back by the offset (30, 10): (-30, -10) to (170,
    // 90).
    EXPECT_EQ(vi.PictureRect(), (TRect{-30, -10, 170, 90}));
}

TEST_F(ImageEditTest, PaintsTheStretchedPictureAndTheBackgroundAroundIt) {
    // The border takes one pixel on each side, leaving the 100 x 100 client area.
    TcxImage* image = NewImage(102, 102); // a 100 x 100 client area inside the border
    image->GetProperties()->SetStretch(true);
    image->GetProperties()->SetCenter(true);
    // A 20 x 10 red picture stretched proportionally and centred fills 100 x 50, client rows 25 to
    // 74.
    image->SetEditValue(Variant::FromBytes(SolidPng(20, 10, 0xFFFF0000)));
    Pump();
    const TRect client = image->GetEditViewInfo()->ClientRect;
    const int midX = 10 + client.Left + client.Width() / 2, midY = 10 + client.Top + client.Height() / 2;
    EXPECT_EQ(PixelAt(form, midX, midY), RGB(255, 0, 0));
    // Upscaled five times, the last source row still shows: the bottom row of the picture is red.
    const int bottom = 10 + client.Top + (client.Height() + client.Width() / 2) / 2 - 1;
    EXPECT_EQ(PixelAt(form, midX, bottom), RGB(255, 0, 0));
    // Row 3 lies above the picture, so it shows the window colour.
    EXPECT_EQ(PixelAt(form, midX, 10 + client.Top + 3), ColorToRGB(clWindow));
    // The unreadable value shows as such rather than as an empty picture.
    image->SetEditValue(Variant::FromBytes("definitely not a picture"));
    Pump();
    EXPECT_EQ(PixelAt(form, midX, 10 + client.Top + 3), ColorToRGB(clWindow));
}

// A picture whose pixel (x, y) is (x mod 256, y mod 256, 128), so the pixel shown says where it came from.
std::string GradientPng(int w, int h) {
    HBITMAP b = CreateBitmap(w, h, 1, 32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) b->Row(y)[x] = 0xFF000000u | std::uint32_t((x & 0xFF) << 16 | (y & 0xFF) << 8 | 0x80);
    const auto bytes = SavePng(b, true);
    DeleteObject(b);
    return std::string(bytes.begin(), bytes.end());
}

// A 300 x 200 picture in a 142 x 102 editor needs both bars; the content ends where the bars
// begin, each bar's maximum is picture size - 1, and its page is the content size.
TEST_F(ImageEditTest, APictureLargerThanItsAreaScrollsByEightPixelsUpToItsLastPage) {
    TcxImage* image = NewImage(142, 102);
    image->GetProperties()->SetCenter(false);
    image->SetEditValue(Variant::FromBytes(GradientPng(300, 200)));
    Pump();
    TcxControlScrollBar* h = image->GetHScrollBar();
    TcxControlScrollBar* v = image->GetVScrollBar();
    ASSERT_TRUE(h && v);
    ASSERT_TRUE(h->IsShown() && v->IsShown());
    const TRect content = image->GetContentBounds();
    EXPECT_EQ(content.Right, v->GetLeft()) << "the area ends where the vertical bar begins";
    EXPECT_EQ(content.Bottom, h->GetTop());
    EXPECT_EQ(h->GetMax(), 299);
    EXPECT_EQ(h->GetPageSize(), content.Width());
    EXPECT_EQ(v->GetMax(), 199);
    auto shown = [&](int x, int y) { return PixelAt(form, 10 + content.Left + x, 10 + content.Top + y); };
    EXPECT_EQ(shown(5, 5), RGB(5, 5, 0x80));

    // A click on the vertical bar's lower arrow: one step of 8 pixels; on its upper arrow, one step back.
    const auto clickArrow = [&](bool lower) {
        display.Clock().Advance(GetDoubleClickTime() + 1);
        display.Click(v->GetHandle(), v->GetWidth() / 2, lower ? v->GetHeight() - 3 : 3);
        Pump();
    };
    clickArrow(true);
    EXPECT_EQ(image->GetScrollOffset(), (TPoint{0, 8}));
    clickArrow(true);
    EXPECT_EQ(image->GetScrollOffset(), (TPoint{0, 16}));
    clickArrow(false);
    EXPECT_EQ(image->GetScrollOffset(), (TPoint{0, 8}));
    // At offset 8, content pixel (5, 5) shows picture pixel (5, 13).
    EXPECT_EQ(shown(5, 5), RGB(5, 13, 0x80));
    // Forty steps of 8 in direction 2 would reach 320, past the last page start 300 - content
    // width, so the X offset stops there and the Y offset stays 8.
    for (int i = 0; i < 40; ++i) image->ScrollContentInDirection(2);
    Pump();
    const int lastX = 300 - content.Width();
    EXPECT_EQ(image->GetScrollOffset(), (TPoint{lastX, 8})) << "never past the last page";
    EXPECT_EQ(h->GetPosition(), lastX);
    // The last content column shows picture column 299, red 299 & 0xFF = 43.
    EXPECT_EQ(shown(content.Width() - 1, 5), RGB(299 & 0xFF, 13, 0x80)) << "the picture's last column shows";
    // Direction 1 steps the X offset back by 8.
    image->ScrollContentInDirection(1);
    EXPECT_EQ(image->GetScrollOffset().X, lastX - 8);

    // A new picture starts at its top-left; centring ends the scrolling.
    image->SetEditValue(Variant::FromBytes(GradientPng(310, 210)));
    Pump();
    EXPECT_EQ(image->GetScrollOffset(), (TPoint{0, 0}));
    EXPECT_EQ(h->GetPosition(), 0);
    // Scrolling, then turning on centring, hides both bars and resets the offset.
    image->ScrollContentInDirection(4);
    image->GetProperties()->SetCenter(true);
    Pump();
    EXPECT_FALSE(h->IsShown() || v->IsShown());
    EXPECT_EQ(image->GetScrollOffset(), (TPoint{0, 0}));
    // A picture that fits needs no bars.
    image->GetProperties()->SetCenter(false);
    // A 50 x 40 picture fits inside the content, so no bar is shown.
    image->SetEditValue(Variant::FromBytes(GradientPng(50, 40)));
    Pump();
    EXPECT_FALSE(h->IsShown() || v->IsShown());
}

TEST_F(ImageEditTest, TheMenuShowsItsItemsAndEnablesThemByThePicture) {
    TcxImage* image = NewImage();
    TPopupMenu* menu = image->UpdatePopupMenu();
    TMenuItem* items = menu->GetItems();
    // The menu holds nine items; under the default layout seven are visible, down to Save As, and
    // on an empty picture Cut is disabled while Load stays enabled.
    ASSERT_EQ(items->GetCount(), 9);
    auto visible = [&] {
        std::string shown;
        for (int i = 0; i < items->GetCount(); ++i)
            if (items->GetItem(i)->Visible) shown += items->GetItem(i)->Caption + ";";
        return shown;
    };
    EXPECT_EQ(visible(), "Cu&t;&Copy;&Paste;&Delete;-;&Load...;Save &As...;");
    EXPECT_FALSE(items->GetItem(0)->Enabled); // nothing to cut from an empty picture
    EXPECT_TRUE(items->GetItem(5)->Enabled);

    // With only the custom bit set, the separator and the custom caption remain; item 8 is the
    // custom item, and clicking it fires OnCustomClick once.
    image->GetProperties()->GetPopupMenuLayout()->MenuItems = PopupMenuItemBit(pmiCustom);
    image->GetProperties()->GetPopupMenuLayout()->CustomMenuItemCaption = "Rotate";
    image->UpdatePopupMenu();
    EXPECT_EQ(visible(), "-;Rotate;");
    int custom = 0;
    image->GetProperties()->OnCustomClick = [&](TObject*) { ++custom; };
    items->GetItem(8)->Click();
    EXPECT_EQ(custom, 1);

    // Icons can be neither cut nor copied.
    image->GetProperties()->GetPopupMenuLayout()->MenuItems = 63;
    image->GetProperties()->SetGraphicClass(TIcon::StaticClass());
    TIcon icon;
    icon.SetImage(CreateBitmap(8, 8, 1, 32));
    image->GetPicture()->SetGraphic(&icon);
    image->UpdatePopupMenu();
    EXPECT_FALSE(items->GetItem(0)->Enabled);
    EXPECT_FALSE(items->GetItem(1)->Enabled);
    EXPECT_TRUE(items->GetItem(3)->Enabled);
    EXPECT_FALSE(items->GetItem(2)->Enabled); // nothing pastes into an icon
}

TEST_F(ImageEditTest, ClipboardKeysCopyAndPasteThePicture) {
    TcxImage* image = NewImage();
    image->SetEditValue(Variant::FromBytes(SolidPng(7, 3, 0xFF0000FF)));
    image->SetFocus();
    Pump();
    // Ctrl+Insert copies: the modifier is injected down before the key press and up after it.
    InjectKey(VK_CONTROL, true);
    display.PressKey(VK_INSERT);
    InjectKey(VK_CONTROL, false);
    Pump();
    HBITMAP copied = GetClipboardImage();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->width, 7);
    DeleteObject(copied);
    image->ClearValue();
    EXPECT_TRUE(image->GetEditValue().IsNull());
    // Shift+Insert pastes the clipboard picture back, stored as a PNG because of the graphic class
    // NewImage set.
    InjectKey(VK_SHIFT, true);
    display.PressKey(VK_INSERT);
    InjectKey(VK_SHIFT, false);
    Pump();
    EXPECT_EQ(image->GetPicture()->GetWidth(), 7);
    EXPECT_EQ(image->GetPicture()->GetGraphic()->ClassType(), TdxPNGImage::StaticClass());
}

// The default class name is TBitmap; "TMetafile" is ignored as unregistered, and "tjpegimage"
// matches regardless of case and takes the registered spelling.
TEST_F(ImageEditTest, GraphicClassNamesAreRegisteredOnesAndANilClassIsStreamed) {
    TcxImageProperties p(nullptr);
    EXPECT_EQ(p.GetGraphicClassName(), "TBitmap");
    p.SetGraphicClassName("TMetafile");
    EXPECT_EQ(p.GetGraphicClassName(), "TBitmap");
    p.SetGraphicClassName("tjpegimage");
    EXPECT_EQ(p.GetGraphicClassName(), "TJPEGImage");
    // The empty name is written as a defined property, so reading it back gives "" rather than the
    // default TBitmap.
    p.SetGraphicClassName("");
    TMemoryStream stream;
    TWriter writer(stream);
    writer.WriteDefinedProperties(p);
    stream.SetPosition(0);
    TcxImageProperties back(nullptr);
    EXPECT_EQ(back.GetGraphicClassName(), "TBitmap");
    TReader reader(stream);
    reader.ReadDefinedProperties(back);
    EXPECT_EQ(back.GetGraphicClassName(), "");

    // Initialising the image unit registers the image properties with their description;
    // finalising undoes it.
    InitializeImageUnit();
    const int index = GetEditPropertiesRegistry()->IndexOfClass(TcxImageProperties::StaticClass());
    ASSERT_GE(index, 0);
    EXPECT_EQ(GetEditPropertiesRegistry()->GetDescription(index), "Image|Represents an image editor");
    FinalizeImageUnit();
}

TEST_F(ImageEditTest, CellsDecodeAValueOnceAndShareThePicture) {
    // The cache is cleared first, so an entry from an earlier test cannot make the first call a
    // hit.
    ClearPictureCache();
    const std::string png = SolidPng(5, 5, 0xFF808080);
    bool unreadable = true;
    // The cache is keyed by the bytes, the class and the transparency mode: the same value comes
    // back as the same shared picture, another mode as a different one.
    auto first = CachedPictureOfValue(png, TdxPNGImage::StaticClass(), gtDefault, &unreadable);
    EXPECT_FALSE(unreadable);
    auto second = CachedPictureOfValue(png, TdxPNGImage::StaticClass(), gtDefault);
    EXPECT_EQ(first.get(), second.get());
    EXPECT_NE(CachedPictureOfValue(png, TdxPNGImage::StaticClass(), gtTransparent).get(), first.get());
    // Bytes that do not decode give a null picture and set the unreadable flag.
    EXPECT_EQ(CachedPictureOfValue("junk bytes, no picture", nullptr, gtDefault, &unreadable), nullptr);
    EXPECT_TRUE(unreadable);
}

} // namespace
} // namespace zorvy::test
