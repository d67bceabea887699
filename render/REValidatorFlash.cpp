// Flash objects: the editor keeps the movie and its parameters as keys; the page gets an object
// with param elements and a script that writes the matching embed element when the page loads.
#include "projectdb/CCDBColor.h"
#include "projectdb/CCDBProject.h"
#include "projectdb/NameUtilities.h"
#include "render/REConversionWalk.h"
#include "render/REHelpers.h"
#include "render/REOutputEscaping.h"
#include "render/REValidator.h"

using namespace re;

namespace {

// IsFlashObject compares against this value ignoring case, and it is written back unchanged on
// each converted object.
const char* const kFlashPlayerClassId = "clsid:D27CDB6E-AE6D-11CF-96B8-444553540000";
// Used as the object's codebase; kPlayerDownloadPage becomes the embed's pluginspage.
const char* const kPlayerInstaller =
    "https://download.macromedia.com/pub/shockwave/cabs/flash/swflash.cab#version=6,0,0,0";
const char* const kPlayerDownloadPage = "https://www.adobe.com/go/getflashplayer";

bool IsFlashObject(const CXTag* element)
{
    return element->GetName() == "object" && element->GetAttribute("classid").CompareNoCase(kFlashPlayerClassId) == 0;
}

// The embed element as the content of a double-quoted script string that document.write gets.
CString EscapeForWrite(const CString& markup)
{
    CString text = markup;
    // Backslashes are doubled first so that those added by the later replacements are not doubled
    // again; a quote becomes \" rather than \\\".
    text.Replace("\\", "\\\\");
    text.Replace("\r", "\\r");
    text.Replace("\n", "\\n");
    text.Replace("\"", "\\\"");
    text.Replace("</", "<\\/");  // no text may end the script block early
    return text;
}

CXTag* AppendParam(CXTag* object, const CString& name, const CString& value)
{
    auto* param = new CXTag("param");
    param->SetSelfClosing(true);
    param->SetAttribute("name", name);
    param->SetAttribute("value", value);
    object->AddChild(param);
    return param;
}

// Returns kKeep for any element that is not a matching object and after a conversion. Returns
// kUnwrap when the object has no name attribute or its src_ResID resolves to no resource URL.
// Every editor key is read into locals before the children and attributes are deleted, because
// EditorKey reads them from the name attribute that DeleteAttributes removes.
Visit ConvertFlashObject(CCDBProject& project, CCDBBase* document, CXTag* object)
{
    if (!IsFlashObject(object))
        return Visit::kKeep;
    if (!object->FindAttribute("name"))
        return Visit::kUnwrap;
    const CString resourceId = EditorKey(object, "src_ResID");
    const CString movie = project.GetResourceUrlById(resourceId);
    if (movie.IsEmpty())
        return Visit::kUnwrap;

    const CString width = object->GetAttribute("width");
    const CString height = object->GetAttribute("height");
    CCDBColor background;
    background.FromRefString(project, EditorKey(object, "src_flash_bgcolor"));
    const CString align = EscapeAttributeText(EditorKey(object, "src_flash_align"));
    // Field codes are replaced with the document's values; the raw result is URL-escaped for the
    // movie address and attribute-escaped for the flashvars param.
    const CString flashVars = project.ReplaceFields(EditorKey(object, "src_flash_flashvars"), document);
    // Values come from stored (possibly pasted) keys: none may end its attribute.
    const struct {
        const char* name;
        CString value;
    } params[] = {
        {"bgcolor", background.ToHexString(&project, document)},
        {"quality", EscapeAttributeText(EditorKey(object, "src_flash_quality"))},
        {"wmode", EscapeAttributeText(EditorKey(object, "src_flash_wmode"))},
        {"scale", EscapeAttributeText(EditorKey(object, "src_flash_scale"))},
        {"salign", EscapeAttributeText(EditorKey(object, "src_flash_salign"))},
        {"flashvars", EscapeAttributeText(flashVars)},
        {"loop", EscapeAttributeText(EditorKey(object, "src_flash_loop"))},
        {"play", EscapeAttributeText(EditorKey(object, "src_flash_play"))},
        {"menu", EscapeAttributeText(EditorKey(object, "src_flash_menu"))},
    };

    object->DeleteChildren();
    object->DeleteAttributes();
    // The embed element is a local that never joins the tree; only its written markup reaches the
    // page, inside the script.
    CXTag embed("embed");
    embed.SetSelfClosing(true);
    object->SetAttribute("codebase", kPlayerInstaller);
    object->SetAttribute("classid", kFlashPlayerClassId);
    object->SetAttribute("width", width);
    object->SetAttribute("height", height);
    if (!align.IsEmpty()) {
        object->SetAttribute("style", "text-align:" + align + ";");
        embed.SetAttribute("style", "text-align:" + align + ";");
    }
    embed.SetAttribute("name", EscapeAttributeText(resourceId));
    embed.SetAttribute("type", "application/x-shockwave-flash");
    embed.SetAttribute("pluginspage", kPlayerDownloadPage);
    embed.SetAttribute("width", width);
    embed.SetAttribute("height", height);

    // Only the movie param carries flashvars as a query; the embed's src stays the bare movie.
    // Example: movie "a.swf" with flashVars "x=1" gives "a.swf?" followed by UrlEscape of "x=1".
    CString movieValue = movie;
    if (!flashVars.IsEmpty())
        movieValue += "?" + UrlEscape(flashVars);
    AppendParam(object, "movie", EscapeAttributeAddress(movieValue));
    embed.SetAttribute("src", EscapeAttributeAddress(movie));
    // An empty value adds neither a param nor an embed attribute, so both follow the table's order
    // with the same gaps.
    for (const auto& param : params) {
        if (param.value.IsEmpty())
            continue;
        AppendParam(object, param.name, param.value);
        embed.SetAttribute(param.name, param.value);
    }

    CString markup;
    embed.Write(markup);
    auto* script = new CXTag("script");
    script->SetAttribute("type", "text/javascript");
    // The comment-prefixed CDATA markers let XML parsers take the script as text while script
    // engines skip those lines.
    script->AddChild(new CXText("\r\n//<![CDATA[\r\ndocument.write(\"" + EscapeForWrite(markup) + "\");\r\n//]]>\r\n"));
    object->AddChild(script);
    return Visit::kKeep;
}

}  // namespace

bool CREValidator::ConvertFlashObjects(CCDBProject& project, CCDBBase* document, CXTag* element)
{
    Visit top = WalkConversion(Top(element),
                               [&](CXTag* tag) { return ConvertFlashObject(project, document, tag); });
    // False when the callback asked for the top element itself to be unwrapped.
    return top == Visit::kKeep;
}
