/*
 * Fills in a freshly made project: a new id, name and file name, the root's times, the description
 * and the eleven contact fields, the month and weekday names of the program's language, and the
 * colours of a chosen scheme. CNewProjectInfo::MakeDefault supplies sample texts that
 * ApplyNewProjectInfo later writes into the project's field map under the keys of kFieldKeys.
 */
#include "project/NewProjectSetup.h"

#include <algorithm>

#include "app/StringTable.h"
#include "platform/CTime.h"
#include "projectdb/CCDBProject.h"
#include "projectdb/NameUtilities.h"

namespace {

// Index i here names the same field as CNewProjectInfo::fields[i]; ApplyNewProjectInfo pairs the
// two arrays by index.
const char* const kFieldKeys[kNewProjectFieldCount] = {
    "{Project Company}", "{Project Company Short}", "{Project Address}", "{Project PostalCode}",
    "{Project City}",    "{Project Region}",        "{Project Country}", "{Project Phone}",
    "{Project Fax}",     "{Project Email}",         "{Project URL}",
};

constexpr unsigned kFirstInfoString = 14405;
constexpr unsigned kFirstMonthString = 14800;

}  // namespace

CNewProjectInfo CNewProjectInfo::MakeDefault() {
    CNewProjectInfo info;
    info.description = LoadStringById(kFirstInfoString);
    // Field i takes string kFirstInfoString + 1 + i, so field 0 reads 14406 and field 10 reads
    // 14416.
    for (int i = 0; i < kNewProjectFieldCount; ++i) info.fields[i] = LoadStringById(kFirstInfoString + 1 + i);
    return info;
}

const char* GetNewProjectFieldKey(int index) {
    // An index below 0 or at or above kNewProjectFieldCount gives an empty string, never an
    // out-of-bounds read.
    return index >= 0 && index < kNewProjectFieldCount ? kFieldKeys[index] : "";
}

void GiveNewProjectIdentity(CCDBProject& project, const CString& name, const CString& fileName) {
    project.m_id = NewGuidString();
    project.m_name = name;
    project.SetFileName(fileName);
    // An empty file name leaves the content root without a page of its own.
    project.m_root.SetFilename(CString());
    const CTime now = CTime::GetCurrentTime();
    project.m_root.SetCreated(now);
    project.m_root.SetModified(now);
    project.m_lastGreNumber = 0;
}

void ApplyNewProjectInfo(CCDBProject& project, const CNewProjectInfo& info) {
    project.m_description = info.description;
    for (int i = 0; i < kNewProjectFieldCount; ++i) project.SetMapValue(kFieldKeys[i], info.fields[i]);
}

void ApplyLanguageDateNames(CCDBProjectSettings& settings) {
    unsigned id = kFirstMonthString;
    // One counter runs through all four loops: months 14800-14811, short months 14812-14823,
    // weekdays 14824-14830, short weekdays 14831-14837.
    for (int i = 0; i < 12; ++i) settings.SetMonthName(i, LoadStringById(id++));
    for (int i = 0; i < 12; ++i) settings.SetMonthShortName(i, LoadStringById(id++));
    for (int i = 0; i < 7; ++i) settings.SetWeekdayName(i, LoadStringById(id++));
    for (int i = 0; i < 7; ++i) settings.SetWeekdayShortName(i, LoadStringById(id++));
}

void ApplyColorScheme(CCDBProject& project, const CCDBProject* scheme) {
    if (!scheme) return;
    // Only colours both palettes hold are copied; extra colours on either side stay as they are.
    const int count = std::min(project.GetSiteColorCount(), scheme->GetSiteColorCount());
    for (int i = 0; i < count; ++i) project.GetSiteColor(i)->m_rgba = scheme->GetSiteColor(i)->m_rgba;
}
