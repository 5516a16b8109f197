// The image editor: its settings, the picture as the value, clipboard, keys, context menu, dialogs
// and registration.
#include "controls/editors/image/ImageEdit.h"

#include "controls/editors/framework/EditRepository.h"
#include "controls/editors/image/ImageViewInfo.h"
#include "controls/foundation/scrollbars/ControlScrollBar.h"
#include "platform/classlib/dialogs/FileDialogs.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/ImageCodecs.h"
#include "platform/rtl/Filer.h"
#include "platform/rtl/ResourceStrings.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/win/SystemInfo.h"
#include "platform/win/VirtualKeys.h"

namespace zorvy {

// Implements a picture editor whose edit value is the picture saved to a byte string, or null when
// there is no picture. Properties hold display options, the graphic class, events and the
// popup-menu layout. The control owns a TPicture whose OnChange handler, PictureChanged, turns
// each picture change into a stored edit value, except while StoreEditValue is loading the value
// itself (settingValue_). Bytes that cannot be decoded stay the value unchanged. Clipboard
// actions, keys, the context menu and load dialogs change the picture, and scrolling tracks
// topLeft_, which is kept in sync with the scroll bars.
ZORVY_RESOURCESTRING(scxSEditRepositoryImageItem, "Image|Represents an image editor");
ZORVY_RESOURCESTRING(scxSMenuItemCaptionCut, "Cu&t");
ZORVY_RESOURCESTRING(scxSMenuItemCaptionCopy, "&Copy");
ZORVY_RESOURCESTRING(scxSMenuItemCaptionPaste, "&Paste");
ZORVY_RESOURCESTRING(scxSMenuItemCaptionDelete, "&Delete");
ZORVY_RESOURCESTRING(scxSMenuItemCaptionLoad, "&Load...");
ZORVY_RESOURCESTRING(scxSMenuItemCaptionSave, "Save &As...");

// ---- menu layout ----

void TcxPopupMenuLayout::Assign(TPersistent* source) {
    auto* other = dynamic_cast<TcxPopupMenuLayout*>(source);
    // A source that is not a menu layout goes to TPersistent::Assign.
    if (!other) return TPersistent::Assign(source);
    MenuItems = other->MenuItems;
    CustomMenuItemCaption = other->CustomMenuItemCaption;
    // The source's glyph_ is read directly, so the copy does not create an empty glyph on the
    // source; a source without one clears ours.
    SetCustomMenuItemGlyph(other->glyph_ ? other->glyph_.get() : nullptr);
}

TBitmap* TcxPopupMenuLayout::GetCustomMenuItemGlyph() {
    // The glyph bitmap is created on first read, so the getter never returns null.
    if (!glyph_) glyph_ = std::make_unique<TBitmap>();
    return glyph_.get();
}

void TcxPopupMenuLayout::SetCustomMenuItemGlyph(TBitmap* value) {
    // A null value frees the glyph instead of copying into it.
    if (!value) return glyph_.reset();
    GetCustomMenuItemGlyph()->Assign(value);
}

// ---- settings ----

TcxCustomImageProperties::TcxCustomImageProperties(TPersistent* owner)
    : TcxCustomEditProperties(owner), graphicClass_(GetDefaultGraphicClass()),
      popupMenuLayout_(std::make_unique<TcxPopupMenuLayout>()) {}

// Returns the first registered graphic class, or null when none is registered.
const TMetaClass* TcxCustomImageProperties::GetDefaultGraphicClass() {
    const auto& classes = GetRegisteredGraphicClasses();
    return classes.empty() ? nullptr : classes.front();
}

void TcxCustomImageProperties::Assign(TPersistent* source) {
    auto* other = dynamic_cast<TcxCustomImageProperties*>(source);
    if (!other) return TcxCustomEditProperties::Assign(source);
    BeginChanges();
    TcxCustomEditProperties::Assign(source);
    SetCaption(other->caption_);
    SetCenter(other->center_);
    SetCustomFilter(other->customFilter_);
    SetGraphicClass(other->graphicClass_);
    SetGraphicTransparency(other->graphicTransparency_);
    popupMenuLayout_->Assign(other->popupMenuLayout_.get());
    SetShowFocusRect(other->showFocusRect_);
    SetStretch(other->stretch_);
    // The event handlers are copied too, so both property objects then call the same handlers.
    OnAssignPicture = other->OnAssignPicture;
    OnCustomClick = other->OnCustomClick;
    OnGetGraphicClass = other->OnGetGraphicClass;
    EndChanges();
}

void TcxCustomImageProperties::SetCaption(const std::string& value) {
    if (value == caption_) return;
    caption_ = value;
    Changed();
}

void TcxCustomImageProperties::SetCenter(bool value) {
    if (value == center_) return;
    center_ = value;
    Changed();
}

void TcxCustomImageProperties::SetCustomFilter(const std::string& value) {
    if (value == customFilter_) return;
    customFilter_ = value;
    Changed();
}

void TcxCustomImageProperties::SetGraphicClassName(const std::string& value) {
    // An empty name clears the class, while an unknown name leaves the class unchanged.
    if (value.empty()) return SetGraphicClass(nullptr);
    if (const TMetaClass* found = FindGraphicClassByName(value)) SetGraphicClass(found);
}

void TcxCustomImageProperties::SetGraphicClass(const TMetaClass* value) {
    if (value == graphicClass_) return;
    graphicClass_ = value;
    Changed();
}

void TcxCustomImageProperties::SetGraphicTransparency(TcxImageTransparency value) {
    if (value == graphicTransparency_) return;
    graphicTransparency_ = value;
    Changed();
}

void TcxCustomImageProperties::SetShowFocusRect(bool value) {
    if (value == showFocusRect_) return;
    showFocusRect_ = value;
    Changed();
}

void TcxCustomImageProperties::SetStretch(bool value) {
    if (value == stretch_) return;
    stretch_ = value;
    Changed();
}

const TMetaClass* TcxCustomImageProperties::GetGraphicClass(TObject* item, int recordIndex, bool pasting) {
    // A configured class wins. Without one, pasting falls back to TBitmap and loading gets null.
    // OnGetGraphicClass may still replace the result in either case.
    const TMetaClass* result = graphicClass_ ? graphicClass_ : pasting ? TBitmap::StaticClass() : nullptr;
    if (OnGetGraphicClass) OnGetGraphicClass(item, recordIndex, pasting, result);
    return result;
}

void TcxCustomImageProperties::FormatDisplayText(const Variant& value, std::string& text, bool) {
    // The text is the Caption for any non-null value and empty for null; the picture's content
    // plays no part.
    text = value.IsNull() ? std::string() : caption_;
}

void TcxCustomImageProperties::VerifyDisplayValue(Variant&, std::string&, TcxCustomEdit* edit, bool&) {
    auto* image = dynamic_cast<TcxCustomImage*>(edit);
    if (!image) return;
    // The weak link detects an assign handler destroying the editor. The value lock is released
    // only if the editor still exists, and the remaining steps are skipped once it is gone.
    TWeakLink<TcxCustomImage> self(image);
    image->CountValueLock(true);
    TScopeGuard unlock{[&] {
        if (self) self->CountValueLock(false);
    }};
    // The editor's own handler runs first, then the handler of its repository item's properties.
    if (OnAssignPicture) OnAssignPicture(image, image->GetPicture());
    if (self && image->GetRepositoryItem()) {
        auto* shared = dynamic_cast<TcxCustomImageProperties*>(image->GetRepositoryItem()->GetProperties());
        if (shared && shared->OnAssignPicture) shared->OnAssignPicture(image, image->GetPicture());
    }
    if (!self) return;
    // The modified flags are saved, cleared around RequestEditing, and restored only if the editor
    // survived.
    image->PushModifiedFlags();
    image->SetEditModified(false);
    image->RequestEditing();
    if (self) image->PopModifiedFlags();
}

const TMetaClass* TcxCustomImageProperties::GetEditControlClass() const {
    return TcxImage::StaticClass();
}

TcxCustomEdit* TcxCustomImageProperties::CreateEditControl(bool inplace) const {
    return new TcxImage(nullptr, inplace, ClassType());
}

TcxCustomEditViewData* TcxCustomImageProperties::MakeViewData(TcxCustomEditStyle* style, bool isInplace, bool) {
    return new TcxImageViewData(this, style, isInplace);
}

TcxCustomEditViewInfoClass TcxCustomImageProperties::GetViewInfoClass() const {
    return TcxImageViewInfo::StaticClass();
}

void TcxCustomImageProperties::DefineProperties(TFiler* filer) {
    TcxCustomEditProperties::DefineProperties(filer);
    // The boolean is written only when the class is null (the last argument). On reading, true
    // resets the class to null, which would otherwise keep the default the constructor took from
    // GetDefaultGraphicClass.
    filer->DefineProperty(
        "IsGraphicClassNameEmpty",
        [this](TReader& reader) {
            if (reader.ReadBoolean()) SetGraphicClass(nullptr);
        },
        [](TWriter& writer) { writer.WriteBoolean(true); }, graphicClass_ == nullptr);
}

// ---- the control ----

TcxCustomImage::TcxCustomImage(TComponent* owner, bool inplace, const TMetaClass* propertiesClass)
    : TcxCustomEdit(owner, inplace, propertiesClass), picture_(std::make_unique<TPicture>()) {
    RecreateStylesAndViewInfo();
    // Every picture change is routed to PictureChanged; the destructor clears the handler so the
    // picture's teardown cannot call back into the editor.
    picture_->OnChange = [this](TObject* sender) { PictureChanged(sender); };
    SetAutoSize(false);
    SetBounds(GetLeft(), GetTop(), 140, 100);
    // The control made no bars while it did not know it was an image editor.
    RebuildScrollBars();
}

TcxCustomImage::~TcxCustomImage() {
    picture_->OnChange = nullptr;
}

// Runs f marked as a user change. The guard restores the marking afterwards, even if f throws.
template <class F> void TcxCustomImage::AsUser(F f) {
    const bool was = IsUserChange();
    BeginUserChange();
    TScopeGuard restore{[&] { was ? BeginUserChange() : EndUserChange(); }};
    f();
}

Variant TcxCustomImage::GetPictureValue() {
    // Undecodable bytes are returned exactly as stored, so they survive a round trip through the
    // editor.
    if (unreadable_) return unreadableValue_;
    TGraphic* graphic = picture_->GetGraphic();
    // A missing or empty graphic gives null.
    if (!graphic || graphic->Empty()) return Variant::Null();
    std::string bytes;
    SavePictureToString(*picture_, bytes);
    return Variant::FromBytes(std::move(bytes));
}

void TcxCustomImage::StoreEditValue(const Variant& value) {
    // settingValue_ tells PictureChanged that this load comes from the value itself, so it neither
    // stores a value nor notifies.
    settingValue_ = true;
    TScopeGuard clear{[&] { settingValue_ = false; }};
    unreadable_ = false;
    unreadableValue_ = Variant();
    const TcxPictureLoadResult result = LoadPictureFromValue(*picture_, GetGraphicClass(false), value);
    if (result == TcxPictureLoadResult::Unreadable) {
        // The stored bytes stay the value: an editor that cannot show them must not replace them.
        unreadable_ = true;
        unreadableValue_ = value;
    }
    // A readable value is stored as the picture saved again, not as the given bytes. Loading a
    // value also clears the modified flag.
    TcxCustomEdit::StoreEditValue(unreadable_ ? value : GetPictureValue());
    SetEditModified(false);
    Invalidate();
}

void TcxCustomImage::PictureChanged(TObject*) {
    TWeakLink<TcxCustomImage> self(this);
    {
        auto hold = HoldEditChangeEvents(this, true);
        TcxCustomImageProperties* p = GetImageProperties();
        TGraphic* graphic = picture_->GetGraphic();
        // Unless transparency is gtDefault, it is forced on a non-empty graphic. The graphic's own
        // OnChange is detached meanwhile, so setting transparency does not fire it.
        if (p->GetGraphicTransparency() != gtDefault && graphic && !graphic->Empty()) {
            const TNotifyEvent handler = graphic->OnChange;
            graphic->OnChange = nullptr;
            graphic->SetTransparent(p->GetGraphicTransparency() == gtTransparent);
            graphic->OnChange = handler;
        }
        if (!settingValue_) {
            // A picture the user gives replaces an unreadable stored one.
            unreadable_ = false;
            unreadableValue_ = Variant();
            if (IsUserChange()) SetChangedSinceEnter(true);
            TcxCustomEdit::StoreEditValue(GetPictureValue());
            // Storing the value or notifying may destroy the editor, so each later step checks the
            // weak link first.
            if (!self) return;
            NotifyChanged();
        }
        if (!self) return;
        // ImmediatePost posts right away when input is pending and valid, whether the change came
        // from the user or from the value.
        if (p->ImmediatePost && HasPendingInput() && ValidateInput(true)) PostEditValue(false);
    }
    if (!self) return;
    // A new picture scrolls back to the origin, except while loading.
    if (!HasState(csLoading)) ResetScrollPosition();
    PlaceInnerControl();
    RecalculateScrollBars();
    Invalidate();
}

// ---- scrolling ----

namespace {
// Pixels moved per scroll line; the bars are also given this value as their line size.
constexpr int PictureScrollStep = 8;
}

TRect TcxCustomImage::GetContentBounds() const {
    TRect r = TcxCustomEdit::GetContentBounds();
    // The bar thickness is taken off but never below zero size: with Top 0, Bottom 10 and a bar 17
    // high, Bottom becomes 0.
    if (HorzScrollBarShown()) r.Bottom = std::max(r.Top, r.Bottom - GetHScrollBar()->GetHeight());
    if (VertScrollBarShown()) r.Right = std::max(r.Left, r.Right - GetVScrollBar()->GetWidth());
    return r;
}

void TcxCustomImage::ComputeScrollBarParams() {
    if (IsInplace() || GetAutoSize()) return;
    const TRect content = GetContentBounds();
    TGraphic* graphic = picture_->GetGraphic();
    TcxCustomImageProperties* p = GetImageProperties();
    // Nothing to scroll: the bars stay hidden.
    if (IsRectEmpty(content) || !graphic || graphic->Empty() || p->GetCenter() || p->GetStretch()) return;
    const int width = picture_->GetWidth(), height = picture_->GetHeight();
    // The range covers the picture, the page is the visible content, and the position is clamped
    // to the last page: a 500-wide picture in 200-wide content allows positions 0 to 300.
    SetScrollBarInfo(sbHorizontal, 0, width - 1, PictureScrollStep, content.Width(),
                     std::clamp(topLeft_.X, 0, std::max(0, width - content.Width())), true, true);
    SetScrollBarInfo(sbVertical, 0, height - 1, PictureScrollStep, content.Height(),
                     std::clamp(topLeft_.Y, 0, std::max(0, height - content.Height())), true, true);
}

void TcxCustomImage::ScrollContent(TScrollBarKind kind, TScrollCode code, int& pos) {
    TcxControlScrollBar* bar = kind == sbHorizontal ? GetHScrollBar() : GetVScrollBar();
    if (!bar) return;
    // A line is a step from where the picture is now, whoever asks (a bar brings a moved position).
    const int now = kind == sbHorizontal ? topLeft_.X : topLeft_.Y;
    // Line steps start from topLeft_. Any other code keeps the pos it was given.
    if (code == scLineUp) pos = now - PictureScrollStep;
    if (code == scLineDown) pos = now + PictureScrollStep;
    const TRect content = GetContentBounds();
    const int size = kind == sbHorizontal ? picture_->GetWidth() : picture_->GetHeight();
    const int page = kind == sbHorizontal ? content.Width() : content.Height();
    // Never past the last page.
    pos = std::max(0, std::min(pos, size - page));
    bar->SetPosition(pos);
    // The position is read back from the bar, so the caller gets the bar's own value.
    pos = bar->GetPosition();
    SyncTopLeft();
}

void TcxCustomImage::RecalculateScrollBars() {
    TcxCustomEdit::RecalculateScrollBars();
    SyncTopLeft();
}

void TcxCustomImage::SyncTopLeft() {
    // Nothing happens without scroll bars, without a horizontal bar, or during destruction. A
    // hidden bar counts as offset 0, and only a real change updates the view info and repaints.
    if (!UsesScrollBars() || !GetHScrollBar() || IsDestroying()) return;
    const TPoint offset{HorzScrollBarShown() ? GetHScrollBar()->GetPosition() : 0,
                        VertScrollBarShown() ? GetVScrollBar()->GetPosition() : 0};
    if (offset == topLeft_) return;
    topLeft_ = offset;
    RefreshMouseState(false);
    if (auto* vi = dynamic_cast<TcxImageViewInfo*>(GetEditViewInfo())) vi->TopLeft = topLeft_;
    Invalidate();
}

void TcxCustomImage::ResetScrollPosition() {
    if (GetHScrollBar()) GetHScrollBar()->SetPosition(0);
    if (GetVScrollBar()) GetVScrollBar()->SetPosition(0);
    topLeft_ = {};
    // The reset does not repaint; callers such as PictureChanged invalidate afterwards.
    if (auto* vi = dynamic_cast<TcxImageViewInfo*>(GetEditViewInfo())) vi->TopLeft = topLeft_;
}

bool TcxCustomImage::AutoSizeInEffect() const {
    TGraphic* graphic = picture_->GetGraphic();
    // Auto size applies only when there is a non-empty picture to size to.
    return TcxCustomEdit::AutoSizeInEffect() && graphic && !graphic->Empty();
}

void TcxCustomImage::ApplyPropertiesChange(TcxCustomEditProperties* properties) {
    // Property changes during loading are ignored.
    if (HasState(csLoading)) return;
    TcxCustomEdit::ApplyPropertiesChange(properties);
    // Centring or stretching ends the scrolling, and turning them off may start it.
    RecalculateScrollBars();
    Invalidate();
}

void TcxCustomImage::ClearValue() {
    // Clearing needs RequestEditing to succeed. Removing the graphic fires the picture's OnChange,
    // which stores the null value.
    if (RequestEditing()) picture_->SetGraphic(nullptr);
}

void TcxCustomImage::CopyToClipboard() {
    TGraphic* graphic = picture_->GetGraphic();
    if (!graphic || graphic->Empty()) return;
    // A PNG is placed on the clipboard through its bitmap form. Other graphics are first assigned
    // into a temporary bitmap.
    if (auto* png = dynamic_cast<TdxPNGImage*>(graphic)) {
        SetClipboardImage(png->GetAsBitmap()->GetHandle());
        return;
    }
    TBitmap bitmap;
    bitmap.Assign(graphic);
    SetClipboardImage(bitmap.GetHandle());
}

void TcxCustomImage::CutToClipboard() {
    CopyToClipboard();
    ClearValue();
}

bool TcxCustomImage::CanPasteFromClipboard() {
    // Editors fixed to the icon class never paste.
    if (GetImageProperties()->GetGraphicClassRef() == TIcon::StaticClass()) return false;
    HBITMAP image = GetClipboardImage();
    if (!image) return false;
    // The fetched handle only proves an image exists and is deleted; PasteFromClipboard fetches
    // the image again.
    DeleteObject(image);
    return true;
}

void TcxCustomImage::PasteFromClipboard() {
    if (!CanPasteFromClipboard() || !RequestEditing()) return;
    HBITMAP image = GetClipboardImage();
    if (!image) return;
    TBitmap bitmap;
    bitmap.SetHandle(image);
    const TMetaClass* kind = GetGraphicClass(true);
    // PNG and bitmap targets receive the clipboard bitmap converted. Any other class drops its
    // instance and takes the clipboard bitmap itself.
    std::unique_ptr<TGraphic> graphic(CreateInstance<TGraphic>(kind ? kind : TBitmap::StaticClass()));
    if (auto* png = dynamic_cast<TdxPNGImage*>(graphic.get()))
        png->Assign(&bitmap);
    else if (auto* asBitmap = dynamic_cast<TBitmap*>(graphic.get()))
        asBitmap->Assign(&bitmap);
    else
        return picture_->SetGraphic(&bitmap);
    picture_->SetGraphic(graphic.get());
}

void TcxCustomImage::CustomClick() {
    TWeakLink<TcxCustomImage> self(this);
    auto* own = static_cast<TcxCustomImageProperties*>(GetProperties());
    if (own->OnCustomClick) own->OnCustomClick(this);
    // The weak link stops the repository item's handler from running if the editor's own handler
    // destroyed the editor.
    if (!self || !GetRepositoryItem()) return;
    auto* shared = dynamic_cast<TcxCustomImageProperties*>(GetRepositoryItem()->GetProperties());
    if (shared && shared->OnCustomClick) shared->OnCustomClick(this);
}

const TMetaClass* TcxCustomImage::GetGraphicClass(bool pasting) {
    TcxCustomImageProperties* p = GetImageProperties();
    // In place, the properties decide, including their OnGetGraphicClass. Standalone, the
    // control's own OnGetGraphicClass gets the last word.
    if (IsInplace()) return p->GetGraphicClass(nullptr, -1, pasting);
    const TMetaClass* result = p->GetGraphicClassRef() ? p->GetGraphicClassRef()
                               : pasting              ? TBitmap::StaticClass()
                                                      : nullptr;
    if (OnGetGraphicClass) OnGetGraphicClass(this, pasting, result);
    return result;
}

void TcxCustomImage::LoadPicture() {
    if (!IsValueChangeAllowed()) return;
    TcxCustomImageProperties* p = GetImageProperties();
    TOpenPictureDialog dialog(nullptr);
    // An empty custom filter falls back to the standard graphic filter.
    dialog.Filter = p->GetCustomFilter().empty() ? TPicture::GraphicFilter() : p->GetCustomFilter();
    dialogOpen_ = true;
    bool chosen = false;
    {
        // The guard clears dialogOpen_ even if Execute throws.
        TScopeGuard clearDialogOpen{[&] { dialogOpen_ = false; }};
        chosen = dialog.Execute();
    }
    if (chosen && RequestEditing()) {
        const std::vector<std::uint8_t> bytes = ReadImageFileBytes(dialog.FileName);
        const TMetaClass* kind = GetGraphicClass(false);
        // Without a configured class, the file is decoded into a PNG instance.
        std::unique_ptr<TGraphic> graphic(CreateInstance<TGraphic>(kind ? kind : TdxPNGImage::StaticClass()));
        LoadGraphicFromBytes(*graphic, bytes);
        picture_->SetGraphic(graphic.get());
        FireClosePopup(4);
        return;
    }
    FireClosePopup(3);
}

void TcxCustomImage::SavePicture() {
    TGraphic* graphic = picture_->GetGraphic();
    if (!graphic || graphic->Empty()) return;
    TSavePictureDialog dialog(nullptr);
    const std::string custom = GetImageProperties()->GetCustomFilter();
    dialog.Filter = custom.empty() ? TPicture::GraphicFilter() : custom;
    // The default extension follows the graphic's type, with bmp for anything else.
    dialog.DefaultExt = dynamic_cast<TdxPNGImage*>(graphic)   ? "png"
                        : dynamic_cast<TJPEGImage*>(graphic) ? "jpg"
                        : dynamic_cast<TIcon*>(graphic)      ? "ico"
                                                             : "bmp";
    if (!dialog.Execute()) return;
    // An encoder that fails is reported here, where the picture is saved.
    WriteImageFileBytes(dialog.FileName, SaveGraphicToBytes(*graphic));
}

void TcxCustomImage::RunMenuCommand(TcxPopupMenuItem command) {
    // Menu commands run as user changes.
    AsUser([&] {
        switch (command) {
        case pmiCut: CutToClipboard(); break;
        case pmiCopy: CopyToClipboard(); break;
        case pmiPaste: PasteFromClipboard(); break;
        case pmiDelete: ClearValue(); break;
        case pmiLoad: LoadPicture(); break;
        case pmiSave: SavePicture(); break;
        case pmiCustom: CustomClick(); break;
        }
    });
}

void TcxCustomImage::MenuItemClick(TObject* sender) {
    // The item's tag carries the command, as set up in UpdatePopupMenu.
    if (auto* item = dynamic_cast<TMenuItem*>(sender)) RunMenuCommand(TcxPopupMenuItem(item->GetTag()));
}

TPopupMenu* TcxCustomImage::UpdatePopupMenu() {
    if (!menu_) {
        menu_ = std::make_unique<TPopupMenu>(nullptr);
        // The menu is built once and reused. Entries tagged -1 are separators, and each standard
        // command uses its tag as its image index.
        const int tags[] = {pmiCut, pmiCopy, pmiPaste, pmiDelete, -1, pmiLoad, pmiSave, -1, pmiCustom};
        for (int tag : tags) {
            auto* item = new TMenuItem(menu_.get());
            item->SetTag(tag);
            if (tag < 0) item->Caption = "-";
            item->ImageIndex = tag < 0 || tag == pmiCustom ? -1 : tag;
            item->OnClick = [this](TObject* sender) { MenuItemClick(sender); };
            menu_->GetItems()->Add(item);
        }
    }
    TcxCustomImageProperties* p = GetImageProperties();
    const TcxPopupMenuItems shown = p->GetPopupMenuLayout()->MenuItems;
    auto has = [&](TcxPopupMenuItem c) { return (shown & PopupMenuItemBit(c)) != 0; };
    const TResourceString* const captions[] = {&scxSMenuItemCaptionCut,    &scxSMenuItemCaptionCopy, &scxSMenuItemCaptionPaste,
                                    &scxSMenuItemCaptionDelete, &scxSMenuItemCaptionLoad, &scxSMenuItemCaptionSave};
    TGraphic* graphic = picture_->GetGraphic();
    const bool mayChange = IsValueChangeAllowed();
    const bool empty = !graphic || graphic->Empty();
    const bool icon = p->GetGraphicClassRef() == TIcon::StaticClass();
    TMenuItem* items = menu_->GetItems();
    for (int i = 0; i < items->GetCount(); ++i) {
        TMenuItem* item = items->GetItem(i);
        const int tag = static_cast<int>(item->GetTag());
        if (tag < 0) {
            // The separator at position 4 shows with Load or Save, the other separator with the
            // custom item.
            item->Visible = i == 4 ? has(pmiLoad) || has(pmiSave) : has(pmiCustom);
            continue;
        }
        const auto command = TcxPopupMenuItem(tag);
        item->Visible = has(command);
        if (command == pmiCustom)
            item->Caption = p->GetPopupMenuLayout()->CustomMenuItemCaption;
        else
            item->Caption = ResolveResourceString(*captions[command]);
        switch (command) {
        // Icons can be neither cut nor copied, and deleting needs a picture and permission to
        // change it.
        case pmiCut: item->Enabled = mayChange && !empty && !icon; break;
        case pmiCopy: item->Enabled = !empty && !icon; break;
        case pmiPaste: item->Enabled = mayChange && CanPasteFromClipboard(); break;
        case pmiDelete: item->Enabled = mayChange && !empty; break;
        case pmiLoad: item->Enabled = mayChange; break;
        case pmiSave: item->Enabled = !empty; break;
        case pmiCustom: item->Enabled = true; break;
        }
    }
    return menu_.get();
}

void TcxCustomImage::DoContextPopup(TPoint mousePos, bool& handled) {
    // An assigned popup menu, or a layout with no items, leaves the context menu to the base
    // class.
    if (GetPopupMenu() || GetImageProperties()->GetPopupMenuLayout()->MenuItems == 0)
        return TcxCustomEdit::DoContextPopup(mousePos, handled);
    handled = true;
    // The position (-1,-1) is replaced by (10,10) in client coordinates before being converted to
    // screen coordinates.
    if (mousePos.X == -1 && mousePos.Y == -1) mousePos = {10, 10};
    TPopupMenu* menu = UpdatePopupMenu();
    const TPoint screen = ClientToScreen(mousePos);
    menu->Popup(screen.X, screen.Y);
}

void TcxCustomImage::KeyDown(std::uint16_t& key, TShiftState shift) {
    TWeakLink<TcxCustomImage> self(this);
    TcxCustomEdit::KeyDown(key, shift);
    if (!self || key == 0) return;
    // Only Shift, Ctrl and Alt are compared, and exactly, so for example Ctrl+Shift+Insert does
    // nothing here.
    const TShiftState mods = shift & (ssShift | ssCtrl | ssAlt);
    AsUser([&] {
        if (key == VK_INSERT && mods == ssShift)
            PasteFromClipboard();
        else if (key == VK_INSERT && mods == ssCtrl)
            CopyToClipboard();
        else if (key == VK_DELETE && mods == ssShift)
            CutToClipboard();
    });
}

void TcxCustomImage::KeyPress(char32_t& key) {
    TWeakLink<TcxCustomImage> self(this);
    TcxCustomEdit::KeyPress(key);
    if (!self) return;
    AsUser([&] {
        // Character codes 3, 22 and 24 copy, paste and cut once the base KeyPress has seen the
        // key.
        if (key == 3)
            CopyToClipboard();
        else if (key == 22)
            PasteFromClipboard();
        else if (key == 24)
            CutToClipboard();
    });
}

// ---- registration ----

namespace {
int imageUnitCounter = 0;
}

void InitializeImageUnit() {
    // Only the first call registers; FinalizeImageUnit only decrements the counter, never going
    // below 0.
    if (imageUnitCounter++ != 0) return;
    GetEditPropertiesRegistry()->AddClass(TcxImageProperties::StaticClass(),
                                          ResolveResourceString(scxSEditRepositoryImageItem));
}

void FinalizeImageUnit() {
    if (imageUnitCounter > 0) --imageUnitCounter;
}

} // namespace zorvy
