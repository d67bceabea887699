#pragma once
// One colour of the project's palette; colours of kind site colour refer to it by id.
#include <cstdint>

#include "persist/CPSFactory.h"
#include "platform/CString.h"
#include "platform/ColorRGBA.h"

class CCDBSiteColor : public CPSBase {
    PS_DECLARE_PERSISTENT(CCDBSiteColor)
public:
    // A fresh id; an empty short name takes the name.
    CCDBSiteColor(const CString& name, const CString& shortName, int32_t number, const CIColorRGBA& rgba);
    // The object that reading fills: empty names, number 0, opaque black, a fresh id.
    CCDBSiteColor();
    // Copies keep the id: they stand for the same palette entry.
    CCDBSiteColor(const CCDBSiteColor&) = default;
    CCDBSiteColor& operator=(const CCDBSiteColor&) = default;
    ~CCDBSiteColor() override = default;

    void Serialize(CPSArchive& ar) override;
    virtual CCDBSiteColor* Clone() const { return new CCDBSiteColor(*this); }

    CIColorRGBA GetRGBA() const { return m_rgba; }

    CString m_id;
    CString m_name;
    CString m_shortName;  // for narrow lists
    int32_t m_number = 0;  // kept as stored; nothing here interprets it
    CIColorRGBA m_rgba{0, 0, 0, 255};
};
