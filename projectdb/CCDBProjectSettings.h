#pragma once
// The project-wide options: page extension and title format, meta-tag options, date formats
// and the language of date names (with the project's own names), the deployment settings, and
// a store of named values. Also the date-name tables and the formatting of dates with them.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "persist/CPSFactory.h"
#include "platform/CString.h"
#include "platform/CTime.h"
#include "projectdb/CCDBLang.h"

class CCDBBase;

// New settings start in active FTP mode when this is set; start-up sets it from the program's
// setting "FtpActiveMode" (initially false).
extern bool g_defaultFtpActiveMode;

class CCDBProjectSettings : public CPSBase {
    PS_DECLARE_PERSISTENT(CCDBProjectSettings)
public:
    enum PageExtension : int32_t {
        kExtensionCustom = 0,
        kExtensionHtm = 1,
        kExtensionHtml = 2,
        kExtensionAsp = 3,
    };
    enum Indexing : int32_t {
        kIndexNone = 0,
        kIndexStartPage = 1,
        kIndexAll = 2,
    };
    enum DeployMethod : int32_t {
        kDeployFtp = 1,
        kDeployFolder = 2,
    };

    // The defaults of a new project; English date names.
    CCDBProjectSettings();
    // Copies every field, the named values and the name lists included.
    CCDBProjectSettings(const CCDBProjectSettings&) = default;
    CCDBProjectSettings& operator=(const CCDBProjectSettings&) = default;
    ~CCDBProjectSettings() override = default;

    // The FTP password is never written: the record keeps its place with an empty text. A
    // password that an older file holds is read as it stands.
    void Serialize(CPSArchive& ar) override;
    virtual CCDBProjectSettings* Clone() const { return new CCDBProjectSettings(*this); }
    virtual CCDBLang& GetLanguage() { return m_language; }

    // 0 the custom extension, 1 "htm", 2 "html", 3 "asp", anything else empty.
    CString GetPageExtension(int32_t choice) const;
    // Stores the choice, and the text only for choice 0.
    void SetPageExtension(int32_t choice, const CString& extension);

    CString GetLongDateFormat() const { return m_longDateFormat; }
    CString GetShortDateFormat() const { return m_shortDateFormat; }

    CString GetDeployFolder() const { return m_deployFolder; }
    CString GetFtpUser() const { return m_ftpUser; }
    CString GetFtpPassword() const { return m_ftpPassword; }
    CString GetFtpServer() const { return m_ftpServer; }
    CString GetFtpFolder() const { return m_ftpFolder; }

    // Keys compared exactly; a missing key reads as an empty text.
    CString GetValue(const CString& key) const;
    void SetValue(const CString& key, const CString& value);

    // The project's own names (language 9999). Indexes outside the list read as empty texts;
    // setting an index of the calendar (0-11, 0-6) that a short list from a file lacks fills the
    // list up to it.
    CString GetMonthName(int index) const;
    CString GetMonthShortName(int index) const;
    CString GetWeekdayName(int index) const;  // Monday is 0
    CString GetWeekdayShortName(int index) const;
    void SetMonthName(int index, const CString& name);
    void SetMonthShortName(int index, const CString& name);
    void SetWeekdayName(int index, const CString& name);
    void SetWeekdayShortName(int index, const CString& name);

    // Names of a language: its table, the project's own names for 9999, English for every id
    // without a table. Empty for an index outside the calendar.
    CString LookupMonthName(int32_t languageId, int month) const;
    CString LookupMonthShortName(int32_t languageId, int month) const;
    CString LookupWeekdayName(int32_t languageId, int weekday) const;
    CString LookupWeekdayShortName(int32_t languageId, int weekday) const;

    // The format with "%B", "%b", "%A" and "%a" replaced by the names of the language, and its
    // other conversions formatted as strftime does on Windows ("%#d" drops leading zeros). The
    // names are copied as they stand, and an unknown conversion is copied too. Empty when the
    // result is longer than 127 bytes or the time does not convert to local time.
    CString FormatDate(int32_t languageId, const CString& format, const CTime& time) const;
    // In the document's language when it has one of its own, else in the project's.
    CString FormatDocumentDate(const CString& format, const CTime& time, CCDBBase* document);
    CString FormatDocumentDateLong(const CTime& time, CCDBBase* document);
    CString FormatDocumentDateShort(const CTime& time, CCDBBase* document);
    // The month, short month, weekday and short weekday names of the date language, each group
    // joined with "|||" and the groups with "###".
    CString GetDateNames(CCDBBase* document);

    bool m_hideImageToolbar = true;
    int32_t m_pageExtensionChoice = kExtensionHtm;
    CString m_customPageExtension;
    CString m_pageTitleFormat;
    CTime m_created;
    CTime m_modified;
    bool m_reservedFlag = false;
    CString m_longDateFormat = "%A, %B %#d, %Y";
    CString m_shortDateFormat = "%m/%d/%y";
    bool m_preventCaching = true;
    int32_t m_indexingHint = kIndexStartPage;
    int32_t m_deployMethod = kDeployFtp;
    CString m_deployFolder;
    CString m_ftpUser;
    CString m_ftpPassword;  // kept in memory only
    CString m_ftpServer;
    int32_t m_ftpPort = 21;
    CString m_ftpFolder;
    int32_t m_uploadConnections = 3;
    bool m_ftpActiveMode;
    CString m_websiteAddress;
    std::map<CString, CString> m_values;
    CCDBLang m_language{CCDBLang::kEnglish};
    std::vector<CString> m_monthNames;
    std::vector<CString> m_monthShortNames;
    std::vector<CString> m_weekdayNames;
    std::vector<CString> m_weekdayShortNames;

private:
    int32_t DateLanguage(CCDBBase* document) const;

    // Objects of two lists that files up to version 1.2 hold in front of the settings. They are
    // of no use, but live as long as the settings (and their copies): later objects of the same
    // file may refer back to them.
    std::shared_ptr<std::vector<std::unique_ptr<CPSBase>>> m_legacyObjects;
};
