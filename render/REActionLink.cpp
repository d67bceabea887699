/*
 * Fills a helper action's two link forms, an href attribute and a script statement, for a target
 * address. The link is either a void link, a plain navigation, or a window.open call whose
 * features string comes from the action's size, position and flag fields. ResolveActionLink takes
 * the address from a document node and also copies the node's enabled state.
 */
#include "render/REActionLink.h"

#include "projectdb/CCDBBase.h"
#include "projectdb/CCDBHelper.h"
#include "render/REOutputEscaping.h"

void MakeVoidActionLink(CCDBHelperAction& action)
{
    // Following either form does nothing: the href is a script address and the script form
    // evaluates to undefined.
    action.m_href = "javascript:void(0);";
    action.m_hrefJs = "void(0)";
}

namespace {

// "width=%d,height=%d,left=%d,top=%d," as far as the action asks for them, then the set flags,
// without the trailing comma.
CString BuildWindowFeatures(const CCDBHelperAction& action)
{
    CString features;
    // A negative width, height, left or top counts as unset and is left out; for example, width
    // 400 and height -1 give "width=400,".
    if (!action.m_defaultSize) {
        if (action.m_width >= 0)
            features.AppendFormat("width=%d,", action.m_width);
        if (action.m_height >= 0)
            features.AppendFormat("height=%d,", action.m_height);
    }
    if (!action.m_defaultPosition) {
        if (action.m_left >= 0)
            features.AppendFormat("left=%d,", action.m_left);
        if (action.m_top >= 0)
            features.AppendFormat("top=%d,", action.m_top);
    }
    const struct {
        bool set;
        const char* name;
    } flags[] = {
        {action.m_copyHistory, "copyhistory,"}, {action.m_directories, "directories,"},
        {action.m_location, "location,"},       {action.m_menuBar, "menubar,"},
        {action.m_resizable, "resizable,"},     {action.m_scrollBars, "scrollbars,"},
        {action.m_status, "status,"},           {action.m_toolBar, "toolbar,"},
    };
    for (const auto& flag : flags)
        if (flag.set)
            features += flag.name;
    // Every piece ends with a comma, so cutting the last character drops only the trailing one;
    // for example, width 400 plus resizable give "width=400,resizable".
    if (!features.IsEmpty())
        features.Truncate(features.GetLength() - 1);
    return features;
}

}  // namespace

void BuildActionLink(CCDBHelperAction& action, const CString& address)
{
    CString target = address;
    // The anchor is added before the quotes are removed, so quotes inside it are dropped too.
    if (!action.m_anchor.IsEmpty())
        target += "#" + action.m_anchor;
    // Quotes would end the attribute or the script string the address is written into.
    target.Remove('"');
    target.Remove('\'');

    if (!action.m_newWindow) {
        action.m_href = target;
        action.m_hrefJs = "location.href = '" + EscapeScriptLiteral(target) + "'";
        return;
    }
    // An empty window name falls back to "_blank", which opens a new window each time; a named
    // window is reused when one of that name is open.
    CString windowName = action.m_windowName.IsEmpty() ? CString("_blank") : action.m_windowName;
    CString statement = "var CorvaneNewWin = window.open('" + EscapeScriptLiteral(target) + "','" +
                        EscapeScriptLiteral(windowName) + "','" + BuildWindowFeatures(action) +
                        "'); CorvaneNewWin.focus();";
    action.m_hrefJs = statement;
    // The href carries the same statement as a javascript: address, escaped as an address, so both
    // forms open the same window.
    action.m_href = EscapeScriptAddress("javascript:" + statement);
}

void ResolveActionLink(CCDBHelperAction& action, const CCDBBase* node)
{
    // A missing node, or one that is not a document, leaves the action untouched, including its
    // enabled state.
    if (!node || !node->IsDocument())
        return;
    action.m_targetEnabled = node->IsEnabled();
    BuildActionLink(action, node->GetFilename());
}
