/*
 * Keeps a list box's items and state in the system LISTBOX window while it exists and in the
 * control otherwise. TListBoxStrings sends each read and write to the window when Window() returns
 * a handle, and to saved_ when it does not. A virtual list box takes its count from virtualCount_
 * and its texts from OnData. DestroyWnd copies texts, item data, selection, caret and top index
 * out of the window; CreateWnd puts them back and empties saved_, so the items move between the
 * two stores whenever the window is recreated. TFileListBox refills its items from a folder
 * listing.
 */
#include "platform/classlib/stdctrls/ListBoxes.h"
#include "platform/gdi/Text.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Encoding.h"
#include "platform/rtl/Files.h"
#include "platform/classlib/stdctrls/FileListing.h"
#include "platform/classlib/stdctrls/StdPaint.h"
#include "platform/classlib/stdctrls/SystemClassInput.h"
#include "platform/win/MessageLoop.h"
#include "platform/win/Styles.h"
#include "platform/win/Windows.h"

#include <filesystem>

namespace zorvy {

// ---- TListBoxStrings ----

int TListBoxStrings::GetCount() const {
    // The window of a virtual list box holds only empty placeholder items, so the count comes from
    // virtualCount_ even while a window exists.
    if (box_->IsVirtual()) return box_->virtualCount_;
    if (HWND h = box_->Window()) return static_cast<int>(SendMessage(h, LB_GETCOUNT));
    return box_->saved_.GetCount();
}

std::string TListBoxStrings::Get(int index) const {
    if (box_->IsVirtual()) {
        // The index is checked against virtualCount_ before OnData is asked; without an OnData
        // handler the text is empty.
        CheckListIndex(index, GetCount());
        std::string text;
        if (box_->OnData) box_->OnData(box_, index, text);
        return text;
    }
    HWND h = box_->Window();
    if (!h) return box_->saved_.Get(index);
    std::string text;
    if (SendMessage(h, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&text)) == LB_ERR)
        Error(index);
    return text;
}

TObject* TListBoxStrings::GetObject(int index) const {
    HWND h = box_->Window();
    if (!h) return box_->saved_.GetObject(index);
    const LRESULT data = SendMessage(h, LB_GETITEMDATA, static_cast<WPARAM>(index));
    // LB_ERR alone proves nothing, because an item's data may hold that same value; only an index
    // out of range is reported.
    if (data == LB_ERR && (index < 0 || index >= GetCount())) Error(index);
    return reinterpret_cast<TObject*>(data);
}

void TListBoxStrings::PutObject(int index, TObject* object) {
    HWND h = box_->Window();
    if (!h) {
        box_->saved_.PutObject(index, object);
        return;
    }
    if (SendMessage(h, LB_SETITEMDATA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(object)) == LB_ERR)
        Error(index);
}

// Deleting and inserting would lose the item's object and selection, so both are read first and
// put back afterwards; on a virtual list box Delete throws EInvalidOperation, so Put throws too.
void TListBoxStrings::Put(int index, const std::string& text) {
    // Replaced in place: the item keeps its object and selection.
    const int selected = box_->GetItemIndex();
    TObject* object = GetObject(index);
    Delete(index);
    Insert(index, text);
    PutObject(index, object);
    if (selected == index) box_->SetItemIndex(index);
}

void TListBoxStrings::Clear() {
    if (box_->IsVirtual()) throw EInvalidOperation("The items of a virtual list box come from its OnData");
    if (HWND h = box_->Window())
        SendMessage(h, LB_RESETCONTENT);
    else
        box_->saved_.Clear();
}

void TListBoxStrings::Delete(int index) {
    if (box_->IsVirtual()) throw EInvalidOperation("The items of a virtual list box come from its OnData");
    HWND h = box_->Window();
    if (!h) {
        box_->saved_.Delete(index);
        return;
    }
    if (SendMessage(h, LB_DELETESTRING, static_cast<WPARAM>(index)) == LB_ERR) Error(index);
}

void TListBoxStrings::Insert(int index, const std::string& text) {
    if (box_->IsVirtual()) throw EInvalidOperation("The items of a virtual list box come from its OnData");
    HWND h = box_->Window();
    if (!h) {
        box_->saved_.Insert(index, text);
        return;
    }
    // Index may equal the count, which appends; any other index outside 0..count goes to Error
    // before the window is asked.
    if (index < 0 || index > GetCount()) Error(index);
    SendMessage(h, LB_INSERTSTRING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&text));
}

int TListBoxStrings::Add(const std::string& text) {
    if (box_->IsVirtual()) throw EInvalidOperation("The items of a virtual list box come from its OnData");
    HWND h = box_->Window();
    // Without a window, saved_ sorts the item itself once SetSorted has passed Sorted on to it.
    if (!h) return box_->saved_.Add(text);
    // The window places the item when it sorts.
    return static_cast<int>(SendMessage(h, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(&text)));
}

// ---- TCustomListBox ----

TCustomListBox::TCustomListBox(TComponent* owner)
    : TWinControl(owner), items_(std::make_unique<TListBoxStrings>(this)), canvas_(std::make_unique<TControlCanvas>()) {
    canvas_->Control = this;
    ControlStyle = csSetCaption | csDoubleClicks;
    color_ = clWindow;
    tabStop_ = true;
    SetBounds(0, 0, 121, 97);
}

TCustomListBox::~TCustomListBox() {
    // The canvas gives up its device context while the control is still whole.
    Destroying();
    canvas_->FreeHandle();
}

void TCustomListBox::CreateParams(TCreateParams& p) {
    TWinControl::CreateParams(p);
    CreateSubClass(p, "LISTBOX");
    // LBS_NOINTEGRALHEIGHT keeps the exact height set instead of rounding it to whole items.
    p.style |= WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT;
    // Virtual items are drawn by the control from their texts, which the window never holds.
    if (!IsVirtual()) p.style |= LBS_HASSTRINGS;
    // Virtual items are empty placeholders, so the window must draw them through the owner
    // (CN_DRAWITEM) and must never sort them.
    if (IsVirtual()) p.style |= LBS_OWNERDRAWFIXED;
    if (sorted_ && !IsVirtual()) p.style |= LBS_SORT;
    if (multiSelect_) p.style |= extendedSelect_ ? LBS_EXTENDEDSEL : LBS_MULTIPLESEL;
    if (style_ == lbOwnerDrawFixed) p.style |= LBS_OWNERDRAWFIXED;
    if (style_ == lbOwnerDrawVariable) p.style |= LBS_OWNERDRAWVARIABLE;
    if (columns_ > 0) p.style |= LBS_MULTICOLUMN | WS_HSCROLL;
    p.exStyle |= WS_EX_CLIENTEDGE;
}

void TCustomListBox::CreateWnd() {
    TWinControl::CreateWnd();
    // The item height is set before any item is added, and the column width before the items fill
    // the columns.
    if (itemHeight_ > 0) SendMessage(handle_, LB_SETITEMHEIGHT, 0, itemHeight_);
    SendColumnWidth();
    for (int i = 0; IsVirtual() && i < virtualCount_; ++i)
        SendMessage(handle_, LB_ADDSTRING);
    // The items kept while there was no window move into it, with their selection.
    for (int i = 0; i < saved_.GetCount(); ++i) {
        const std::string text = saved_.Get(i);
        // LB_ADDSTRING returns where a sorted window placed the item, so the item's data is
        // attached at that index and not at i.
        const auto at = static_cast<int>(SendMessage(handle_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(&text)));
        SendMessage(handle_, LB_SETITEMDATA, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(saved_.GetObject(i)));
    }
    saved_.Clear();
    // The selection is restored only after all items exist, and the top index is set last so that
    // it lands inside the restored list.
    if (multiSelect_)
        for (int i : savedSelection_)
            SendMessage(handle_, LB_SETSEL, 1, i);
    else
        SendMessage(handle_, LB_SETCURSEL, static_cast<WPARAM>(savedIndex_));
    SendMessage(handle_, LB_SETTOPINDEX, static_cast<WPARAM>(savedTop_));
    savedSelection_.clear();
}

void TCustomListBox::DestroyWnd() {
    // Index and top index are read while the handle still exists; TWinControl::DestroyWnd at the
    // end destroys it.
    savedIndex_ = GetItemIndex();
    savedTop_ = GetTopIndex();
    savedSelection_.clear();
    // A virtual list box saves no texts, since its window holds only placeholders; virtualCount_
    // carries its items across.
    const int count = IsVirtual() ? 0 : static_cast<int>(SendMessage(handle_, LB_GETCOUNT));
    saved_.Clear();
    for (int i = 0; i < count; ++i) {
        std::string text;
        SendMessage(handle_, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&text));
        saved_.AddObject(text, reinterpret_cast<TObject*>(SendMessage(handle_, LB_GETITEMDATA, static_cast<WPARAM>(i))));
        if (multiSelect_ && SendMessage(handle_, LB_GETSEL, static_cast<WPARAM>(i)) > 0) savedSelection_.push_back(i);
    }
    TWinControl::DestroyWnd();
}

int TCustomListBox::GetItemIndex() const {
    if (!handle_) return savedIndex_;
    // With MultiSelect this is the caret item, which may be unselected.
    return static_cast<int>(SendMessage(handle_, multiSelect_ ? LB_GETCARETINDEX : LB_GETCURSEL));
}

void TCustomListBox::SetItemIndex(int index) {
    if (!handle_) {
        savedIndex_ = index;
        return;
    }
    if (multiSelect_) {
        // An index of -1 selects or clears every item: here every selection is cleared, then only
        // the given item is selected.
        SendMessage(handle_, LB_SETSEL, 0, -1);
        if (index >= 0) SendMessage(handle_, LB_SETSEL, 1, index);
        SendMessage(handle_, LB_SETCARETINDEX, static_cast<WPARAM>(index));
    } else {
        SendMessage(handle_, LB_SETCURSEL, static_cast<WPARAM>(index));
    }
}

bool TCustomListBox::GetSelected(int index) const {
    // CheckListIndex rejects an index outside 0..GetCount()-1 in every state, with or without a
    // window.
    CheckListIndex(index, GetCount());
    if (!handle_) return multiSelect_ ? std::find(savedSelection_.begin(), savedSelection_.end(), index) != savedSelection_.end()
                                      : index == savedIndex_;
    if (!multiSelect_) return GetItemIndex() == index;
    return SendMessage(handle_, LB_GETSEL, static_cast<WPARAM>(index)) > 0;
}

void TCustomListBox::SetSelected(int index, bool value) {
    CheckListIndex(index, GetCount());
    if (!multiSelect_) {
        // Clearing a single-select item only clears the choice when that item is the chosen one.
        if (value)
            SetItemIndex(index);
        else if (GetItemIndex() == index)
            SetItemIndex(-1);
        return;
    }
    if (!handle_) {
        // Erasing first keeps each index in savedSelection_ at most once.
        std::erase(savedSelection_, index);
        if (value) savedSelection_.push_back(index);
        return;
    }
    SendMessage(handle_, LB_SETSEL, value ? 1 : 0, index);
}

int TCustomListBox::GetSelCount() const {
    if (!multiSelect_) return GetItemIndex() >= 0 ? 1 : 0;
    if (!handle_) return static_cast<int>(savedSelection_.size());
    return static_cast<int>(SendMessage(handle_, LB_GETSELCOUNT));
}

void TCustomListBox::ClearSelection() {
    if (multiSelect_ && handle_)
        SendMessage(handle_, LB_SETSEL, 0, -1);
    else if (multiSelect_)
        savedSelection_.clear();
    else
        SetItemIndex(-1);
}

void TCustomListBox::SelectAll() {
    if (!multiSelect_) return;
    if (handle_) {
        SendMessage(handle_, LB_SETSEL, 1, -1);
        return;
    }
    savedSelection_.clear();
    // GetCount reads saved_ (or virtualCount_) here, as there is no window.
    for (int i = 0; i < GetCount(); ++i)
        savedSelection_.push_back(i);
}

void TCustomListBox::SetMultiSelect(bool value) {
    if (value == multiSelect_) return;
    multiSelect_ = value;
    // These style bits are read only in CreateParams, so a new window is needed; DestroyWnd and
    // CreateWnd carry the items over.
    if (HandleAllocated()) RecreateWnd();
}

void TCustomListBox::SetExtendedSelect(bool value) {
    if (value == extendedSelect_) return;
    extendedSelect_ = value;
    if (HandleAllocated()) RecreateWnd();
}

void TCustomListBox::SetSorted(bool value) {
    if (value == sorted_) return;
    sorted_ = value;
    saved_.SetSorted(value);
    if (HandleAllocated()) RecreateWnd();
}

void TCustomListBox::SetCount(int count) {
    if (!IsVirtual()) throw EInvalidOperation("Only a virtual list box takes a count of items");
    // A negative count becomes 0.
    virtualCount_ = std::max(count, 0);
    if (!HandleAllocated()) return;
    // The window holds one empty item per virtual item, for its selection and scrolling.
    const int index = GetItemIndex();
    SendMessage(handle_, LB_RESETCONTENT);
    for (int i = 0; i < virtualCount_; ++i)
        SendMessage(handle_, LB_ADDSTRING);
    // An index past the new count is not restored; -1 is passed back, which clears the choice
    // again.
    if (index < virtualCount_) SetItemIndex(index);
}

void TCustomListBox::SetStyle(TListBoxStyle value) {
    if (value == style_) return;
    style_ = value;
    if (HandleAllocated()) RecreateWnd();
}

void TCustomListBox::SetColumns(int value) {
    value = std::max(value, 0);
    if (value == columns_) return;
    columns_ = value;
    if (HandleAllocated()) RecreateWnd();
}

void TCustomListBox::SendColumnWidth() {
    if (handle_ && columns_ > 0)
        SendMessage(handle_, LB_SETCOLUMNWIDTH, static_cast<WPARAM>(std::max(1, GetClientWidth() / columns_)));
}

void TCustomListBox::WMSize(TMessage& m) {
    TWinControl::WMSize(m);
    SendColumnWidth();
}

int TCustomListBox::GetItemHeight() const {
    if (handle_) return static_cast<int>(SendMessage(handle_, LB_GETITEMHEIGHT));
    if (itemHeight_ > 0) return itemHeight_;
    // Without a window: the height set, or the font's text height when none was set (0).
    return FontTextHeight(*font_);
}

void TCustomListBox::SetItemHeight(int value) {
    itemHeight_ = std::max(value, 0);
    // A value of 0 means the font's height and sends nothing, so an existing window keeps its
    // present height.
    if (handle_ && itemHeight_ > 0) SendMessage(handle_, LB_SETITEMHEIGHT, 0, itemHeight_);
}

int TCustomListBox::GetTopIndex() const {
    return handle_ ? static_cast<int>(SendMessage(handle_, LB_GETTOPINDEX)) : savedTop_;
}

void TCustomListBox::SetTopIndex(int index) {
    if (handle_)
        SendMessage(handle_, LB_SETTOPINDEX, static_cast<WPARAM>(index));
    else
        savedTop_ = index;
}

int TCustomListBox::ItemAtPos(TPoint p, bool existing) const {
    if (!handle_) return -1;
    const LRESULT r = SendMessage(handle_, LB_ITEMFROMPOINT, 0, MakeLParam(p.X, p.Y));
    // LB_ITEMFROMPOINT packs the nearest item's index into the low word and an outside flag into
    // the high word.
    const int index = LoWord(static_cast<std::uintptr_t>(r));
    const bool outside = HiWord(static_cast<std::uintptr_t>(r)) != 0;
    // An empty list has no nearest item; with existing set, a point outside every item also gives
    // -1.
    if (GetCount() == 0 || (existing && outside)) return -1;
    return index;
}

TRect TCustomListBox::ItemRect(int index) const {
    // Without a window, or for a bad index, the rectangle stays all zero.
    TRect r{};
    if (handle_) SendMessage(handle_, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r));
    return r;
}

void TCustomListBox::DrawItem(int index, const TRect& rect, TOwnerDrawState state) {
    // A virtual list box draws its own texts unless it is owner-drawn too.
    if (OnDrawItem && style_ != lbVirtual) {
        OnDrawItem(this, index, rect, state);
        return;
    }
    // Without a handler, the item is drawn as a plain list draws it.
    TCanvas* c = canvas_.get();
    // The background is filled even for an index of -1, which the window sends for the focus of an
    // empty list.
    c->GetBrush()->SetColor((state & odSelected) ? clHighlight : color_);
    c->FillRect(rect);
    if (index < 0 || index >= GetCount()) return;
    c->GetFont()->Assign(GetFont());
    c->GetFont()->SetColor((state & odSelected) ? clHighlightText : clWindowText);
    c->GetBrush()->SetStyle(bsClear);
    c->TextOut(rect.Left + 2, rect.Top, items_->Get(index));
}

void TCustomListBox::Dispatch(TMessage& m) {
    switch (m.Msg) {
    case CN_COMMAND:
        // Notifications that the parent reflects back: a changed selection raises Click and a
        // double click raises DblClick.
        if (HiWord(m.WParam) == LBN_SELCHANGE) Click();
        if (HiWord(m.WParam) == LBN_DBLCLK) DblClick();
        return;
    case CN_DRAWITEM: {
        const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(m.LParam);
        if (!item) return;
        TOwnerDrawState state = 0;
        if (item->itemState & ODS_SELECTED) state |= odSelected;
        if (item->itemState & ODS_DISABLED) state |= odDisabled;
        if (item->itemState & ODS_FOCUS) state |= odFocused;
        // canvas_ draws on the window's DC only for the length of this call, mapping the ODS flags
        // to the od flags first.
        canvas_->PaintOn(item->hDC, [&] { DrawItem(item->itemID, item->rcItem, state); });
        m.Result = 1;
        return;
    }
    case CN_MEASUREITEM: {
        auto* item = reinterpret_cast<MEASUREITEMSTRUCT*>(m.LParam);
        if (item && OnMeasureItem) OnMeasureItem(this, item->itemID, item->itemHeight);
        m.Result = 1;
        return;
    }
    default:
        // The system class handles mouse input first, so that the selection has changed before the
        // control's mouse events run; the weak link stops if a handler freed the control.
        if (IsSystemClassMouseMessage(m.Msg) && HandleAllocated()) {
            TWeakLink<TCustomListBox> self(this);
            DefaultHandler(m);
            if (!self) return;
        }
        TWinControl::Dispatch(m);
    }
}

int TCustomListBox::FindItemByPrefix(const std::string& prefix) const {
    if (IsVirtual()) return OnDataFind ? OnDataFind(const_cast<TCustomListBox*>(this), prefix) : -1;
    if (!handle_) return -1;
    // A start index of -1 makes LB_FINDSTRING search the whole list from its first item.
    return static_cast<int>(SendMessage(handle_, LB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&prefix)));
}

void TCustomListBox::DefaultHandler(TMessage& m) {
    // Control characters (below 0x20) keep the default handling; when AutoComplete is off, every
    // other character is swallowed.
    if (m.Msg != WM_CHAR || !HandleAllocated() || m.WParam < 0x20) {
        TWinControl::DefaultHandler(m);
        return;
    }
    // The window's own type-ahead stays out of it.
    if (!AutoComplete) return;
    const auto key = static_cast<char32_t>(m.WParam);
    const std::uint64_t now = GetMessageTime();
    // Example with a delay of 500: 'a' at 1000 and 'b' at 1300 build "ab"; 'c' at 1900 comes 600
    // later and starts again with "c". A negative delay counts as 0.
    if (now - lastTyped_ > static_cast<std::uint64_t>(std::max(AutoCompleteDelay, 0))) typed_.clear();
    lastTyped_ = now;
    if (key < 0x80) {
        typed_ += static_cast<char>(key);
    } else {
        std::u16string unit;
        // A code point above 0xFFFF becomes a surrogate pair: U+1F600 gives 0xF600 past 0x10000,
        // so 0xD83D then 0xDE00, before the pair is converted to UTF-8.
        if (key > 0xFFFF) {
            unit += static_cast<char16_t>(0xD800 + ((key - 0x10000) >> 10));
            unit += static_cast<char16_t>(0xDC00 + ((key - 0x10000) & 0x3FF));
        } else {
            unit += static_cast<char16_t>(key);
        }
        typed_ += Utf16ToUtf8(unit);
    }
    const int found = FindItemByPrefix(typed_);
    // No Click is raised when the found item is already the chosen one.
    if (found >= 0 && found != GetItemIndex()) {
        SetItemIndex(found);
        Click();
    }
}

// ---- TFileListBox ----

TFileListBox::TFileListBox(TComponent* owner) : TCustomListBox(owner) {
    directory_ = GetCurrentDir();
}

void TFileListBox::SetDirectory(const std::string& folder) {
    std::error_code error;
    const std::string full = std::filesystem::absolute(folder, error).lexically_normal().string();
    // If the path cannot be made absolute, the given text is kept as it is.
    directory_ = error ? folder : full;
    // A trailing '/' is dropped, except when the path is a single '/'.
    if (!directory_.empty() && directory_.size() > 1 && directory_.back() == '/') directory_.pop_back();
    SetCurrentDir(directory_);
    Update();
}

void TFileListBox::SetMask(const std::string& mask) {
    // An empty mask lists every file.
    mask_ = mask.empty() ? "*.*" : mask;
    Update();
}

void TFileListBox::Update() {
    // The updates are bracketed so that the list is refilled as one change.
    items_->BeginUpdate();
    items_->Clear();
    for (const std::string& name : ListFolder(directory_, mask_, TListKind::Files))
        items_->Add(name);
    items_->EndUpdate();
    TCustomListBox::Update();
}

std::string TFileListBox::GetFileName() const {
    const int index = GetItemIndex();
    // No selection, or an index past the items, gives an empty name.
    if (index < 0 || index >= GetCount()) return {};
    return (std::filesystem::path(directory_) / items_->Get(index)).string();
}

} // namespace zorvy
