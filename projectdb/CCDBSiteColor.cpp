/*
 * Implements a palette colour: both constructors give a fresh id, and Serialize handles id, name,
 * short name and number, then the RGBA value.
 */
#include "projectdb/CCDBSiteColor.h"

#include "persist/CPSArchive.h"
#include "projectdb/CCDBColor.h"
#include "projectdb/FileVersions.h"
#include "projectdb/NameUtilities.h"

PS_IMPLEMENT_PERSISTENT(CCDBSiteColor)

CCDBSiteColor::CCDBSiteColor(const CString& name, const CString& shortName, int32_t number, const CIColorRGBA& rgba)
    : m_id(NewGuidString()), m_name(name), m_shortName(shortName.IsEmpty() ? name : shortName), m_number(number), m_rgba(rgba) {}

CCDBSiteColor::CCDBSiteColor() : m_id(NewGuidString()) {}

void CCDBSiteColor::Serialize(CPSArchive& ar) {
    if (ar.IsLoading()) {
        ar >> m_id >> m_name;
        // Files before 2004.0 have no short name; the one the object holds stays.
        if (ar.GetVersion() >= kFileVersion2004) ar >> m_shortName;
        ar >> m_number;
    } else {
        ar << m_id << m_name << m_shortName << m_number;
    }
    // The colour value comes last in every file version.
    SerializeRGBA(ar, m_rgba);
}
