/*
 * Turns escaped text back into plain text, names a date relative to today, builds the tour folder
 * path and frees the field map and XML catalogues at exit. FormatRelativeDate compares whole local
 * calendar days. It turns each date into a count of days since 1970-01-01, so the hour of either
 * time never matters.
 */
#include "app/AppHelpers.h"

#include "app/FieldNames.h"
#include "app/Paths.h"
#include "app/StringTable.h"
#include "app/XmlCatalogs.h"

namespace {

// Days since 1970-01-01 of a calendar date (proleptic Gregorian).
int64_t DaysFromCivil(int64_t year, unsigned month, unsigned day) {
    // Counting years from March puts the leap day at the end of a year. For example, 1970-01-01
    // gives year 1969, era 4, yearOfEra 369, dayOfYear 306 and dayOfEra 135080, and 4 × 146097 +
    // 135080 − 719468 = 0.
    year -= month <= 2;
    const int64_t era = (year >= 0 ? year : year - 399) / 400;
    const unsigned yearOfEra = static_cast<unsigned>(year - era * 400);
    const unsigned dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const unsigned dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + static_cast<int64_t>(dayOfEra) - 719468;
}

bool LocalDayNumber(const CTime& time, int64_t& day) {
    struct tm fields {};
    if (!time.GetLocalTm(fields)) return false;
    day = DaysFromCivil(fields.tm_year + 1900, static_cast<unsigned>(fields.tm_mon + 1),
                        static_cast<unsigned>(fields.tm_mday));
    return true;
}

}  // namespace

CString UnescapeText(const CString& text) {
    CString result = text;
    result.Replace("\\r", "\r");
    result.Replace("\\n", "\n");
    result.Replace("&quot;", "\"");
    result.Replace("&#39;", "'");
    result.Replace("&lt;", "<");
    result.Replace("&gt;", ">");
    return result;
}

CString FormatRelativeDate(const CTime& time, bool withTimeOfDay, const char* format) {
    CString text = time.Format(format);
    int64_t today = 0, day = 0;
    if (LocalDayNumber(CTime::GetCurrentTime(), today) && LocalDayNumber(time, day)) {
        // A difference of zero or less, so any future day as well, gives string 3103.
        if (today - day <= 0)
            text = LoadStringById(3103);
        else if (today - day == 1)
            text = LoadStringById(3104);
    }
    if (withTimeOfDay) text += time.Format(" (%H:%M)");
    return text;
}

CString GetTourFolder() { return GetHelpFolder() + "tour/"; }

void FreeAppCatalogs() {
    FreeFieldNameMap();
    FreeXmlCatalogs();
}
