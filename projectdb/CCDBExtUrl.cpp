/*
 * Builds a named web address record with a fresh GUID string as its id, and loads or saves id,
 * name, address and enabled flag in one shared order.
 */
#include "projectdb/CCDBExtUrl.h"

#include "persist/CPSArchive.h"
#include "projectdb/NameUtilities.h"

PS_IMPLEMENT_PERSISTENT(CCDBExtUrl)

CCDBExtUrl::CCDBExtUrl(const CString& name, const CString& address) : m_id(NewGuidString()), m_name(name), m_address(address) {}

void CCDBExtUrl::Serialize(CPSArchive& ar) {
    if (ar.IsLoading())
        ar >> m_id >> m_name >> m_address >> m_enabled;
    else
        ar << m_id << m_name << m_address << m_enabled;
}
