#pragma once
// The records that the project properties pages edit, read from and written to the project
// without a window: the Info, Fields, Keywords and Advanced pages and the custom date names. A
// page fills its controls from a record and hands the record back on OK; what reaches the
// project, and how, is decided here.
#include <array>
#include <cstdint>
#include <vector>

#include "platform/CString.h"
#include "platform/CTime.h"

class CCDBProject;
class CCDBProjectSettings;

// --- Info -----------------------------------------------------------------------------------

// The date formats both date combos offer, in list order; an entry's index is its item data.
const std::vector<CString>& GetProjectDateFormats();
// 15 March 2002 14:30:00 local time: the time each format is shown with.
CTime GetDateSampleTime();

struct ProjectLanguageEntry {
    unsigned stringId;  // the language's name in the string table
    int32_t languageId;
};
// The languages of the language combo, in their order; 9999 is the project's own names.
const std::vector<ProjectLanguageEntry>& GetProjectLanguages();
constexpr int32_t kCustomLanguageId = 9999;

// Indexing radios in their order: 0 "Only index the start page", 1 "Index all pages", 2 "Do not
// index any page". A stored mode other than 1 or 2 shows the third radio.
int IndexingModeToRadio(int32_t mode);
int32_t IndexingRadioToMode(int radio);

// The extension combo's list; the combo sorts it.
const std::vector<CString>& GetPageExtensionChoices();
// A page extension ends up in every page's file name: 1 to 10 ASCII letters and digits.
bool IsValidPageExtension(const CString& extension);

struct ProjectInfoRecord {
    CString title;            // "<No name>" (string 13600) when the project has no name
    CString pageTitleFormat;  // field placeholders shown with their display names
    CString description;
    int indexingRadio = 0;
    bool hideImageToolbar = false;
    bool preventCaching = false;
    CString extension;        // the custom extension text
    int32_t languageId = 0;   // 0: none selected
    int longFormatIndex = 0;  // into GetProjectDateFormats(); -1: none selected
    int shortFormatIndex = 0;
    CString created;          // the times as the page shows them
    CString modified;
};

// The index of the first list entry equal to `format`; 0 when none is (or -1 for an empty list).
int FindDateFormatIndex(const CString& format);
ProjectInfoRecord ReadProjectInfo(const CCDBProject& project);
// The string id of the message that refuses the record (0 when it may be stored): an extension
// that is not 1-10 letters and digits.
unsigned ValidateProjectInfo(const ProjectInfoRecord& record);
// Stores a record that passed ValidateProjectInfo. A title still showing "<No name>" is stored as
// an empty name, so that the placeholder never becomes the project's name.
void WriteProjectInfo(const ProjectInfoRecord& record, CCDBProject& project);
// Each format of the list shown for the sample time in that language.
std::vector<CString> FormatDateSamples(const CCDBProjectSettings& settings, int32_t languageId);

// --- Fields ---------------------------------------------------------------------------------

struct ProjectFieldEntry {
    int controlId;
    const char* label;
    const char* key;  // the key of the project's string map, also the text placeholder
};
const std::vector<ProjectFieldEntry>& GetProjectFieldEntries();
// The values in the order of GetProjectFieldEntries(); a missing key reads empty.
std::vector<CString> ReadProjectFields(const CCDBProject& project);
// Every value is written, empty ones too.
void WriteProjectFields(const std::vector<CString>& values, CCDBProject& project);

// --- Keywords -------------------------------------------------------------------------------

std::vector<CString> ReadProjectKeywords(const CCDBProject& project);
// 0 when `entered` may join the list, else the message's string id: 13640 for an empty text,
// 13641 when, blanks trimmed, it equals an entry of `listed` ignoring case. `replacedIndex`
// names the entry an edit replaces (it is not compared), -1 for none. Only the list being
// edited counts: a keyword deleted from it may be added again before OK.
unsigned ValidateKeyword(const CString& entered, const std::vector<CString>& listed, int replacedIndex = -1);
// The project's list becomes the entries in order, dropping any that equals an earlier one
// ignoring case.
void WriteProjectKeywords(const std::vector<CString>& listed, CCDBProject& project);

// --- Advanced -------------------------------------------------------------------------------

// Radios in their order: 0 Strict (stored 1, also every value other than 0 and 2), 1
// Transitional (2), 2 Custom (0).
int DoctypeChoiceToRadio(int32_t choice);
int32_t DoctypeRadioToChoice(int radio);

// --- Custom date names ----------------------------------------------------------------------

struct CustomDateNames {
    std::array<CString, 12> months, monthsShort;      // January first
    std::array<CString, 7> weekdays, weekdaysShort;   // Monday first
};
CustomDateNames ReadCustomDateNames(const CCDBProjectSettings& settings);
void WriteCustomDateNames(const CustomDateNames& names, CCDBProjectSettings& settings);
