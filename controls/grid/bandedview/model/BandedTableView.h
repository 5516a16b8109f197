/*
 * Each options class keeps its fields behind a private Store helper, which assigns and then calls
 * Changed with a chosen change kind, but only when the value differs. The styles add two style
 * slots and a band-header style event, and the background bitmaps map two bitmap slots onto those
 * same style slots. The view makes its banded options, styles and bitmaps through the class
 * getters it overrides. It creates its bands in CreateOptions and releases them in DestroyOptions.
 * Positions are saved in BeforeRestoring, and ReapplyAll puts them back after loading or
 * restoring: band positions first, then each column's row and place.
 */
#pragma once
// TcxGridBandedTableView: the table view whose columns sit in bands. It owns the bands, adds the
// banded options, band styles and bitmaps and three events, keeps the visible columns in band
// order (left-fixed, right-fixed, then the others), and stores band and column positions while a
// form is read, a stored layout restored or another view assigned, re-applying them afterwards.
#include "controls/grid/bandedview/model/BandedColumn.h"
#include "controls/grid/bandedview/model/Bands.h"
#include "controls/grid/tableview/model/GridTableView.h"
#include "controls/grid/tableview/model/GridTableViewStyles.h"
#include "controls/grid/tableview/model/TableViewOptions.h"

#include <functional>
#include <memory>

namespace zorvy {

// These forward declarations suffice because both types appear only as pointers in the event
// signature.
class TcxCanvas;
class TcxGridBandHeaderViewInfo;

using TcxGridBandEvent = std::function<void(TcxGridBandedTableView* sender, TcxGridBand* band)>;
using TcxGridBandCustomDrawHeaderEvent = std::function<void(TcxGridBandedTableView* sender, TcxCanvas* canvas,
                                                            TcxGridBandHeaderViewInfo* viewInfo, bool& done)>;

// Adds one flag to the table behaviour options: band header hints, which start on.
class TcxGridBandedTableOptionsBehavior : public TcxGridTableOptionsBehavior {
    ZORVY_CLASS(TcxGridBandedTableOptionsBehavior, TcxGridTableOptionsBehavior)
  public:
    using TcxGridTableOptionsBehavior::TcxGridTableOptionsBehavior;
    void Assign(TPersistent* source) override;
    bool GetBandHeaderHints() const { return bandHeaderHints_; }
    void SetBandHeaderHints(bool value);

  private:
    bool bandHeaderHints_ = true;
};

// Holds the band hiding, moving and sizing options, plus the band quick-customization options.
class TcxGridBandedTableOptionsCustomize : public TcxGridTableOptionsCustomize {
    ZORVY_CLASS(TcxGridBandedTableOptionsCustomize, TcxGridTableOptionsCustomize)
  public:
    using TcxGridTableOptionsCustomize::TcxGridTableOptionsCustomize;
    void Assign(TPersistent* source) override;
    bool GetBandHiding() const { return bandHiding_; }
    void SetBandHiding(bool value) { Store(bandHiding_, value, vckProperty); }
    bool GetBandMoving() const { return bandMoving_; }
    void SetBandMoving(bool value) { Store(bandMoving_, value, vckProperty); }
    bool GetBandSizing() const { return bandSizing_; }
    void SetBandSizing(bool value) { Store(bandSizing_, value, vckProperty); }
    bool GetBandsQuickCustomization() const { return bandsQuickCustomization_; }
    // Turning band quick customization on or off raises vckSize rather than vckProperty.
    void SetBandsQuickCustomization(bool value) { Store(bandsQuickCustomization_, value, vckSize); }
    int GetBandsQuickCustomizationMaxDropDownCount() const { return bandsQuickCustomizationMaxDropDownCount_; }
    void SetBandsQuickCustomizationMaxDropDownCount(int value); // negative is 0
    TcxGridQuickCustomizationReordering GetBandsQuickCustomizationReordering() const {
        return bandsQuickCustomizationReordering_;
    }
    void SetBandsQuickCustomizationReordering(TcxGridQuickCustomizationReordering value);
    bool GetColumnVertSizing() const { return columnVertSizing_; }
    // Column vertical sizing raises vckLayout.
    void SetColumnVertSizing(bool value) { Store(columnVertSizing_, value, vckLayout); }
    bool GetNestedBands() const { return nestedBands_; }
    void SetNestedBands(bool value) { Store(nestedBands_, value, vckProperty); }
    // Columns of a banded view are never reordered in the quick-customization list.
    bool SupportsColumnsQuickCustomizationReordering() const override { return false; }
    // Never with nested bands; else at design time, when enabled, or by default with band moving.
    bool SupportsBandsQuickCustomizationReordering() const;

  private:
    // Store compares the values, assigns, then calls Changed with the given kind. An equal value
    // raises nothing at all.
    template <class T> void Store(T& field, T value, TcxGridViewChangeKind kind) {
        if (field == value) return;
        field = value;
        Changed(kind);
    }
    bool bandHiding_ = false;
    bool bandMoving_ = true;
    bool bandSizing_ = true;
    bool bandsQuickCustomization_ = false;
    int bandsQuickCustomizationMaxDropDownCount_ = 0;
    TcxGridQuickCustomizationReordering bandsQuickCustomizationReordering_ = qcrDefault;
    bool columnVertSizing_ = true;
    bool nestedBands_ = true;
};

class TcxGridBandedTableOptionsView : public TcxGridTableOptionsView {
    ZORVY_CLASS(TcxGridBandedTableOptionsView, TcxGridTableOptionsView)
  public:
    using TcxGridTableOptionsView::TcxGridTableOptionsView;
    void Assign(TPersistent* source) override;
    bool GetBandCaptionsInColumnAlternateCaption() const { return bandCaptionsInColumnAlternateCaption_; }
    void SetBandCaptionsInColumnAlternateCaption(bool value);
    bool GetBandHeaderEndEllipsis() const { return bandHeaderEndEllipsis_; }
    void SetBandHeaderEndEllipsis(bool value) { Store(bandHeaderEndEllipsis_, value, vckLayout); }
    int GetBandHeaderHeight() const { return bandHeaderHeight_; }
    // A negative header height is stored as 0.
    void SetBandHeaderHeight(int value) { Store(bandHeaderHeight_, std::max(value, 0), vckSize); }
    int GetBandHeaderLineCount() const { return bandHeaderLineCount_; }
    // At least one line is kept, so 0 is stored as 1.
    void SetBandHeaderLineCount(int value) { Store(bandHeaderLineCount_, std::max(value, 1), vckSize); }
    bool GetBandHeaders() const { return bandHeaders_; }
    void SetBandHeaders(bool value) { Store(bandHeaders_, value, vckLayout); }
    TColor GetFixedBandSeparatorColor() const { return fixedBandSeparatorColor_; }
    void SetFixedBandSeparatorColor(TColor value) { Store(fixedBandSeparatorColor_, value, vckLayout); }
    // clDefault: the look-and-feel painter's detail frame colour.
    TColor GetFixedBandSeparatorColorValue() const;
    int GetFixedBandSeparatorWidth() const { return fixedBandSeparatorWidth_; }
    // A negative separator width is stored as 0, and the width starts at 2.
    void SetFixedBandSeparatorWidth(int value) { Store(fixedBandSeparatorWidth_, std::max(value, 0), vckSize); }

  private:
    template <class T> void Store(T& field, T value, TcxGridViewChangeKind kind) {
        if (field == value) return;
        field = value;
        Changed(kind);
    }
    bool bandCaptionsInColumnAlternateCaption_ = false;
    bool bandHeaderEndEllipsis_ = false;
    int bandHeaderHeight_ = 0;
    int bandHeaderLineCount_ = 1;
    bool bandHeaders_ = true;
    // clDefault is never replaced here; GetFixedBandSeparatorColorValue resolves it at each read.
    TColor fixedBandSeparatorColor_ = clDefault;
    int fixedBandSeparatorWidth_ = 2;
};

// These two indexes are the band style slots. GetDefaultViewParams and GetBitmapStyleIndex compare
// against them, and the band style getters read them.
enum TcxGridBandedTableViewStyleIndex { vsBandBackground = 19, vsBandHeader = 20 };

class TcxGridBandedTableViewStyles : public TcxGridTableViewStyles {
    ZORVY_CLASS(TcxGridBandedTableViewStyles, TcxGridTableViewStyles)
  public:
    using TCreateOwner = TcxCustomGridView;
    explicit TcxGridBandedTableViewStyles(TcxCustomGridView* gridView) : TcxGridTableViewStyles(gridView) {}
    void Assign(TPersistent* source) override;
    // A slot holding something other than a TcxStyle reads as null here.
    TcxStyle* GetBandBackground() const { return dynamic_cast<TcxStyle*>(GetStyle(vsBandBackground)); }
    void SetBandBackground(TcxStyle* value) { SetStyle(vsBandBackground, value); }
    TcxStyle* GetBandHeader() const { return dynamic_cast<TcxStyle*>(GetStyle(vsBandHeader)); }
    void SetBandHeader(TcxStyle* value) { SetStyle(vsBandHeader, value); }
    // OnGetBandHeaderStyle's style first, the BandHeader slot next.
    virtual void GetBandHeaderParams(TcxGridBand* band, TcxPartParams& params);
    const TcxGridBandGetHeaderStyle& GetOnGetBandHeaderStyle() const { return onGetBandHeaderStyle_; }
    void SetOnGetBandHeaderStyle(TcxGridBandGetHeaderStyle value);
    // A column in a band with a Content style of its own shows that style (the view's
    // content-style event still comes first); other cells as in the table view.
    void GetDataCellParams(TcxCustomGridRecord* record, TcxCustomGridTableItem* item, TcxPartParams& params) override;

  protected:
    // Fills the band background and band header defaults from the look-and-feel painter.
    void GetDefaultViewParams(int index, void* data, TcxPartParams& params) override;

  private:
    TcxGridBandGetHeaderStyle onGetBandHeaderStyle_;
};

class TcxGridBandedTableBackgroundBitmaps : public TcxGridTableBackgroundBitmaps {
    ZORVY_CLASS(TcxGridBandedTableBackgroundBitmaps, TcxGridTableBackgroundBitmaps)
  public:
    using TcxGridTableBackgroundBitmaps::TcxGridTableBackgroundBitmaps;
    void Assign(TPersistent* source) override;
    int GetBitmapStyleIndex(int index) const override;
    // Bitmap slot 9 belongs to the band background and slot 10 to the band header.
    // GetBitmapStyleIndex maps them to the two band styles.
    TBitmap* GetBandBackground() { return GetValue(9); }
    void SetBandBackground(TBitmap* value) { SetValue(9, value); }
    TBitmap* GetBandHeader() { return GetValue(10); }
    void SetBandHeader(TBitmap* value) { SetValue(10, value); }
};

class TcxGridBandedTableView : public TcxGridTableView {
    ZORVY_CLASS(TcxGridBandedTableView, TcxGridTableView)
  public:
    // bands_ starts empty and is filled only by CreateOptions.
    explicit TcxGridBandedTableView(TComponent* owner) : TcxGridTableView(owner) {}
    // The columns leave their bands before the bands go.
    ~TcxGridBandedTableView() override;

    // Returns null before CreateOptions and after DestroyOptions.
    TcxGridBands* GetBands() const { return bands_.get(); }
    // Copies into the owned bands rather than taking the argument's object.
    void SetBands(TcxGridBands* value) { bands_->Assign(value); }
    TcxGridBandedColumn* GetColumn(int index) const;
    TcxGridBandedColumn* CreateColumn();
    TcxGridBandedTableOptionsBehavior* GetOptionsBehavior() const;
    TcxGridBandedTableOptionsCustomize* GetOptionsCustomize() const;
    TcxGridBandedTableOptionsView* GetOptionsView() const;
    TcxGridBandedTableViewStyles* GetStyles() const;
    TcxGridBandedTableBackgroundBitmaps* GetBackgroundBitmaps() const;
    bool IsAssigningBands() const { return assigningBands_; }
    void SetAssigningBands(bool value) { assigningBands_ = value; }

    // ---- items ----
    void AddItem(TcxCustomGridTableItem* item) override;
    void ItemVisibilityChanged(TcxCustomGridTableItem* item, bool value) override;
    // Sorts the base visible list into band order, once the bands exist.
    void RefreshVisibleItemList() override;
    // For each visible bottom band, the visible columns of its first visible row.
    std::vector<TcxGridBandedColumn*> GetVisibleItemList() const;

    // ---- re-applying stored positions ----
    void ReapplyBandPositions();
    // Reads each column's current band index, so the bands must already be in place.
    // AfterAssignItems calls it alone.
    void ReapplyColumnRowAndColIndexes();

    // ---- stored layout: "Bands" first ----
    // Every current position becomes the stored one, so that what a layout does not name stays put.
    void BeforeRestoring() override;
    // The bands are never deleted as a stored child.
    void DeleteStoredChild(const std::string& objectName, TObject* object) override;
    void GetStoredChildren(TStringList* children) override;
    TObject* CreateChild(const std::string& objectName, const std::string& className) override;

    // ---- events ----
    virtual void DoBandPosChanged(TcxGridBand* band);
    virtual void DoBandSizeChanged(TcxGridBand* band);
    virtual void DoCustomDrawBandHeader(TcxCanvas* canvas, TcxGridBandHeaderViewInfo* viewInfo, bool& done);
    // Tells whether a band header custom-draw handler is set, without calling it.
    bool HasCustomDrawBandHeader() const { return bool(onCustomDrawBandHeader_); }
    void SetOnBandPosChanged(TcxGridBandEvent value);
    void SetOnBandSizeChanged(TcxGridBandEvent value);
    void SetOnCustomDrawBandHeader(TcxGridBandCustomDrawHeaderEvent value);

  protected:
    void AssignLayout(TcxCustomGridView* layoutView) override;
    void CreateOptions() override;
    void DestroyOptions() override;
    void DoAssign(TcxCustomGridView* source) override;
    void LoadedLayoutChanged() override;
    void UpdateAfterRestoring() override;
    void AfterAssignItems() override;
    // Every item the view creates is a banded column. GetColumn and CreateColumn cast on that
    // basis.
    const TMetaClass* GetItemClass() const override { return TcxGridBandedColumn::StaticClass(); }
    const TMetaClass* GetPainterClass() const override;
    const TMetaClass* GetViewInfoClass() const override;
    const TMetaClass* GetControllerClass() const override;
    const TMetaClass* GetOptionsBehaviorClass() const override;
    const TMetaClass* GetOptionsCustomizeClass() const override;
    const TMetaClass* GetOptionsViewClass() const override;
    const TMetaClass* GetStylesClass() const override;
    const TMetaClass* GetBackgroundBitmapsClass() const override;
    // Overridable, so a descendant can create its own bands class in CreateOptions.
    virtual const TMetaClass* GetBandsClass() const { return TcxGridBands::StaticClass(); }

  private:
    // Band positions, then the columns' rows and columns, inside one update.
    void ReapplyAll();
    // Owned by the view. The destructor detaches every column before this pointer goes.
    std::unique_ptr<TcxGridBands> bands_;
    bool assigningBands_ = false;
    // Raised by DoBandPosChanged with this view as sender.
    TcxGridBandEvent onBandPosChanged_;
    TcxGridBandEvent onBandSizeChanged_;
    TcxGridBandCustomDrawHeaderEvent onCustomDrawBandHeader_;
};

// Registers the view kind "Banded Table" and the banded column for streaming.
void InitializeGridBandedTableViewUnit();
// Removes the banded view class from the registered views, if the registry still exists.
void FinalizeGridBandedTableViewUnit();

} // namespace zorvy
