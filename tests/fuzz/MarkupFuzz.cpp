// The tag parser on any input: no crash or hang; a tree that parses writes markup that parses
// again to the same markup; the texts of the tree are the input's text runs outside tags (with
// the raw text of scripts and styles), in order.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "render/markup/XValidator.h"

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

bool IsNameChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           std::string_view("_-!?:[]").find(c) != std::string_view::npos;
}

bool StartsTag(const std::string& s, size_t lt)
{
    char next = lt + 1 < s.size() ? s[lt + 1] : '\0';
    return (next >= 'a' && next <= 'z') || (next >= 'A' && next <= 'Z') || next == '/' || next == '!' || next == '?';
}

// The text runs outside tags of markup that parses, read with a scanner of its own: a '<' that
// starts no tag is text, and so is the content of script and style (where its end lies is the
// parser's own rule, FindRawTextEnd).
std::string TextRuns(const std::string& s)
{
    std::string out;
    size_t p = 0;
    std::string lower(s);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c + 32);
    // What stands before an html element that only comments, CDATA sections and declarations
    // precede is one text.
    size_t html = std::string::npos;
    for (size_t at = lower.find('<'); at != std::string::npos; at = lower.find('<', at + 1)) {
        if (lower.compare(at, 4, "<!--") == 0 || lower.compare(at, 9, "<![cdata[") == 0) {
            size_t end = lower.find(lower[at + 2] == '-' ? "-->" : "]]>", at + 1);
            if (end == std::string::npos)
                break;
            at = end + 2;
        } else if (lower.compare(at, 5, "<html") == 0) {
            html = at;
            break;
        } else if (at + 1 < lower.size() && lower[at + 1] >= 'a' && lower[at + 1] <= 'z') {
            break;
        }
    }
    if (html != std::string::npos && html > 0) {
        out.append(s.substr(0, html));
        p = html;
    }
    while (p < s.size()) {
        size_t lt = s.find('<', p);
        while (lt != std::string::npos && !StartsTag(s, lt))
            lt = s.find('<', lt + 1);
        if (lt == std::string::npos) {
            out.append(s.substr(p));
            break;
        }
        out.append(s.substr(p, lt - p));
        p = lt + 1;
        if (s[p] == '/') {
            p = s.find('>', p) + 1;
            continue;
        }
        std::string_view rest = std::string_view(s).substr(p);
        for (std::string_view open : {"!--", "![CDATA["}) {
            if (rest.starts_with(open)) {
                std::string_view close = open == "!--" ? "-->" : "]]>";
                size_t end = s.find(close, p) + close.size();
                out.append(s.substr(lt, end - lt));
                p = end;
                break;
            }
        }
        if (p != lt + 1)
            continue;
        while (p < s.size() && !IsSpace(s[p]) && s[p] != '/' && s[p] != '>')
            ++p;
        const std::string name = lower.substr(lt + 1, p - lt - 1);
        bool selfClosing = false;
        for (;;) {
            while (IsSpace(s[p]))
                ++p;
            if (s[p] == '>') {
                ++p;
                break;
            }
            if (s[p] == '/' && s[p + 1] == '>') {
                p += 2;
                selfClosing = true;
                break;
            }
            while (IsNameChar(s[p]))
                ++p;
            while (IsSpace(s[p]))
                ++p;
            if (s[p] != '=')
                continue;
            ++p;
            while (IsSpace(s[p]))
                ++p;
            if (s[p] == '"' || s[p] == '\'') {
                p = s.find(s[p], p + 1) + 1;
                continue;
            }
            while (p < s.size() && !IsSpace(s[p]) && s[p] != '>' && !(s[p] == '/' && s[p + 1] == '>'))
                ++p;
        }
        if (selfClosing || (name != "script" && name != "style"))
            continue;
        size_t end = FindRawTextEnd(s, p, name);
        out.append(s.substr(p, end == std::string::npos ? std::string::npos : end - p));
        if (end != std::string::npos && s[end + 1] != '/') {
            p = end;  // a nested script that never ends starts here
            continue;
        }
        size_t gt = end == std::string::npos ? std::string::npos : s.find('>', end);
        p = gt == std::string::npos ? s.size() : gt + 1;
    }
    return out;
}

std::string TreeTexts(const CXTag& root)
{
    CString all;
    std::vector<const CXBase*> pending{&root};
    while (!pending.empty()) {
        const CXBase* node = pending.back();
        pending.pop_back();
        if (const CXTag* tag = node->AsTag()) {
            for (int i = tag->GetChildCount(); i-- > 0;)
                pending.push_back(tag->GetChild(i));
        } else {
            all += static_cast<const CXText*>(node)->GetText();
        }
    }
    return all.str();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string input(reinterpret_cast<const char*>(data), size);
    CXValidator first;
    try {
        if (!first.Validate(CString(input)))
            return 0;
    } catch (const CXError&) {
        return 0;
    }
    CString written;
    first.GetHTML(written);
    std::string texts = TreeTexts(first.GetRoot());
    if (texts != TextRuns(input))
        abort();
    CXValidator second;
    try {
        second.Validate(written);
    } catch (const CXError&) {
        abort();  // written markup must parse
    }
    CString rewritten;
    second.GetHTML(rewritten);
    // A '<' that ended a text right before another text is written as a reference, so that the
    // two do not form a tag; the texts read back hold the reference.
    CString expected(texts), reread(TreeTexts(second.GetRoot()));
    expected.Replace("&lt;", "<");
    reread.Replace("&lt;", "<");
    if (rewritten != written || reread != expected)
        abort();
    return 0;
}
