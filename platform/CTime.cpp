/*
 * Implements CTime by storing a count of seconds. Fields go in through FieldsToTm and then mktime
 * (local time) or timegm (UTC), and come back out through localtime_r for the getters and Format.
 * Format walks the pattern and hands each %-conversion to AppendConversion. AppendConversion takes
 * names from two fixed English tables rather than the C library's locale, so the output does not
 * depend on setlocale. AppendNumber pads the numbers and WeekOfYear counts the weeks.
 * AreFieldsValid reuses mktime's normalisation to reject dates such as 31 April.
 */
#include "platform/CTime.h"

#include "platform/Clock.h"

namespace {

// Indexed by tm_wday (0 is Sunday) and by tm_mon (0 is January); the three-letter forms come from
// Left(3).
const char* const kDayNames[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
const char* const kMonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                   "July",    "August",   "September", "October", "November", "December"};

// Turns the 1-based month and full year into struct tm's offsets. tm_isdst -1 lets mktime decide
// whether daylight saving applies, so a summer local time is not shifted by an hour.
struct tm FieldsToTm(int year, int month, int day, int hour, int minute, int second) {
    struct tm fields {};
    fields.tm_year = year - 1900;
    fields.tm_mon = month - 1;
    fields.tm_mday = day;
    fields.tm_hour = hour;
    fields.tm_min = minute;
    fields.tm_sec = second;
    fields.tm_isdst = -1;
    return fields;
}

// dropZeros carries the '#' flag: value 5 at width 2 gives "5" instead of "05".
void AppendNumber(CString& out, int value, int width, bool dropZeros) {
    if (dropZeros)
        out.AppendFormat("%d", value);
    else
        out.AppendFormat("%0*d", width, value);
}

// Counts weeks that start on firstWeekday (0 Sunday for %U, 1 Monday for %W); days before the
// first such day are week 0. Take 1 January on a Wednesday, counting Monday weeks: weekday 2 and
// (0+7-2)/7 = 0. Monday 6 January has yday 5 and weekday 0, so (5+7)/7 = 1.
int WeekOfYear(const struct tm& t, int firstWeekday) {
    int weekday = (t.tm_wday - firstWeekday + 7) % 7;
    return (t.tm_yday + 7 - weekday) / 7;
}

// One conversion; false when the letter is not a known conversion.
bool AppendConversion(CString& out, const struct tm& t, char letter, bool alternate) {
    switch (letter) {
    case 'a': out += CString(kDayNames[t.tm_wday]).Left(3); return true;
    case 'A': out += kDayNames[t.tm_wday]; return true;
    case 'b': out += CString(kMonthNames[t.tm_mon]).Left(3); return true;
    case 'B': out += kMonthNames[t.tm_mon]; return true;
    // %c is %x, a space, then %X; the flag reaches only the date part, so %#c gives the long date
    // with a zero-padded time.
    case 'c':
        AppendConversion(out, t, 'x', alternate);
        out += ' ';
        AppendConversion(out, t, 'X', false);
        return true;
    case 'd': AppendNumber(out, t.tm_mday, 2, alternate); return true;
    case 'H': AppendNumber(out, t.tm_hour, 2, alternate); return true;
    // Twelve-hour clock: hours 0 and 12 both show as 12.
    case 'I': AppendNumber(out, t.tm_hour % 12 == 0 ? 12 : t.tm_hour % 12, 2, alternate); return true;
    // tm_yday counts from 0, so 1 January prints as 001.
    case 'j': AppendNumber(out, t.tm_yday + 1, 3, alternate); return true;
    case 'm': AppendNumber(out, t.tm_mon + 1, 2, alternate); return true;
    case 'M': AppendNumber(out, t.tm_min, 2, alternate); return true;
    case 'p': out += t.tm_hour < 12 ? "AM" : "PM"; return true;
    case 'S': AppendNumber(out, t.tm_sec, 2, alternate); return true;
    case 'U': AppendNumber(out, WeekOfYear(t, 0), 2, alternate); return true;
    // %w is a single digit 0-6 and ignores the flag.
    case 'w': out.AppendFormat("%d", t.tm_wday); return true;
    case 'W': AppendNumber(out, WeekOfYear(t, 1), 2, alternate); return true;
    // %#x spells out day name, month name, day and four-digit year; plain %x is mm/dd/yy with a
    // two-digit year.
    case 'x':
        if (alternate)
            out.AppendFormat("%s, %s %d, %d", kDayNames[t.tm_wday], kMonthNames[t.tm_mon], t.tm_mday, t.tm_year + 1900);
        else
            out.AppendFormat("%02d/%02d/%02d", t.tm_mon + 1, t.tm_mday, (t.tm_year + 1900) % 100);
        return true;
    case 'X': out.AppendFormat("%02d:%02d:%02d", t.tm_hour, t.tm_min, t.tm_sec); return true;
    case 'y': AppendNumber(out, (t.tm_year + 1900) % 100, 2, alternate); return true;
    case 'Y': out.AppendFormat("%d", t.tm_year + 1900); return true;
    case 'z':
    // %z prints the same zone abbreviation as %Z, not a numeric offset, and prints nothing when
    // tm_zone is null.
    case 'Z': out += t.tm_zone ? t.tm_zone : ""; return true;
    case '%': out += '%'; return true;
    // Returning false makes Format copy the unknown sequence as written.
    default: return false;
    }
}

}  // namespace

// mktime normalises out-of-range fields, so month 13 becomes January of the next year. When mktime
// returns -1 the object holds 0, the epoch.
CTime::CTime(int year, int month, int day, int hour, int minute, int second) {
    struct tm fields = FieldsToTm(year, month, day, hour, minute, second);
    time_t converted = mktime(&fields);
    m_time = converted == static_cast<time_t>(-1) ? 0 : static_cast<int64_t>(converted);
}

// timegm reads the fields as UTC, so neither the local zone nor daylight saving enters.
CTime CTime::FromUtcFields(int year, int month, int day, int hour, int minute, int second) {
    struct tm fields = FieldsToTm(year, month, day, hour, minute, second);
    return CTime(static_cast<int64_t>(timegm(&fields)));
}

// Goes through platform_clock, so a test clock set there applies here too.
CTime CTime::GetCurrentTime() { return CTime(platform_clock::Now()); }

// The range check comes first because mktime would silently normalise values such as hour 24, and
// the later compare looks only at day and month.
bool CTime::AreFieldsValid(int year, int month, int day, int hour, int minute, int second) {
    if (year < 1900 || year > 9999 || month < 1 || month > 12 || day < 1 || day > 31 || hour < 0 || hour > 23 ||
        minute < 0 || minute > 59 || second < 0 || second > 59)
        return false;
    struct tm fields = FieldsToTm(year, month, day, hour, minute, second);
    time_t converted = mktime(&fields);
    // mktime moves 31 February into March: such a date is not a real one.
    return converted != static_cast<time_t>(-1) && fields.tm_mday == day && fields.tm_mon == month - 1;
}

// localtime_r writes into the caller's struct instead of a shared static buffer, so concurrent
// callers do not overwrite each other.
bool CTime::GetLocalTm(struct tm& out) const {
    time_t value = static_cast<time_t>(m_time);
    return localtime_r(&value, &out) != nullptr;
}

// The result of GetLocalTm is ignored here; fields starts zeroed.
struct tm CTime::Local() const {
    struct tm fields {};
    GetLocalTm(fields);
    return fields;
}

CString CTime::Format(const char* format) const {
    CString out;
    // Converted once for the whole pattern, so every field comes from the same instant.
    struct tm t = Local();
    // A null format is treated as empty and gives an empty string.
    for (const char* p = format ? format : ""; *p; ++p) {
        if (*p != '%') {
            out += *p;
            continue;
        }
        const char* start = p;
        // Only a '#' directly after '%' counts as the flag.
        bool alternate = p[1] == '#';
        if (alternate) ++p;
        char letter = p[1];
        // A pattern that ends in "%" or "%#" is copied unchanged.
        if (letter == '\0') {
            out += start;  // a lone '%' at the end stays
            break;
        }
        ++p;
        // p now sits on the letter. For an unknown conversion the bytes from '%' through the
        // letter are copied, flag included, so "%#q" stays "%#q".
        if (!AppendConversion(out, t, letter, alternate)) out.Append(start, static_cast<int>(p - start + 1));
    }
    return out;
}
