/*
 * Moves the project's properties between a CCDBProject and the records the properties pages edit:
 * information, page extension, date formats and names, project fields and keywords. Read functions
 * turn stored values into dialog values such as radio indexes and list positions, Write functions
 * turn them back, and the Validate functions return a string id for the problem, or 0 when there
 * is none. The fixed tables give the positions on both sides.
 */
#include "project/ProjectProperties.h"

#include "app/AppHelpers.h"
#include "app/FieldNames.h"
#include "app/StringTable.h"
#include "projectdb/CCDBProject.h"

namespace {

// The title shown when the project has no name; WriteProjectInfo maps that same text back to an
// empty name.
constexpr unsigned kNoNameText = 13600;
constexpr unsigned kKeywordEmpty = 13640;
constexpr unsigned kKeywordExists = 13641;
constexpr unsigned kBadExtension = 13690;
constexpr int kMaxExtensionLength = 10;

bool IsAsciiAlphanumeric(char ch) {
    return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9');
}

}  // namespace

// A format's position in this list is the index stored in ProjectInfoRecord and the position of
// its sample in FormatDateSamples.
const std::vector<CString>& GetProjectDateFormats() {
    // Each format once: a format listed twice would only show the same sample twice.
    static const std::vector<CString> formats{
        "%A %#d %B, %Y", "%A, %B %#d, %Y", "%A %#d %B %Y",     "%a %#d %b, %Y",     "%a, %b %#d, %Y",
        "%a %#d %b %Y",  "%#d %B %Y",      "%#d %b %Y",        "%B %#d, %Y",        "%B %#d, %Y, %H:%M",
        "%Y",            "%B %Y",          "%B",               "%A",                "%H:%M",
        "%#d-%b-%Y",     "%#d-%b-%Y %H:%M", "%Y-%m-%d",        "%Y-%m-%d %H:%M",    "%y-%m-%d",
        "%y-%m-%d %H:%M", "%d-%m %Y",      "%d-%m %Y %H:%M",   "%d/%m/%y",          "%d/%m/%y %H:%M",
        "%m/%d/%y",      "%m/%d/%y %H:%M", "%y/%m/%d",         "%y/%m/%d %H:%M",
    };
    return formats;
}

// A fixed moment, so that every format's sample shows the same date and time.
CTime GetDateSampleTime() { return CTime(2002, 3, 15, 14, 30, 0); }

const std::vector<ProjectLanguageEntry>& GetProjectLanguages() {
    static const std::vector<ProjectLanguageEntry> languages{
        {9801, 6},  {9802, 19}, {9803, 9},  {9804, 11}, {9805, 12},          {9806, 7},
        {9807, 16}, {9808, 20}, {9809, 10}, {9810, 29}, {9820, kCustomLanguageId},
    };
    return languages;
}

// Start page gives 0 and all pages 1; every other mode gives 2, which IndexingRadioToMode turns
// back into kIndexNone.
int IndexingModeToRadio(int32_t mode) {
    if (mode == CCDBProjectSettings::kIndexStartPage) return 0;
    if (mode == CCDBProjectSettings::kIndexAll) return 1;
    return 2;
}

int32_t IndexingRadioToMode(int radio) {
    if (radio == 0) return CCDBProjectSettings::kIndexStartPage;
    if (radio == 1) return CCDBProjectSettings::kIndexAll;
    return CCDBProjectSettings::kIndexNone;
}

const std::vector<CString>& GetPageExtensionChoices() {
    static const std::vector<CString> choices{"htm", "html", "asp", "php"};
    return choices;
}

// One to ten ASCII letters or digits, with no dot: "php" passes, ".php" and "p-h" fail.
bool IsValidPageExtension(const CString& extension) {
    if (extension.IsEmpty() || extension.GetLength() > kMaxExtensionLength) return false;
    for (char ch : extension.view())
        if (!IsAsciiAlphanumeric(ch)) return false;
    return true;
}

// A format not in the list gives index 0, the first format; only an empty list gives -1.
int FindDateFormatIndex(const CString& format) {
    const auto& formats = GetProjectDateFormats();
    if (formats.empty()) return -1;
    for (size_t i = 0; i < formats.size(); ++i)
        if (formats[i] == format) return static_cast<int>(i);
    return 0;
}

ProjectInfoRecord ReadProjectInfo(const CCDBProject& project) {
    const CCDBProjectSettings& settings = project.m_settings;
    ProjectInfoRecord record;
    record.title = project.m_name.IsEmpty() ? LoadStringById(kNoNameText) : project.m_name;
    record.description = project.m_description;
    record.pageTitleFormat = LocalizeFieldNames(settings.m_pageTitleFormat);
    record.indexingRadio = IndexingModeToRadio(settings.m_indexingHint);
    record.hideImageToolbar = settings.m_hideImageToolbar;
    record.preventCaching = settings.m_preventCaching;
    // The extension in use, whichever choice holds it: the page stores it as the typed text, so
    // an untouched page keeps the pages' names as they are.
    record.extension = settings.GetPageExtension(settings.m_pageExtensionChoice);
    // A project with no extension under its choice shows "htm".
    if (record.extension.IsEmpty()) record.extension = "htm";
    record.languageId = settings.m_language.m_id;
    record.longFormatIndex = FindDateFormatIndex(settings.m_longDateFormat);
    record.shortFormatIndex = FindDateFormatIndex(settings.m_shortDateFormat);
    CString format = LoadStringById(9940);
    // The created and modified dates fall back to month/day/year when string 9940 is empty.
    if (format.IsEmpty()) format = "%m/%d/%Y";
    record.created = FormatRelativeDate(settings.m_created, false, format.c_str());
    record.modified = FormatRelativeDate(settings.m_modified, false, format.c_str());
    return record;
}

unsigned ValidateProjectInfo(const ProjectInfoRecord& record) {
    return IsValidPageExtension(record.extension) ? 0 : kBadExtension;
}

void WriteProjectInfo(const ProjectInfoRecord& record, CCDBProject& project) {
    CCDBProjectSettings& settings = project.m_settings;
    project.m_name = record.title == LoadStringById(kNoNameText) ? CString() : record.title;
    project.m_description = record.description;
    settings.m_pageTitleFormat = DelocalizeFieldNames(record.pageTitleFormat);
    settings.m_indexingHint = IndexingRadioToMode(record.indexingRadio);
    settings.m_hideImageToolbar = record.hideImageToolbar;
    settings.m_preventCaching = record.preventCaching;
    const auto& formats = GetProjectDateFormats();
    // An index outside the list leaves the stored format unchanged instead of overwriting it.
    auto validIndex = [&](int index) { return index >= 0 && index < static_cast<int>(formats.size()); };
    if (validIndex(record.longFormatIndex)) settings.m_longDateFormat = formats[static_cast<size_t>(record.longFormatIndex)];
    if (validIndex(record.shortFormatIndex))
        settings.m_shortDateFormat = formats[static_cast<size_t>(record.shortFormatIndex)];
    // Language id 0 leaves the stored language in place.
    if (record.languageId != 0) settings.m_language.m_id = record.languageId;
    // The typed text is always stored under the custom choice, whichever choice held it before.
    settings.SetPageExtension(CCDBProjectSettings::kExtensionCustom, record.extension);
}

std::vector<CString> FormatDateSamples(const CCDBProjectSettings& settings, int32_t languageId) {
    std::vector<CString> samples;
    const CTime sample = GetDateSampleTime();
    for (const CString& format : GetProjectDateFormats()) samples.push_back(settings.FormatDate(languageId, format, sample));
    return samples;
}

// Sixteen fields in the order of the project fields page; ReadProjectFields and WriteProjectFields
// pair values with them by position.
const std::vector<ProjectFieldEntry>& GetProjectFieldEntries() {
    static const std::vector<ProjectFieldEntry> entries{
        {2356, "Manager:", "{Project Manager}"},
        {2346, "Company/Name:", "{Project Company}"},
        {2347, "Company (short):", "{Project Company Short}"},
        {2344, "Address:", "{Project Address}"},
        {2358, "Postal Code:", "{Project PostalCode}"},
        {2345, "City:", "{Project City}"},
        {2359, "Region:", "{Project Region}"},
        {2348, "Country:", "{Project Country}"},
        {2357, "Phone:", "{Project Phone}"},
        {2355, "Fax:", "{Project Fax}"},
        {2354, "Info email:", "{Project Email}"},
        {2360, "URL:", "{Project URL}"},
        {2349, "Custom 1:", "{Project Custom1}"},
        {2350, "Custom 2:", "{Project Custom2}"},
        {2351, "Custom 3:", "{Project Custom3}"},
        {2352, "Custom 4:", "{Project Custom4}"},
    };
    return entries;
}

std::vector<CString> ReadProjectFields(const CCDBProject& project) {
    std::vector<CString> values;
    for (const ProjectFieldEntry& entry : GetProjectFieldEntries()) values.push_back(project.GetMapValue(entry.key));
    return values;
}

void WriteProjectFields(const std::vector<CString>& values, CCDBProject& project) {
    const auto& entries = GetProjectFieldEntries();
    // Only as many fields as both lists hold are written; the remaining fields keep their values.
    for (size_t i = 0; i < entries.size() && i < values.size(); ++i) project.SetMapValue(entries[i].key, values[i]);
}

std::vector<CString> ReadProjectKeywords(const CCDBProject& project) { return project.m_keywords; }

// Returns a string id or 0. The emptiness check uses the text as typed and the duplicate check the
// trimmed text, compared without case. replacedIndex skips the entry being edited; -1 compares
// against every entry.
unsigned ValidateKeyword(const CString& entered, const std::vector<CString>& listed, int replacedIndex) {
    if (entered.IsEmpty()) return kKeywordEmpty;
    CString trimmed = entered;
    trimmed.Trim();
    for (size_t i = 0; i < listed.size(); ++i) {
        if (static_cast<int>(i) == replacedIndex) continue;
        if (listed[i].CompareNoCase(trimmed) == 0) return kKeywordExists;
    }
    return 0;
}

// Keeps the first of any case-insensitive duplicates, in the given order: "Web", "web" leaves only
// "Web".
void WriteProjectKeywords(const std::vector<CString>& listed, CCDBProject& project) {
    project.m_keywords.clear();
    for (const CString& keyword : listed) {
        bool present = false;
        for (const CString& kept : project.m_keywords) present = present || kept.CompareNoCase(keyword) == 0;
        if (!present) project.m_keywords.push_back(keyword);
    }
}

// Stored 2 is radio 1 and stored 0 is radio 2; any other value, 1 included, is radio 0.
// DoctypeRadioToChoice inverts this, so radio 0 stores 1.
int DoctypeChoiceToRadio(int32_t choice) {
    if (choice == 2) return 1;
    if (choice == 0) return 2;
    return 0;
}

int32_t DoctypeRadioToChoice(int radio) {
    if (radio == 1) return 2;
    if (radio == 2) return 0;
    return 1;
}

// Twelve months and seven weekdays, each with a full and a short form, in the settings' own index
// order.
CustomDateNames ReadCustomDateNames(const CCDBProjectSettings& settings) {
    CustomDateNames names;
    for (int i = 0; i < 12; ++i) {
        names.months[static_cast<size_t>(i)] = settings.GetMonthName(i);
        names.monthsShort[static_cast<size_t>(i)] = settings.GetMonthShortName(i);
    }
    for (int i = 0; i < 7; ++i) {
        names.weekdays[static_cast<size_t>(i)] = settings.GetWeekdayName(i);
        names.weekdaysShort[static_cast<size_t>(i)] = settings.GetWeekdayShortName(i);
    }
    return names;
}

void WriteCustomDateNames(const CustomDateNames& names, CCDBProjectSettings& settings) {
    for (int i = 0; i < 12; ++i) {
        settings.SetMonthName(i, names.months[static_cast<size_t>(i)]);
        settings.SetMonthShortName(i, names.monthsShort[static_cast<size_t>(i)]);
    }
    for (int i = 0; i < 7; ++i) {
        settings.SetWeekdayName(i, names.weekdays[static_cast<size_t>(i)]);
        settings.SetWeekdayShortName(i, names.weekdaysShort[static_cast<size_t>(i)]);
    }
}
