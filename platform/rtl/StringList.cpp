/*
 * Implements string lists: TStrings builds text and delimited forms, name=value pairs, moving,
 * copying and loading on a few primitives (Get, GetCount, Insert, Delete, Clear, GetObject,
 * PutObject), and TStringList supplies them over a vector of text/object items. Changes are
 * announced through OnChanging before and OnChange after, but only while no BeginUpdate is open,
 * so a batch wrapped in BeginUpdate/EndUpdate gives one pair of notifications. A sorted
 * TStringList keeps its order by placing each Add with a binary search and refusing direct
 * placement through Put, Insert and Move. When ownsObjects_ is set, the list deletes the objects
 * of the items it removes.
 */
#include "platform/rtl/StringList.h"

#include "platform/rtl/Encoding.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/Strings.h"

#include <algorithm>
#include <numeric>

namespace zorvy {

// ---- TStrings ----

void TStrings::Error(int index) {
    // Raised by TStringList's index checks, with the index that failed in the message.
    throw EStringListError("List index out of bounds (" + std::to_string(index) + ")");
}

// The base replacement deletes the item and inserts the new text in its place, carrying the object
// over, inside BeginUpdate so listeners see one change rather than two; TStringList overrides this
// with a write in place.
void TStrings::Put(int index, const std::string& text) {
    TObject* object = GetObject(index);
    BeginUpdate();
    Delete(index);
    InsertObject(index, text, object);
    EndUpdate();
}

// A base list holds no objects: GetObject gives null and PutObject drops what it is given, so the
// *Object methods work on any list and keep objects only where a subclass stores them.
TObject* TStrings::GetObject(int) const {
    return nullptr;
}
void TStrings::PutObject(int, TObject*) {}

void TStrings::InsertObject(int index, const std::string& text, TObject* object) {
    Insert(index, text);
    PutObject(index, object);
}

// Appends at the end; TStringList overrides this so a sorted list places the text by search
// instead.
int TStrings::Add(const std::string& text) {
    int index = GetCount();
    Insert(index, text);
    return index;
}

int TStrings::AddObject(const std::string& text, TObject* object) {
    int index = Add(text);
    PutObject(index, object);
    return index;
}

// Copies each text with its object, under one update so the whole batch is announced once.
void TStrings::AddStrings(const TStrings& strings) {
    BeginUpdate();
    for (int i = 0; i < strings.GetCount(); ++i)
        AddObject(strings.Get(i), strings.GetObject(i));
    EndUpdate();
}

// Case-insensitive by Unicode folding, whatever the list's settings; TStringList replaces this
// with a search that honours its case sensitivity and sorting.
int TStrings::IndexOf(const std::string& text) const {
    for (int i = 0; i < GetCount(); ++i)
        if (AnsiSameText(Get(i), text)) return i;
    return -1;
}

// Compares the part before the first '=' case-insensitively; an item without '=' has no name and
// never matches.
int TStrings::IndexOfName(const std::string& name) const {
    for (int i = 0; i < GetCount(); ++i) {
        std::string item = Get(i);
        size_t eq = item.find('=');
        if (eq != std::string::npos && AnsiSameText(item.substr(0, eq), name)) return i;
    }
    return -1;
}

int TStrings::IndexOfObject(TObject* object) const {
    for (int i = 0; i < GetCount(); ++i)
        if (GetObject(i) == object) return i;
    return -1;
}

// Built on Put and PutObject so any subclass can use it; the object at index1 is saved first
// because PutObject(index1) overwrites it.
void TStrings::Exchange(int index1, int index2) {
    BeginUpdate();
    TObject* object1 = GetObject(index1);
    std::string text1 = Get(index1);
    Put(index1, Get(index2));
    PutObject(index1, GetObject(index2));
    Put(index2, text1);
    PutObject(index2, object1);
    EndUpdate();
}

// newIndex is a position in the list after removal: moving 0 to 2 in a,b,c,d removes a, leaving
// b,c,d, and inserts it before d, giving b,c,a,d.
void TStrings::Move(int curIndex, int newIndex) {
    if (curIndex == newIndex) return;
    BeginUpdate();
    std::string text = Get(curIndex);
    TObject* object = GetObject(curIndex);
    Delete(curIndex);
    InsertObject(newIndex, text, object);
    EndUpdate();
}

// Texts are compared exactly, case included; objects and delimiter settings are ignored.
bool TStrings::Equals(const TStrings& other) const {
    if (GetCount() != other.GetCount()) return false;
    for (int i = 0; i < GetCount(); ++i)
        if (Get(i) != other.Get(i)) return false;
    return true;
}

// Every line, the last included, is followed by lineBreak_, so a and b with a "\n" break give
// "a\nb\n".
std::string TStrings::GetText() const {
    std::string text;
    for (int i = 0; i < GetCount(); ++i)
        text += Get(i) + lineBreak_;
    return text;
}

// Any of CR, LF or CRLF ends a line, and a final break adds no empty line: "a\r\nb\n" gives a and
// b, "a\n\nb" gives a, "" and b, and "\r\r" gives two empty lines.
void TStrings::SetText(const std::string& text) {
    BeginUpdate();
    Clear();
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find_first_of("\r\n", start);
        if (end == std::string::npos) {
            Add(text.substr(start));
            break;
        }
        Add(text.substr(start, end - start));
        start = end + 1;
        // A CR followed by LF is one break; without skipping the LF it would yield an extra empty
        // line.
        if (text[end] == '\r' && start < text.size() && text[start] == '\n') ++start;
    }
    EndUpdate();
}

std::string TStrings::GetDelimitedText() const {
    const int count = GetCount();
    // A lone empty item is written as two quote characters, since an empty text would read back as
    // no items at all.
    if (count == 1 && Get(0).empty()) return std::string(2, quoteChar_);
    std::string out;
    for (int i = 0; i < count; ++i) {
        std::string item = Get(i);
        // An empty item among several is quoted so it keeps its place; any item is quoted when it
        // holds the delimiter, the quote or, unless strictDelimiter_, a blank or control byte, all
        // of which the reader would split on.
        bool needsQuotes = item.empty() && count > 1;
        for (char c : item)
            if (c == delimiter_ || c == quoteChar_ ||
                (!strictDelimiter_ && static_cast<unsigned char>(c) <= ' '))
                needsQuotes = true;
        if (i > 0) out += delimiter_;
        out += needsQuotes ? AnsiQuotedStr(item, quoteChar_) : item;
    }
    return out;
}

// Unless strictDelimiter_ is set, blanks and control bytes also end an unquoted item and are
// skipped around items, so "a b, c" gives a, b and c; with strictDelimiter_ it gives "a b" and "
// c".
void TStrings::SetDelimitedText(const std::string& text) {
    auto isBlank = [&](char c) { return !strictDelimiter_ && static_cast<unsigned char>(c) <= ' '; };
    BeginUpdate();
    Clear();
    size_t i = 0;
    while (i < text.size() && isBlank(text[i]))
        ++i;
    while (i < text.size()) {
        std::string item;
        // Inside quotes a doubled quote stands for one, the next single quote ends the item, and a
        // missing closing quote takes the rest of the text.
        if (text[i] == quoteChar_) {
            ++i;
            while (i < text.size()) {
                if (text[i] == quoteChar_) {
                    if (i + 1 < text.size() && text[i + 1] == quoteChar_) {
                        item += quoteChar_;
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                item += text[i++];
            }
        } else {
            while (i < text.size() && text[i] != delimiter_ && !isBlank(text[i]))
                item += text[i++];
        }
        Add(item);
        while (i < text.size() && isBlank(text[i]))
            ++i;
        if (i < text.size() && text[i] == delimiter_) {
            ++i;
            while (i < text.size() && isBlank(text[i]))
                ++i;
            // A delimiter at the very end stands for one more, empty item: "a," gives a and "".
            if (i == text.size()) Add("");
        }
    }
    EndUpdate();
}

std::string TStrings::GetCommaText() const {
    // Constness is cast away to swap in comma, double quote and non-strict blanks for this call;
    // the list's own settings are put back before returning.
    TStrings& self = const_cast<TStrings&>(*this);
    char delimiter = delimiter_, quote = quoteChar_;
    bool strict = strictDelimiter_;
    self.delimiter_ = ',';
    self.quoteChar_ = '"';
    self.strictDelimiter_ = false;
    std::string text = GetDelimitedText();
    self.delimiter_ = delimiter;
    self.quoteChar_ = quote;
    self.strictDelimiter_ = strict;
    return text;
}

void TStrings::SetCommaText(const std::string& text) {
    char delimiter = delimiter_, quote = quoteChar_;
    bool strict = strictDelimiter_;
    delimiter_ = ',';
    quoteChar_ = '"';
    strictDelimiter_ = false;
    // The guard puts the caller's delimiter settings back even when SetDelimitedText throws.
    TScopeGuard restoreDelimiter{[&] {
        delimiter_ = delimiter;
        quoteChar_ = quote;
        strictDelimiter_ = strict;
    }};
    SetDelimitedText(text);
}

// Splits at the first '=': "a=b=c" gives name a and value b=c, and an item without '=' gives an
// empty name and value.
std::string TStrings::GetName(int index) const {
    std::string item = Get(index);
    size_t eq = item.find('=');
    return eq == std::string::npos ? std::string() : item.substr(0, eq);
}

std::string TStrings::GetValueFromIndex(int index) const {
    std::string item = Get(index);
    size_t eq = item.find('=');
    return eq == std::string::npos ? std::string() : item.substr(eq + 1);
}

std::string TStrings::GetValue(const std::string& name) const {
    int index = IndexOfName(name);
    return index < 0 ? std::string() : GetValueFromIndex(index);
}

// An empty value removes the pair rather than storing "name="; an existing pair is rewritten with
// the name as given here, so its letter case may change.
void TStrings::SetValue(const std::string& name, const std::string& value) {
    int index = IndexOfName(name);
    if (value.empty()) {
        if (index >= 0) Delete(index);
        return;
    }
    if (index < 0)
        Add(name + "=" + value);
    else
        Put(index, name + "=" + value);
}

// Calls nest: SetUpdateState runs only on the outermost BeginUpdate, while the count is still 0,
// so TStringList's OnChanging is not silenced by the count it is about to raise.
void TStrings::BeginUpdate() {
    if (updateCount_ == 0) SetUpdateState(true);
    ++updateCount_;
}

void TStrings::EndUpdate() {
    // An EndUpdate without a matching BeginUpdate is ignored; the count drops before
    // SetUpdateState so TStringList's OnChange sees 0 and fires.
    if (updateCount_ == 0) return;
    if (--updateCount_ == 0) SetUpdateState(false);
}

void TStrings::SetUpdateState(bool) {}

// Assigning a list to itself returns at once, since Clear would empty the source too; otherwise
// the delimiter settings and every text with its object are copied, and other sources go to
// TPersistent.
void TStrings::Assign(TPersistent* source) {
    if (auto* strings = dynamic_cast<TStrings*>(source)) {
        if (strings == this) return;
        BeginUpdate();
        Clear();
        delimiter_ = strings->delimiter_;
        lineBreak_ = strings->lineBreak_;
        quoteChar_ = strings->quoteChar_;
        strictDelimiter_ = strings->strictDelimiter_;
        AddStrings(*strings);
        EndUpdate();
        return;
    }
    TPersistent::Assign(source);
}

void TStrings::LoadFromFile(const std::string& fileName) {
    TFileStream stream(fileName, fmOpenRead);
    LoadFromStream(stream);
}

void TStrings::SaveToFile(const std::string& fileName) {
    // fmCreate makes the file or empties it before the text is written.
    TFileStream stream(fileName, fmCreate);
    SaveToStream(stream);
}

void TStrings::LoadFromStream(TStream& stream) {
    // Reads from the stream's current position to its end, so other data may precede the list; a
    // position past the end reads nothing.
    int64_t size = stream.GetSize() - stream.GetPosition();
    std::string bytes(static_cast<size_t>(std::max<int64_t>(size, 0)), '\0');
    stream.ReadBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
    SetText(DecodeGbkOrUtf8(bytes));
}

void TStrings::SaveToStream(TStream& stream) const {
    std::string text = GetText();
    stream.WriteBuffer(text.data(), static_cast<int64_t>(text.size()));
}

// ---- TStringList ----

TStringList::~TStringList() {
    // Handlers are dropped first so Clear, which deletes owned objects, announces nothing from a
    // list being destroyed.
    OnChange = nullptr;
    OnChanging = nullptr;
    Clear();
}

void TStringList::CheckIndex(int index) const {
    if (index < 0 || index >= GetCount()) Error(index);
}

std::string TStringList::Get(int index) const {
    CheckIndex(index);
    return items_[index].text;
}

void TStringList::Put(int index, const std::string& text) {
    // Rewriting a text in place could break a sorted list's order.
    if (sorted_) throw EStringListError("Operation not allowed on sorted list");
    CheckIndex(index);
    Changing();
    items_[index].text = text;
    Changed();
}

TObject* TStringList::GetObject(int index) const {
    CheckIndex(index);
    return items_[index].object;
}

void TStringList::PutObject(int index, TObject* object) {
    CheckIndex(index);
    Changing();
    items_[index].object = object;
    Changed();
}

void TStringList::Clear() {
    if (items_.empty()) return;
    Changing();
    std::vector<Item> old;
    // Items are moved out before owned objects are deleted, so the list is already empty while
    // their destructors run.
    old.swap(items_);
    if (ownsObjects_)
        for (Item& item : old)
            delete item.object;
    Changed();
}

void TStringList::Delete(int index) {
    CheckIndex(index);
    Changing();
    TObject* object = items_[index].object;
    items_.erase(items_.begin() + index);
    // The item has left the list before its owned object is deleted.
    if (ownsObjects_) delete object;
    Changed();
}

void TStringList::InsertItem(int index, const std::string& text, TObject* object) {
    Changing();
    items_.insert(items_.begin() + index, Item{text, object});
    Changed();
}

void TStringList::Insert(int index, const std::string& text) {
    InsertObject(index, text, nullptr);
}

void TStringList::InsertObject(int index, const std::string& text, TObject* object) {
    if (sorted_) throw EStringListError("Operation not allowed on sorted list");
    // An index equal to the count is allowed and appends.
    if (index < 0 || index > GetCount()) Error(index);
    InsertItem(index, text, object);
}

int TStringList::Add(const std::string& text) {
    return AddObject(text, nullptr);
}

// An unsorted list appends. A sorted one inserts where Find says the order is kept; if the text is
// already there, dupIgnore returns the existing index without adding, dupError throws, and
// dupAccept inserts before the equal items: adding b to a,b,b,c goes in at 1.
int TStringList::AddObject(const std::string& text, TObject* object) {
    int index = GetCount();
    if (sorted_ && Find(text, index)) {
        if (duplicates_ == dupIgnore) return index;
        if (duplicates_ == dupError) throw EStringListError("String list does not allow duplicates");
    }
    InsertItem(index, text, object);
    return index;
}

int TStringList::CompareStrings(const std::string& a, const std::string& b) const {
    return caseSensitive_ ? AnsiCompareStr(a, b) : AnsiCompareText(a, b);
}

// Binary search over a sorted list; index ends at the first position whose text is not less than
// text, where it would be inserted: for e in b,d,f, mid 1 (d) moves low to 2, mid 2 (f) moves high
// to 1, giving 2 and false.
bool TStringList::Find(const std::string& text, int& index) const {
    int low = 0, high = GetCount() - 1;
    bool found = false;
    while (low <= high) {
        int mid = (low + high) / 2;
        int c = CompareStrings(items_[mid].text, text);
        if (c < 0) {
            low = mid + 1;
        } else {
            high = mid - 1;
            if (c == 0) {
                found = true;
                // Without dupAccept the first equal item hit ends the search there; with dupAccept
                // the search goes on left and ends at the first of the equal items.
                if (duplicates_ != dupAccept) low = mid;
            }
        }
    }
    index = low;
    return found;
}

int TStringList::IndexOf(const std::string& text) const {
    // Both paths compare with CompareStrings, so a match honours caseSensitive_, unlike the base
    // IndexOf.
    if (sorted_) {
        int index;
        return Find(text, index) ? index : -1;
    }
    for (int i = 0; i < GetCount(); ++i)
        if (CompareStrings(items_[i].text, text) == 0) return i;
    return -1;
}

void TStringList::Exchange(int index1, int index2) {
    CheckIndex(index1);
    CheckIndex(index2);
    Changing();
    // Whole items are swapped, each text with its object, as one change.
    std::swap(items_[index1], items_[index2]);
    Changed();
}

void TStringList::Move(int curIndex, int newIndex) {
    if (curIndex == newIndex) return;
    if (sorted_) throw EStringListError("Operation not allowed on sorted list");
    CheckIndex(curIndex);
    CheckIndex(newIndex);
    Changing();
    // Both indexes are checked before removal; erasing and then inserting puts the item at
    // newIndex of the final list, so 0 to 2 in a,b,c,d gives b,c,a,d.
    Item item = std::move(items_[curIndex]);
    items_.erase(items_.begin() + curIndex);
    items_.insert(items_.begin() + newIndex, std::move(item));
    Changed();
}

void TStringList::Sort() {
    SortBy([](TStringList& list, int a, int b) {
        return list.CompareStrings(list.items_[a].text, list.items_[b].text);
    });
}

void TStringList::CustomSort(const TStringListSortCompare& compare) {
    // A sorted list keeps its own order.
    if (!sorted_) SortBy(compare);
}

void TStringList::SortBy(const TStringListSortCompare& compare) {
    if (GetCount() < 2) return;
    Changing();
    // Sort a permutation so the comparison sees the list's own indexes, then apply it.
    std::vector<int> order(items_.size());
    std::iota(order.begin(), order.end(), 0);
    // stable_sort keeps items that compare equal in their current order.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return compare(*this, a, b) < 0; });
    std::vector<Item> sorted;
    sorted.reserve(items_.size());
    for (int i : order)
        sorted.push_back(std::move(items_[i]));
    items_ = std::move(sorted);
    Changed();
}

void TStringList::SetSorted(bool sorted) {
    if (sorted_ == sorted) return;
    // The order is made before sorted_ is set, so a sorted list is never out of order; turning
    // sorting off leaves the order as it is.
    if (sorted) Sort();
    sorted_ = sorted;
}

void TStringList::SetCaseSensitive(bool caseSensitive) {
    if (caseSensitive_ == caseSensitive) return;
    caseSensitive_ = caseSensitive;
    // Order depends on CompareStrings, so a sorted list is re-sorted under the new rule.
    if (sorted_) Sort();
}

void TStringList::SetUpdateState(bool updating) {
    // BeginUpdate calls this with the count still 0 and EndUpdate after it is back to 0, so the
    // handlers fire once around a batch while every Changing/Changed inside it is silenced.
    if (updating)
        Changing();
    else
        Changed();
}

void TStringList::Changed() {
    if (GetUpdateCount() == 0 && OnChange) OnChange(this);
}

void TStringList::Changing() {
    if (GetUpdateCount() == 0 && OnChanging) OnChanging(this);
}

} // namespace zorvy
