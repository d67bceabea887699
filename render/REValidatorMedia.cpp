// The conversion rules for Flash movies, images, tables and table cells: the referenced files
// become project resources, presentation moves into editor keys and declarations.
#include <vector>

#include "platform/SplitString.h"
#include "projectdb/CCDBColor.h"
#include "projectdb/CCDBProject.h"
#include "projectdb/CssKeywords.h"
#include "projectdb/NameUtilities.h"
#include "render/REHelpers.h"
#include "render/REValidator.h"

using namespace re;

namespace {

const char* const kFlashClassId = "clsid:D27CDB6E-AE6D-11CF-96B8-444553540000";
const char* const kFlashCodebase =
    "http://download.macromedia.com/pub/shockwave/cabs/flash/swflash.cab#version=6,0,0,0";

// "50%" stays, "100", "100px" and anything else become pixels ("auto" is 0px).
CString LengthWithUnit(const CString& value)
{
    CString v = Trimmed(value);
    int digits = 0;
    while (digits < v.GetLength() && v[digits] >= '0' && v[digits] <= '9')
        ++digits;
    // Example: " 50% " leaves the digits "50" and the rest "%", so the unit is %; for "12.5%" the
    // rest is ".5%", which is not "%", so the unit is px.
    const char* unit = v.Mid(digits).CompareNoCase("%") == 0 ? "%" : "px";
    return CString::Formatted("%d%s", LeadingInt(v), unit);
}

// Only the exact text "0" turns a switch off; an absent param reads as empty and becomes "true".
CString FlashSwitch(CString value) { return value == "0" ? "false" : "true"; }

// The background of a table or cell, read before its attributes are stripped.
struct Background {
    CCDBColor colour;
    // Null unless a url(...) value was imported as a project image; WriteBackground writes the
    // image keys only when it is set.
    CCDBResImage* image = nullptr;
    // Integer code from ParseBackgroundRepeat, 0 when there is no style attribute;
    // FormatBackgroundRepeat turns it back into text.
    int repeat = 0;
    // First and second words of background-position; y stays empty unless there are exactly two
    // words.
    CString x;
    CString y;
};

// Colour precedence: the bgcolor attribute, then the background-color declaration, then the
// background shorthand. A declaration containing '#' gives its hash word; any other is passed
// through ColorNameToHex and dropped unless the result contains '#'.
Background ReadBackground(CREValidator& validator, CCDBProject& project, ImportCache& cache, CXTag* element,
                          const CString& base)
{
    Background result;
    bool hasStyle = HasAttribute(element, "style");
    CString bg = element->GetAttribute("bgcolor");
    if (bg.IsEmpty() && hasStyle) {
        CString v = StyleDecl(element, "background-color");
        if (v.IsEmpty())
            v = StyleDecl(element, "background");
        if (v.Find('#') >= 0) {
            bg = HashWord(v);
        } else {
            bg = validator.ColorNameToHex(v);
            if (bg.Find('#') < 0)
                bg.Empty();
        }
    }
    if (!bg.IsEmpty())
        result.colour = CCDBColor(ParseHexColor(bg));

    CString img = hasStyle ? StyleDecl(element, "background-image") : CString();
    if (img.IsEmpty())
        img = element->GetAttribute("background");
    if (!img.IsEmpty()) {
        img = Trimmed(img);
        // Only a url(...) form is imported, whichever source it came from; a bare address gives no
        // image. Example: "url(a.gif)" has open 0 and close 9, so Mid(4, 5) yields "a.gif";
        // "url()" has close 4 and is skipped.
        int open = img.Find("url(");
        int close = open >= 0 ? img.Find(')', open + 4) : -1;
        if (open >= 0 && close > open + 4)
            result.image = validator.ImportPastedImage(project, cache, img.Mid(open + 4, close - open - 4), base);
    }
    result.repeat = hasStyle ? ParseBackgroundRepeat(StyleDecl(element, "background-repeat")) : 0;
    CString p = hasStyle ? Trimmed(StyleDecl(element, "background-position")) : CString();
    if (!p.IsEmpty()) {
        std::vector<CString> pieces;
        SplitString(pieces, p, " ");
        result.x = pieces.empty() ? CString() : pieces[0];
        if (pieces.size() == 2)
            result.y = pieces[1];
    }
    return result;
}

// The background-color key is written even when no colour was found. The image keys and the
// position are written only with an image, and the position also goes into the style declaration;
// trimming leaves just x when y is empty.
void WriteBackground(const CCDBProject& project, const Background& background, CXAttribute* keys, CXAttribute* style)
{
    keys->SetStylePropertyEscaped("background-color", background.colour.ToRefString(project));
    if (!background.image)
        return;
    CString position = Trimmed(background.x + " " + background.y);
    keys->SetStylePropertyEscaped("src_REFTYPE", "reftypeRes");
    keys->SetStylePropertyEscaped("src_ResID", background.image->GetId());
    keys->SetStylePropertyEscaped("background-repeat", FormatBackgroundRepeat(background.repeat));
    keys->SetStylePropertyEscaped("background-position", position);
    style->SetStyleProperty("background-position", position);
}

// Width or height: the attribute, else the declaration of the same name.
CString SizeOf(const CXTag* element, const char* name)
{
    CString value = element->GetAttribute(name);
    return value.IsEmpty() ? StyleDecl(element, name) : value;
}

// An element that already carries a src_REFTYPE key was converted before, so ConvertTable and
// ConvertCell leave it as it is.
bool IsEditorBackground(const CXTag* element)
{
    return HasWellFormedKeys(element) && !EditorKey(element, "src_REFTYPE").IsEmpty();
}

}  // namespace

// Returns false when there is no movie param or the movie cannot be imported; the element is then
// unchanged. Otherwise the element becomes an object whose presentation lives in the src_flash_
// keys that the renderer's conversion reads back.
bool CREValidator::ConvertFlash(CCDBProject& project, ImportCache& cache, CXTag* element, const CString& base)
{
    CString movie = GetParamValue(element, "movie");
    if (movie.IsEmpty())
        return false;
    // An element with editor keys is left as it is when its resource still exists; otherwise the
    // movie is imported again and only src_ResID is rewritten.
    if (HasWellFormedKeys(element) && !EditorKey(element, "src_ResID").IsEmpty()) {
        if (project.FindResource(EditorKey(element, "src_ResID")))
            return true;
        CCDBResBase* r = ImportPastedResource(project, cache, UrlUnescape(movie), base);
        if (!r)
            return false;
        element->FindAttribute("name")->SetStylePropertyEscaped("src_ResID", r->GetId());
        return true;
    }
    CCDBResBase* r = ImportPastedResource(project, cache, UrlUnescape(movie), base);
    if (!r)
        return false;
    CString width = element->GetAttribute("width");
    CString height = element->GetAttribute("height");
    CString align = element->GetAttribute("align");
    if (align.IsEmpty())
        align = StyleDecl(element, "text-align");
    // A result without a leading '#', such as "ffffff", becomes "#ffffff"; an empty value stays
    // empty.
    CString bgcolor = ColorNameToHex(GetParamValue(element, "bgcolor"));
    if (!bgcolor.IsEmpty() && bgcolor[0] != '#')
        bgcolor = "#" + bgcolor;
    CString quality = Lowered(GetParamValue(element, "quality"));
    CString wmode = Lowered(GetParamValue(element, "wmode"));
    CString scale = Lowered(GetParamValue(element, "scale"));
    CString salign = Lowered(GetParamValue(element, "salign"));
    CString flashvars = Lowered(GetParamValue(element, "flashvars"));
    CString loop = FlashSwitch(GetParamValue(element, "loop"));
    CString play = FlashSwitch(GetParamValue(element, "play"));
    CString menu = FlashSwitch(GetParamValue(element, "menu"));
    // Flashvars fall back to the movie's query. Example: "m.swf?a=1" has query 5 and length 9, so
    // "a=1" is taken; in "m.swf?" the '?' is the last character and nothing is taken.
    int query = movie.Find('?');
    if (flashvars.IsEmpty() && query >= 0 && query < movie.GetLength() - 1)
        flashvars = movie.Mid(query + 1);

    // Every value is read above because the strip and DeleteChildren remove the attributes and
    // param children it came from.
    StripAttributes(element);
    element->DeleteChildren();
    // A foreign name attribute that survived the strip takes the keys, so that they are the
    // ones the editor finds.
    CXAttribute* keys = NameAttribute(element);
    // Clearing the value drops whatever the attribute held, so only the keys written below remain.
    keys->SetValue(CString());
    keys->SetStylePropertyEscaped("src_ResID", r->GetId());
    keys->SetStylePropertyEscaped("src_flash_bgcolor", "F{" + bgcolor + "}");
    keys->SetStylePropertyEscaped("src_flash_quality", quality);
    keys->SetStylePropertyEscaped("src_flash_wmode", wmode);
    keys->SetStylePropertyEscaped("src_flash_align", align);
    keys->SetStylePropertyEscaped("src_flash_scale", scale);
    keys->SetStylePropertyEscaped("src_flash_salign", salign);
    keys->SetStylePropertyEscaped("src_flash_loop", loop);
    keys->SetStylePropertyEscaped("src_flash_play", play);
    keys->SetStylePropertyEscaped("src_flash_menu", menu);
    keys->SetStylePropertyEscaped("src_flash_flashvars", flashvars);
    element->SetAttribute("width", width);
    element->SetAttribute("height", height);
    element->SetAttribute("classid", kFlashClassId);
    element->SetAttribute("codebase", kFlashCodebase);
    if (!align.IsEmpty())
        element->SetAttribute("align", align);
    return true;
}

// Keyed elements that refer to anything but a resource, or to a resource that exists, are left as
// they are; a missing resource is imported again from src and only src_ResID changes. Otherwise
// false means there is no src or the import failed, and the element is unchanged.
bool CREValidator::ConvertImage(CCDBProject& project, ImportCache& cache, CXTag* element, const CString& base)
{
    if (HasWellFormedKeys(element) && !EditorKey(element, "src_REFTYPE").IsEmpty()) {
        if (EditorKey(element, "src_REFTYPE") != "reftypeRes" || project.FindResource(EditorKey(element, "src_ResID")))
            return true;
        CString src = element->GetAttribute("src");
        CCDBResImage* image = src.IsEmpty() ? nullptr : ImportPastedImage(project, cache, src, base);
        if (!image)
            return false;
        element->FindAttribute("name")->SetStylePropertyEscaped("src_ResID", image->GetId());
        return true;
    }
    CString src = element->GetAttribute("src");
    CCDBResImage* image = src.IsEmpty() ? nullptr : ImportPastedImage(project, cache, src, base);
    if (!image)
        return false;
    bool hasStyle = HasAttribute(element, "style");
    // The same text becomes alt, title, the image's tooltip and, when not empty, the resource's
    // name.
    CString alt = element->GetAttribute("alt");
    if (alt.IsEmpty())
        alt = element->GetAttribute("title");
    // A size missing from both attribute and declaration falls back to the imported image's own
    // size.
    CString width = SizeOf(element, "width");
    if (width.IsEmpty())
        width.Format("%d", image->m_width);
    CString height = SizeOf(element, "height");
    if (height.IsEmpty())
        height.Format("%d", image->m_height);
    CString align = Lowered(element->GetAttribute("align"));
    // Only align="left" or "right" survives a style attribute; any other value is replaced by the
    // float declaration.
    if (hasStyle && align != "left" && align != "right")
        align = StyleDecl(element, "float");

    // Width precedence: the border attribute, then the first non-empty of the five border
    // shorthands when it contains px, then border-width. Colour precedence: bordercolor when its
    // converted value has '#' (else #000000), then a '#' word in the shorthand, then border-color.
    int borderWidth = LeadingInt(element->GetAttribute("border"));
    CString borderColour = ColorNameToHex(element->GetAttribute("bordercolor"));
    if (borderColour.Find('#') < 0)
        borderColour = "#000000";
    // vspace fills top and bottom and hspace fills left and right. A per-side margin declaration
    // overrides its side, and the margin shorthand, read last, overrides all four with the one
    // value LeadingInt takes from it.
    int margins[4] = {0, 0, 0, 0};  // top, bottom, left, right
    margins[0] = margins[1] = LeadingInt(element->GetAttribute("vspace"));
    margins[2] = margins[3] = LeadingInt(element->GetAttribute("hspace"));
    if (hasStyle) {
        CString b;
        for (const char* side : {"border", "border-top", "border-bottom", "border-left", "border-right"}) {
            b = Trimmed(StyleDecl(element, side));
            if (!b.IsEmpty())
                break;
        }
        if (!b.IsEmpty()) {
            if (b.Find("px") >= 0)
                borderWidth = IntegerBeforePx(b);
            int hash = b.Find('#');
            if (hash >= 0) {
                // The colour is the word containing '#'. Example: "1px solid #ff0000" has hash 10
                // and the last blank before it at 9, so start is 10, and with no later blank
                // Mid(10) gives "#ff0000".
                int start = b.Left(hash).ReverseFind(' ') + 1;
                int end = b.Find(' ', hash);
                borderColour = end < 0 ? b.Mid(start) : b.Mid(start, end - start);
            }
        }
        CString bw = Trimmed(StyleDecl(element, "border-width"));
        if (!bw.IsEmpty())
            borderWidth = LeadingInt(bw);
        CString bc = Trimmed(StyleDecl(element, "border-color"));
        if (!bc.IsEmpty())
            borderColour = ColorNameToHex(bc);
        static const char* const kSides[] = {"margin-top", "margin-bottom", "margin-left", "margin-right"};
        for (int i = 0; i < 4; ++i) {
            CString m = StyleDecl(element, kSides[i]);
            if (!m.IsEmpty())
                margins[i] = LeadingInt(m);
        }
        CString all = StyleDecl(element, "margin");
        if (!all.IsEmpty())
            margins[0] = margins[1] = margins[2] = margins[3] = LeadingInt(all);
    }

    StripAttributes(element);
    image->SetToolTip(alt);
    if (!alt.IsEmpty())
        image->SetName(alt);
    element->AddAttribute(new CXAttribute("alt", alt));
    element->AddAttribute(new CXAttribute("title", alt));
    element->AddAttribute(new CXAttribute("width", width));
    element->AddAttribute(new CXAttribute("height", height));
    CXAttribute* style = element->AddAttribute(new CXAttribute("style", CString()));
    if (!align.IsEmpty())
        style->SetStyleProperty("float", align);
    CXAttribute* keys = NameAttribute(element);
    keys->SetStylePropertyEscaped("src_REFTYPE", "reftypeRes");
    keys->SetStylePropertyEscaped("src_ResID", image->GetId());
    keys->SetStylePropertyEscaped("src_GREText", alt);
    CString border;
    // The border is written as "colour-reference widthpx solid", both as an editor key and as the
    // style declaration.
    border.Format("%s %dpx solid", CCDBColor(ParseHexColor(borderColour)).ToRefString(project).c_str(), borderWidth);
    keys->SetStylePropertyEscaped("border", border);
    style->SetStyleProperty("border", border);
    // Margins are written only when some side is positive, and four equal sides collapse into one
    // shorthand. Example: 4,4,4,4 gives margin:4px, while 2,2,5,5 gives four declarations.
    if (margins[0] > 0 || margins[1] > 0 || margins[2] > 0 || margins[3] > 0) {
        if (margins[0] == margins[1] && margins[1] == margins[2] && margins[2] == margins[3]) {
            style->SetStyleProperty("margin", CString::Formatted("%dpx", margins[0]));
        } else {
            static const char* const kSides[] = {"margin-top", "margin-bottom", "margin-left", "margin-right"};
            for (int i = 0; i < 4; ++i)
                style->SetStyleProperty(kSides[i], CString::Formatted("%dpx", margins[i]));
        }
    }
    return true;
}

// A table keyed before is left as it is. The border width follows the attribute, then a px
// shorthand, then border-width. The src_border key built from it is the three-word value that
// ApplyCellBorder splits, with the width in its second word.
bool CREValidator::ConvertTable(CCDBProject& project, ImportCache& cache, CXTag* element, const CString& base)
{
    if (IsEditorBackground(element))
        return true;
    CString width = SizeOf(element, "width");
    CString height = SizeOf(element, "height");
    int border = LeadingInt(element->GetAttribute("border"));
    if (HasAttribute(element, "style")) {
        CString b = Trimmed(StyleDecl(element, "border"));
        if (b.Find("px") >= 0)
            border = IntegerBeforePx(b);
        CString bw = Trimmed(StyleDecl(element, "border-width"));
        if (!bw.IsEmpty())
            border = LeadingInt(bw);
    }
    int cellpadding = LeadingInt(element->GetAttribute("cellpadding"));
    int cellspacing = LeadingInt(element->GetAttribute("cellspacing"));
    Background background = ReadBackground(*this, project, cache, element, base);

    StripAttributes(element);
    CXAttribute* keys = NameAttribute(element);
    CXAttribute* style = element->AddAttribute(new CXAttribute("style", CString()));
    if (!width.IsEmpty())
        style->SetStyleProperty("width", LengthWithUnit(width));
    if (!height.IsEmpty())
        style->SetStyleProperty("height", LengthWithUnit(height));
    keys->SetStylePropertyEscaped("src_border", CString::Formatted("P{4} %dpx solid", border));
    // cellpadding and cellspacing are always written, 0 when absent, so ApplyCellBorder finds a
    // non-empty cellspacing on a table this method wrote.
    element->AddAttribute(new CXAttribute("cellpadding", CString::Formatted("%d", cellpadding)));
    element->AddAttribute(new CXAttribute("cellspacing", CString::Formatted("%d", cellspacing)));
    WriteBackground(project, background, keys, style);
    return true;
}

bool CREValidator::ConvertCell(CCDBProject& project, ImportCache& cache, CXTag* element, const CString& base)
{
    if (IsEditorBackground(element))
        return true;
    CString width = SizeOf(element, "width");
    CString height = SizeOf(element, "height");
    CString align = element->GetAttribute("align");
    if (align.IsEmpty())
        align = StyleDecl(element, "text-align");
    CString valign = element->GetAttribute("valign");
    if (valign.IsEmpty())
        valign = StyleDecl(element, "vertical-align");
    // nowrap comes from the attribute or, with a style attribute, from the white-space
    // declaration; either way the written value is nowrap.
    CString nowrap = HasAttribute(element, "nowrap") ? CString("nowrap") : CString();
    if (nowrap.IsEmpty() && HasAttribute(element, "style"))
        nowrap = StyleDecl(element, "white-space");
    // A span is written only when above 1, so a missing attribute or colspan="1" leaves none.
    int colspan = LeadingInt(element->GetAttribute("colspan"));
    int rowspan = LeadingInt(element->GetAttribute("rowspan"));
    Background background = ReadBackground(*this, project, cache, element, base);

    StripAttributes(element);
    CXAttribute* keys = NameAttribute(element);
    CXAttribute* style = element->AddAttribute(new CXAttribute("style", CString()));
    if (!width.IsEmpty())
        style->SetStyleProperty("width", LengthWithUnit(width));
    if (!height.IsEmpty())
        style->SetStyleProperty("height", LengthWithUnit(height));
    // Alignment values are lowercased, so "Center" from an attribute becomes text-align:center.
    if (!align.IsEmpty())
        style->SetStyleProperty("text-align", Lowered(align));
    if (!valign.IsEmpty())
        style->SetStyleProperty("vertical-align", Lowered(valign));
    if (!nowrap.IsEmpty())
        style->SetStyleProperty("white-space", "nowrap");
    if (colspan > 1)
        element->AddAttribute(new CXAttribute("colspan", CString::Formatted("%d", colspan)));
    if (rowspan > 1)
        element->AddAttribute(new CXAttribute("rowspan", CString::Formatted("%d", rowspan)));
    WriteBackground(project, background, keys, style);
    return true;
}
