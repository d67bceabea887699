#pragma once
// What a running script asks of the program that runs it: one request routine per run.
#include "platform/CString.h"

class CZHost {
public:
    virtual ~CZHost() = default;
    // Answers request `code`; writes the int and text outputs and returns the result.
    virtual int HandleRequest(int code, int inInt, const CString& inText, int& outInt, CString& outText) = 0;
};
