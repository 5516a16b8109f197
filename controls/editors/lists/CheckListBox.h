/*
 * The item collection is owned by the inner box, which mirrors each item's text into its own
 * string rows and paints a row's check, image and text. The outer container owns the inner box,
 * the data binding and the edit value, and forwards most of its properties to the inner box. A
 * change to an item reaches the collection's Update, or goes through SetState. From there the
 * container's StoreStates or ApplyEditValue runs, chosen by AreStatesMaster. The two conversion
 * events let the host map between the states and the value in its own way.
 */
#pragma once
// The check list box: rows with a check mark, an optional image and a text, held as a collection of
// items. The states of all rows form one edit value in one of the four check-state formats, so the
// control can be bound to a single value. Whichever side was set last is the master: after a value
// is assigned, new or changed items take their states from it; after a state changes, the value
// follows the states.
#include "controls/datacontroller/DataUtils.h"
#include "controls/editors/checks/CheckPainting.h"
#include "controls/editors/checks/CheckStates.h"
#include "controls/editors/framework/EditTypes.h"
#include "controls/editors/lists/ListCheckTracker.h"
#include "controls/foundation/containers/InnerListBox.h"
#include "platform/classlib/Actions.h"
#include "platform/rtl/StringList.h"

#include <functional>
#include <memory>

namespace zorvy {

class TBitmap;
class TChangeLink;
class TCustomImageList;
class TcxCustomCheckListBox;
class TcxCustomInnerCheckListBox;

enum TcxCheckListBoxImageLayout { ilBeforeChecks, ilAfterChecks };

using TcxClickCheckEvent =
    std::function<void(TObject* sender, int index, TcxCheckBoxState prevState, TcxCheckBoxState newState)>;
using TcxCheckStatesToEditValueEvent =
    std::function<void(TObject* sender, const TcxCheckStates& states, Variant& editValue)>;
using TcxEditValueToCheckStatesEvent =
    std::function<void(TObject* sender, const Variant& editValue, TcxCheckStates& states)>;

// One row's data. Its setters report through Changed(false), which reaches
// TcxCheckListBoxItems::Update with this item.
class TcxCheckListBoxItem : public TCollectionItem {
    ZORVY_CLASS(TcxCheckListBoxItem, TCollectionItem)
  public:
    // Joins the collection once it is whole, so that the collection's notices see a complete item.
    explicit TcxCheckListBoxItem(TCollection* collection) : TCollectionItem(nullptr) { SetCollection(collection); }
    void Assign(TPersistent* source) override;
    std::string GetDisplayName() const override;

    const std::string& GetText() const { return text_; }
    void SetText(const std::string& value);
    bool GetEnabled() const { return enabled_; }
    void SetEnabled(bool value);
    int GetImageIndex() const { return imageIndex_; }
    void SetImageIndex(int value);
    TcxCheckBoxState GetState() const { return state_; }
    // A grayed request is unchecked in the integer format, which cannot hold it.
    void SetState(TcxCheckBoxState value);
    bool GetChecked() const { return state_ == cbsChecked; }
    void SetChecked(bool value) { SetState(value ? cbsChecked : cbsUnchecked); }
    void* GetData() const { return data_; }
    void SetData(void* value) { data_ = value; }
    // Free for the host; Assign copies it.
    int Tag = 0;

  private:
    // Null when the item has no TcxCheckListBoxItems collection, or when that collection has no
    // inner box, as during its destruction. Setters then only keep the value.
    TcxCustomInnerCheckListBox* InnerBox() const;
    std::string text_;
    bool enabled_ = true;
    int imageIndex_ = -1;
    // Not owned; IndexOfData compares it by address.
    void* data_ = nullptr;
    TcxCheckBoxState state_ = cbsUnchecked;
};

// Owned by the inner box. Update keeps the inner box's string rows and the edit value in step with
// the items.
class TcxCheckListBoxItems : public TOwnedCollection, public IcxCheckItemCaptions {
    ZORVY_CLASS(TcxCheckListBoxItems, TOwnedCollection)
  public:
    explicit TcxCheckListBoxItems(TcxCustomInnerCheckListBox* owner);
    ~TcxCheckListBoxItems() override;

    TcxCheckListBoxItem* Add() { return static_cast<TcxCheckListBoxItem*>(TCollection::Add()); }
    TcxCheckListBoxItem* GetItem(int index) const { return static_cast<TcxCheckListBoxItem*>(TCollection::GetItem(index)); }
    TcxCheckListBoxItem* operator[](int index) const { return GetItem(index); }
    void* GetItemData(int index) const { return GetItem(index)->GetData(); }
    // Ignoring case; -1 when none.
    int IndexOfText(const std::string& text) const;
    // The first item whose data pointer equals data; -1 when none.
    int IndexOfData(void* data) const;
    // Nested; the last unlock with notify reports a change of all items.
    void LockChanges(bool lock, bool notify);
    // While true, SetState changes no edit value; the final unlock with notify catches up.
    bool IsChangeLocked() const { return changeLock_ > 0; }
    TcxCustomInnerCheckListBox* GetInnerBox() const { return inner_; }

    // IcxCheckItemCaptions
    std::string GetCaption(int index) const override { return GetItem(index)->GetText(); }
    int GetCount() const override { return TCollection::GetCount(); }

  protected:
    friend class TcxCheckListBoxItem;
    // A null item means the whole collection changed. A single item means only that item changed.
    void Update(TCollectionItem* item) override;

  private:
    // Set to null by the destructor, so the Clear there reaches no rows or window.
    TcxCustomInnerCheckListBox* inner_;
    // Count of open LockChanges(true) calls; never goes below zero.
    int changeLock_ = 0;
};

// The fixed spacing of a row, in pixels.
struct TcxCheckListBoxSpacing {
    int CheckMargin = 1;
    int LeadingIndent = 0;
    int ImageMargin = 1;
    int TextGap = 1;
    int TextIndent = 2;
    int WidthReserve = 3;
};

// The list window inside the container. It holds the item collection, the glyph and the hot and
// pressed check tracking, and gives check clicks to OnClickCheck.
class TcxCustomInnerCheckListBox : public TcxCustomInnerListBox, public IcxMouseTrackingCaller {
    ZORVY_CLASS(TcxCustomInnerCheckListBox, TcxCustomInnerListBox)
  public:
    explicit TcxCustomInnerCheckListBox(TComponent* owner);
    ~TcxCustomInnerCheckListBox() override;

    TcxCustomCheckListBox* GetCheckListBox() const;
    // Actions the list itself does not handle go to its container's binding.
    bool ExecuteAction(TBasicAction* action);
    bool UpdateAction(TBasicAction* action);
    TcxCheckListBoxItems* GetCheckItems() const { return items_.get(); }
    bool AllowGrayed = false;
    bool AllowDblClickToggle = true;
    int TabWidth = 0;
    int GetScrollWidth() const { return scrollWidth_; }
    void SetScrollWidth(int value);
    // Created on first request.
    TBitmap* GetGlyph();
    bool HasGlyph() const { return glyph_ != nullptr; }
    void SetGlyph(TBitmap* value);
    int GetGlyphCount() const { return glyphCount_; }
    void SetGlyphCount(int value);
    TcxClickCheckEvent OnClickCheck;

    virtual int GetTextOffset();
    virtual TcxCheckListBoxSpacing GetSpacing() const { return {}; }
    virtual int GetItemHeight();
    virtual void InvalidateAll();
    virtual void InvalidateItem(int index);
    virtual void DoClickCheck(int index, TcxCheckBoxState prevState, TcxCheckBoxState newState);
    // Font, glyph, images, look and ShowChecks: the row height and the whole box again.
    void RefreshMetrics();
    void Toggle(int index);
    // The check under a client point; -1 for none.
    int CheckAtPoint(TPoint p);
    // Empty when ShowChecks is off; inflated by the frame inset for painting.
    TRect GetCheckRect(const TRect& row, bool forPainting);
    TRect GetImageRect(const TRect& row);
    // The check of a row, without the frame the look draws around it.
    TSize GetNetCheckSize();
    int GetCheckFrameInset();
    int GetHotCheck() const { return checks_.Hot(); }
    int GetPressedCheck() const { return checks_.Pressed(); }

    // IcxMouseTrackingCaller
    void MouseTrackingLeft() override;

  protected:
    void CreateParams(TCreateParams& params) override;
    void CreateWnd() override;
    void WndProc(TMessage& m) override;
    void Dispatch(TMessage& m) override;
    void Click() override;
    void DblClick() override;
    void KeyPress(char32_t& key) override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    bool DoMouseWheel(TShiftState shift, int wheelDelta, TPoint mousePos) override;
    void DrawItem(int index, const TRect& rect, TOwnerDrawState state) override;
    bool DrawsFocusRect() const override { return false; }
    void HandleLookAndFeelChange() override;
    void MouseEntered(TControl* control) override;
    void MouseExited(TControl* control) override;

  private:
    void HandleLButtonDown(TMessage& m);
    void RecalcHotAndPressed(TPoint p, TShiftState shift);
    void InvalidateCheck(int index);
    TPoint CursorClientPos() const;
    TcxLookAndFeel* NormalLookAndFeel() const;

    // Owned here, so the items live as long as the inner box.
    std::unique_ptr<TcxCheckListBoxItems> items_;
    std::unique_ptr<TBitmap> glyph_;
    int glyphCount_ = 6;
    // Tracks the hot and pressed check. Its callback repaints one check by index through
    // InvalidateCheck.
    TcxListCheckTracker checks_{[this](int index) { InvalidateCheck(index); }};
    int checkUnderPress_ = -1;
    bool pressedRowFullyVisible_ = false;
    int scrollWidth_ = 0;
};

// The bound editor around the inner box. Its property accessors read inner_ and dataBinding_
// without a null check, so both must exist for the object's lifetime.
class TcxCustomCheckListBox : public TcxContainer {
    ZORVY_CLASS(TcxCustomCheckListBox, TcxContainer)
  public:
    using TcxInnerCheckListBoxFactory = std::function<TcxCustomInnerCheckListBox*(TcxCustomCheckListBox* owner)>;

    explicit TcxCustomCheckListBox(TComponent* owner);
    ~TcxCustomCheckListBox() override;

    TcxCustomInnerCheckListBox* GetInnerCheckListBox() const { return inner_; }
    TcxCustomDataBinding* GetDataBinding() const { return dataBinding_.get(); }
    // Nothing here handles an action of its own: the binding is asked.
    bool ExecuteAction(TBasicAction* action) { return dataBinding_->ExecuteAction(action); }
    bool UpdateAction(TBasicAction* action) { return dataBinding_->UpdateAction(action); }
    // The collection belongs to the inner box, not to the container.
    TcxCheckListBoxItems* GetItems() const { return inner_->GetCheckItems(); }
    void SetItems(TcxCheckListBoxItems* value);

    const Variant& GetEditValue() const { return editValue_; }
    virtual void SetEditValue(const Variant& value);
    TcxCheckStatesValueFormat GetEditValueFormat() const { return editValueFormat_; }
    void SetEditValueFormat(TcxCheckStatesValueFormat value);
    // Read by the collection's Update to choose between StoreStates and ApplyEditValue.
    bool AreStatesMaster() const { return statesAreMaster_; }

    bool GetAllowGrayed() const { return inner_->AllowGrayed; }
    void SetAllowGrayed(bool value) { inner_->AllowGrayed = value; }
    bool GetAllowDblClickToggle() const { return inner_->AllowDblClickToggle; }
    void SetAllowDblClickToggle(bool value) { inner_->AllowDblClickToggle = value; }
    bool GetAutoComplete() const { return inner_->AutoComplete; }
    void SetAutoComplete(bool value) { inner_->AutoComplete = value; }
    unsigned GetAutoCompleteDelay() const { return inner_->AutoCompleteDelay; }
    void SetAutoCompleteDelay(unsigned value) { inner_->AutoCompleteDelay = value; }
    int GetColumns() const { return inner_->GetColumns(); }
    void SetColumns(int value);
    int GetScrollWidth() const { return inner_->GetScrollWidth(); }
    void SetScrollWidth(int value) { inner_->SetScrollWidth(value); }
    int GetTabWidth() const { return inner_->TabWidth; }
    void SetTabWidth(int value) { inner_->TabWidth = value; }
    TBitmap* GetGlyph() { return inner_->GetGlyph(); }
    void SetGlyph(TBitmap* value) { inner_->SetGlyph(value); }
    int GetGlyphCount() const { return inner_->GetGlyphCount(); }
    void SetGlyphCount(int value) { inner_->SetGlyphCount(value); }
    TCustomImageList* GetImages() const { return images_; }
    void SetImages(TCustomImageList* value);
    bool ImagesUsable() const;
    TcxCheckListBoxImageLayout GetImageLayout() const { return imageLayout_; }
    void SetImageLayout(TcxCheckListBoxImageLayout value);
    bool GetIntegralHeight() const { return integralHeight_; }
    void SetIntegralHeight(bool value);
    bool GetReadOnly() const { return dataBinding_->GetReadOnly(); }
    void SetReadOnly(bool value) { dataBinding_->SetReadOnly(value); }
    bool GetShowChecks() const { return showChecks_; }
    void SetShowChecks(bool value);
    bool GetSorted() const { return sorted_; }
    void SetSorted(bool value);
    bool GetNativeCheck() const { return nativeCheck_; }
    TcxEditBorderStyle GetCheckBorderStyle() const { return checkBorderStyle_; }

    void Clear() { GetItems()->Clear(); }
    int GetCount() const { return inner_->GetCount(); }
    int GetItemIndex() const { return inner_->GetItemIndex(); }
    void SetItemIndex(int value) { inner_->SetItemIndex(value); }
    int ItemIndexAtPoint(TPoint p, bool existing = true) const;
    TRect GetItemBounds(int index) const;
    int GetOptimalWidth();
    int GetItemWidth(int index);
    int GetHeightForRows(int rowCount);
    static bool IsValidEditValue(const Variant& value, bool allowEmpty);
    void SortItems();
    // The native-check flag and the check border style from the look-and-feel.
    void RefreshCheckLook();

    TcxCheckStatesToEditValueEvent OnCheckStatesToEditValue;
    TcxEditValueToCheckStatesEvent OnEditValueToCheckStates;
    TDrawItemEvent OnDrawItem;
    TNotifyEvent OnEditValueChanged;
    // Kept for the form: rows always take the computed height.
    TMeasureItemEvent OnMeasureItem;

    // The value cycle between the items' states and EditValue.
    void ApplyEditValue();
    // Called from an item's SetState. If it throws, SetState restores the item's previous state,
    // repaints the row and rethrows.
    void StoreStates();
    virtual void DoEditValueChanged();
    virtual void LoadDataValue();
    virtual void StoreDataValue();
    // Paints one row's check, image and text; rect is the text part.
    virtual void DrawInnerItem(int index, TRect rect, TOwnerDrawState state);
    void KeyDown(std::uint16_t& key, TShiftState shift) override;

  protected:
    // Builds the inner box with makeInner instead of the default type.
    TcxCustomCheckListBox(TComponent* owner, const TcxInnerCheckListBoxFactory& makeInner);

    void Loaded() override;
    void Notification(TComponent* component, TOperation operation) override;
    bool CanResize(int& newWidth, int& newHeight) override;
    void WndProc(TMessage& m) override;
    bool IsInternalChildControl(TControl* control) const override;
    void HandleLookAndFeelChange(TcxLookAndFeel* sender, TcxLookAndFeelValues changed) override;
    void PlaceInnerControl() override;
    void FontPropertyChanged() override;
    void DoExit() override;
    void KeyPress(char32_t& key) override;

  private:
    void AdjustToIntegralHeight(int& height);
    bool AlignedToFill() const;

    TcxCustomInnerCheckListBox* inner_ = nullptr;
    // Owned. ReadOnly and action handling live in the binding, not in this class.
    std::unique_ptr<TcxCustomDataBinding> dataBinding_;
    Variant editValue_;
    // In this default format, SetState turns a grayed request into unchecked.
    TcxCheckStatesValueFormat editValueFormat_ = cvfInteger;
    // Reported by AreStatesMaster; picks the direction of the value cycle.
    bool statesAreMaster_ = false;
    TCustomImageList* images_ = nullptr;
    std::unique_ptr<TChangeLink> imagesLink_;
    TcxCheckListBoxImageLayout imageLayout_ = ilBeforeChecks;
    bool integralHeight_ = false;
    bool adjustingHeight_ = false;
    bool showChecks_ = true;
    bool sorted_ = false;
    bool nativeCheck_ = false;
    TcxEditBorderStyle checkBorderStyle_ = TcxEditBorderStyle::ebs3D;
    TStringList sortList_;
    bool isExitProcessing_ = false;
};

// Adds selection and top-row access, taken straight from the inner box.
class TcxCheckListBox : public TcxCustomCheckListBox {
    ZORVY_CLASS(TcxCheckListBox, TcxCustomCheckListBox)
  public:
    explicit TcxCheckListBox(TComponent* owner) : TcxCustomCheckListBox(owner) {}
    bool GetSelected(int index) const { return GetInnerCheckListBox()->GetSelected(index); }
    void SetSelected(int index, bool value) { GetInnerCheckListBox()->SetSelected(index, value); }
    int GetTopIndex() const { return GetInnerCheckListBox()->GetTopIndex(); }
    void SetTopIndex(int value) { GetInnerCheckListBox()->SetTopIndex(value); }
};

} // namespace zorvy
