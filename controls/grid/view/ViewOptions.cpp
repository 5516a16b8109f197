// The view's option groups, background bitmaps and style set.
#include "controls/grid/view/ViewOptions.h"

#include "controls/foundation/graphics/Canvas.h"
#include "controls/foundation/painters/Painter.h"
#include "controls/grid/control/Grid.h"
#include "controls/grid/view/CustomView.h"

namespace zorvy {

// ---- options ----

TcxCustomGridOptions::TcxCustomGridOptions(TcxCustomGridView* gridView)
    : TcxInterfacedPersistent(gridView), gridView_(gridView) {
    // The options object registers with its view here and unregisters at 20. A null view leaves it
    // unregistered, and Changed at 28 then does nothing.
    if (gridView_) gridView_->AddOptions(this);
}

TcxCustomGridOptions::~TcxCustomGridOptions() {
    if (gridView_) gridView_->RemoveOptions(this);
}

void TcxCustomGridOptions::Assign(TPersistent* source) {
    // A source that is any options object copies nothing at this level. Subclasses copy their own
    // fields first and then call this, so only a source of a foreign type reaches the base Assign.
    if (!dynamic_cast<TcxCustomGridOptions*>(source)) TcxInterfacedPersistent::Assign(source);
}

void TcxCustomGridOptions::Changed(int changeKind) {
    if (gridView_) gridView_->Changed(static_cast<TcxGridViewChangeKind>(changeKind));
}

// This method needs a non-null view, unlike Changed above.
const TcxCustomLookAndFeelPainter* TcxCustomGridOptions::GetLookAndFeelPainter() const {
    return gridView_->GetLookAndFeelPainter();
}

bool TcxCustomGridOptionsBehavior::GetPostponedSynchronization() const {
    TcxCustomGridView* view = GetGridView();
    TcxCustomGridView* pattern = view ? view->GetPatternGridView() : nullptr;
    // A clone reports its pattern's setting and ignores its own field. Only a standalone view or
    // the pattern itself answers from postponedSynchronization_.
    if (!pattern || pattern == view) return postponedSynchronization_;
    return pattern->GetOptionsBehavior()->GetPostponedSynchronization();
}

void TcxCustomGridOptionsBehavior::Assign(TPersistent* source) {
    if (auto* options = dynamic_cast<TcxCustomGridOptionsBehavior*>(source))
        SetPostponedSynchronization(options->GetPostponedSynchronization());
    TcxCustomGridOptions::Assign(source);
}

TScrollStyle TcxCustomGridOptionsView::GetScrollBars() const {
    TcxControl* site = GetGridView() ? GetGridView()->GetSite() : nullptr;
    // The scroll bar mode is stored on the site, not here. With no view or no site the getter
    // reports ssBoth.
    return site ? site->GetScrollBarsMode() : ssBoth;
}

void TcxCustomGridOptionsView::SetScrollBars(TScrollStyle value) {
    TcxControl* site = GetGridView() ? GetGridView()->GetSite() : nullptr;
    // Without a site, or when the mode is unchanged, no layout change is raised.
    if (!site || site->GetScrollBarsMode() == value) return;
    site->SetScrollBarsMode(value);
    Changed(vckLayout);
}

void TcxCustomGridOptionsView::Assign(TPersistent* source) {
    if (auto* options = dynamic_cast<TcxCustomGridOptionsView*>(source)) SetScrollBars(options->GetScrollBars());
    TcxCustomGridOptions::Assign(source);
}

// ---- background bitmaps ----

TcxCustomGridBackgroundBitmaps::~TcxCustomGridBackgroundBitmaps() {
    // The change handlers are detached before the unique_ptrs free the bitmaps. This keeps the
    // lambdas from 77, which capture this, from calling into a half-destroyed object.
    for (auto& bitmap : bitmaps_)
        if (bitmap) bitmap->OnChange = nullptr;
}

TBitmap* TcxCustomGridBackgroundBitmaps::GetValue(int index) {
    // Slots are created lazily. Asking for index 3 on an empty list grows it to four null slots
    // and fills only slot 3.
    if (static_cast<int>(bitmaps_.size()) <= index) bitmaps_.resize(static_cast<size_t>(index) + 1);
    std::unique_ptr<TBitmap>& bitmap = bitmaps_[static_cast<size_t>(index)];
    if (!bitmap) {
        bitmap = std::make_unique<TBitmap>();
        // Every new bitmap raises a layout change on the view whenever its image changes.
        bitmap->OnChange = [this](TObject*) { Changed(vckLayout); };
    }
    return bitmap.get();
}

void TcxCustomGridBackgroundBitmaps::SetValue(int index, TBitmap* value) {
    // The image is copied into the owned bitmap, so the caller keeps ownership of value. The slot
    // is created first if needed.
    GetValue(index)->Assign(value);
}

TBitmap* TcxCustomGridBackgroundBitmaps::GetStyleBitmap(int index) const {
    const int styleIndex = GetBitmapStyleIndex(index);
    // A style index of -1 means the slot has no style bitmap.
    if (styleIndex == -1 || !GetGridView()) return nullptr;
    return GetGridView()->GetStyles()->GetBitmap(styleIndex);
}

TBitmap* TcxCustomGridBackgroundBitmaps::GetBitmap(int index) {
    TBitmap* own = GetValue(index);
    // The view's own bitmap wins once it holds an image. An empty one falls back to the style's
    // bitmap, which may be null. Calling this also creates the slot.
    return own->Empty() ? GetStyleBitmap(index) : own;
}

void TcxCustomGridBackgroundBitmaps::Assign(TPersistent* source) {
    // Only the background slot is copied from another bitmaps object.
    if (auto* bitmaps = dynamic_cast<TcxCustomGridBackgroundBitmaps*>(source)) SetBackground(bitmaps->GetBackground());
    TcxCustomGridOptions::Assign(source);
}

// ---- styles ----

const TcxCustomLookAndFeelPainter* TcxCustomGridStyles::GetLookAndFeelPainter() const {
    TcxCustomGridView* view = GetGridView();
    // Unlike the options version, this tolerates a missing view and returns null.
    return view ? view->GetLookAndFeelPainter() : nullptr;
}

void TcxCustomGridStyles::HandleStyleChange(int index) {
    TcxStyles::HandleStyleChange(index);
    // After the base handling, every style change reaches the view as vckSize.
    if (TcxCustomGridView* view = GetGridView()) view->Changed(vckSize);
}

void TcxCustomGridStyles::GetDefaultViewParams(int index, void* data, TcxPartParams& params) {
    TcxStyles::GetDefaultViewParams(index, data, params);
    TcxCustomGridView* view = GetGridView();
    if (!view) return;
    if (TcxCustomGrid* grid = view->GetGrid())
        params.Font = grid->GetFont();
}

void TcxCustomGridStyles::CollectLinkedComponents(TList* list) const {
    TcxCustomGridView* view = GetGridView();
    for (int i = 0; i < GetItemCount(); ++i) {
        TcxCustomStyle* style = GetItemStyle(i);
        TComponent* owner = style ? style->GetStyleRepository() : nullptr;
        // The list collects each distinct style repository the styles refer to. The view's own
        // owner and repositories already in the list are skipped. With no view, every repository
        // is added.
        if (owner && (!view || owner != view->GetOwner()) && list->IndexOf(owner) < 0) list->Add(owner);
    }
}

TcxCustomGridViewStyles::TcxCustomGridViewStyles(TcxCustomGridView* gridView) : TcxCustomGridStyles(gridView) {}

TcxCustomGridView* TcxCustomGridViewStyles::GetGridView() const {
    return ClassCast<TcxCustomGridView>(GetOwnerObject());
}

void TcxCustomGridViewStyles::GetDefaultViewParams(int index, void* data, TcxPartParams& params) {
    TcxCustomGridStyles::GetDefaultViewParams(index, data, params);
    if (index == vsBackground) {
        const TcxCustomLookAndFeelPainter* painter = GetLookAndFeelPainter();
        // The background defaults to the painter's content color, or to clWindow when there is no
        // painter, with gray text.
        params.Color = painter ? painter->DefaultContentColor() : clWindow;
        params.TextColor = clGrayText;
    }
}

void TcxCustomGridViewStyles::Assign(TPersistent* source) {
    TcxCustomGridStyles::Assign(source);
    // Unlike the option groups, the base copy runs first and the background slot is copied
    // afterwards.
    if (auto* styles = dynamic_cast<TcxCustomGridViewStyles*>(source)) SetBackground(styles->GetBackground());
}

} // namespace zorvy
