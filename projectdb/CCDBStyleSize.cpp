/*
 * Stores a four-sided length as five int32 values in a fixed order.
 */
#include "projectdb/CCDBStyleSize.h"

#include "persist/CPSArchive.h"

PS_IMPLEMENT_PERSISTENT(CCDBStyleSize)

void CCDBStyleSize::Serialize(CPSArchive& ar) {
    if (ar.IsLoading())
        ar >> m_top >> m_bottom >> m_left >> m_right >> m_unit;
    else
        ar << m_top << m_bottom << m_left << m_right << m_unit;
}
