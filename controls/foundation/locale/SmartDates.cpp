// Smart date words, typed texts to dates and dates to editor texts.
#include "controls/foundation/locale/SmartDates.h"

#include "controls/foundation/locale/FormatController.h"
#include "platform/rtl/Encoding.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/LocaleInfo.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/ResourceStrings.h"
#include "platform/rtl/Strings.h"
#include "platform/rtl/TextCollation.h"
#include "platform/rtl/Variant.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

namespace zorvy {

ZORVY_RESOURCESTRING(scxSmartDateToday, "today");
ZORVY_RESOURCESTRING(scxSmartDateYesterday, "yesterday");
ZORVY_RESOURCESTRING(scxSmartDateTomorrow, "tomorrow");
ZORVY_RESOURCESTRING(scxSmartDateSunday, "Sunday");
ZORVY_RESOURCESTRING(scxSmartDateMonday, "Monday");
ZORVY_RESOURCESTRING(scxSmartDateTuesday, "Tuesday");
ZORVY_RESOURCESTRING(scxSmartDateWednesday, "Wednesday");
ZORVY_RESOURCESTRING(scxSmartDateThursday, "Thursday");
ZORVY_RESOURCESTRING(scxSmartDateFriday, "Friday");
ZORVY_RESOURCESTRING(scxSmartDateSaturday, "Saturday");
ZORVY_RESOURCESTRING(scxSmartDateFirst, "first");
ZORVY_RESOURCESTRING(scxSmartDateSecond, "second");
ZORVY_RESOURCESTRING(scxSmartDateThird, "third");
ZORVY_RESOURCESTRING(scxSmartDateFourth, "fourth");
ZORVY_RESOURCESTRING(scxSmartDateFifth, "fifth");
ZORVY_RESOURCESTRING(scxSmartDateSixth, "sixth");
ZORVY_RESOURCESTRING(scxSmartDateSeventh, "seventh");
ZORVY_RESOURCESTRING(scxSmartDateBOM, "bom");
ZORVY_RESOURCESTRING(scxSmartDateEOM, "eom");
ZORVY_RESOURCESTRING(scxSmartDateNow, "now");

namespace {

// The index order matters. It runs today, yesterday and tomorrow as 0 to 2, Sunday to Saturday as
// 3 to 9, first to seventh as 10 to 16, then bom 17, eom 18 and now 19. TrySmartTextToDateAt and
// AddSmartDateWordsToRegExpr use these numbers.
const TResourceString* const SmartWords[SmartDateWordCount] = {
    &scxSmartDateToday,   &scxSmartDateYesterday, &scxSmartDateTomorrow,  &scxSmartDateSunday,
    &scxSmartDateMonday,  &scxSmartDateTuesday,   &scxSmartDateWednesday, &scxSmartDateThursday,
    &scxSmartDateFriday,  &scxSmartDateSaturday,  &scxSmartDateFirst,     &scxSmartDateSecond,
    &scxSmartDateThird,   &scxSmartDateFourth,    &scxSmartDateFifth,     &scxSmartDateSixth,
    &scxSmartDateSeventh, &scxSmartDateBOM,       &scxSmartDateEOM,       &scxSmartDateNow};

// The words are resolved on each call, so a change of the resource strings takes effect without
// restarting.
std::array<std::string, SmartDateWordCount> LoadWords() {
    std::array<std::string, SmartDateWordCount> words;
    for (int i = 0; i < SmartDateWordCount; ++i)
        words[size_t(i)] = ResolveResourceString(*SmartWords[i]);
    return words;
}

bool IsBlank(char c) {
    // Control characters and the space count as blank. Bytes of 0x80 and above do not.
    return static_cast<unsigned char>(c) <= ' ';
}

// Replaces every occurrence of word (ignoring case) by as many blanks as it has characters.
void BlankOut(std::string& text, const std::string& word) {
    const std::string upperWord = AnsiUpperCase(word);
    // The number of blanks is the word's character count, not its byte count. Non-matching text
    // advances one whole character at a time, so a match never starts inside a multibyte
    // character. For example, "12 mar 2024" with the word "MAR" becomes "12" followed by five
    // blanks and "2024".
    const size_t blanks = CharCount(word);
    std::string result;
    for (size_t i = 0; i < text.size();) {
        const size_t n = std::min(word.size(), text.size() - i);
        if (n == word.size() && AnsiUpperCase(text.substr(i, n)) == upperWord) {
            result.append(blanks, ' ');
            i += n;
        } else {
            const size_t c = std::max<size_t>(CharLengthAt(text, i), 1);
            result += text.substr(i, c);
            i += c;
        }
    }
    text = std::move(result);
}

bool ValidDate(TDateTime date) {
    // The range test also refuses NaN, since every comparison with NaN is false. Years above 9999
    // and a decoded day of zero are refused too.
    if (!(date > -2147483648.0 && date < 2147483647.0)) return false;
    int y, m, d;
    DecodeDate(date, y, m, d);
    return d != 0 && y <= 9999;
}

// A normalised text in the locale's order (the short date picture's order of year, month and day),
// its parts separated by blanks, then an optional time: what the platform's variant conversion of
// a text to a date accepts.
TDateTime LocaleTextToDate(const std::string& text) {
    std::vector<std::string> tokens;
    for (size_t i = 0; i < text.size();) {
        const size_t end = std::min(text.find(' ', i), text.size());
        if (end > i) tokens.push_back(text.substr(i, end - i));
        i = end + 1;
    }
    std::vector<int> numbers;
    size_t next = 0;
    // Only a leading run of up to three all-digit tokens is taken as date parts.
    for (; next < tokens.size() && numbers.size() < 3; ++next) {
        const std::string& t = tokens[next];
        if (t.empty() || !std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; })) break;
        numbers.push_back(StrToInt(t));
    }
    // With fewer than two numbers, the whole text goes to the runtime parser instead.
    if (numbers.size() < 2) return StrToDateTime(text);
    std::string order; // of 'y', 'M' and 'd' in the picture
    for (char c : GetLocaleInfo(LOCALE_SSHORTDATE)) {
        const char key = c == 'm' ? 'M' : c;
        if ((key == 'y' || key == 'M' || key == 'd') && order.find(key) == std::string::npos) order += key;
    }
    if (order.size() != 3) order = "yMd";
    int year = YearOf(Date()), month = 0, day = 0;
    // With two numbers the year is dropped from the order and the current year stands. With order
    // "dMy", "5 3" means 5 March of this year.
    if (numbers.size() == 2) order.erase(order.find('y'), 1);
    for (size_t k = 0; k < order.size(); ++k)
        (order[k] == 'y' ? year : order[k] == 'M' ? month : day) = numbers[k];
    // Any year below 100 is widened, 24 to 2024 and 75 to 1975. For picture "dd/MM/yyyy", the text
    // "5 3 24 10:30" gives 5 March 2024 plus the time 10:30.
    if (year < 100) year += year < 50 ? 2000 : 1900;
    TDateTime date = EncodeDate(year, month, day);
    std::string time;
    for (; next < tokens.size(); ++next)
        time += (time.empty() ? "" : " ") + tokens[next];
    if (!time.empty()) date += StrToTime(time);
    return date;
}

} // namespace

std::string SmartDateWord(int index) {
    // Out-of-range indices give an empty text.
    return index >= 0 && index < SmartDateWordCount ? ResolveResourceString(*SmartWords[index])
                                                    : std::string();
}

bool MatchSmartDateWord(const std::string& text, int& index) {
    const auto words = LoadWords();
    std::array<int, SmartDateWordCount> order;
    for (int i = 0; i < SmartDateWordCount; ++i)
        order[size_t(i)] = i;
    // The longest words come first, so when one word is a prefix of another, the longer one wins.
    // Equal lengths are ordered by LocaleCompare.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const size_t la = CharCount(words[size_t(a)]), lb = CharCount(words[size_t(b)]);
        if (la != lb) return la > lb;
        return LocaleCompare(words[size_t(a)], words[size_t(b)], true) < 0;
    });
    for (int i : order) {
        const std::string& word = words[size_t(i)];
        // Empty words are skipped, as is any word longer in bytes than the text.
        if (word.empty() || text.size() < word.size()) continue;
        if (LocaleCompare(text.substr(0, word.size()), word, true) == 0) {
            index = i;
            return true;
        }
    }
    return false;
}

bool TrySmartTextToDateAt(const std::string& text, TDateTime now, TDateTime& date) {
    const std::string trimmed = Trim(text);
    int index = -1;
    if (!MatchSmartDateWord(trimmed, index)) return false;
    const TDateTime today = std::trunc(now);
    switch (index) {
    case 0:
        date = today;
        break;
    case 1:
        date = today - 1;
        break;
    case 2:
        date = today + 1;
        break;
    case 17:
        date = FirstDayOfMonthOf(today);
        break;
    case 18:
        date = LastDayOfMonthOf(true, today);
        break;
    case 19:
        date = now;
        break;
    default:
        if (index >= 3 && index <= 9) {
            // index - 2 gives 1 (Sunday) to 7 (Saturday), matching DayOfWeek. A negative
            // difference wraps, so the result is the next such day, today included. On a Wednesday
            // (4), Monday gives 2 - 4 = -2, which wraps to 5 days ahead.
            int d = (index - 2) - DayOfWeek(today);
            if (d < 0) d += 7;
            date = today + d;
        } else {
            // first to seventh map to places 0 to 6 in the week. The date moves by the difference
            // between today's place and the word's place, backward or forward.
            date = today - (WeekdayFromWeekStart(today) - (index - 10));
        }
        break;
    }
    // The text after the word, cut at the word's byte length. Trimming lets "today + 3" and
    // "today+3" both add three days.
    const std::string rest = Trim(trimmed.substr(SmartDateWord(index).size()));
    if (rest.size() >= 2 && (rest[0] == '+' || rest[0] == '-')) {
        int days = 0;
        // Not a number: the word's date stands.
        if (TryStrToInt(Trim(rest.substr(1)), days)) {
            // "-" before the smallest integer gives a day count no integer holds: refused like any
            // other date out of range.
            if (rest[0] == '-' && days == std::numeric_limits<int>::min()) return false;
            date += rest[0] == '+' ? days : -days;
        }
    }
    // The match succeeds even when the offset cannot be read.
    return true;
}

bool TrySmartTextToDate(const std::string& text, TDateTime& date) {
    // Word dates are taken relative to the current date and time.
    return TrySmartTextToDateAt(text, Now(), date);
}

void NormalizeDateText(std::string& text, bool localeMode) {
    const TFormatSettings& fs = FormatSettings();
    std::vector<std::string> keep;
    std::string localeDateSeparator;
    if (localeMode) {
        // Only the first character of the locale's date separator is used.
        localeDateSeparator = CopyChars(GetLocaleInfo(LOCALE_SDATE), 1);
        const std::string am = GetLocaleInfo(LOCALE_S1159), pm = GetLocaleInfo(LOCALE_S2359);
        keep = {localeDateSeparator, CopyChars(GetLocaleInfo(LOCALE_STIME), 1), am.empty() ? "am" : am,
                pm.empty() ? "pm" : pm};
    } else {
        keep = {std::string(1, fs.DateSeparator), std::string(1, fs.TimeSeparator), fs.TimeAMString,
                fs.TimePMString};
    }
    // Separators and AM/PM words are kept. Every other literal text in the date and time pictures
    // is blanked out below, so a picture literal typed by the user does not break parsing.
    for (std::string& word : keep)
        word = AnsiUpperCase(Trim(word));
    TcxFormatController* controller = SharedFormatController();
    for (const TcxDateTimeFormatInfo* info : {&controller->GetDateItems(), &controller->GetTimeItems()})
        for (const TcxDateTimeFormatItem& item : info->Items) {
            if (item.Kind != fikText) continue;
            const std::string word = AnsiUpperCase(Trim(item.Text));
            if (word.empty() || std::find(keep.begin(), keep.end(), word) != keep.end()) continue;
            BlankOut(text, word);
        }
    std::string folded;
    for (char c : Trim(text)) {
        if (IsBlank(c)) {
            if (folded.empty() || folded.back() != ' ') folded += ' ';
        } else {
            folded += c;
        }
    }
    // In locale mode, date separators become spaces. With "/", the text " 5/3/2024  10:30 "
    // becomes "5 3 2024 10:30". Any doubled spaces left over are skipped by the tokenizer in
    // LocaleTextToDate.
    if (localeMode && !localeDateSeparator.empty())
        folded = StringReplace(folded, localeDateSeparator, " ", rfReplaceAll);
    text = folded;
}

bool TryTextToDateTime(const std::string& text, bool byVariant, TDateTime& date) {
    date = NullDate;
    try {
        std::string normal = text;
        NormalizeDateText(normal, byVariant);
        // byVariant picks locale mode for both normalising and parsing. No range check is made
        // here, unlike in TryTextToDateExtended.
        date = byVariant ? LocaleTextToDate(normal) : StrToDateTime(normal);
        return true;
    } catch (const std::exception&) {
        date = NullDate;
        return false;
    }
}

bool TryTextToDateExtended(const std::string& text, TDateTime& date) {
    try {
        std::string trimmed = Trim(text);
        if (trimmed.empty()) return false;
        // Smart words are tried before any parsing. Runtime formats normalise without locale mode,
        // and locale formats normalise with it.
        if (!TrySmartTextToDate(trimmed, date)) {
            const bool runtime = SharedFormatController()->UseRuntimeFormats;
            NormalizeDateText(trimmed, !runtime);
            date = runtime ? StrToDateTime(trimmed) : LocaleTextToDate(trimmed);
        }
        // Both smart and parsed results must pass ValidDate. An offset can push a smart date out
        // of range.
        if (!ValidDate(date)) {
            date = NullDate;
            return false;
        }
        return true;
    } catch (const std::exception&) {
        date = NullDate;
        return false;
    }
}

namespace {

// The format with a two-digit year widened to four digits. A grid asks for every date it shows, all in
// one format: the widened one is kept for the format it was made from.
const std::string& FourDigitYearFormat(const std::string& format) {
    thread_local std::string from, widened;
    thread_local bool made = false;
    // The returned reference stays valid until this thread asks for a different format.
    if (made && from == format) return widened;
    widened = format;
    const std::string lower = LowerCase(format);
    const size_t at = lower.find("yy");
    // Only a lone "yy" is widened: "dd.MM.yy" becomes "dd.MM.yyyy", while "yyyy" stays as it is.
    // The inserted characters copy the original, so "YY" becomes "YYYY".
    if (at != std::string::npos && lower.find("yyy") == std::string::npos)
        widened.insert(at + 2, 2, format[at]);
    from = format;
    made = true;
    return widened;
}

// The locale texts of whole days, kept by day: a grid shows the same dates on every paint, and each
// text follows from the locale, the day and the year's width alone.
struct TDayText {
    TDateTime day = NullDate;
    bool fourDigitYear = false;
    std::string text;
};
constexpr size_t DayTextPlaces = 16384; // more days than the grids on a screen show

// The kept day texts, emptied when the locale is no longer the one they were made in.
std::vector<TDayText>& DayTextsOf(const std::string& locale) {
    thread_local std::string madeIn;
    thread_local std::vector<TDayText> texts;
    // Each thread has its own table. A change of locale empties every slot.
    if (texts.empty() || madeIn != locale) {
        texts.assign(DayTextPlaces, TDayText{});
        madeIn = locale;
    }
    return texts;
}

} // namespace

void DateToLocaleText(bool fourDigitYear, std::string& text, TDateTime date) {
    text.clear();
    if (date == NullDate) return;
    const bool hasTime = FractionOfDay(date) != 0;
    const bool runtime = SharedFormatController()->UseRuntimeFormats;
    if (runtime) {
        const std::string& picture = FormatSettings().ShortDateFormat;
        const std::string& format = fourDigitYear ? FourDigitYearFormat(picture) : picture;
        text = FormatDateTime(hasTime ? format + " " + FormatSettings().LongTimeFormat : format, date);
        return;
    }
    TDayText* kept = nullptr;
    // Days far outside the calendar are not kept (they would not make a place number).
    if (!hasTime && std::abs(date) < 1e7) {
        std::vector<TDayText>& texts = DayTextsOf(UserLocaleName());
        // Slots are chosen by day number modulo 16384, so day 45000 uses slot 12232. Another day
        // that lands in the same slot replaces the stored text.
        kept = &texts[static_cast<uint64_t>(static_cast<int64_t>(date)) % DayTextPlaces];
        if (kept->day == date && kept->fourDigitYear == fourDigitYear) {
            text = kept->text;
            return;
        }
    }
    TSystemTime st;
    DateTimeToSystemTime(date, st);
    // Without a picture the locale's own short date picture is used.
    text =
        fourDigitYear ? GetDateFormat(st, FourDigitYearFormat(LocaleShortDatePicture())) : GetDateFormat(st);
    // An empty result is not stored, so the variant conversion below runs again on each call for
    // that day.
    if (kept && !text.empty()) {
        kept->day = date;
        kept->fourDigitYear = fourDigitYear;
        kept->text = text;
    }
    if (text.empty()) {
        try {
            // The variant conversion is used only when the locale formatting gave nothing. A
            // conversion error leaves the text empty.
            text = VarToStr(VarFromDateTime(date));
        } catch (const EVariantError&) {
            text.clear();
        }
        return;
    }
    if (hasTime) text.append(" ").append(GetTimeFormat(st));
}

void FormatDateForEdit(bool masked, bool withTime, bool fourDigitYear, std::string& text, TDateTime date) {
    text.clear();
    if (date == NullDate) return;
    // Unmasked text follows the locale or runtime formats. Masked text uses the controller's
    // display formats, and without a time the date is cut to the day so no time shows.
    if (!masked)
        DateToLocaleText(fourDigitYear, text, date);
    else if (withTime)
        text = FormatDateTime(SharedFormatController()->GetMaskedDateTimeDisplayFormat(), date);
    else
        text = FormatDateTime(SharedFormatController()->GetMaskedDateDisplayFormat(), TruncToDay(date));
}

void AddSmartDateWordsToRegExpr(std::string& r, bool withNow) {
    // Runs of ordinary characters are wrapped in single quotes, and each quote becomes \'. The
    // word "o'clock" becomes 'o'\''clock'.
    auto quote = [](const std::string& word) {
        std::string quoted;
        bool open = false;
        for (char c : word) {
            if (c == '\'') {
                if (open) quoted += '\'', open = false;
                quoted += "\\'";
            } else {
                if (!open) quoted += '\'', open = true;
                quoted += c;
            }
        }
        if (open) quoted += '\'';
        return quoted;
    };
    std::string words = quote(SmartDateWord(0));
    for (int i = 1; i < SmartDateWordCount; ++i)
        if (i != 19 || withNow) words.append("|").append(quote(SmartDateWord(i)));
    // Concatenation binds tighter than |, so the optional sign and one to four digits attach only
    // to the smart-word branch. A user expression r gets no offset.
    r = "(" + r + ")|(" + words + ")((\\+|-)\\d(\\d(\\d\\d?)?)?)?";
}

} // namespace zorvy
