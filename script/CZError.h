#pragma once
// The script error: thrown by value anywhere in the engine and caught only at the run entry.
#include <cstdint>

#include "platform/CString.h"

class CZError {
public:
    enum ERRORTYPE : int32_t {
        ZE_UNSPECIFIED = 0,
        ZE_VARIABLE_NOT_FOUND = 10,
        ZE_INVALID_ARGUMENT = 11,
        ZE_INVALID_OBJECT = 12,
        ZE_INDEX_OUT_OF_RANGE = 13,
        ZE_FUNCTION_NOT_FOUND = 20,
        ZE_INVALID_SELECTOR = 30,
        ZE_INVALID_ARRAY = 31,
        ZE_ARRAY_CHILD_NOT_OBJECT = 32,
        ZE_FUNCTION_NO_BODY = 40,
        ZE_HEAP_COPY = 50,
        ZE_HEAP_ASSIGN = 51,
        ZE_INVALID_TYPE = 60,
        ZE_IMPLICIT_CONVERSION = 61,
        ZE_CONVERSION = 62,
        ZE_TYPE_MISMATCH = 63,
        ZE_DIVISION_BY_ZERO = 64,
        // Bounds of a run: a crafted endless loop, recursion or growth ends with these.
        ZE_STEP_LIMIT = 70,
        ZE_RECURSION_LIMIT = 71,
        ZE_MEMORY_LIMIT = 72,
    };

    CZError(int32_t code, const CString& detail = CString()) : m_code(code), m_detail(detail) {}
    CZError(const CZError&) = default;
    CZError& operator=(const CZError&) = default;
    virtual ~CZError() = default;

    // The text of the code, followed by " (detail)" when there is a detail.
    CString GetMessage() const;
    // The text of a code alone; unknown codes share one text.
    static const char* GetCodeText(int32_t code);

    int32_t m_code;
    CString m_detail;
};
