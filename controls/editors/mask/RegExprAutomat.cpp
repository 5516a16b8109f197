// The character tests and the state graph of TcxRegExpr: building it from the parse items, and stepping
// forward and back on sets of states.
#include "controls/editors/mask/RegExprInternal.h"
#include "platform/rtl/FormatSettings.h"

#include <algorithm>
#include <unordered_map>

namespace zorvy {

namespace {

// Lower-case letters map to upper case; upper-case and other characters stay as they are. Example:
// 0xE9 becomes 0xC9 and 0x101 becomes 0x100. Checking a case-insensitive match by comparing
// UpperChar of both sides folds either case.
char32_t UpperChar(char32_t c) {
    if (c >= U'a' && c <= U'z') return c - 32;
    // Latin-1 and Latin Extended-A letters fold by their common offsets.
    if ((c >= 0xE0 && c <= 0xFE && c != 0xF7)) return c - 32;
    if (c >= 0x100 && c <= 0x17F && (c & 1)) return c - 1;
    return c;
}

class TSymbol : public TcxRegExprItem {
  public:
    explicit TSymbol(char32_t c) : c_(c) {}
    // On a case-insensitive match the character is rewritten to this symbol's own form. Example:
    // symbol 'A' given 'a' sets c to 'A'.
    bool Check(char32_t& c, bool caseInsensitive) const override {
        if (c == c_) return true;
        if (!caseInsensitive || UpperChar(c) != UpperChar(c_)) return false;
        c = c_;
        return true;
    }
    std::unique_ptr<TcxRegExprItem> Duplicate() const override { return std::make_unique<TSymbol>(c_); }
    char32_t SingleChar() const override { return c_; }

  private:
    char32_t c_;
};

// The locale separators, read at the moment of each test.
class TSeparator : public TcxRegExprItem {
  public:
    explicit TSeparator(bool time) : time_(time) {}
    // Case is ignored. The separator is read from FormatSettings on every call, so a locale change
    // takes effect without rebuilding the graph.
    bool Check(char32_t& c, bool) const override { return c == SingleChar(); }
    std::unique_ptr<TcxRegExprItem> Duplicate() const override { return std::make_unique<TSeparator>(time_); }
    char32_t SingleChar() const override {
        // The byte is widened as unsigned, so a separator above 0x7F maps into 0x80 to 0xFF rather
        // than a negative value.
        return char32_t(static_cast<unsigned char>(time_ ? FormatSettings().TimeSeparator : FormatSettings().DateSeparator));
    }

  private:
    bool time_;
};

class TSubrange : public TcxRegExprItem {
  public:
    TSubrange(char32_t first, char32_t last) : first_(first), last_(last) {}
    // Both ends are inclusive and no case folding applies. Example: 'a' to 'f' rejects 'A' even
    // when case-insensitive.
    bool Check(char32_t& c, bool) const override { return c >= first_ && c <= last_; }
    std::unique_ptr<TcxRegExprItem> Duplicate() const override { return std::make_unique<TSubrange>(first_, last_); }

  private:
    char32_t first_, last_;
};

// \d \w \s and . with their inverses.
class TCharClass : public TcxRegExprItem {
  public:
    enum Kind { Digit, IdLetter, Space, All };
    TCharClass(Kind kind, bool inverse) : kind_(kind), inverse_(inverse) {}
    // Space includes NUL. All accepts every character, and its inverse flag is never consulted.
    bool Check(char32_t& c, bool) const override {
        bool in = true;
        switch (kind_) {
        case Digit:
            in = c >= U'0' && c <= U'9';
            break;
        case IdLetter:
            in = (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || (c >= U'0' && c <= U'9') || c == U'_';
            break;
        case Space:
            in = c == U' ' || c == 0 || c == U'\t' || c == U'\n' || c == U'\f' || c == U'\r';
            break;
        case All:
            return true;
        }
        // Example: an inverse Digit test given '5' has in = true, so it returns false.
        return in != inverse_;
    }
    std::unique_ptr<TcxRegExprItem> Duplicate() const override { return std::make_unique<TCharClass>(kind_, inverse_); }

  private:
    Kind kind_;
    bool inverse_;
};

class TUserEnumeration : public TcxRegExprItem {
  public:
    TUserEnumeration(bool inverse, std::vector<std::unique_ptr<TcxRegExprItem>> members)
        : inverse_(inverse), members_(std::move(members)) {}
    // The first member that accepts decides. Each member tests a copy, so a rejecting member
    // cannot alter c.
    bool Check(char32_t& c, bool caseInsensitive) const override {
        for (const auto& member : members_) {
            char32_t tried = c;
            if (member->Check(tried, caseInsensitive)) {
                // A plain set adopts the accepting member's rewrite, such as a symbol's case. An
                // inverse set rejects on a match and leaves c unchanged.
                if (!inverse_) c = tried;
                return !inverse_;
            }
        }
        // With no members, a plain set accepts nothing and an inverse set accepts everything.
        return inverse_;
    }
    std::unique_ptr<TcxRegExprItem> Duplicate() const override {
        std::vector<std::unique_ptr<TcxRegExprItem>> copies;
        for (const auto& member : members_) copies.push_back(member->Duplicate());
        return std::make_unique<TUserEnumeration>(inverse_, std::move(copies));
    }

  private:
    bool inverse_;
    std::vector<std::unique_ptr<TcxRegExprItem>> members_;
};

size_t HashStates(const std::vector<int>& set) {
    // The hash is seeded with the size and depends on order. AutoComplete sorts positions first
    // and compares the full sets on a hash match.
    size_t hash = set.size();
    for (int s : set) hash ^= size_t(s) + 0x9e3779b97f4a7c15ULL + (hash << 6) + (hash >> 2);
    return hash;
}

} // namespace

std::unique_ptr<TcxRegExprItem> MakeSymbolTest(char32_t c) {
    return std::make_unique<TSymbol>(c);
}

std::unique_ptr<TcxRegExprItem> MakeSubrangeTest(char32_t first, char32_t last) {
    return std::make_unique<TSubrange>(first, last);
}

// Codes 3 to 9 give the character classes, the odd codes from 5 up being inverses. Code 11 gives
// the date separator, and any other code gives the time separator.
std::unique_ptr<TcxRegExprItem> MakeClassTest(int code) {
    switch (code) {
    case 3:
        return std::make_unique<TCharClass>(TCharClass::All, false);
    case 4:
    case 5:
        return std::make_unique<TCharClass>(TCharClass::IdLetter, code == 5);
    case 6:
    case 7:
        return std::make_unique<TCharClass>(TCharClass::Digit, code == 7);
    case 8:
    case 9:
        return std::make_unique<TCharClass>(TCharClass::Space, code == 9);
    case 11:
        return std::make_unique<TSeparator>(false);
    default:
        return std::make_unique<TSeparator>(true);
    }
}

std::unique_ptr<TcxRegExprItem> MakeEnumerationTest(bool inverse, std::vector<std::unique_ptr<TcxRegExprItem>> members) {
    return std::make_unique<TUserEnumeration>(inverse, std::move(members));
}

// ---- Parse items ----

std::unique_ptr<TcxRegExprParserItem> TcxRegExprParserSimpleItem::Duplicate() const {
    // Copies are deep: each test and nested item is duplicated, so the copy owns no state shared
    // with the original.
    auto copy = std::make_unique<TcxRegExprParserSimpleItem>(Test->Duplicate());
    copy->Quantifier = Quantifier;
    return copy;
}

std::unique_ptr<TcxRegExprParserItem> TcxRegExprParserBlockItem::Duplicate() const {
    auto copy = std::make_unique<TcxRegExprParserBlockItem>();
    copy->Quantifier = Quantifier;
    for (const TcxRegExprParserAlt& alt : Alts) {
        TcxRegExprParserAlt& into = copy->Alts.emplace_back();
        for (const auto& item : alt) into.push_back(item->Duplicate());
    }
    return copy;
}

bool TcxRegExprParserBlockItem::CanEmpty() const {
    // An alternative with no items counts as able to be empty, since all_of over nothing is true.
    if (AllowsAbsence()) return true;
    return std::any_of(Alts.begin(), Alts.end(), [](const TcxRegExprParserAlt& alt) {
        return std::all_of(alt.begin(), alt.end(), [](const auto& item) { return item->CanEmpty(); });
    });
}

int TcxRegExprParserBlockItem::Size() const {
    // The two states are the block's entry and exit.
    long long size = 2;
    for (const TcxRegExprParserAlt& alt : Alts)
        for (const auto& item : alt) size += item->Size();
    // Capped one above the limit, so huge nested sizes cannot overflow int and Build still rejects
    // them.
    return int(std::min<long long>(size, MaxRegExprStates + 1));
}

// ---- Building the graph ----

int TcxRegExprAutomat::AddState(bool block, const TcxRegExprItem* test) {
    // The new state's index is its position in states_.
    states_.push_back(TState{block, false, test, {}});
    return int(states_.size()) - 1;
}

void TcxRegExprAutomat::AssignStates(TcxRegExprParserAlt& alt) {
    for (auto& item : alt) {
        if (auto* simple = dynamic_cast<TcxRegExprParserSimpleItem*>(item.get())) {
            // A simple item's single state is both its entry and its exit. A block gets two
            // test-less block states before its nested items, so numbering is depth-first.
            simple->Entry = simple->Exit = AddState(false, simple->Test.get());
        } else {
            auto* block = static_cast<TcxRegExprParserBlockItem*>(item.get());
            block->Entry = AddState(true, nullptr);
            block->Exit = AddState(true, nullptr);
            for (TcxRegExprParserAlt& nested : block->Alts) AssignStates(nested);
        }
    }
}

std::vector<int> TcxRegExprAutomat::FirstEntries(const TcxRegExprParserAlt& alt) {
    std::vector<int> entries;
    for (const auto& item : alt) {
        // Example: for [a?, b, c] the entries are those of a and b, since b must appear.
        entries.push_back(item->Entry);
        if (!item->AllowsAbsence()) break;
    }
    return entries;
}

void TcxRegExprAutomat::Connect(TcxRegExprParserAlt& alt) {
    for (size_t i = 0; i < alt.size(); ++i) {
        TcxRegExprParserItem& item = *alt[i];
        for (size_t j = i + 1; j < alt.size(); ++j) {
            // Each exit links to the following items up to and including the first that must
            // appear, so optional items can be skipped.
            Link(item.Exit, alt[j]->Entry);
            if (!alt[j]->AllowsAbsence()) break;
        }
        // A repeatable item loops from its exit back to its entry.
        if (item.AllowsRepeat()) Link(item.Exit, item.Entry);
        auto* block = dynamic_cast<TcxRegExprParserBlockItem*>(&item);
        if (!block) continue;
        for (TcxRegExprParserAlt& nested : block->Alts) {
            for (int entry : FirstEntries(nested)) Link(block->Entry, entry);
            // An alternative whose items are all optional, or that is empty, lets the block be
            // passed straight through.
            if (std::all_of(nested.begin(), nested.end(), [](const auto& n) { return n->AllowsAbsence(); }))
                Link(block->Entry, block->Exit);
            Connect(nested);
            for (auto it = nested.rbegin(); it != nested.rend(); ++it) {
                // The items that may end an alternative, scanned back to the first required one,
                // lead to the block's exit.
                Link((*it)->Exit, block->Exit);
                if (!(*it)->AllowsAbsence()) break;
            }
        }
    }
}

void TcxRegExprAutomat::SetFinal(TcxRegExprParserAlt& alt) {
    for (auto it = alt.rbegin(); it != alt.rend(); ++it) {
        // Finality is set on simple states inside a block, not on the block's exit. Successors
        // never returns block states, so only simple states can make a position final.
        if (auto* block = dynamic_cast<TcxRegExprParserBlockItem*>(it->get()))
            for (TcxRegExprParserAlt& nested : block->Alts) SetFinal(nested);
        else
            states_[size_t((*it)->Entry)].Final = true;
        if (!(*it)->AllowsAbsence()) break;
    }
}

bool TcxRegExprAutomat::Build(TcxRegExprParserAlts alts) {
    tree_ = std::move(alts);
    long long size = 1;
    for (const TcxRegExprParserAlt& alt : tree_)
        for (const auto& item : alt) size += item->Size();
    // The size is checked before states_ is cleared, so a pattern that is too large leaves the old
    // graph in place. tree_ is replaced either way.
    if (size > MaxRegExprStates) return false;
    states_.clear();
    // State 0 is the start: no test and no incoming links, so it is only ever a position after
    // Reset.
    AddState(false, nullptr); // the start
    for (TcxRegExprParserAlt& alt : tree_) AssignStates(alt);
    for (TcxRegExprParserAlt& alt : tree_) {
        Connect(alt);
        SetFinal(alt);
        for (int entry : FirstEntries(alt)) Link(0, entry);
        if (std::all_of(alt.begin(), alt.end(), [](const auto& item) { return item->AllowsAbsence(); }))
            states_[0].Final = true;
    }
    Reset();
    return true;
}

// ---- Stepping ----

TcxRegExprAutomat::TStates TcxRegExprAutomat::Successors(const TStates& set, char32_t* c, bool caseInsensitive) const {
    // The tests run in the order the graph reaches them: each current state's successors in turn, a
    // group's entry or exit standing for its own successors in place. The character passes through
    // them by reference, so a case-insensitive symbol that accepts it hands its own case to the tests
    // after it, and the last one gives it back. Each state is visited once, so neither repeated
    // alternatives nor loops through empty groups make a step costlier than the graph.
    std::vector<bool> seen(states_.size(), false);
    std::vector<int> pending; // a stack: the next state to visit last
    TStates result;
    // States are pushed in reverse, so the first successor of the first state is popped first.
    for (auto s = set.rbegin(); s != set.rend(); ++s) {
        const std::vector<int>& next = states_[size_t(*s)].Next;
        pending.insert(pending.end(), next.rbegin(), next.rend());
    }
    while (!pending.empty()) {
        const int s = pending.back();
        pending.pop_back();
        if (seen[size_t(s)]) continue;
        seen[size_t(s)] = true;
        const TState& state = states_[size_t(s)];
        if (state.Block) {
            // Block states are expanded in place and never enter the result.
            pending.insert(pending.end(), state.Next.rbegin(), state.Next.rend());
            continue;
        }
        // With no character every reachable simple state is taken. With one, a state without a
        // test never accepts.
        if (c && (!state.Test || !state.Test->Check(*c, caseInsensitive))) continue;
        result.push_back(s);
    }
    return result;
}

char32_t TcxRegExprAutomat::SingleSymbol(const TStates& set) const {
    // An empty set gives 0.
    if (set.empty()) return 0;
    char32_t symbol = 0;
    for (int s : set) {
        const TcxRegExprItem* test = states_[size_t(s)].Test;
        const char32_t c = test ? test->SingleChar() : 0;
        // Example: two states that both test '-' give '-'. States testing '-' and '/' give 0, as
        // does any test whose SingleChar is 0.
        if (c == 0 || (symbol != 0 && c != symbol)) return 0;
        symbol = c;
    }
    return symbol;
}

bool TcxRegExprAutomat::Next(char32_t& c, bool caseInsensitive) {
    // The test runs on a copy, so c changes only when the step succeeds.
    char32_t tried = c;
    TStates next = Successors(current_, &tried, caseInsensitive);
    if (next.empty()) return false;
    // One history entry per step, which Prev pops.
    history_.push_back(std::move(current_));
    current_ = std::move(next);
    c = tried;
    return true;
}

bool TcxRegExprAutomat::Prev() {
    // At the start there is nothing to undo, and the result is false.
    if (history_.empty()) return false;
    current_ = std::move(history_.back());
    history_.pop_back();
    return true;
}

void TcxRegExprAutomat::Reset() {
    history_.clear();
    // The position holds only the start state.
    current_ = {0};
}

bool TcxRegExprAutomat::IsFinal() const {
    return std::any_of(current_.begin(), current_.end(), [this](int s) { return states_[size_t(s)].Final; });
}

void TcxRegExprAutomat::AutoComplete(const std::function<void(char32_t)>& onUpdate) {
    // A loop of forced characters that never reaches a match (as in "0*1{0}", where nothing is final)
    // would force characters for ever: completion stops where a position repeats. Positions are kept
    // sorted, since a set's order follows the path that reached it, and are found by hash.
    auto sorted = [](TStates set) {
        std::sort(set.begin(), set.end());
        return set;
    };
    std::unordered_multimap<size_t, TStates> seen;
    TStates position = sorted(current_);
    seen.emplace(HashStates(position), std::move(position));
    while (!IsFinal()) {
        // A step without a character considers every reachable state, so the next position is
        // forced only when all of them agree on one symbol.
        TStates next = Successors(current_, nullptr, false);
        const char32_t symbol = SingleSymbol(next);
        if (symbol == 0) return;
        position = sorted(next);
        const size_t hash = HashStates(position);
        const auto [first, last] = seen.equal_range(hash);
        if (std::any_of(first, last, [&](const auto& entry) { return entry.second == position; })) return;
        // onUpdate receives the symbol before the position advances. Each forced step is pushed to
        // history, so Prev can undo it like a typed one.
        if (onUpdate) onUpdate(symbol);
        history_.push_back(std::move(current_));
        current_ = std::move(next);
        seen.emplace(hash, std::move(position));
    }
}

void TcxRegExprAutomat::RollBackForced(const std::function<void()>& onDelete) {
    // Rolls back only while the current position is itself a single-symbol one and there is
    // history to return to.
    while (SingleSymbol(current_) != 0 && !history_.empty()) {
        TStates previous = std::move(history_.back());
        history_.pop_back();
        // A step counts as forced when the earlier position had exactly one possible symbol and
        // was not itself a match.
        const bool forced = SingleSymbol(Successors(previous, nullptr, false)) != 0 &&
                            std::none_of(previous.begin(), previous.end(), [this](int s) { return states_[size_t(s)].Final; });
        if (!forced) {
            // An unforced step is pushed back and the position stays, so characters typed by the
            // user are not removed.
            history_.push_back(std::move(previous));
            return;
        }
        // onDelete is called once per forced step undone, before the position moves back.
        if (onDelete) onDelete();
        current_ = std::move(previous);
    }
}

} // namespace zorvy
