#include "render/markup/XValidator.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <unordered_map>

#include "platform/Cp1252.h"

namespace {

enum : unsigned char { kSpace = 1, kNameChar = 2, kTokenEnd = 4 };

struct CharClasses {
    unsigned char table[256] = {};
    CharClasses()
    {
        for (unsigned char c : std::string_view(" \t\n\r"))
            table[c] |= kSpace | kTokenEnd;
        table[static_cast<unsigned char>('/')] |= kTokenEnd;
        table[static_cast<unsigned char>('>')] |= kTokenEnd;
        for (int c = 'A'; c <= 'Z'; ++c)
            table[c] |= kNameChar;
        for (int c = 'a'; c <= 'z'; ++c)
            table[c] |= kNameChar;
        for (int c = '0'; c <= '9'; ++c)
            table[c] |= kNameChar;
        for (unsigned char c : std::string_view("_-!?:[]"))
            table[c] |= kNameChar;
    }
};

const CharClasses kClasses;

inline bool Is(char c, unsigned char what) { return kClasses.table[static_cast<unsigned char>(c)] & what; }

CString Lowered(const char* begin, size_t length)
{
    std::string text(begin, length);
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c + ('a' - 'A'));
        else if (static_cast<unsigned char>(c) >= 0x80)
            c = cp1252::ToLower(c);
    return CString(std::move(text));
}

// A style value in lower case, except inside url(...) and quotes: file names keep their case.
CString LoweredStyle(const CString& value)
{
    std::string text = value.str();
    size_t i = 0;
    while (i < text.size()) {
        char c = text[i];
        if (c == '\'' || c == '"') {
            size_t close = text.find(c, i + 1);
            i = close == std::string::npos ? text.size() : close + 1;
            continue;
        }
        if (Lowered(text.data() + i, std::min<size_t>(4, text.size() - i)) == "url(") {
            text.replace(i, 4, "url(");
            size_t close = text.find(')', i + 4);
            i = close == std::string::npos ? text.size() : close + 1;
            continue;
        }
        text[i] = Lowered(&c, 1)[0];
        ++i;
    }
    return CString(std::move(text));
}

// Elements closed implicitly by an end tag of another name; a later end tag of their own name is
// consumed silently. Kept per name, oldest first, since only the first of a name is ever asked for.
class ClosedElements {
public:
    void Add(CXTag* tag) { m_byName[tag->GetName().str()].items.push_back(tag); }
    CXTag* TakeFirst(const std::string& name)
    {
        auto it = m_byName.find(name);
        if (it == m_byName.end() || it->second.head == it->second.items.size())
            return nullptr;
        return it->second.items[it->second.head++];
    }

private:
    struct Queue {
        std::vector<CXTag*> items;
        size_t head = 0;
    };
    std::unordered_map<std::string, Queue> m_byName;
};

class Parser {
public:
    Parser(const CString& text, CXTag& root) : m_text(text.GetString()), m_size(static_cast<size_t>(text.GetLength()))
    {
        m_open.push_back(&root);
    }

    void Run(size_t start)
    {
        m_pos = start;
        while (Step()) {
        }
    }

private:
    [[noreturn]] void Fail(const char* message, size_t at) const { Fail(CString(message), at); }
    [[noreturn]] void Fail(const CString& message, size_t at) const
    {
        CXError error;
        error.message = message;
        error.line = 1 + static_cast<int>(std::count(m_text, m_text + std::min(at, m_size), '\r'));
        throw error;
    }

    CXTag* Top() const { return m_open.back(); }
    bool AtRoot() const { return m_open.size() == 1; }

    void AddText(size_t from, size_t to) { Top()->AddChild(new CXText(CString(m_text + from, static_cast<int>(to - from)))); }

    size_t SkipSpace(size_t p) const
    {
        while (p < m_size && Is(m_text[p], kSpace))
            ++p;
        return p;
    }
    size_t RunOf(size_t p, unsigned char what, bool member) const
    {
        while (p < m_size && (Is(m_text[p], what) == member))
            ++p;
        return p;
    }
    size_t Find(const char* needle, size_t from) const
    {
        std::string_view all(m_text, m_size);
        size_t at = all.find(needle, from);
        return at;
    }

    // Elements above `keep` on the open stack were closed implicitly, innermost first: each is
    // left empty and marked self-closing, and its content follows it as siblings. Since every open
    // element is the last child of the one below, appending the children level by level into
    // `keep` gives that order in one pass.
    void CloseImplicitlyAbove(size_t keep)
    {
        CXTag* target = m_open[keep];
        for (size_t i = keep + 1; i < m_open.size(); ++i) {
            auto& children = m_open[i]->Children();
            target->Children().insert(target->Children().end(), children.begin(), children.end());
            children.clear();
            m_open[i]->SetSelfClosing(true);
        }
        m_open.resize(keep + 1);
    }

    // Skips a consumed end tag up to and including its '>'.
    void SkipEndTag()
    {
        size_t gt = std::string_view(m_text, m_size).find('>', m_pos);
        if (gt == std::string_view::npos)
            Fail("Missing >.", m_size);
        m_pos = gt + 1;
    }

    // An end tag that the innermost open element hands back to the elements below it.
    void HandBack()
    {
        size_t nameStart = m_pos + 2;
        size_t nameEnd = RunOf(nameStart, kNameChar, true);
        if (nameEnd == nameStart)
            Fail("Invalid end tag (invalid name).", nameStart);
        if (nameEnd >= m_size || m_text[nameEnd] != '>')
            Fail("Invalid end tag (missing '>').", nameEnd);
        CString name = Lowered(m_text + nameStart, nameEnd - nameStart);
        for (size_t level = m_open.size() - 1; level > 0; --level) {
            CXTag* element = m_open[level];
            if (element->GetName() == name) {
                CloseImplicitlyAbove(level);
                element->SetEndTagSeen(true);
                m_open.pop_back();
                m_pos = nameEnd + 1;
                return;
            }
            m_closed.Add(element);
        }
        // Nothing open matched: everything is closed up to the root, which sees the tag again.
        CloseImplicitlyAbove(0);
    }

    bool Step()
    {
        const size_t lt = m_pos < m_size ? std::string_view(m_text, m_size).find('<', m_pos) : std::string_view::npos;
        if (lt == std::string_view::npos) {
            if (m_pos < m_size)
                AddText(m_pos, m_size);
            m_pos = m_size;
            CloseImplicitlyAbove(0);
            return false;
        }
        if (lt > m_pos)
            AddText(m_pos, lt);
        m_pos = lt;
        if (m_pos + 1 < m_size && m_text[m_pos + 1] == '/') {
            EndTag();
            return true;
        }
        size_t tokenEnd = RunOf(m_pos + 1, kTokenEnd, false);
        if (tokenEnd == m_pos + 1)
            Fail("Invalid or missing tag name.", m_pos + 1);
        std::string_view token(m_text + m_pos + 1, tokenEnd - m_pos - 1);
        if (token.starts_with("!--")) {
            Verbatim("-->", "Can't find end of comment");
        } else if (token.starts_with("![CDATA[")) {
            Verbatim("]]>", "Can't find end of cdata");
        } else {
            StartTag(tokenEnd);
        }
        return true;
    }

    void Verbatim(const char* end, const char* message)
    {
        size_t at = Find(end, m_pos + 1);
        if (at == std::string_view::npos)
            Fail(message, m_size);
        size_t stop = at + std::strlen(end);
        AddText(m_pos, stop);
        m_pos = stop;
    }

    void EndTag()
    {
        size_t nameStart = m_pos + 2;
        size_t nameEnd = RunOf(nameStart, kTokenEnd, false);
        if (nameEnd == nameStart)
            Fail("Invalid or missing tag name.", nameStart);
        CString name = Lowered(m_text + nameStart, nameEnd - nameStart);
        if (!AtRoot() && Top()->GetName() == name) {
            HandBack();
            return;
        }
        if (CXTag* closed = m_closed.TakeFirst(name.str())) {
            closed->SetEndTagSeen(true);
            SkipEndTag();
            return;
        }
        if (!AtRoot()) {
            HandBack();
            return;
        }
        SkipEndTag();  // stray at the top level
    }

    void StartTag(size_t tokenEnd)
    {
        CXTag* tag = new CXTag(Lowered(m_text + m_pos + 1, tokenEnd - m_pos - 1));
        Top()->AddChild(tag);
        size_t p = tokenEnd;
        for (;;) {
            p = SkipSpace(p);
            if (p >= m_size)
                Fail("End of data. No matching tag.", m_size);
            if (m_text[p] == '>') {
                ++p;
                break;
            }
            if (m_text[p] == '/' && p + 1 < m_size && m_text[p + 1] == '>') {
                p += 2;
                tag->SetSelfClosing(true);
                break;
            }
            size_t nameEnd = RunOf(p, kNameChar, true);
            if (nameEnd == p)
                Fail("Invalid or missing attribute name. [" + tag->GetName() + "]", p);
            CString name = Lowered(m_text + p, nameEnd - p);
            p = SkipSpace(nameEnd);
            CString value = name;
            if (p < m_size && m_text[p] == '=') {
                p = SkipSpace(p + 1);
                size_t valueStart, valueEnd;
                if (p < m_size && (m_text[p] == '"' || m_text[p] == '\'')) {
                    valueStart = p + 1;
                    const char* close = static_cast<const char*>(std::memchr(m_text + valueStart, m_text[p], m_size - valueStart));
                    valueEnd = close ? static_cast<size_t>(close - m_text) : m_size;
                    p = close ? valueEnd + 1 : m_size;
                } else {
                    valueStart = p;
                    while (p < m_size && !Is(m_text[p], kSpace) && m_text[p] != '>' &&
                           !(m_text[p] == '/' && p + 1 < m_size && m_text[p + 1] == '>'))
                        ++p;
                    valueEnd = p;
                }
                value = CString(m_text + valueStart, static_cast<int>(valueEnd - valueStart));
                // Values are written back between double quotes: a quote inside one, from a
                // single-quoted or an unquoted value, must not end it there.
                if (name == "style")
                    value = LoweredStyle(value);
                if (value.Find('"') >= 0)
                    value.Replace("\"", "&quot;");
            }
            tag->AddAttribute(new CXAttribute(name, value));
        }
        m_pos = p;
        if (!tag->IsSelfClosing())
            m_open.push_back(tag);
    }

    const char* m_text;
    size_t m_size;
    size_t m_pos = 0;
    std::vector<CXTag*> m_open;  // the root first, the innermost open element last
    ClosedElements m_closed;
};

// Where "<html" starts, without regard to case; npos when nowhere.
size_t FindHtmlStart(const CString& text)
{
    std::string_view all = text.view();
    for (size_t at = all.find('<'); at != std::string_view::npos; at = all.find('<', at + 1)) {
        if (all.size() - at < 5)
            break;
        if (Lowered(all.data() + at + 1, 4) == "html")
            return at;
    }
    return std::string_view::npos;
}

}  // namespace

bool CXValidator::Validate(const CString& text)
{
    m_root.DeleteAttributes();
    m_root.DeleteChildren();
    if (text.IsEmpty())
        return false;
    size_t start = 0;
    size_t html = FindHtmlStart(text);
    if (html != std::string_view::npos && html > 0) {
        // Whatever stands before the html element (a document type declaration) stays verbatim.
        m_root.AddChild(new CXText(text.Left(static_cast<int>(html))));
        start = html;
    }
    Parser(text, m_root).Run(start);
    RepairBlocks(m_root);
    RemoveEmptyBlocks(m_root);
    return true;
}

bool CXValidator::GetHTML(CString& out)
{
    return m_root.Write(out);
}
