// The drop-down editors' shared settings and their limits.
#include "controls/editors/popup/DropDownEdit.h"
#include "controls/editors/popup/DropDownEditViewData.h"

#include "controls/editors/framework/EditButtons.h"
#include "platform/rtl/ScopeGuard.h"

#include <algorithm>

namespace zorvy {

// Each new settings object starts with one added button of kind bkDown.
TcxCustomDropDownEditProperties::TcxCustomDropDownEditProperties(TPersistent* owner)
    : TcxCustomMaskEditProperties(owner) {
    GetButtons()->AddButton()->SetKind(bkDown);
}

// A source that is not drop-down settings gets only the base assignment. Otherwise every copy runs
// inside one change batch. The guard runs EndChanges even if a setter throws. Plain fields are
// copied directly, while the size and flag setters compare, clamp and call Changed.
void TcxCustomDropDownEditProperties::Assign(TPersistent* source) {
    auto* other = dynamic_cast<TcxCustomDropDownEditProperties*>(source);
    if (!other) {
        TcxCustomMaskEditProperties::Assign(source);
        return;
    }
    BeginChanges();
    TScopeGuard endChanges{[&] { EndChanges(); }};
    TcxCustomMaskEditProperties::Assign(source);
    ImmediateDropDown = other->ImmediateDropDown;
    ImmediatePopup = other->ImmediatePopup;
    KeepButtonPressed = other->KeepButtonPressed;
    PostPopupValueOnTab = other->PostPopupValueOnTab;
    PopupDirection = other->PopupDirection;
    PopupVertAlignment = other->PopupVertAlignment;
    // The alignment is copied into the field, not through SetPopupAlignment, so it triggers no
    // Changed call of its own.
    popupHorzAlignment_ = other->popupHorzAlignment_;
    SetPopupAutoSize(other->popupAutoSize_);
    SetPopupClientEdge(other->popupClientEdge_);
    // Minimums first, so that the sizes meet their limits.
    SetPopupMinHeight(other->popupMinHeight_);
    SetPopupMinWidth(other->popupMinWidth_);
    // Each size setter raises its value to the minimum set just before. The exception is a width
    // of zero or less, which is stored as 0.
    SetPopupHeight(other->popupHeight_);
    SetPopupWidth(other->popupWidth_);
    SetPopupSizeable(other->popupSizeable_);
    SetPopupSysPanelStyle(other->popupSysPanelStyle_);
    // Event handlers are copied last, after all sizes and flags are in place.
    OnClosePopup = other->OnClosePopup;
    OnCloseQuery = other->OnCloseQuery;
    OnCloseUp = other->OnCloseUp;
    OnInitPopup = other->OnInitPopup;
    OnPopup = other->OnPopup;
}

// ---- The drop-down button ----

namespace {
// A null glyph, or one with zero width or height, counts as no glyph.
bool IsUsableGlyph(const TBitmap* glyph) {
    return glyph && glyph->GetWidth() > 0 && glyph->GetHeight() > 0;
}
} // namespace

// Returns null when the drop-down button index is outside the buttons, for example -1.
TBitmap* TcxCustomDropDownEditProperties::GetButtonGlyph() const {
    const int index = GetDropDownButtonIndex();
    if (index < 0 || index >= GetButtons()->GetCount()) return nullptr;
    return GetButtons()->ButtonAt(index)->PeekGlyph();
}

// Shows the glyph only when it has a nonzero size; otherwise the button falls back to the arrow
// kind. An out-of-range index changes nothing.
void TcxCustomDropDownEditProperties::ApplyGlyphOrArrow() {
    const int index = GetDropDownButtonIndex();
    if (index < 0 || index >= GetButtons()->GetCount()) return;
    TcxEditButton* button = GetButtons()->ButtonAt(index);
    button->SetKind(IsUsableGlyph(button->PeekGlyph()) ? bkGlyph : bkDown);
}

// The glyph and the kind change inside one batch. An out-of-range index ignores the value
// entirely.
void TcxCustomDropDownEditProperties::SetButtonGlyph(TBitmap* value) {
    const int index = GetDropDownButtonIndex();
    if (index < 0 || index >= GetButtons()->GetCount()) return;
    BeginChanges();
    GetButtons()->ButtonAt(index)->SetGlyph(value);
    ApplyGlyphOrArrow();
    EndChanges();
}

// Moves the drop-down role to another button and carries the glyph along, clearing it on the old
// button. The same index or an out-of-range target does nothing. When the old index is invalid,
// the target keeps its own glyph. The target is forced to bkGlyph here; ApplyGlyphOrArrow, run
// from Changed, sets bkDown again if that glyph has no size.
void TcxCustomDropDownEditProperties::MoveGlyphToButton(int index) {
    const int from = GetDropDownButtonIndex();
    if (index == from || index < 0 || index >= GetButtons()->GetCount()) return;
    BeginChanges();
    TcxEditButton* target = GetButtons()->ButtonAt(index);
    if (from >= 0 && from < GetButtons()->GetCount()) {
        TcxEditButton* source = GetButtons()->ButtonAt(from);
        target->SetGlyph(source->PeekGlyph());
        source->SetGlyph(nullptr);
    }
    target->SetKind(bkGlyph);
    dropDownButtonIndex_ = index;
    EndChanges();
}

// If ApplyGlyphOrArrow leads back into Changed, the nested call returns at once instead of
// recursing. The guard clears the flag even on an exception, before the base notification runs.
void TcxCustomDropDownEditProperties::Changed() {
    if (internalChanging_) return;
    {
        internalChanging_ = true;
        TScopeGuard clearInternalChanging{[&] { internalChanging_ = false; }};
        ApplyGlyphOrArrow();
    }
    TcxCustomMaskEditProperties::Changed();
}

// ---- The popup ----

void TcxCustomDropDownEditProperties::SetPopupAutoSize(bool value) {
    // Like the other setters here, an unchanged value returns without calling Changed.
    if (value == popupAutoSize_) return;
    popupAutoSize_ = value;
    Changed();
}

void TcxCustomDropDownEditProperties::SetPopupClientEdge(bool value) {
    if (value == popupClientEdge_) return;
    popupClientEdge_ = value;
    Changed();
}

// Any stored value other than phaRight or phaCenter reads as taLeftJustify.
TAlignment TcxCustomDropDownEditProperties::GetPopupAlignment() const {
    switch (popupHorzAlignment_) {
    case phaRight:
        return taRightJustify;
    case phaCenter:
        return taCenter;
    default:
        return taLeftJustify;
    }
}

void TcxCustomDropDownEditProperties::SetPopupAlignment(TAlignment value) {
    // Any alignment other than taRightJustify or taCenter maps to phaLeft.
    const TcxPopupHorzAlign align = value == taRightJustify ? phaRight : value == taCenter ? phaCenter : phaLeft;
    if (align == popupHorzAlignment_) return;
    popupHorzAlignment_ = align;
    Changed();
}

void TcxCustomDropDownEditProperties::SetPopupHeight(int value) {
    // The height never goes below the minimum, and unlike the width it has no zero case. With a
    // minimum of 100, a value of 80 is stored as 100.
    value = std::max(value, popupMinHeight_);
    if (value == popupHeight_) return;
    popupHeight_ = value;
    Changed();
}

void TcxCustomDropDownEditProperties::SetPopupWidth(int value) {
    // Zero or less means no fixed width and skips the minimum. With a minimum of 150, a value of
    // 100 becomes 150 and a value of -5 becomes 0.
    value = value <= 0 ? 0 : std::max(value, popupMinWidth_);
    if (value == popupWidth_) return;
    popupWidth_ = value;
    Changed();
}

void TcxCustomDropDownEditProperties::SetPopupMinHeight(int value) {
    // Negative minimums become 0.
    value = std::max(value, 0);
    if (value == popupMinHeight_) return;
    popupMinHeight_ = value;
    // Re-applies the current height against the new minimum. A height of 80 with a new minimum of
    // 120 becomes 120, and Changed can then fire twice.
    SetPopupHeight(popupHeight_);
    Changed();
}

void TcxCustomDropDownEditProperties::SetPopupMinWidth(int value) {
    value = std::max(value, 0);
    if (value == popupMinWidth_) return;
    popupMinWidth_ = value;
    // A width of 0 stays 0 here, because SetPopupWidth exempts it from the minimum.
    SetPopupWidth(popupWidth_);
    Changed();
}

void TcxCustomDropDownEditProperties::SetPopupSizeable(bool value) {
    if (value == popupSizeable_) return;
    popupSizeable_ = value;
    Changed();
}

void TcxCustomDropDownEditProperties::SetPopupSysPanelStyle(bool value) {
    if (value == popupSysPanelStyle_) return;
    popupSysPanelStyle_ = value;
    Changed();
}

// Each call of the returned factory allocates a new window for the given owner edit with new.
TcxEditPopupWindowFactory TcxCustomDropDownEditProperties::GetPopupWindowClass() const {
    return [](TWinControl* ownerEdit) -> TcxCustomEditPopupWindow* { return new TcxCustomEditPopupWindow(ownerEdit); };
}

const TMetaClass* TcxCustomDropDownEditProperties::GetEditControlClass() const {
    return TcxCustomDropDownEdit::StaticClass();
}

// The flag becomes the view data's NoText.
TcxCustomEditViewData* TcxCustomDropDownEditProperties::MakeViewData(TcxCustomEditStyle* style, bool isInplace,
                                                                     bool flag) {
    auto* viewData = new TcxCustomDropDownEditViewData(this, style, isInplace);
    viewData->NoText = flag;
    return viewData;
}

// The control is created with no owner and with this settings object's class as its properties
// class.
TcxCustomEdit* TcxCustomDropDownEditProperties::CreateEditControl(bool inplace) const {
    return new TcxCustomDropDownEdit(nullptr, inplace, ClassType());
}

} // namespace zorvy
