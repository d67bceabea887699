// The name-key style pass: the property editors keep colours and other CSS of an element in its
// name attribute, because colour references differ from page to page; every render writes them
// into the style attribute with the references resolved for the page's document.
#include <vector>

#include "projectdb/CCDBBase.h"
#include "projectdb/CCDBColor.h"
#include "projectdb/CCDBProject.h"
#include "render/REHelpers.h"
#include "render/REValidator.h"

using namespace re;

namespace {

// The declarations of a name attribute as stored; a piece with a second colon (an address with
// a scheme, say) is no plain CSS value and is dropped.
std::vector<CXAttribute> SplitDeclarations(const CString& text)
{
    std::vector<CXAttribute> list = ParseStyleList(text);
    std::erase_if(list, [](const CXAttribute& d) { return d.GetValue().Find(':') >= 0; });
    return list;
}

bool LosesBorders(const CXTag* element, const CXAttribute* name)
{
    const CString& tag = element->GetName();
    if (tag == "img") {
        CString unused;
        return !name->GetStyleProperty("src_GREID", unused);  // generated graphics keep theirs
    }
    return tag == "hr" || tag == "table" || tag == "div";
}

CString DocumentColorHex(const CCDBProject& project, const CCDBBase* document, bool primary)
{
    if (!document)
        return CString();
    CCDBColor color = primary ? document->GetPrimaryColor() : document->GetSecondaryColor();
    return color.ToHexString(&project, nullptr);
}

CString ResolveColorReferences(const CCDBProject& project, const CCDBBase* document, CString value)
{
    for (int i = 0; i < project.GetSiteColorCount(); ++i) {
        // The closing brace belongs to the searched text, so "P{1}" never matches "P{10}".
        CString reference = CString::Formatted("P{%d}", i);
        if (value.Find(reference) >= 0)
            value.Replace(reference, FormatHexColor(project.GetSiteColor(i)->GetRGBA()));
    }
    if (value.Find("C{1}") >= 0)
        value.Replace("C{1}", DocumentColorHex(project, document, true));
    if (value.Find("C{2}") >= 0)
        value.Replace("C{2}", DocumentColorHex(project, document, false));
    if (value.Find("F{") >= 0) {
        value.Replace("F{", "");
        value.Remove('}');
    }
    return value;
}

}  // namespace

bool CREValidator::ApplyNameKeyStyles(CCDBProject& project, CCDBBase* document, CXTag* element)
{
    VisitTags(Top(element), [&](CXTag* tag) {
        CXAttribute* name = tag->FindAttribute("name");
        if (!name)
            return;
        std::vector<CXAttribute> declarations = SplitDeclarations(name->GetValue());
        CXAttribute* style = tag->FindAttribute("style");
        if (style && LosesBorders(tag, name))
            style->RemoveStylePropertiesWithPrefix("border");
        for (const CXAttribute& declaration : declarations) {
            if (declaration.GetName().Left(4) == "src_")
                continue;
            style = StyleAttribute(tag);
            style->SetStyleProperty(declaration.GetName(),
                                    ResolveColorReferences(project, document, declaration.GetValue()));
        }
    });
    return true;
}
