// The blob editor's settings, display texts, popup content and buttons, and registration.
#include "controls/editors/blob/BlobEdit.h"

#include "controls/editors/blob/BlobEditViewInfo.h"
#include "controls/editors/framework/EditRepository.h"
#include "controls/editors/image/ImageViewInfo.h"
#include "platform/rtl/Encoding.h"
#include "platform/rtl/Filer.h"
#include "platform/rtl/ResourceStrings.h"
#include "platform/win/VirtualKeys.h"

namespace zorvy {

ZORVY_RESOURCESTRING(scxSEditRepositoryBlobItem, "BlobEdit|Represents the BLOB editor");
ZORVY_RESOURCESTRING(scxSBlobMemoEmpty, "(memo)");
ZORVY_RESOURCESTRING(scxSBlobMemo, "(MEMO)");
ZORVY_RESOURCESTRING(scxSBlobPictureEmpty, "(picture)");
ZORVY_RESOURCESTRING(scxSBlobPicture, "(PICTURE)");
ZORVY_RESOURCESTRING(scxSBlobButtonOK, "&OK");
ZORVY_RESOURCESTRING(scxSBlobButtonCancel, "&Cancel");
ZORVY_RESOURCESTRING(scxSBlobButtonClose, "&Close");

// ---- settings ----

TcxCustomBlobEditProperties::TcxCustomBlobEditProperties(TPersistent* owner)
    : TcxCustomPopupEditProperties(owner), pictureGraphicClass_(TcxCustomImageProperties::GetDefaultGraphicClass()) {
    // The popup opens as soon as the button is pressed, and the popup starts at 250 by 200 and
    // cannot be shrunk below 160 by 140.
    ImmediatePopup = true;
    SetPopupMinWidth(160);
    SetPopupMinHeight(140);
    SetPopupWidth(250);
    SetPopupHeight(200);
    // The first button starts as an ellipsis; SetBlobEditKind switches it to a drop-down arrow for
    // the memo and picture kinds.
    if (GetButtons()->GetCount() > 0) GetButtons()->ButtonAt(0)->SetKind(bkEllipsis);
}

void TcxCustomBlobEditProperties::Assign(TPersistent* source) {
    auto* other = dynamic_cast<TcxCustomBlobEditProperties*>(source);
    // Sources of other classes get only the base class's assignment.
    if (!other) return TcxCustomPopupEditProperties::Assign(source);
    BeginChanges();
    TcxCustomPopupEditProperties::Assign(source);
    AlwaysSaveData = other->AlwaysSaveData;
    // The kind and paint style go through their setters, so the first button's kind follows the
    // copied kind.
    SetBlobEditKind(other->blobEditKind_);
    SetBlobPaintStyle(other->blobPaintStyle_);
    MemoAutoReplace = other->MemoAutoReplace;
    MemoWantReturns = other->MemoWantReturns;
    MemoWantTabs = other->MemoWantTabs;
    MemoOEMConvert = other->MemoOEMConvert;
    MemoWordWrap = other->MemoWordWrap;
    MemoMaxLength = other->MemoMaxLength;
    MemoCharCase = other->MemoCharCase;
    MemoScrollBars = other->MemoScrollBars;
    PictureAutoSize = other->PictureAutoSize;
    PictureFilter = other->PictureFilter;
    pictureGraphicClass_ = other->pictureGraphicClass_;
    PictureTransparency = other->PictureTransparency;
    ShowExPopupItems = other->ShowExPopupItems;
    ShowPicturePopup = other->ShowPicturePopup;
    OnAssignPicture = other->OnAssignPicture;
    OnGetGraphicClass = other->OnGetGraphicClass;
    Changed();
    // The Changed call inside BeginChanges/EndChanges lets the whole copy report as one change.
    EndChanges();
}

void TcxCustomBlobEditProperties::SetBlobEditKind(TcxBlobEditKind value) {
    if (value == blobEditKind_) return;
    blobEditKind_ = value;
    if (GetButtons()->GetCount() > 0)
        GetButtons()->ButtonAt(0)->SetKind(value == bekMemo || value == bekPict ? bkDown : bkEllipsis);
    Changed();
}

void TcxCustomBlobEditProperties::SetBlobPaintStyle(TcxBlobPaintStyle value) {
    if (value == blobPaintStyle_) return;
    blobPaintStyle_ = value;
    Changed();
}

void TcxCustomBlobEditProperties::ResolveAutoKind() {
    if (blobEditKind_ != bekAuto) return;
    IcxEditDefaultValuesProvider* provider = GetDefaultValuesProvider();
    // While the provider has no data the kind stays bekAuto, so a later call can still resolve it.
    if (provider && !provider->HasData()) return;
    static constexpr TcxBlobEditKind Kinds[] = {bekBlob, bekBlob, bekPict, bekMemo, bekOle};
    const int kind = provider ? provider->GetDefaultBlobKind() : 0;
    const bool locked = IsChangeLocked();
    SuppressChanged(true);
    // The provider's default blob kind indexes the table: 2 gives bekPict, 3 bekMemo, 4 bekOle,
    // and 0, 1 or an out-of-range value give bekBlob. With no provider the result is bekBlob.
    SetBlobEditKind(kind >= 0 && kind <= 4 ? Kinds[kind] : bekBlob);
    // Change notifications are suppressed while the kind is resolved, then put back to their
    // earlier state rather than simply switched on.
    SuppressChanged(locked);
}

const TMetaClass* TcxCustomBlobEditProperties::GetGraphicClass(TObject* item, int recordIndex, bool pasting) {
    // With no picture class set, pasting still gets a bitmap class, while loading gets nil; the
    // event may replace either.
    const TMetaClass* result = pictureGraphicClass_ ? pictureGraphicClass_ : pasting ? TBitmap::StaticClass() : nullptr;
    if (OnGetGraphicClass) OnGetGraphicClass(item, recordIndex, pasting, result);
    return result;
}

void TcxCustomBlobEditProperties::SetPictureGraphicClassName(const std::string& value) {
    if (value.empty()) {
        pictureGraphicClass_ = nullptr;
    } else if (const TMetaClass* found = FindGraphicClassByName(value)) {
        pictureGraphicClass_ = found;
    } else {
        // An unknown class name leaves the class as it was and raises no change.
        return;
    }
    Changed();
}

int TcxCustomBlobEditProperties::GetCapabilities() const {
    return GetButtons()->GetCount() > 0 ? 36 : 4;
}

int TcxCustomBlobEditProperties::GetSpecialFeatures() const {
    return TcxCustomPopupEditProperties::GetSpecialFeatures() | (blobEditKind_ == bekPict ? 1 : 0);
}

std::string FormatBlobText(const Variant& value, TcxCustomBlobEditProperties* p, bool isEditing) {
    p->ResolveAutoKind();
    const TcxBlobEditKind kind = p->GetBlobEditKind();
    // While editing, a memo shows its full text, line breaks included.
    if (isEditing && kind == bekMemo && value.IsString()) return VarToStr(value);
    if (p->GetBlobPaintStyle() == bpsDefault) {
        // With the default paint style the texts tell only whether there is data: a null memo
        // shows "(memo)", a filled one "(MEMO)".
        if (kind == bekMemo) return ResolveResourceString(value.IsNull() ? scxSBlobMemoEmpty : scxSBlobMemo);
        if (kind == bekPict) return ResolveResourceString(value.IsNull() ? scxSBlobPictureEmpty : scxSBlobPicture);
        return {};
    }
    if (p->GetBlobPaintStyle() == bpsText && kind == bekMemo && value.IsString())
        return CutAtFirstLineBreak(VarToStr(value), 0);
    return {};
}

void TcxCustomBlobEditProperties::FormatDisplayText(const Variant& value, std::string& text, bool isEditing) {
    text.clear();
    // A null value always shows as empty text, whatever the kind.
    if (value.IsNull()) return;
    ResolveAutoKind();
    switch (blobEditKind_) {
    case bekMemo: text = FormatBlobText(value, this, isEditing); break;
    // The picture kind shows "(PICTURE)" whatever the paint style.
    case bekPict: text = ResolveResourceString(scxSBlobPicture); break;
    case bekOle: text = "OLE"; break;
    case bekBlob: text = "BLOB"; break;
    // A kind still unresolved because the provider has no data shows nothing.
    case bekAuto: break;
    }
}

bool TcxCustomBlobEditProperties::SameDisplayValue(const Variant& a, const Variant& b) {
    // Only text-painted memos with string values on both sides can compare equal; any other pair
    // counts as different.
    return blobPaintStyle_ == bpsText && blobEditKind_ == bekMemo && a.IsString() && b.IsString() &&
           VarToStr(a) == VarToStr(b);
}

bool TcxCustomBlobEditProperties::UsesDefaultFormatting(bool) const {
    IcxEditDefaultValuesProvider* provider = GetDefaultValuesProvider();
    // A memo uses default formatting unless its provider reports the value as a blob.
    return blobEditKind_ == bekMemo && !(provider && provider->IsBlobValue());
}

const TMetaClass* TcxCustomBlobEditProperties::GetEditControlClass() const {
    return TcxBlobEdit::StaticClass();
}

TcxCustomEdit* TcxCustomBlobEditProperties::CreateEditControl(bool inplace) const {
    return new TcxBlobEdit(nullptr, inplace, ClassType());
}

TcxCustomEditViewData* TcxCustomBlobEditProperties::MakeViewData(TcxCustomEditStyle* style, bool isInplace, bool) {
    return new TcxBlobEditViewData(this, style, isInplace);
}

TcxCustomEditViewInfoClass TcxCustomBlobEditProperties::GetViewInfoClass() const {
    return TcxBlobEditViewInfo::StaticClass();
}

void TcxCustomBlobEditProperties::DefineProperties(TFiler* filer) {
    TcxCustomPopupEditProperties::DefineProperties(filer);
    filer->DefineProperty(
        "IsPictureGraphicClassNameEmpty",
        [this](TReader& reader) {
            // The constructor sets a default graphic class, so this flag is what lets a class
            // saved as empty load back as nil.
            if (reader.ReadBoolean()) pictureGraphicClass_ = nullptr;
        },
        [](TWriter& writer) { writer.WriteBoolean(true); }, pictureGraphicClass_ == nullptr);
}

int BlobPopupKeyResult(std::uint16_t key, TShiftState shift, bool enterCloses, bool alwaysSave) {
    const bool alt = (shift & ssAlt) != 0;
    // F4 without Alt, Escape, and Alt+Up or Alt+Down close the popup. They accept only when data
    // is always saved, and Escape never accepts.
    if ((key == VK_F4 && !alt) || key == VK_ESCAPE || (alt && (key == VK_UP || key == VK_DOWN)))
        return alwaysSave && key != VK_ESCAPE ? 1 : 2;
    // Enter accepts when it is set to close the popup or Ctrl is held. A memo that wants returns
    // keeps plain Enter, but Ctrl+Enter still closes it with the value.
    if (key == VK_RETURN && (enterCloses || (shift & ssCtrl))) return 1;
    // The result is 0 to let the key through, 1 to close and save, 2 to close and discard.
    return 0;
}

// ---- the editor ----

TcxCustomBlobEdit::TcxCustomBlobEdit(TComponent* owner, bool inplace, const TMetaClass* propertiesClass)
    : TcxCustomPopupEdit(owner, inplace, propertiesClass) {
    RecreateStylesAndViewInfo();
    SetTabStop(true);
}

TcxCustomBlobEdit::~TcxCustomBlobEdit() {
    // Freeing the popup also clears the properties' reference to it, so the properties are not
    // left pointing at a freed panel.
    FreePopupControls();
}

TcxMemo* TcxCustomBlobEdit::GetPopupMemo() const {
    return dynamic_cast<TcxMemo*>(content_);
}

TcxImage* TcxCustomBlobEdit::GetPopupImage() const {
    return dynamic_cast<TcxImage*>(content_);
}

void TcxCustomBlobEdit::FreePopupControls() {
    // The properties' popup control is cleared only when it is this editor's host, so another
    // editor's popup is left alone.
    if (host_ && GetBlobProperties()->GetPopupControl() == host_.get()) GetBlobProperties()->SetPopupControl(nullptr);
    host_.reset();
    content_ = nullptr;
    okButton_ = cancelButton_ = nullptr;
    // The bar, content and buttons were created under host_, so after it is reset only the raw
    // pointers need clearing.
    buttonBar_ = nullptr;
}

bool TcxCustomBlobEdit::CanDropDown() {
    GetBlobProperties()->ResolveAutoKind();
    const TcxBlobEditKind kind = GetBlobProperties()->GetBlobEditKind();
    // Resolving first makes an auto kind drop down once its field turns out to be a memo or a
    // picture.
    return kind == bekMemo || kind == bekPict;
}

const TMetaClass* TcxCustomBlobEdit::GetGraphicClass(bool pasting) {
    TcxCustomBlobEditProperties* p = GetBlobProperties();
    // An inplace editor uses the properties' event, with no item and record -1; a standalone
    // editor raises its own event.
    if (IsInplace()) return p->GetGraphicClass(nullptr, -1, pasting);
    const TMetaClass* result = p->GetPictureGraphicClass() ? p->GetPictureGraphicClass()
                               : pasting                   ? TBitmap::StaticClass()
                                                           : nullptr;
    if (OnGetGraphicClass) OnGetGraphicClass(this, pasting, result);
    return result;
}

void TcxCustomBlobEdit::BeforePopup() {
    CreatePopupControls();
    TcxCustomPopupEdit::BeforePopup();
}

void TcxCustomBlobEdit::PopupShown() {
    // The base call may destroy the editor, so the content is focused only if the weak link still
    // holds.
    TWeakLink<TcxCustomBlobEdit> self(this);
    TcxCustomPopupEdit::PopupShown();
    if (self && content_ && content_->CanFocus()) content_->SetFocus();
}

void TcxCustomBlobEdit::CreatePopupControls() {
    TcxCustomBlobEditProperties* p = GetBlobProperties();
    p->ResolveAutoKind();
    const TcxBlobEditKind kind = p->GetBlobEditKind();
    const bool wantMemo = kind == bekMemo, wantImage = kind == bekPict;
    // Other kinds have no popup content, and any content left from an earlier kind is freed.
    if (!wantMemo && !wantImage) return FreePopupControls();
    // Controls are rebuilt only when the wanted content type is missing; otherwise the existing
    // ones are reused and only their settings below are applied again.
    if ((wantMemo && !GetPopupMemo()) || (wantImage && !GetPopupImage())) {
        FreePopupControls();
        host_ = std::make_unique<TPanel>(nullptr);
        host_->SetBevelOuter(bvNone);
        buttonBar_ = new TPanel(host_.get());
        buttonBar_->SetParent(host_.get());
        buttonBar_->SetBevelOuter(bvNone);
        buttonBar_->SetAlign(alBottom);
        if (wantMemo)
            content_ = new TcxMemo(host_.get());
        else
            content_ = new TcxImage(host_.get());
        content_->SetParent(host_.get());
        content_->SetAlign(alClient);
        content_->OnEditing = [this](TObject*, bool& canEdit) { canEdit = IsValueChangeAllowed(); };
        content_->GetProperties()->OnChange = [this](TObject*) {
            // Any change to the content enables OK.
            if (okButton_) okButton_->SetEnabled(true);
        };
        content_->OnKeyDown = [this, wantMemo](TObject*, std::uint16_t& key, TShiftState shift) {
            // The image always closes on Enter; the memo closes on Enter only when it does not
            // want returns.
            ContentKeyDown(key, shift, !wantMemo || !GetBlobProperties()->MemoWantReturns);
        };
    }
    const bool readOnly = !IsValueChangeAllowed();
    content_->GetProperties()->SetReadOnly(readOnly);
    if (TcxMemo* memo = GetPopupMemo()) {
        TcxMemoProperties* mp = memo->GetProperties();
        mp->SetCharCase(p->MemoCharCase);
        mp->SetMaxLength(p->MemoMaxLength);
        mp->SetOEMConvert(p->MemoOEMConvert);
        mp->SetScrollBars(p->MemoScrollBars);
        mp->SetWantReturns(p->MemoWantReturns);
        mp->SetWantTabs(p->MemoWantTabs);
        mp->SetWordWrap(p->MemoWordWrap);
        p->SetPopupAutoSize(false);
        // A value that is not a string opens the memo empty.
        memo->SetEditValue(GetEditValue().IsString() ? GetEditValue() : Variant(std::string()));
        if (replacingChar_ && !readOnly && p->MemoAutoReplace) {
            memo->SetText(CodePointToUtf8(replacingChar_));
            // The typed character replaces the whole text, and the caret goes after it.
            memo->GetInnerMemo()->SetCaretPos({0, static_cast<int>(memo->GetText().size())});
            memo->SetChangedSinceEnter(true);
        }
    } else if (TcxImage* image = GetPopupImage()) {
        TcxImageProperties* ip = image->GetProperties();
        ip->SetShowFocusRect(false);
        ip->SetStretch(true);
        ip->SetCustomFilter(p->PictureFilter);
        ip->SetGraphicTransparency(p->PictureTransparency);
        ip->SetGraphicClass(p->GetPictureGraphicClass());
        // Without the picture popup the menu has no items; without the extra items it loses Load
        // and Save.
        TcxPopupMenuItems items = 63;
        if (!p->ShowPicturePopup)
            items = 0;
        else if (!p->ShowExPopupItems)
            items &= ~(PopupMenuItemBit(pmiLoad) | PopupMenuItemBit(pmiSave));
        ip->GetPopupMenuLayout()->MenuItems = items;
        image->OnGetGraphicClass = [this](TObject*, bool pasting, const TMetaClass*& c) { c = GetGraphicClass(pasting); };
        LoadPictureFromValue(*image->GetPicture(), GetGraphicClass(false), GetEditValue());
        // Autosize is applied after the picture is loaded, and CalcPopupSize sizes the popup to
        // that picture.
        p->SetPopupAutoSize(p->PictureAutoSize);
    }
    content_->SetEditModified(false);
    replacingChar_ = 0;
    // The typed character and the close result are reset for each popup, so earlier ones cannot
    // carry over.
    popupResult_ = 0;
    CreatePopupButtons(readOnly);
    p->SetPopupSysPanelStyle(true);
    p->SetPopupControl(host_.get());
}

void TcxCustomBlobEdit::CreatePopupButtons(bool readOnly) {
    TCanvas* canvas = GetParentForm(this) ? GetParentForm(this)->GetCanvas() : nullptr;
    const std::string first = ResolveResourceString(readOnly ? scxSBlobButtonClose : scxSBlobButtonCancel);
    const std::string ok = ResolveResourceString(scxSBlobButtonOK);
    // Buttons are as wide as the longer caption plus two zeros; with no parent form they are 60 by
    // 22.
    const int w = canvas ? std::max(canvas->TextWidth(first + "00"), canvas->TextWidth(ok + "00")) : 60;
    const int h = canvas ? canvas->TextHeight("Wg") * 20 / 13 : 22;
    // With a text height of 13 the buttons are 20 high, the bar 26 high, and the buttons sit 3
    // pixels from its top.
    buttonBar_->SetHeight(h + h / 3);
    if (!cancelButton_) {
        cancelButton_ = new TcxButton(buttonBar_);
        cancelButton_->SetParent(buttonBar_);
        cancelButton_->OnClick = [this](TObject*) {
            popupResult_ = 2;
            CloseWithReason(crCancel);
        };
    }
    cancelButton_->SetCaption(first);
    // Cancel sits at the right edge with an h / 6 margin, and OK sits h / 3 to its left.
    cancelButton_->SetBounds(buttonBar_->GetWidth() - h / 6 - w, h / 6, w, h);
    cancelButton_->SetAnchors(akRight | akBottom);
    if (readOnly) {
        delete okButton_;
        okButton_ = nullptr;
        // A read-only popup has only the Close button.
        return;
    }
    if (!okButton_) {
        okButton_ = new TcxButton(buttonBar_);
        okButton_->SetParent(buttonBar_);
        okButton_->OnClick = [this](TObject*) {
            popupResult_ = 1;
            CloseWithReason(crEnter);
        };
    }
    okButton_->SetCaption(ok);
    okButton_->SetBounds(cancelButton_->GetLeft() - h / 3 - w, h / 6, w, h);
    okButton_->SetAnchors(akRight | akBottom);
    // OK starts disabled until the content is changed, unless it was already marked as modified.
    okButton_->SetEnabled(content_->GetModified());
}

TSize TcxCustomBlobEdit::CalcPopupSize() {
    TcxCustomBlobEditProperties* p = GetBlobProperties();
    if (TcxImage* image = GetPopupImage(); image && p->PictureAutoSize) {
        const int bar = buttonBar_ ? buttonBar_->GetHeight() : 0;
        // An autosized picture popup is the picture plus 4 pixels each way plus the button bar:
        // 100 by 80 with a 26-pixel bar gives 104 by 110.
        return {image->GetPicture()->GetWidth() + 4, image->GetPicture()->GetHeight() + 4 + bar};
    }
    return {p->GetPopupWidth(), p->GetPopupHeight()};
}

void TcxCustomBlobEdit::ContentKeyDown(std::uint16_t& key, TShiftState shift, bool enterCloses) {
    const int result = BlobPopupKeyResult(key, shift, enterCloses, GetBlobProperties()->AlwaysSaveData);
    if (result == 0) return;
    // The key is consumed so the content does not act on it as well.
    key = 0;
    popupResult_ = result;
    CloseWithReason(result == 1 ? crEnter : crCancel);
}

Variant TcxCustomBlobEdit::GetCurrentValue() {
    // While the popup is open the current value is the content's unsaved value.
    if (GetDroppedDown()) {
        if (TcxMemo* memo = GetPopupMemo()) return Variant(memo->GetText());
        if (TcxImage* image = GetPopupImage()) return image->GetPictureValue();
    }
    return GetEditValue();
}

bool TcxCustomBlobEdit::ShouldSavePopupData() {
    // Unchanged content is never saved.
    if (!content_ || !content_->GetModified()) return false;
    // A close by the popup's own means (a click outside) is neither OK nor Cancel.
    if (popupResult_ == 0 && GetCloseUpReason() == crCancel) popupResult_ = 2;
    // OK always saves; a close with no button or key saves only under AlwaysSaveData; Cancel never
    // saves. RequestEditing comes last, so editing is requested only when there is something to
    // save.
    const bool accepted = popupResult_ == 1 || (popupResult_ != 2 && GetBlobProperties()->AlwaysSaveData);
    return accepted && RequestEditing();
}

void TcxCustomBlobEdit::SavePopupData() {
    if (!ShouldSavePopupData()) return;
    TWeakLink<TcxCustomBlobEdit> self(this);
    if (TcxMemo* memo = GetPopupMemo())
        SetValueAsUser(Variant(memo->GetText()));
    else if (TcxImage* image = GetPopupImage())
        SetValueAsUser(image->GetPictureValue());
    // Setting the value can destroy the editor, so nothing below runs on a freed object.
    if (!self) return;
    SetChangedSinceEnter(true);
    if (TcxImage* image = GetPopupImage()) {
        TcxCustomBlobEditProperties* p = GetBlobProperties();
        CountValueLock(true);
        if (p->OnAssignPicture) p->OnAssignPicture(this, image->GetPicture());
        // The lock is released only if the handler left the editor alive.
        if (self) CountValueLock(false);
    }
    // With ImmediatePost, a saved value is posted only when there is pending input and it
    // validates.
    if (self && GetBlobProperties()->ImmediatePost && HasPendingInput() && ValidateInput(true)) PostEditValue(false);
}

void TcxCustomBlobEdit::PopupClosed() {
    TWeakLink<TcxCustomBlobEdit> self(this);
    {
        // Change events are held while the data is saved and the base class closes the popup.
        auto hold = HoldEditChangeEvents(this, true);
        SavePopupData();
        // When saving destroyed the editor, the base close is skipped.
        if (!self) return;
        TcxCustomPopupEdit::PopupClosed();
    }
}

void TcxCustomBlobEdit::ProcessEditKeyPress(char32_t& ch) {
    // A character typed on the closed memo kind may open the popup with the text replaced by it.
    if (ch >= 32 && GetBlobProperties()->GetBlobEditKind() == bekMemo && GetBlobProperties()->MemoAutoReplace &&
        !GetDroppedDown() && IsValueChangeAllowed()) {
        // The character is consumed, and CreatePopupControls puts it into the memo when the popup
        // opens.
        replacingChar_ = ch;
        ch = 0;
        DropDown();
        return;
    }
    TcxCustomPopupEdit::ProcessEditKeyPress(ch);
}

// ---- registration ----

namespace {
int blobEditUnitCounter = 0;
}

void InitializeBlobEditUnit() {
    // Only the first call registers; later calls just count.
    if (blobEditUnitCounter++ != 0) return;
    GetEditPropertiesRegistry()->AddClass(TcxBlobEditProperties::StaticClass(),
                                          ResolveResourceString(scxSEditRepositoryBlobItem));
}

void FinalizeBlobEditUnit() {
    // Finalizing only lowers the count, never below zero.
    if (blobEditUnitCounter > 0) --blobEditUnitCounter;
}

} // namespace zorvy
