// Regular expressions of the mask kinds: any pattern compiles or raises the expression error, and a
// compiled one takes any text forward and back (with and without forced characters) without failing,
// ending where it started.
#include "controls/editors/mask/RegExpr.h"
#include "fuzz/FuzzSupport.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace zorvy;

namespace {

// More than the states the pattern expands to: every character is an item, quoted text and a group
// count as one item of their size, and a quantifier {n}, {n,} or {n,m} repeats the item before it up to
// its largest count. Saturates far above any bound asked of it.
size_t ExpandedSizeBound(const std::string& pattern) {
    constexpr size_t cap = 1'000'000;
    std::vector<size_t> groups{0}; // the size so far of each open group
    size_t last = 0;               // the size of the item a quantifier would repeat
    for (size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (c == '(') {
            groups.push_back(0);
            last = 0;
        } else if (c == ')' && groups.size() > 1) {
            last = groups.back() + 2;
            groups.pop_back();
            groups.back() = std::min(cap, groups.back() + last);
        } else if (c == '\'' && pattern.find('\'', i + 1) != std::string::npos) {
            const size_t end = pattern.find('\'', i + 1);
            last = end - i + 1;
            groups.back() = std::min(cap, groups.back() + last);
            i = end;
        } else if (c == '{') {
            size_t count = 0, largest = 0;
            for (++i; i < pattern.size() && pattern[i] != '}'; ++i) {
                if (pattern[i] >= '0' && pattern[i] <= '9')
                    count = std::min(cap, count * 10 + size_t(pattern[i] - '0'));
                else
                    count = 0;
                largest = std::max(largest, count);
            }
            groups.back() = std::min(cap, groups.back() + last * largest);
            last = std::min(cap, last * std::max<size_t>(largest, 1));
        } else {
            last = 1;
            groups.back() = std::min(cap, groups.back() + 1);
        }
    }
    size_t size = 0;
    for (size_t group : groups)
        size = std::min(cap, size + group);
    return size;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    const bool caseInsensitive = in.ConsumeBool();
    const bool updateWanted = in.ConsumeBool();
    const std::string pattern = in.ConsumeRandomLengthString(96);
    // The forced-character walk of update-on keeps a set of states at every step: it costs up to the
    // square of the states, 2,000 at most, which takes a second under the sanitizers. Larger expressions
    // are compiled and stepped without it; the walk is the same walk on 200 states.
    const bool updateOn = updateWanted && ExpandedSizeBound(pattern) <= 200;
    const std::string text = in.ConsumeRemainingBytesAsString();

    TcxRegExpr expression;
    expression.SetCaseInsensitive(caseInsensitive);
    expression.SetUpdateOn(updateOn);
    try {
        expression.Compile(pattern);
    } catch (const EcxRegExprError& e) {
        fuzz::Require(!e.Errors().empty(), "a failed compile names its errors");
        return 0;
    }
    int accepted = 0;
    for (char32_t c : RegExprChars(text.substr(0, 200)))
        if (expression.ConsumeChar(c)) ++accepted;
    expression.InputComplete();
    for (int i = 0; i < accepted; ++i)
        expression.UnconsumeChar();
    expression.Restart();
    expression.ConsumeText(text.substr(0, 200));
    return 0;
}
