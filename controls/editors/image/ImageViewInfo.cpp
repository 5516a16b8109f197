// The image editor's layout, measuring, painting and the cache of decoded cell pictures.
#include "controls/editors/image/ImageViewInfo.h"

#include "controls/editors/framework/EditPainting.h"
#include "controls/editors/framework/EditStyle.h"
#include "controls/foundation/graphics/Canvas.h"
#include "controls/foundation/graphics/Region.h"
#include "platform/rtl/ResourceStrings.h"

#include <cmath>
#include <list>
#include <unordered_map>

namespace zorvy {

ZORVY_RESOURCESTRING(scxSUnreadablePicture, "(unreadable picture)");

// Gives the localized text that PaintFrameAndBackground shows in place of the caption when the
// value's bytes did not decode.
std::string UnreadablePictureText() {
    return ResolveResourceString(scxSUnreadablePicture);
}

// Returns the largest rect at r's top-left corner with the picture's aspect ratio. A non-positive
// size on either side returns r unchanged. Example: r is 200x100 and the picture is 50x50; 200*50
// >= 100*50, so the width becomes 100*50/50 = 100, giving 100x100 at the left. The division
// truncates.
TRect FitRectProportionally(const TRect& r, int pictureWidth, int pictureHeight) {
    if (r.Width() <= 0 || r.Height() <= 0 || pictureWidth <= 0 || pictureHeight <= 0) return r;
    TRect p = r;
    // Compared as products: no ratio is lost to rounding.
    if (std::int64_t(r.Width()) * pictureHeight >= std::int64_t(r.Height()) * pictureWidth)
        p.Right = p.Left + int(std::int64_t(r.Height()) * pictureWidth / pictureHeight);
    else
        p.Bottom = p.Top + int(std::int64_t(r.Width()) * pictureHeight / pictureWidth);
    return p;
}

// ---- the cache ----

namespace {

// The age iterator points into TPictureCache::ages, so a hit can move its key to the front without
// a search.
struct TPictureCacheEntry {
    std::shared_ptr<TPicture> picture; // nullptr: unreadable
    std::list<std::string>::iterator age;
};

// A least-recently-used cache of decoded pictures keyed by value bytes, graphic class and
// transparency, holding at most kCapacity entries.
struct TPictureCache {
    static constexpr std::size_t kCapacity = 256;
    std::list<std::string> ages; // most recent first
    std::unordered_map<std::string, TPictureCacheEntry> entries;
};

// A function-local static: every editor and cell shares one cache, created on the first call.
TPictureCache& PictureCache() {
    static TPictureCache cache;
    return cache;
}

// gtDefault leaves the graphic's own transparency as it is, and an empty or missing graphic is not
// touched.
void ApplyTransparency(TPicture& picture, TcxImageTransparency transparency) {
    TGraphic* graphic = picture.GetGraphic();
    if (transparency != gtDefault && graphic && !graphic->Empty()) graphic->SetTransparent(transparency == gtTransparent);
}

} // namespace

// The key is the bytes, a NUL, the class name ("" for nil) and one digit for the transparency. The
// same bytes read with another class or transparency therefore get their own entry. An unreadable
// result is cached as nullptr too, so the same bytes are not decoded again while the entry lives.
std::shared_ptr<TPicture> CachedPictureOfValue(const std::string& bytes, const TMetaClass* graphicClass,
                                               TcxImageTransparency transparency, bool* unreadable) {
    TPictureCache& cache = PictureCache();
    std::string key = bytes;
    key += '\0';
    key += graphicClass ? graphicClass->ClassName() : std::string();
    key += char('0' + transparency);
    if (auto it = cache.entries.find(key); it != cache.entries.end()) {
        // splice moves the node to the front without invalidating the iterator stored in the
        // entry.
        cache.ages.splice(cache.ages.begin(), cache.ages, it->second.age);
        if (unreadable) *unreadable = !it->second.picture;
        return it->second.picture;
    }
    auto picture = std::make_shared<TPicture>();
    const TcxPictureLoadResult result = LoadPictureFromValue(*picture, graphicClass, Variant::FromBytes(bytes));
    if (result == TcxPictureLoadResult::Unreadable) picture.reset();
    if (picture) ApplyTransparency(*picture, transparency);
    if (unreadable) *unreadable = !picture;
    // The key is copied into ages before emplace moves it away. Reversing these steps would store
    // an empty key in ages. The entry's age is then ages.begin().
    cache.ages.push_front(key);
    cache.entries.emplace(std::move(key), TPictureCacheEntry{picture, cache.ages.begin()});
    // At 257 keys, the least recently used one (the back of ages) is erased from both containers.
    if (cache.ages.size() > TPictureCache::kCapacity) {
        cache.entries.erase(cache.ages.back());
        cache.ages.pop_back();
    }
    return picture;
}

// Empties both containers together, so no age iterator is left pointing at a removed list node.
void ClearPictureCache() {
    PictureCache().entries.clear();
    PictureCache().ages.clear();
}

// ---- painting ----

bool TcxImageViewInfo::RedrawsOnContainerStateChange() const {
    // True only when no picture is shown and a caption is set, because only the text path depends
    // on the container's state.
    return (!picture_ || !picture_->GetGraphic() || picture_->GetGraphic()->Empty()) && !Caption.empty();
}

// Example: ClientRect is 0,0,100,80 and the picture is 40x20, centred and not stretched. p starts
// at 0,0,40,20 and moves by (30,30) to 30,30,70,50. When neither centred nor stretched, p moves
// back by the scroll offset. When stretched and not centred, p stays at the top-left.
TRect TcxImageViewInfo::PictureRect() const {
    const TRect& r = ClientRect;
    const int width = picture_ ? picture_->GetWidth() : 0;
    const int height = picture_ ? picture_->GetHeight() : 0;
    TRect p = ProportionalStretch ? FitRectProportionally(r, width, height)
                                  : TRect{r.Left, r.Top, r.Left + width, r.Top + height};
    if (Center)
        OffsetRect(p, (r.Width() - p.Width()) / 2, (r.Height() - p.Height()) / 2);
    else if (!ProportionalStretch)
        OffsetRect(p, -TopLeft.X, -TopLeft.Y);
    return p;
}

namespace {
// The brush is set clear only for the outline and then restored, so later fills keep their style.
void OutlineRect(TcxCanvas* canvas, const TRect& r) {
    TCanvas* c = canvas->GetCanvas();
    const TBrushStyle old = c->GetBrush()->GetStyle();
    c->GetBrush()->SetStyle(bsClear);
    c->Rectangle(r);
    c->GetBrush()->SetStyle(old);
}
} // namespace

// With no picture, this paints the base frame, centres the caption or the unreadable text, and
// adds the focus outline. With a picture, it first paints the frame and buttons outside r, then
// restores the clip. Next it draws the picture clipped to r, or to r inset by 1 so the outline is
// not overdrawn. Finally it fills the rest of r with the background.
void TcxImageViewInfo::PaintFrameAndBackground(TcxCanvas* canvas) {
    const TRect r = ClientRect;
    TGraphic* graphic = picture_ ? picture_->GetGraphic() : nullptr;
    if (!graphic || graphic->Empty()) {
        TcxCustomEditViewInfo::PaintFrameAndBackground(canvas);
        const std::string caption = Unreadable ? UnreadablePictureText() : Caption;
        if (!caption.empty()) {
            TCanvas* c = canvas->GetCanvas();
            c->GetBrush()->SetStyle(bsClear);
            if (Font) c->GetFont()->Assign(Font);
            c->GetFont()->SetColor(TextColor);
            canvas->PaintText(caption, r, ctfAlignHCenter | ctfAlignVCenter | ctfSingleLine, true);
        }
        if (ShowFocusRect) OutlineRect(canvas, r);
        return;
    }
    const TRect p = PictureRect();
    // Ownership of the saved region passes to ApplyClipRegion through release.
    std::unique_ptr<TcxRegion> saved(canvas->CopyClipRegion());
    canvas->ClipExcludeRect(r);
    PaintEditBackgroundAndButtons(canvas, this, false, 2);
    canvas->ApplyClipRegion(saved.release());
    saved.reset(canvas->CopyClipRegion());
    if (ShowFocusRect) {
        OutlineRect(canvas, r);
        TRect inner = r;
        InflateRect(inner, -1, -1);
        canvas->ClipIntersectRect(inner);
    } else {
        canvas->ClipIntersectRect(r);
    }
    // Drawing goes straight to the canvas when the view is transparent or the graphic is opaque.
    if (Transparent || !graphic->GetTransparent()) {
        canvas->GetCanvas()->StretchDraw(p, graphic);
    } else {
        // A transparent graphic over the background colour, drawn once.
        TBitmap buffer;
        buffer.SetSize(p.Width(), p.Height());
        buffer.GetCanvas()->GetBrush()->SetColor(BackgroundColor);
        buffer.GetCanvas()->FillRect({0, 0, p.Width(), p.Height()});
        buffer.GetCanvas()->StretchDraw({0, 0, p.Width(), p.Height()}, graphic);
        canvas->GetCanvas()->Draw(p.Left, p.Top, &buffer);
    }
    // Fills only the part of r that p leaves uncovered. This is skipped for a transparent view so
    // the container shows through.
    if (!Transparent && (p.Left > r.Left || p.Top > r.Top || p.Right < r.Right || p.Bottom < r.Bottom)) {
        canvas->ClipExcludeRect(p);
        canvas->FillRectSolid(r, BackgroundColor);
    }
    canvas->ApplyClipRegion(saved.release());
}

// ---- view data ----

void TcxImageViewData::FillViewInfo(TcxCanvas* canvas, const TRect& bounds, TPoint p, int mouseButton,
                                    TShiftState shift, TcxCustomEditViewInfo* viewInfo, bool isMouseEvent) {
    // After the base fill, a live editor supplies its picture, unreadable flag and scroll offset.
    // Empty bounds stop before the settings are copied.
    TcxCustomEditViewData::FillViewInfo(canvas, bounds, p, mouseButton, shift, viewInfo, isMouseEvent);
    auto* vi = static_cast<TcxImageViewInfo*>(viewInfo);
    auto* props = static_cast<TcxCustomImageProperties*>(GetProperties());
    if (auto* image = dynamic_cast<TcxCustomImage*>(Edit)) {
        vi->SetPicture(image->GetPicture());
        vi->Unreadable = image->IsPictureUnreadable();
        vi->TopLeft = image->GetScrollOffset();
    }
    if (bounds.Width() <= 0 || bounds.Height() <= 0) return;
    vi->Caption = props->GetCaption();
    vi->Center = props->GetCenter();
    // The focus outline is shown only for a focused standalone editor, never in a cell.
    vi->ShowFocusRect = props->GetShowFocusRect() && vi->Focused && !IsInplace();
    vi->ProportionalStretch = props->GetStretch();
    // PictureRect ignores the offset in these modes anyway; zeroing keeps the view info
    // consistent.
    if (vi->Center || vi->ProportionalStretch) vi->TopLeft = {0, 0};
}

// Only for cells without a live editor. The value must be a non-empty byte string; otherwise the
// cell has no picture. The bytes are decoded through the cache with the record's graphic class.
void TcxImageViewData::FillEditorViewInfo(const Variant& value, TcxCustomEditViewInfo* viewInfo) {
    if (dynamic_cast<TcxCustomImage*>(Edit)) return; // a live editor shows its own picture
    auto* vi = static_cast<TcxImageViewInfo*>(viewInfo);
    auto* props = static_cast<TcxCustomImageProperties*>(GetProperties());
    vi->Unreadable = false;
    if (value.VarType() != varString || value.RawString().empty()) {
        vi->SetCellPicture(nullptr);
        return;
    }
    bool unreadable = false;
    vi->SetCellPicture(CachedPictureOfValue(value.RawString(), props->GetGraphicClass(Item, RecordIndex, false),
                                            props->GetGraphicTransparency(), &unreadable));
    vi->Unreadable = unreadable;
}

// A standalone editor measures its picture, and an in-place one with an editor measures its size
// less the border. Otherwise a byte value measures its decoded picture (0x0 if unreadable), scaled
// to the width limit, or else the height limit, when stretching. Example: a 40x30 picture with
// width limit 100 gives 100x75. Any other value with a caption measures the caption's text, and
// without one it measures 0 by DefaultHeight.
void TcxImageViewData::MeasureContentSize(TcxCanvas* canvas, const Variant& value, const TcxEditSizeProperties& limits,
                                          TSize& size) {
    auto* props = static_cast<TcxCustomImageProperties*>(GetProperties());
    if (!IsInplace()) {
        auto* image = dynamic_cast<TcxCustomImage*>(Edit);
        size = image ? TSize{image->GetPicture()->GetWidth(), image->GetPicture()->GetHeight()} : TSize{0, 0};
        return;
    }
    if (Edit) {
        const TRect border = GetBorderExtent();
        size = {Edit->GetWidth() - border.Left - border.Right, Edit->GetHeight() - border.Top - border.Bottom};
        return;
    }
    size = {0, props->DefaultHeight};
    if (value.VarType() == varString) {
        std::shared_ptr<TPicture> picture =
            CachedPictureOfValue(value.RawString(), props->GetGraphicClass(Item, RecordIndex, false), gtDefault);
        const int w = picture ? picture->GetWidth() : 0, h = picture ? picture->GetHeight() : 0;
        size = {w, h};
        if (props->GetStretch()) {
            if (limits.Width > 0 && w > 0)
                size = {limits.Width, int(std::nearbyint(double(limits.Width) * h / w))};
            else if (limits.Height > 0 && h > 0)
                size = {int(std::nearbyint(double(limits.Height) * w / h)), limits.Height};
        }
    } else if (!props->GetCaption().empty() && canvas) {
        // The style's font is set first so the extent matches the font the caption is painted
        // with.
        canvas->GetCanvas()->GetFont()->Assign(GetEditStyle()->EffectiveFont());
        size = canvas->GetCanvas()->TextExtent(props->GetCaption());
    }
}

} // namespace zorvy
