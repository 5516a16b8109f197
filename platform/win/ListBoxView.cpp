// What a list box shows: item heights and places, the top item, its scroll bar, and the painting of
// items (by the list box, or by its parent for an owner-drawn list).
#include "platform/gdi/Drawing.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/Text.h"
#include "platform/win/ListBoxInternal.h"
#include "platform/win/MessageLoop.h"
#include "platform/win/OwnerDraw.h"
#include "platform/win/Painting.h"
#include "platform/win/ScrollBars.h"
#include "platform/win/Styles.h"
#include "platform/win/Windows.h"

#include <algorithm>

namespace zorvy {
namespace {

int ClientHeight(const TListBoxState& s) {
    TRect r;
    GetClientRect(s.hwnd, r);
    return r.Height();
}

int ClientWidth(const TListBoxState& s) {
    TRect r;
    GetClientRect(s.hwnd, r);
    return r.Width();
}

// Rounds toward minus infinity where C++ division truncates: FloorDiv(-1, 8) is -1, not 0. b must
// be positive.
int FloorDiv(int a, int b) {
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

// The largest top item that still fills the window down to the last item.
int MaxTop(const TListBoxState& s) {
    const int n = Count(s);
    // 30 items in 7 rows make 5 columns; with 2 shown the top can be at most 21, a column start.
    if (IsMultiColumn(s)) return std::max(0, ColumnCount(s) - VisibleColumns(s)) * RowsPerColumn(s);
    // With 20 items and 7 whole rows fitting, the result is 13. At least one row counts, so a
    // window shorter than an item can still reach the last.
    if (!IsVariable(s)) return std::max(0, n - std::max(1, ClientHeight(s) / std::max(1, s.itemHeight)));
    // Heights are taken back from the end while they fit; if even the last item does not fit, top
    // stays n and is clamped to n - 1.
    int room = ClientHeight(s), top = n;
    while (top > 0 && room - ItemHeightOf(s, top - 1) >= 0)
        room -= ItemHeightOf(s, --top);
    return std::min(top, std::max(0, n - 1));
}

void DrawItem(TListBoxState& s, HDC dc, int index, const TRect& r, bool enabled, COLORREF text) {
    // Index -1 draws only the focus of an empty owner-drawn list.
    const bool selected = index >= 0 && IsSelected(s, index);
    const bool focus = s.focused && index == s.caret;
    if (IsOwnerDraw(s)) {
        DRAWITEMSTRUCT item;
        item.CtlType = ODT_LISTBOX;
        item.CtlID = GetDlgCtrlID(s.hwnd);
        item.itemID = index;
        item.itemAction = index < 0 ? ODA_FOCUS : ODA_DRAWENTIRE;
        item.itemState =
            (selected ? ODS_SELECTED : 0u) | (focus ? ODS_FOCUS : 0u) | (enabled ? 0u : ODS_DISABLED);
        item.hwndItem = s.hwnd;
        item.hDC = dc;
        item.rcItem = r;
        item.itemData = index >= 0 ? s.items[static_cast<std::size_t>(index)].data : 0;
        // The clip keeps the parent's drawing inside the item, and restoring the DC keeps its
        // changes from reaching later items.
        const int saved = SaveDC(dc);
        IntersectClipRect(dc, r.Left, r.Top, r.Right, r.Bottom);
        if (HWND parent = GetParent(s.hwnd))
            SendMessage(parent, WM_DRAWITEM, item.CtlID, reinterpret_cast<LPARAM>(&item));
        RestoreDC(dc, saved);
        return;
    }
    // Unselected items get no fill: the whole client was filled before, and text is drawn
    // transparent.
    if (selected) FillRect(dc, r, GetSysColorBrush(COLOR_HIGHLIGHT));
    SetTextColor(dc, selected ? GetSysColor(COLOR_HIGHLIGHTTEXT) : text);
    TRect label = r;
    label.Left += 2;
    DrawText(dc, s.items[static_cast<std::size_t>(index)].text, label,
             DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    if (focus) DrawFocusRect(dc, r);
}

} // namespace

bool IsMultiColumn(const TListBoxState& s) {
    return (GetWindowStyle(s.hwnd) & LBS_MULTICOLUMN) != 0;
}

int RowsPerColumn(const TListBoxState& s) {
    // Whole rows only, at least 1; a zero item height is treated as 1.
    return std::max(1, ClientHeight(s) / std::max(1, s.itemHeight));
}

int VisibleColumns(const TListBoxState& s) {
    return std::max(1, ClientWidth(s) / std::max(1, s.columnWidth));
}

int ColumnCount(const TListBoxState& s) {
    const int rows = RowsPerColumn(s);
    // Rounds up: 30 items in 7 rows take 5 columns; an empty list has none.
    return (Count(s) + rows - 1) / rows;
}

int ItemHeightOf(const TListBoxState& s, int index) {
    if (IsVariable(s) && index >= 0 && index < Count(s))
        return s.items[static_cast<std::size_t>(index)].height;
    return s.itemHeight;
}

int VisibleItems(const TListBoxState& s) {
    // Multi-column lists count the room of the shown columns, even past the last item.
    if (IsMultiColumn(s)) return VisibleColumns(s) * RowsPerColumn(s);
    if (!IsVariable(s)) return std::max(1, ClientHeight(s) / std::max(1, s.itemHeight));
    // Counts whole items from the top, at least 1 even when the top item is taller than the
    // window.
    int room = ClientHeight(s), n = 0;
    for (int i = s.top; i < Count(s) && room - ItemHeightOf(s, i) >= 0; ++i, ++n)
        room -= ItemHeightOf(s, i);
    return std::max(1, n);
}

TRect ItemRect(const TListBoxState& s, int index) {
    TRect client;
    GetClientRect(s.hwnd, client);
    if (IsMultiColumn(s)) {
        // The column counts from the top's column, negative left of the view; the row is the index
        // modulo rows. With 7 rows, top 14 and index 23: column 1, row 2, y 26 at 13 pixels.
        const int rows = RowsPerColumn(s), column = FloorDiv(index, rows) - FloorDiv(s.top, rows);
        const int x = client.Left + column * s.columnWidth, y = (index - FloorDiv(index, rows) * rows) * s.itemHeight;
        return Rect(x, y, x + s.columnWidth, y + s.itemHeight);
    }
    int y = 0;
    // Items above the top get a negative y; a variable list sums the heights in between.
    if (!IsVariable(s)) {
        y = (index - s.top) * s.itemHeight;
    } else if (index >= s.top) {
        for (int i = s.top; i < index; ++i)
            y += ItemHeightOf(s, i);
    } else {
        for (int i = index; i < s.top; ++i)
            y -= ItemHeightOf(s, i);
    }
    return Rect(client.Left, y, client.Right, y + ItemHeightOf(s, index));
}

int ItemFromPoint(const TListBoxState& s, TPoint p, bool& outside) {
    TRect client;
    GetClientRect(s.hwnd, client);
    outside = !PtInRect(client, p);
    const int n = Count(s);
    if (n == 0) {
        outside = true;
        return 0;
    }
    int index;
    if (IsMultiColumn(s)) {
        // A point below the last whole row counts for the column's last row, outside.
        const int rows = RowsPerColumn(s), row = p.Y / std::max(1, s.itemHeight);
        if (p.Y < 0 || row >= rows) outside = true;
        index = s.top + FloorDiv(p.X - client.Left, std::max(1, s.columnWidth)) * rows + std::clamp(row, 0, rows - 1);
    } else if (p.Y < 0) {
        // Above the client the item before the top is returned, so a drag there scrolls up.
        index = s.top - 1;
    } else if (!IsVariable(s)) {
        index = s.top + p.Y / std::max(1, s.itemHeight);
    } else {
        // Walks down summing heights to the item containing p.Y, or to n past the last.
        int y = 0;
        index = s.top;
        while (index < n && y + ItemHeightOf(s, index) <= p.Y)
            y += ItemHeightOf(s, index++);
    }
    // The result is always a valid index; whether it was really hit is told by outside. Fixed
    // height, top 5, 13 pixels, y 30 gives item 7.
    if (index < 0 || index >= n) outside = true;
    return std::clamp(index, 0, n - 1);
}

void SetTop(TListBoxState& s, int top) {
    // A multi-column list shows whole columns from the left edge.
    if (IsMultiColumn(s)) top = FloorDiv(top, RowsPerColumn(s)) * RowsPerColumn(s);
    top = std::clamp(top, 0, MaxTop(s));
    // An unchanged top repaints nothing; a new one repaints the whole window and the bar.
    if (top == s.top) return;
    s.top = top;
    InvalidateRect(s.hwnd, nullptr, true);
    UpdateScrollBar(s);
}

void MakeVisible(TListBoxState& s, int index) {
    if (index < 0 || index >= Count(s)) return;
    if (IsMultiColumn(s)) {
        // Scrolls by whole columns: with 7 rows, 2 columns shown and top 0, item 20 in column 2
        // gives top 7.
        const int rows = RowsPerColumn(s), column = index / rows, first = s.top / rows;
        if (column < first)
            SetTop(s, column * rows);
        else if (column >= first + VisibleColumns(s))
            SetTop(s, (column - VisibleColumns(s) + 1) * rows);
        return;
    }
    if (index < s.top) {
        SetTop(s, index);
        return;
    }
    if (!IsVariable(s)) {
        const int visible = VisibleItems(s);
        // With 7 shown and top 0, item 9 gives top 3, making it the last shown.
        if (index >= s.top + visible) SetTop(s, index - visible + 1);
        return;
    }
    // Walks up from the item to the smallest top that still fits it at the bottom, scrolling only
    // down; an item taller than the window becomes the top itself.
    int room = ClientHeight(s) - ItemHeightOf(s, index), top = index;
    while (top > s.top && room - ItemHeightOf(s, top - 1) >= 0)
        room -= ItemHeightOf(s, --top);
    if (top > s.top) SetTop(s, top);
}

void SetScrollX(TListBoxState& s, int x) {
    TRect client;
    GetClientRect(s.hwnd, client);
    // Extent 500 in a 200-pixel client allows 0 to 300; an extent narrower than the client allows
    // only 0.
    x = std::clamp(x, 0, std::max(0, s.horizontalExtent - client.Width()));
    if (x == s.scrollX) return;
    s.scrollX = x;
    InvalidateRect(s.hwnd, nullptr, true);
    UpdateScrollBar(s);
}

void UpdateScrollBar(TListBoxState& s) {
    const std::uint32_t style = GetWindowStyle(s.hwnd);
    if (IsMultiColumn(s)) {
        // Columns scroll sideways; there is nothing to scroll up and down.
        const UINT keep = (style & LBS_DISABLENOSCROLL) ? SIF_DISABLENOSCROLL : 0u;
        if (s.hScrollBar) {
            SCROLLINFO si;
            si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | keep;
            si.nMin = 0;
            // Units are columns: the page is the columns shown and the position the top's column.
            si.nMax = std::max(0, ColumnCount(s) - 1);
            si.nPage = static_cast<UINT>(VisibleColumns(s));
            si.nPos = s.top / RowsPerColumn(s);
            SetScrollInfo(s.hwnd, SB_HORZ, si, true);
        }
        if (s.scrollBar) {
            SCROLLINFO si;
            si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | keep;
            // An empty range with page 1 leaves the vertical bar nothing to scroll.
            si.nMin = si.nMax = si.nPos = 0;
            si.nPage = 1;
            SetScrollInfo(s.hwnd, SB_VERT, si, true);
        }
        return;
    }
    if (s.hScrollBar) {
        TRect client;
        GetClientRect(s.hwnd, client);
        SCROLLINFO si;
        si.fMask =
            SIF_RANGE | SIF_PAGE | SIF_POS | ((style & LBS_DISABLENOSCROLL) ? SIF_DISABLENOSCROLL : 0u);
        si.nMin = 0;
        si.nMax = std::max(0, s.horizontalExtent - 1);
        si.nPage = static_cast<UINT>(client.Width());
        si.nPos = s.scrollX;
        SetScrollInfo(s.hwnd, SB_HORZ, si, true);
    }
    if (!s.scrollBar) return;
    SCROLLINFO si;
    si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | ((style & LBS_DISABLENOSCROLL) ? SIF_DISABLENOSCROLL : 0u);
    si.nMin = 0;
    si.nMax = std::max(0, Count(s) - 1);
    // In a variable list the page depends on the top, so it is recomputed with each update.
    si.nPage = static_cast<UINT>(VisibleItems(s));
    si.nPos = s.top;
    SetScrollInfo(s.hwnd, SB_VERT, si, true);
}

void InvalidateItem(TListBoxState& s, int index) {
    // Out-of-range indices, -1 among them, are ignored, so callers may pass an unset caret or
    // current.
    if (index < 0 || index >= Count(s)) return;
    const TRect r = ItemRect(s, index);
    InvalidateRect(s.hwnd, &r, true);
}

void MeasureItem(TListBoxState& s, int index) {
    MEASUREITEMSTRUCT m;
    m.CtlType = ODT_LISTBOX;
    m.CtlID = GetDlgCtrlID(s.hwnd);
    m.itemID = index;
    // The current height is the default answer, kept if the parent leaves it alone.
    m.itemHeight = s.itemHeight;
    m.itemData = index >= 0 && index < Count(s) ? s.items[static_cast<std::size_t>(index)].data : 0;
    m.hwndItem = s.hwnd;
    if (HWND parent = GetParent(s.hwnd))
        SendMessage(parent, WM_MEASUREITEM, m.CtlID, reinterpret_cast<LPARAM>(&m));
    // A variable list stores the height on the item, others on the list, at least 1 pixel; a
    // variable list with an out-of-range index stores nothing.
    if (!FindListBoxState(s.hwnd)) return;
    if (IsVariable(s) && index >= 0 && index < Count(s))
        s.items[static_cast<std::size_t>(index)].height = std::max(1, m.itemHeight);
    else if (!IsVariable(s))
        s.itemHeight = std::max(1, m.itemHeight);
}

void FitIntegralHeight(TListBoxState& s) {
    const std::uint32_t style = GetWindowStyle(s.hwnd);
    if ((style & LBS_NOINTEGRALHEIGHT) || IsVariable(s)) return;
    // Client 100 with 13-pixel items leaves 9 over, so the window shrinks by 9 to 7 whole rows; a
    // client no taller than one item is left alone.
    const int h = ClientHeight(s), extra = h % std::max(1, s.itemHeight);
    // The window loses the part of an item it could not show whole.
    if (extra == 0 || h <= s.itemHeight) return;
    TRect wr;
    GetWindowRect(s.hwnd, wr);
    SetWindowPos(s.hwnd, 0, 0, 0, wr.Width(), wr.Height() - extra,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void PaintListBox(TListBoxState& s, HDC dc) {
    TRect client;
    GetClientRect(s.hwnd, client);
    const bool enabled = IsWindowEnabled(s.hwnd);
    SetTextColor(dc, GetSysColor(enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
    SetBkColor(dc, GetSysColor(COLOR_WINDOW));
    HBRUSH background = GetSysColorBrush(COLOR_WINDOW);
    // The parent may set colors on the DC and return a background brush; a zero reply keeps the
    // system brush.
    if (HWND parent = GetParent(s.hwnd)) {
        if (LRESULT brush = SendMessage(parent, WM_CTLCOLORLISTBOX, reinterpret_cast<WPARAM>(dc),
                                        static_cast<LPARAM>(s.hwnd)))
            background = reinterpret_cast<HBRUSH>(brush);
        // Gray text is forced again after the parent's reply for a disabled list.
        if (!enabled) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    }
    if (!FindListBoxState(s.hwnd)) return;
    FillRect(dc, client, background);
    // Read after the parent's reply so DrawItem can restore it after a selected item switched to
    // highlight text.
    const COLORREF text = GetTextColor(dc);
    SetBkMode(dc, TRANSPARENT);
    SelectObject(dc, s.font ? s.font : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)));
    if (Count(s) == 0) {
        // An empty owner-drawn list still shows where the focus is.
        if (IsOwnerDraw(s) && s.focused)
            DrawItem(s, dc, -1, Rect(client.Left, 0, client.Right, s.itemHeight), enabled, text);
        return;
    }
    if (IsMultiColumn(s)) {
        // Draws from the top until a column starts past the right edge; RectVisible skips items
        // outside the update region, and the state is checked after each item since owner drawing
        // sends to the parent.
        for (int i = s.top; i < Count(s); ++i) {
            const TRect r = ItemRect(s, i);
            if (r.Left >= client.Right) break;
            if (RectVisible(dc, r)) DrawItem(s, dc, i, r, enabled, text);
            if (!FindListBoxState(s.hwnd)) return;
        }
        return;
    }
    int y = ItemRect(s, s.top).Top;
    // Scrolled sideways, an item is drawn as wide as the horizontal extent, moved left.
    const int left = client.Left - s.scrollX, right = std::max(client.Right, s.horizontalExtent) - s.scrollX;
    for (int i = s.top; i < Count(s) && y < client.Bottom; ++i) {
        const TRect r = Rect(left, y, right, y + ItemHeightOf(s, i));
        if (RectVisible(dc, r)) DrawItem(s, dc, i, r, enabled, text);
        if (!FindListBoxState(s.hwnd)) return;
        y = r.Bottom;
    }
}

} // namespace zorvy
