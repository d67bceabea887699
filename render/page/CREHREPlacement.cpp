// Putting each component's output into its div of the layout HTML, with the editing aids of the
// editing view.
#include "app/StringTable.h"
#include "projectdb/CCDBPageTemplate.h"
#include "projectdb/CCDBProject.h"
#include "render/page/CREHRE.h"
#include "render/page/ComponentDivs.h"
#include "script/CZClass.h"
#include "script/CZError.h"
#include "script/CZValue.h"

namespace {

// Inline style of the caption cell that RenderComponentDiv puts above a component while editing,
// in the layout view and for text inserts alike.
constexpr const char* kEditingBarCss =
    "background-color:#B41C1C;"
    "color:#FFFFFF;"
    "border-left:1px solid #D9A1A1;"
    "border-top:1px solid #D9A1A1;"
    "border-right:1px solid #604747;"
    "border-bottom:1px solid #604747;"
    "padding-left:3px;"
    "padding-right:3px;"
    "font-size:10px;"
    "font-family:verdana;";

// String table id whose text, from LoadStringById, captions a text-insert component in the
// document view while editing.
constexpr unsigned kDocumentBodyText = 3500;

bool IsTextInsert(const CCDBComp* component)
{
    // A component without a main class is never a text insert.
    const CZClass* main = component->GetMainClass();
    return main && main->IsSystemTextInsert();
}

// The display name of the component's type, or its own name without a script.
CString TypeLabel(const CCDBComp* component)
{
    const CZClass* main = component->GetMainClass();
    if (!main)
        return component->m_name;
    // A main class without a "Name" attribute gives an empty label.
    const CZValue* name = main->GetAttribute("Name");
    return name ? name->GetString() : CString();
}

}  // namespace

// Replaces the component's whole div, from its start tag through its "</div>", with a newly built
// start tag, the optional editing caption, the content and a closing tag, so the old start tag's
// attributes are not kept. When the div is missing or unclosed, the HTML is left as it was.
void CREHRE::RenderComponentDiv(CString& html, const CCDBComp* component, const CString& content, bool layoutView)
{
    CString lower = html;
    lower.MakeLower();
    const int start = lower.Find(componentdivs::QuotedIdStart(component));
    if (start < 0)
        return;
    const int end = componentdivs::FindMatchingDivEnd(lower, start);
    if (end < 0)
        return;

    CString prefix;
    CString suffix;
    const bool textInsert = !layoutView && IsTextInsert(component);
    // While editing, a caption table wraps the content: in the layout view for every component,
    // labelled with its type; in the document view only for text inserts, labelled with the
    // string-table text. Outside editing the content is placed bare.
    if (IsEditing() && (layoutView || textInsert)) {
        if (layoutView)
            prefix = CString("<table atomicselection=\"true\" width=\"100%\" border=\"0\" cellpadding=\"0\" "
                             "cellspacing=\"0\"><tr><td style=\"") +
                     kEditingBarCss + "\">" + TypeLabel(component);
        else
            prefix = CString("<table width=\"100%\" border=\"0\" cellpadding=\"0\" cellspacing=\"0\"><tr><td style=\"") +
                     kEditingBarCss + "\">" + LoadStringById(kDocumentBodyText);
        prefix += "</td></tr><tr><td>";
        suffix = "</td></tr></table>";
    }
    const CString div = BuildComponentDivStartTag(component, layoutView) + prefix + content + suffix + "</div>";
    // end is the position of "</div", so end + 6 resumes after the six characters of "</div>":
    // with the close at 100, the HTML continues from 106.
    html = html.Left(start) + div + html.Mid(end + 6);
}

CString CREHRE::BuildComponentDivStartTag(const CCDBComp* component, bool layoutView)
{
    const char* name = component->m_name.c_str();
    CString tag = IsEditing() && layoutView ? CString::Formatted("<div id=\"%s\" name=\"%s\"", name, name)
                                            : CString::Formatted("<div id=\"%s\"", name);
    CString style;
    // Components are hidden only outside editing, so they stay visible while being edited.
    if (!IsEditing()) {
        const CZValue* visible = component->FindVariable("Visible");
        if (visible && !visible->GetBool())
            style += "visibility:hidden;";
    }
    if (const CZValue* alignment = component->FindVariable("Alignment")) {
        CString text = alignment->GetString();
        // Any alignment but "Default" is lower-cased into CSS, e.g. "Center" gives
        // "text-align:center;".
        if (text != "Default") {
            text.MakeLower();
            style += "text-align:" + text + ";";
        }
    }
    // Same condition as the caption in RenderComponentDiv, so the red frame and
    // contenteditable="false" come exactly with the caption table.
    if (IsEditing() && (layoutView || IsTextInsert(component))) {
        style += "border:solid 2px #FF0000;";
        tag += " contenteditable=\"false\"";
    }
    if (!style.IsEmpty())
        tag += " style=\"" + style + "\"";
    return tag + ">";
}

bool CREHRE::RequiresServerFramework(CCDBBase* document)
{
    if (!m_project || !document)
        return false;
    const CCDBPageTemplate* layout = m_project->FindPageTemplate(document->GetLayoutId());
    if (!layout)
        return false;
    // Only scripted components are asked, and the first one with a non-empty
    // "RequiresServerFramework" variable makes the answer true. A CZError thrown by the lookups
    // makes it false.
    try {
        for (const auto& component : layout->m_components) {
            if (!component->GetMainClass())
                continue;
            const CZValue* value = component->FindVariable("RequiresServerFramework");
            if (value && !value->GetString().IsEmpty())
                return true;
        }
    } catch (const CZError&) {
        return false;
    }
    return false;
}
