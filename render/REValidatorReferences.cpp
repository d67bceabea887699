// Image and background references: the editor names what a picture shows (a resource, a
// generated graphic, a document icon); these passes put in the address for the page.
#include "imaging/GreImageSource.h"
#include "projectdb/CCDBProject.h"
#include "render/REConversionWalk.h"
#include "render/REHelpers.h"
#include "render/REOutputEscaping.h"
#include "render/REValidator.h"

using namespace re;

namespace {

// The text of a picture for alt and title: every markup character as a reference.
CString EscapeTooltip(const CString& text)
{
    // The ampersand is replaced first so that the references made by the later replacements are
    // not escaped again: with '&' last, "<" would become "&lt;" and then "&amp;lt;".
    CString out = text;
    out.Replace("&", "&amp;");
    out.Replace("<", "&lt;");
    out.Replace(">", "&gt;");
    out.Replace("\"", "&quot;");
    return out;
}

// A null document gives an empty id. Otherwise `small` picks the secondary icon id and the default
// picks the primary one.
CString IconId(const CCDBBase* document, bool small)
{
    if (!document)
        return CString();
    return small ? document->GetSecondaryIconId() : document->GetPrimaryIconId();
}

// The address of the resource `id`; empty when the project holds no such resource.
CString ResourceAddress(const CCDBProject& project, const CString& id)
{
    // The address is asked for by the found resource's own id rather than by `id`, so a lookup
    // miss short-circuits to an empty string.
    CCDBResBase* resource = project.FindResource(id);
    return resource ? project.GetResourceUrlById(resource->GetId()) : CString();
}

// Dispatches on the editor key src_REFTYPE. An unresolvable reference returns kUnwrap: type none,
// a missing style or resource, or an empty icon address. Resolved references and unrecognised
// kinds return kKeep; an unrecognised kind's image is left as it is.
Visit ResolveImageReference(CCDBProject& project, CCDBBase* document, CXTag* image)
{
    const CString kind = EditorKey(image, "src_REFTYPE");
    if (kind == "reftypeNone")
        return Visit::kUnwrap;
    if (kind == "reftypeGRE") {
        CCDBGREStyle* style = project.FindGREStyleByReference(EditorKey(image, "src_GREID"));
        // A missing style unwraps the element, unlike a style whose graphic fails to generate,
        // which keeps it.
        if (!style)
            return Visit::kUnwrap;
        const CString text = EditorKey(image, "src_GREText");
        CString address, expanded;
        int width = 0, height = 0, fileSize = 0;
        if (GetGreImage(&project, document, style, text, address, expanded, width, height, fileSize)) {
            image->SetAttribute("src", EscapeAttributeAddress(address));
            // On success, alt and title carry the expanded text that GetGreImage returns, not the
            // raw src_GREText.
            image->SetAttribute("alt", EscapeTooltip(expanded));
            image->SetAttribute("title", EscapeTooltip(expanded));
            image->SetAttribute("width", CString::Formatted("%d", width));
            image->SetAttribute("height", CString::Formatted("%d", height));
        } else {
            // Keep the element (the editing view saves what it shows) and its text readable.
            image->SetAttribute("alt", EscapeTooltip(text));
            image->SetAttribute("title", EscapeTooltip(text));
        }
        // The border reset is added only when no style attribute exists, on both the success and
        // the failure path; an existing style is never touched here.
        if (!image->FindAttribute("style"))
            image->AddAttribute(new CXAttribute("style", "border:none"));
        return Visit::kKeep;
    }
    if (kind == "reftypeRes") {
        CCDBResBase* resource = project.FindResource(EditorKey(image, "src_ResID"));
        if (!resource)
            return Visit::kUnwrap;
        CString tooltip;
        // The tooltip is read unescaped from the name attribute's src_GREText property and escaped
        // again. Without that property, alt and title stay as they were.
        CXAttribute* name = image->FindAttribute("name");
        if (name && name->GetStylePropertyUnescaped("src_GREText", tooltip)) {
            image->SetAttribute("alt", EscapeTooltip(tooltip));
            image->SetAttribute("title", EscapeTooltip(tooltip));
        }
        image->SetAttribute("src", EscapeAttributeAddress(project.GetResourceUrlById(resource->GetId())));
        return Visit::kKeep;
    }
    // Icon references set only src. An empty address unwraps the image, whether from a null
    // document, an empty icon id or no matching resource.
    if (kind == "reftypeContentIconNormal" || kind == "reftypeContentIconSmall") {
        CString address = ResourceAddress(project, IconId(document, kind == "reftypeContentIconSmall"));
        if (address.IsEmpty())
            return Visit::kUnwrap;
        image->SetAttribute("src", EscapeAttributeAddress(address));
    }
    return Visit::kKeep;
}

// Kinds are compared case-insensitively here, unlike the exact matches in ResolveImageReference.
// Any failure or unknown kind yields an empty address, which the caller reads as "no background".
CString BackgroundAddress(CCDBProject& project, CCDBBase* document, CXTag* element)
{
    const CString kind = EditorKey(element, "src_REFTYPE");
    if (kind.CompareNoCase("reftypeRes") == 0)
        return ResourceAddress(project, EditorKey(element, "src_ResID"));
    if (kind.CompareNoCase("reftypeGRE") == 0) {
        CCDBGREStyle* style = project.FindGREStyleByReference(EditorKey(element, "src_GREID"));
        CString address, expanded;
        int width = 0, height = 0, fileSize = 0;
        if (style &&
            GetGreImage(&project, document, style, EditorKey(element, "src_GREText"), address, expanded, width,
                        height, fileSize))
            return address;
        return CString();
    }
    if (kind.CompareNoCase("reftypeContentIconNormal") == 0)
        return ResourceAddress(project, IconId(document, false));
    if (kind.CompareNoCase("reftypeContentIconSmall") == 0)
        return ResourceAddress(project, IconId(document, true));
    return CString();
}

void ResolveBackgroundReference(CCDBProject& project, CCDBBase* document, CXTag* element)
{
    const CString& tag = element->GetName();
    // Only table, td and div elements carrying a name attribute are handled; any other element
    // keeps its background style untouched.
    if ((tag != "table" && tag != "td" && tag != "div") || !element->FindAttribute("name"))
        return;
    CString address = BackgroundAddress(project, document, element);
    if (!address.IsEmpty()) {
        CXAttribute* style = StyleAttribute(element);
        style->SetStyleProperty("background-image", "url(" + EscapeAttributeAddress(address) + ")");
        style->SetStyleProperty("background-position", EscapeAttributeText(EditorKey(element, "background-position")));
        style->SetStyleProperty("background-repeat", EscapeAttributeText(EditorKey(element, "background-repeat")));
        return;
    }
    // With no address, the three background properties are removed, and the style attribute itself
    // is dropped if nothing else is left in it.
    if (CXAttribute* style = element->FindAttribute("style")) {
        style->RemoveStyleProperty("background-image");
        style->RemoveStyleProperty("background-position");
        style->RemoveStyleProperty("background-repeat");
        if (style->GetValue().IsEmpty())
            element->RemoveAttribute(style);
    }
}

}  // namespace

bool CREValidator::ConvertImageReferences(CCDBProject& project, CCDBBase* document, CXTag* element)
{
    // Only img tags are resolved; every other tag is kept. The result is true only when the top
    // element itself ends up kept.
    Visit top = WalkConversion(Top(element), [&](CXTag* tag) {
        return tag->GetName() == "img" ? ResolveImageReference(project, document, tag) : Visit::kKeep;
    });
    return top == Visit::kKeep;
}

bool CREValidator::ConvertBackgroundReferences(CCDBProject& project, CCDBBase* document, CXTag* element)
{
    VisitTags(Top(element), [&](CXTag* tag) { ResolveBackgroundReference(project, document, tag); });
    return true;
}
