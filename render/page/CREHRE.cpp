#include "render/page/CREHRE.h"

#include <memory>
#include <utility>

#include "projectdb/CCDBComp.h"
#include "projectdb/CCDBDoc.h"
#include "projectdb/CCDBPageTemplate.h"
#include "projectdb/CCDBProject.h"
#include "render/markup/InertScripts.h"
#include "render/markup/XValidator.h"
#include "render/REOutputConversion.h"
#include "render/components/CREPreHRE.h"
#include "script/CZClass.h"
#include "script/CZError.h"

namespace {

constexpr const char* kBodyMark = "[sys_doctext_insert]";

// Components written for ASP name their script language; the page keeps at most one such line.
constexpr const char* kLanguageDirectives[] = {
    "<%@ language=\"javascript\"%>\r\n",  "<%@ language=\"javascript\"%>",
    "<%@language=\"javascript\"%>\r\n",   "<%@language=\"javascript\"%>",
    "<%@ language=\"javascript \"%>\r\n", "<%@ language=\"javascript \"%>",
    "<%@ language=javascript%>\r\n",      "<%@ language=javascript%>",
    "<%@ language=javascript %>\r\n",     "<%@ language=javascript %>",
    "<%@language=\"javascript \"%>\r\n",  "<%@language=\"javascript \"%>",
    "<%@language=javascript%>\r\n",       "<%@language=javascript%>",
    "<%@language=javascript %>\r\n",      "<%@language=javascript %>",
};

int RemoveLanguageDirectives(CString& page)
{
    // Every directive starts with "<%@": one scan of the page instead of one per form when none is
    // there, as on nearly every page.
    if (page.Find("<%@") < 0)
        return 0;
    int removed = 0;
    for (const char* directive : kLanguageDirectives)
        removed += page.Replace(directive, "");
    return removed;
}

// ASP reads the language directive only in front of the page; any other server shows it as text,
// which also pushes the head into the body.
bool IsAspPage(const CCDBBase* document)
{
    const CString name = document->GetFilename();
    const int dot = name.ReverseFind('.');
    return dot >= 0 && name.Mid(dot + 1).CompareNoCase("asp") == 0;
}

}  // namespace

CREHRE::CREHRE(CCDBProject* project, int mode) : CREComponentScripts(project), m_project(project), m_mode(mode) {}

bool CREHRE::RenderPage(CString& page, CCDBBase* document, bool layoutView)
{
    if (!m_project || !document)
        return false;
    CCDBPageTemplate* storedLayout = m_project->FindPageTemplate(document->GetLayoutId());
    if (!storedLayout)
        return false;

    // The property preparation changes component values; the project's layout stays as stored.
    CCDBPageTemplate layout{CString()};
    layout.Assign(*storedLayout, true);

    ComponentTypeCounter counter;
    CString classDefinitions, clientData, onloadCode, onunloadCode, headCode;
    // Component scripts report their own errors; a failure that escapes them must not cost the
    // page, so the page is made with what the components gave so far.
    try {
        CREPreHRE().PrepareForPage(m_project, document, &layout);
        CollectScriptComponents(layout, counter);
        RenderComponentHeadParts(document, classDefinitions, clientData, onloadCode, onunloadCode, headCode, counter);
    } catch (const CZError&) {
    }

    const CString title = m_project->ReplaceFields(m_project->m_settings.m_pageTitleFormat, document);

    CString result;
    RenderHead(result, title, classDefinitions, clientData, onloadCode, onunloadCode, headCode, storedLayout, document,
               layoutView, counter.m_hasSearchResult);
    RenderBodyTag(result, document, layoutView, !onloadCode.IsEmpty(), !onunloadCode.IsEmpty());
    if (!IsEditing() && !layoutView)
        RenderTwkfClientCall(result);

    CString layoutHtml = layout.m_markup;
    ConvertLayout(document, layoutView, layout.m_bodyStyle.m_textAlign, layoutHtml);

    for (const auto& [component, number] : counter.m_entries) {
        CString content;
        try {
            const CZClass* main = component->GetMainClass();
            if (!layoutView && IsEditing() && main && main->IsSystemTextInsert())
                content = kBodyMark;
            else
                AppendComponentFunction(document, content, component, "RenderBody", number, false);
            RenderComponentDiv(layoutHtml, component, content, layoutView);
        } catch (const CZError&) {
        }
    }
    result += layoutHtml;

    CString body;
    if (document->IsDocument())
        if (const auto* doc = dynamic_cast<const CCDBDoc*>(document))
            body = doc->GetHtml();
    ConvertBody(document, layoutView, body);

    if (IsEditing() || layoutView) {
        const char* editable = IsEditing() && !layoutView ? " contenteditable=\"true\"" : "";
        body = CString::Formatted("<span id=\"sys_doctext_insert\" style=\"width:100%%\"%s>%s</span>", editable,
                                  body.c_str());
    } else if (body.Find("float:") >= 0) {
        body += "<div style=\"clear:both;\"></div>";
    }
    result.Replace(kBodyMark, body);

    RenderPageEnd(result);
    FinishServerFramework(result, document, RemoveLanguageDirectives(result));
    // A page shown for editing must not run its scripts against the document being edited;
    // the editor's save restores them.
    if (IsEditing() && !layoutView)
        MakeScriptsInert(result);
    if (page.IsEmpty())
        page = std::move(result);
    else
        page += result;
    return true;
}

void CREHRE::ConvertLayout(CCDBBase* document, bool layoutView, int alignment, CString& html)
{
    try {
        ConvertLayoutMarkup(m_project, document, IsEditing(), layoutView, alignment, html);
    } catch (const CXError&) {
        // Markup that cannot be converted is shown as stored; the page is still made.
    }
}

void CREHRE::ConvertBody(CCDBBase* document, bool layoutView, CString& html)
{
    try {
        ConvertBodyMarkup(m_project, document, IsEditing(), layoutView, html);
    } catch (const CXError&) {
    }
}

void CREHRE::FinishServerFramework(CString& page, CCDBBase* document, int removedDirectives)
{
    if (RequiresServerFramework(document)) {
        CString type = m_project->m_settings.GetValue("TWKFSYSTEM_TYPE");
        type.MakeUpper();
        if (type == "WISA" || type == "WIMA")
            page.Replace("<head>", "<head><!--TWKF_SERVER_INSERTHEADER_ASP-->");
        else if (type == "LAMP")
            page.Replace("<head>", "<head><!--TWKF_SERVER_INSERTHEADER_PHP-->");
    } else if (removedDirectives > 0 && IsAspPage(document)) {
        page.Replace("<head>", "<%@ language=\"javascript\"%>\r\n<head>");
    }
}
