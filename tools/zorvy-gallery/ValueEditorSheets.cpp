// The standard editors' photo.
#include "ValueEditorSheets.h"

#include "controls/editors/blob/BlobEdit.h"
#include "controls/editors/currency/CurrencyEdit.h"
#include "controls/editors/framework/EditUnit.h"
#include "controls/editors/hyperlink/HyperLinkEdit.h"
#include "controls/editors/image/ImageEdit.h"
#include "controls/editors/memo/MemoEdit.h"
#include "controls/editors/mru/MRUEdit.h"
#include "platform/classlib/Forms.h"
#include "platform/display/HeadlessDisplay.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/ImageCodecs.h"

namespace zorvy::gallery {

namespace {
// A 40 x 20 picture: a blue-to-red ramp with a white ring, half transparent at the right end.
Variant SamplePicture() {
    // The 32-bit bitmap is filled pixel by pixel through Row(y), then encoded and freed, so
    // nothing but the PNG bytes outlives this function.
    HBITMAP b = CreateBitmap(40, 20, 1, 32);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x) {
            // The ring is centred on (20, 10) and covers squared distances 36 to 64, a band 6 to 8
            // pixels from the centre; for example (26, 10) gives 36, which is in the ring.
            const int dx = x - 20, dy = y - 10;
            const bool ring = dx * dx + dy * dy >= 36 && dx * dx + dy * dy <= 64;
            // Only columns 34 to 39 get alpha 128; all others are opaque.
            const std::uint32_t a = x < 34 ? 255 : 128;
            // Outside the ring, red rises and blue falls across the width: at x = 0 red is 0 and
            // blue 255, and at x = 39 red is 255 and blue 0.
            const std::uint32_t r = ring ? 255 : std::uint32_t(x * 255 / 39), g = ring ? 255 : 60,
                                bl = ring ? 255 : std::uint32_t(255 - x * 255 / 39);
            // The colour channels are premultiplied by alpha before packing as ARGB: at x = 39
            // outside the ring, red 255 with alpha 128 is stored as 255 * 128 / 255 = 128.
            b->Row(y)[x] = (a << 24) | ((r * a / 255) << 16) | ((g * a / 255) << 8) | (bl * a / 255);
        }
    // The encoding must happen before DeleteObject, and the bytes become a string so the variant
    // holds its own copy.
    const auto png = SavePng(b, true);
    DeleteObject(b);
    return Variant::FromBytes(std::string(png.begin(), png.end()));
}

// A 400 x 300 picture larger than its box: a grid of numbered-looking tiles, so a scrolled view
// shows where it is.
Variant LargePicture() {
    HBITMAP b = CreateBitmap(400, 300, 1, 32);
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 400; ++x) {
            // Every 50th column and row (0, 50, …, 350 across and 0, …, 250 down) is drawn dark,
            // which marks out the tiles.
            const bool line = x % 50 == 0 || y % 50 == 0;
            // Red follows x and green follows y, each reaching 255 at the far edge (x = 399, y =
            // 299). Blue is a constant 0xA0, and alpha is fully opaque, so no premultiplying is
            // needed.
            const std::uint32_t r = line ? 40 : std::uint32_t(x * 255 / 399), g = line ? 40 : std::uint32_t(y * 255 / 299);
            b->Row(y)[x] = 0xFF000000u | (r << 16) | (g << 8) | 0xA0;
        }
    const auto png = SavePng(b, true);
    DeleteObject(b);
    return Variant::FromBytes(std::string(png.begin(), png.end()));
}
} // namespace

// Units are initialised before any form or editor is made, and finalised in reverse order after
// the form is deleted. The PNG path is returned to the caller.
std::string DrawValueEditorPhoto(THeadlessDisplay& display, const std::string& folder) {
    InitializeForms();
    InitializeEditUnit();
    auto* form = Application->CreateForm<TForm>();
    // With no border, the borderless 520 x 406 form is exactly the captured area.
    form->SetBorderStyle(bsNone);
    form->SetBounds(0, 0, 520, 406);
    form->Show();
    // Each editor is parented to the form and given a single, non-transparent border, so the edges
    // show in the photo.
    auto place = [&](TcxCustomEdit* edit, int left, int top, int width, int height) {
        edit->SetParent(form);
        edit->SetBounds(left, top, width, height);
        edit->GetStyle()->SetBorderStyle(cbsSingle);
        edit->GetStyle()->SetTransparentBorder(false);
    };
    auto* memo = new TcxMemo(form);
    place(memo, 10, 10, 240, 80);
    memo->GetProperties()->SetScrollBars(ssVertical);
    // Five CRLF-separated lines, one long enough to wrap, in an 80-pixel-high memo with a vertical
    // scroll bar.
    memo->SetText("开奖号码 03 07 12 19 25 31\r\n第二行 second line, long enough to wrap at the memo's edge\r\n第三行"
                  "\r\n第四行\r\n第五行");

    auto* stretched = new TcxImage(form);
    place(stretched, 260, 10, 120, 80);
    stretched->GetProperties()->SetGraphicClass(TdxPNGImage::StaticClass());
    stretched->GetProperties()->SetStretch(true);
    stretched->SetEditValue(SamplePicture());
    auto* plain = new TcxImage(form);
    place(plain, 390, 10, 120, 38);
    plain->GetProperties()->SetGraphicClass(TdxPNGImage::StaticClass());
    plain->SetEditValue(SamplePicture());
    auto* caption = new TcxImage(form);
    place(caption, 390, 52, 120, 38);
    caption->GetProperties()->SetCaption("无图片 no picture");
    auto* unreadable = new TcxImage(form);
    place(unreadable, 260, 100, 250, 40);
    // The bytes begin like a PNG but are not a picture, so this box shows how the editor handles
    // data it cannot decode.
    unreadable->SetEditValue(Variant::FromBytes("\x89PNG but not really a picture"));

    auto* currency = new TcxCurrencyEdit(form);
    place(currency, 10, 100, 240, 21);
    currency->SetValue(1234.5);
    auto* nullCurrency = new TcxCurrencyEdit(form);
    place(nullCurrency, 10, 130, 240, 21);
    nullCurrency->GetProperties()->SetNullString("(无金额 none)");
    // With a null value, the currency editor shows the null string set just above.
    nullCurrency->SetEditValue(Variant::Null());

    auto* mru = new TcxMRUEdit(form);
    place(mru, 10, 160, 240, 21);
    mru->GetProperties()->SetLookupItems({"最近 recent 1", "最近 recent 2"});
    mru->SetText("最近 recent 1");

    auto* link = new TcxHyperLinkEdit(form);
    place(link, 10, 190, 240, 21);
    link->SetText("http://example.org/开奖");
    auto* red = new TcxHyperLinkEdit(form);
    place(red, 10, 220, 240, 21);
    red->GetProperties()->SetLinkColor(clRed);
    red->SetText("mailto:someone@example.org");

    // Blob editors: a filled memo's icon, a picture's text, and each kind's icons empty and filled.
    const TcxBlobEditKind kinds[] = {bekMemo, bekPict, bekOle, bekBlob};
    // i / 2 picks the kind, so the pairs are memo, picture, OLE and blob. Even i gets Null and odd
    // i gets content. Boxes step 30 pixels with a width of 28, so the last one ends at x = 248.
    for (int i = 0; i < 8; ++i) {
        auto* blob = new TcxBlobEdit(form);
        place(blob, 10 + i * 30, 250, 28, 21);
        // Hiding button 0 leaves only the kind's icon in the 28-pixel box.
        blob->GetProperties()->GetButtons()->ButtonAt(0)->SetVisible(false);
        blob->GetProperties()->SetBlobEditKind(kinds[i / 2]);
        blob->SetEditValue(i % 2 ? Variant::FromBytes("content") : Variant::Null());
    }
    auto* blobText = new TcxBlobEdit(form);
    place(blobText, 10, 275, 240, 21);
    blobText->GetProperties()->SetBlobEditKind(bekPict);
    blobText->GetProperties()->SetBlobPaintStyle(bpsDefault);
    blobText->SetEditValue(Variant::FromBytes("content"));

    auto* focusedImage = new TcxImage(form);
    place(focusedImage, 260, 150, 250, 120);
    focusedImage->GetProperties()->SetGraphicClass(TdxPNGImage::StaticClass());
    focusedImage->GetProperties()->SetStretch(true);
    focusedImage->GetProperties()->SetCenter(true);
    focusedImage->SetEditValue(SamplePicture());
    // A picture larger than its box, neither centred nor stretched: scroll bars, scrolled a little.
    auto* scrolled = new TcxImage(form);
    place(scrolled, 260, 280, 250, 120);
    scrolled->GetProperties()->SetGraphicClass(TdxPNGImage::StaticClass());
    scrolled->GetProperties()->SetCenter(false);
    scrolled->SetEditValue(LargePicture());
    // Alternating five steps in direction 2 and five in direction 4 moves the view off its origin
    // before the capture.
    for (int i = 0; i < 5; ++i) {
        scrolled->ScrollContentInDirection(2);
        scrolled->ScrollContentInDirection(4);
    }
    focusedImage->SetFocus();
    // Focus is set last, and pending messages are processed so painting and focus are done before
    // the window is saved.
    Application->ProcessMessages();

    const std::string path = folder + "/editors-memo-image-blob-currency-mru-link.png";
    display.SavePng(form->GetHandle(), path);
    // The form is deleted and its messages processed before the units are finalised.
    delete form;
    Application->ProcessMessages();
    FinalizeEditUnit();
    FinalizeForms();
    return path;
}

} // namespace zorvy::gallery
