// The beginning and the end of every page: doctype, html start tag, the head element, the body
// start tag, the server framework's client call and the closing tags.
#include <cstdlib>
#include <utility>

#include "app/PageContentType.h"
#include "app/StringTable.h"
#include "projectdb/CCDBPageTemplate.h"
#include "projectdb/CCDBProject.h"
#include "render/page/CREHRE.h"
#include "render/page/ComponentDivs.h"
#include "render/page/PageScriptBlock.h"
#include "render/search/SearchIndexCache.h"
#include "render/stylesheet/StyleSheet.h"
#include "render/stylesheet/StyleToCss.h"
#include "script/CZClass.h"
#include "script/CZError.h"
#include "script/CZRandom.h"
#include "script/CZScript.h"
#include "script/CZValue.h"

namespace {

// Written into the generator meta line of every page, the layout view included, so that line never
// depends on the document.
constexpr const char* kGeneratorContent = "Tarnwick 6";

// The indexing choice allows robots on this page.
bool IsIndexed(int32_t choice, bool startPage)
{
    // Only two choices allow robots: the start-page choice allows them on the start page alone,
    // and the all choice allows them on every page. Any other value refuses them, the none choice
    // included.
    switch (choice) {
    case CCDBProjectSettings::kIndexStartPage:
        return startPage;
    case CCDBProjectSettings::kIndexAll:
        return true;
    default:
        return false;
    }
}

// The meta lines are drawn into a new order for every page with the program's one generator, so
// that a seeded run repeats.
void ShuffleLines(std::vector<CString>& lines)
{
    // Each of the count rounds swaps two positions drawn independently. Equal draws leave the
    // order as it was. For example, with three lines, draws 7 and 4 both give position 1. An empty
    // list never reaches the modulo, and every meta line adds two draws to the shared sequence.
    const int count = static_cast<int>(lines.size());
    for (int i = 0; i < count; ++i) {
        const int a = zrandom::Draw() % count;
        const int b = zrandom::Draw() % count;
        std::swap(lines[static_cast<size_t>(a)], lines[static_cast<size_t>(b)]);
    }
}

}  // namespace

// The head is built in a fixed order: doctype and html start tag, shuffled meta lines,
// server-framework script links, stylesheet, title, archive runtime, component scripts, search
// runtime, then the components' own head code just before the end tag.
void CREHRE::RenderHead(CString& page, const CString& title, const CString& classDefinitions,
                        const CString& clientData, const CString& onloadCode, const CString& onunloadCode,
                        const CString& headCode, CCDBPageTemplate* layout, CCDBBase* document, bool layoutView,
                        bool searchResult)
{
    page += m_project->GetDoctype();
    page += "\r\n";
    page += "<html xmlns=\"http://www.w3.org/1999/xhtml\">\r\n";
    page += "<head>\r\n";

    std::vector<CString> lines;
    // These two lines are always present, so the shuffle never works on fewer than two lines.
    lines.push_back("<meta http-equiv=\"Content-type\" content=\"" + PageContentType + "\" />\r\n");
    lines.push_back(CString::Formatted("<meta name=\"generator\" content=\"%s\" />\r\n", kGeneratorContent));
    // The layout view leaves out the document-dependent lines: caching, robots, keywords and
    // description.
    if (!layoutView)
        RenderMetaTags(lines, document);
    ShuffleLines(lines);
    for (const CString& line : lines)
        page += line;

    if (UsesTwkfPackages() && HasTwkfVersion()) {
        const CCDBProjectSettings& settings = m_project->m_settings;
        // atoi gives 0 for a missing or non-numeric setting, so no links are written then.
        const int count = std::atoi(settings.GetValue("TWKFSYSTEM_REMOTEFILE_NUM").c_str());
        for (int i = 0; i < count; ++i) {
            if (settings.GetValue(CString::Formatted("TWKFSYSTEM_REMOTEFILE_REMOTEFILE_CLIENTSCRIPTPAGE_%d", i)) != "yes")
                continue;
            // The source is the admin directory, a slash, and the indexed destination. For
            // example, "admin" and "tb.js" give src="admin/tb.js".
            page += "<script src=\"" + settings.GetValue("TWKFSYSTEM_ADMINDIRECTORY") + "/" +
                    settings.GetValue(CString::Formatted("TWKFSYSTEM_REMOTEFILE_DEST_%d", i)) +
                    "\" type=\"text/javascript\"></script>\r\n";
        }
    }

    WriteStyleSheet(page, layout, document);
    // A title may hold markup characters typed by the user; they must not end the element early.
    page += "<title>" + HtmlEscapeAttribute(title) + "</title>\r\n";

    // The archive runtime comes first because both the client data and the search runtime appended
    // below follow it.
    if (!clientData.IsEmpty() || searchResult)
        AppendScriptBlock(page, LoadTextResource("SYS_ARCHIVE"));

    // JSInit and JSExit are the names RenderBodyTag puts into onload and onunload. RenderPage
    // derives both from the same non-empty tests, so an attribute never names a missing function.
    if (!classDefinitions.IsEmpty() || !clientData.IsEmpty() || !onloadCode.IsEmpty() || !onunloadCode.IsEmpty()) {
        CString content = classDefinitions + clientData;
        if (!onloadCode.IsEmpty())
            content += "function JSInit() {\r\n" + onloadCode + "}\r\n";
        if (!onunloadCode.IsEmpty())
            content += "function JSExit() {\r\n" + onunloadCode + "}\r\n";
        AppendScriptBlock(page, content);
    }

    if (searchResult) {
        CString documents;
        CString words;
        // The index comes from the per-build cache that RenderTree clears, so every search page in
        // one build gets the same texts.
        m_searchIndex.GetTexts(m_project, documents, words);
        const CString runtime = LoadTextResource("SYS_SEARCHRESULT");
        // The index makes these pages large: grow the page once, not by doubling.
        page.str().reserve(page.str().size() + runtime.str().size() + documents.str().size() + words.str().size() + 4096);
        AppendScriptBlock(page, FillSearchRuntime(runtime, documents, words));
    }

    page += headCode;
    page += "</head>\r\n";
}

void CREHRE::RenderMetaTags(std::vector<CString>& lines, CCDBBase* document)
{
    const CCDBProjectSettings& settings = m_project->m_settings;
    if (settings.m_preventCaching) {
        lines.push_back("<meta http-equiv=\"expires\" content=\"MON, 1 SEP 2003 12:00:00 GMT\" />\r\n");
        lines.push_back("<meta http-equiv=\"Cache-Control\" content=\"no-cache\" />\r\n");
        lines.push_back("<meta http-equiv=\"pragma\" content=\"no-cache\" />\r\n");
    }

    // Ids are compared without letter case, and a null document is never the start page.
    const bool startPage = document && document->GetId().CompareNoCase(m_project->GetStartPageId()) == 0;
    const bool indexed = IsIndexed(settings.m_indexingHint, startPage);
    lines.push_back(CString::Formatted("<meta name=\"robots\" content=\"%s,%s\" />\r\n", indexed ? "index" : "noindex",
                                       indexed ? "follow" : "nofollow"));

    if (settings.m_hideImageToolbar)
        lines.push_back("<meta http-equiv=\"imagetoolbar\" content=\"no\" />\r\n");

    // The none choice has already produced "noindex,nofollow" above. Keywords and description are
    // then left out entirely.
    if (settings.m_indexingHint == CCDBProjectSettings::kIndexNone)
        return;

    CString keywords;
    // Joins the keywords with ", ". For example, "a" then "b" gives "a, b".
    auto addKeyword = [&keywords](const CString& keyword) {
        if (!keywords.IsEmpty())
            keywords += ", ";
        keywords += keyword;
    };
    // Document keywords come before project keywords, and duplicates are kept. For example, a
    // document with "a" and a project with "a" and "b" give "a, a, b".
    if (document)
        for (int i = 0; i < document->GetKeywordCount(); ++i)
            addKeyword(document->GetKeyword(i));
    for (int i = 0; i < m_project->GetKeywordCount(); ++i)
        addKeyword(m_project->GetKeyword(i));
    if (!keywords.IsEmpty())
        lines.push_back("<meta name=\"keywords\" content=\"" + HtmlEscapeAttribute(keywords) + "\" />\r\n");

    // The project description stands in only when the document has none.
    CString description = document ? document->GetDescription() : CString();
    if (description.IsEmpty())
        description = m_project->GetDescription();
    if (!description.IsEmpty())
        lines.push_back("<meta name=\"description\" content=\"" + HtmlEscapeAttribute(description) + "\" />\r\n");
}

void CREHRE::RenderBodyTag(CString& page, CCDBBase* document, bool layoutView, bool hasOnload, bool hasOnunload)
{
    page += "<body class=\"normal\"";
    if (hasOnload)
        page += " onload=\"JSInit();\"";
    if (hasOnunload)
        page += " onunload=\"JSExit();\"";
    // The body itself is not editable. RenderPage wraps the document body in a span with
    // contenteditable true, so only that part can be edited.
    if (IsEditing() && !layoutView)
        page += " contenteditable=\"false\"";

    CString style;
    // The style comes from the stored layout found again by id, not from the prepared copy
    // RenderPage used for the markup.
    if (CCDBPageTemplate* layout = document ? m_project->FindPageTemplate(document->GetLayoutId()) : nullptr) {
        StyleToCss(m_project, style, &layout->m_bodyStyle, CString(), document, CString(), CString());
        if (layout->m_fullHeight)
            style += "height:100%;";
    }
    // Without any style, the body tag gets no style attribute at all.
    if (!style.IsEmpty())
        page += " style=\"" + style + "\"";
    page += ">\r\n";
}

void CREHRE::RenderTwkfClientCall(CString& page)
{
    // The script's try keeps the page running when the call throws, for example because the
    // function is not defined.
    if (UsesTwkfPackages() && HasTwkfVersion())
        AppendScriptBlock(page, "\ttry { twcf_tb(); } catch (e) {}\r\n");
}

void CREHRE::RenderPageEnd(CString& page)
{
    page += "\r\n</body>\r\n";
    page += "</html>\r\n";
}

bool CREHRE::UsesTwkfPackages()
{
    // State 1 or 2 is a cached answer. State 0 falls through and walks every layout in use.
    if (m_twkfPackageState == 1 || m_twkfPackageState == 2)
        return m_twkfPackageState == 1;
    // Without a project the answer is not cached.
    if (!m_project)
        return false;
    std::set<CCDBPageTemplate*> layouts;
    CollectUsedLayouts(&m_project->m_root, layouts);
    try {
        for (CCDBPageTemplate* layout : layouts) {
            for (const auto& component : layout->m_components) {
                // A component without a main class has no script variables to ask.
                if (!component->GetMainClass())
                    continue;
                const CZValue* value = component->FindVariable("RequiresTwkfPackage");
                // The first component with a non-empty value decides, and the walk stops there.
                if (value && !value->GetString().IsEmpty()) {
                    m_twkfPackageState = 1;
                    return true;
                }
            }
        }
    } catch (const CZError&) {
        return false;  // asked again next time
    }
    m_twkfPackageState = 2;
    return false;
}

void CREHRE::CollectUsedLayouts(CCDBBase* node, std::set<CCDBPageTemplate*>& layouts)
{
    if (!node)
        return;
    // Empty ids and ids without a layout are skipped. The set keeps each layout once, however many
    // nodes use it.
    const CString id = node->GetLayoutId();
    if (!id.IsEmpty())
        if (CCDBPageTemplate* layout = m_project->FindPageTemplate(id))
            layouts.insert(layout);
    for (int i = 0; i < node->GetChildCount(); ++i)
        CollectUsedLayouts(node->GetChild(i), layouts);
}

bool CREHRE::HasTwkfVersion() const
{
    // A missing or non-numeric version reads as 0, which counts as no version.
    return m_project && std::atoi(m_project->m_settings.GetValue("TWKFSYSTEM_VERSION").c_str()) > 0;
}

void CREHRE::WriteStyleSheet(CString& out, CCDBPageTemplate* layout, CCDBBase* document)
{
    // The stylesheet file is written on every call until the tree walk sets m_styleSheetWritten
    // after its first written page.
    AppendPageStyleSheet(out, *m_project, layout, document, !m_styleSheetWritten, IsEditing());
}
