/*
 * Implements the persistent test classes. Each Serialize reads its fields in the same order it
 * writes them. On loading, it marks every object received through an owning field as owned, so
 * FreeUnowned later deletes only the roots and the destructors delete the rest. Live holds every
 * constructed test object, which gives the tests their leak counts.
 */
#include "tests/persist/PersistTestClasses.h"

PS_IMPLEMENT_PERSISTENT(CTestNode)
PS_IMPLEMENT_PERSISTENT(CTestOther)
PS_IMPLEMENT_PERSISTENT(CTestRecord)

std::unordered_set<CTestObject*>& CTestObject::Live() {
    static std::unordered_set<CTestObject*> live;
    return live;
}

void CTestObject::FreeUnowned() {
    // Owned fields refuse back references, so every object has at most one owner and freeing
    // the unowned ones frees each object once.
    std::vector<CTestObject*> roots;
    for (CTestObject* object : Live())
        if (!object->m_hasOwner) roots.push_back(object);
    for (CTestObject* object : roots) delete object;
}

CTestNode::~CTestNode() {
    for (CTestNode* child : m_children) delete child;
}

void CTestNode::Serialize(CPSArchive& ar) {
    if (ar.IsLoading()) {
        ar >> m_name >> m_value;
        ar.ReadOwnedObjectVector(m_children);
        // Only non-null entries are marked, because the vector read from the archive may hold null
        // children.
        for (CTestNode* child : m_children)
            if (child) child->m_hasOwner = true;
        // The link is read as a plain pointer and is not marked owned, so the node it points to
        // keeps whatever owner flag it got elsewhere.
        ar.ReadObjectPointer(m_link);
    } else {
        ar << m_name << m_value;
        ar.WriteObjectVector(m_children);
        ar.WriteObject(m_link);
    }
}

void CTestOther::Serialize(CPSArchive& ar) {
    if (ar.IsLoading())
        ar >> m_value;
    else
        ar << m_value;
}

void CTestRecord::Serialize(CPSArchive& ar) {
    if (ar.IsLoading()) {
        ar >> m_flag >> m_number >> m_ratio >> m_text >> m_time >> m_point >> m_size >> m_rect >> m_font >> m_names >> m_fields;
        ar.ReadOwnedObject(m_owned);
        if (m_owned) m_owned->m_hasOwner = true;
        ar.ReadObjectVector(m_shared);
    } else {
        ar << m_flag << m_number << m_ratio << m_text << m_time << m_point << m_size << m_rect << m_font << m_names << m_fields;
        ar.WriteObject(m_owned.get());
        ar.WriteObjectVector(m_shared);
    }
}

void RegisterTestClasses() {
    RegisterPersistent<CTestNode>();
    RegisterPersistent<CTestOther>();
    RegisterPersistent<CTestRecord>();
}
