#pragma once
// A four-sided CSS length with one unit, held and stored as top, bottom, left, right.
#include <cstdint>

#include "persist/CPSFactory.h"

class CCDBStyleSize : public CPSBase {
    PS_DECLARE_PERSISTENT(CCDBStyleSize)
public:
    // Unit codes; FormatCssUnit gives their suffixes. Unit 0 means the size is not set.
    enum Unit : int32_t { kNoUnit = 0, kPx, kPt, kMm, kCm, kIn, kEm, kEx, kPercent };

    CCDBStyleSize() = default;
    CCDBStyleSize(const CCDBStyleSize&) = default;
    CCDBStyleSize& operator=(const CCDBStyleSize&) = default;
    ~CCDBStyleSize() override = default;

    // Five int32: top, bottom, left, right, unit.
    void Serialize(CPSArchive& ar) override;

    // All four sides equal; the unit plays no part.
    bool IsUniform() const { return m_top == m_bottom && m_top == m_left && m_top == m_right; }
    // The top value of a uniform size, else -1.
    int32_t GetUniformValue() const { return IsUniform() ? m_top : -1; }

    int32_t m_top = 0;
    int32_t m_bottom = 0;
    int32_t m_left = 0;
    int32_t m_right = 0;
    int32_t m_unit = kNoUnit;
};
