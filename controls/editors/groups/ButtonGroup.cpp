// The button group: items, settings, column layout, natural size and the button controls.
// Sections: items; settings; buttons without controls; layout; the control.
#include "controls/editors/groups/ButtonGroup.h"

#include "controls/editors/framework/EditStyle.h"
#include "controls/foundation/graphics/Canvas.h"
#include "controls/foundation/graphics/CanvasRoutines.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/win/Messages.h"
#include "platform/win/VirtualKeys.h"
#include "platform/win/MessageLoop.h"

#include <algorithm>

namespace zorvy {

// ---- items ----

// Joins its collection only once whole (TCollection::Add does it): the collection's change report makes
// the group read the new item at once.
TcxButtonGroupItem::TcxButtonGroupItem(TCollection*) : TCollectionItem(nullptr) {}

TcxButtonGroupItem::~TcxButtonGroupItem() = default;

// Goes through the setters, so each real change notifies the collection; Tag is copied directly
// and reports nothing.
void TcxButtonGroupItem::Assign(TPersistent* source) {
    auto* other = dynamic_cast<TcxButtonGroupItem*>(source);
    if (!other) {
        TCollectionItem::Assign(source);
        return;
    }
    SetCaption(other->caption_);
    SetEnabled(other->enabled_);
    Tag = other->Tag;
}

void TcxButtonGroupItem::SetCaption(const std::string& value) {
    if (value == caption_) return;
    caption_ = value;
    NotifyCollection(bgicChanged);
}

void TcxButtonGroupItem::SetEnabled(bool value) {
    if (value == enabled_) return;
    enabled_ = value;
    NotifyCollection(bgicChanged);
}

// Reports only when the owning collection is a TcxButtonGroupItems; the kind arrives as an int and
// is cast back.
void TcxButtonGroupItem::NotifyCollection(int kind) {
    if (auto* items = dynamic_cast<TcxButtonGroupItems*>(GetCollection()))
        items->ReportItemChange(GetIndex(), static_cast<TcxButtonGroupItemsChange>(kind));
}

TcxButtonGroupItems::TcxButtonGroupItems(TPersistent* owner, const TMetaClass* itemClass)
    : TOwnedCollection(owner, itemClass) {}

// destroying_ is set first so the removals done by Clear reach neither Notify's bookkeeping nor
// ReportItemChange.
TcxButtonGroupItems::~TcxButtonGroupItems() {
    destroying_ = true;
    Clear();
}

TcxCustomEditProperties* TcxButtonGroupItems::Owner() const {
    return dynamic_cast<TcxCustomEditProperties*>(GetOwner());
}

// The index and kind are set only for the length of owner->Changed, so code reacting to the change
// can read them through IsNotifying and the change kind, and the guard resets them even if Changed
// throws. For example, deleting item 2 outside a batch shows index 2 and bgicDeleted during the
// call, and bgicNone after it.
void TcxButtonGroupItems::ReportItemChange(int index, TcxButtonGroupItemsChange kind) {
    TcxCustomEditProperties* owner = Owner();
    if (!owner || destroying_) return;
    // A held batch hears of the change when it ends, as a change of all items.
    if (owner->IsChangeLocked()) {
        owner->Changed();
        return;
    }
    changedIndex_ = index;
    changeKind_ = kind;
    notifying_ = true;
    TScopeGuard clear{[&] {
        notifying_ = false;
        changeKind_ = bgicNone;
    }};
    owner->Changed();
}

// Only records an add or a delete; Update later sends the report. Nothing is recorded inside
// BeginUpdate/EndUpdate or while destroying, so a batch ends in a plain report.
void TcxButtonGroupItems::Notify(TCollectionItem* item, TCollectionNotification action) {
    TOwnedCollection::Notify(item, action);
    if (GetUpdateCount() > 0 || destroying_) return;
    if (action == cnAdded) {
        pendingKind_ = bgicAdded;
        pendingIndex_ = item->GetIndex();
    } else if (action == cnExtracting) {
        pendingKind_ = bgicDeleted;
        pendingIndex_ = item->GetIndex();
    }
}

// Pending state is taken and cleared before reporting, so a report that leads to another Update
// can't send it twice. A recorded add or delete is sent with its index. Otherwise a changed item
// gives (its index, bgicChanged), and a null item gives (-1, bgicNone), a change of everything.
void TcxButtonGroupItems::Update(TCollectionItem* item) {
    const TcxButtonGroupItemsChange kind = pendingKind_;
    const int index = pendingIndex_;
    pendingKind_ = bgicNone;
    pendingIndex_ = -1;
    if (kind != bgicNone)
        ReportItemChange(index, kind);
    else if (item)
        ReportItemChange(item->GetIndex(), bgicChanged);
    else
        ReportItemChange(-1, bgicNone);
}

// ---- settings ----

TcxCustomButtonGroupProperties::TcxCustomButtonGroupProperties(TPersistent* owner)
    : TcxCustomGroupBoxProperties(owner) {
    InitItems();
}

TcxCustomButtonGroupProperties::~TcxCustomButtonGroupProperties() {
    BeginChanges();
    items_.reset();
    EndChanges(false);
}

TcxButtonGroupItems* TcxCustomButtonGroupProperties::CreateItems() {
    return new TcxButtonGroupItems(this, TcxButtonGroupItem::StaticClass());
}

// One change batch covers the base copy, columns, items and word wrap, so the changes from the
// separate setters all fall inside it; the guard ends the batch even if a step throws.
void TcxCustomButtonGroupProperties::Assign(TPersistent* source) {
    auto* other = dynamic_cast<TcxCustomButtonGroupProperties*>(source);
    if (!other) {
        TcxCustomGroupBoxProperties::Assign(source);
        return;
    }
    BeginChanges();
    TScopeGuard end{[&] { EndChanges(); }};
    TcxCustomGroupBoxProperties::Assign(source);
    SetColumns(other->columns_);
    items_->Assign(other->items_.get());
    SetWordWrap(other->wordWrap_);
}

void TcxCustomButtonGroupProperties::SetColumns(int value) {
    // Columns is at least 1, so 0 or a negative value becomes 1.
    value = std::max(value, 1);
    if (value == columns_) return;
    columns_ = value;
    Changed();
}

void TcxCustomButtonGroupProperties::SetWordWrap(bool value) {
    if (value == wordWrap_) return;
    wordWrap_ = value;
    Changed();
}

// Spreads the items so that no column is left empty. With columns_ = 3 and 4 items: columns = 3,
// rows = ceil(4/3) = 2, and then ceil(4/2) = 2 columns are used. With no items it returns 0, since
// columns_ is at least 1.
int TcxCustomButtonGroupProperties::GetColumnCount() const {
    const int count = items_->GetCount();
    int columns = std::min(columns_, count);
    if (count == 0) return columns;
    columns = std::max(columns, 1);
    const int rows = (count + columns - 1) / columns;
    return (count + rows - 1) / rows;
}

int TcxCustomButtonGroupProperties::GetRowCount() const {
    const int count = items_->GetCount();
    const int columns = GetColumnCount();
    // Rows round up, so 5 items in 2 columns give 3 rows; no items give 0 rows.
    return count == 0 || columns == 0 ? 0 : (count + columns - 1) / columns;
}

// The empty copy is still given items: captions A, B and C, laid out in three columns.
TcxCustomEditProperties* TcxCustomButtonGroupProperties::CreateEmptyCopy() const {
    auto* copy = static_cast<TcxCustomButtonGroupProperties*>(TcxCustomGroupBoxProperties::CreateEmptyCopy());
    for (const char* caption : {"A", "B", "C"})
        static_cast<TcxButtonGroupItem*>(copy->items_->Add())->SetCaption(caption);
    copy->SetColumns(3);
    return copy;
}

const TMetaClass* TcxCustomButtonGroupProperties::GetEditControlClass() const {
    return TcxCustomButtonGroup::StaticClass();
}

TcxCustomEditViewData* TcxCustomButtonGroupProperties::MakeViewData(TcxCustomEditStyle* style, bool isInplace,
                                                                    bool flag) {
    auto* viewData = new TcxButtonGroupViewData(this, style, isInplace);
    viewData->PreviewMode = flag;
    return viewData;
}

TcxCustomEditViewInfoClass TcxCustomButtonGroupProperties::GetViewInfoClass() const {
    return TcxButtonGroupViewInfo::StaticClass();
}

// ---- buttons without controls ----

TRect TcxGroupBoxButtonViewInfo::GetGlyphRect(TSize glyphSize, bool, TAlignment alignment) const {
    // The glyph is centred vertically. It sits at the left edge for right-justified text and at
    // the right edge otherwise. For example, Bounds with top 10 and height 20 and a 13-pixel glyph
    // give Top = 10 + 7/2 = 13.
    TRect r;
    r.Top = Bounds.Top + (Bounds.Height() - glyphSize.cy) / 2;
    r.Bottom = r.Top + glyphSize.cy;
    if (alignment == taRightJustify) {
        r.Left = Bounds.Left;
        r.Right = r.Left + glyphSize.cx;
    } else {
        r.Right = Bounds.Right;
        r.Left = r.Right - glyphSize.cx;
    }
    return r;
}

// Without a paint provider, the button's background is drawn first, with the glyph rectangle
// passed as the inner area; the glyph and the caption are drawn in either case.
void TcxButtonGroupViewInfo::PaintButton(TcxCanvas* canvas, int index) {
    TcxGroupBoxButtonViewInfo* button = GroupButton(index);
    const TRect glyph = button->GetGlyphRect(GlyphSize, PaintsThroughProvider, Alignment);
    if (!PaintsThroughProvider)
        DrawEditBackground(canvas, button->Bounds, IsButtonBackgroundSeeThrough(button), glyph);
    DrawButtonGlyph(canvas, button, glyph);
    DrawButtonCaption(canvas, button, glyph);
}

// Inplace buttons follow the look-and-feel kind. Otherwise an ultra-flat or Office 11 border on
// the style wins over the view info's border, which maps single, thick and flat to the flat look;
// any other value gives 3D.
TcxEditButtonStyle ButtonGroupButtonLook(bool inplace, TcxLookAndFeelKind kind, TcxEditBorderStyle styleBorder,
                                         TcxEditBorderStyle viewBorder) {
    if (inplace) {
        switch (kind) {
        case lfFlat: return btsFlat;
        case lfUltraFlat: return btsUltraFlat;
        case lfOffice11: return btsOffice11;
        default: return bts3D;
        }
    }
    if (styleBorder == TcxEditBorderStyle::ebsUltraFlat) return btsUltraFlat;
    if (styleBorder == TcxEditBorderStyle::ebsOffice11) return btsOffice11;
    switch (viewBorder) {
    case TcxEditBorderStyle::ebsSingle:
    case TcxEditBorderStyle::ebsThick:
    case TcxEditBorderStyle::ebsFlat: return btsFlat;
    case TcxEditBorderStyle::ebsUltraFlat: return btsUltraFlat;
    case TcxEditBorderStyle::ebsOffice11: return btsOffice11;
    default: return bts3D;
    }
}

// The reverse of the look choice above; 3D and any other look give the standard kind.
TcxLookAndFeelKind ButtonLookToLookAndFeelKind(TcxEditButtonStyle look) {
    switch (look) {
    case btsFlat: return lfFlat;
    case btsUltraFlat: return lfUltraFlat;
    case btsOffice11: return lfOffice11;
    default: return lfStandard;
    }
}

// ---- layout ----

bool TcxButtonGroupViewData::IsButtonNativeStyle(TcxLookAndFeel* lookAndFeel) const {
    return CanUseNativeTheme(lookAndFeel->GetNativeStyle(), tokButton);
}

void TcxButtonGroupViewData::FillViewInfo(TcxCanvas* canvas, const TRect& bounds, TPoint p, int mouseButton,
                                          TShiftState shift, TcxCustomEditViewInfo* viewInfo, bool isMouseEvent) {
    // The group box fills its own part first; this adds only the button text flags and the caption
    // margins.
    TcxGroupBoxViewData::FillViewInfo(canvas, bounds, p, mouseButton, shift, viewInfo, isMouseEvent);
    auto* vi = static_cast<TcxButtonGroupViewInfo*>(viewInfo);
    vi->ButtonTextFlags = GetButtonTextFlags();
    vi->CaptionMargins = GetCaptionMargins();
}

void TcxButtonGroupViewData::LayoutButtons(TcxCanvas*, const TRect& bounds, TPoint p, int mouseButton,
                                           TShiftState, TcxCustomEditViewInfo* viewInfo, bool isMouseEvent) {
    auto* vi = static_cast<TcxButtonGroupViewInfo*>(viewInfo);
    const int count = GroupProperties()->GetItems()->GetCount();
    // The button count follows the item count before anything else, so with no items the view info
    // ends up with no buttons.
    vi->SetButtonCount(count);
    if (count == 0) return;
    PrepareButtons(vi);
    PlaceButtons(vi, bounds);
    ComputeButtonStates(vi, p, mouseButton, isMouseEvent);
}

void TcxButtonGroupViewData::PrepareButtons(TcxButtonGroupViewInfo* vi) {
    const int rows = GroupProperties()->GetRowCount();
    const TcxEditButtonStyle look =
        ButtonGroupButtonLook(IsInplace(), GetEditStyle()->GetLookAndFeel()->GetKind(),
                              GetEditStyle()->GetEditBorderStyle(), vi->EditBorderStyle);
    TcxButtonGroupItems* items = GroupProperties()->GetItems();
    for (int i = 0; i < vi->ButtonCount(); ++i) {
        TcxGroupBoxButtonViewInfo* button = vi->GroupButton(i);
        button->Font = vi->Font;
        button->ButtonStyle = look;
        button->Caption = items->ItemAt(i)->GetCaption();
        // Buttons fill columns first, so with 2 rows item 3 goes to column 1, row 1. rows is at
        // least 1 here, because the caller has already returned when there are no items.
        button->Column = i / rows;
        button->Row = i % rows;
    }
}

void TcxButtonGroupViewData::PlaceButtons(TcxButtonGroupViewInfo* vi, const TRect& b) {
    const int columns = GroupProperties()->GetColumnCount();
    const int rows = GroupProperties()->GetRowCount();
    if (columns <= 0 || rows <= 0) return;
    const TRect ext = GetContentExtent(nullptr, vi);
    TcxButtonMetrics metrics;
    GetButtonMetrics(nullptr, metrics);
    // Splits the width left after the content extent and the gaps between columns equally. For
    // example, 200 pixels wide, extent 5 on each side, no adjustment, spacing 4 and 2 columns give
    // (200 − 10 − 4) / 2 = 93.
    const int columnWidth =
        (b.Right + metrics.PlacementWidthAdjustment - b.Left - ext.Left - ext.Right -
         (columns - 1) * metrics.ColumnSpacing) / columns;
    const int available = b.Bottom - b.Top - ext.Top - ext.Bottom;
    const int rowHeight = available / rows;
    // Each row gets the whole quotient, and half the leftover pixels go above the first row: 101
    // pixels in 3 rows give rows of 33 and a top offset of 1.
    const int firstTop = b.Top + ext.Top + (available % rows) / 2;
    for (int i = 0; i < vi->ButtonCount(); ++i) {
        const int column = i / rows, row = i % rows;
        // Each column moves right by its width plus the spacing, and ColumnsLeft shifts all of
        // them.
        const int x = b.Left + ext.Left + (columnWidth + metrics.ColumnSpacing) * column + metrics.ColumnsLeft;
        const int y = firstTop + row * rowHeight;
        TcxGroupBoxButtonViewInfo* button = vi->GroupButton(i);
        button->Bounds = Rect(x, y, x + columnWidth, y + rowHeight);
        button->VisibleBounds = button->Bounds;
    }
}

void TcxButtonGroupViewData::ComputeButtonStates(TcxButtonGroupViewInfo* vi, TPoint p, int mouseButton,
                                                 bool isMouseEvent) {
    const TcxEditButtonTransparency transparency = GetEditStyle()->GetButtonTransparency();
    const bool active = (vi->ContainerState & (cxcsFocused | cxcsHot)) != 0;
    const bool native = IsButtonNativeStyle(GetEditStyle()->GetLookAndFeel());
    // A previously pressed button counts only on mouse events; all states are reset before the
    // pass.
    const int previousPressed = isMouseEvent ? vi->PressedButton : -1;
    vi->PressedButton = -1;
    vi->HotButton = -1;
    vi->IsButtonReallyPressed = false;
    for (int i = 0; i < vi->ButtonCount(); ++i) {
        TcxGroupBoxButtonViewInfo* button = vi->GroupButton(i);
        button->Index = i;
        button->ButtonIndex = i;
        button->NativeStyle = native;
        // ebtAlways is always see-through; ebtInactive is see-through only while the editor is
        // neither focused nor hot.
        button->Transparent = transparency == ebtAlways || (transparency == ebtInactive && !active);
        button->BackgroundColor = vi->BackgroundColor;
        const bool over = PtInRect(button->Bounds, p);
        // Disabled wins. Otherwise a button is pressed when held down, or when it is under the
        // point with mouse button 1 and there is also a mouse event, or it was the button pressed
        // before, or it is the captured button.
        if (!Enabled) {
            button->State = ebsDisabled;
        } else if (IsButtonHeldDown(vi, i) ||
                   (over && mouseButton == 1 && (isMouseEvent || previousPressed == i || CaptureButtonIndex == i))) {
            button->State = ebsPressed;
            vi->PressedButton = i;
            vi->IsButtonReallyPressed = true;
        } else if (over && mouseButton == 0 && !Designing) {
            button->State = ebsHot;
            vi->HotButton = i;
        } else {
            button->State = ebsNormal;
        }
        UpdateButtonState(vi, button);
    }
}

// Works in two modes. A negative limit width asks for the natural size, based on the widest
// caption. Otherwise the width is taken as given, and the height comes from the captions wrapped
// to the text width each column leaves.
void TcxButtonGroupViewData::MeasureFrameSize(TcxCanvas* canvas, const TcxEditSizeProperties& limits,
                                              TSize& overflow, TcxCustomEditViewInfo*, TSize& frame) {
    frame = Size(0, 0);
    TcxCustomButtonGroupProperties* p = GroupProperties();
    canvas->AssignFont(GetEditStyle()->EffectiveFont());
    const TSize padding = GetContentPadding();
    TcxButtonMetrics m;
    GetButtonMetrics(canvas, m);
    // The height of one row: the height of the sample text plus the content padding.
    int r = canvas->MeasureTextHeight("Zg") + padding.cy;
    const int count = p->GetItems()->GetCount();
    const int columns = p->GetColumnCount(), rows = p->GetRowCount();
    if (limits.Width < 0) {
        measuredAgainstLimit_ = false;
        if (count == 0) {
            // With no items, only one row's height is asked for, and no width.
            overflow = Size(0, r);
            return;
        }
        int widest = 0;
        for (int i = 0; i < count; ++i)
            widest = std::max(widest, canvas->MeasureTextWidth(p->GetItems()->ItemAt(i)->GetCaption()));
        // For example, widest 50, gap 4, glyph 13, 2 columns, spacing 6 and extra 10 give (50 + 4
        // + 13) × 2 + 6 + 10 = 150.
        overflow.cx = (widest + m.TextGap + m.GlyphWidth) * columns + (columns - 1) * m.ColumnSpacing + m.ExtraWidth;
        // Each row is as tall as the glyph or the text row, whichever is larger.
        overflow.cy = std::max(m.GlyphHeight, r) * rows;
        return;
    }
    overflow.cx = limits.Width;
    if (count == 0) {
        overflow.cy = r;
        return;
    }
    const TRect offsets = ContentParams.Offsets;
    // The text width per column after offsets, spacing and glyph, never below 1.
    const int textWidth = std::max(1, (limits.Width + m.LimitedWidthAdjustment - offsets.Left - offsets.Right -
                                       (columns - 1) * m.ColumnSpacing) / columns -
                                          m.GlyphWidth - m.LimitedTextGap);
    measuredAgainstLimit_ = true;
    if (p->GetWordWrap()) {
        const int flags = (GetButtonTextFlags() & ~0x20) | 0x8;
        for (int i = 0; i < count; ++i) {
            const std::string& caption = p->GetItems()->ItemAt(i)->GetCaption();
            // An empty caption can't raise the row height.
            if (caption.empty()) continue;
            // The height is left open so the measured rectangle returns the wrapped height of the
            // caption at textWidth.
            TRect rect = Rect(0, 0, textWidth, cxMaxRectSize);
            canvas->MeasureTextRect(caption, rect, flags);
            r = std::max(r, rect.Height() + padding.cy);
        }
    }
    // Every row takes the height of the tallest caption.
    overflow.cy = r * rows;
    if (!IsInplace()) {
        const TRect ext = GetContentExtent(canvas, nullptr);
        // Only a group that isn't inplace adds the content extent to the limited-width height.
        overflow.cy += ext.Top + ext.Bottom;
    }
}

// ---- the control ----

TcxCustomButtonGroup::TcxCustomButtonGroup(TComponent* owner, bool inplace, const TMetaClass* propertiesClass)
    : TcxCustomGroupBox(owner, inplace, propertiesClass) {
    SetAutoSize(false);
    SetTabStop(true);
}

TcxCustomButtonGroup::~TcxCustomButtonGroup() {
    // Each button leaves the list as it goes.
    while (!buttons_.empty()) delete buttons_.back();
}

int TcxCustomButtonGroup::IndexOfButton(const TWinControl* button) const {
    const auto found = std::find(buttons_.begin(), buttons_.end(), button);
    return found == buttons_.end() ? -1 : static_cast<int>(found - buttons_.begin());
}

void TcxCustomButtonGroup::RemoveButtonFromList(TWinControl* button) {
    std::erase(buttons_, button);
}

int TcxCustomButtonGroup::FocusedButtonIndex() const {
    for (int i = 0; i < GetButtonCount(); ++i)
        if (buttons_[i]->Focused()) return i;
    return -1;
}

bool TcxCustomButtonGroup::IsFocusWithin() const {
    if (IsDestroying()) return false;
    return TcxCustomGroupBox::IsFocusWithin() || FocusedButtonIndex() >= 0;
}

bool TcxCustomButtonGroup::UsesNativeButtons() const {
    // Creates a view data just for this question and frees it on return; a view data of any other
    // kind answers false.
    auto* viewData = dynamic_cast<TcxButtonGroupViewData*>(
        const_cast<TcxCustomButtonGroup*>(this)->CreateEditViewData());
    std::unique_ptr<TcxCustomEditViewData> owned(viewData);
    return viewData && viewData->IsButtonNativeStyle(GetStyle()->GetLookAndFeel());
}

void TcxCustomButtonGroup::SyncButtonsWithItems() {
    // syncing_ stops re-entry, since changing the buttons can lead back here; the guard clears it
    // even if something throws.
    if (syncing_) return;
    syncing_ = true;
    TScopeGuard clear{[&] { syncing_ = false; }};
    TcxButtonGroupItems* items = GetGroupProperties()->GetItems();
    SetButtonCount(items->GetCount());
    // A button is enabled only when both the group and its item are.
    for (int i = 0; i < GetButtonCount() && i < items->GetCount(); ++i)
        buttons_[i]->SetEnabled(GetEnabled() && items->ItemAt(i)->GetEnabled());
    RefreshMouseState(false);
    for (TWinControl* button : buttons_) button->SetCursor(GetCursor());
}

void TcxCustomButtonGroup::SetButtonCount(int count) {
    TcxButtonGroupItems* items = GetGroupProperties()->GetItems();
    // Inside an item report, the single added or deleted button is handled at its index, and the
    // method stops if the count then fits. Otherwise, and outside a report, buttons are trimmed
    // from or appended at the end.
    if (items->IsNotifying() && items->GetChangeKind() != bgicNone) {
        const int index = items->GetChangedIndex();
        switch (items->GetChangeKind()) {
        case bgicAdded: {
            TWinControl* button = CreateButton();
            InitButton(button);
            // Created last: moved to the new item's place.
            if (index >= 0 && index < GetButtonCount() - 1) {
                std::erase(buttons_, button);
                buttons_.insert(buttons_.begin() + index, button);
            }
            break;
        }
        case bgicDeleted:
            // Deleting a button takes it out of buttons_, so the count drops by one.
            if (index >= 0 && index < GetButtonCount()) delete buttons_[index];
            break;
        default: break;
        }
        if (GetButtonCount() == count) return;
    }
    while (GetButtonCount() > count) delete buttons_.back();
    while (GetButtonCount() < count) InitButton(CreateButton());
}

void TcxCustomButtonGroup::InitButton(TWinControl* button) {
    button->SetParentShowHint(false);
    button->SetParent(this);
    // A weak link, so the mouse and drag handlers do nothing once the button is gone.
    TWeakLink<TWinControl> link(button);
    // Key events go to the group's own handlers, with the group as the sender.
    button->OnKeyDown = [this](TObject*, std::uint16_t& key, TShiftState shift) {
        if (OnKeyDown) OnKeyDown(this, key, shift);
    };
    button->OnKeyPress = [this](TObject*, char32_t& key) {
        if (OnKeyPress) OnKeyPress(this, key);
    };
    button->OnKeyUp = [this](TObject*, std::uint16_t& key, TShiftState shift) {
        if (OnKeyUp) OnKeyUp(this, key, shift);
    };
    // Mouse positions move from button to group coordinates by adding the button's Left and Top.
    button->OnMouseDown = [this, link](TObject*, TMouseButton b, TShiftState shift, int x, int y) {
        if (OnMouseDown && link) OnMouseDown(this, b, shift, x + link->GetLeft(), y + link->GetTop());
    };
    button->OnMouseMove = [this, link](TObject*, TShiftState shift, int x, int y) {
        if (OnMouseMove && link) OnMouseMove(this, shift, x + link->GetLeft(), y + link->GetTop());
    };
    button->OnMouseUp = [this, link](TObject*, TMouseButton b, TShiftState shift, int x, int y) {
        if (OnMouseUp && link) OnMouseUp(this, b, shift, x + link->GetLeft(), y + link->GetTop());
    };
    // Dragging over a button is dragging over the group, at the same place.
    button->OnDragOver = [this, link](TObject*, TObject* source, int x, int y, TDragState state, bool& accept) {
        if (link) DragOver(source, x + link->GetLeft(), y + link->GetTop(), state, accept);
    };
    button->OnDragDrop = [this, link](TObject*, TObject* source, int x, int y) {
        if (link) DragDrop(source, x + link->GetLeft(), y + link->GetTop());
    };
    // The button keeps no wheel: left unhandled, it goes on to the group.
    button->OnMouseWheel = [](TObject*, TShiftState, int, TPoint, bool& handled) { handled = false; };
}

void TcxCustomButtonGroup::PlaceButtons() {
    TcxButtonGroupViewInfo* vi = GetGroupViewInfo();
    if (!vi) return;
    // Places only as many buttons as both lists have, each on its view-info bounds.
    for (int i = 0; i < GetButtonCount() && i < vi->ButtonCount(); ++i)
        buttons_[i]->SetBoundsRect(vi->Button(i)->Bounds);
}

void TcxCustomButtonGroup::ApplyStyleToButtons() {
    TcxCustomEditStyle* style = GetEffectiveStyle();
    for (TWinControl* button : buttons_) {
        button->SetColor(style->GetColor());
        button->GetFont()->Assign(style->EffectiveFont());
        button->GetFont()->SetColor(style->GetTextColor());
    }
}

// After the base recomputes the state, the button controls are moved and restyled to match.
bool TcxCustomButtonGroup::UpdateStateFromMouse(TPoint p, int buttonCode, TShiftState shift, bool isMouseEvent) {
    const bool result = TcxCustomGroupBox::UpdateStateFromMouse(p, buttonCode, shift, isMouseEvent);
    PlaceButtons();
    ApplyStyleToButtons();
    return result;
}

void TcxCustomButtonGroup::HandleStyleChange(TObject* style) {
    TcxCustomGroupBox::HandleStyleChange(style);
    if (!IsDestroying()) SyncButtonsWithItems();
}

void TcxCustomButtonGroup::ApplyPropertiesChange(TcxCustomEditProperties* properties) {
    // Skipped while reading; Loaded syncs once reading is done.
    if (!HasState(csReading)) SyncButtonsWithItems();
    TcxCustomGroupBox::ApplyPropertiesChange(properties);
}

void TcxCustomButtonGroup::Loaded() {
    TcxCustomGroupBox::Loaded();
    SyncButtonsWithItems();
    ShowEditValue();
}

void TcxCustomButtonGroup::ActivateByMouse(TShiftState shift, int x, int y, TcxCustomEditData*& data) {
    AttachEditData(data);
    // x and y arrive in the parent's coordinates and are made relative to the group.
    const TPoint p{x - GetLeft(), y - GetTop()};
    for (TWinControl* button : buttons_) {
        const TRect r = button->GetBoundsRect();
        if (!PtInRect(r, p) || !button->HandleAllocated()) continue;
        // The first button under the point whose window exists gets a left button down or up at
        // its centre, depending on whether ssLeft is in shift; later buttons are not tried.
        const LPARAM center = MakeLParam(r.Width() / 2, r.Height() / 2);
        if (shift & ssLeft)
            SendMessage(button->GetHandle(), WM_LBUTTONDOWN, MK_LBUTTON, center);
        else
            SendMessage(button->GetHandle(), WM_LBUTTONUP, 0, center);
        return;
    }
}

void TcxCustomButtonGroup::CreateWnd() {
    TcxCustomGroupBox::CreateWnd();
    SyncButtonsWithItems();
    ShowEditValue();
}

void TcxCustomButtonGroup::CMEnabledChanged(TMessage& m) {
    TcxCustomGroupBox::CMEnabledChanged(m);
    SyncButtonsWithItems();
}

void TcxCustomButtonGroup::CursorPropertyChanged() {
    TcxCustomGroupBox::CursorPropertyChanged();
    SyncButtonsWithItems();
}

void TcxCustomButtonGroup::MoveFocusTo(int index) {
    if (index >= 0 && index < GetButtonCount() && buttons_[index]->CanFocus()) buttons_[index]->SetFocus();
}

// The arrow keys move through the column-first grid. With 5 buttons in 2 rows, button 4 sits alone
// in column 2, so Down stays put and Left goes to 2.
void TcxCustomButtonGroup::ProcessEditKeyDown(std::uint16_t& key, TShiftState shift) {
    const int focused = FocusedButtonIndex();
    if (focused < 0) return;
    const int rows = GetGroupProperties()->GetRowCount();
    const int column = focused / rows, row = focused % rows;
    // The number of buttons in the focused column; only the last column can be short.
    const int inColumn = std::min(rows, GetButtonCount() - column * rows);
    int target = -1;
    switch (key) {
    case VK_LEFT:
        if (column > 0) target = focused - rows;
        break;
    case VK_UP:
        if (row > 0) target = focused - 1;
        break;
    case VK_RIGHT:
        if (focused + rows < GetButtonCount()) target = focused + rows;
        break;
    case VK_DOWN:
        if (row < inColumn - 1) target = focused + 1;
        break;
    default: break;
    }
    // Every arrow key is consumed, even when no move is possible, so the base receives a key of 0.
    if (key == VK_LEFT || key == VK_UP || key == VK_RIGHT || key == VK_DOWN) {
        MoveFocusTo(target);
        key = 0;
    }
    TcxCustomGroupBox::ProcessEditKeyDown(key, shift);
}

} // namespace zorvy
