// Styles and the style repository: the four values of a style, how a change reaches the style sets
// that use it, and the repository's lists.
#include "controls/grid/styles/Styles.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/ScopeGuard.h"

#include <algorithm>

namespace zorvy {

// ---- TcxCustomStyle ----

TcxCustomStyle::~TcxCustomStyle() {
    // Each listener is popped before it is told, so a StyleDestroying handler that calls
    // UnregisterListener finds nothing left to remove and the loop still ends; listeners hear of
    // it newest first.
    while (!listeners_.empty()) {
        IcxStyleListener* listener = listeners_.back();
        listeners_.pop_back();
        listener->StyleDestroying(this);
    }
    // Leaving the repository takes this style out of its styles_ list, which lets the repository's
    // destructor delete styles_.back() over and over until the list is empty.
    SetStyleRepository(nullptr);
}

void TcxCustomStyle::Changed() {
    // A listener may unregister while told: walk a copy.
    const std::vector<IcxStyleListener*> listeners = listeners_;
    // Newest listener first; the lookup in the live list skips one that an earlier handler
    // unregistered, and one registered during the walk is not told this time.
    for (auto it = listeners.rbegin(); it != listeners.rend(); ++it)
        if (std::find(listeners_.begin(), listeners_.end(), *it) != listeners_.end()) (*it)->StyleValuesChanged(this);
}

void TcxCustomStyle::RegisterListener(IcxStyleListener* listener) {
    // A duplicate is ignored, so a listener registered twice is told once and one
    // UnregisterListener removes it.
    if (std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end()) listeners_.push_back(listener);
}

void TcxCustomStyle::UnregisterListener(IcxStyleListener* listener) {
    listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), listener), listeners_.end());
}

void TcxCustomStyle::SetStyleRepository(TcxStyleRepository* value) {
    // Same repository does nothing; otherwise the old one drops the style before the new one adds
    // it, and nullptr just detaches.
    if (repository_ == value) return;
    if (repository_) repository_->RemoveStyle(this);
    repository_ = value;
    if (repository_) repository_->AddStyle(this);
}

TComponent* TcxCustomStyle::GetParentComponent() const {
    return repository_;
}

void TcxCustomStyle::SetParentComponent(TComponent* value) {
    // While loading, a parent that is not a repository casts to null and quietly detaches the
    // style; otherwise it throws EInvalidCast and the style keeps its repository.
    if (HasState(csLoading)) {
        SetStyleRepository(dynamic_cast<TcxStyleRepository*>(value));
        return;
    }
    auto* repository = dynamic_cast<TcxStyleRepository*>(value);
    if (value && !repository) throw EInvalidCast("Invalid class typecast");
    SetStyleRepository(repository);
}

// ---- TcxStyle ----

TcxStyle::TcxStyle(TComponent* owner)
    : TcxCustomStyle(owner), bitmap_(std::make_unique<TBitmap>()), font_(std::make_unique<TFont>()) {
    // Changes to the bitmap or font reach the style through these hooks, which capture this; the
    // destructor clears them before the members are torn down.
    bitmap_->OnChange = [this](TObject*) { BitmapChanged(); };
    font_->OnChange = [this](TObject*) { FontChanged(); };
}

TcxStyle::~TcxStyle() {
    bitmap_->OnChange = nullptr;
    font_->OnChange = nullptr;
}

// The svBitmap flag follows emptiness: an empty bitmap clears it and any other bitmap sets it.
void TcxStyle::BitmapChanged() {
    // While ResetToDefaults runs, no flag changes and no notice goes out; it sends one Changed at
    // the end.
    if (resetting_) return;
    if (bitmap_->Empty())
        assignedValues_ &= ~StyleValueSet(svBitmap);
    else
        assignedValues_ |= StyleValueSet(svBitmap);
    Changed();
}

void TcxStyle::FontChanged() {
    if (resetting_) return;
    // Any font change sets svFont; only SetAssignedValues or ResetToDefaults clear it.
    assignedValues_ |= StyleValueSet(svFont);
    Changed();
}

// Replaces the whole flag set, so a value can be marked assigned while its field still holds the
// default.
void TcxStyle::SetAssignedValues(TcxStyleValues value) {
    if (assignedValues_ == value) return;
    assignedValues_ = value;
    Changed();
}

void TcxStyle::SetBitmap(TBitmap* value) {
    // Null clears the bitmap by assigning an empty one; flag and notice come from the bitmap's
    // OnChange hook, not from here.
    TBitmap empty;
    bitmap_->Assign(value ? value : &empty);
}

// Example: SetColor(clRed) on a default colour stores it, sets svColor and notifies; a later
// SetColor(clDefault) clears svColor; repeating the same value does nothing.
void TcxStyle::SetColorValue(TColor& field, TColor value, TcxStyleValue flag) {
    if (field == value) return;
    field = value;
    if (value == clDefault)
        assignedValues_ &= ~StyleValueSet(flag);
    else
        assignedValues_ |= StyleValueSet(flag);
    Changed();
}

void TcxStyle::SetColor(TColor value) {
    SetColorValue(color_, value, svColor);
}

void TcxStyle::SetTextColor(TColor value) {
    SetColorValue(textColor_, value, svTextColor);
}

void TcxStyle::SetFont(TFont* value) {
    font_->Assign(value);
}

void TcxStyle::Assign(TPersistent* source) {
    auto* style = dynamic_cast<TcxStyle*>(source);
    // Sources that are not TcxStyle go to the base class.
    if (!style) {
        TcxCustomStyle::Assign(source);
        return;
    }
    // Each setter may notify on its own, so listeners can hear several times; the flags are copied
    // last so they end exactly as the source's, even where FontChanged or BitmapChanged set one on
    // the way.
    SetBitmap(style->GetBitmap());
    SetColor(style->GetColor());
    SetFont(style->GetFont());
    SetTextColor(style->GetTextColor());
    SetAssignedValues(style->GetAssignedValues());
}

void TcxStyle::ResetToDefaults() {
    {
        // The guard clears resetting_ even if an Assign throws; the font and its svFont state are
        // reset only by zeroing assignedValues_.
        resetting_ = true;
        TScopeGuard endResetting{[this] { resetting_ = false; }};
        assignedValues_ = 0;
        TBitmap empty;
        bitmap_->Assign(&empty);
        color_ = clDefault;
        textColor_ = clDefault;
    }
    // Runs after the scope ends, so resetting_ is already false.
    Changed();
}

bool StyleHasValue(const TcxCustomStyle* style, TcxStyleValue value) {
    // False for null and for any style that is not a TcxStyle.
    const auto* s = dynamic_cast<const TcxStyle*>(style);
    return s && (s->GetAssignedValues() & StyleValueSet(value));
}

// ---- TcxStyleRepository ----

TcxStyleRepository::~TcxStyleRepository() {
    while (!sheets_.empty()) delete sheets_.back();
    while (!styles_.empty()) delete styles_.back();
}

// The style's owner may differ from this repository; GetChildren reports it only when its owner is
// the root asked about.
TcxCustomStyle* TcxStyleRepository::CreateStyleFor(TcxCustomStyleClass styleClass, TComponent* owner) {
    auto* style = CreateInstance<TcxCustomStyle>(styleClass, owner);
    style->SetStyleRepository(this);
    return style;
}

TcxCustomStyleSheet* TcxStyleRepository::CreateSheetFor(TcxCustomStyleSheetClass sheetClass, TComponent* owner) {
    auto* sheet = CreateInstance<TcxCustomStyleSheet>(sheetClass, owner);
    sheet->SetStyleRepository(this);
    return sheet;
}

void TcxStyleRepository::GetChildren(const std::function<void(TComponent*)>& proc, TComponent* root) {
    // Styles are reported before sheets, each in list order.
    for (TcxCustomStyle* style : styles_)
        if (style->GetOwner() == root) proc(style);
    for (TcxCustomStyleSheet* sheet : sheets_)
        if (sheet->GetOwner() == root) proc(sheet);
}

void TcxStyleRepository::AddStyle(TcxCustomStyle* style) {
    // Adding twice keeps one entry.
    if (std::find(styles_.begin(), styles_.end(), style) == styles_.end()) styles_.push_back(style);
}

void TcxStyleRepository::RemoveStyle(TcxCustomStyle* style) {
    styles_.erase(std::remove(styles_.begin(), styles_.end(), style), styles_.end());
}

void TcxStyleRepository::AddSheet(TcxCustomStyleSheet* sheet) {
    // Adding twice keeps one entry.
    if (std::find(sheets_.begin(), sheets_.end(), sheet) == sheets_.end()) sheets_.push_back(sheet);
}

void TcxStyleRepository::RemoveSheet(TcxCustomStyleSheet* sheet) {
    sheets_.erase(std::remove(sheets_.begin(), sheets_.end(), sheet), sheets_.end());
}

void InitializeStylesUnit() {
    // Makes TcxStyle known to the class registry by its class.
    RegisterClass(TcxStyle::StaticClass());
}

} // namespace zorvy
