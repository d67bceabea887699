#pragma once
// What a running script asks of the program that runs it: one request routine per run.
#include "platform/CString.h"

class CZHost {
public:
    // The requests that the built-ins make; the inputs and answers are those named.
    enum Request : int {
        kLongDateFormat = 100,          // no input; the long date format
        kShortDateFormat = 101,         // no input; the short date format
        kDateNames = 102,               // no input; months, short months, weekdays, short weekdays
        kStyleAttributes = 200,         // a text style's name; its CSS declarations
        kStyleAttribute = 201,          // "style~~~attribute"; the attribute's value
        kReplaceFields = 300,           // a text; the text with its field codes replaced
        kServicePage = 400,             // a service name; the address of its page
        kServiceInstalled = 401,        // a service name; the int output non-zero when installed
        kSystemType = 402,              // no input; the server system type
        kKey = 403,                     // a framework key; its value
        kFilenameFromKey = 404,         // a framework key; its file within the framework's folder
        kAbsoluteFilenameFromKey = 405, // a framework key; the same file as a web address
    };

    virtual ~CZHost() = default;
    // Answers request `code`; writes the int and text outputs and returns the result.
    virtual int HandleRequest(int code, int inInt, const CString& inText, int& outInt, CString& outText) = 0;
};
