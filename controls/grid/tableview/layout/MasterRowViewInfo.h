#pragma once
// Master rows on screen. TcxGridMasterDataRowViewInfo lays out a data row of a master view: its
// cells start after the expand-button column, and while the row is expanded its details area below
// the data part holds the details site with the active detail view. TcxGridExpandButtonCellViewInfo
// is that column beside the data part and the details; TcxGridDetailsSiteViewInfo is the site of
// one master row, whose sizes live in the row's cache entry (TcxGridMasterTableViewInfoCacheItem).
#include "controls/grid/control/DetailsSite.h"
#include "controls/grid/tableview/layout/DataRowViewInfo.h"
#include "controls/grid/tableview/layout/GridTableViewInfo.h"

#include <memory>

namespace zorvy {

class TcxGridMasterDataRow;
class TcxGridMasterDataRowViewInfo;

// A master row's cache entry: besides the heights, the details site's sizes and the tab strip's
// cached info.
class TcxGridMasterTableViewInfoCacheItem : public TcxGridTableViewInfoCacheItem {
    ZORVY_CLASS(TcxGridMasterTableViewInfoCacheItem, TcxGridTableViewInfoCacheItem)
  public:
    using TcxGridTableViewInfoCacheItem::TcxGridTableViewInfoCacheItem;

    bool IsDetailsSiteFullyVisibleAssigned() const { return fullyVisibleAssigned_; }
    bool IsDetailsSiteHeightAssigned() const { return heightAssigned_; }
    bool IsDetailsSiteNormalHeightAssigned() const { return normalHeightAssigned_; }
    bool IsDetailsSiteWidthAssigned() const { return widthAssigned_; }
    bool GetDetailsSiteFullyVisible() const { return fullyVisible_; }
    int GetDetailsSiteHeight() const { return height_; }
    int GetDetailsSiteNormalHeight() const { return normalHeight_; }
    int GetDetailsSiteWidth() const { return width_; }
    void SetDetailsSiteFullyVisible(bool value);
    void SetDetailsSiteHeight(int value);
    void SetDetailsSiteNormalHeight(int value);
    void SetDetailsSiteWidth(int value);

    bool IsDetailsSiteCachedInfoAssigned() const { return cachedInfo_ != nullptr; }
    // Hands the tab strip's cached info over to the caller.
    TcxCustomGridDetailsSiteViewInfoCachedInfo* TakeDetailsSiteCachedInfo() { return cachedInfo_.release(); }
    void SetDetailsSiteCachedInfo(TcxCustomGridDetailsSiteViewInfoCachedInfo* info) { cachedInfo_.reset(info); }

    // Also forgets the details site's sizes and the active detail view's cached values.
    void UnassignValues(bool keepMaster) override;

  private:
    std::unique_ptr<TcxCustomGridDetailsSiteViewInfoCachedInfo> cachedInfo_;
    bool fullyVisible_ = false;
    bool fullyVisibleAssigned_ = false;
    int height_ = 0;
    bool heightAssigned_ = false;
    int normalHeight_ = 0;
    bool normalHeightAssigned_ = false;
    bool unassigning_ = false;
    int width_ = 0;
    bool widthAssigned_ = false;
};

// The details site of one master row, in the master view's site.
class TcxGridDetailsSiteViewInfo : public TcxCustomGridDetailsSiteViewInfo {
    ZORVY_CLASS(TcxGridDetailsSiteViewInfo, TcxCustomGridDetailsSiteViewInfo)
  public:
    using TCreateOwner = TcxGridMasterDataRowViewInfo;
    explicit TcxGridDetailsSiteViewInfo(TcxGridMasterDataRowViewInfo* masterDataRowViewInfo);
    // Takes the tab strip's cached info and the sizes from the row's cache entry.
    void RestoreFromCache();
    // Gives the tab strip's cached info to the row's cache entry.
    void StoreToCache();
    TcxGridMasterDataRowViewInfo* GetMasterDataRowViewInfo() const { return masterDataRowViewInfo_; }

    int GetHeight() override;
    int GetWidth() override;
    int GetNormalHeight() override;
    bool GetFullyVisible() override;
    TcxCanvas* GetCanvas() override;
    TWinControl* GetContainer() override;
    TcxCustomGridDesignController* GetDesignController() override;
    TcxCustomGridRecord* GetMasterRecord() override;
    int GetMaxHeight() override;
    int GetMaxWidth() override;
    TcxCustomGridView* FindActiveGridView() override;
    TcxGridLevel* GetActiveLevel() override;
    bool GetVisible() override;
    void InitTabHitTest(TcxCustomGridHitTest* hitTest) override;
    void SetActiveLevel(TcxGridLevel* level, bool focusView) override;
    bool HasDataForLevel(TcxGridLevel* level) override;

  private:
    TcxGridMasterTableViewInfoCacheItem* GetCacheEntry() const;
    // Measures the height once and keeps the flags the measure sets.
    void CheckHeight();
    TcxGridMasterDataRowViewInfo* masterDataRowViewInfo_;
};

// The expand-button column of a master row: beside the data part and, when expanded, the details.
class TcxGridExpandButtonCellViewInfo : public TcxGridTableCellViewInfo {
    ZORVY_CLASS(TcxGridExpandButtonCellViewInfo, TcxGridTableCellViewInfo)
  public:
    using TcxGridTableCellViewInfo::TcxGridTableCellViewInfo;
    TcxGridMasterDataRowViewInfo* GetMasterRowViewInfo() const;
    int CalculateHeight() override;
    int CalculateWidth() override;
    TcxBorders CalculateBorders() override;
    TColor GetBorderColor(TcxBorder) override;
    int GetSideBorderWidth(TcxBorder) override;
    void GetViewParams(TcxPartParams& params) override;
    TcxCustomGridCellPainterClass GetPainterClass() override;
};

// The area below an expanded master row's data part that holds its details site.
class TcxGridDetailsAreaViewInfo : public TcxGridTableCellViewInfo {
    ZORVY_CLASS(TcxGridDetailsAreaViewInfo, TcxGridTableCellViewInfo)
  public:
    using TcxGridTableCellViewInfo::TcxGridTableCellViewInfo;
    TcxGridMasterDataRowViewInfo* GetMasterRowViewInfo() const;
    int CalculateHeight() override;
    int CalculateWidth() override;
    TcxBorders CalculateBorders() override;
    TColor GetBorderColor(TcxBorder) override;
    int GetSideBorderWidth(TcxBorder) override;
    void GetViewParams(TcxPartParams& params) override;
    TcxCustomGridHitTest* GetHitTest(TPoint p) override;
};

class TcxGridMasterDataRowViewInfo : public TcxGridDataRowViewInfo {
    ZORVY_CLASS(TcxGridMasterDataRowViewInfo, TcxGridDataRowViewInfo)
  public:
    TcxGridMasterDataRowViewInfo(TcxCustomGridRecordsViewInfo* recordsViewInfo, TcxCustomGridRecord* record);
    ~TcxGridMasterDataRowViewInfo() override;

    TcxGridMasterDataRow* GetGridRecord() const;
    TcxGridDetailsAreaViewInfo* GetDetailsAreaViewInfo() const { return detailsArea_.get(); }
    TcxGridDetailsSiteViewInfo* GetDetailsSiteViewInfo() const { return detailsSite_.get(); }
    TcxGridExpandButtonCellViewInfo* GetExpandButtonCellViewInfo() const { return expandButtonCell_.get(); }
    // The height left for the details below the data part.
    int GetDetailsMaxHeight();
    // The row is expanded (as it was when the row was made).
    bool GetShowDetails() const { return showDetails_; }
    bool IsFocusedRow();
    // The expand-button column's width: one level indent.
    int GetExpandButtonColumnWidth();
    // The details site's height (0 while the row shows no details).
    int GetDetailsSiteHeight();

    // ---- overrides of the row ----
    int CalculateHeight() override;
    // The data part only: the details lie between it and the row's footers and separator.
    int GetDataHeight() override;
    int GetCellsAreaLeft() override;
    int GetCellsAreaWidth() override;
    int GetFullHeight() override;
    void Calculate(int left, int top, int width = -1, int height = -1) override;
    void DoOffset(int dx, int dy) override;
    void BeforeRecalculation() override;
    TcxCustomGridHitTest* GetHitTest(TPoint p) override;
    void CalculateExpandButtonBounds(TRect& r) override;
    TRect GetExpandButtonAreaBounds() override;
    bool IsDetailVisible(TcxCustomGridView* view) override;
    bool ProcessDialogChar(std::uint16_t key) override;
    void VisibilityChanged(bool visible) override;
    TcxCustomGridCellPainterClass GetPainterClass() override;

  private:
    std::unique_ptr<TcxGridDetailsAreaViewInfo> detailsArea_;
    std::unique_ptr<TcxGridDetailsSiteViewInfo> detailsSite_;
    std::unique_ptr<TcxGridExpandButtonCellViewInfo> expandButtonCell_;
    bool showDetails_ = false;
    // The row's top while it is being laid out (the details take what is left below it).
    int calculatingTop_ = 0;
    bool calculating_ = false;
    int detailsHeight_ = -1;    // -1: not measured in this layout
    int detailsMaxHeight_ = -1; // -1: not measured in this layout
};

} // namespace zorvy
