/*
 * Writes the project stylesheet and the style part of each page head. IsDocumentDependentStyle
 * splits the library: the other styles go once into the shared file through BuildStyleSheetText,
 * rendered without a document. The dependent ones go into each page's inline block, rendered for
 * that page's document. Both paths go through AppendStyle, and AppendPageStyleSheet writes the
 * link, optionally the file, then the inline block.
 */
#include "render/stylesheet/StyleSheet.h"

#include "projectdb/CCDBPageTemplate.h"
#include "projectdb/CCDBProject.h"
#include "projectdb/NameUtilities.h"
#include "projectdb/SafeFileWriter.h"
#include "render/stylesheet/StyleToCss.h"

namespace {

constexpr const char* kLineEnd = "\r\n";

bool IsNormalStyle(const CCDBStyle& style) {
    // A copy is lower-cased so that the style's own name stays as it is.
    CString name = style.m_name;
    return name.MakeLower() == "normal";
}

// The style's rule; the "normal" style also formats paragraphs, tables, divisions and list items.
void AppendStyle(CString& out, CCDBProject& project, const CCDBStyle& style, CCDBBase* document) {
    if (IsNormalStyle(style)) {
        // The element rules come before the style's own rule, with each declaration tab-indented.
        for (const char* element : {"p", "table", "div", "li"})
            StyleToCss(&project, out, &style, element, document, "\t", kLineEnd);
    }
    WriteStyleRule(&project, out, &style, document);
}

void AppendLinkRule(CString& out, CCDBProject& project, const char* selector, const CCDBColor& color, bool underline,
                    CCDBBase* document) {
    out += CString(selector) + " {" + kLineEnd;
    // A set colour keeps its line even when it resolves to nothing on this page.
    if (color.m_kind != CCDBColor::kNone) out += "\tcolor:" + color.ToHexString(&project, document) + ";" + kLineEnd;
    // The decoration line is written in every case: underline false gives "text-decoration:none;".
    out += CString("\ttext-decoration:") + (underline ? "underline" : "none") + ";" + kLineEnd;
    out += CString("}") + kLineEnd;
}

// The address goes into a double-quoted attribute: the few bytes that the URL escape keeps but
// the attribute cannot hold are escaped too.
CString AttributeSafeUrl(const CString& name) {
    // UrlEscape comes first, and the three replacements then act on its output.
    CString url = UrlEscape(name);
    url.Replace("\"", "%22");
    url.Replace("<", "%3C");
    url.Replace(">", "%3E");
    return url;
}

}  // namespace

bool IsDocumentDependentStyle(const CCDBProject& project, const CCDBStyle& style) {
    return style.UsesContentColors() || style.DependsOnDocument(project);
}

CString GetStyleSheetName(const CCDBProject& project) { return project.GetStyleSheetFileName(); }

CString GetStyleSheetFilePath(const CCDBProject& project) {
    // An empty name gives an empty path, and WriteStyleSheetFile returns false for it without
    // writing.
    return GetStyleSheetName(project).IsEmpty() ? CString() : project.GetStyleSheetPath();
}

bool BuildStyleSheetText(CString& out, CCDBProject& project) {
    for (const auto& style : project.m_styleLib.m_styles) {
        // Null library entries are skipped.
        if (!style || IsDocumentDependentStyle(project, *style)) continue;
        AppendStyle(out, project, *style, nullptr);
    }
    return true;
}

bool WriteStyleSheetFile(CCDBProject& project, const CCDBPageTemplate* /*layout*/, const CString& path, bool /*editing*/) {
    if (path.IsEmpty()) return false;
    CString text;
    BuildStyleSheetText(text, project);
    return WriteFileSafely(path, text.view(), DeviceFlush::Skip);
}

void AppendStyleSheetLink(CString& out, const CCDBProject& project) {
    out += "<link rel=\"stylesheet\" href=\"" + AttributeSafeUrl(GetStyleSheetName(project)) + "\" type=\"text/css\" />" +
           kLineEnd;
}

void AppendInlineStyleBlock(CString& out, CCDBProject& project, const CCDBPageTemplate& layout, CCDBBase* document) {
    out += CString("<style type=\"text/css\">") + kLineEnd;
    for (const auto& style : project.m_styleLib.m_styles) {
        if (!style || !IsDocumentDependentStyle(project, *style)) continue;
        AppendStyle(out, project, *style, document);
    }
    // a, a:visited and a:hover share one specificity, so the later rule wins: the hover colour and
    // decoration override the visited ones.
    AppendLinkRule(out, project, "a", layout.m_linkColor, layout.m_linkUnderline, document);
    AppendLinkRule(out, project, "a:visited", layout.m_visitedLinkColor, layout.m_visitedLinkUnderline, document);
    AppendLinkRule(out, project, "a:hover", layout.m_hoverLinkColor, layout.m_hoverLinkUnderline, document);
    out += CString("a img {") + kLineEnd + "\tborder:#000000 0px none;" + kLineEnd + "}" + kLineEnd;
    out += CString("</style>") + kLineEnd;
}

void AppendPageStyleSheet(CString& out, CCDBProject& project, const CCDBPageTemplate* layout, CCDBBase* document,
                          bool writeFile, bool editing) {
    AppendStyleSheetLink(out, project);
    if (writeFile) WriteStyleSheetFile(project, layout, GetStyleSheetFilePath(project), editing);
    // Without a layout the page gets only the link, so document-dependent styles are left out.
    if (layout) AppendInlineStyleBlock(out, project, *layout, document);
}
