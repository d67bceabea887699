#include "render/markup/XValidator.h"

#include <algorithm>
#include <cstdint>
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

// A style value in lower case, except inside url(...) and quotes: file names keep their case. A
// double quote counts in either of its forms, '"' or "&quot;" (as it is written back), so that
// the value reads back the same.
CString LoweredStyle(const CString& value)
{
    std::string text = value.str();
    auto doubleQuoteAt = [&](size_t at) -> size_t {
        if (text[at] == '"')
            return 1;
        return text.compare(at, 6, "&quot;") == 0 ? 6 : 0;
    };
    size_t i = 0;
    while (i < text.size()) {
        char c = text[i];
        if (c == '\'') {
            size_t close = text.find(c, i + 1);
            i = close == std::string::npos ? text.size() : close + 1;
            continue;
        }
        if (size_t open = doubleQuoteAt(i)) {
            i += open;
            while (i < text.size() && doubleQuoteAt(i) == 0)
                ++i;
            if (i < text.size())
                i += doubleQuoteAt(i);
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

// A name of up to eight bytes as one number, so that a set of names is one switch; 0 for any
// other name.
constexpr uint64_t PackName(std::string_view name)
{
    if (name.size() > 8)
        return 0;
    uint64_t packed = 0;
    for (size_t i = 0; i < name.size(); ++i) {
        if (name[i] == 0)
            return 0;
        packed |= static_cast<uint64_t>(static_cast<unsigned char>(name[i])) << (8 * i);
    }
    return packed;
}

// Start tags that end an open paragraph, as in HTML: a paragraph and the blocks it cannot hold.
bool EndsParagraph(std::string_view name)
{
    switch (PackName(name)) {
    case PackName("p"): case PackName("h1"): case PackName("h2"): case PackName("h3"): case PackName("h4"):
    case PackName("h5"): case PackName("h6"): case PackName("dd"): case PackName("dl"): case PackName("dt"):
    case PackName("hr"): case PackName("li"): case PackName("ol"): case PackName("ul"): case PackName("dir"):
    case PackName("div"): case PackName("nav"): case PackName("pre"): case PackName("xmp"): case PackName("form"):
    case PackName("main"): case PackName("menu"): case PackName("aside"): case PackName("table"):
    case PackName("center"): case PackName("dialog"): case PackName("figure"): case PackName("footer"):
    case PackName("header"): case PackName("hgroup"): case PackName("search"): case PackName("address"):
    case PackName("article"): case PackName("details"): case PackName("listing"): case PackName("section"):
    case PackName("summary"): case PackName("fieldset"):
        return true;
    default:
        return name == "plaintext" || name == "blockquote" || name == "figcaption";
    }
}

// Elements whose content is text up to their own end tag, never markup.
bool HoldsRawText(std::string_view name) { return name == "script" || name == "style"; }

}  // namespace

size_t FindRawTextEnd(std::string_view text, size_t from, std::string_view name)
{
    // Whether `tag` ("<script", "</style", lower case) stands at `at` in any letter case, followed
    // by what ends a tag name.
    auto tagAt = [&](size_t at, std::string_view tag) {
        if (text.size() - at <= tag.size())
            return false;
        for (size_t i = 0; i < tag.size(); ++i) {
            char c = text[at + i];
            if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c) != tag[i])
                return false;
        }
        char after = text[at + tag.size()];
        return after == ' ' || after == '\t' || after == '\n' || after == '\r' || after == '\f' || after == '/' ||
               after == '>';
    };
    const std::string close = "</" + std::string(name);
    const std::string open = "<" + std::string(name);
    // A script may hide markup from older browsers in "<!-- ... -->"; inside that, a "<script"
    // starts a nested one whose "</script>" does not end the outer script, as browsers read it.
    const bool escapes = name == "script";
    enum { kText, kEscaped, kNested } state = kText;
    size_t nested = 0;  // where the last nested script began
    for (size_t i = from; i < text.size(); ++i) {
        if (text[i] == '-' && state != kText && text.substr(i, 3) == "-->") {
            state = kText;
            i += 2;
        } else if (text[i] != '<') {
            continue;
        } else if (escapes && state == kText && text.substr(i, 4) == "<!--") {
            state = kEscaped;
            i += 1;  // the dashes may close it again at once ("<!-->")
        } else if (tagAt(i, close)) {
            if (state != kNested)
                return i;
            state = kEscaped;
        } else if (state == kEscaped && tagAt(i, open)) {
            state = kNested;
            nested = i;
        }
    }
    // Text that ends inside a nested script would take the end tag written after it as the
    // nested one's: the outer script ends where the nested one begins instead, which reads back
    // the same.
    return state == kNested ? nested : std::string_view::npos;
}

namespace {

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

// The elements open at the cursor, the root first, with the levels of the open paragraphs, so
// that finding the paragraph a block ends costs nothing.
class OpenElements {
public:
    explicit OpenElements(CXTag* root) { m_tags.push_back(root); }

    size_t Size() const { return m_tags.size(); }
    CXTag* operator[](size_t level) const { return m_tags[level]; }
    CXTag* Top() const { return m_tags.back(); }

    void Push(CXTag* tag)
    {
        if (tag->GetName() == "p")
            m_paragraphs.push_back(m_tags.size());
        m_tags.push_back(tag);
    }
    void Truncate(size_t size)
    {
        m_tags.resize(size);
        while (!m_paragraphs.empty() && m_paragraphs.back() >= size)
            m_paragraphs.pop_back();
    }
    // The level of the innermost open paragraph; 0 for none.
    size_t OpenParagraph() const { return m_paragraphs.empty() ? 0 : m_paragraphs.back(); }

private:
    std::vector<CXTag*> m_tags;
    std::vector<size_t> m_paragraphs;
};

class Parser {
public:
    Parser(const CString& text, CXTag& root)
        : m_text(text.GetString()), m_size(static_cast<size_t>(text.GetLength())), m_open(&root)
    {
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

    CXTag* Top() const { return m_open.Top(); }
    bool AtRoot() const { return m_open.Size() == 1; }

    void AddText(CXTag* to, size_t from, size_t end)
    {
        to->AddChild(new CXText(CString(m_text + from, static_cast<int>(end - from))));
    }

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
    size_t Find(const char* needle, size_t from) const { return std::string_view(m_text, m_size).find(needle, from); }
    size_t Find(char needle, size_t from) const { return std::string_view(m_text, m_size).find(needle, from); }

    // Elements above `keep` on the open stack were closed implicitly, innermost first: each is
    // left empty and marked self-closing, and its content follows it as siblings. A paragraph is
    // the exception: its end tag may be left out, so it ends there with its content. (No block
    // lands in a paragraph this way: a block's start tag ends every paragraph open around it.)
    // Since every open element is the last child of the one below, appending the children level
    // by level into the element that takes them gives that order in one pass.
    void CloseImplicitlyAbove(size_t keep)
    {
        CXTag* target = m_open[keep];
        for (size_t i = keep + 1; i < m_open.Size(); ++i) {
            CXTag* element = m_open[i];
            if (element->GetName() == "p") {
                target = element;
                continue;
            }
            auto& children = element->Children();
            target->Children().insert(target->Children().end(), children.begin(), children.end());
            children.clear();
            element->SetSelfClosing(true);
        }
        m_open.Truncate(keep + 1);
    }

    // A block starts while the paragraph at `level` is open: the paragraph ends before it, and
    // whatever is open inside the paragraph ends with it. Their own end tags, met later, are
    // consumed silently. Unlike a browser, which lets a cell or an object shield a paragraph
    // around it, this happens whatever lies between: so a block never stands inside a
    // paragraph, and markup written from the tree reads back as the same tree.
    void EndParagraphAt(size_t level)
    {
        for (size_t i = level; i < m_open.Size(); ++i)
            m_closed.Add(m_open[i]);
        CloseImplicitlyAbove(level);
        m_open.Truncate(level);
    }

    // Skips a consumed end tag up to and including its '>'.
    void SkipEndTag()
    {
        size_t gt = Find('>', m_pos);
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
        size_t gt = SkipSpace(nameEnd);  // "</title\n>" is an end tag too
        if (gt >= m_size || m_text[gt] != '>')
            Fail("Invalid end tag (missing '>').", gt);
        CString name = Lowered(m_text + nameStart, nameEnd - nameStart);
        for (size_t level = m_open.Size() - 1; level > 0; --level) {
            CXTag* element = m_open[level];
            if (element->GetName() == name) {
                CloseImplicitlyAbove(level);
                element->SetEndTagSeen(true);
                m_open.Truncate(level);
                m_pos = gt + 1;
                return;
            }
            m_closed.Add(element);
        }
        // Nothing open matched: everything is closed up to the root, which sees the tag again.
        CloseImplicitlyAbove(0);
    }

    bool Step()
    {
        // A '<' that cannot begin markup stays in the text around it.
        size_t lt = m_pos < m_size ? Find('<', m_pos) : std::string_view::npos;
        while (lt != std::string_view::npos && !StartsMarkup(std::string_view(m_text, m_size), lt))
            lt = Find('<', lt + 1);
        if (lt == std::string_view::npos) {
            if (m_pos < m_size)
                AddText(Top(), m_pos, m_size);
            m_pos = m_size;
            CloseImplicitlyAbove(0);
            return false;
        }
        if (lt > m_pos)
            AddText(Top(), m_pos, lt);
        m_pos = lt;
        if (m_text[m_pos + 1] == '/') {
            EndTag();
            return true;
        }
        size_t tokenEnd = RunOf(m_pos + 1, kTokenEnd, false);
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
        AddText(Top(), m_pos, stop);
        m_pos = stop;
    }

    void EndTag()
    {
        size_t nameStart = m_pos + 2;
        size_t nameEnd = RunOf(nameStart, kTokenEnd, false);
        if (nameEnd == nameStart)
            Fail("Invalid or missing tag name.", nameStart);
        CString name = Lowered(m_text + nameStart, nameEnd - nameStart);
        // The end tag of an open paragraph closes it, even when an earlier paragraph that a
        // block ended waits for its own.
        if ((!AtRoot() && Top()->GetName() == name) || (name == "p" && m_open.OpenParagraph() != 0)) {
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
        if (EndsParagraph(tag->GetName().view())) {
            if (size_t level = m_open.OpenParagraph())
                EndParagraphAt(level);
        }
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
        if (tag->IsSelfClosing())
            return;
        if (HoldsRawText(tag->GetName().view()))
            ReadRawText(tag);
        else
            m_open.Push(tag);
    }

    // Script and style hold text up to their own end tag, kept byte for byte: "a<b" in a script
    // is a comparison, not a tag. Without an end tag the text runs to the end.
    void ReadRawText(CXTag* tag)
    {
        size_t end = FindRawTextEnd(std::string_view(m_text, m_size), m_pos, tag->GetName().view());
        size_t stop = end == std::string_view::npos ? m_size : end;
        if (stop > m_pos)
            AddText(tag, m_pos, stop);
        m_pos = stop;
        if (end == std::string_view::npos || m_text[end + 1] != '/')
            return;  // no end tag: the text runs to the end, or to a script that follows
        tag->SetEndTagSeen(true);
        size_t gt = Find('>', end);
        m_pos = gt == std::string_view::npos ? m_size : gt + 1;
    }

    const char* m_text;
    size_t m_size;
    size_t m_pos = 0;
    OpenElements m_open;
    ClosedElements m_closed;
};

// Where the html element starts ("<html" in any letter case) when only text, comments, CDATA
// sections and declarations stand before it; npos otherwise. An element before it means the text
// has no head to keep (a fragment, a script that writes "<html>" into a page).
size_t FindHtmlStart(const CString& text)
{
    std::string_view all = text.view();
    for (size_t at = all.find('<'); at != std::string_view::npos; at = all.find('<', at + 1)) {
        std::string_view rest = all.substr(at);
        if (rest.starts_with("<!--") || rest.starts_with("<![CDATA[")) {
            size_t end = all.find(rest[2] == '-' ? "-->" : "]]>", at + 1);
            if (end == std::string_view::npos)
                return std::string_view::npos;
            at = end + 2;
            continue;
        }
        if (rest.size() >= 5 && Lowered(rest.data() + 1, 4) == "html")
            return at;
        if (rest.size() >= 2 && ((rest[1] >= 'a' && rest[1] <= 'z') || (rest[1] >= 'A' && rest[1] <= 'Z')))
            return std::string_view::npos;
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
