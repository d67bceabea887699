#pragma once
// Small readers shared by the conversion rules; internal to the render library.
#include <cstdlib>

#include "platform/CString.h"
#include "render/REConversionWalk.h"
#include "render/markup/XTree.h"

namespace re {

inline constexpr const char* kBlanks = " \t\r\n\v\f";

// The declaration `name` of the element's "style" attribute; empty without one.
inline CString StyleDecl(const CXTag* element, const CString& name)
{
    CXAttribute* style = element->FindAttribute("style");
    return style ? style->GetStyleProperty(name) : CString();
}

inline bool HasAttribute(const CXTag* element, const CString& name) { return element->FindAttribute(name) != nullptr; }

// What the C library's atoi reads from the start of the text; 0 for anything else.
inline int LeadingInt(const CString& text)
{
    long value = std::strtol(text.c_str(), nullptr, 10);
    if (value > 0x7FFFFFFFL)
        return 0x7FFFFFFF;
    if (value < -0x7FFFFFFFL)
        return -0x7FFFFFFF;
    return static_cast<int>(value);
}

inline CString Trimmed(CString text)
{
    text.Trim(kBlanks);
    return text;
}

inline CString Lowered(CString text)
{
    text.MakeLower();
    return text;
}

inline bool StartsWithNoCase(const CString& text, const char* prefix)
{
    CString head = text.Left(CString(prefix).GetLength());
    return head.CompareNoCase(prefix) == 0 && head.GetLength() == CString(prefix).GetLength();
}

// The key of the element's name attribute, unescaped; empty without one.
inline CString EditorKey(const CXTag* element, const CString& key)
{
    CXAttribute* name = element->FindAttribute("name");
    return name ? name->GetStylePropertyUnescaped(key) : CString();
}

// True when the element's name attribute reads as keys the editor itself wrote: "key:value;"
// pieces with plain keys and escaped values. Pasted markup that only looks like it is foreign.
bool HasWellFormedKeys(const CXTag* element);
// True for the editor's field code: a name "src_fieldcode:" + placeholder, nothing else.
bool IsFieldCode(const CXTag* element);

// The scheme of an address, in lower case, as a browser reads it from an attribute: character
// references decoded, and blanks, tabs, line breaks and control characters ignored (a browser
// ignores fewer, so nothing it reads as a scheme is missed); empty for an address without one,
// which is relative to the page.
CString AddressScheme(const CString& address);
// Whether an address may become the href of a link: http, https, mailto, ftp, or relative.
bool IsAllowedLinkAddress(const CString& address);

// The name attribute, appended empty when the element has none.
inline CXAttribute* NameAttribute(CXTag* element)
{
    CXAttribute* name = element->FindAttribute("name");
    return name ? name : element->AddAttribute(new CXAttribute("name", CString()));
}

// The style attribute, appended empty at the end when the element has none.
inline CXAttribute* StyleAttribute(CXTag* element)
{
    CXAttribute* style = element->FindAttribute("style");
    return style ? style : element->AddAttribute(new CXAttribute("style", CString()));
}

// From the '#' in `value` up to the next blank or the end; empty when there is no '#'.
CString HashWord(const CString& value);
// The integer right before the first "px": read from the last blank before it, or the start.
int IntegerBeforePx(const CString& value);

// Calls `visit` for `top` and then every element below it in document order (the shared
// conversion walk, for passes that never remove the element they handle).
template <typename Visitor>
void VisitTags(CXTag* top, Visitor&& visit)
{
    WalkConversion(top, [&](CXTag* tag) {
        visit(tag);
        return Visit::kKeep;
    });
}

}  // namespace re
