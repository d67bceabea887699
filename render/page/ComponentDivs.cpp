/*
 * Finds and edits component divs in layout HTML by text search on a lower-cased copy.
 * QuotedIdStart gives the search key used by HasComponentDiv, ClearComponentDiv and
 * RenderComponentDiv. FindMatchingDivEnd and ClearComponentDiv both find a div's end by counting
 * "<div" and "</div" occurrences as nesting depth from the start tag.
 */
#include "render/page/ComponentDivs.h"

#include <algorithm>

#include "projectdb/CCDBComp.h"
#include "projectdb/CCDBPageTemplate.h"
#include "render/REOutputEscaping.h"

namespace {

CString Lowered(CString text)
{
    text.MakeLower();
    return text;
}

}  // namespace

namespace componentdivs {

CString QuotedIdStart(const CCDBComp* component)
{
    return Lowered(CString::Formatted("<div id=\"%s\"", component->m_name.c_str()));
}

int FindMatchingDivEnd(const CString& lowerHtml, int start)
{
    // Depth 1 stands for the start tag at start, and searching from start + 1 keeps it from being
    // counted again. E.g. in "<div id="a"><div></div></div>" the inner open at 12 raises depth to
    // 2, the close at 17 lowers it to 1, and the close at 23 is returned.
    int depth = 1;
    int search = start + 1;
    for (;;) {
        const int open = lowerHtml.Find("<div", search);
        const int close = lowerHtml.Find("</div", search);
        if (close < 0)
            return -1;
        if (open >= 0 && open < close) {
            ++depth;
            search = open + 1;
            continue;
        }
        if (--depth == 0)
            return close;
        search = close + 1;
    }
}

}  // namespace componentdivs

bool HasComponentDiv(const CString& html, const CCDBComp* component)
{
    return component && Lowered(html).Find(componentdivs::QuotedIdStart(component)) >= 0;
}

CString ClearComponentDiv(const CString& html, const CCDBComp* component)
{
    if (!component)
        return html;
    const CString lower = Lowered(html);
    int start = lower.Find(componentdivs::QuotedIdStart(component));
    if (start < 0)
        start = lower.Find(Lowered(CString::Formatted("<div id=%s ", component->m_name.c_str())));
    if (start < 0)
        return html;
    const int startTagEnd = lower.Find('>', start);
    if (startTagEnd < 0)
        return html;
    const int contentStart = startTagEnd + 1;

    int depth = 1;
    int search = contentStart;
    int lastEnd = -1;
    // Same nesting count as FindMatchingDivEnd, but stepping past each tag's ">". lastEnd follows
    // the latest "</div", so when the HTML runs out before depth 0, the last close seen is used.
    while (depth > 0) {
        const int open = lower.Find("<div", search);
        const int close = lower.Find("</div", search);
        int taken;
        bool isOpen;
        if (open >= 0 && (close < 0 || open < close)) {
            taken = open;
            isOpen = true;
        } else if (close >= 0) {
            taken = close;
            isOpen = false;
            lastEnd = close;
        } else {
            break;
        }
        const int tagEnd = lower.Find('>', taken);
        if (tagEnd < 0)
            break;
        search = tagEnd + 1;
        depth += isOpen ? 1 : -1;
    }
    // With no close found, or an already empty div, the HTML is returned unchanged.
    if (lastEnd < 0 || lastEnd == contentStart)
        return html;
    // Mid(lastEnd) keeps the closing tag itself, so only the content between the tags is dropped.
    return html.Left(contentStart) + html.Mid(lastEnd);
}

CString ClearComponentDivs(const CString& html, const std::vector<const CCDBComp*>& components)
{
    CString result = html;
    for (const CCDBComp* component : components)
        result = ClearComponentDiv(result, component);
    return result;
}

void RemoveUnplacedComponents(CCDBPageTemplate& layout)
{
    auto& components = layout.m_components;
    // Erased components are destroyed along with their unique_ptr.
    components.erase(std::remove_if(components.begin(), components.end(),
                                    [&](const std::unique_ptr<CCDBComp>& component) {
                                        return !HasComponentDiv(layout.m_markup, component.get());
                                    }),
                     components.end());
}

CString HtmlEscapeAttribute(const CString& text)
{
    return EscapeAttributeText(text);
}
