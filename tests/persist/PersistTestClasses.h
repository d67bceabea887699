#pragma once
// Small persistent classes for the archive's tests, its fuzz target and its benchmark.
#include <map>
#include <memory>
#include <unordered_set>
#include <vector>

#include "persist/CPSArchive.h"
#include "persist/CPSFactory.h"

// Counts the test objects alive, so that a test can see that a read freed what it made. An
// object that a shared field read as new has no owner; FreeUnowned frees those, and with them
// everything they own.
class CTestObject : public CPSBase {
public:
    ~CTestObject() override { Live().erase(this); }
    static size_t LiveCount() { return Live().size(); }
    static void FreeUnowned();

    bool m_hasOwner = false;

protected:
    CTestObject() { Live().insert(this); }
    CTestObject(const CTestObject&) = delete;
    CTestObject& operator=(const CTestObject&) = delete;

private:
    static std::unordered_set<CTestObject*>& Live();
};

// A tree node: owns its children, refers to any node through a link it does not own.
class CTestNode : public CTestObject {
    PS_DECLARE_PERSISTENT(CTestNode)
public:
    CTestNode() = default;
    explicit CTestNode(const CString& name, int32_t value = 0) : m_name(name), m_value(value) {}
    ~CTestNode() override;
    void Serialize(CPSArchive& ar) override;

    CTestNode* AddChild(CTestNode* child) {
        child->m_hasOwner = true;
        m_children.push_back(child);
        return child;
    }

    CString m_name;
    int32_t m_value = 0;
    std::vector<CTestNode*> m_children;  // owned
    CTestNode* m_link = nullptr;         // not owned
};

// Another class, for fields that receive an object of the wrong kind.
class CTestOther : public CTestObject {
    PS_DECLARE_PERSISTENT(CTestOther)
public:
    void Serialize(CPSArchive& ar) override;
    int32_t m_value = 0;
};

// Every kind of value the archive stores, in one record.
class CTestRecord : public CTestObject {
    PS_DECLARE_PERSISTENT(CTestRecord)
public:
    void Serialize(CPSArchive& ar) override;

    bool m_flag = false;
    int32_t m_number = 0;
    float m_ratio = 0;
    CString m_text;
    CTime m_time;
    CPoint m_point;
    CSize m_size;
    CRect m_rect;
    LOGFONT m_font;
    std::vector<CString> m_names;
    std::map<CString, CString> m_fields;
    std::unique_ptr<CTestNode> m_owned;
    std::vector<CPSBase*> m_shared;  // not owned
};

// Registers the classes above; called by every program that reads them.
void RegisterTestClasses();
