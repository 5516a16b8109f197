// Look-and-feel settings: resolution along the master chain, painter choice, change propagation,
// the root and its controllers.
#include "controls/foundation/lookandfeel/LookAndFeel.h"

#include "platform/rtl/Exceptions.h"

#include <algorithm>
#include <iterator>

namespace zorvy {

namespace {
// The one root look-and-feel. Any non-root instance without an explicit master inherits from it.
// InitializeLookAndFeel sets it, and the root's own destructor puts it back to null.
TcxLookAndFeel* root = nullptr;
// How many controllers are registered with the root. When RemoveListener brings it back to zero,
// the root's assigned values are reset, and FinalizeLookAndFeel zeroes it.
int controllerCount = 0;
} // namespace

// Starts from the own_ defaults. When a root already exists, it joins the root and resolves every
// value from it, since master_ is still null. The painter is picked last because it depends on the
// resolved native style, skin painter and kind. The root itself is built while root is null, so it
// keeps the defaults and joins nobody.
TcxLookAndFeel::TcxLookAndFeel(TPersistent* owner) : TcxInterfacedPersistent(owner) {
    current_ = own_;
    paletteNotifier_ = std::make_unique<TcxSystemPaletteChangedNotifier>(false);
    // The callback captures this; the notifier is owned here and released first in the destructor.
    paletteNotifier_->OnSystemPaletteChanged = [this](TObject*) { SystemPaletteChanged(); };
    if (root) {
        root->AddListener(this);
        current_.Kind = ResolveKind();
        current_.NativeStyle = ResolveNativeStyle();
        current_.SkinName = ResolveSkinName();
        skinPainter_ = current_.NativeStyle ? nullptr : ResolveSkinPainter();
    }
    current_.Painter = GetPainterForThemeTypes(0);
}

TcxLookAndFeel::~TcxLookAndFeel() {
    paletteNotifier_.reset();
    // While this is set, NotifyChanged returns at once and RemoveListener leaves listeners_
    // untouched, so the loop below sees a stable list.
    destroying_ = true;
    // Listeners move back to the root and would leave the list: it stays put while they are told.
    const size_t count = listeners_.size();
    for (size_t i = 0; i < count && i < listeners_.size(); ++i)
        listeners_[i]->MasterDestroying(this);
    destroying_ = false;
    listeners_.clear();
    // For the root this is null.
    if (TcxLookAndFeel* master = GetEffectiveMaster()) master->RemoveListener(this);
    if (isRoot_) root = nullptr;
}

// Same rule as GetEffectiveMaster: the root inherits from nobody, and anything else from its
// master or, failing that, the root.
TcxLookAndFeel* TcxLookAndFeel::InheritedSource() const {
    if (isRoot_) return nullptr;
    return master_ ? master_ : root;
}

// Every Resolve method follows one rule. A value whose bit is in assignedValues_ comes from own_,
// otherwise from the source's current_, and with no source from a fixed default (lfUltraFlat,
// false, empty). Example: with only lfvKind assigned and a master whose NativeStyle is true, the
// result is the own Kind plus NativeStyle true.
TcxLookAndFeelKind TcxLookAndFeel::ResolveKind() const {
    if (assignedValues_ & LookAndFeelValue(lfvKind)) return own_.Kind;
    const TcxLookAndFeel* source = InheritedSource();
    return source ? source->current_.Kind : lfUltraFlat;
}

bool TcxLookAndFeel::ResolveNativeStyle() const {
    if (assignedValues_ & LookAndFeelValue(lfvNativeStyle)) return own_.NativeStyle;
    const TcxLookAndFeel* source = InheritedSource();
    return source ? source->current_.NativeStyle : false;
}

std::string TcxLookAndFeel::ResolveSkinName() const {
    if (assignedValues_ & LookAndFeelValue(lfvSkinName)) return own_.SkinName;
    const TcxLookAndFeel* source = InheritedSource();
    return source ? source->current_.SkinName : std::string();
}

// Follows the lfvSkinName bit. An assigned name is looked up, and an empty or unknown one yields
// null even if the source has a skin painter. An inherited one reuses the source's skinPainter_
// without a lookup.
TcxLookAndFeelPainterClass TcxLookAndFeel::ResolveSkinPainter() const {
    if (assignedValues_ & LookAndFeelValue(lfvSkinName)) {
        TcxLookAndFeelPainterClass painter = nullptr;
        return FindSkinPainter(own_.SkinName, painter) ? painter : nullptr;
    }
    const TcxLookAndFeel* source = InheritedSource();
    return source ? source->skinPainter_ : nullptr;
}

bool TcxLookAndFeel::FindSkinPainter(const std::string& name, TcxLookAndFeelPainterClass& painter) const {
    if (name.empty()) return false;
    return ExtendedStylePaintersList().FindPainterClass(name, painter);
}

// Native style wins only when themes can be used; otherwise a skin painter comes before the kind's
// painter. Example: NativeStyle false with a skin painter set returns the skin painter whatever
// Kind is.
TcxLookAndFeelPainterClass TcxLookAndFeel::GetPainterForThemeType(TThemedObjectKind kind) const {
    if (current_.NativeStyle && CanUseThemeFor(kind)) return WinXPPainter();
    if (skinPainter_) return skinPainter_;
    return PainterForKind(current_.Kind);
}

TcxLookAndFeelPainterClass TcxLookAndFeel::GetPainterForThemeTypes(TThemedObjectKinds kinds) const {
    if (current_.NativeStyle && CanUseThemesFor(kinds)) return WinXPPainter();
    if (skinPainter_) return skinPainter_;
    return PainterForKind(current_.Kind);
}

// A zero mask does nothing, not even re-resolving. Otherwise all three values are resolved again
// whatever bits are set.
void TcxLookAndFeel::NotifyChanged(TcxLookAndFeelValues changed) {
    if (changed == 0 || destroying_) return;
    current_.Kind = ResolveKind();
    current_.NativeStyle = ResolveNativeStyle();
    current_.SkinName = ResolveSkinName();
    // Cleared first so a native look-and-feel holds no skin painter, and falls back to the kind's
    // painter when themes cannot be used.
    skinPainter_ = nullptr;
    if (!current_.NativeStyle) skinPainter_ = ResolveSkinPainter();
    current_.Painter = GetPainterForThemeTypes(0);
    // A listener that leaves the list while it is told does not make the next one be skipped.
    for (size_t i = 0; i < listeners_.size();) {
        const size_t count = listeners_.size();
        listeners_[i]->MasterChanged(this, changed);
        if (listeners_.size() == count) ++i;
    }
    // Runs after every listener has been told.
    if (OnChanged) OnChanged(this, changed);
}

// The new resolved value is compared with the current one, so assigning the value already
// inherited sets the bit but sends no notice. Example: master Kind is lfFlat; SetKind(lfFlat)
// returns quietly, but later master kind changes no longer reach this one.
void TcxLookAndFeel::SetKind(TcxLookAndFeelKind value) {
    const TcxLookAndFeelKind before = current_.Kind;
    assignedValues_ |= LookAndFeelValue(lfvKind);
    own_.Kind = value;
    if (ResolveKind() != before) NotifyChanged(LookAndFeelValue(lfvKind));
}

void TcxLookAndFeel::SetNativeStyle(bool value) {
    const bool before = current_.NativeStyle;
    assignedValues_ |= LookAndFeelValue(lfvNativeStyle);
    own_.NativeStyle = value;
    if (ResolveNativeStyle() != before) NotifyChanged(LookAndFeelValue(lfvNativeStyle));
}

void TcxLookAndFeel::SetSkinName(const std::string& value) {
    const std::string before = current_.SkinName;
    assignedValues_ |= LookAndFeelValue(lfvSkinName);
    own_.SkinName = value;
    if (ResolveSkinName() != before) NotifyChanged(LookAndFeelValue(lfvSkinName));
}

// Only the flags change here; fields are reported only if their resolved value moved. Example: own
// Kind lfFlat, master lfStandard, clearing lfvKind gives changed = lfvKind.
void TcxLookAndFeel::SetAssignedValues(TcxLookAndFeelValues value) {
    if (value == assignedValues_) return;
    RememberState();
    assignedValues_ = value;
    ApplyStateChange();
}

// The painter is not kept; NotifyChanged picks it again.
void TcxLookAndFeel::RememberState() {
    previous_.Kind = current_.Kind;
    previous_.NativeStyle = current_.NativeStyle;
    previous_.SkinName = current_.SkinName;
}

void TcxLookAndFeel::ApplyStateChange() {
    TcxLookAndFeelValues changed = 0;
    if (ResolveKind() != previous_.Kind) changed |= LookAndFeelValue(lfvKind);
    if (ResolveNativeStyle() != previous_.NativeStyle) changed |= LookAndFeelValue(lfvNativeStyle);
    if (ResolveSkinName() != previous_.SkinName) changed |= LookAndFeelValue(lfvSkinName);
    NotifyChanged(changed);
}

TcxLookAndFeel* TcxLookAndFeel::GetEffectiveMaster() const {
    if (isRoot_) return nullptr;
    return master_ ? master_ : root;
}

// A null master makes a non-root follow the root. Passing the root while master_ is null is a
// no-op, so master_ stays null. The cycle walk follows master_ links only and ends at the root,
// whose master_ is null.
void TcxLookAndFeel::SetMaster(TcxLookAndFeel* master) {
    if (isRoot_ || master == this || master == GetEffectiveMaster()) return;
    // A master that follows this look-and-feel would pass every change round the circle for ever.
    for (const TcxLookAndFeel* m = master; m; m = m->master_)
        if (m == this) throw EInvalidOperation("A look-and-feel cannot take as master one that follows it");
    // The snapshot is taken before moving, so ApplyStateChange reports what differs against the
    // new master.
    RememberState();
    if (TcxLookAndFeel* old = GetEffectiveMaster()) old->RemoveListener(this);
    master_ = master;
    if (TcxLookAndFeel* now = GetEffectiveMaster()) now->AddListener(this);
    ApplyStateChange();
}

// Bits assigned here are masked out, since those values do not follow the master. If all are
// masked, nothing happens.
void TcxLookAndFeel::HandleMasterChange(TcxLookAndFeel*, TcxLookAndFeelValues changed) {
    NotifyChanged(TcxLookAndFeelValues(changed & ~assignedValues_));
}

// Reported as a native-style change so the painter is picked again and listeners are told, though
// the flag is unchanged.
void TcxLookAndFeel::SystemPaletteChanged() {
    NotifyChanged(LookAndFeelValue(lfvNativeStyle));
}

namespace {

// Every control's look-and-feel joins the root one and then its control's: a class check is far cheaper
// than a cross-cast through the whole class tree.
bool IsController(IcxLookAndFeelListener* listener) {
    // A listener without an object never counts as a controller.
    const TObject* object = listener->GetListenerObject();
    return object && object->InheritsFrom(TcxLookAndFeelController::StaticClass());
}

} // namespace

void TcxLookAndFeel::AddListener(IcxLookAndFeelListener* listener) {
    if (!listener) return;
    // Only the root takes controllers, and duplicates are ignored, so none is counted twice.
    const bool controller = IsController(listener);
    if (controller && !isRoot_) return;
    if (std::find(listeners_.begin(), listeners_.end(), listener) != listeners_.end()) return;
    listeners_.push_back(listener);
    if (controller) ++controllerCount;
}

void TcxLookAndFeel::RemoveListener(IcxLookAndFeelListener* listener) {
    // Each listener is there once; a look-and-feel leaves the root one soon after joining it, near the end.
    const auto found = std::find(listeners_.rbegin(), listeners_.rend(), listener);
    if (found == listeners_.rend()) return;
    const bool controller = IsController(listener);
    // next(found).base() gives the forward iterator of the same element. During destruction the
    // entry stays, but the count still drops.
    if (!destroying_) listeners_.erase(std::next(found).base());
    if (controller && isRoot_ && --controllerCount == 0) ResetAssignedValues();
}

void TcxLookAndFeel::AssignFrom(TPersistent* source) {
    // Anything other than a look-and-feel goes to the base Assign.
    auto* other = dynamic_cast<TcxLookAndFeel*>(source);
    if (!other) {
        TPersistent::Assign(source);
        return;
    }
    RememberState();
    own_ = other->own_;
    own_.Painter = nullptr;
    assignedValues_ = other->assignedValues_;
    // Copying the root gives a null master, which again means following the root.
    SetMaster(other->GetEffectiveMaster());
    ApplyStateChange();
}

// ---- the controller ----

TcxLookAndFeelController::TcxLookAndFeelController(TComponent* owner) : TComponent(owner) {
    // Only a controller made while a root exists is registered and counted.
    if (root) root->AddListener(this);
}

TcxLookAndFeelController::~TcxLookAndFeelController() {
    if (root) root->RemoveListener(this);
}

// Without a root, the getters return the Resolve defaults and the setters do nothing.
TcxLookAndFeelKind TcxLookAndFeelController::GetKind() const {
    return root ? root->GetKind() : lfUltraFlat;
}
void TcxLookAndFeelController::SetKind(TcxLookAndFeelKind value) {
    if (root) root->SetKind(value);
}
bool TcxLookAndFeelController::GetNativeStyle() const {
    return root && root->GetNativeStyle();
}
void TcxLookAndFeelController::SetNativeStyle(bool value) {
    if (root) root->SetNativeStyle(value);
}
std::string TcxLookAndFeelController::GetSkinName() const {
    return root ? root->GetSkinName() : std::string();
}
void TcxLookAndFeelController::SetSkinName(const std::string& value) {
    if (root) root->SetSkinName(value);
}

// ---- the root ----

TcxLookAndFeel* GetRootLookAndFeel() {
    return root;
}

int LookAndFeelControllerCount() {
    return controllerCount;
}

void InitializeLookAndFeel() {
    // A second call keeps the existing root.
    if (root) return;
    auto* created = new TcxLookAndFeel(nullptr); // made while no root exists: it follows nobody
    // Set after construction, so the constructor ran with no root to join.
    created->isRoot_ = true;
    root = created;
}

void FinalizeLookAndFeel() {
    // Deleting a null root does nothing when initialization never ran. The count is zeroed
    // whatever controllers remain.
    delete root; // its destructor clears the global
    controllerCount = 0;
}

} // namespace zorvy
