#pragma once
// A language: 0 the project's default, a Windows primary language id, 9999 the project's own
// custom date names.
#include <cstdint>

#include "persist/CPSFactory.h"

class CCDBLang : public CPSBase {
    PS_DECLARE_PERSISTENT(CCDBLang)
public:
    static constexpr int32_t kProjectDefault = 0;
    static constexpr int32_t kEnglish = 9;
    static constexpr int32_t kCustom = 9999;

    // The object that reading fills.
    CCDBLang() = default;
    explicit CCDBLang(int32_t id) : m_id(id) {}
    CCDBLang(const CCDBLang&) = default;
    CCDBLang& operator=(const CCDBLang&) = default;
    ~CCDBLang() override = default;

    // Files before 2004.0 read as the project default, whatever they hold.
    void Serialize(CPSArchive& ar) override;
    virtual CCDBLang* Clone() const { return new CCDBLang(*this); }

    int32_t m_id = kEnglish;
};
