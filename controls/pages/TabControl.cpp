// The tab control's construction, settings, style choice, painting and its reactions to the window: the
// layout is in TabLayout.cpp, the user's input in TabInput.cpp.
#include "controls/pages/TabControl.h"

#include "controls/foundation/services/Timers.h"
#include "controls/pages/GoDialog.h"
#include "controls/pages/PaintersFactory.h"
#include "platform/rtl/Filer.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/win/Styles.h"

namespace zorvy {

TcxCustomTabControl::TcxCustomTabControl(TComponent* owner)
    : TcxControl(owner), imageList_(std::make_unique<TcxPCImageList>(this)),
      tabs_(std::make_unique<TcxTabs>(this)), tabSlants_(std::make_unique<TcxTabSlants>(this)),
      visibleTabs_(std::make_unique<TcxVisibleTabList>(this)) {
    // The style set replaces the base class's style outright.
    ControlStyle = csAcceptsControls | csCaptureMouse | csClickEvents | csOpaque | csDoubleClicks |
                   csParentBackground;
    // Default size 289 by 193 at the current position.
    SetBounds(GetLeft(), GetTop(), 289, 193);
    SetTabStop(true);
    // A change to the tab slants only needs a new layout.
    tabSlants_->OnChange = [this](TObject*) { RequestLayout(); };
    imageList_->OnChange = [this](TObject*) { ImagesChanged(); };
    // The image list asks for the tab background under an image; the painter's current TabContent
    // tells which tab and where.
    imageList_->OnPrepareBitmap = [this](TBitmap* bitmap) {
        if (painter_)
            painter_->PaintBitmapBackground(bitmap, painter_->TabContent.ImageRect, painter_->TabContent.VisibleIndex);
    };
    // Style 0 means the style follows the look and feel.
    SetStyle(0);
    // The go dialog exists only outside design time; its choice comes back through
    // GoDialogTabChosen.
    if (!HasState(csDesigning)) {
        goDialog_ = new TcxPCGoDialog(this);
        goDialog_->OnTabChosen = [this](int tabIndex) { GoDialogTabChosen(tabIndex); };
    }
}

TcxCustomTabControl::~TcxCustomTabControl() {
    PrepareDestruction();
    tabSlants_.reset();
    delete autoRepeatTimer_;
    autoRepeatTimer_ = nullptr;
    delete goDialog_;
    goDialog_ = nullptr;
    imageList_.reset();
    tabs_.reset();
    // Painters come from the factory's GetPainterInstance and go back through FreePainter.
    TcxPCPaintersFactory::FreePainter(painter_);
    painter_ = nullptr;
    visibleTabs_.reset();
}

// ---- settings ----

void TcxCustomTabControl::SetHideTabs(bool value) {
    if (hideTabs_ == value) return;
    hideTabs_ = value;
    Invalidate();
    // Realign moves the children because the page area changes when tabs are hidden or shown.
    Realign();
}

void TcxCustomTabControl::SetHotTrack(bool value) {
    if (hotTrack_ == value) return;
    hotTrack_ = value;
    // The hot tab is recomputed with the current keyboard shift state.
    UpdateHotState(KeyboardStateToShiftState());
}

void TcxCustomTabControl::SetImageBorder(int value) {
    // Negative values are ignored; a new layout is needed only if tabs are visible.
    if (value < 0 || imageBorder_ == value) return;
    imageBorder_ = value;
    if (visibleTabs_->Count() > 0) RequestLayout();
}

int TcxCustomTabControl::GetMaxRotatedTabWidth() {
    // The stored width is raised to the painter's minimum on read: 20 with a minimum of 40 returns
    // and keeps 40. A value of 0 is left as it is.
    if (maxRotatedTabWidth_ > 0 && painter_) {
        const int minimum = painter_->GetMinTabNormalWidth(-1);
        if (maxRotatedTabWidth_ < minimum) maxRotatedTabWidth_ = minimum;
    }
    return maxRotatedTabWidth_;
}

void TcxCustomTabControl::SetMaxRotatedTabWidth(int value) {
    // Negatives become 0; a positive value below the painter's minimum is raised to it. Layout
    // changes only when tabs are rotated.
    if (value < 0) value = 0;
    if (value > 0 && painter_) value = std::max(value, painter_->GetMinTabNormalWidth(-1));
    if (maxRotatedTabWidth_ == value) return;
    maxRotatedTabWidth_ = value;
    if (rotate_ && visibleTabs_->Count() > 0) RequestLayout();
}

void TcxCustomTabControl::SetMultiLine(bool value) {
    if (multiLine_ == value) return;
    multiLine_ = value;
    RequestLayout();
}

void TcxCustomTabControl::SetNavigatorPosition(TcxPCNavigatorPosition value) {
    if (navigatorPosition_ == value) return;
    navigatorPosition_ = value;
    RequestLayout();
}

void TcxCustomTabControl::SetOptions(TcxPCOptions value) {
    if (options_ == value) return;
    // The XOR holds the toggled bits. Any layout option among them forces a layout; toggling only
    // pcoUsePageColorForTab just repaints.
    const TcxPCOptions changed = options_ ^ value;
    options_ = value;
    constexpr TcxPCOptions layoutOptions =
        PCOptionSet(pcoAlwaysShowGoDialogButton) | PCOptionSet(pcoCloseButton) |
        PCOptionSet(pcoFixedTabWidthWhenRotated) | PCOptionSet(pcoGoDialog) | PCOptionSet(pcoGradient) |
        PCOptionSet(pcoGradientClientArea) | PCOptionSet(pcoNoArrows) | PCOptionSet(pcoTopToBottomText);
    if (changed & layoutOptions)
        RequestLayout();
    else if (changed & PCOptionSet(pcoUsePageColorForTab))
        Invalidate();
}

void TcxCustomTabControl::SetOwnerDraw(bool value) {
    if (ownerDraw_ == value) return;
    ownerDraw_ = value;
    Invalidate();
}

void TcxCustomTabControl::SetRaggedRight(bool value) {
    if (raggedRight_ == value) return;
    raggedRight_ = value;
    // Ragged right affects only multi-line rows.
    if (multiLine_) RequestLayout();
}

void TcxCustomTabControl::SetRotate(bool value) {
    if (rotate_ == value) return;
    // Turning rotation on under a painter that forbids it raises EcxPCError naming the style;
    // turning it off is always allowed.
    if (value && painter_ && !painter_->GetPainterClass()->AllowRotate())
        throw EcxPCError(Format(ResolveResourceString(scxPCAllowRotateError), painter_->GetPainterClass()->GetStyleName()));
    rotate_ = value;
    RequestLayout();
}

void TcxCustomTabControl::SetScrollOpposite(bool value) {
    if (scrollOpposite_ == value) return;
    scrollOpposite_ = value;
    if (!multiLine_) return;
    // Matters only for multi-line tabs. With no main tab there are no rows to reorder, so only the
    // children are realigned.
    if (mainTabVisibleIndex_ == -1) {
        Realign();
        return;
    }
    RedoRowOrderAndPlacement();
}

void TcxCustomTabControl::RedoRowOrderAndPlacement() {
    CalculateRowOrder();
    CalculateAcrossPlacement();
    Realign();
    Invalidate();
}

void TcxCustomTabControl::SetShowFrame(bool value) {
    if (showFrame_ == value) return;
    showFrame_ = value;
    RequestLayout();
}

void TcxCustomTabControl::SetTabHeight(int value) {
    if (tabHeight_ == value) return;
    tabHeight_ = value;
    RequestLayout();
}

void TcxCustomTabControl::SetTabPosition(TcxTabPosition value) {
    if (tabPosition_ == value) return;
    tabPosition_ = value;
    RequestLayout();
}

void TcxCustomTabControl::SetTabWidth(int value) {
    if (tabWidth_ == value) return;
    tabWidth_ = value;
    RequestLayout();
}

// ---- style ----

void TcxCustomTabControl::UpdateStyleFromLookAndFeel() {
    // Only the automatic style (0) follows the look and feel.
    if (styleID_ != 0) return;
    TcxPCPaintersFactory* factory = PaintersFactory();
    if (!factory) {
        // No style is registered: the error of the factory's default choice.
        RaisePCError("TcxPCPaintersFactory", "GetDefaultStyleID", ResolveResourceString(scxPCNoRegisteredStyles));
    }
    int id = factory->GetStyleIDByLookAndFeel(GetLookAndFeel());
    // -1 means the look and feel has no style of its own, so the factory's default is used.
    if (id == -1) id = factory->GetDefaultStyleID(GetLookAndFeel());
    ApplyStyle(id);
    // ApplyStyle stored the concrete id; resetting it to 0 keeps the control automatic for later
    // look-and-feel changes.
    styleID_ = 0;
}

void TcxCustomTabControl::SetStyle(int value) {
    if (value == 0) {
        styleID_ = 0;
        UpdateStyleFromLookAndFeel();
        return;
    }
    // Setting the current explicit style again does nothing.
    if (value == styleID_) return;
    ApplyStyle(value);
}

void TcxCustomTabControl::ApplyStyle(int value) {
    TcxPCPaintersFactory* factory = PaintersFactory();
    TcxPCPainterClass painterClass = factory ? factory->GetPainterClass(value) : nullptr;
    // An id without a painter class is ignored and leaves styleID_ as it was.
    if (!painterClass) return;
    styleID_ = value;
    // A new id with the same painter class only changes the id.
    if (painter_ && painter_->GetPainterClass() == painterClass) return;
    // The new painter is obtained before the old one is freed, so a failure leaves the old painter
    // in place.
    TcxPCCustomPainter* newPainter = factory->GetPainterInstance(painterClass, this);
    TcxPCPaintersFactory::FreePainter(painter_);
    painter_ = newPainter;
    // Unlike SetRotate, a style change drops rotation silently when the new painter forbids it.
    if (rotate_ && !painterClass->AllowRotate()) rotate_ = false;
    // Cached caption bitmaps are dropped so they are rebuilt for the new painter.
    tabs_->FreeCaptionBitmaps();
    RequestLayout();
    InvalidateWithChildren();
}

void TcxCustomTabControl::HandleLookAndFeelChange(TcxLookAndFeel* sender, TcxLookAndFeelValues changed) {
    TcxControl::HandleLookAndFeelChange(sender, changed);
    UpdateStyleFromLookAndFeel();
    RequestLayout();
    if (changed & LookAndFeelValue(lfvNativeStyle)) InvalidateWithChildren();
}

// ---- events and hooks ----

bool TcxCustomTabControl::ChangeEventsLocked() const {
    // Change events are locked by LockChangeEvents, while loading and at design time.
    return changeLockCount_ > 0 || HasState(csLoading) || HasState(csDesigning);
}

bool TcxCustomTabControl::CanChange(int) {
    bool allowChange = true;
    if (OnChanging && !ChangeEventsLocked()) OnChanging(this, allowChange);
    return allowChange;
}

void TcxCustomTabControl::Change() {
    if (OnChange && !ChangeEventsLocked()) OnChange(this);
}

bool TcxCustomTabControl::DoCanClose() {
    bool canClose = true;
    if (OnCanClose) OnCanClose(this, canClose);
    return canClose;
}

void TcxCustomTabControl::CloseSelectedTab() {
    if (tabIndex_ < 0 || tabIndex_ >= tabs_->GetCount()) return;
    // Nothing is closed when no valid tab is selected; otherwise OnChange reports the removal.
    tabs_->Delete(tabIndex_);
    Change();
}

bool TcxCustomTabControl::IsTabSelectable(int index) {
    TcxTab* tab = tabs_->GetTab(index);
    // A tab can be selected only if it is visible and enabled at present.
    return tab->GetVisible() && tab->IsEnabledNow();
}

int TcxCustomTabControl::GetTabImageIndex(int index) {
    int imageIndex = tabs_->GetTab(index)->GetImageIndex();
    if (OnGetImageIndex) OnGetImageIndex(this, index, imageIndex);
    // OnGetImageIndex may change the index; any negative result becomes -1.
    if (imageIndex < 0) imageIndex = -1;
    TCustomImageList* images = GetImages();
    // No image is used without an image list, with an empty image size, or past the list's end:
    // index 7 with five images gives -1.
    if (!images || images->GetWidth() <= 0 || images->GetHeight() <= 0 || imageIndex >= images->GetCount())
        return -1;
    return imageIndex;
}

void TcxCustomTabControl::PrepareTabFont(TcxTab* tab, TcxCanvas* canvas) {
    canvas->AssignFont(GetFont());
    const int visibleIndex = tab->GetVisibleIndex();
    // Tabs without a visible index get only the control's font; OnDrawTabEx sees the font after
    // the painter's colour.
    if (painter_ && visibleIndex >= 0) canvas->CurrentFont()->SetColor(painter_->GetTabTextColor(visibleIndex));
    if (OnDrawTabEx && visibleIndex >= 0) OnDrawTabEx(this, tab, canvas->CurrentFont());
}

TColor TcxCustomTabControl::GetPageColor(int visibleIndex) const {
    auto* page = dynamic_cast<TControl*>(GetPageOfTab(tabs_->GetVisibleTab(visibleIndex)->GetIndex()));
    // Without a page control behind the tab, the control's own colour is used.
    return page ? page->GetColor() : GetColor();
}

bool TcxCustomTabControl::CanFocus() const {
    return TcxControl::CanFocus() && focusable_;
}

void TcxCustomTabControl::GetTabOrderList(std::vector<TWinControl*>& list) const {
    TcxControl::GetTabOrderList(list);
    // With focusable_ off, the control is left out of the tab order, as CanFocus also reports
    // false.
    if (!focusable_) std::erase(list, const_cast<TcxCustomTabControl*>(this));
}

// ---- window ----

void TcxCustomTabControl::Loaded() {
    // The tab index read from the stream is applied again after loading, without events. It is
    // cleared first so the stored value is set as a new selection.
    const int stored = tabIndex_;
    TcxControl::Loaded();
    RequestLayout();
    if (stored != -1) {
        LockChangeEvents();
        tabIndex_ = -1;
        TScopeGuard unlockChangeEvents{[&] { UnlockChangeEvents(); }};
        SetTabIndex(stored);
    }
}

void TcxCustomTabControl::DefineProperties(TFiler* filer) {
    TcxControl::DefineProperties(filer);
    TRect current;
    GetDisplayRect(current);
    // Each property reads into or writes one side of a TRect through a member pointer; the written
    // value comes from the display rect at define time.
    auto define = [&](const char* name, int TRect::*side, bool hasData, bool marksStored) {
        filer->DefineProperty(
            name,
            [this, side, marksStored](TReader& reader) {
                storedClientRect_.*side = static_cast<int>(reader.ReadInteger());
                // Only reading ClientRectTop sets useStoredClientRect_.
                if (marksStored) useStoredClientRect_ = true;
            },
            [current, side](TWriter& writer) { writer.WriteInteger(current.*side); }, hasData);
    };
    // Without an ancestor to compare with: left and bottom when not 0, right and top always.
    define("ClientRectBottom", &TRect::Bottom, current.Bottom != 0, false);
    define("ClientRectLeft", &TRect::Left, current.Left != 0, false);
    define("ClientRectRight", &TRect::Right, true, false);
    define("ClientRectTop", &TRect::Top, true, true);
}

void TcxCustomTabControl::GetDisplayRect(TRect& r) {
    // Outside loading, the painter's page area is used, clamped so it is never negative: Right 10
    // with Left 20 becomes 20.
    if (!IsBeingLoaded()) {
        if (painter_)
            painter_->GetPageClientRect(r);
        else
            r = Rect(0, 0, GetWidth(), GetHeight());
        r.Right = std::max(r.Right, r.Left);
        r.Bottom = std::max(r.Bottom, r.Top);
        return;
    }
    // While loading, the stored rect keeps the children in place until a painter can lay them out.
    r = useStoredClientRect_ ? storedClientRect_ : Rect(0, 0, GetWidth(), GetHeight());
}

void TcxCustomTabControl::AdjustClientRect(TRect& rect) {
    // Children are aligned within the page area, not the whole control.
    GetDisplayRect(rect);
}

void TcxCustomTabControl::CreateHandle() {
    TcxControl::CreateHandle();
    RequestLayout();
    Realign();
}

void TcxCustomTabControl::CreateParams(TCreateParams& params) {
    TcxControl::CreateParams(params);
    // Same as the sheet: the class style does not repaint the whole window on resize.
    params.classStyle &= ~(CS_HREDRAW | CS_VREDRAW);
}

void TcxCustomTabControl::Paint() {
    if (IsBeingDestroyed() || !painter_) return;
    painter_->SaveClipRegion();
    // The guard restores the painter's clip region even if painting throws.
    TScopeGuard restoreClipRegion{[&] { painter_->RestoreClipRegion(); }};
    painter_->Paint();
}

void TcxCustomTabControl::Resize() {
    RequestLayout();
    Realign();
    // The full repaint with children happens only when the option is set and the painter asks for
    // it.
    if (HasOption(pcoRedrawOnResize) && painter_ && painter_->RedrawsOnResize()) InvalidateWithChildren();
    TcxControl::Resize();
}

void TcxCustomTabControl::FocusStateChanged() {
    TcxControl::FocusStateChanged();
    if (IsBeingDestroyed() || mainTabVisibleIndex_ < 0 || !painter_) return;
    // Only the main tab shows focus, and it is repainted only while shown.
    if (tabs_->GetVisibleTab(mainTabVisibleIndex_)->IsShown()) painter_->RepaintTab(mainTabVisibleIndex_, tpcFocus);
}

void TcxCustomTabControl::FontPropertyChanged() {
    TcxControl::FontPropertyChanged();
    RequestLayout();
}

void TcxCustomTabControl::CMEnabledChanged(TMessage& m) {
    TcxControl::CMEnabledChanged(m);
    Invalidate();
}

void TcxCustomTabControl::CMParentColorChanged(TMessage& m) {
    TcxControl::CMParentColorChanged(m);
    Invalidate();
}

void TcxCustomTabControl::WndProc(TMessage& m) {
    // When PaintsOnPrintClient is false, WM_PRINTCLIENT is reported as handled without painting.
    if (m.Msg == WM_PRINTCLIENT && !PaintsOnPrintClient()) {
        m.Result = 1;
        return;
    }
    TcxControl::WndProc(m);
}

} // namespace zorvy
