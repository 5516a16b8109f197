/*
 * Extends the container style with editor values (button style, button transparency, gradient
 * buttons, popup border style and a popup close-button flag) and resolves each value through a
 * chain. A getter first walks the controller chain: this style, then the controller's style for
 * the same state, then that style's controller style. It stops at the first style whose own
 * assigned bit is set. If none has the bit, it asks the root style, and a root style falls back to
 * a fixed default. The transparency, popup border and close-button setters on a sub-style write to
 * the root style, so every state style shares those values.
 */
#include "controls/editors/framework/EditStyle.h"

#include "controls/foundation/containers/Container.h"
#include "controls/editors/framework/EditUnit.h"

namespace zorvy {

namespace {
// Names for style value indices 10 to 13, used by StyleValueName; the order must match those
// indices.
constexpr const char* EditStyleValueNames[] = {"ButtonStyle", "ButtonTransparency", "PopupBorderStyle",
                                               "GradientButtons"};
} // namespace

TcxCustomEditStyle::TcxCustomEditStyle(TPersistent* owner, int state, TcxContainerStyle* parentStyle,
                                       bool directAccessMode)
    : TcxContainerStyle(owner, state, parentStyle, directAccessMode) {
    // The container's constructor followed its own fallback; an editor style may answer none.
    if (IsRootStyle() && GetEffectiveStyleController() != GetFallbackStyleController()) SetStyleController(nullptr);
    // Starts true, so a root style reports a close button until SetPopupCloseButton(false).
    popupCloseButton_ = true;
}

TcxContainerStyleClass TcxCustomEditStyle::Class() {
    // Factory that lets the container build styles of this concrete class for each state.
    return [](TPersistent* owner, int state, TcxContainerStyle* parent, bool direct) {
        return new TcxCustomEditStyle(owner, state, parent, direct);
    };
}

TcxContainerStyleClass TcxEditStyle::Class() {
    return [](TPersistent* owner, int state, TcxContainerStyle* parent, bool direct) {
        return new TcxEditStyle(owner, state, parent, direct);
    };
}

void TcxCustomEditStyle::AssignFrom(TPersistent* source) {
    auto* other = dynamic_cast<TcxCustomEditStyle*>(source);
    // A source that is not an edit style only gets the base assignment.
    if (!other) {
        TcxContainerStyle::AssignFrom(source);
        return;
    }
    // The field copies and the base assignment sit in one change bracket, so observers are
    // notified once.
    BeginChanges();
    buttonStyle_ = other->buttonStyle_;
    buttonTransparency_ = other->buttonTransparency_;
    gradientButtons_ = other->gradientButtons_;
    popupBorderStyle_ = other->popupBorderStyle_;
    popupCloseButton_ = other->popupCloseButton_;
    TcxContainerStyle::AssignFrom(source);
    MarkChanged();
    EndChanges();
}

TcxStyleController* TcxCustomEditStyle::GetFallbackStyleController() const {
    // No fallback in direct access mode or for an in-place editor; otherwise it uses the global
    // default, which is null outside InitializeEditUnit/FinalizeEditUnit.
    if (IsDirectAccessMode()) return nullptr;
    const TcxContainer* container = GetOwningContainer();
    if (container && container->IsInplaceEditor()) return nullptr;
    return GetDefaultEditStyleController();
}

TcxContainerStyleValues TcxCustomEditStyle::HiddenExtendedValues() const {
    // Three of the four edit values are hidden; ButtonStyle stays visible.
    return TcxContainerStyle::HiddenExtendedValues() | StyleValueBit(svButtonTransparency) |
           StyleValueBit(svPopupBorderStyle) | StyleValueBit(svGradientButtons);
}

bool TcxCustomEditStyle::StyleValueName(int index, std::string& name) const {
    // For example, index 12 gives "PopupBorderStyle"; indices outside 10..13 go to the base class.
    if (index >= 10 && index < 14) {
        name = EditStyleValueNames[index - 10];
        return true;
    }
    return TcxContainerStyle::StyleValueName(index, name);
}

// ---- resolution ----

namespace {
// Every grid cell asks for several style values, each through the controller chain: the class
// check goes by the class table, a few pointer steps, instead of a cast through the type tree.
const TcxCustomEditStyle* AsEditStyle(const TcxContainerStyle* style) {
    return style && style->Is<TcxCustomEditStyle>() ? static_cast<const TcxCustomEditStyle*>(style) : nullptr;
}
} // namespace

const TcxCustomEditStyle* TcxCustomEditStyle::ControllerEditStyle() const {
    TcxStyleController* c = GetEffectiveStyleController();
    // Null when there is no effective controller or its style for this state is not an edit style.
    return c ? AsEditStyle(c->GetStyles()->StyleForState(GetState())) : nullptr;
}

const TcxCustomEditStyle* TcxCustomEditStyle::ParentEditStyle() const {
    // A root style has no parent, which ends the inheritance walk at the root.
    return IsRootStyle() ? nullptr : AsEditStyle(GetRootStyle());
}

TcxCustomEditStyle* TcxCustomEditStyle::RootEditStyle() {
    return static_cast<TcxCustomEditStyle*>(GetRootStyle());
}

const TcxCustomEditStyle* TcxCustomEditStyle::FindAssigned(TcxContainerStyleValue v) const {
    // Direct access mode looks only at this style's own bit and never consults controllers.
    if (IsDirectAccessMode()) return OwnBit(v) ? this : nullptr;
    // Returns the first style along the controller chain whose own bit is set for v.
    for (const TcxCustomEditStyle* s = this; s; s = s->ControllerEditStyle())
        if (s->OwnBit(v)) return s;
    return nullptr;
}

bool TcxCustomEditStyle::IsValueAssigned(TcxContainerStyleValue value) const {
    // Only the four edit values use the controller-chain lookup; the rest go to the base class.
    if (value >= svButtonStyle && value <= svGradientButtons) return FindAssigned(value) != nullptr;
    return TcxContainerStyle::IsValueAssigned(value);
}

TcxEditButtonStyle TcxCustomEditStyle::InheritedButtonStyle() const {
    const TcxCustomEditStyle* parent = ParentEditStyle();
    // The root's answer may itself come from the root's controller chain; btsDefault applies only
    // at the root.
    return parent ? parent->GetButtonStyle() : btsDefault;
}

TcxEditButtonTransparency TcxCustomEditStyle::InheritedButtonTransparency() const {
    const TcxCustomEditStyle* parent = ParentEditStyle();
    return parent ? parent->GetButtonTransparency() : ebtNone;
}

bool TcxCustomEditStyle::InheritedGradientButtons() const {
    const TcxCustomEditStyle* parent = ParentEditStyle();
    return parent ? parent->GetGradientButtons() : false;
}

TcxEditPopupBorderStyle TcxCustomEditStyle::InheritedPopupBorderStyle() const {
    const TcxCustomEditStyle* parent = ParentEditStyle();
    return parent ? parent->GetPopupBorderStyle() : epbsDefault;
}

TcxEditButtonStyle TcxCustomEditStyle::GetButtonStyle() const {
    const TcxCustomEditStyle* s = FindAssigned(svButtonStyle);
    // For example, if no style in the chain assigned it on a sub-style, the value comes from the
    // root's GetButtonStyle.
    return s ? s->buttonStyle_ : InheritedButtonStyle();
}

TcxEditButtonTransparency TcxCustomEditStyle::GetButtonTransparency() const {
    const TcxCustomEditStyle* s = FindAssigned(svButtonTransparency);
    return s ? s->buttonTransparency_ : InheritedButtonTransparency();
}

bool TcxCustomEditStyle::GetGradientButtons() const {
    const TcxCustomEditStyle* s = FindAssigned(svGradientButtons);
    return s ? s->gradientButtons_ : InheritedGradientButtons();
}

TcxEditPopupBorderStyle TcxCustomEditStyle::GetPopupBorderStyle() const {
    const TcxCustomEditStyle* s = FindAssigned(svPopupBorderStyle);
    return s ? s->popupBorderStyle_ : InheritedPopupBorderStyle();
}

// ---- setters ----

void TcxCustomEditStyle::SetOwnBit(TcxContainerStyleValue v) {
    BeginChanges();
    // Sets the bit and notifies inside one bracket, so the value and its assigned state change
    // together.
    SetAssignedValues(GetAssignedValues() | StyleValueBit(v));
    MarkChanged();
    EndChanges();
}

void TcxCustomEditStyle::SetButtonStyle(TcxEditButtonStyle value) {
    // Returns early only when already assigned with the same value, so setting the current
    // inherited value still marks it as assigned.
    if (OwnBit(svButtonStyle) && buttonStyle_ == value) return;
    buttonStyle_ = value;
    SetOwnBit(svButtonStyle);
}

void TcxCustomEditStyle::SetButtonTransparency(TcxEditButtonTransparency value) {
    // A sub-style forwards to the root, so all states share one transparency.
    if (!IsRootStyle()) {
        RootEditStyle()->SetButtonTransparency(value);
        return;
    }
    if (OwnBit(svButtonTransparency) && buttonTransparency_ == value) return;
    buttonTransparency_ = value;
    SetOwnBit(svButtonTransparency);
}

void TcxCustomEditStyle::SetPopupBorderStyle(TcxEditPopupBorderStyle value) {
    if (!IsRootStyle()) {
        RootEditStyle()->SetPopupBorderStyle(value);
        return;
    }
    if (OwnBit(svPopupBorderStyle) && popupBorderStyle_ == value) return;
    popupBorderStyle_ = value;
    SetOwnBit(svPopupBorderStyle);
}

bool TcxCustomEditStyle::PopupCloseButtonInEffect() const {
    const TcxCustomEditStyle* parent = ParentEditStyle();
    // Controllers are not consulted; a sub-style always reports the root's flag.
    return parent ? parent->PopupCloseButtonInEffect() : popupCloseButton_;
}

void TcxCustomEditStyle::SetPopupCloseButton(bool value) {
    if (!IsRootStyle()) {
        RootEditStyle()->SetPopupCloseButton(value);
        return;
    }
    // This flag has no assigned bit, so it only notifies a change.
    if (popupCloseButton_ == value) return;
    popupCloseButton_ = value;
    MarkChanged();
}

TcxEditStyleController* TcxCustomEditStyle::GetEditStyleController() const {
    // Null when the controller is not an edit style controller.
    return dynamic_cast<TcxEditStyleController*>(GetStyleController());
}

void TcxCustomEditStyle::SetEditStyleController(TcxEditStyleController* value) {
    SetStyleController(value);
}

TcxLookAndFeelKind ButtonStyleLookAndFeelKind(TcxEditButtonStyle style) {
    // Flat, simple and hot-flat buttons all use the flat look and feel; btsDefault and any style
    // not listed use standard.
    switch (style) {
    case btsFlat:
    case btsSimple:
    case btsHotFlat:
        return lfFlat;
    case btsUltraFlat:
        return lfUltraFlat;
    case btsOffice11:
        return lfOffice11;
    default:
        return lfStandard;
    }
}

} // namespace zorvy
