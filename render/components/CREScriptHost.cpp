/*
 * Answers component scripts' requests from a project and a document held in two file-scope
 * pointers. CREScriptContext sets these pointers when it is constructed and clears them when it is
 * destroyed, so OnScriptRequest has something to answer from only while a context object is alive.
 * Each request code picks one answer: date formats and names from the project settings, the CSS
 * text of a named style or one property of it, field replacement, or a settings key turned into a
 * value, a path below the admin directory or a full site address. The result is 0 when the request
 * is answered, -1 when there is no project, no such style or a malformed request, and -2 for an
 * unknown code.
 */
#include "render/components/CREScriptHost.h"

#include "projectdb/CCDBBase.h"
#include "projectdb/CCDBProject.h"
#include "projectdb/CCDBStyle.h"
#include "render/stylesheet/StyleToCss.h"
#include "script/CZError.h"
#include "script/ScriptMessageBox.h"

namespace {

// Written only by CREScriptContext. It is null outside a script call, and then OnScriptRequest
// answers -1 to every code.
CCDBProject* g_currentProject = nullptr;
CCDBBase* g_currentDocument = nullptr;

constexpr const char* kAdminDirectoryKey = "TWKFSYSTEM_ADMINDIRECTORY";
constexpr const char* kSystemTypeKey = "TWKFSYSTEM_TYPE";

// The site address as a base for framework pages: a scheme when it has none, and a closing "/".
CString PreparedSiteAddress(const CCDBProjectSettings& settings) {
    CString address = settings.m_websiteAddress;
    if (address.Find("://") < 0) address = "http://" + address;
    if (!address.IsEmpty() && address[address.GetLength() - 1] != '/') address += '/';
    return address;
}

CString ServicePageValue(const CCDBProjectSettings& settings, const CString& service) {
    // The whole key is upper-cased, so the service name's letter case does not matter: "search"
    // and "Search" both read the key "SEARCH_SERVICEPAGE".
    CString key = service + "_SERVICEPAGE";
    return settings.GetValue(key.MakeUpper());
}

// Declared here because OnScriptRequest calls them before their definitions at the end of the
// file.
int AnswerStyleCss(CCDBProject& project, CCDBBase* document, const CString& styleName, CString& outText);
int AnswerStyleProperty(CCDBProject& project, CCDBBase* document, const CString& inText, CString& outText);

}  // namespace

void ReportScriptError(const CZError& error) {
    ShowScriptMessageBox(CString::Formatted("Error (%d) %s", error.m_code, error.GetMessage().c_str()));
}

// Overwrites whatever the slots held, and the destructor sets them to null rather than restoring
// earlier values.
CREScriptContext::CREScriptContext(CCDBProject* project, CCDBBase* document) {
    g_currentProject = project;
    g_currentDocument = document;
}

CREScriptContext::~CREScriptContext() {
    g_currentProject = nullptr;
    g_currentDocument = nullptr;
}

CCDBProject* CREScriptContext::GetCurrentProject() { return g_currentProject; }
CCDBBase* CREScriptContext::GetCurrentDocument() { return g_currentDocument; }

int CREScriptHost::OnScriptRequest(int code, int /*inInt*/, const CString& inText, int& outInt, CString& outText) {
    CCDBProject* project = g_currentProject;
    CCDBBase* document = g_currentDocument;
    // The project check comes before the switch, so with no project even an unknown code gets -1,
    // not -2.
    if (!project) return -1;
    CCDBProjectSettings& settings = project->m_settings;
    switch (code) {
        case kLongDateFormat: outText = settings.GetLongDateFormat(); return 0;
        case kShortDateFormat: outText = settings.GetShortDateFormat(); return 0;
        case kDateNames:
            // Only the date names need the document; the other codes pass it on even when it is
            // null.
            if (!document) return -1;
            outText = settings.GetDateNames(document);
            return 0;
        case kStyleAttributes: return AnswerStyleCss(*project, document, inText, outText);
        case kStyleAttribute: return AnswerStyleProperty(*project, document, inText, outText);
        case kReplaceFields: outText = project->ReplaceFields(inText, document); return 0;
        case kServicePage: {
            const CString page = ServicePageValue(settings, inText);
            outText = page.IsEmpty() ? CString()
                                     : PreparedSiteAddress(settings) + settings.GetValue(kAdminDirectoryKey) + "/" + page;
            return 0;
        }
        case kServiceInstalled: outInt = ServicePageValue(settings, inText).IsEmpty() ? 0 : 1; return 0;
        case kSystemType: outText = settings.GetValue(kSystemTypeKey); return 0;
        case kKey: outText = settings.GetValue(inText); return 0;
        // A path relative to the site: the admin directory, "/", then the value of the key named
        // by inText, with no site address in front.
        case kFilenameFromKey: outText = settings.GetValue(kAdminDirectoryKey) + "/" + settings.GetValue(inText); return 0;
        case kAbsoluteFilenameFromKey:
            outText = PreparedSiteAddress(settings) + settings.GetValue(kAdminDirectoryKey) + "/" + settings.GetValue(inText);
            return 0;
        default: return -2;
    }
}

namespace {

int AnswerStyleCss(CCDBProject& project, CCDBBase* document, const CString& styleName, CString& outText) {
    const CCDBStyle* style = project.m_styleLib.FindStyleByName(styleName);
    if (!style) return -1;
    // Declarations are indented with a tab and end with CRLF; AnswerStyleProperty splits this text
    // again.
    StyleToCss(&project, outText, style, CString(), document, "\t", "\r\n");
    return 0;
}

// "style~~~property": the value of the first declaration of that name (letter case ignored).
int AnswerStyleProperty(CCDBProject& project, CCDBBase* document, const CString& inText, CString& outText) {
    // Emptied first, so every -1 and every property that is not found leaves the output empty.
    outText.Empty();
    const int separator = inText.Find("~~~");
    // A missing separator or an empty style name both give -1. For "Body~~~color", separator is 4,
    // styleName is "Body" and property is "color"; the property is not trimmed.
    if (separator <= 0) return -1;
    CString styleName = inText.Left(separator);
    const CString property = inText.Mid(separator + 3);
    CString css;
    if (AnswerStyleCss(project, document, styleName.Trim(), css) != 0) return -1;
    int start = 0;
    // The "<=" lets a last piece with no ';' be examined. When the CSS ends with ';', the final
    // piece is empty and only ends the loop.
    while (start <= css.GetLength()) {
        int end = css.Find(';', start);
        if (end < 0) end = css.GetLength();
        const CString piece = css.Mid(start, end - start);
        start = end + 1;
        const int colon = piece.Find(':');
        // A piece without ':' is all name; if it matches, outText stays empty but the result is
        // still 0.
        CString name = colon < 0 ? piece : piece.Left(colon);
        if (name.Trim().CompareNoCase(property) != 0) continue;
        if (colon >= 0) outText = piece.Mid(colon + 1);
        outText.Trim();
        break;
    }
    // The result is 0 even when no declaration matched; the caller tells "not found" apart only by
    // the empty outText.
    return 0;
}

}  // namespace
