// The solid brush cache and the system-colour brush table.
#include "controls/foundation/graphics/BrushCache.h"

#include "platform/classlib/Controls.h"
#include "platform/win/MessageLoop.h"

#include <algorithm>

namespace zorvy {

namespace {

// Posted to the cache's window after an eviction.
constexpr UINT CM_RELEASEEVICTEDBRUSHES = WM_APP + 0x131;

// Brushes for the system colours, indexed by system colour number and filled once by
// LoadSystemColorBrushes.
std::vector<HBRUSH>* systemColorBrushes = nullptr;
// Created on first use by SolidBrushFromCache or InitializeBrushCache, and freed by
// FinalizeBrushCache.
TcxSolidBrushCache* sharedCache = nullptr;

} // namespace

// The three parallel arrays are sized to the maximum depth, at least 1. Only the first depth_
// entries are live, and they are kept sorted by colour value.
TcxSolidBrushCache::TcxSolidBrushCache(int maxDepth)
    : colors_(size_t(std::max(maxDepth, 1))), brushes_(colors_.size()), counts_(colors_.size()),
      notifier_(std::make_unique<TcxSystemPaletteChangedNotifier>(true)) {
    notifier_->OnSystemPaletteChanged = [this](TObject*) { SystemPaletteChanged(); };
    // An eviction posts a message to this window, so evicted brushes are deleted later from the
    // message loop rather than inside BrushForColor.
    window_ = AllocateHWnd([this](TMessage& m) {
        if (m.Msg == CM_RELEASEEVICTEDBRUSHES)
            ReleaseEvicted();
        else
            m.Result = DefWindowProc(window_, m.Msg, m.WParam, m.LParam); // a session's end: yes
    });
}

TcxSolidBrushCache::~TcxSolidBrushCache() {
    // The notifier goes first, so no palette callback runs during teardown.
    notifier_.reset();
    ReleaseAll();
    ReleaseEvicted();
    if (window_) DeallocateHWnd(window_);
}

HBRUSH TcxSolidBrushCache::BrushForColor(TColor color) {
    const auto value = static_cast<uint32_t>(color);
    // System colour values map straight into the table and are neither counted nor cached.
    if (systemColorBrushes && value >= uint32_t(clSystemColor) && value <= uint32_t(clSystemColor) + 30)
        return (*systemColorBrushes)[value - uint32_t(clSystemColor)];
    auto below = [](TColor entry, uint32_t v) { return static_cast<uint32_t>(entry) < v; };
    // A binary search over the live, sorted entries; a hit raises that entry's use count.
    int p = static_cast<int>(std::lower_bound(colors_.begin(), colors_.begin() + depth_, value, below) -
                             colors_.begin());
    if (p < depth_ && colors_[size_t(p)] == color) {
        ++counts_[size_t(p)];
        return brushes_[size_t(p)];
    }
    // When the cache is full, the least-used entry (the first among equal counts) is evicted. If
    // it lay before the insertion point, that point moves down by one.
    if (depth_ == GetMaxDepth()) {
        const int victim =
            static_cast<int>(std::min_element(counts_.begin(), counts_.begin() + depth_) - counts_.begin());
        Evict(victim);
        if (victim < p) --p;
    }
    // Inserting and then popping the last slot keeps the arrays at a fixed size. Example: at depth
    // 3 of 4, an insertion at 1 shifts entries 1 and 2 right and drops the empty fourth slot.
    colors_.insert(colors_.begin() + p, color);
    brushes_.insert(brushes_.begin() + p, CreateSolidBrush(ColorToRGB(color)));
    counts_.insert(counts_.begin() + p, 0u);
    colors_.pop_back();
    brushes_.pop_back();
    counts_.pop_back();
    ++depth_;
    return brushes_[size_t(p)];
}

void TcxSolidBrushCache::Evict(int index) {
    evicted_.push_back(brushes_[size_t(index)]);
    // Only the first eviction since the last release posts the message; later ones join the same
    // batch.
    if (evicted_.size() == 1 && window_) PostMessage(window_, CM_RELEASEEVICTEDBRUSHES);
    colors_.erase(colors_.begin() + index);
    brushes_.erase(brushes_.begin() + index);
    counts_.erase(counts_.begin() + index);
    // A blank slot is appended so the arrays keep their fixed size.
    colors_.push_back(0);
    brushes_.push_back(nullptr);
    counts_.push_back(0);
    --depth_;
}

void TcxSolidBrushCache::ReleaseEvicted() {
    for (HBRUSH brush : evicted_)
        DeleteObject(brush);
    evicted_.clear();
}

void TcxSolidBrushCache::ReleaseAll() {
    // Only brushes are deleted; colours and counts remain but fall outside the live range once
    // depth_ is 0.
    for (int i = 0; i < depth_; ++i) {
        DeleteObject(brushes_[size_t(i)]);
        brushes_[size_t(i)] = nullptr;
    }
    depth_ = 0;
}

void TcxSolidBrushCache::SystemPaletteChanged() {
    // Every cached brush is dropped, so later requests create fresh ones.
    ReleaseAll();
}

HBRUSH SolidBrushFromCache(TColor color) {
    if (!sharedCache) InitializeBrushCache();
    return sharedCache->BrushForColor(color);
}

HBRUSH SolidBrushFromCacheForCanvas(TcxCanvas*, TColor color) {
    return SolidBrushFromCache(color);
}

HBRUSH SolidBrushFromCacheForTCanvas(TCanvas*, TColor color) {
    return SolidBrushFromCache(color);
}

TcxSolidBrushCache* SharedSolidBrushCache() {
    return sharedCache;
}

void LoadSystemColorBrushes() {
    if (systemColorBrushes) return;
    // Filled only once; later calls keep the existing table.
    systemColorBrushes = new std::vector<HBRUSH>(SystemColorCount);
    for (int i = 0; i < SystemColorCount; ++i)
        (*systemColorBrushes)[size_t(i)] = GetSysColorBrush(i);
}

void ClearSystemColorBrushes() {
    FreeAndNil(systemColorBrushes);
}

void InitializeBrushCache() {
    LoadSystemColorBrushes();
    // The shared cache holds at most 128 distinct colours.
    if (!sharedCache) sharedCache = new TcxSolidBrushCache(128);
}

void FinalizeBrushCache() {
    // The cache is freed before the system colour table.
    FreeAndNil(sharedCache);
    ClearSystemColorBrushes();
}

} // namespace zorvy
