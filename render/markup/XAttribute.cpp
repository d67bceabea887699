// Attribute values that are lists of name:value; declarations.
#include "platform/SplitString.h"
#include "projectdb/NameUtilities.h"
#include "render/markup/XTree.h"

namespace {

// One piece of a ';'-separated list. For a piece with no ':', hasColon is false, the whole text is
// the name and the value stays empty.
struct Declaration {
    CString name;
    CString value;
    bool hasColon = false;
};

// Splits on ';' and skips empty pieces. Only the first ':' splits name from value, so "background:
// url(a:b)" has the name "background" and the value " url(a:b)". Names are trimmed, but values
// keep their spaces.
std::vector<Declaration> SplitDeclarations(const CString& text)
{
    std::vector<CString> pieces;
    SplitString(pieces, text, ";");
    std::vector<Declaration> list;
    list.reserve(pieces.size());
    for (const CString& piece : pieces) {
        if (piece.IsEmpty())
            continue;
        Declaration d;
        int colon = piece.Find(':');
        d.hasColon = colon >= 0;
        d.name = d.hasColon ? piece.Left(colon) : piece;
        d.name.Trim(" \t\n\v\f\r");
        if (d.hasColon)
            d.value = piece.Mid(colon + 1);
        list.push_back(std::move(d));
    }
    return list;
}

// Every declaration is written as "name:value;", so a colon-less "margin" comes back as
// "margin:;". An empty list gives an empty string.
CString JoinDeclarations(const std::vector<Declaration>& list)
{
    CString out;
    for (const Declaration& d : list)
        out += d.name + ":" + d.value + ";";
    return out;
}

// An empty prefix matches every name. A prefix longer than the text never matches, because substr
// stops at the text's end.
bool StartsWith(const CString& text, const CString& prefix)
{
    return text.view().substr(0, static_cast<size_t>(prefix.GetLength())) == prefix.view();
}

}  // namespace

// Matches the name exactly and with letter case, taking the first match. The value is returned
// untrimmed, so "color: red" yields " red". When the name is absent, the result is false and out
// is empty.
bool CXAttribute::GetStyleProperty(const CString& name, CString& out) const
{
    out.Empty();
    for (const Declaration& d : SplitDeclarations(m_value)) {
        if (d.name == name) {
            out = d.value;
            return true;
        }
    }
    return false;
}

CString CXAttribute::GetStyleProperty(const CString& name) const
{
    CString value;
    GetStyleProperty(name, value);
    return value;
}

// Every declaration with this name takes the value; if there is none, a new one goes first. The
// whole value is rebuilt, so empty pieces vanish and colon-less pieces gain ':'.
void CXAttribute::SetStyleProperty(const CString& name, const CString& value)
{
    std::vector<Declaration> list = SplitDeclarations(m_value);
    bool found = false;
    for (Declaration& d : list) {
        if (d.name == name) {
            d.value = value;
            found = true;
        }
    }
    CString rebuilt = JoinDeclarations(list);
    m_value = found ? rebuilt : name + ":" + value + ";" + rebuilt;
}

void CXAttribute::RemoveStyleProperty(const CString& name)
{
    std::vector<Declaration> list = SplitDeclarations(m_value);
    // Removes every declaration of that name, not just the first one.
    std::erase_if(list, [&](const Declaration& d) { return d.name == name; });
    m_value = JoinDeclarations(list);
}

void CXAttribute::RemoveStylePropertiesWithPrefix(const CString& prefix)
{
    std::vector<Declaration> list = SplitDeclarations(m_value);
    std::erase_if(list, [&](const Declaration& d) { return StartsWith(d.name, prefix); });
    m_value = JoinDeclarations(list);
}

bool CXAttribute::GetStylePropertyUnescaped(const CString& name, CString& out) const
{
    // The value is unescaped even when nothing was found; then the input is empty.
    bool found = GetStyleProperty(name, out);
    out = UnescapeName(out);
    return found;
}

CString CXAttribute::GetStylePropertyUnescaped(const CString& name) const
{
    CString value;
    GetStylePropertyUnescaped(name, value);
    return value;
}

void CXAttribute::SetStylePropertyEscaped(const CString& name, const CString& value)
{
    SetStyleProperty(name, EscapeName(value));
}

// Each declaration becomes one attribute, in list order, with its untrimmed value.
std::vector<CXAttribute> ParseStyleList(const CString& text)
{
    std::vector<CXAttribute> list;
    for (const Declaration& d : SplitDeclarations(text))
        list.emplace_back(d.name, d.value);
    return list;
}
