#pragma once
// TMemoLines: the lines of a TMemo in blocks of a few thousand bytes, each the lines back to back with
// an index of their ends, and an index of where each block starts. Appending a line costs a copy of its
// characters; reaching a line, a look-up of its block (none when lines are read in order); an edit
// anywhere rewrites the one or two blocks it touches and the index of blocks, never the lines after it,
// so that typing in a list of a million lines costs what it costs in a short one. The lines may instead
// be those of a producer's own buffer, shown without a copy; an edit copies only the lines around it.
#include "platform/rtl/StringList.h"

#include <algorithm>
#include <cstddef>
#include <string_view>
#include <vector>

namespace zorvy {

// Lines another part of the program keeps in one character buffer with an index of line starts: line i
// is Text()[LineStart(i), LineStart(i + 1)). The producer may add lines and move its buffer, but keeps
// the lines it has counted as they are.
class TMemoLineSource {
  public:
    virtual ~TMemoLineSource() = default;
    virtual int LineCount() const = 0;
    virtual const char* Text() const = 0;
    virtual std::size_t LineStart(int index) const = 0;
};

class TMemoLines : public TStrings {
    ZORVY_CLASS(TMemoLines, TStrings)
  public:
    // What a change did, for the owner's repainting: lines appended at the end, or anything else.
    enum class TChange { Appended, Other };
    using TChangeHandler = std::function<void(TChange change, int firstLine)>;

    TMemoLines();
    int GetCount() const override {
        return source_ ? std::min(sourceCount_, source_->LineCount()) : lineBase_.back();
    }
    std::string Get(int index) const override { return std::string(Line(index)); }
    // The line without a copy; valid until the next change. EListError on a bad index.
    std::string_view Line(int index) const;
    void Put(int index, const std::string& text) override;
    void Clear() override;
    void Delete(int index) override;
    void Insert(int index, const std::string& text) override;
    int Add(const std::string& text) override;
    // Replaces count lines from index on with the lines of text, broken at CR LF, CR or LF (a final
    // break opens an empty line), as one change. EListError when the lines are not all there.
    void Replace(int index, int count, std::string_view text);
    std::string GetText() const override;
    void SetText(const std::string& text) override;
    // Bytes of all lines, without line breaks.
    std::size_t CharCount() const { return source_ ? LineStart(GetCount()) : charBase_.back(); }
    // The line with the most bytes, the first of them (-1 when there is none).
    int LongestLine() const;
    // Bytes of the lines before line index (without line breaks); index may be the count.
    std::size_t LineStart(int index) const;

    // Shows the lines of source in place of these, without copying them, until Clear, SetText or
    // another source: the source must outlive that, and keep the lines it has counted as they are. An
    // edit copies only the lines around it; lines the source adds after an edit are not shown.
    void ShowSource(const TMemoLineSource* source);
    // The source has more lines: they are shown as appended.
    void SourceGrew();

    // Told after each change (once, at the end of an update, while BeginUpdate holds).
    TChangeHandler OnLinesChange;

  protected:
    void SetUpdateState(bool updating) override;

  private:
    // A block holds its own copy of its lines, or is a run of a source's lines (from an edit of the
    // lines shown on), which an edit of one of them copies.
    struct TBlock {
        std::string Chars;             // the lines back to back
        std::vector<std::size_t> Ends; // line k is Chars[k ? Ends[k - 1] : 0, Ends[k])
        // When set, the lines are instead the source's lines [First, First + Lines).
        const TMemoLineSource* Source = nullptr;
        int First = 0, Lines = 0;
        mutable int Longest = 0;      // its line with the most bytes, the first of them (-1: to be found)
        mutable std::size_t Most = 0; // the bytes of that line
        int Count() const { return Source ? Lines : static_cast<int>(Ends.size()); }
        std::size_t Start(int k) const;
        std::size_t Bytes() const { return Source ? Start(Lines) : Chars.size(); }
        std::string_view Line(int k) const;
        int LongestLine() const;
        void Append(std::string_view line);
        // An empty block with room for the lines that fit, judged by the first one's length.
        static TBlock For(std::string_view firstLine);
    };
    // Collects lines into new blocks, each filled up to the blocks' size.
    class TBlockBuilder;

    void Changed(TChange change, int firstLine);
    // Before an edit: the lines of the source shown become blocks of its lines, not copied.
    void TakeOverSource();
    // The block holding line (0 <= line < the count).
    std::size_t BlockOf(int line) const;
    // Replaces count lines from index on with the lines that eachLine hands its sink (the source
    // already taken over); the blocks touched are built anew.
    template <class EachLine> void Splice(int index, int count, EachLine eachLine);
    // Replaces the blocks [first, last) with made, and counts the lines and bytes before each block again.
    void PutBlocks(std::size_t first, std::size_t last, std::vector<TBlock>&& made);

    std::vector<TBlock> blocks_;           // never an empty one
    std::vector<int> lineBase_{0};         // lines before block b; the last entry, every line
    std::vector<std::size_t> charBase_{0}; // bytes before block b; the last entry, every byte
    mutable std::size_t lastBlock_ = 0;    // the block last looked up, where reading in order goes on
    const TMemoLineSource* source_ = nullptr;
    int sourceCount_ = 0;            // the source's lines shown so far
    mutable int sourceLongest_ = -1; // the source's line with the most bytes (-1: none, or not known)
    mutable bool sourceLongestKnown_ = true;
    bool pending_ = false;
    TChange pendingChange_ = TChange::Appended;
    int pendingFirst_ = 0;
};

} // namespace zorvy
