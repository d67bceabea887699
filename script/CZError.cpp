/*
 * Turns an error code into fixed English text and joins that text with the error's detail to make
 * its message.
 */
#include "script/CZError.h"

// Any code without a case falls to the default text, and so does ZE_UNSPECIFIED (0). The bracketed
// prefix is part of the text itself.
const char* CZError::GetCodeText(int32_t code) {
    switch (code) {
    case ZE_VARIABLE_NOT_FOUND: return "Can't find variable";
    case ZE_INVALID_ARGUMENT: return "Invalid argument";
    case ZE_INVALID_OBJECT: return "Invalid object";
    case ZE_INDEX_OUT_OF_RANGE: return "Array index expression out of range";
    case ZE_FUNCTION_NOT_FOUND: return "[ZExprFunc] Can't find function";
    case ZE_INVALID_SELECTOR: return "[ZExprVar] Invalid selector object";
    case ZE_INVALID_ARRAY: return "[ZExprVar] Invalid array object";
    case ZE_ARRAY_CHILD_NOT_OBJECT: return "[ZExprVar] Array child is not an object";
    case ZE_FUNCTION_NO_BODY: return "[ZExprFunc] The function has no body";
    case ZE_HEAP_COPY: return "[ZScript] Heap copy invalid object";
    case ZE_HEAP_ASSIGN: return "[ZScript] Heap assign invalid argument";
    case ZE_INVALID_TYPE: return "[ZValue] Invalid type";
    case ZE_IMPLICIT_CONVERSION: return "[ZValue] Can't make implicit type conversion";
    case ZE_CONVERSION: return "[ZValue] Can't make type conversion";
    case ZE_TYPE_MISMATCH: return "[ZValue] Type mismatch";
    case ZE_DIVISION_BY_ZERO: return "[ZValue] Division by zero";
    case ZE_STEP_LIMIT: return "Script step limit exceeded";
    case ZE_RECURSION_LIMIT: return "Script recursion limit exceeded";
    case ZE_MEMORY_LIMIT: return "Script memory limit exceeded";
    default: return "Unspecified Error";
    }
}

// For example, code 64 with the detail "Random(0)" gives "[ZValue] Division by zero (Random(0))".
// An empty detail adds nothing.
CString CZError::GetMessage() const {
    CString message = GetCodeText(m_code);
    if (!m_detail.IsEmpty()) message += " (" + m_detail + ")";
    return message;
}
