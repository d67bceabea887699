#pragma once
// The page renderer's answers to component scripts: while one component function runs, the
// project and document it renders for sit in two process-wide slots, and the host callback
// answers the script's requests (dates, text-style CSS, field placeholders, framework keys)
// from them.
#include "platform/CString.h"
#include "script/CZHost.h"

class CCDBBase;
class CCDBProject;
class CZError;

// Shows a component script's error the way the engine shows a failed run's.
void ReportScriptError(const CZError& error);

// Sets both slots for its lifetime and clears them after; script calls never overlap, so the
// slots are not nested.
class CREScriptContext {
public:
    CREScriptContext(CCDBProject* project, CCDBBase* document);
    ~CREScriptContext();
    CREScriptContext(const CREScriptContext&) = delete;
    CREScriptContext& operator=(const CREScriptContext&) = delete;

    static CCDBProject* GetCurrentProject();
    static CCDBBase* GetCurrentDocument();
};

class CREScriptHost : public CZHost {
public:
    // 0 answered, -1 no answer (no current project, or what was asked for is missing), -2 a code
    // without a meaning.
    static int OnScriptRequest(int code, int inInt, const CString& inText, int& outInt, CString& outText);

    int HandleRequest(int code, int inInt, const CString& inText, int& outInt, CString& outText) override {
        return OnScriptRequest(code, inInt, inText, outInt, outText);
    }
};
