/*
 * Decides, for each filter operator code, whether a record value passes a condition, and writes
 * the operator's part of a condition's display and expression texts. A condition creates its
 * operator through a factory pointer from FilterOperatorClass, chosen by FilterOperatorClassOf,
 * and keeps it for its whole life. Each negated operator derives from its positive one and inverts
 * that one's Matches, so it keeps every text rule it does not override. Date operators hold a
 * range that only their Refresh sets, read from a replaceable clock. Free functions at the end
 * convert between the display text and the pair or list values that range and list operators use.
 */
#pragma once
// Filter operators: whether a record value satisfies a condition's value, and the operator's
// share of the display text (Price is less than 5) and the expression text (Price < 5).
// A condition owns one operator, chosen from its operator code and value (blank values give the
// blank tests). The values reaching Matches are already prepared by the criteria.
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Variant.h"

#include <cstdint>
#include <memory>
#include <string>

namespace zorvy {

class TcxFilterCriteria;
class TcxFilterCriteriaItem;

// The codes run from 0 with no gaps, so ocInFuture is 33. Reordering them changes which codes
// FilterOperatorClassOf maps by number, since codes 0, 1, 6 and 7 get the blank tests. Adding a
// code after ocInFuture leaves it out of FilterOperatorCodeCount.
enum TcxFilterOperatorCode : uint8_t {
    ocEqual,
    ocNotEqual,
    ocLess,
    ocLessEqual,
    ocGreater,
    ocGreaterEqual,
    ocLike,
    ocNotLike,
    ocBetween,
    ocNotBetween,
    ocInList,
    ocNotInList,
    ocYesterday,
    ocToday,
    ocTomorrow,
    ocLast7Days,
    ocLastWeek,
    ocLast14Days,
    ocLastTwoWeeks,
    ocLast30Days,
    ocLastMonth,
    ocLastYear,
    ocInPast,
    ocThisWeek,
    ocThisMonth,
    ocThisYear,
    ocNext7Days,
    ocNextWeek,
    ocNext14Days,
    ocNextTwoWeeks,
    ocNext30Days,
    ocNextMonth,
    ocNextYear,
    ocInFuture
};
// 34 codes, valid only while ocInFuture stays the last one.
inline constexpr int FilterOperatorCodeCount = ocInFuture + 1;

class TcxFilterOperator {
  public:
    // The item is only pointed to. The defaulted destructor never deletes it.
    explicit TcxFilterOperator(TcxFilterCriteriaItem* criteriaItem) : criteriaItem_(criteriaItem) {}
    virtual ~TcxFilterOperator() = default;

    // The whole expression of the condition, for operators that write it themselves.
    virtual void WriteConditionExpression(const Variant& value, std::string& text) const;
    virtual void WriteValueExpression(const Variant& value, std::string& text) const;
    // By default the value text stays as it is. Date operators clear it, and range, list, pattern
    // and blank operators reshape it in their overrides.
    virtual void AdjustDisplayValue(std::string& /*text*/) const {}
    // Recomputes what the operator derives from today's date.
    virtual void Refresh() {}
    // Writes an array value's expression and answers true, or answers false.
    virtual bool FormatArrayValue(const Variant& /*value*/, std::string& /*text*/) const { return false; }
    // Every negated subclass answers the exact opposite of its base for the same pair of values.
    virtual bool Matches(const Variant& recordValue, const Variant& conditionValue) const = 0;
    // Because of this default, an operator that overrides only GetSymbol shows its symbol in
    // display texts. Date operators reverse this: their symbol is their caption.
    virtual std::string GetCaption() const { return GetSymbol(); } // the words of display texts
    virtual std::string GetSymbol() const = 0;                     // the symbol of expressions
    virtual bool AlwaysShowsCaption() const { return false; }
    // When true, the condition's expression comes from WriteConditionExpression instead of field,
    // symbol and value pieces. Date operators always answer true. Blank tests always answer false.
    virtual bool WritesWholeCondition() const { return false; }
    // Only the two blank tests answer true. NotNull inherits it from Null.
    virtual bool TestsForNull() const { return false; }

    TcxFilterCriteriaItem* GetCriteriaItem() const { return criteriaItem_; }
    TcxFilterCriteria* GetCriteria() const;

  protected:
    std::string FieldName() const;

  private:
    TcxFilterCriteriaItem* criteriaItem_;
};

// What a condition creates its operator with.
using TcxFilterOperatorClass = std::unique_ptr<TcxFilterOperator> (*)(TcxFilterCriteriaItem*);
// The captureless lambda converts to a plain function pointer, one per T. T must be constructible
// from a TcxFilterCriteriaItem*.
template <class T> TcxFilterOperatorClass FilterOperatorClass() {
    return [](TcxFilterCriteriaItem* item) -> std::unique_ptr<TcxFilterOperator> {
        return std::make_unique<T>(item);
    };
}
// Which orders of a record value against the condition's value the operator passes, when it is
// exactly one of the six comparisons (bits: 1 less, 2 equal, 4 greater); 0 for any other operator.
uint8_t ComparisonPassMask(const TcxFilterOperator& op);
// The class of a code; the blank tests for a blank value of codes 0, 1, 6 and 7.
TcxFilterOperatorClass FilterOperatorClassOf(TcxFilterOperatorCode code, bool valueIsBlank);

// ---- comparisons ----
class TcxFilterEqualOperator : public TcxFilterOperator {
  public:
    using TcxFilterOperator::TcxFilterOperator;
    bool Matches(const Variant& v, const Variant& c) const override;
    std::string GetCaption() const override;
    std::string GetSymbol() const override { return "="; }
    // With an array value the condition names several fields: "(A = 1) AND (B = 2)".
    bool WritesWholeCondition() const override;
    void WriteConditionExpression(const Variant& value, std::string& text) const override;
};
// Because it inherits from Equal, it takes Equal's WritesWholeCondition choice for array values.
// It overrides only Matches, the caption, the symbol and the expression writer.
class TcxFilterNotEqualOperator : public TcxFilterEqualOperator {
  public:
    using TcxFilterEqualOperator::TcxFilterEqualOperator;
    // For example, when Equal matches 5 against 5, this answers false, and for 4 against 5 it
    // answers true.
    bool Matches(const Variant& v, const Variant& c) const override {
        return !TcxFilterEqualOperator::Matches(v, c);
    }
    std::string GetCaption() const override;
    std::string GetSymbol() const override { return "<>"; }
    void WriteConditionExpression(const Variant& value, std::string& text) const override;
};
class TcxFilterLessOperator : public TcxFilterOperator {
  public:
    using TcxFilterOperator::TcxFilterOperator;
    bool Matches(const Variant& v, const Variant& c) const override;
    std::string GetCaption() const override;
    std::string GetSymbol() const override { return "<"; }
};
class TcxFilterLessEqualOperator : public TcxFilterOperator {
  public:
    using TcxFilterOperator::TcxFilterOperator;
    bool Matches(const Variant& v, const Variant& c) const override;
    std::string GetCaption() const override;
    std::string GetSymbol() const override { return "<="; }
};
class TcxFilterGreaterOperator : public TcxFilterOperator {
  public:
    using TcxFilterOperator::TcxFilterOperator;
    bool Matches(const Variant& v, const Variant& c) const override;
    std::string GetCaption() const override;
    std::string GetSymbol() const override { return ">"; }
};
class TcxFilterGreaterEqualOperator : public TcxFilterOperator {
  public:
    using TcxFilterOperator::TcxFilterOperator;
    bool Matches(const Variant& v, const Variant& c) const override;
    std::string GetCaption() const override;
    std::string GetSymbol() const override { return ">="; }
};

// ---- patterns ----
class TcxFilterLikeOperator : public TcxFilterOperator {
  public:
    using TcxFilterOperator::TcxFilterOperator;
    bool Matches(const Variant& v, const Variant& c) const override;
    std::string GetCaption() const override; // by the pattern's shape: like, begins with, ...
    std::string GetSymbol() const override { return "LIKE"; }
    // Not Like inherits this adjustment and PatternShape, so both operators show pattern values
    // the same way.
    void AdjustDisplayValue(std::string& text) const override;

  protected:
    int PatternShape() const;
};
class TcxFilterNotLikeOperator : public TcxFilterLikeOperator {
  public:
    using TcxFilterLikeOperator::TcxFilterLikeOperator;
    bool Matches(const Variant& v, const Variant& c) const override {
        return !TcxFilterLikeOperator::Matches(v, c);
    }
    std::string GetCaption() const override;
    std::string GetSymbol() const override { return "NOT LIKE"; }
    // Like keeps the base answer false, so only the negated form can take over the whole
    // condition.
    bool WritesWholeCondition() const override;
    void WriteConditionExpression(const Variant& value, std::string& text) const override;
};

// ---- ranges and lists ----
class TcxFilterBetweenOperator : public TcxFilterOperator {
  public:
    using TcxFilterOperator::TcxFilterOperator;
    bool Matches(const Variant& v, const Variant& c) const override;
    std::string GetCaption() const override;
    std::string GetSymbol() const override { return "BETWEEN"; }
    // Not Between inherits this true value, as well as FormatArrayValue and AdjustDisplayValue.
    bool AlwaysShowsCaption() const override { return true; }
    bool WritesWholeCondition() const override;
    void WriteConditionExpression(const Variant& value, std::string& text) const override;
    bool FormatArrayValue(const Variant& value, std::string& text) const override;
    void AdjustDisplayValue(std::string& text) const override;
};
// It overrides only Matches, the texts and the expression writer. Pair parsing and the
// whole-condition decision are those of Between.
class TcxFilterNotBetweenOperator : public TcxFilterBetweenOperator {
  public:
    using TcxFilterBetweenOperator::TcxFilterBetweenOperator;
    bool Matches(const Variant& v, const Variant& c) const override {
        return !TcxFilterBetweenOperator::Matches(v, c);
    }
    std::string GetCaption() const override;
    std::string GetSymbol() const override { return "NOT BETWEEN"; }
    void WriteConditionExpression(const Variant& value, std::string& text) const override;
};
// A list that is no array (an empty display value) or an empty array is the empty list: it is
// written as "()" and matches nothing.
class TcxFilterInListOperator : public TcxFilterOperator {
  public:
    using TcxFilterOperator::TcxFilterOperator;
    bool Matches(const Variant& v, const Variant& c) const override;
    std::string GetCaption() const override;
    std::string GetSymbol() const override { return "IN"; }
    bool AlwaysShowsCaption() const override { return true; }
    bool WritesWholeCondition() const override;
    void WriteConditionExpression(const Variant& value, std::string& text) const override;
    bool FormatArrayValue(const Variant& value, std::string& text) const override;
    void AdjustDisplayValue(std::string& text) const override;
};
// Since In matches nothing for the empty list, the inversion makes Not In match every record when
// the list is empty or written as "()".
class TcxFilterNotInListOperator : public TcxFilterInListOperator {
  public:
    using TcxFilterInListOperator::TcxFilterInListOperator;
    bool Matches(const Variant& v, const Variant& c) const override {
        return !TcxFilterInListOperator::Matches(v, c);
    }
    std::string GetCaption() const override;
    std::string GetSymbol() const override { return "NOT IN"; }
    void WriteConditionExpression(const Variant& value, std::string& text) const override;
};

// ---- blank tests ----
class TcxFilterNullOperator : public TcxFilterEqualOperator {
  public:
    using TcxFilterEqualOperator::TcxFilterEqualOperator;
    bool Matches(const Variant& v, const Variant& c) const override;
    std::string GetCaption() const override;
    // This overrides Equal's answer, so a blank test never writes the several-field form that
    // Equal writes for an array value.
    bool WritesWholeCondition() const override { return false; }
    bool TestsForNull() const override { return true; }
    void AdjustDisplayValue(std::string& text) const override;
};
// It inherits TestsForNull true and AdjustDisplayValue from Null.
class TcxFilterNotNullOperator : public TcxFilterNullOperator {
  public:
    using TcxFilterNullOperator::TcxFilterNullOperator;
    bool Matches(const Variant& v, const Variant& c) const override {
        return !TcxFilterNullOperator::Matches(v, c);
    }
    std::string GetCaption() const override;
    std::string GetSymbol() const override { return "<>"; }
};

// ---- dates: a half-open range [first, end) set by Refresh; 0 is an open end ----
class TcxFilterDateOperator : public TcxFilterOperator {
  public:
    using TcxFilterOperator::TcxFilterOperator;
    bool Matches(const Variant& v, const Variant& c) const override;
    // With WritesWholeCondition always true, this makes the caption words, not a symbol, appear in
    // date expressions.
    std::string GetSymbol() const override { return GetCaption(); }
    std::string GetCaption() const override = 0;
    bool WritesWholeCondition() const override { return true; }
    void WriteConditionExpression(const Variant& value, std::string& text) const override;
    // The display text carries no value part, only the field and the caption.
    void AdjustDisplayValue(std::string& text) const override { text.clear(); }
    TDateTime GetFirst() const { return first_; }
    TDateTime GetEnd() const { return end_; }

  protected:
    // Protected: only subclasses, in their Refresh, move the range.
    void SetRange(TDateTime first, TDateTime end) {
        first_ = first;
        end_ = end;
    }
    static TDateTime Today();
    static TDateTime WeekStart();

  private:
    // Both stay 0 until a subclass's Refresh calls SetRange, because the base Refresh does
    // nothing.
    TDateTime first_ = 0;
    TDateTime end_ = 0;
};
class TcxFilterLastNDaysOperator : public TcxFilterDateOperator {
  public:
    using TcxFilterDateOperator::TcxFilterDateOperator;
    virtual int DaysInRange() const = 0;
    // One Refresh serves the 7, 14 and 30 day operators, reading the length from DaysInRange.
    void Refresh() override;
};
class TcxFilterNextNDaysOperator : public TcxFilterDateOperator {
  public:
    using TcxFilterDateOperator::TcxFilterDateOperator;
    virtual int DaysInRange() const = 0;
    // Like the Last N Days form, the length of the range comes from DaysInRange and the start
    // follows from Refresh.
    void Refresh() override;
};

// Each class made by this macro writes its own caption and its own Refresh.
#define ZORVY_DATE_OPERATOR(Name, Base)                                                                      \
    class Name : public Base {                                                                               \
      public:                                                                                                \
        using Base::Base;                                                                                    \
        std::string GetCaption() const override;                                                             \
        void Refresh() override;                                                                             \
    }
// Classes made by this macro supply only the caption and the day count. Their Refresh is the one
// of the Last N Days or Next N Days base.
#define ZORVY_N_DAYS_OPERATOR(Name, Base, N)                                                                 \
    class Name : public Base {                                                                               \
      public:                                                                                                \
        using Base::Base;                                                                                    \
        std::string GetCaption() const override;                                                             \
        int DaysInRange() const override { return N; }                                                       \
    }
// In the order of the codes from ocYesterday (12) to ocInFuture (33). Both macros are undefined
// after this block, so they can't be used outside this header.
ZORVY_DATE_OPERATOR(TcxFilterYesterdayOperator, TcxFilterDateOperator);
ZORVY_DATE_OPERATOR(TcxFilterTodayOperator, TcxFilterDateOperator);
ZORVY_DATE_OPERATOR(TcxFilterTomorrowOperator, TcxFilterDateOperator);
ZORVY_N_DAYS_OPERATOR(TcxFilterLast7DaysOperator, TcxFilterLastNDaysOperator, 7);
ZORVY_DATE_OPERATOR(TcxFilterLastWeekOperator, TcxFilterDateOperator);
ZORVY_N_DAYS_OPERATOR(TcxFilterLast14DaysOperator, TcxFilterLastNDaysOperator, 14);
ZORVY_DATE_OPERATOR(TcxFilterLastTwoWeeksOperator, TcxFilterDateOperator);
ZORVY_N_DAYS_OPERATOR(TcxFilterLast30DaysOperator, TcxFilterLastNDaysOperator, 30);
ZORVY_DATE_OPERATOR(TcxFilterLastMonthOperator, TcxFilterDateOperator);
ZORVY_DATE_OPERATOR(TcxFilterLastYearOperator, TcxFilterDateOperator);
ZORVY_DATE_OPERATOR(TcxFilterInPastOperator, TcxFilterDateOperator);
ZORVY_DATE_OPERATOR(TcxFilterThisWeekOperator, TcxFilterDateOperator);
ZORVY_DATE_OPERATOR(TcxFilterThisMonthOperator, TcxFilterDateOperator);
ZORVY_DATE_OPERATOR(TcxFilterThisYearOperator, TcxFilterDateOperator);
ZORVY_N_DAYS_OPERATOR(TcxFilterNext7DaysOperator, TcxFilterNextNDaysOperator, 7);
ZORVY_DATE_OPERATOR(TcxFilterNextWeekOperator, TcxFilterDateOperator);
ZORVY_N_DAYS_OPERATOR(TcxFilterNext14DaysOperator, TcxFilterNextNDaysOperator, 14);
ZORVY_DATE_OPERATOR(TcxFilterNextTwoWeeksOperator, TcxFilterDateOperator);
ZORVY_N_DAYS_OPERATOR(TcxFilterNext30DaysOperator, TcxFilterNextNDaysOperator, 30);
ZORVY_DATE_OPERATOR(TcxFilterNextMonthOperator, TcxFilterDateOperator);
ZORVY_DATE_OPERATOR(TcxFilterNextYearOperator, TcxFilterDateOperator);
ZORVY_DATE_OPERATOR(TcxFilterInFutureOperator, TcxFilterDateOperator);
#undef ZORVY_DATE_OPERATOR
#undef ZORVY_N_DAYS_OPERATOR

// The clock of the date operators: the current local time unless a test fixes it.
using TcxFilterClock = TDateTime (*)();
// A plain function pointer, so any replacement must be a free function or a captureless lambda.
extern TcxFilterClock cxFilterClock;

// ---- texts of the range and list operators ----
std::string FilterValueToText(const Variant& value); // "blank" for Null
// The trimmed item from the 1-based position to the next ";"; the position moves past it.
std::string ExtractSemicolonItem(const std::string& text, int& position);
Variant DisplayTextToPair(const std::string& text);
// The empty string it returns for an empty text is no array, which the In operators treat as the
// empty list.
Variant DisplayTextToList(const std::string& text); // the empty string for an empty text
std::string PairToDisplayText(const Variant& pair);
std::string ListToDisplayText(const Variant& list);

} // namespace zorvy
