/*
 * Implements device contexts as state objects: each holds a current state (pen, brush, font and
 * bitmap as counted references, colours, modes, origins and a clip region in device coordinates)
 * plus a stack of copies pushed by SaveDC. Logical coordinates become device coordinates by adding
 * the viewport origin minus the window origin, and device coordinates become bitmap coordinates by
 * adding the context's origin. The region that drawing may touch is cached and rebuilt lazily by
 * Visible() from the bitmap bounds, the system clip and the clip; calls that change any of these
 * either narrow the cache in place or invalidate it. Saved visible regions travel with the state
 * stack and are dropped once SurfaceChanged moves the epoch.
 */
#include "platform/gdi/DcInternal.h"

#include <utility>

namespace zorvy {

namespace {

// A single 1x1 monochrome bitmap, made on first use and marked stock, selected into every new
// compatible context.
HBITMAP StockMonoBitmap() {
    static HBITMAP bitmap = [] {
        HBITMAP b = CreateBitmap(1, 1, 1, 1);
        b->MarkStock();
        return b;
    }();
    return bitmap;
}

// Gives a new context the stock black pen, white brush and default GUI font; other fields keep
// TDcState's defaults.
void InitState(TDeviceContext& dc) {
    dc.state.pen = static_cast<HPEN>(GetStockObject(BLACK_PEN));
    dc.state.brush = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    dc.state.font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

// The whole bitmap in device coordinates: what "no clip region" means for combining.
TRegion WholeSurface(const TDeviceContext& dc) {
    // Expressed in device coordinates, so the bitmap rectangle is shifted back by the origin: with
    // origin (10, 5) and a 100x50 bitmap it is (-10, -5, 90, 45). Without a bitmap it is empty.
    TBitmapObject* bitmap = dc.Bitmap();
    if (!bitmap) return {};
    return TRegion(
        TRect{-dc.origin.X, -dc.origin.Y, bitmap->width - dc.origin.X, bitmap->height - dc.origin.Y});
}

int ClipKind(TDeviceContext& dc) {
    return dc.Visible().Kind();
}

// Applies only the window and viewport origins, giving device coordinates as the clip expects.
TRect LogicalToDevice(const TDeviceContext& dc, int left, int top, int right, int bottom) {
    int dx = dc.state.viewportOrg.X - dc.state.windowOrg.X,
        dy = dc.state.viewportOrg.Y - dc.state.windowOrg.Y;
    return {left + dx, top + dy, right + dx, bottom + dy};
}

} // namespace

const TRegion& TDeviceContext::RemakeVisible() {
    TBitmapObject* bitmap = Bitmap();
    // The cache is marked valid even when left empty, so an absent or broken bitmap is not
    // re-examined on every call.
    visibleValid_ = true;
    visibleBitmap_ = bitmap;
    visibleWidth_ = bitmap ? bitmap->width : 0;
    visibleHeight_ = bitmap ? bitmap->height : 0;
    if (bitmap && !bitmap->Valid()) {
        // Pixels and size disagree: draw nothing rather than past the pixels.
        visible_ = {};
        return visible_;
    }
    if (!bitmap) {
        visible_ = {};
        return visible_;
    }
    const TRect bounds{0, 0, bitmap->width, bitmap->height};
    visible_ = TRegion(bounds);
    // The system clip and clip are stored in device coordinates, so each is moved by the origin
    // onto the bitmap before being intersected.
    if (systemClip) {
        TRegion s = *systemClip;
        s.Offset(origin.X, origin.Y);
        visible_ = s.Intersect(bounds);
    }
    if (state.clip) {
        TRegion c = *state.clip;
        c.Offset(origin.X, origin.Y);
        visible_ = visible_.Intersect(c);
    }
    return visible_;
}

namespace {

TRect DeviceToSurface(const TRect& device, TPoint origin) {
    return {TDeviceContext::Clamp(int64_t(device.Left) + origin.X),
            TDeviceContext::Clamp(int64_t(device.Top) + origin.Y),
            TDeviceContext::Clamp(int64_t(device.Right) + origin.X),
            TDeviceContext::Clamp(int64_t(device.Bottom) + origin.Y)};
}

} // namespace

// Only adjusts a valid cache; an invalid one will be rebuilt from the already narrowed clip
// anyway.
void TDeviceContext::NarrowVisible(const TRect& device) {
    if (!visibleValid_) return;
    visible_ = visible_.Intersect(DeviceToSurface(device, origin));
}

void TDeviceContext::CutVisible(const TRect& device) {
    if (!visibleValid_) return;
    visible_ = visible_.Subtract(TRegion(DeviceToSurface(device, origin)));
}

// Called once per SaveDC, so savedVisible_ stays index-aligned with saved; the epoch records which
// origin and system clip the region was computed for.
void TDeviceContext::SaveVisible() {
    TSavedVisible kept;
    kept.valid = visibleValid_;
    if (visibleValid_) {
        kept.region = visible_;
        kept.bitmap = visibleBitmap_;
        kept.width = visibleWidth_;
        kept.height = visibleHeight_;
    }
    kept.epoch = surfaceEpoch_;
    savedVisible_.push_back(std::move(kept));
}

void TDeviceContext::RestoreVisible(std::size_t level) {
    // level is the number of states left saved; the entry at level is the state restored.
    if (level < savedVisible_.size() && savedVisible_[level].valid && savedVisible_[level].epoch == surfaceEpoch_) {
        TSavedVisible& kept = savedVisible_[level];
        visible_ = std::move(kept.region);
        visibleBitmap_ = kept.bitmap;
        visibleWidth_ = kept.width;
        visibleHeight_ = kept.height;
        visibleValid_ = true;
    } else {
        visibleValid_ = false;
    }
    // Drops the restored entry and those after it, matching the shortened state stack.
    if (level < savedVisible_.size()) savedVisible_.resize(level);
}

HDC CreateCompatibleDC(HDC) {
    auto* dc = new TDeviceContext;
    InitState(*dc);
    dc->state.bitmap = StockMonoBitmap();
    return dc;
}

HDC CreateBitmapDC(HBITMAP bitmap, TPoint origin, const TRegion* systemClip) {
    auto* dc = new TDeviceContext;
    InitState(*dc);
    dc->state.bitmap = bitmap;
    dc->origin = origin;
    if (systemClip) dc->systemClip = *systemClip;
    return dc;
}

// The context holds its own counted reference through state.bitmap, taken before DeleteObject is
// called on the creator's handle.
HDC CreateScreenDC() {
    HBITMAP surface = CreateBitmap(1, 1, 1, 32);
    HDC dc = CreateBitmapDC(surface);
    DeleteObject(surface);
    dc->screen = true;
    return dc;
}

bool DeleteDC(HDC dc) {
    if (!dc) return false;
    delete dc;
    return true;
}

void SetDCSystemClip(HDC dc, const TRegion* systemClip) {
    if (!dc) return;
    if (systemClip)
        dc->systemClip = *systemClip;
    else
        dc->systemClip.reset();
    dc->SurfaceChanged();
}

void SetDCOrigin(HDC dc, TPoint origin) {
    if (!dc) return;
    dc->origin = origin;
    dc->SurfaceChanged();
}

bool GetDCOrgEx(HDC dc, TPoint& origin) {
    if (!dc) return false;
    origin = dc->origin;
    return true;
}

// Answers the new depth, which is the positive level RestoreDC takes to return to this state.
int SaveDC(HDC dc) {
    if (!dc) return 0;
    dc->saved.push_back(dc->state);
    dc->SaveVisible();
    return int(dc->saved.size());
}

bool RestoreDC(HDC dc, int level) {
    if (!dc || level == 0) return false;
    int count = int(dc->saved.size());
    // Positive levels count from the bottom, negative ones from the top: with three saved states,
    // level 3 and level -1 both give index 2.
    int index = level > 0 ? level - 1 : count + level;
    if (index < 0 || index >= count) return false;
    dc->state = dc->saved[size_t(index)];
    // The state at index is popped too, so restoring level n leaves n - 1 saved.
    dc->saved.resize(size_t(index));
    dc->RestoreVisible(size_t(index));
    return true;
}

namespace {

// The origins move what is drawn, not the clip: the visible region, on the bitmap, stays as it is.
bool SetPoint(HDC dc, TPoint& target, int x, int y, TPoint* old) {
    if (!dc) return false;
    // old receives the previous value before it is overwritten; a null old is allowed.
    if (old) *old = target;
    target = {x, y};
    return true;
}

} // namespace

bool SetWindowOrgEx(HDC dc, int x, int y, TPoint* old) {
    return dc && SetPoint(dc, dc->state.windowOrg, x, y, old);
}

bool GetWindowOrgEx(HDC dc, TPoint& origin) {
    if (!dc) return false;
    origin = dc->state.windowOrg;
    return true;
}

bool OffsetWindowOrgEx(HDC dc, int dx, int dy, TPoint* old) {
    // The sum is clamped to the same range ToSurface uses, so repeated offsets cannot overflow an
    // int.
    return dc && SetPoint(dc, dc->state.windowOrg, TDeviceContext::Clamp(int64_t(dc->state.windowOrg.X) + dx),
                          TDeviceContext::Clamp(int64_t(dc->state.windowOrg.Y) + dy), old);
}

bool SetViewportOrgEx(HDC dc, int x, int y, TPoint* old) {
    return dc && SetPoint(dc, dc->state.viewportOrg, x, y, old);
}

bool GetViewportOrgEx(HDC dc, TPoint& origin) {
    if (!dc) return false;
    origin = dc->state.viewportOrg;
    return true;
}

bool OffsetViewportOrgEx(HDC dc, int dx, int dy, TPoint* old) {
    return dc &&
           SetPoint(dc, dc->state.viewportOrg, TDeviceContext::Clamp(int64_t(dc->state.viewportOrg.X) + dx),
                    TDeviceContext::Clamp(int64_t(dc->state.viewportOrg.Y) + dy), old);
}

bool SetBrushOrgEx(HDC dc, int x, int y, TPoint* old) {
    return dc && SetPoint(dc, dc->state.brushOrg, x, y, old);
}

bool LPtoDP(HDC dc, TPoint* points, int count) {
    if (!dc || (!points && count > 0)) return false;
    int dx = dc->state.viewportOrg.X - dc->state.windowOrg.X,
        dy = dc->state.viewportOrg.Y - dc->state.windowOrg.Y;
    for (int i = 0; i < count; ++i)
        points[i] = {points[i].X + dx, points[i].Y + dy};
    return true;
}

bool DPtoLP(HDC dc, TPoint* points, int count) {
    if (!dc || (!points && count > 0)) return false;
    int dx = dc->state.viewportOrg.X - dc->state.windowOrg.X,
        dy = dc->state.viewportOrg.Y - dc->state.windowOrg.Y;
    for (int i = 0; i < count; ++i)
        points[i] = {points[i].X - dx, points[i].Y - dy};
    return true;
}

HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) {
    if (!dc || !object) return nullptr;
    switch (object->Kind()) {
    case TGdiObjectKind::Pen:
        return SelectObject(dc, static_cast<HPEN>(object));
    case TGdiObjectKind::Brush:
        return SelectObject(dc, static_cast<HBRUSH>(object));
    case TGdiObjectKind::Font:
        return SelectObject(dc, static_cast<HFONT>(object));
    case TGdiObjectKind::Bitmap:
        return SelectObject(dc, static_cast<HBITMAP>(object));
    case TGdiObjectKind::Region: {
        int kind = SelectClipRgn(dc, static_cast<HRGN>(object));
        // A region is not kept as a selected object: its clip kind is answered, cast into a
        // handle.
        return reinterpret_cast<HGDIOBJ>(static_cast<intptr_t>(kind));
    }
    }
    return nullptr;
}

namespace {

// Answers the previous object; the context's reference to it is dropped, so the caller gets a handle
// that stays valid as long as someone else (its creator) still holds it.
template <class T> T* Swap(TRef<T>& slot, T* object) {
    T* previous = slot.get();
    // Canvases select their pen, brush and font again before each drawing call.
    if (previous == object) return previous;
    slot = object;
    return previous;
}

} // namespace

HPEN SelectObject(HDC dc, HPEN pen) {
    return dc && pen ? Swap(dc->state.pen, pen) : nullptr;
}

HBRUSH SelectObject(HDC dc, HBRUSH brush) {
    return dc && brush ? Swap(dc->state.brush, brush) : nullptr;
}

HFONT SelectObject(HDC dc, HFONT font) {
    return dc && font ? Swap(dc->state.font, font) : nullptr;
}

HBITMAP SelectObject(HDC dc, HBITMAP bitmap) {
    if (!dc || !bitmap) return nullptr;
    // The visible region depends on the bitmap size, so the cache is dropped even if the same
    // bitmap is selected again.
    dc->InvalidateVisible();
    return Swap(dc->state.bitmap, bitmap);
}

HGDIOBJ GetCurrentObject(HDC dc, int objectType) {
    if (!dc) return nullptr;
    switch (objectType) {
    case OBJ_PEN:
        return dc->state.pen.get();
    case OBJ_BRUSH:
        return dc->state.brush.get();
    case OBJ_FONT:
        return dc->state.font.get();
    case OBJ_BITMAP:
        return dc->state.bitmap.get();
    default:
        return nullptr;
    }
}

int SetBkMode(HDC dc, int mode) {
    // Invalid modes answer 0 and leave the state untouched; valid ones answer the previous mode.
    if (!dc || (mode != TRANSPARENT && mode != OPAQUE)) return 0;
    return std::exchange(dc->state.bkMode, mode);
}

int GetBkMode(HDC dc) {
    return dc ? dc->state.bkMode : 0;
}

COLORREF SetBkColor(HDC dc, COLORREF color) {
    if (!dc) return CLR_INVALID;
    // Stores the colour after ColorToRGB and answers the previously stored value.
    return std::exchange(dc->state.bkColor, ColorToRGB(TColor(color)));
}

COLORREF GetBkColor(HDC dc) {
    return dc ? dc->state.bkColor : CLR_INVALID;
}

COLORREF SetTextColor(HDC dc, COLORREF color) {
    if (!dc) return CLR_INVALID;
    return std::exchange(dc->state.textColor, ColorToRGB(TColor(color)));
}

COLORREF GetTextColor(HDC dc) {
    return dc ? dc->state.textColor : CLR_INVALID;
}

int SetROP2(HDC dc, int mode) {
    if (!dc || mode < R2_BLACK || mode > R2_WHITE) return 0;
    return std::exchange(dc->state.rop2, mode);
}

int GetROP2(HDC dc) {
    return dc ? dc->state.rop2 : 0;
}

int SetTextAlign(HDC dc, int align) {
    if (!dc) return -1;
    return std::exchange(dc->state.textAlign, align);
}

int GetTextAlign(HDC dc) {
    return dc ? dc->state.textAlign : -1;
}

int SetPolyFillMode(HDC dc, int mode) {
    if (!dc || (mode != ALTERNATE && mode != WINDING)) return 0;
    return std::exchange(dc->state.polyFillMode, mode);
}

int GetPolyFillMode(HDC dc) {
    return dc ? dc->state.polyFillMode : 0;
}

// Only resolution (fixed at 96) and bit depth are answered; the depth follows the selected bitmap,
// 1 for monochrome and 32 otherwise.
int GetDeviceCaps(HDC dc, int index) {
    if (!dc) return 0;
    switch (index) {
    case LOGPIXELSX:
    case LOGPIXELSY:
        return 96;
    case BITSPIXEL:
        return dc->Mono() ? 1 : 32;
    default:
        return 0;
    }
}

int SelectClipRgn(HDC dc, HRGN rgn) {
    return ExtSelectClipRgn(dc, rgn, RGN_COPY);
}

int ExtSelectClipRgn(HDC dc, HRGN rgn, int mode) {
    if (!dc) return RGN_ERROR;
    // A null region only clears the clip, and only in copy mode.
    if (!rgn) {
        if (mode != RGN_COPY) return RGN_ERROR;
        dc->state.clip.reset();
        dc->InvalidateVisible();
        return ClipKind(*dc);
    }
    // No clip means the whole bitmap, so combining starts from that: RGN_AND with a region then
    // yields the region cut to the bitmap.
    TRegion current = dc->state.clip ? *dc->state.clip : WholeSurface(*dc);
    switch (mode) {
    case RGN_COPY:
        current = rgn->region;
        break;
    case RGN_AND:
        current = current.Intersect(rgn->region);
        break;
    case RGN_OR:
        current = current.Union(rgn->region);
        break;
    case RGN_XOR:
        current = current.Xor(rgn->region);
        break;
    case RGN_DIFF:
        current = current.Subtract(rgn->region);
        break;
    default:
        return RGN_ERROR;
    }
    dc->state.clip = std::move(current);
    dc->InvalidateVisible();
    return ClipKind(*dc);
}

int GetClipRgn(HDC dc, HRGN rgn) {
    if (!dc || !rgn) return -1;
    if (!dc->state.clip) return 0;
    rgn->region = *dc->state.clip;
    return 1;
}

// The box is taken from the visible region on the bitmap and moved back by DX and DY into logical
// coordinates; an empty region keeps its box unmoved.
int GetClipBox(HDC dc, TRect& box) {
    if (!dc) return RGN_ERROR;
    const TRegion& visible = dc->Visible();
    box = visible.Box();
    if (!visible.IsEmpty()) OffsetRect(box, -dc->DX(), -dc->DY());
    return visible.Kind();
}

int ExcludeClipRect(HDC dc, int left, int top, int right, int bottom) {
    if (!dc) return RGN_ERROR;
    const TRect removed = LogicalToDevice(*dc, left, top, right, bottom);
    const TRegion cut(removed);
    // The removed rectangle is in device coordinates like the clip; without a clip the cut is made
    // from the whole bitmap.
    dc->state.clip = dc->state.clip ? dc->state.clip->Subtract(cut) : WholeSurface(*dc).Subtract(cut);
    dc->CutVisible(removed);
    return ClipKind(*dc);
}

int IntersectClipRect(HDC dc, int left, int top, int right, int bottom) {
    if (!dc) return RGN_ERROR;
    TRect r = LogicalToDevice(*dc, left, top, right, bottom);
    // Without a clip the rectangle itself becomes the clip, not its intersection with the bitmap;
    // the visible region still limits drawing to the bitmap.
    dc->state.clip = dc->state.clip ? dc->state.clip->Intersect(r) : TRegion(r);
    dc->NarrowVisible(r);
    return ClipKind(*dc);
}

int OffsetClipRgn(HDC dc, int dx, int dy) {
    if (!dc) return RGN_ERROR;
    // Offsetting moves the clip relative to the bitmap, so the cache cannot be narrowed and is
    // rebuilt instead.
    if (dc->state.clip) dc->state.clip->Offset(dx, dy);
    dc->InvalidateVisible();
    return ClipKind(*dc);
}

bool RectVisible(HDC dc, const TRect& r) {
    // The rectangle goes from logical to bitmap coordinates before being tested against the
    // visible region.
    return dc && dc->Visible().Intersects(dc->ToSurface(r));
}

bool PtVisible(HDC dc, int x, int y) {
    return dc && dc->Visible().Contains(dc->ToSurface(TPoint{x, y}));
}

} // namespace zorvy
