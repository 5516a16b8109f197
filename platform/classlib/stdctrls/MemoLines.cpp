#include "platform/classlib/stdctrls/MemoLines.h"
#include "platform/rtl/Exceptions.h"

#include <algorithm>
#include <iterator>

namespace zorvy {
namespace {

// A block is filled up to this many bytes or lines (a longer line has a block of its own): small
// enough that rewriting one is quick, large enough that the index of blocks stays short.
constexpr std::size_t BlockBytes = 16384;
constexpr int BlockLines = 1024;

bool IsBreak(char c) {
    return c == '\r' || c == '\n';
}

// Hands sink each piece of text between line breaks (CR LF, CR or LF); a final break opens an empty
// line. One pass finds the breaks: find_first_of would search the set of two for every character.
template <class Sink> void ForEachLine(std::string_view text, Sink& sink) {
    auto from = text.begin();
    while (true) {
        const auto at = std::find_if(from, text.end(), IsBreak);
        sink(std::string_view(from, at));
        if (at == text.end()) return;
        from = at + ((*at == '\r' && at + 1 != text.end() && at[1] == '\n') ? 2 : 1);
    }
}

} // namespace

std::size_t TMemoLines::TBlock::Start(int k) const {
    if (Source) return Source->LineStart(First + k) - Source->LineStart(First);
    return k ? Ends[static_cast<std::size_t>(k) - 1] : 0;
}

std::string_view TMemoLines::TBlock::Line(int k) const {
    if (Source) {
        const std::size_t start = Source->LineStart(First + k);
        return std::string_view(Source->Text() + start, Source->LineStart(First + k + 1) - start);
    }
    const std::size_t start = Start(k);
    return std::string_view(Chars).substr(start, Ends[static_cast<std::size_t>(k)] - start);
}

int TMemoLines::TBlock::LongestLine() const {
    // A source's lines are measured when first asked for.
    if (Longest < 0) {
        Longest = 0;
        Most = Line(0).size();
        for (int k = 1; k < Count(); ++k)
            if (Line(k).size() > Most) {
                Longest = k;
                Most = Line(k).size();
            }
    }
    return Longest;
}

void TMemoLines::TBlock::Append(std::string_view line) {
    Chars.append(line);
    Ends.push_back(Chars.size());
    if (line.size() > Most || Count() == 1) {
        Longest = Count() - 1;
        Most = line.size();
    }
}

TMemoLines::TBlock TMemoLines::TBlock::For(std::string_view firstLine) {
    // Room at once rather than step by step, which copies and leaves the allocator pieces to sort
    // through; the lines after the first may be up to half as long.
    TBlock block;
    block.Chars.reserve(std::max(BlockBytes, firstLine.size()));
    block.Ends.reserve(std::min<std::size_t>(BlockLines, 2 * BlockBytes / (firstLine.size() + 1) + 1));
    return block;
}

class TMemoLines::TBlockBuilder {
  public:
    static bool Full(const TBlock& block, std::size_t more) {
        return block.Source || block.Count() >= BlockLines ||
               (block.Count() > 0 && block.Chars.size() + more > BlockBytes);
    }
    void operator()(std::string_view line) {
        if (made_.empty() || Full(made_.back(), line.size())) made_.push_back(TBlock::For(line));
        made_.back().Append(line);
    }
    // Whether the last block made is so small that it had better take the next block's lines too.
    bool EndsSmall() const {
        return !made_.empty() && made_.back().Chars.size() < BlockBytes / 4 &&
               made_.back().Count() < BlockLines / 4;
    }
    std::vector<TBlock> Take() { return std::move(made_); }

  private:
    std::vector<TBlock> made_;
};

TMemoLines::TMemoLines() {
    SetLineBreak("\r\n");
}

std::size_t TMemoLines::BlockOf(int line) const {
    // Lines are mostly read in order: the block last read, or the next one.
    for (std::size_t b = lastBlock_; b < std::min(lastBlock_ + 2, blocks_.size()); ++b)
        if (lineBase_[b] <= line && line < lineBase_[b + 1]) return lastBlock_ = b;
    // Every block holds a line, so the bases rise strictly.
    lastBlock_ = static_cast<std::size_t>(std::upper_bound(lineBase_.begin(), lineBase_.end(), line) -
                                          lineBase_.begin()) -
                 1;
    return lastBlock_;
}

std::string_view TMemoLines::Line(int index) const {
    CheckListIndex(index, GetCount());
    if (source_) {
        const std::size_t start = source_->LineStart(index);
        return std::string_view(source_->Text() + start, source_->LineStart(index + 1) - start);
    }
    const std::size_t b = BlockOf(index);
    return blocks_[b].Line(index - lineBase_[b]);
}

std::size_t TMemoLines::LineStart(int index) const {
    if (source_) return source_->LineStart(index);
    if (index >= GetCount()) return charBase_.back();
    const std::size_t b = BlockOf(index);
    return charBase_[b] + blocks_[b].Start(index - lineBase_[b]);
}

void TMemoLines::ShowSource(const TMemoLineSource* source) {
    blocks_.clear();
    lineBase_.assign(1, 0);
    charBase_.assign(1, 0);
    source_ = source;
    sourceCount_ = source ? source->LineCount() : 0;
    sourceLongestKnown_ = false;
    Changed(TChange::Other, 0);
}

void TMemoLines::SourceGrew() {
    if (!source_) return;
    const int first = GetCount();
    sourceCount_ = source_->LineCount();
    if (GetCount() == first) return;
    if (sourceLongestKnown_)
        for (int i = first; i < GetCount(); ++i)
            if (sourceLongest_ < 0 || Line(i).size() > Line(sourceLongest_).size()) sourceLongest_ = i;
    Changed(TChange::Appended, first);
}

void TMemoLines::TakeOverSource() {
    if (!source_) return;
    const TMemoLineSource* source = source_;
    const int count = GetCount();
    source_ = nullptr;
    sourceCount_ = 0;
    // Nothing is copied: the first key after a run costs what any key costs.
    std::vector<TBlock> made;
    for (int first = 0; first < count; first += BlockLines) {
        TBlock& block = made.emplace_back();
        block.Source = source;
        block.First = first;
        block.Lines = std::min(BlockLines, count - first);
        block.Longest = -1;
    }
    PutBlocks(0, blocks_.size(), std::move(made));
}

template <class EachLine> void TMemoLines::Splice(int index, int count, EachLine eachLine) {
    // The blocks [first, last) are built anew: from the one holding line index (at the end, the last
    // block) to the one holding the last line replaced.
    std::size_t first = 0, last = 0;
    if (!blocks_.empty()) {
        first = BlockOf(std::min(index, GetCount() - 1));
        last = (count > 0 ? BlockOf(index + count - 1) : first) + 1;
    }
    TBlockBuilder builder;
    if (first < last)
        for (int k = 0; k < index - lineBase_[first]; ++k)
            builder(blocks_[first].Line(k));
    eachLine(builder);
    if (first < last) {
        const TBlock& tail = blocks_[last - 1];
        for (int k = index + count - lineBase_[last - 1]; k < tail.Count(); ++k)
            builder(tail.Line(k));
    }
    // Edits in one place would otherwise leave ever smaller blocks behind.
    if (last < blocks_.size() && builder.EndsSmall()) {
        for (int k = 0; k < blocks_[last].Count(); ++k)
            builder(blocks_[last].Line(k));
        ++last;
    }
    PutBlocks(first, last, builder.Take());
}

void TMemoLines::PutBlocks(std::size_t first, std::size_t last, std::vector<TBlock>&& made) {
    const auto at = blocks_.begin() + static_cast<std::ptrdiff_t>(first);
    const std::size_t kept = std::min(last - first, made.size());
    std::move(made.begin(), made.begin() + static_cast<std::ptrdiff_t>(kept), at);
    if (made.size() > kept)
        blocks_.insert(at + static_cast<std::ptrdiff_t>(kept),
                       std::make_move_iterator(made.begin() + static_cast<std::ptrdiff_t>(kept)),
                       std::make_move_iterator(made.end()));
    else
        blocks_.erase(at + static_cast<std::ptrdiff_t>(kept),
                      blocks_.begin() + static_cast<std::ptrdiff_t>(last));
    lineBase_.resize(blocks_.size() + 1);
    charBase_.resize(blocks_.size() + 1);
    for (std::size_t b = first; b < blocks_.size(); ++b) {
        lineBase_[b + 1] = lineBase_[b] + blocks_[b].Count();
        charBase_[b + 1] = charBase_[b] + blocks_[b].Bytes();
    }
}

int TMemoLines::Add(const std::string& text) {
    TakeOverSource();
    const int first = GetCount();
    if (std::any_of(text.begin(), text.end(), IsBreak)) {
        // A text holding line breaks adds one line per piece, as the memo would show it.
        Splice(first, 0, [&](TBlockBuilder& sink) { ForEachLine(text, sink); });
    } else {
        if (blocks_.empty() || TBlockBuilder::Full(blocks_.back(), text.size())) {
            blocks_.push_back(TBlock::For(text));
            lineBase_.push_back(lineBase_.back());
            charBase_.push_back(charBase_.back());
        }
        blocks_.back().Append(text);
        ++lineBase_.back();
        charBase_.back() += text.size();
    }
    Changed(TChange::Appended, first);
    return GetCount() - 1;
}

void TMemoLines::Insert(int index, const std::string& text) {
    if (index < 0 || index > GetCount()) Error(index);
    TakeOverSource();
    if (index == GetCount()) {
        Add(text);
        return;
    }
    Splice(index, 0, [&](TBlockBuilder& sink) { sink(text); });
    Changed(TChange::Other, index);
}

void TMemoLines::Put(int index, const std::string& text) {
    CheckListIndex(index, GetCount());
    TakeOverSource();
    Splice(index, 1, [&](TBlockBuilder& sink) { sink(text); });
    Changed(TChange::Other, index);
}

void TMemoLines::Delete(int index) {
    CheckListIndex(index, GetCount());
    TakeOverSource();
    Splice(index, 1, [](TBlockBuilder&) {});
    Changed(TChange::Other, index);
}

void TMemoLines::Replace(int index, int count, std::string_view text) {
    if (index < 0 || count < 0 || index > GetCount() - count) Error(index);
    TakeOverSource();
    Splice(index, count, [&](TBlockBuilder& sink) { ForEachLine(text, sink); });
    Changed(TChange::Other, index);
}

void TMemoLines::Clear() {
    source_ = nullptr;
    sourceCount_ = 0;
    blocks_.clear();
    lineBase_.assign(1, 0);
    charBase_.assign(1, 0);
    Changed(TChange::Other, 0);
}

std::string TMemoLines::GetText() const {
    const std::string& lineBreak = GetLineBreak();
    std::string text;
    text.reserve(CharCount() + static_cast<std::size_t>(GetCount()) * lineBreak.size());
    for (int i = 0; i < GetCount(); ++i) {
        text.append(Line(i));
        text.append(lineBreak);
    }
    return text;
}

void TMemoLines::SetText(const std::string& text) {
    BeginUpdate();
    Clear();
    if (!text.empty()) {
        // A final line break ends the last line; it does not open another.
        std::string_view body = text;
        if (body.ends_with("\r\n"))
            body.remove_suffix(2);
        else if (body.ends_with('\n') || body.ends_with('\r'))
            body.remove_suffix(1);
        Splice(0, 0, [&](TBlockBuilder& sink) { ForEachLine(body, sink); });
        Changed(TChange::Appended, 0);
    }
    EndUpdate();
}

int TMemoLines::LongestLine() const {
    if (source_) {
        if (!sourceLongestKnown_) {
            sourceLongest_ = -1;
            for (int i = 0; i < GetCount(); ++i)
                if (sourceLongest_ < 0 || Line(i).size() > Line(sourceLongest_).size()) sourceLongest_ = i;
            sourceLongestKnown_ = true;
        }
        return sourceLongest_;
    }
    // Each block knows its own longest line: as lines are added, or, of a source's lines, once searched.
    int longest = -1;
    std::size_t most = 0;
    for (std::size_t b = 0; b < blocks_.size(); ++b) {
        const TBlock& block = blocks_[b];
        const int line = block.LongestLine();
        if (longest < 0 || block.Most > most) {
            most = block.Most;
            longest = lineBase_[b] + line;
        }
    }
    return longest;
}

void TMemoLines::Changed(TChange change, int firstLine) {
    if (GetUpdateCount() > 0) {
        if (!pending_) {
            pendingChange_ = change;
            pendingFirst_ = firstLine;
        } else if (change == TChange::Other || pendingChange_ == TChange::Other) {
            pendingChange_ = TChange::Other;
            pendingFirst_ = std::min(pendingFirst_, firstLine);
        }
        pending_ = true;
        return;
    }
    if (OnLinesChange) OnLinesChange(change, firstLine);
}

void TMemoLines::SetUpdateState(bool updating) {
    TStrings::SetUpdateState(updating);
    if (updating || !pending_) return;
    pending_ = false;
    if (OnLinesChange) OnLinesChange(pendingChange_, pendingFirst_);
}

} // namespace zorvy
