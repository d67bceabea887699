#include "render/markup/InertScripts.h"

#include <string>
#include <string_view>
#include <vector>

#include "render/markup/XTree.h"
#include "render/markup/XValidator.h"

namespace {

bool IsNameChar(char c)
{
    return c != ' ' && c != '\t' && c != '\r' && c != '\n' && c != '\f' && c != '/' && c != '>' && c != '=' &&
           c != '\0';
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f'; }

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c; }

std::string LowerCopy(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        c = Lower(c);
    return out;
}

// An event handler attribute: "on" and at least one more letter.
bool IsEventAttribute(std::string_view lowerName)
{
    return lowerName.size() > 2 && lowerName.substr(0, 2) == "on";
}

// A name that already carries the parking prefix is parked once more, so that restoring never
// turns an author's own "data-twk-onclick" into a live handler.
bool IsParkedName(std::string_view lowerName)
{
    const std::string_view prefix = kParkedAttributePrefix;
    return lowerName.size() > prefix.size() && lowerName.substr(0, prefix.size()) == prefix;
}

// Copies one start tag beginning at `at` ('<' + name) to `out` with its attributes rewritten;
// returns the position after it and the element's lower-case name.
size_t RewriteStartTag(std::string_view html, size_t at, std::string& out, std::string& name)
{
    size_t i = at + 1;
    while (i < html.size() && IsNameChar(html[i]))
        ++i;
    name = LowerCopy(html.substr(at + 1, i - at - 1));
    out.append(html.substr(at, i - at));
    const bool script = name == "script";
    bool typeParked = false;
    while (i < html.size()) {
        const size_t blankStart = i;
        while (i < html.size() && (IsBlank(html[i]) || html[i] == '/'))
            ++i;
        if (i >= html.size() || html[i] == '>') {
            // The inert type goes last, before the tag's own ending.
            if (script)
                out.append(std::string(" type=\"") + kInertScriptType + "\"");
            out.append(html.substr(blankStart, i - blankStart));
            if (i < html.size())
                out += '>', ++i;
            return i;
        }
        out.append(html.substr(blankStart, i - blankStart));
        const size_t nameStart = i;
        while (i < html.size() && IsNameChar(html[i]))
            ++i;
        if (i == nameStart) {  // a stray '=': copied as it stands
            out += html[i++];
            continue;
        }
        const std::string lowerName = LowerCopy(html.substr(nameStart, i - nameStart));
        if (IsEventAttribute(lowerName) || IsParkedName(lowerName) || (script && lowerName == "type" && !typeParked)) {
            out.append(kParkedAttributePrefix);
            typeParked = typeParked || lowerName == "type";
        }
        out.append(html.substr(nameStart, i - nameStart));
        // The value: blanks, '=', blanks, then a quoted or a bare value.
        size_t j = i;
        while (j < html.size() && IsBlank(html[j]))
            ++j;
        if (j < html.size() && html[j] == '=') {
            ++j;
            while (j < html.size() && IsBlank(html[j]))
                ++j;
            if (j < html.size() && (html[j] == '"' || html[j] == '\'')) {
                const size_t close = html.find(html[j], j + 1);
                j = close == std::string_view::npos ? html.size() : close + 1;
            } else {
                while (j < html.size() && !IsBlank(html[j]) && html[j] != '>')
                    ++j;
            }
            out.append(html.substr(i, j - i));
            i = j;
        }
    }
    if (script)
        out.append(std::string(" type=\"") + kInertScriptType + "\"");
    return i;
}

}  // namespace

void MakeScriptsInert(CString& page)
{
    const std::string_view html = page.view();
    std::string out;
    out.reserve(html.size() + html.size() / 16);
    size_t i = 0;
    while (i < html.size()) {
        const size_t lt = html.find('<', i);
        if (lt == std::string_view::npos) {
            out.append(html.substr(i));
            break;
        }
        out.append(html.substr(i, lt - i));
        i = lt;
        if (html.substr(i, 4) == "<!--") {
            const size_t end = html.find("-->", i + 4);
            const size_t stop = end == std::string_view::npos ? html.size() : end + 3;
            out.append(html.substr(i, stop - i));
            i = stop;
            continue;
        }
        const char next = i + 1 < html.size() ? html[i + 1] : '\0';
        const bool letter = (next >= 'a' && next <= 'z') || (next >= 'A' && next <= 'Z');
        if (!letter) {  // an end tag, a declaration or a '<' that is text
            out += '<';
            ++i;
            continue;
        }
        std::string name;
        i = RewriteStartTag(html, i, out, name);
        if (name == "script" || name == "style") {
            // Raw text up to the end tag: nothing in it is a tag.
            const size_t end = FindRawTextEnd(html, i, name);
            const size_t stop = end == std::string_view::npos ? html.size() : end;
            out.append(html.substr(i, stop - i));
            i = stop;
        }
    }
    page = CString(std::move(out));
}

void RestoreInertScripts(CXTag& root)
{
    const std::string prefix = kParkedAttributePrefix;
    std::vector<CXTag*> pending{&root};
    while (!pending.empty()) {
        CXTag* tag = pending.back();
        pending.pop_back();
        const bool script = LowerCopy(tag->GetName().view()) == "script";
        if (script) {
            // The inert type goes; a parked one takes its place.
            for (int a = 0; a < tag->GetAttributeCount(); ++a) {
                CXAttribute* attribute = tag->GetAttributeAt(a);
                if (LowerCopy(attribute->GetName().view()) == "type" &&
                    attribute->GetValue().CompareNoCase(kInertScriptType) == 0) {
                    tag->RemoveAttributeAt(a);
                    break;
                }
            }
        }
        for (int a = 0; a < tag->GetAttributeCount(); ++a) {
            CXAttribute* attribute = tag->GetAttributeAt(a);
            const std::string lowerName = LowerCopy(attribute->GetName().view());
            if (lowerName.size() <= prefix.size() || lowerName.compare(0, prefix.size(), prefix) != 0)
                continue;
            const std::string original = lowerName.substr(prefix.size());
            if (IsEventAttribute(original) || IsParkedName(original) || (script && original == "type"))
                attribute->SetName(attribute->GetName().Mid(static_cast<int>(prefix.size())));
        }
        for (CXBase* child : tag->Children())
            if (child->IsTag())
                pending.push_back(child->AsTag());
    }
}
