/*
 * Tests CCDBProjectSettings: its defaults, how the page extension is chosen, reading and writing
 * its record for each file version, named values, month and weekday names by language, and date
 * formatting. SettingsRecord builds the expected record as hex for a given version, adding or
 * leaving out fields where that version has them. One builder therefore serves both the read
 * checks and the byte-for-byte write checks. ReadRecord and WriteRecord move a settings object to
 * and from those bytes.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <utility>
#include <vector>

#include "projectdb/CCDBDoc.h"
#include "projectdb/CCDBProjectSettings.h"
#include "projectdb/ProjectDbClasses.h"
#include "tests/projectdb/RecordBytes.h"
#include "tests/projectdb/TimeZone.h"

namespace {

// A count followed by each string in order; an empty list is just a zero count.
std::string StrList(const std::vector<std::string>& list) {
    std::string hex = I32(static_cast<int32_t>(list.size()));
    for (const std::string& item : list) hex += Str(item);
    return hex;
}

// English names in index order; weekdays start at Monday as index 0, matching the defaults checked
// below.
const std::vector<std::string> kMonths = {"January", "February", "March",     "April",   "May",      "June",
                                          "July",    "August",   "September", "October", "November", "December"};
const std::vector<std::string> kMonthsShort = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
const std::vector<std::string> kWeekdays = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};
const std::vector<std::string> kWeekdaysShort = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};

// A settings record as a file of the version holds it.
struct SettingsRecord {
    // Decides which fields Build emits.
    int32_t version = kFileVersionCurrent;
    // Two empty lists by default; emitted only for versions up to 1.2.
    std::string legacyLists = I32(0) + I32(0);
    int32_t choice = 0;
    std::string extension = "php";
    std::string title = "{Document Title} - Site";
    std::string password;
    int32_t indexing = 0;
    int32_t connections = 5;
    std::vector<std::pair<std::string, std::string>> values;
    // Replaceable by a shorter list to test a record whose month list is short.
    std::string months = StrList(kMonths);

    // Field order per version: legacy lists up to 1.2, an extra string only before 1.2, named
    // values from 2006, four name lists from 2004, a flag from 2005, and a final number from 2004,
    // which reads back as the language id. Values are emitted in the given order, duplicates
    // included.
    std::string Build() const {
        std::string h;
        if (version <= kFileVersion1_2) h += legacyLists;
        h += B(false) + I32(choice) + Str(extension) + Str(title);
        h += TimeFields(2006, 3, 6, 12, 0, 0) + TimeFields(2006, 3, 7, 8, 30, 0) + B(true);
        h += Str("%d.%m.%Y") + Str("%d.%m.");
        if (version < kFileVersion1_2) h += Str("dropped");
        h += B(false) + I32(indexing) + I32(2) + Str("/srv/www") + Str("anna") + Str(password) + Str("ftp.example.org");
        h += I32(2121) + Str("/htdocs") + I32(connections) + Str("http://example.org/");
        if (version >= kFileVersion2006) {
            h += I32(static_cast<int32_t>(values.size()));
            for (const auto& [key, value] : values) h += Str(key) + Str(value);
        }
        if (version >= kFileVersion2004) h += months + StrList(kMonthsShort) + StrList(kWeekdays) + StrList(kWeekdaysShort);
        if (version >= kFileVersion2005) h += B(true);
        if (version >= kFileVersion2004) h += I32(12);
        return h;
    }
};

TEST(CCDBProjectSettings, NewSettingsDefaults) {
    const CCDBProjectSettings settings;
    EXPECT_TRUE(settings.m_hideImageToolbar);
    EXPECT_EQ(settings.m_pageExtensionChoice, 1);
    EXPECT_EQ(settings.GetPageExtension(settings.m_pageExtensionChoice), "htm");
    EXPECT_EQ(settings.m_pageTitleFormat, "");
    EXPECT_FALSE(settings.m_reservedFlag);
    EXPECT_EQ(settings.GetLongDateFormat(), "%A, %B %#d, %Y");
    EXPECT_EQ(settings.GetShortDateFormat(), "%m/%d/%y");
    EXPECT_TRUE(settings.m_preventCaching);
    EXPECT_EQ(settings.m_indexingHint, 1);
    EXPECT_EQ(settings.m_deployMethod, 1);
    EXPECT_EQ(settings.m_ftpPort, 21);
    EXPECT_EQ(settings.m_uploadConnections, 3);
    EXPECT_FALSE(settings.m_ftpActiveMode);
    EXPECT_EQ(settings.m_language.m_id, 9);
    EXPECT_EQ(settings.GetMonthName(2), "March");
    EXPECT_EQ(settings.GetMonthShortName(11), "Dec");
    EXPECT_EQ(settings.GetWeekdayName(0), "Monday");
    EXPECT_EQ(settings.GetWeekdayShortName(6), "Sun");

    // The global is read when settings are built, so it is reset right after to keep later tests
    // at the false default.
    g_defaultFtpActiveMode = true;
    const CCDBProjectSettings active;
    g_defaultFtpActiveMode = false;
    EXPECT_TRUE(active.m_ftpActiveMode);
}

TEST(CCDBProjectSettings, PageExtensions) {
    CCDBProjectSettings settings;
    // Custom text is stored only with choice 0; choice 2 ignores it.
    settings.SetPageExtension(2, "ignored");
    EXPECT_EQ(settings.m_customPageExtension, "");
    settings.SetPageExtension(0, "php");
    // Choices 0 to 3 name the extensions; 4 and -1 give an empty string.
    const std::pair<int32_t, const char*> choices[] = {{0, "php"}, {1, "htm"}, {2, "html"}, {3, "asp"}, {4, ""}, {-1, ""}};
    for (const auto& [choice, extension] : choices) EXPECT_EQ(settings.GetPageExtension(choice), extension) << choice;

    // A stored empty custom extension is named by the stored choice, "htm" when that is none.
    struct Case {
        int32_t choice;
        const char* extension;
    };
    // Each stored choice with an empty extension reads back as choice 0 holding the name that
    // choice stood for; 0 and the unknown 9 both give "htm".
    const Case cases[] = {{1, "htm"}, {2, "html"}, {3, "asp"}, {0, "htm"}, {9, "htm"}};
    for (const Case& c : cases) {
        SettingsRecord record;
        record.choice = c.choice;
        record.extension = "";
        CCDBProjectSettings read;
        ASSERT_TRUE(ReadRecord(read, FromHex(record.Build())));
        EXPECT_EQ(read.m_pageExtensionChoice, 0) << c.choice;
        EXPECT_EQ(read.m_customPageExtension, c.extension) << c.choice;
    }

    // A fresh object has choice 1 and an empty custom text; written and read back, it becomes
    // choice 0 with "htm".
    CCDBProjectSettings fresh;
    CCDBProjectSettings copy;
    ASSERT_TRUE(ReadRecord(copy, WriteRecord(fresh)));
    EXPECT_EQ(copy.m_pageExtensionChoice, 0);
    EXPECT_EQ(copy.GetPageExtension(0), "htm");
}

TEST(CCDBProjectSettings, StoredRecordAndPassword) {
    CScopedTimeZone zone("UTC");
    SettingsRecord record;
    record.password = "secret";
    // Stored out of order and with "a" twice, to check how reading and writing treat both.
    record.values = {{"b", "2"}, {"a", "1"}, {"a", "second"}};
    CCDBProjectSettings settings;
    // Reading replaces all named values, so this one must be gone afterwards.
    settings.SetValue("stale", "x");
    ASSERT_TRUE(ReadRecord(settings, FromHex(record.Build())));
    EXPECT_FALSE(settings.m_hideImageToolbar);
    EXPECT_EQ(settings.GetPageExtension(0), "php");
    EXPECT_EQ(settings.m_pageTitleFormat, "{Document Title} - Site");
    EXPECT_EQ(settings.m_created, CTime(2006, 3, 6, 12, 0, 0));
    EXPECT_EQ(settings.m_modified, CTime(2006, 3, 7, 8, 30, 0));
    EXPECT_TRUE(settings.m_reservedFlag);
    EXPECT_EQ(settings.GetLongDateFormat(), "%d.%m.%Y");
    EXPECT_EQ(settings.GetShortDateFormat(), "%d.%m.");
    EXPECT_FALSE(settings.m_preventCaching);
    EXPECT_EQ(settings.m_indexingHint, 0);
    EXPECT_EQ(settings.m_deployMethod, 2);
    EXPECT_EQ(settings.GetDeployFolder(), "/srv/www");
    EXPECT_EQ(settings.GetFtpUser(), "anna");
    EXPECT_EQ(settings.GetFtpPassword(), "secret");  // read as it stands
    EXPECT_EQ(settings.GetFtpServer(), "ftp.example.org");
    EXPECT_EQ(settings.m_ftpPort, 2121);
    EXPECT_EQ(settings.GetFtpFolder(), "/htdocs");
    EXPECT_EQ(settings.m_uploadConnections, 5);
    EXPECT_EQ(settings.m_websiteAddress, "http://example.org/");
    EXPECT_EQ(settings.GetValue("a"), "1");  // a key twice in a file: the first value stays
    EXPECT_EQ(settings.GetValue("stale"), "");
    EXPECT_TRUE(settings.m_ftpActiveMode);
    EXPECT_EQ(settings.m_language.m_id, 12);

    // Written without the password, in ascending key order; everything else as read.
    SettingsRecord expected = record;
    expected.password = "";
    expected.values = {{"a", "1"}, {"b", "2"}};
    EXPECT_EQ(ToHex(WriteRecord(settings)), ToHex(expected.Build()));
    // The clone keeps the password that writing leaves out.
    std::unique_ptr<CCDBProjectSettings> clone(settings.Clone());
    EXPECT_EQ(clone->GetFtpPassword(), "secret");
    EXPECT_EQ(clone->GetValue("b"), "2");
    EXPECT_EQ(clone->GetLanguage().m_id, 12);
}

TEST(CCDBProjectSettings, OlderFiles) {
    // The legacy lists hold a CCDBLang object stored with its class, so the classes must be
    // registered to read them.
    RegisterProjectDbClasses();
    CScopedTimeZone zone("UTC");
    // Files up to 1.2 have two object lists in front, read and dropped.
    CCDBLang lang(7);
    // The two legacy lists: one holding a single CCDBLang, then an empty one.
    const Bytes legacy = Store([&](CPSArchive& ar) {
        ar.WriteObjectVector(std::vector<CCDBLang*>{&lang});
        ar << int32_t{0};
    });
    struct Case {
        int32_t version;
        const char* title;
        int32_t indexing, connections;
        bool active;
        int32_t language;
        const char* value;
    };
    // Versions up to 2004 get "{Document Title}" appended to the title. Up to 1.2 the stored
    // indexing 0 and 5 connections become 2 and 1. Active mode needs the 2005 flag, the language
    // comes from the file from 2004, and named values from 2006.
    const Case cases[] = {
        {kFileVersion1_1, "{Document Title} - Site{Document Title}", 2, 1, false, 9, ""},
        {kFileVersion1_2, "{Document Title} - Site{Document Title}", 2, 1, false, 9, ""},
        {kFileVersion2004, "{Document Title} - Site{Document Title}", 0, 5, false, 12, ""},
        {kFileVersion2005, "{Document Title} - Site", 0, 5, true, 12, ""},
        {kFileVersion2006, "{Document Title} - Site", 0, 5, true, 12, "v"},
    };
    for (const Case& c : cases) {
        SettingsRecord record;
        record.version = c.version;
        record.legacyLists = ToHex(legacy);
        record.values = {{"k", "v"}};
        record.months = StrList({"I", "II", "III"});
        CCDBProjectSettings read;
        ASSERT_TRUE(ReadRecord(read, FromHex(record.Build()), c.version)) << c.version;
        EXPECT_EQ(read.m_pageTitleFormat, c.title) << c.version;
        EXPECT_EQ(read.GetShortDateFormat(), "%d.%m.") << c.version;
        EXPECT_EQ(read.m_indexingHint, c.indexing) << c.version;
        EXPECT_EQ(read.m_uploadConnections, c.connections) << c.version;
        EXPECT_EQ(read.m_ftpActiveMode, c.active) << c.version;
        EXPECT_EQ(read.m_language.m_id, c.language) << c.version;
        EXPECT_EQ(read.GetValue("k"), c.value) << c.version;
        // Before 2004 the file has no name lists, so the English names stay.
        EXPECT_EQ(read.GetMonthName(1), c.version >= kFileVersion2004 ? "II" : "February") << c.version;
    }

    SettingsRecord prefix;
    prefix.version = kFileVersion2004;
    prefix.title = "My Site - ";
    prefix.months = StrList({"I", "II", "III"});
    CCDBProjectSettings read;
    ASSERT_TRUE(ReadRecord(read, FromHex(prefix.Build()), kFileVersion2004));
    // A title without the placeholder gets it appended for this version.
    EXPECT_EQ(read.m_pageTitleFormat, "My Site - {Document Title}");
    // A short custom list from a file: the missing names are empty and can be set.
    EXPECT_EQ(read.GetMonthName(2), "III");
    // Language 9999 uses the settings' own lists; with only three stored months, index 11 is empty
    // until set.
    EXPECT_EQ(read.LookupMonthName(9999, 11), "");
    read.SetMonthName(11, "XII");
    EXPECT_EQ(read.LookupMonthName(9999, 11), "XII");
    // Index 12 is past the twelve months: the set is ignored and the get returns an empty string.
    read.SetMonthName(12, "none");
    EXPECT_EQ(read.GetMonthName(12), "");
}

TEST(CCDBProjectSettings, NamedValues) {
    CCDBProjectSettings settings;
    settings.SetValue("Key", "one");
    settings.SetValue("Key", "two");
    settings.SetValue("key", "lower");
    // Keys are case-sensitive and a later SetValue replaces the earlier value.
    EXPECT_EQ(settings.GetValue("Key"), "two");
    EXPECT_EQ(settings.GetValue("key"), "lower");
    EXPECT_EQ(settings.GetValue("KEY"), "");
}

TEST(CCDBProjectSettings, NamesByLanguage) {
    CCDBProjectSettings settings;
    struct Case {
        int32_t language;
        int month, weekday;
        const char* monthName;
        const char* monthShort;
        const char* weekdayName;
        const char* weekdayShort;
    };
    // Languages 0 and 1031 fall back to the English names; month 12, weekday 7 and index -1 are
    // out of range and give empty strings.
    const Case cases[] = {
        {9, 0, 0, "January", "Jan", "Monday", "Mon"},
        {0, 2, 6, "March", "Mar", "Sunday", "Sun"},
        {1031, 2, 6, "March", "Mar", "Sunday", "Sun"},
        {7, 2, 0, "M\xE4rz", "M\xE4r", "Montag", "Mon"},
        {12, 7, 2, "ao\xFBt", "ao\xFB", "mercredi", "Mer"},
        {16, 11, 0, "dicembre", "dic", "Luned\xEC", "Lun"},
        {10, 8, 5, "septiembre", "sept", "s\xE1" "bado", "s\xE1" "b."},
        {29, 5, 0, "juni", "jun", "m\xE5ndag", "m\xE5n"},
        {6, 2, 5, "marts", "mar", "l\xF8rdag", "l\xF8r"},
        {20, 11, 6, "desember", "des", "s\xF8ndag", "s\xF8n"},
        {19, 2, 2, "maart", "maa", "woensdag", "woe"},
        {11, 6, 3, "hein\xE4kuu", "hein\xE4", "torstai", "to"},
        {9, 12, 7, "", "", "", ""},
        {9, -1, -1, "", "", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(settings.LookupMonthName(c.language, c.month), c.monthName) << c.language;
        EXPECT_EQ(settings.LookupMonthShortName(c.language, c.month), c.monthShort) << c.language;
        EXPECT_EQ(settings.LookupWeekdayName(c.language, c.weekday), c.weekdayName) << c.language;
        EXPECT_EQ(settings.LookupWeekdayShortName(c.language, c.weekday), c.weekdayShort) << c.language;
    }
    settings.SetWeekdayName(1, "Di");
    settings.SetWeekdayShortName(1, "D");
    settings.SetMonthShortName(0, "j");
    // Language 9999 returns the names set on this object.
    EXPECT_EQ(settings.LookupWeekdayName(9999, 1), "Di");
    EXPECT_EQ(settings.LookupWeekdayShortName(9999, 1), "D");
    EXPECT_EQ(settings.LookupMonthShortName(9999, 0), "j");
}

TEST(CCDBProjectSettings, FormatDate) {
    CScopedTimeZone zone("Europe/Berlin");
    CCDBProjectSettings settings;
    const char* const roman[] = {"I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X", "XI", "XII"};
    // The Roman names are used only for language 9999; other languages keep their own names.
    for (int i = 0; i < 12; ++i) settings.SetMonthName(i, roman[i]);
    settings.SetWeekdayName(0, "Mo%dn");  // a '%' in a name is part of the name
    const CTime monday(2006, 3, 6, 9, 5, 0);

    struct Case {
        int32_t language;
        std::string format;
        std::string expected;
    };
    // 127 characters is the longest result; anything longer gives an empty string.
    const std::string fits(127, 'x');
    // "%#d" drops the leading zero, giving 6. Language 9999 uses the custom "Mo%dn" for %A but the
    // English "Mon" for %a, since no short name was set. In the length cases, 122 characters plus
    // "Monday" (6) makes 128 and fails, while plus "Mon" (3) makes 125 and fits.
    const Case cases[] = {
        {7, "%A, %#d. %B %Y", "Montag, 6. M\xE4rz 2006"},
        {0, "%A, %B %#d, %Y", "Monday, March 6, 2006"},  // the English defaults
        {9, "%m/%d/%y", "03/06/06"},
        {1031, "%A %B", "Monday March"},
        {9999, "%B", "III"},
        {9999, "%A %a", "Mo%dn Mon"},
        {9, "%B/%b", "March/Mar"},
        {7, "%a %b %H:%M", "Mon M\xE4r 09:05"},
        {9, "%Q %#d%", "%Q 6%"},  // unknown conversions and a lone '%' stay
        {9, "", ""},
        {9, fits, fits},
        {9, fits + "x", ""},
        {9, fits.substr(5) + "%A", ""},  // the names count to the length
        {9, fits.substr(5) + "%a", fits.substr(5) + "Mon"},
    };
    for (const Case& c : cases) EXPECT_EQ(settings.FormatDate(c.language, c.format, monday), c.expected) << c.format;
    // A time that cannot be converted gives an empty string.
    EXPECT_EQ(settings.FormatDate(9, "%Y", CTime(INT64_MAX)), "");
}

TEST(CCDBProjectSettings, DocumentLanguageChoosesTheNames) {
    CScopedTimeZone zone("Europe/Berlin");
    CCDBProjectSettings settings;
    settings.m_longDateFormat = "%A %#d %B";
    settings.m_shortDateFormat = "%b";
    CCDBDoc doc("d");
    const CTime monday(2006, 3, 6, 9, 0, 0);

    // With no document, or a document of language 0, the project's language chooses the names.
    EXPECT_EQ(settings.FormatDocumentDateLong(monday, nullptr), "Monday 6 March");
    EXPECT_EQ(settings.FormatDocumentDateLong(monday, &doc), "Monday 6 March");  // language 0: the project's
    settings.m_language.m_id = 12;
    EXPECT_EQ(settings.FormatDocumentDateShort(monday, &doc), "mars");
    // A document's own nonzero language wins over the project's language 12.
    doc.GetLanguage().m_id = 7;
    EXPECT_EQ(settings.FormatDocumentDate("%B", monday, &doc), "M\xE4rz");

    // Four lists (months, short months, weekdays, short weekdays) joined by "###", their names
    // joined by "|||".
    const CString german = settings.GetDateNames(&doc);
    EXPECT_EQ(german.Find("Januar|||Februar|||M\xE4rz"), 0);
    const CString english = CCDBProjectSettings().GetDateNames(nullptr);
    EXPECT_EQ(english.Find("January|||February|||"), 0);
    // "December###" begins right after the eleven earlier months, each followed by "|||".
    EXPECT_EQ(english.Find("December###Jan|||"), static_cast<int>(std::string("January|||February|||March|||April|||May|||June|||"
                                                                                   "July|||August|||September|||October|||November|||")
                                                                           .size()));
    int separators = 0;
    for (int at = english.Find("###"); at >= 0; at = english.Find("###", at + 3)) ++separators;
    EXPECT_EQ(separators, 3);
    const CString weekdaysShort = "###Mon|||Tue|||Wed|||Thu|||Fri|||Sat|||Sun";
    EXPECT_EQ(english.Right(weekdaysShort.GetLength()), weekdaysShort);
}

}  // namespace
