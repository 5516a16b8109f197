/*
 * The routines shared by the data units, with bodies: resource text through a hook that may
 * replace the loader, a binding base whose events fire only when set, a collection assign that
 * keeps existing items, the currency format built from the locale, and the date and
 * case-insensitive text helpers.
 */
#include "controls/datacontroller/DataUtils.h"

#include "controls/datacontroller/DataResources.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/rtl/Strings.h"

#include <cmath>

namespace zorvy {

// When set, every GetDataResourceText call goes through it instead of LoadResString.
TcxGetResourceStringProc cxGetResourceStringProc = nullptr;

std::string GetDataResourceText(const TResourceString& resource) {
    if (cxGetResourceStringProc) return cxGetResourceStringProc(resource);
    return LoadResString(resource);
}

// ---- data binding ----

TcxCustomDataBinding::TcxCustomDataBinding(TComponent* owner, TComponent* dataComponent)
    : owner_(owner), dataComponent_(dataComponent) {}

TPersistent* TcxCustomDataBinding::GetOwner() const {
    return owner_;
}

void TcxCustomDataBinding::DoDataChange(TObject* a, TObject* b) {
    if (OnDataChange) OnDataChange(a, b);
}

void TcxCustomDataBinding::DoDataSetChange(TObject* a, TObject* b) {
    if (OnDataSetChange) OnDataSetChange(a, b);
}

void TcxCustomDataBinding::DoUpdateData(TObject* a, TObject* b) {
    if (OnUpdateData) OnUpdateData(a, b);
}

void TcxCustomDataBinding::GetStoredValue(int, bool, Variant& value) const {
    value = Variant::Null();
}

void TcxCustomDataBinding::SetVisualControl(TComponent* control) {
    // VisualControlChanged runs only on a real change.
    if (visualControl_ == control) return;
    visualControl_ = control;
    VisualControlChanged();
}

// ---- collection ----

void TcxCollection::Assign(TPersistent* source) {
    auto* other = dynamic_cast<TCollection*>(source);
    if (!other) {
        TCollection::Assign(source);
        return;
    }
    // Two empty collections skip the update bracket and its notification.
    if (GetCount() == 0 && other->GetCount() == 0) return;
    BeginUpdate();
    // EndUpdate runs even if an item's Assign throws.
    TScopeGuard endUpdate{[&] { EndUpdate(); }};
    for (int i = 0; i < other->GetCount(); ++i) {
        TCollectionItem* item = i < GetCount() ? GetItem(i) : Add();
        item->Assign(other->GetItem(i));
    }
    // Surplus items go from the end: 5 items assigned from 3 keep items 0..2 and delete 4, then 3.
    for (int i = GetCount() - 1; i >= other->GetCount(); --i)
        Delete(i);
}

// ---- currency, dates, texts ----

std::string cxDataUtils::BuildCurrencyFormat() {
    const TFormatSettings& settings = FormatSettings();
    std::string format =
        ",0." + std::string(static_cast<size_t>(std::max(settings.CurrencyDecimals, 0)), '0');
    std::string symbol;
    for (char c : settings.CurrencyString) {
        // A comma or point in the symbol is quoted so the format takes it as a literal: "kr."
        // placed with CurrencyFormat 3 gives ",0.00 kr'.'".
        if (c == ',' || c == '.')
            symbol += std::string("'") + c + "'";
        else
            symbol += c;
    }
    if (symbol.empty()) return format;
    switch (settings.CurrencyFormat) {
    case 0:
        return symbol + format;
    case 1:
        return format + symbol;
    case 2:
        return symbol + " " + format;
    case 3:
        return format + " " + symbol;
    default:
        return format;
    }
}

double DatePart(TDateTime value) {
    return std::trunc(value);
}

double TimePart(TDateTime value) {
    return value - std::trunc(value);
}

int GetLocaleFirstWeekDay() {
    int digit = FormatSettings().FirstDayOfWeek; // 0 Monday .. 6 Sunday
    if (digit < 0 || digit > 6) return 1;
    // The locale counts from Monday, while the result counts from Sunday: Monday 0 gives 1, Sunday
    // 6 gives 0, and any invalid setting falls back to 1.
    return (digit + 1) % 7;
}

TDateTime GetWeekStartDate(TDateTime value) {
    int first = GetLocaleFirstWeekDay();
    int weekday = DayOfWeek(value) - 1;
    double days = DatePart(value);
    // A week starting on day 1 with value on day 3 goes back 2 days; with value on day 0 it goes
    // back 7 - 1 = 6 days, to the previous week's day 1.
    if (first > weekday) return days - 7 + (first - weekday);
    return days - (weekday - first);
}

bool SameTextOrPrefix(const std::string& text, const std::string& pattern, bool asPrefix) {
    if (pattern.empty()) return text.empty();
    std::string t = AnsiUpperCase(text), p = AnsiUpperCase(pattern);
    if (!asPrefix) return t == p;
    return t.size() >= p.size() && t.compare(0, p.size(), p) == 0;
}

} // namespace zorvy
