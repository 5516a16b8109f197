// Locale queries answered from the locale's default format settings.
#include "platform/rtl/LocaleInfo.h"

#include "platform/rtl/FormatSettings.h"

namespace zorvy {

namespace {

std::string ToPicture(const std::string& format);

// The locale's settings, with its short date as a locale picture.
struct TLocaleSettings {
    TFormatSettings settings;
    std::string shortDatePicture;
};

// Grid cells ask for every date they show: the settings are made once per locale, not per question.
const TLocaleSettings& LocaleSettingsAndPicture() {
    // Shared statics: the returned reference stays valid, but its contents are replaced when the
    // locale name changes.
    static std::string name;
    static TLocaleSettings locale;
    static bool made = false;
    std::string now = UserLocaleName();
    // made is needed because name starts out empty.
    if (!made || now != name) {
        locale.settings = DefaultFormatSettings(now);
        locale.shortDatePicture = ToPicture(locale.settings.ShortDateFormat);
        name = std::move(now);
        made = true;
    }
    return locale;
}

const TFormatSettings& LocaleSettings() { return LocaleSettingsAndPicture().settings; }

// The runtime's format letters ("m" month, quoted literals) as a locale picture ("M" month).
std::string ToPicture(const std::string& format) {
    std::string picture;
    char quote = 0;
    for (char c : format) {
        // Example: "yyyy'年'm'月'd'日'" gives "yyyy'年'M'月'd'日'". Text inside quotes is copied as it
        // is, and double quotes become single quotes.
        if (quote) {
            if (c == quote) {
                picture += '\'';
                quote = 0;
            } else {
                picture += c;
            }
        } else if (c == '"' || c == '\'') {
            quote = c;
            picture += '\'';
        } else if (c == 'm' || c == 'M') {
            picture += 'M';
        } else {
            picture += c;
        }
    }
    return picture;
}

std::string TwoDigits(int v) {
    return (v < 10 ? "0" : "") + std::to_string(v);
}

// Appends a number 0..9999 with at least minDigits digits, without a temporary string per field.
void AppendNumber(std::string& text, int v, int minDigits) {
    char digits[4];
    int n = 0;
    do {
        // Collects digits from the lowest up; at most four are kept.
        digits[n++] = char('0' + v % 10);
        v /= 10;
    } while (v > 0 && n < 4);
    // Example: v 7 with minDigits 2 gives "07".
    for (int i = n; i < minDigits; ++i)
        text += '0';
    while (n > 0)
        text += digits[--n];
}

} // namespace

const std::string& LocaleShortDatePicture() {
    return LocaleSettingsAndPicture().shortDatePicture;
}

std::string GetLocaleInfo(int item) {
    const TFormatSettings& s = LocaleSettings();
    switch (item) {
    case LOCALE_SDATE:
        return std::string(1, s.DateSeparator);
    case LOCALE_STIME:
        return std::string(1, s.TimeSeparator);
    case LOCALE_SSHORTDATE:
        return LocaleSettingsAndPicture().shortDatePicture;
    case LOCALE_S1159:
        return s.TimeAMString;
    case LOCALE_S2359:
        return s.TimePMString;
    case LOCALE_IFIRSTDAYOFWEEK:
        return std::to_string(s.FirstDayOfWeek);
    case LOCALE_IFIRSTWEEKOFYEAR:
        return "0";
    default:
        return {};
    }
}

std::string GetDateFormat(const TSystemTime& date, const std::string& picture) {
    TDateTime check;
    // check also supplies the weekday for the ddd and dddd fields.
    if (!TryEncodeDate(date.wYear, date.wMonth, date.wDay, check)) return {};
    const TLocaleSettings& locale = LocaleSettingsAndPicture();
    const TFormatSettings& s = locale.settings;
    const std::string& p = picture.empty() ? locale.shortDatePicture : picture;
    std::string text;
    for (size_t i = 0; i < p.size();) {
        const char c = p[i];
        // Example: "'o''clock'" gives o'clock. A quote that is never closed runs to the end of the
        // picture.
        if (c == '\'') {
            // Quoted text; two quotes in a row stand for one.
            size_t j = i + 1;
            for (; j < p.size(); ++j) {
                if (p[j] != '\'') {
                    text += p[j];
                } else if (j + 1 < p.size() && p[j + 1] == '\'') {
                    text += '\'';
                    ++j;
                } else {
                    break;
                }
            }
            i = j + 1;
            continue;
        }
        size_t run = 1;
        // The length of a run of one letter picks the field: "d" 5, "dd" 05, "ddd" the short day
        // name, "dddd" and longer the long day name.
        while (i + run < p.size() && p[i + run] == c)
            ++run;
        switch (c) {
        case 'd':
            if (run <= 2)
                AppendNumber(text, date.wDay, int(run));
            else
                text += run == 3 ? s.ShortDayNames[size_t(DayOfWeek(check) - 1)]
                                 : s.LongDayNames[size_t(DayOfWeek(check) - 1)];
            break;
        case 'M':
            if (run <= 2)
                AppendNumber(text, date.wMonth, int(run));
            else
                text += run == 3 ? s.ShortMonthNames[size_t(date.wMonth - 1)]
                                 : s.LongMonthNames[size_t(date.wMonth - 1)];
            break;
        case 'y':
            // For 2005, "y" gives 5, "yy" gives 05, and "yyy" or longer gives 2005.
            AppendNumber(text, run <= 2 ? date.wYear % 100 : date.wYear, run == 2 ? 2 : 1);
            break;
        case 'g':
            break; // no eras
        default:
            // Separators and any other characters are copied as many times as they repeat.
            text.append(run, c);
            break;
        }
        i += run;
    }
    return text;
}

std::string GetTimeFormat(const TSystemTime& time) {
    const TFormatSettings& s = LocaleSettings();
    const std::string separator(1, s.TimeSeparator);
    // Always 24-hour hours, minutes and seconds, two digits each, joined by the locale's time
    // separator.
    return TwoDigits(time.wHour) + separator + TwoDigits(time.wMinute) + separator + TwoDigits(time.wSecond);
}

} // namespace zorvy
