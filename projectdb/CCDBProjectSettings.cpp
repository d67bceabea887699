/*
 * Keeps the project-wide settings and writes them to or reads them from an archive, the reading
 * gated by the file's version. Dates are formatted in two passes. First, "%B", "%b", "%A" and "%a"
 * in the format are replaced by names from a built-in table chosen by language id, or from the
 * project's own name lists for the custom language. Then the remaining text goes through
 * CTime::Format. The name lists are shared state: the constructor fills them with English,
 * Serialize stores and restores them, and the lookups read them for the custom language.
 */
#include "projectdb/CCDBProjectSettings.h"

#include <ctime>
#include <string>
#include <string_view>

#include "persist/CPSArchive.h"
#include "projectdb/CCDBBase.h"
#include "projectdb/FileVersions.h"

PS_IMPLEMENT_PERSISTENT(CCDBProjectSettings)

bool g_defaultFtpActiveMode = false;

namespace {

// These calendar sizes bound every lookup and every SetEntry, whatever length a name list read
// from a file has.
constexpr int kMonths = 12;
constexpr int kWeekdays = 7;
constexpr int kMaxDateLength = 127;  // what fits a 128-byte buffer with its terminator

struct DateNames {
    // Matched exactly by NamesOf; two rows with the same id would leave the later one unreachable.
    int32_t languageId;
    const char* months[kMonths];
    const char* monthsShort[kMonths];
    const char* weekdays[kWeekdays];  // Monday first
    const char* weekdaysShort[kWeekdays];
};

// Bytes of the program's code page. The first row, English, serves every id without a row.
const DateNames kDateNames[] = {
    {9,
     {"January", "February", "March", "April", "May", "June", "July", "August", "September", "October", "November", "December"},
     {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"},
     {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"},
     {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"}},
    {6,  // Danish
     {"januar", "februar", "marts", "april", "maj", "juni", "juli", "august", "september", "oktober", "november", "december"},
     {"jan", "feb", "mar", "apr", "maj", "jun", "jul", "aug", "sep", "okt", "nov", "dec"},
     {"mandag", "tirsdag", "onsdag", "torsdag", "fredag", "l\xF8rdag", "s\xF8ndag"},
     {"man", "tir", "ons", "tor", "fre", "l\xF8r", "s\xF8n"}},
    {19,  // Dutch
     {"januari", "februari", "maart", "april", "mei", "juni", "juli", "augustus", "september", "oktober", "november", "december"},
     {"jan", "feb", "maa", "apr", "mei", "jun", "jul", "aug", "sep", "okt", "nov", "dec"},
     {"maandag", "dinsdag", "woensdag", "donderdag", "vrijdag", "zaterdag", "zondag"},
     {"maa", "din", "woe", "don", "vri", "zat", "zon"}},
    {11,  // Finnish
     {"tammikuu", "helmikuu", "maaliskuu", "huhtikuu", "toukokuu", "kes\xE4kuu", "hein\xE4kuu", "elokuu", "syyskuu", "lokakuu",
      "marraskuu", "joulukuu"},
     {"tammi", "helmi", "maalis", "huhti", "touko", "kes\xE4", "hein\xE4", "elo", "syys", "loka", "marras", "joulu"},
     {"maanantai", "tiistai", "keskiviikko", "torstai", "perjantai", "lauantai", "sunnuntai"},
     {"ma", "ti", "ke", "to", "pe", "la", "su"}},
    {12,  // French
     {"janvier", "f\xE9vrier", "mars", "avril", "mai", "juin", "juillet", "ao\xFBt", "septembre", "octobre", "novembre",
      "d\xE9"
      "cembre"},
     {"jan", "f\xE9v", "mars", "avr", "mai", "juin", "juil", "ao\xFB", "sep", "oct", "nov",
      "d\xE9"
      "c"},
     {"lundi", "mardi", "mercredi", "jeudi", "vendredi", "samedi", "dimanche"},
     {"Lun", "Mar", "Mer", "Jeu", "Ven", "Sam", "Dim"}},
    {7,  // German
     {"Januar", "Februar", "M\xE4rz", "April", "Mai", "Juni", "Juli", "August", "September", "Oktober", "November", "Dezember"},
     {"Jan", "Feb", "M\xE4r", "Apr", "Mai", "Jun", "Jul", "Aug", "Sep", "Okt", "Nov", "Dez"},
     {"Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag", "Sonntag"},
     {"Mon", "Die", "Mit", "Don", "Fre", "Sam", "Son"}},
    {16,  // Italian
     {"gennaio", "febbraio", "marzo", "aprile", "maggio", "giugno", "luglio", "agosto", "settembre", "ottobre", "novembre", "dicembre"},
     {"gen", "feb", "mar", "apr", "mag", "giu", "lug", "ago", "set", "ott", "nov", "dic"},
     {"Luned\xEC", "Marted\xEC", "Mercoled\xEC", "Gioved\xEC", "Venerd\xEC", "Sabato", "Domenica"},
     {"Lun", "Mar", "Mer", "Gio", "Ven", "Sab", "Dom"}},
    {20,  // Norwegian
     {"januar", "februar", "mars", "april", "mai", "juni", "juli", "august", "september", "oktober", "november", "desember"},
     {"jan", "feb", "mar", "apr", "mai", "jun", "jul", "aug", "sep", "okt", "nov", "des"},
     {"mandag", "tirsdag", "onsdag", "torsdag", "fredag", "l\xF8rdag", "s\xF8ndag"},
     {"man", "tir", "ons", "tor", "fre", "l\xF8r", "s\xF8n"}},
    {10,  // Spanish
     {"enero", "febrero", "marzo", "abril", "mayo", "junio", "julio", "agosto", "septiembre", "octubre", "noviembre", "diciembre"},
     {"ener", "febr", "marz", "abri", "mayo", "juni", "juli", "agos", "sept", "octu", "novi", "dici"},
     {"lunes", "martes", "mi\xE9rcoles", "jueves", "viernes",
      "s\xE1"
      "bado",
      "domingo"},
     {"lun.", "mart.", "mi\xE9r.", "juev.", "vier.",
      "s\xE1"
      "b.",
      "dom."}},
    {29,  // Swedish
     {"januari", "februari", "mars", "april", "maj", "juni", "juli", "augusti", "september", "oktober", "november", "december"},
     {"jan", "feb", "mar", "apr", "maj", "jun", "jul", "aug", "sep", "okt", "nov", "dec"},
     {"m\xE5ndag", "tisdag", "onsdag", "torsdag", "fredag", "l\xF6rdag", "s\xF6ndag"},
     {"m\xE5n", "tis", "ons", "tor", "fre", "l\xF6r", "s\xF6n"}},
};

// Linear search in which the first matching row wins; any id with no row, including a negative or
// unknown one, gets row 0.
const DateNames& NamesOf(int32_t languageId) {
    for (const DateNames& names : kDateNames)
        if (names.languageId == languageId) return names;
    return kDateNames[0];
}

// N is deduced from the array, so the list always gets the full calendar count of entries.
template <size_t N>
std::vector<CString> ToList(const char* const (&names)[N]) {
    return std::vector<CString>(std::begin(names), std::end(names));
}

// Bounded by the list's real size, not the calendar's, because a list read from a file may be
// shorter: index 11 on an 8-entry list gives an empty text.
CString EntryOf(const std::vector<CString>& list, int index) {
    return index >= 0 && static_cast<size_t>(index) < list.size() ? list[static_cast<size_t>(index)] : CString();
}

// An index outside the calendar is ignored. A short list grows to reach the index, with the gap
// left empty: on a 5-entry month list, index 9 resizes it to 10, leaves 5 to 8 empty and sets 9.
// Index 12 changes nothing.
void SetEntry(std::vector<CString>& list, int index, int calendarSize, const CString& name) {
    if (index < 0 || index >= calendarSize) return;
    if (static_cast<size_t>(index) >= list.size()) list.resize(static_cast<size_t>(index) + 1);
    list[static_cast<size_t>(index)] = name;
}

// The separator goes only between entries, and an empty list gives an empty text. A name that
// itself holds the separator is not escaped.
CString Join(const std::vector<CString>& names, const char* separator) {
    CString joined;
    for (size_t i = 0; i < names.size(); ++i) {
        if (i > 0) joined += separator;
        joined += names[i];
    }
    return joined;
}

// A piece of a date format: still to be formatted, or a name to be copied as it stands.
struct FormatPiece {
    // True for substituted names, which FormatDate appends unchanged instead of passing to the
    // formatter.
    bool isName;
    std::string text;
};

// Splits every format piece at each occurrence of `token`, with `name` between the parts.
void SubstituteName(std::vector<FormatPiece>& pieces, std::string_view token, const CString& name) {
    std::vector<FormatPiece> result;
    for (FormatPiece& piece : pieces) {
        // Pieces that are already names are passed through unchanged, so a later token is never
        // found inside an earlier name.
        if (piece.isName) {
            result.push_back(std::move(piece));
            continue;
        }
        size_t start = 0;
        // The search restarts after each token, so every occurrence is replaced. "%B %B" becomes
        // "", name, " ", name, "", with empty text pieces that FormatDate skips.
        for (size_t found; (found = piece.text.find(token, start)) != std::string::npos; start = found + token.size()) {
            result.push_back({false, piece.text.substr(start, found - start)});
            result.push_back({true, name.str()});
        }
        // The text after the last token, which is the whole piece when the token does not occur.
        result.push_back({false, piece.text.substr(start)});
    }
    pieces = std::move(result);
}

}  // namespace

// m_modified copies m_created, which is declared before it, so a new project's two times are the
// same instant. The name lists start as copies of row 0.
CCDBProjectSettings::CCDBProjectSettings()
    : m_created(CTime::GetCurrentTime()),
      m_modified(m_created),
      m_ftpActiveMode(g_defaultFtpActiveMode),
      m_monthNames(ToList(kDateNames[0].months)),
      m_monthShortNames(ToList(kDateNames[0].monthsShort)),
      m_weekdayNames(ToList(kDateNames[0].weekdays)),
      m_weekdayShortNames(ToList(kDateNames[0].weekdaysShort)) {}

void CCDBProjectSettings::Serialize(CPSArchive& ar) {
    const int32_t version = ar.GetVersion();
    // Writing always uses the full current field order; the archive version only decides whether
    // the language follows.
    if (!ar.IsLoading()) {
        ar << m_hideImageToolbar << m_pageExtensionChoice << m_customPageExtension << m_pageTitleFormat;
        ar << m_created << m_modified << m_reservedFlag << m_longDateFormat << m_shortDateFormat;
        ar << m_preventCaching << m_indexingHint << m_deployMethod << m_deployFolder << m_ftpUser;
        ar << CString();  // the FTP password never goes into a file
        ar << m_ftpServer << m_ftpPort << m_ftpFolder << m_uploadConnections << m_websiteAddress;
        ar << m_values << m_monthNames << m_monthShortNames << m_weekdayNames << m_weekdayShortNames;
        ar << m_ftpActiveMode;
        if (version >= kFileVersion2004) m_language.Serialize(ar);
        return;
    }

    // Files up to 1.2 hold two object lists ahead of the fields. They must be read to reach the
    // settings; null entries are dropped and the rest are kept in one shared list, so copies of
    // these settings keep them alive too.
    if (version <= kFileVersion1_2) {
        auto legacy = std::make_shared<std::vector<std::unique_ptr<CPSBase>>>();
        for (int list = 0; list < 2; ++list) {
            std::vector<std::unique_ptr<CPSBase>> objects;
            ar.ReadOwnedObjectVector(objects);
            for (auto& object : objects)
                if (object) legacy->push_back(std::move(object));
        }
        m_legacyObjects = std::move(legacy);
    }
    ar >> m_hideImageToolbar >> m_pageExtensionChoice >> m_customPageExtension;
    // For example, choice 2 with empty text becomes the custom choice with "html". Choice 0 with
    // empty text, or an unknown choice, gets "htm", because GetPageExtension returns an empty text
    // for both.
    if (m_customPageExtension.IsEmpty()) {
        // Older files leave the text empty; the stored choice still names the extension.
        const CString extension = GetPageExtension(m_pageExtensionChoice);
        m_customPageExtension = extension.IsEmpty() ? CString("htm") : extension;
        m_pageExtensionChoice = kExtensionCustom;
    }
    ar >> m_pageTitleFormat;
    // Before 2005.0 the text was a prefix of the document title.
    if (version < kFileVersion2005) m_pageTitleFormat += "{Document Title}";
    ar >> m_created >> m_modified >> m_reservedFlag >> m_longDateFormat >> m_shortDateFormat;
    // Files older than 1.2 hold an extra text at this point. It is read and discarded so that the
    // fields after it line up.
    if (version < kFileVersion1_2) {
        CString dropped;
        ar >> dropped;
    }
    // Any password stored by an older file is kept in memory, although writing never stores it
    // again.
    ar >> m_preventCaching >> m_indexingHint >> m_deployMethod >> m_deployFolder >> m_ftpUser >> m_ftpPassword;
    ar >> m_ftpServer >> m_ftpPort >> m_ftpFolder >> m_uploadConnections >> m_websiteAddress;
    // Files up to 1.2 get these two values reset, whatever they hold.
    if (version <= kFileVersion1_2) {
        m_indexingHint = kIndexAll;
        m_uploadConnections = 1;
    }
    // Cleared only for files that hold values; older files leave whatever the map held before
    // loading.
    if (version >= kFileVersion2006) {
        m_values.clear();
        ar >> m_values;
    }
    // Older files keep the name lists held before loading, which are English in a freshly built
    // object.
    if (version >= kFileVersion2004) ar >> m_monthNames >> m_monthShortNames >> m_weekdayNames >> m_weekdayShortNames;
    if (version >= kFileVersion2005) ar >> m_ftpActiveMode;
    if (version >= kFileVersion2004) m_language.Serialize(ar);
}

// Choice 0 returns the stored text, which may be empty.
CString CCDBProjectSettings::GetPageExtension(int32_t choice) const {
    switch (choice) {
        case kExtensionCustom: return m_customPageExtension;
        case kExtensionHtm: return "htm";
        case kExtensionHtml: return "html";
        case kExtensionAsp: return "asp";
        default: return CString();
    }
}

// For the other choices the custom text is left untouched, so switching back to choice 0 restores
// it.
void CCDBProjectSettings::SetPageExtension(int32_t choice, const CString& extension) {
    m_pageExtensionChoice = choice;
    if (choice == kExtensionCustom) m_customPageExtension = extension;
}

CString CCDBProjectSettings::GetValue(const CString& key) const {
    // find, unlike operator[], adds no entry for a missing key.
    auto found = m_values.find(key);
    return found == m_values.end() ? CString() : found->second;
}

void CCDBProjectSettings::SetValue(const CString& key, const CString& value) { m_values[key] = value; }

CString CCDBProjectSettings::GetMonthName(int index) const { return EntryOf(m_monthNames, index); }
CString CCDBProjectSettings::GetMonthShortName(int index) const { return EntryOf(m_monthShortNames, index); }
CString CCDBProjectSettings::GetWeekdayName(int index) const { return EntryOf(m_weekdayNames, index); }
CString CCDBProjectSettings::GetWeekdayShortName(int index) const { return EntryOf(m_weekdayShortNames, index); }
void CCDBProjectSettings::SetMonthName(int index, const CString& name) { SetEntry(m_monthNames, index, kMonths, name); }
void CCDBProjectSettings::SetMonthShortName(int index, const CString& name) { SetEntry(m_monthShortNames, index, kMonths, name); }
void CCDBProjectSettings::SetWeekdayName(int index, const CString& name) { SetEntry(m_weekdayNames, index, kWeekdays, name); }
void CCDBProjectSettings::SetWeekdayShortName(int index, const CString& name) {
    SetEntry(m_weekdayShortNames, index, kWeekdays, name);
}

CString CCDBProjectSettings::LookupMonthName(int32_t languageId, int month) const {
    // The calendar range is checked first, so the fixed table arrays are never indexed outside
    // their bounds. A custom list may still be shorter and then yields an empty text.
    if (month < 0 || month >= kMonths) return CString();
    return languageId == CCDBLang::kCustom ? GetMonthName(month) : CString(NamesOf(languageId).months[month]);
}

CString CCDBProjectSettings::LookupMonthShortName(int32_t languageId, int month) const {
    if (month < 0 || month >= kMonths) return CString();
    return languageId == CCDBLang::kCustom ? GetMonthShortName(month) : CString(NamesOf(languageId).monthsShort[month]);
}

CString CCDBProjectSettings::LookupWeekdayName(int32_t languageId, int weekday) const {
    if (weekday < 0 || weekday >= kWeekdays) return CString();
    return languageId == CCDBLang::kCustom ? GetWeekdayName(weekday) : CString(NamesOf(languageId).weekdays[weekday]);
}

CString CCDBProjectSettings::LookupWeekdayShortName(int32_t languageId, int weekday) const {
    if (weekday < 0 || weekday >= kWeekdays) return CString();
    return languageId == CCDBLang::kCustom ? GetWeekdayShortName(weekday) : CString(NamesOf(languageId).weekdaysShort[weekday]);
}

CString CCDBProjectSettings::FormatDate(int32_t languageId, const CString& format, const CTime& time) const {
    struct tm local {};
    // A time that cannot be converted gives an empty result before any formatting.
    if (!time.GetLocalTm(local)) return CString();
    const int month = local.tm_mon;
    // tm_wday counts from Sunday as 0. Sunday 0 becomes (0+6)%7 = 6 and Monday 1 becomes 0,
    // matching the tables.
    const int weekday = (local.tm_wday + 6) % 7;  // Monday first

    // The names never pass through the formatter, so a '%' in a custom name stays as it is.
    std::vector<FormatPiece> pieces{{false, format.str()}};
    // Each call splits only text pieces, so the order of the four tokens does not change which
    // text a name comes from.
    SubstituteName(pieces, "%B", LookupMonthName(languageId, month));
    SubstituteName(pieces, "%b", LookupMonthShortName(languageId, month));
    SubstituteName(pieces, "%A", LookupWeekdayName(languageId, weekday));
    SubstituteName(pieces, "%a", LookupWeekdayShortName(languageId, weekday));

    CString result;
    for (const FormatPiece& piece : pieces) {
        if (piece.isName)
            result += CString(piece.text);
        else if (!piece.text.empty())
            result += time.Format(piece.text.c_str());
        // The length is checked after each piece, so a long result stops early. With 120 bytes so
        // far, a 10-byte name makes 130, and the whole date becomes empty.
        if (result.GetLength() > kMaxDateLength) return CString();
    }
    return result;
}

int32_t CCDBProjectSettings::DateLanguage(CCDBBase* document) const {
    // The document's language wins unless it holds the project-default marker; a null document
    // always uses the project's language.
    if (document && document->GetLanguage().m_id != CCDBLang::kProjectDefault) return document->GetLanguage().m_id;
    return m_language.m_id;
}

CString CCDBProjectSettings::FormatDocumentDate(const CString& format, const CTime& time, CCDBBase* document) {
    return FormatDate(DateLanguage(document), format, time);
}

CString CCDBProjectSettings::FormatDocumentDateLong(const CTime& time, CCDBBase* document) {
    return FormatDocumentDate(m_longDateFormat, time, document);
}

CString CCDBProjectSettings::FormatDocumentDateShort(const CTime& time, CCDBBase* document) {
    return FormatDocumentDate(m_shortDateFormat, time, document);
}

// Each group always has 12 or 7 entries, even for short custom lists, because the lookups give
// empty texts for missing entries. English output begins "January|||February|||" and puts "###"
// before "Jan".
CString CCDBProjectSettings::GetDateNames(CCDBBase* document) {
    const int32_t language = DateLanguage(document);
    std::vector<CString> months, monthsShort, weekdays, weekdaysShort;
    for (int i = 0; i < kMonths; ++i) {
        months.push_back(LookupMonthName(language, i));
        monthsShort.push_back(LookupMonthShortName(language, i));
    }
    for (int i = 0; i < kWeekdays; ++i) {
        weekdays.push_back(LookupWeekdayName(language, i));
        weekdaysShort.push_back(LookupWeekdayShortName(language, i));
    }
    return CString::Formatted("%s###%s###%s###%s", Join(months, "|||").c_str(), Join(monthsShort, "|||").c_str(),
                              Join(weekdays, "|||").c_str(), Join(weekdaysShort, "|||").c_str());
}
