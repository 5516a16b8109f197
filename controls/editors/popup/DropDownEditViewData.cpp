/*
 * Decides how a drop-down editor's buttons and selection bar are drawn. IsDropDownButton matches a
 * view-info button against the settings' drop-down button index. ButtonCanTrackMouse and
 * IsButtonHeldDown combine that match with the HotWhileOpen and PopupOpen state, so the arrow
 * either ignores tracking or is drawn held down. FillViewInfo runs the text editor's fill first
 * and then overrides only SelectionBar.
 */
#include "controls/editors/popup/DropDownEditViewData.h"

#include "controls/editors/framework/EditButtons.h"
#include "controls/editors/popup/DropDownEdit.h"

namespace zorvy {

// Compares the button's ButtonIndex, not its position in the view info. It is false when the
// settings are not drop-down settings or the position is outside the view info's buttons.
bool TcxCustomDropDownEditViewData::IsDropDownButton(TcxCustomEditViewInfo* viewInfo, int index) const {
    const auto* p = dynamic_cast<const TcxCustomDropDownEditProperties*>(GetProperties());
    return p && index >= 0 && index < viewInfo->ButtonCount() &&
           viewInfo->Button(index)->ButtonIndex == p->GetDropDownButtonIndex();
}

bool TcxCustomDropDownEditViewData::ButtonCanTrackMouse(TcxCustomEditViewInfo* viewInfo, int index) {
    // The press that closed the popup does not press the arrow again.
    return !(HotWhileOpen && IsDropDownButton(viewInfo, index));
}

bool TcxCustomDropDownEditViewData::IsButtonHeldDown(TcxCustomEditViewInfo* viewInfo, int index) {
    // Grid cells have no editor: the type check comes after the cheap tests.
    if (!Edit || !(PopupOpen || HotWhileOpen)) return false;
    const auto* p = dynamic_cast<const TcxCustomDropDownEditProperties*>(GetProperties());
    return p && p->KeepButtonPressed && IsDropDownButton(viewInfo, index);
}

void TcxCustomDropDownEditViewData::FillViewInfo(TcxCanvas* canvas, const TRect& bounds, TPoint p, int mouseButton,
                                                 TShiftState shift, TcxCustomEditViewInfo* viewInfo,
                                                 bool isMouseEvent) {
    TcxCustomTextEditViewData::FillViewInfo(canvas, bounds, p, mouseButton, shift, viewInfo, isMouseEvent);
    auto* vi = static_cast<TcxCustomTextEditViewInfo*>(viewInfo);
    const auto* props = TextProperties();
    const bool listOnly = props && props->GetInputStyle() == istListOnly;
    auto* edit = dynamic_cast<TcxCustomTextEdit*>(Edit);
    // The bar is off in place, and off while a list-only editor with fixed prefix selection shows
    // a highlighted completion. Otherwise it is on only for a focused, list-only, non-transparent
    // editor whose inner edit is hidden.
    if (IsInplace() || (edit && listOnly && props->GetFixedListPrefixSelection() && edit->IsCompletionHighlighted()))
        vi->SelectionBar = false;
    else
        vi->SelectionBar = listOnly && vi->Focused && !vi->Transparent && !vi->InnerEditShown;
}

} // namespace zorvy
