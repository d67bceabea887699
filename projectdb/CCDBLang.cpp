/*
 * Reads and writes a language's id as a single value.
 */
#include "projectdb/CCDBLang.h"

#include "persist/CPSArchive.h"
#include "projectdb/FileVersions.h"

PS_IMPLEMENT_PERSISTENT(CCDBLang)

void CCDBLang::Serialize(CPSArchive& ar) {
    if (!ar.IsLoading()) {
        ar << m_id;
        return;
    }
    ar >> m_id;
    // The stored id is read first so the archive stays in step, and only then replaced.
    if (ar.GetVersion() < kFileVersion2004) m_id = kProjectDefault;
}
