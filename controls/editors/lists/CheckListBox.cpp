// The check list box container: the value cycle between the items' states and EditValue, the data
// binding, sorting, images, sizes, keys and the painting of a row.
#include "controls/editors/lists/CheckListBox.h"

#include "controls/editors/checks/CheckBoxProperties.h"
#include "controls/editors/checks/EditUtils.h"
#include "controls/editors/framework/EditPainting.h"
#include "controls/editors/lists/ListBox.h"
#include "controls/foundation/graphics/Canvas.h"
#include "controls/foundation/scrollbars/ScrollBar.h"
#include "controls/foundation/lookandfeel/ThemeManager.h"
#include "controls/foundation/services/ControlRoutines.h"
#include "platform/classlib/ImageList.h"
#include "platform/gdi/Text.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/win/MessageLoop.h"
#include "platform/win/Messages.h"

namespace zorvy {
namespace {

// Implements the check list box container, which wraps an inner owner-drawn list. With checks
// shown, the items' check states and EditValue convert into each other in the format set by
// editValueFormat_ or through the user's handlers; statesAreMaster_ records which of the two was
// set last. The data binding stores either that value or, with checks hidden, the selected item's
// text. Images, sizes, integral height, list messages and keys are handled for the inner list, and
// DrawInnerItem paints each row: lead strip, check, image, text and focus rectangle.
constexpr int StatesValueSource = 0;
constexpr int CheckListSelectedTextSource = 1;

// Any look-and-feel kind not listed gets a 3D check frame.
TcxEditBorderStyle CheckBorderStyleForKind(TcxLookAndFeelKind kind) {
    switch (kind) {
    case lfFlat:
        return TcxEditBorderStyle::ebsFlat;
    case lfUltraFlat:
        return TcxEditBorderStyle::ebsUltraFlat;
    case lfOffice11:
        return TcxEditBorderStyle::ebsOffice11;
    default:
        return TcxEditBorderStyle::ebs3D;
    }
}

} // namespace

// Delegates with a factory that builds the default inner list.
TcxCustomCheckListBox::TcxCustomCheckListBox(TComponent* owner)
    : TcxCustomCheckListBox(owner, [](TcxCustomCheckListBox* box) { return new TcxCustomInnerCheckListBox(box); }) {}

TcxCustomCheckListBox::TcxCustomCheckListBox(TComponent* owner, const TcxInnerCheckListBoxFactory& makeInner)
    : TcxContainer(owner), editValue_(Variant::FromInt64(0)) {
    // The binding and the image link exist before the inner list is built, so their handlers can
    // reach it once it is set.
    dataBinding_ = std::make_unique<TcxCustomDataBinding>(this, this);
    dataBinding_->OnDataChange = [this](TObject*, TObject*) { LoadDataValue(); };
    dataBinding_->OnUpdateData = [this](TObject*, TObject*) { StoreDataValue(); };
    imagesLink_ = std::make_unique<TChangeLink>();
    imagesLink_->OnChange = [this](TObject*) { inner_->RefreshMetrics(); };
    inner_ = makeInner(this);
    inner_->SetParent(this);
    inner_->SetContainer(this);
    SetInnerControl(inner_);
    dataBinding_->SetVisualControl(inner_);
    inner_->GetLookAndFeel()->SetMaster(GetStyle()->GetLookAndFeel());
    // Fixed owner drawing makes the inner list ask DrawInnerItem to paint every row.
    inner_->SetStyle(lbOwnerDrawFixed);
    RefreshCheckLook();
    SetBounds(GetLeft(), GetTop(), 121, 97);
}

TcxCustomCheckListBox::~TcxCustomCheckListBox() {
    // Destroying comes first so that look-and-feel handlers skip their work. The image link is
    // unregistered before it is released, and the inner control is detached before it is deleted.
    Destroying();
    SetImages(nullptr);
    SetInnerControl(nullptr);
    delete inner_;
    inner_ = nullptr;
    dataBinding_.reset();
}

// ---- the value ----

void TcxCustomCheckListBox::SetEditValue(const Variant& value) {
    // From now on the value is the source of truth, and a format change reinterprets it.
    statesAreMaster_ = false;
    // Values are compared only when there is a handler to notify.
    const bool differs = OnEditValueChanged && !VariantsIdentical(value, editValue_);
    editValue_ = value;
    ApplyEditValue();
    if (differs) DoEditValueChanged();
}

void TcxCustomCheckListBox::ApplyEditValue() {
    TcxCheckListBoxItems* items = GetItems();
    TcxCheckStates& buffer = CheckStatesBuffer();
    // Every item starts unchecked, so a converter that returns fewer states leaves the rest
    // unchecked.
    buffer.assign(static_cast<size_t>(items->GetCount()), cbsUnchecked);
    if (OnEditValueToCheckStates)
        OnEditValueToCheckStates(this, editValue_, buffer);
    else
        EditValueToCheckStates(editValue_, *items, editValueFormat_, buffer);
    const TcxCheckStates states = buffer;
    items->LockChanges(true, false);
    TScopeGuard lockChanges{[&] { items->LockChanges(false, false); }};
    for (int i = 0; i < items->GetCount(); ++i)
        items->GetItem(i)->SetState(static_cast<size_t>(i) < states.size() ? states[static_cast<size_t>(i)]
                                                                           : cbsUnchecked);
}

// Reads every item's state, encodes it into the edit value and makes the states the source of
// truth.
void TcxCustomCheckListBox::StoreStates() {
    TcxCheckListBoxItems* items = GetItems();
    TcxCheckStates& states = CheckStatesBuffer();
    states.resize(static_cast<size_t>(items->GetCount()));
    for (int i = 0; i < items->GetCount(); ++i) states[static_cast<size_t>(i)] = items->GetItem(i)->GetState();
    Variant value;
    if (OnCheckStatesToEditValue)
        OnCheckStatesToEditValue(this, states, value);
    else
        CheckStatesToEditValue(states, *items, editValueFormat_, value);
    const bool differs = OnEditValueChanged && !VariantsIdentical(value, editValue_);
    editValue_ = value;
    statesAreMaster_ = true;
    if (differs) DoEditValueChanged();
}

void TcxCustomCheckListBox::DoEditValueChanged() {
    if (OnEditValueChanged) OnEditValueChanged(this);
}

void TcxCustomCheckListBox::SetEditValueFormat(TcxCheckStatesValueFormat value) {
    if (editValueFormat_ == value) return;
    // When the value is the source, the same value is reread under the new format.
    if (!statesAreMaster_) {
        editValueFormat_ = value;
        ApplyEditValue();
        return;
    }
    // When the states are the source, they are kept and encoded again under the new format.
    TcxCheckListBoxItems* items = GetItems();
    editValueFormat_ = value;
    if (value == cvfInteger) {
        // The integer format has no grayed state: those items become unchecked.
        items->LockChanges(true, false);
        for (int i = 0; i < items->GetCount(); ++i)
            if (items->GetItem(i)->GetState() == cbsGrayed) items->GetItem(i)->SetState(cbsUnchecked);
        items->LockChanges(false, false);
    }
    StoreStates();
}

bool TcxCustomCheckListBox::IsValidEditValue(const Variant& value, bool allowEmpty) {
    // Null or empty is accepted only when allowEmpty is set, numbers always, and strings only if
    // they parse as an integer or a float. For example, "12" passes and "abc" fails; any other
    // variant type fails.
    if (IsVarNullOrEmpty(value)) return allowEmpty;
    if (VarHoldsNumber(value)) return true;
    if (!VarIsStr(value)) return false;
    const std::string text = VarToStr(value);
    return IsIntegerText(text) || IsFloatText(text);
}

// ---- binding ----

void TcxCustomCheckListBox::LoadDataValue() {
    // With checks shown, the stored field is the edit value. Otherwise it is the text of the
    // selected item, and no available data means no selection.
    if (showChecks_) {
        Variant value;
        dataBinding_->GetStoredValue(StatesValueSource, IsFocused(), value);
        SetEditValue(value);
        return;
    }
    if (!dataBinding_->IsDataAvailable()) {
        SetItemIndex(-1);
        return;
    }
    Variant value;
    dataBinding_->GetStoredValue(CheckListSelectedTextSource, IsFocused(), value);
    SetItemIndex(GetItems()->IndexOfText(VarToStr(value)));
}

void TcxCustomCheckListBox::StoreDataValue() {
    if (showChecks_) {
        dataBinding_->SetStoredValue(StatesValueSource, editValue_);
        return;
    }
    // An out-of-range index, including -1, stores an empty string.
    const int index = GetItemIndex();
    const bool valid = index >= 0 && index < GetItems()->GetCount();
    dataBinding_->SetStoredValue(CheckListSelectedTextSource,
                                 Variant(valid ? GetItems()->GetItem(index)->GetText() : std::string()));
}

void TcxCustomCheckListBox::Loaded() {
    TcxContainer::Loaded();
    dataBinding_->SetModified();
    // Recreating the window makes the inner list pick up the settings read while loading.
    if (inner_->HandleAllocated()) inner_->RecreateWnd();
}

void TcxCustomCheckListBox::SetItems(TcxCheckListBoxItems* value) {
    // Copies the items and then reloads the value, so the states or the selection match the new
    // list.
    GetItems()->Assign(value);
    LoadDataValue();
}

// ---- settings ----

void TcxCustomCheckListBox::SetColumns(int value) {
    if (inner_->GetColumns() == value) return;
    inner_->SetColumns(value);
    // A new column count changes the scrolling, so the scroll bars are refreshed.
    inner_->RefreshScrollBars();
}

bool TcxCustomCheckListBox::ImagesUsable() const {
    return ImageListHasSize(images_);
}

void TcxCustomCheckListBox::SetImages(TCustomImageList* value) {
    if (images_ == value) return;
    // Changes to the old list are no longer followed. Free notification on the new list lets
    // Notification clear the pointer when the list is destroyed.
    if (images_) {
        images_->UnRegisterChanges(imagesLink_.get());
        images_->RemoveFreeNotification(this);
    }
    images_ = value;
    if (images_) {
        images_->RegisterChanges(imagesLink_.get());
        images_->FreeNotification(this);
    }
    if (inner_) inner_->RefreshMetrics();
}

void TcxCustomCheckListBox::Notification(TComponent* component, TOperation operation) {
    TcxContainer::Notification(component, operation);
    if (operation == TOperation::opRemove && component == images_) {
        images_ = nullptr;
        if (inner_) inner_->RefreshMetrics();
    }
}

void TcxCustomCheckListBox::SetImageLayout(TcxCheckListBoxImageLayout value) {
    if (imageLayout_ == value) return;
    imageLayout_ = value;
    inner_->InvalidateAll();
}

void TcxCustomCheckListBox::SetIntegralHeight(bool value) {
    if (integralHeight_ == value) return;
    integralHeight_ = value;
    PlaceInnerControl();
}

void TcxCustomCheckListBox::SetShowChecks(bool value) {
    if (showChecks_ == value) return;
    showChecks_ = value;
    inner_->RefreshMetrics();
    // Showing or hiding checks changes what the binding stores (states or selected text), so the
    // binding is marked modified.
    dataBinding_->SetModified();
}

void TcxCustomCheckListBox::SetSorted(bool value) {
    if (sorted_ == value) return;
    sorted_ = value;
    if (sorted_) SortItems();
}

void TcxCustomCheckListBox::SortItems() {
    TcxCheckListBoxItems* items = GetItems();
    const bool wasSorted = sorted_;
    // The existing comment's reason holds: the moves below must not trigger another sort.
    sorted_ = false; // the moves below must not sort again
    {
        // Clears the helper list and restores the flag even if sorting or moving throws.
        TScopeGuard restoreSorted{[&] {
            sortList_.Clear();
            sorted_ = wasSorted;
        }};
        sortList_.Clear();
        for (int i = 0; i < items->GetCount(); ++i) sortList_.AddObject(items->GetItem(i)->GetText(), items->GetItem(i));
        sortList_.Sort();
        items->BeginUpdate();
        TScopeGuard endUpdate{[&] { items->EndUpdate(); }};
        // Each item moves to its sorted position in turn. Items placed earlier keep their slots,
        // because later moves come from further down the list.
        for (int i = 0; i < sortList_.GetCount(); ++i)
            static_cast<TcxCheckListBoxItem*>(sortList_.GetObject(i))->SetIndex(i);
    }
    inner_->InvalidateAll();
}

void TcxCustomCheckListBox::RefreshCheckLook() {
    if (IsDestroying()) return;
    TcxLookAndFeel* look = GetStyle()->GetLookAndFeel();
    // Native checks need themes for both buttons and combo boxes.
    nativeCheck_ = look->GetNativeStyle() && CanUseThemesFor(ThemeKindSet(tokButton) | ThemeKindSet(tokComboBox));
    checkBorderStyle_ = CheckBorderStyleForKind(look->GetKind());
}

void TcxCustomCheckListBox::HandleLookAndFeelChange(TcxLookAndFeel* sender, TcxLookAndFeelValues changed) {
    TcxContainer::HandleLookAndFeelChange(sender, changed);
    RefreshCheckLook();
    if (inner_ && !IsDestroying()) inner_->RefreshMetrics();
}

// ---- sizes ----

int TcxCustomCheckListBox::ItemIndexAtPoint(TPoint p, bool existing) const {
    return ListIndexAtPoint(inner_, p, existing);
}

TRect TcxCustomCheckListBox::GetItemBounds(int index) const {
    // Moves the rectangle from the inner list's coordinates into the container's.
    TRect r = inner_->ItemRect(index);
    OffsetRect(r, inner_->GetLeft(), inner_->GetTop());
    return r;
}

int TcxCustomCheckListBox::GetItemWidth(int index) {
    const TRect border = GetBorderExtent();
    TcxCanvas* canvas = GetCanvasWrapper();
    canvas->AssignFont(GetFont());
    // The width is the border, the text offset for the check and image, the text itself and the
    // spacing reserve.
    return border.Left + border.Right + inner_->GetTextOffset() +
           canvas->MeasureTextWidth(GetItems()->GetItem(index)->GetText()) + inner_->GetSpacing().WidthReserve;
}

int TcxCustomCheckListBox::GetOptimalWidth() {
    const TRect border = GetBorderExtent();
    TcxCanvas* canvas = GetCanvasWrapper();
    canvas->AssignFont(GetFont());
    // With no items the widest text is 0, so only the fixed parts remain.
    int widest = 0;
    for (int i = 0; i < GetItems()->GetCount(); ++i)
        widest = std::max(widest, canvas->MeasureTextWidth(GetItems()->GetItem(i)->GetText()));
    return border.Left + border.Right + inner_->GetTextOffset() + inner_->GetSpacing().WidthReserve + widest;
}

int TcxCustomCheckListBox::GetHeightForRows(int rowCount) {
    const TRect border = GetBorderExtent();
    // For example, 5 rows of 16 pixels with 2-pixel top and bottom borders give 84.
    return rowCount * inner_->GetItemHeight() + border.Top + border.Bottom;
}

bool TcxCustomCheckListBox::AlignedToFill() const {
    const TAlign align = GetAlign();
    // These alignments size the height from the parent, so integral height is not enforced for
    // them.
    return align == alLeft || align == alRight || align == alClient;
}

void TcxCustomCheckListBox::AdjustToIntegralHeight(int& height) {
    const int rowHeight = inner_->GetItemHeight();
    AdjustToIntegralRows(this, height, GetCount(), GetScrollWidth(), [rowHeight](int) { return rowHeight; });
}

bool TcxCustomCheckListBox::CanResize(int& newWidth, int& newHeight) {
    const bool allowed = TcxContainer::CanResize(newWidth, newHeight);
    // The height is adjusted only when the base allows the resize and the control is not loading.
    if (allowed && integralHeight_ && !HasState(csLoading) && !AlignedToFill()) AdjustToIntegralHeight(newHeight);
    return allowed;
}

void TcxCustomCheckListBox::PlaceInnerControl() {
    if (HasState(csLoading) || !inner_) return;
    // SetHeight can come back into this method, and adjustingHeight_ stops the nested run from
    // adjusting again. The weak link ends the method if the control is destroyed during SetHeight,
    // without touching its members.
    if (integralHeight_ && !AlignedToFill() && !adjustingHeight_) {
        int height = GetHeight();
        AdjustToIntegralHeight(height);
        if (height != GetHeight()) {
            adjustingHeight_ = true;
            TWeakLink<TcxCustomCheckListBox> self(this);
            SetHeight(height);
            if (!self) return;
            adjustingHeight_ = false;
        }
    }
    TcxContainer::PlaceInnerControl();
}

void TcxCustomCheckListBox::FontPropertyChanged() {
    TcxContainer::FontPropertyChanged();
    PlaceInnerControl();
}

// ---- messages and keys ----

void TcxCustomCheckListBox::WndProc(TMessage& m) {
    // List box messages go straight to the inner list's window, so the container answers them as a
    // list box would.
    if (inner_ && m.Msg >= LB_ADDSTRING && m.Msg <= LB_MSGMAX) {
        m.Result = SendMessage(inner_->GetHandle(), m.Msg, m.WParam, m.LParam);
        return;
    }
    // The base handler may destroy the control, so the scroll bars are refreshed only if it still
    // exists.
    TWeakLink<TcxCustomCheckListBox> self(this);
    TcxContainer::WndProc(m);
    if (self && inner_ && m.Msg == WM_COMMAND && HiWord(m.WParam) == LBN_SELCHANGE) inner_->RefreshScrollBars();
}

bool TcxCustomCheckListBox::IsInternalChildControl(TControl* control) const {
    // With no inner list, every control counts as internal. The inner list's scroll bars are
    // always internal.
    if (!inner_) return true;
    if (control == static_cast<TControl*>(inner_->GetHScrollBar()) ||
        control == static_cast<TControl*>(inner_->GetVScrollBar()))
        return true;
    return TcxContainer::IsInternalChildControl(control);
}

void TcxCustomCheckListBox::KeyDown(std::uint16_t& key, TShiftState shift) {
    TcxContainer::KeyDown(key, shift);
    // With checks hidden, the selection is the bound value, so navigation keys are dropped when
    // the binding cannot change it.
    if (!showChecks_ && IsListNavigationKey(key) && !dataBinding_->CanChangeValue()) key = 0;
}

void TcxCustomCheckListBox::KeyPress(char32_t& key) {
    TcxContainer::KeyPress(key);
    // Escape (27) marks the binding modified. With checks hidden, printable keys, which could
    // change the selection, are dropped when the value cannot change.
    if (key == 27)
        dataBinding_->SetModified();
    else if (!showChecks_ && IsPrintableChar(key) && !dataBinding_->CanChangeValue())
        key = 0;
}

void TcxCustomCheckListBox::DoExit() {
    ExitListUpdatingData(this, isExitProcessing_, *dataBinding_, [this] { TcxContainer::DoExit(); });
}

// ---- painting a row ----

void TcxCustomCheckListBox::DrawInnerItem(int index, TRect rect, TOwnerDrawState state) {
    TcxCheckListBoxItems* items = GetItems();
    if (index >= 0 && index < items->GetCount()) {
        TcxCanvas* canvas = inner_->GetCanvasWrapper();
        TcxContainerStyle* style = CurrentStateStyle();
        const TcxCheckListBoxSpacing spacing = inner_->GetSpacing();
        const bool rtl = UseRightToLeftAlignment();
        const int offset = inner_->GetTextOffset();
        // rect is the text area. The check and image strip of width offset lies before it, on the
        // left or, right-to-left, on the right; for example, offset 20 with rect.Left 20 gives
        // row.Left 0 and a lead strip from 0 to 20.
        TRect row = rect, textRect = rect, lead = rect;
        if (rtl) {
            row.Right += offset;
            textRect.Right -= spacing.TextIndent;
            lead = Rect(rect.Right, rect.Top, row.Right, rect.Bottom);
        } else {
            row.Left -= offset;
            textRect.Left += spacing.TextIndent;
            lead = Rect(row.Left, rect.Top, rect.Left, rect.Bottom);
        }
        TcxCheckListBoxItem* item = items->GetItem(index);
        const bool enabled = GetEnabled() && item->GetEnabled();
        canvas->AssignFont(style->EffectiveFont());
        // The margins around the check and the image take the list's colour.
        canvas->FillRectSolid(lead, inner_->GetColor());
        // The check is drawn only when the row's top is not above the list. Disabled outranks hot,
        // and hot outranks pressed.
        if (showChecks_ && row.Top >= 0) {
            TcxEditCheckState buttonState = ecsNormal;
            if (!enabled)
                buttonState = ecsDisabled;
            else if (index == inner_->GetHotCheck())
                buttonState = ecsHot;
            else if (index == inner_->GetPressedCheck())
                buttonState = ecsPressed;
            TcxEditBorderStyle frame = checkBorderStyle_;
            // A flat frame is drawn in 3D while it is hot or pressed.
            if (frame == TcxEditBorderStyle::ebsFlat && (buttonState == ecsHot || buttonState == ecsPressed))
                frame = TcxEditBorderStyle::ebs3D;
            PaintEditCheck(canvas, inner_->GetCheckRect(row, true), item->GetState(), buttonState,
                           inner_->HasGlyph() ? inner_->GetGlyph() : nullptr, inner_->GetGlyphCount(), frame,
                           nativeCheck_, clBtnText, inner_->GetColor(), true, InDesignMode(), false, true,
                           inner_->GetLookAndFeel()->GetSkinPainter(), nssGrayedChecked);
        }
        // An image is drawn only for an index inside the list.
        if (ImagesUsable() && item->GetImageIndex() >= 0 && item->GetImageIndex() < images_->GetCount())
            PaintImageListImageAt(canvas, images_, item->GetImageIndex(), nullptr, enabled, GetColor(),
                                  inner_->GetImageRect(row));
        TCanvas* c = canvas->GetCanvas();
        // The selection colours are not used in design mode.
        const bool selected = (state & odSelected) && !InDesignMode();
        if (selected) {
            c->GetBrush()->SetColor(clHighlight);
            c->GetFont()->SetColor(clHighlightText);
        } else {
            c->GetBrush()->SetColor(style->GetColor());
            c->GetFont()->SetColor(enabled ? style->GetTextColor() : GetStyleDisabled()->GetTextColor());
        }
        c->FillRect(rect);
        c->GetBrush()->SetStyle(bsClear);
        unsigned flags = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | (rtl ? DT_RIGHT : DT_LEFT);
        DRAWTEXTPARAMS params;
        // Tabs expand only with a positive tab width.
        if (inner_->TabWidth > 0) {
            flags |= DT_EXPANDTABS | DT_TABSTOP;
            params.iTabLength = inner_->TabWidth;
        }
        DrawTextEx(c->GetHandle(), item->GetText(), textRect, flags, &params);
        c->GetBrush()->SetStyle(bsSolid);
        if (state & odFocused) canvas->PaintFocusRect(rect);
    }
    // The user's handler runs for every call, including one with an index outside the items.
    if (OnDrawItem) OnDrawItem(inner_, index, rect, state);
}

} // namespace zorvy
