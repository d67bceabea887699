/*
 * Checks typed style names against a library, then adds, renames or deletes styles. Both checks
 * derive the class name through CheckNameText and hand it back through their out parameter, and
 * AddNewStyle and RenameStyle then take that class name. A rename rewrites the old class name by
 * walking the project's document tree, then each layout's markup and components.
 */
#include "styles/StyleLibraryEdits.h"

#include <algorithm>

#include "projectdb/CCDBComp.h"
#include "projectdb/CCDBDoc.h"
#include "projectdb/CCDBHelper.h"
#include "projectdb/CCDBProject.h"
#include "projectdb/CCDBStyleLib.h"
#include "projectdb/NameUtilities.h"
#include "script/CZClass.h"
#include "script/CZError.h"
#include "script/CZVar.h"

namespace {

bool IsTaken(const CCDBStyleLib& library, const CString& name, const CString& className) {
    // The display name is compared without regard to case; the class name goes to the library's
    // own lookup.
    return ContainsDisplayName(library, name) || library.ContainsName(className);
}

StyleNameCheck CheckNameText(const CString& name, CString& className) {
    // On kEmpty the className argument is left untouched.
    if (name.IsEmpty()) return StyleNameCheck::kEmpty;
    className = MakeStyleClassName(name);
    return className.IsEmpty() ? StyleNameCheck::kNoClassName : StyleNameCheck::kOk;
}

void RenameInDocuments(CCDBBase& node, const CString& oldAttribute, const CString& newAttribute) {
    // Only document nodes that are CCDBDoc have their HTML rewritten, but the recursion still
    // visits every child of every node.
    if (node.IsDocument())
        if (auto* document = dynamic_cast<CCDBDoc*>(&node)) document->m_html.Replace(oldAttribute, newAttribute);
    for (int i = 0; i < node.GetChildCount(); ++i) RenameInDocuments(*node.GetChild(i), oldAttribute, newAttribute);
}

void RenameInMenu(CZClass& menu, const CString& oldName, const CString& newName) {
    for (const char* member : {"ItemStyleNormal", "ItemStyleDown", "ItemStyleOver"}) {
        CZValue* value = menu.m_members.m_vars.GetValue(member);
        // Only string values equal to the old name, case included, are changed.
        if (value && value->m_kind == CZValue::kString && value->m_text == oldName) value->m_text = newName;
    }
}

void RenameInComponent(const CCDBComp& component, const CString& oldName, const CString& newName) {
    CZClass* mainClass = component.GetMainClass();
    if (!mainClass) return;
    for (const auto& variable : mainClass->m_members.m_vars.m_vars) {
        CZValue* value = variable ? variable->m_value.get() : nullptr;
        if (!value) continue;
        // A style value is matched through GetStyle but renamed by writing its text; menu objects
        // are entered one level deep.
        if (value->m_kind == CZValue::kStyle && value->GetStyle() == oldName) {
            value->m_text = newName;
        } else if (value->m_kind == CZValue::kObject && value->m_text == bridge::kMenuClass && value->m_object) {
            RenameInMenu(*value->m_object, oldName, newName);
        }
    }
}

void RenameInLayout(CCDBPageTemplate& layout, const CString& oldName, const CString& newName,
                    const CString& oldAttribute, const CString& newAttribute) {
    // The markup is rewritten before the try, so a throwing component leaves the markup renamed,
    // along with the components handled before it.
    layout.m_markup.Replace(oldAttribute, newAttribute);
    try {
        for (const auto& component : layout.m_components)
            if (component) RenameInComponent(*component, oldName, newName);
    } catch (const CZError&) {
        // A broken component ends this layout's components; the other layouts still follow.
    }
}

}  // namespace

CString MakeStyleClassName(const CString& typedName) {
    CString className = MakeSafeFolderName(typedName);
    return className.MakeLower();
}

bool ContainsDisplayName(const CCDBStyleLib& library, const CString& displayName) {
    return std::any_of(library.m_styles.begin(), library.m_styles.end(), [&](const auto& style) {
        return style && style->GetDisplayName().CompareNoCase(displayName) == 0;
    });
}

StyleNameCheck CheckNewStyleName(const CCDBStyleLib& library, const CString& name, CString& className) {
    const StyleNameCheck check = CheckNameText(name, className);
    if (check != StyleNameCheck::kOk) return check;
    return IsTaken(library, name, className) ? StyleNameCheck::kTaken : StyleNameCheck::kOk;
}

StyleNameCheck CheckStyleRename(const CCDBStyleLib& library, const CCDBStyle& style, const CString& name,
                                CString& className) {
    const StyleNameCheck check = CheckNameText(name, className);
    if (check != StyleNameCheck::kOk) return check;
    // If "TITLE" gives the class "title" that the style already holds, the result is kOk with no
    // library search, so a style never clashes with itself.
    if (name == style.GetDisplayName() || className == style.GetName()) return StyleNameCheck::kOk;
    return IsTaken(library, name, className) ? StyleNameCheck::kTaken : StyleNameCheck::kOk;
}

CCDBStyle* AddNewStyle(CCDBStyleLib& library, const CCDBStyle* cloneSource, const CString& className,
                       const CString& name) {
    // The style, cloned or fresh, is handed to the library by AddStyle, and AddStyle's result is
    // returned.
    CCDBStyle* style = cloneSource ? cloneSource->Clone() : new CCDBStyle(className, name, CCDBStyle::kClass);
    style->m_name = className;
    style->m_displayName = name;
    style->m_system = false;
    return library.AddStyle(style);
}

void RenameStyle(CCDBProject& project, CCDBStyle& style, const CString& name, const CString& className) {
    // This is taken before the names are overwritten, because it is the text searched for in the
    // project.
    const CString oldName = style.GetName();
    style.m_displayName = name;
    style.m_name = className;
    RenameStyleReferences(project, oldName, className);
}

void RenameStyleReferences(CCDBProject& project, const CString& oldName, const CString& newName) {
    // The whole quoted attribute is searched, so class="title" matches but class="titles" and
    // class="a title" do not.
    const CString oldAttribute = CString::Formatted("class=\"%s\"", oldName.c_str());
    const CString newAttribute = CString::Formatted("class=\"%s\"", newName.c_str());
    RenameInDocuments(project.m_root, oldAttribute, newAttribute);
    for (const auto& layout : project.m_layouts)
        if (layout) RenameInLayout(*layout, oldName, newName, oldAttribute, newAttribute);
}

bool DeleteStyle(CCDBStyleLib& library, const CCDBStyle* style) {
    auto& styles = library.m_styles;
    // Styles are matched by address, so a different style with equal content is not removed.
    const auto found = std::find_if(styles.begin(), styles.end(), [&](const auto& held) { return held.get() == style; });
    if (found == styles.end()) return false;
    styles.erase(found);
    return true;
}
