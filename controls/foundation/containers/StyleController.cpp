/*
 * Owns a set of container styles and passes their changes on to registered container styles,
 * making each listener's look-and-feel follow the normal style's. A change in the owned styles
 * runs NotifyStyleChanged, which fires OnStyleChanged and then each listener still registered. On
 * destruction the listeners hear of it newest first, and change notices stop reaching them.
 */
#include "controls/foundation/containers/StyleController.h"

#include "platform/rtl/Numbers.h"

#include <algorithm>
#include <iterator>

namespace zorvy {

TcxStyleController* SharedFallbackStyleController = nullptr;

TcxStyleController::TcxStyleController(TComponent* owner, const TcxContainerStyleClass& styleClass)
    : TComponent(owner), styles_(std::make_unique<TcxContainerStyles>(this, styleClass)) {
    styles_->SetChangeHandler([this](TObject*) { NotifyStyleChanged(); });
}

TcxStyleController::~TcxStyleController() {
    destroying_ = true;
    // A copy is walked, so the list may change inside ControllerDestroying without upsetting the
    // loop.
    for (TcxContainerStyle* style : std::vector<TcxContainerStyle*>(listeners_.rbegin(), listeners_.rend()))
        style->ControllerDestroying(this);
    styles_.reset();
}

void TcxStyleController::Loaded() {
    TComponent::Loaded();
    NotifyStyleChanged();
}

void TcxStyleController::AddStyleListener(TcxContainerStyle* style) {
    if (!style || std::find(listeners_.begin(), listeners_.end(), style) != listeners_.end()) return;
    listeners_.push_back(style);
    style->GetLookAndFeel()->SetMaster(styles_->NormalStyle()->GetLookAndFeel());
}

void TcxStyleController::RemoveStyleListener(TcxContainerStyle* style) {
    // Listed once at most (see AddStyleListener); the one leaving is most often among the latest.
    const auto found = std::find(listeners_.rbegin(), listeners_.rend(), style);
    if (found == listeners_.rend()) return;
    listeners_.erase(std::next(found).base());
    style->GetLookAndFeel()->SetMaster(nullptr);
}

void TcxStyleController::NotifyStyleChanged() {
    if (OnStyleChanged) OnStyleChanged(this);
    if (destroying_) return;
    // A listener may leave (or a container be freed) while it restyles.
    for (TcxContainerStyle* style : std::vector<TcxContainerStyle*>(listeners_))
        if (std::find(listeners_.begin(), listeners_.end(), style) != listeners_.end())
            style->ControllerStyleChanged(this);
}

void TcxStyleController::ScaleFont(int m, int d) {
    TcxContainerStyle* normal = styles_->NormalStyle();
    if (normal->GetAssignedValues() & StyleValueBit(csvFont)) {
        // Scales only once: with a font size of 8 and m/d = 120/96, MulDiv gives 10, and a second
        // call leaves it at 10.
        if (fontScaled_) return;
        fontScaled_ = true;
        normal->GetFont()->SetSize(MulDiv(normal->GetFont()->GetSize(), m, d));
    } else if (TcxStyleController* next = normal->GetStyleController()) {
        next->ScaleFont(m, d);
    }
}

} // namespace zorvy
