#pragma once
// Thrown by value to leave statements early: a return with its value, a break or a continue.
#include <cstdint>

#include "script/CZValue.h"

class CZReturn {
public:
    enum : int32_t { kReturn = 1, kBreak = 2, kContinue = 3 };

    CZReturn(int32_t kind, const CZValue& value) : m_kind(kind), m_value(value) {}

    CZValue GetValue() const { return m_value; }

    int32_t m_kind;
    CZValue m_value;
};
