#pragma once
// A friend site: an outside web address kept in the project under a name, so that links can
// point to it by id.
#include "persist/CPSFactory.h"
#include "platform/CString.h"

class CCDBExtUrl : public CPSBase {
    PS_DECLARE_PERSISTENT(CCDBExtUrl)
public:
    // A fresh id, enabled.
    CCDBExtUrl(const CString& name = CString(), const CString& address = CString());
    // Copies keep the id.
    CCDBExtUrl(const CCDBExtUrl&) = default;
    CCDBExtUrl& operator=(const CCDBExtUrl&) = default;
    ~CCDBExtUrl() override = default;

    void Serialize(CPSArchive& ar) override;
    virtual CCDBExtUrl* Clone() const { return new CCDBExtUrl(*this); }

    CString m_id;
    CString m_name;
    CString m_address;
    bool m_enabled = true;
};
