// The conversion of pasted markup: the walk, the text-level element rules and the removal of
// everything that would run in the editor.
#include "render/REValidator.h"

#include <algorithm>
#include <string_view>
#include <utility>
#include <vector>

#include "app/StringTable.h"
#include "platform/SplitString.h"
#include "projectdb/CCDBProject.h"
#include "render/REHelpers.h"

namespace re {

// Reads the name value as alternating keys and values. A key is letters, digits, '_' or '-' up to
// ':', and a value is those or the listed characters up to ';'. "src_action_type:ext;" passes;
// "a:b" lacks the final ';', ":x;" has an empty key, and a ':' or quote inside a value fails.
bool HasWellFormedKeys(const CXTag* element)
{
    CXAttribute* name = element->FindAttribute("name");
    if (!name)
        return false;
    const CString& value = name->GetValue();
    if (value.IsEmpty() || value[value.GetLength() - 1] != ';')
        return false;
    bool inKey = true;
    int keyLength = 0;
    for (char c : value.view()) {
        unsigned char u = static_cast<unsigned char>(c);
        bool plain = (u >= '0' && u <= '9') || (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || u == '_' || u == '-';
        if (inKey) {
            if (c == ':') {
                if (keyLength == 0)
                    return false;
                inKey = false;
            } else if (plain) {
                ++keyLength;
            } else {
                return false;
            }
        } else if (c == ';') {
            inKey = true;
            keyLength = 0;
        } else if (!plain && CString(" #{}[]|()%").Find(c) < 0) {
            return false;  // what escaping keeps: no separators, quotes or markup characters
        }
    }
    return inKey;
}

// Only a name that is "src_fieldcode:" followed by a non-empty placeholder counts. The placeholder
// may hold no further ':' (which would make a third piece), no angle bracket and no double quote.
bool IsFieldCode(const CXTag* element)
{
    CXAttribute* name = element->FindAttribute("name");
    if (!name || name->GetStylePropertyUnescaped("src_fieldcode").IsEmpty())
        return false;
    std::vector<CString> pieces;
    SplitString(pieces, name->GetValue(), ":");
    return pieces.size() == 2 && pieces[0] == "src_fieldcode" && pieces[1].FindOneOf("<>\"") < 0;
}

namespace {

// A scheme starts with a letter; later characters may also be digits, '+', '-' or '.'.
bool IsSchemeChar(int c, bool first)
{
    bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    return letter || (!first && ((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.'));
}

// OR with 0x20 lowers an ASCII letter, so 'A' to 'F' read like 'a' to 'f'. The result is -1 for a
// byte that is not a digit in the base.
int DigitValue(char c, bool hex)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    char lower = static_cast<char>(c | 0x20);
    return hex && lower >= 'a' && lower <= 'f' ? lower - 'a' + 10 : -1;
}

// The character a reference at `at` ("&#106;", "&#x6A", "&colon;") stands for, with `at` moved to
// its last byte; -1 for an '&' that starts none. Names are matched in any letter case and
// without their ';', which can only make more addresses look like they carry a scheme.
int DecodeReference(std::string_view text, size_t& at)
{
    // For "&#106;" at 0, the decimal digits "106" give 106, the ';' is consumed and `at` ends on
    // it at 5. "&#x6A" gives 0x6A with `at` on the 'A'. The value is capped at 0x110000, so a long
    // run of digits cannot overflow.
    size_t i = at + 1;
    int value = 0;
    if (i < text.size() && text[i] == '#') {
        bool hex = i + 1 < text.size() && (text[i + 1] | 0x20) == 'x';
        i += hex ? 2 : 1;
        size_t digits = i;
        for (int d; i < text.size() && (d = DigitValue(text[i], hex)) >= 0; ++i)
            value = std::min(0x110000, value * (hex ? 16 : 10) + d);
        if (i == digits)
            return -1;
    } else {
        // Only these three names, which stand for a colon or a character the scheme reader skips,
        // matter for finding a scheme. An unknown name returns -1 and leaves `at` unchanged.
        static const std::pair<std::string_view, int> kNames[] = {{"colon", ':'}, {"tab", '\t'}, {"newline", '\n'}};
        size_t end = i;
        while (end < text.size() && IsSchemeChar(static_cast<unsigned char>(text[end]), true))
            ++end;
        CString name = Lowered(CString(text.substr(i, end - i)));
        value = -1;
        for (const auto& [known, c] : kNames)
            if (name == known.data())
                value = c;
        if (value < 0)
            return -1;
        i = end;
    }
    if (i < text.size() && text[i] == ';')
        ++i;
    at = i - 1;
    return value;
}

}  // namespace

CString AddressScheme(const CString& address)
{
    // References and raw bytes are read alike: "Java&#x0A;Script:x" skips the line break and gives
    // "javascript", and "http&colon;//x" gives "http". A byte at or below space is skipped
    // wherever it stands. A character that cannot be part of a scheme before the first ':'
    // ("a/b:c"), any byte from 0x80, or no ':' at all gives empty.
    std::string_view text = address.view();
    CString scheme;
    for (size_t i = 0; i < text.size(); ++i) {
        int c = static_cast<unsigned char>(text[i]);
        if (c == '&') {
            int decoded = DecodeReference(text, i);
            if (decoded >= 0)
                c = decoded;
        }
        if (c <= ' ')
            continue;
        if (c == ':')
            return Lowered(scheme);
        if (!IsSchemeChar(c, scheme.IsEmpty()))
            return CString();  // what stands before any ':' is no scheme: an address relative to the page
        scheme += static_cast<char>(c);
    }
    return CString();
}

// An empty scheme means an address relative to the page, which is allowed.
bool IsAllowedLinkAddress(const CString& address)
{
    CString scheme = AddressScheme(address);
    return scheme.IsEmpty() || scheme == "http" || scheme == "https" || scheme == "mailto" || scheme == "ftp";
}

CString HashWord(const CString& value)
{
    // For "1px solid #ff0000 x" the word is "#ff0000". Only a space ends the word, so a tab or ';'
    // stays in it.
    int hash = value.Find('#');
    if (hash < 0)
        return CString();
    int end = value.Find(' ', hash);
    return end < 0 ? value.Mid(hash) : value.Mid(hash, end - hash);
}

int IntegerBeforePx(const CString& value)
{
    // For "solid 2px #000", the text before "px" is "solid 2", the last blank is at 5, and "2" is
    // read. With no blank, the whole text before "px" is read, and without "px" the result is 0.
    int px = value.Find("px");
    if (px < 0)
        return 0;
    int blank = value.Left(px).ReverseFind(' ');
    return LeadingInt(value.Mid(blank + 1, px - blank - 1));
}

}  // namespace re

using namespace re;

namespace {

// An object or script element counts as a Flash movie when its classid equals this text in any
// letter case.
const char* const kFlashClassId = "clsid:D27CDB6E-AE6D-11CF-96B8-444553540000";

// Attributes whose value is an address that a browser may follow or load.
bool IsAddressAttribute(const CString& name)
{
    // Names are compared exactly, so callers pass them already lowered.
    static const char* const kNames[] = {"href", "src", "action", "formaction", "background", "lowsrc", "dynsrc",
                                         "codebase", "data", "poster", "xlink:href", "movie", "value"};
    for (const char* n : kNames)
        if (name == n)
            return true;
    return false;
}

// An address that runs script when followed.
bool IsScriptAddress(const CString& value)
{
    // The scheme is read as AddressScheme reads it, with references decoded and blanks dropped, so
    // spellings split by entities or line breaks are caught too.
    CString scheme = AddressScheme(value);
    return scheme == "javascript" || scheme == "vbscript" || scheme == "livescript";
}

// A comment or CDATA section, which the parser keeps whole in a text node. A browser may end one
// earlier than the parser does ("--!>", the first ">" of a CDATA section in HTML), so what
// follows that end would run: pasted content keeps none.
bool IsCommentOrCdata(const CXBase* node)
{
    if (node->IsTag())
        return false;
    const CString& text = static_cast<const CXText*>(node)->GetText();
    return text.view().starts_with("<!--") || text.view().starts_with("<![CDATA[");
}

// Script and style elements go with their raw content, which would be markup once unwrapped;
// event handlers and script addresses go everywhere. Each list of children is rebuilt once.
void RemoveScripting(CXTag& top)
{
    // An explicit stack is used instead of recursion. Children are pushed last first, so they come
    // off in document order.
    std::vector<CXTag*> pending{&top};
    while (!pending.empty()) {
        CXTag* tag = pending.back();
        pending.pop_back();
        // Attributes are walked from the end, so removing one does not shift those still to be
        // checked. Any name starting with "on" goes, while an address attribute goes only when its
        // scheme runs script.
        for (int i = tag->GetAttributeCount() - 1; i >= 0; --i) {
            const CXAttribute* a = tag->GetAttributeAt(i);
            CString name = Lowered(a->GetName());
            if (name.Left(2) == "on" || (IsAddressAttribute(name) && IsScriptAddress(a->GetValue())))
                tag->RemoveAttributeAt(i);
        }
        // Script and style elements and comment or CDATA texts leave the list in a single pass,
        // before the remaining element children are queued.
        std::erase_if(tag->Children(), [](CXBase* node) {
            const CXTag* child = node->AsTag();
            bool runs = child ? child->GetName() == "script" || child->GetName() == "style" : IsCommentOrCdata(node);
            if (runs)
                delete node;  // a subtree goes without recursion
            return runs;
        });
        for (size_t i = tag->Children().size(); i-- > 0;)
            if (CXTag* child = tag->Children()[i]->AsTag())
                pending.push_back(child);
    }
}

// What stands before the html element is kept as one text, unparsed, to keep a document type
// declaration. Pasted, it may hold any markup: it is parsed like the rest, or dropped when it
// does not parse.
void ParseLeadingText(CXTag& root)
{
    // Only a plain text as the first child is a candidate; an element, a comment or an empty root
    // needs nothing here.
    if (root.GetChildCount() == 0 || root.GetChild(0)->IsTag() || IsCommentOrCdata(root.GetChild(0)))
        return;
    const CString& text = static_cast<CXText*>(root.GetChild(0))->GetText();
    bool markup = false;
    // StartsMarkup decides for each '<' whether markup begins there; text with no such place stays
    // as it is.
    for (int at = text.Find('<'); at >= 0 && !markup; at = text.Find('<', at + 1))
        markup = StartsMarkup(text.view(), static_cast<size_t>(at));
    if (!markup)
        return;
    CXValidator leading;
    bool parsed = true;
    // `text` refers into the first child, so it is parsed before that child is removed. On a parse
    // failure the child is still removed, which drops the leading text.
    try {
        leading.Validate(text);
    } catch (const CXError&) {
        parsed = false;
    }
    root.RemoveChild(root.GetChild(0));
    if (!parsed)
        return;
    // The parsed nodes go in order before the root's other children. `moved` is emptied so the
    // nodes are listed under the root only.
    std::vector<CXBase*>& moved = leading.GetRoot().Children();
    root.Children().insert(root.Children().begin(), moved.begin(), moved.end());
    moved.clear();
}

// The bookmark name as text: the attribute's entities mean the same in text, its angle brackets
// would become markup.
CString BookmarkText(const CString& name)
{
    // For the name "a<b" the text is "a&lt;b".
    CString text = name;
    text.Replace("<", "&lt;");
    text.Replace(">", "&gt;");
    return text;
}

}  // namespace

// The leading text is parsed first so its markup also loses its scripting. Scripting goes before
// the element rules so no rule ever sees it. The import cache lives for this one paste, so
// repeated addresses within it reuse their first import.
void CREValidator::NormalizePasted(CCDBProject& project, CCDBBase* document, const CString& base)
{
    ImportCache cache;
    ParseLeadingText(m_root);
    RemoveScripting(m_root);
    NormalizeImport(project, document, cache, nullptr, &m_root, base);
}

bool CREValidator::ConvertPasted(CCDBProject& project, CCDBBase* document, const CString& base)
{
    NormalizePasted(project, document, base);
    // What the editing view needs to show the pasted markup as the page will: pictures,
    // colours and borders resolved, links pointing at their targets. The keys stay.
    ConvertImageReferences(project, document);
    ConvertBackgroundReferences(project, document);
    ApplyNameKeyStyles(project, document);
    ApplyTableCellBorders(project, document, true);
    ApplyDivBorders(project, document, true);
    ConvertActionLinks(project, document);
    return true;
}

// With a null `parent`, the element is the root and gets no rule. With a parent, the element
// itself gets its rules against `parent`, and the return value tells the caller whether to keep it
// or unwrap it, since the walk leaves that decision for the top element to its caller.
bool CREValidator::NormalizeImport(CCDBProject& project, CCDBBase*, ImportCache& cache, CXTag* parent, CXTag* element,
                                   const CString& base)
{
    // The shared walk keeps the depth of a pasted tree off the machine stack and unwraps any
    // number of siblings in linear time; an unwrapped element's first former child is the next
    // one converted, as a child of the element's parent.
    Visit verdict = WalkConversion(element, [&](CXTag* tag, CXTag* owner) {
        if (!owner && !parent)
            return Visit::kKeep;  // the root has no rule
        // An element that no rule keeps is unwrapped: its children stay in its place and are
        // converted next.
        return ApplyRules(project, cache, owner ? owner : parent, tag, base) ? Visit::kKeep : Visit::kUnwrap;
    });
    return verdict == Visit::kKeep;
}

bool CREValidator::ApplyRules(CCDBProject& project, ImportCache& cache, CXTag* parent, CXTag* element,
                              const CString& base)
{
    // Each rule ORs its answer into `keep`, so an element no rule keeps, such as an unknown
    // element or a font with nothing left, is unwrapped while its content stays.
    CString name = element->GetName();
    bool keep = false;
    if (name == "code")
        keep = ConvertBookmark(element);
    if (name == "sub" || name == "sup" || name == "br" || name == "tr" || name == "blockquote") {
        StripAttributes(element);
        keep = true;
    }
    // A script or object element is kept only when it is a Flash movie that ConvertFlash keeps.
    // Otherwise its children are deleted first, so unwrapping it leaves nothing.
    if (name == "script" || name == "object") {
        if (element->GetAttribute("classid").CompareNoCase(kFlashClassId) == 0)
            keep = ConvertFlash(project, cache, element, base) || keep;
        if (!keep)
            element->DeleteChildren();
    }
    // Headings h1 to h6 become paragraphs whose class is the heading's name: h3 gives a p with
    // class "h3".
    if (name == "p" || (name.GetLength() == 2 && name[0] == 'h' && name[1] >= '1' && name[1] <= '6'))
        keep = ConvertParagraph(project, element, name) || keep;
    // Bold, italic, strike and underline forms each map to one name, and only the editor's
    // attributes remain on them.
    static const std::pair<const char*, const char*> kRenames[] = {
        {"b", "strong"}, {"strong", "strong"}, {"i", "em"},   {"em", "em"},   {"s", "del"},
        {"strike", "del"}, {"del", "del"},       {"u", "ins"}, {"ins", "ins"},
    };
    for (const auto& [from, to] : kRenames) {
        if (name == from) {
            element->SetName(to);
            StripAttributes(element);
            keep = true;
        }
    }
    if (name == "dl" || name == "ul" || name == "ol")
        keep = ConvertList(element, name) || keep;
    if (name == "dt" || name == "dd" || name == "li")
        keep = ConvertListItem(project, element) || keep;
    if (name == "span" || name == "font")
        keep = ConvertFont(parent, element) || keep;
    if (name == "hr")
        keep = ConvertRule(element) || keep;
    if (name == "img")
        keep = ConvertImage(project, cache, element, base) || keep;
    if (name == "a")
        keep = ConvertLink(project, element) || keep;
    if (name == "table")
        keep = ConvertTable(project, cache, element, base) || keep;
    if (name == "td")
        keep = ConvertCell(project, cache, element, base) || keep;
    if (name == "div")
        keep = ConvertDivision(project, element) || keep;
    return keep;
}

void CREValidator::StripAttributes(CXTag* element)
{
    // The name and atomicselection attributes are detached before all attributes are deleted and
    // added back afterwards, so they survive and end up last, name first.
    CXAttribute* name = element->FindAttribute("name");
    CXAttribute* atomic = element->FindAttribute("atomicselection");
    if (name)
        element->DetachAttribute(name);
    if (atomic)
        element->DetachAttribute(atomic);
    element->DeleteAttributes();
    if (name)
        element->AddAttribute(name);
    if (atomic)
        element->AddAttribute(atomic);
}

CString CREValidator::GetParamValue(CXTag* element, const CString& name)
{
    // Only direct param children are searched. The first whose name matches in any letter case
    // gives its value; otherwise the result is empty.
    for (int i = 0; i < element->GetChildCount(); ++i) {
        CXTag* child = element->GetChild(i)->AsTag();
        if (child && child->GetName() == "param" && child->GetAttribute("name").CompareNoCase(name) == 0)
            return child->GetAttribute("value");
    }
    return CString();
}

CString CREValidator::ColorNameToHex(const CString& text)
{
    static const std::pair<const char*, const char*> kColors[] = {
        {"aqua", "#00FFFF"},   {"black", "#000000"}, {"blue", "#0000FF"},  {"fuchsia", "#FF00FF"},
        {"gray", "#808080"},   {"green", "#008000"}, {"lime", "#00FF00"},  {"maroon", "#800000"},
        {"navy", "#000080"},   {"olive", "#808000"}, {"purple", "#800080"}, {"red", "#FF0000"},
        {"silver", "#C0C0C0"}, {"teal", "#008080"},  {"yellow", "#FFFF00"}, {"white", "#FFFFFF"},
    };
    // "grey" is spelled "gray" first, then the first colour name found anywhere in the text wins,
    // in table order: "lightblue" gives #0000FF and "darkgreen" gives #008000. Text without any of
    // these names comes back unchanged.
    CString lowered = Lowered(text);
    lowered.Replace("grey", "gray");
    for (const auto& [colorName, hex] : kColors)
        if (lowered.Find(colorName) >= 0)
            return hex;
    return text;
}

bool CREValidator::ConvertBookmark(CXTag* element)
{
    CString n = element->GetAttribute("name");
    StripAttributes(element);
    // A code element always stays. With a name, it becomes a red, upper-case, non-editable marker
    // showing the name between guillemets in place of its content; without one, it only loses its
    // attributes.
    if (!n.IsEmpty()) {
        element->SetAttribute("style", "font-size:10px;color:#ff0000;background-color:#ffffff;text-transform:uppercase;");
        element->SetAttribute("atomicselection", "true");
        element->SetAttribute("contenteditable", "false");
        element->SetAttribute("class", "normal");
        element->SetAttribute("name", n);
        element->DeleteChildren();
        element->AddChild(new CXText("&laquo;" + BookmarkText(n) + "&raquo;"));
    }
    return true;
}

bool CREValidator::ConvertParagraph(CCDBProject& project, CXTag* element, const CString& name)
{
    // Alignment from the style wins over the align attribute. Both are read before StripAttributes
    // removes them.
    CString align = StyleDecl(element, "text-align");
    if (align.IsEmpty())
        align = element->GetAttribute("align");
    CString cls = element->GetAttribute("class");
    StripAttributes(element);
    if (!align.IsEmpty())
        element->AddAttribute(new CXAttribute("align", align));
    if (name != "p") {
        element->AddAttribute(new CXAttribute("class", name));
        element->SetName("p");
    } else if (project.m_styleLib.FindStyleByName(cls)) {
        element->AddAttribute(new CXAttribute("class", cls));
    }
    return true;
}

bool CREValidator::ConvertList(CXTag* element, CString& name)
{
    if (name == "dl") {
        element->SetName("ul");
        name = "ul";
    }
    CString s = Lowered(element->GetAttribute("style"));
    CString t = Trimmed(element->GetAttribute("type"));
    struct Line {
        const char* style;
        const char* type;
        bool anyCase;
    };
    static const Line kLines[] = {
        {"circle", "circle", true},      {"disc", "disc", true},         {"square", "square", true},
        {"decimal", "1", false},         {"lower-alpha", "a", false},    {"upper-alpha", "A", false},
        {"lower-roman", "i", false},     {"upper-roman", "I", false},
    };
    // Each line matches by its style name anywhere in the lowered style, or by the exact type.
    // Circle, disc and square match the type in any letter case, the others only as written, so
    // type "a" gives lower-alpha and "A" gives upper-alpha. A later line wins when several match.
    CString l;
    for (const Line& line : kLines) {
        bool typeMatches = line.anyCase ? t.CompareNoCase(line.type) == 0 : t == line.type;
        if (s.Find(line.style) >= 0 || typeMatches)
            l = line.style;
    }
    StripAttributes(element);
    if (!l.IsEmpty())
        element->AddAttribute(new CXAttribute("style", CString::Formatted("list-style-type:%s", l.c_str())));
    return true;
}

bool CREValidator::ConvertListItem(CCDBProject& project, CXTag* element)
{
    // dt and dd become li, and the class survives only when the style library knows it.
    element->SetName("li");
    CString cls = element->GetAttribute("class");
    StripAttributes(element);
    if (project.m_styleLib.FindStyleByName(cls))
        element->AddAttribute(new CXAttribute("class", cls));
    return true;
}

bool CREValidator::ConvertFont(CXTag* parent, CXTag* element)
{
    // Checked first, so a field code keeps all its attributes and skips the font rules.
    if (IsFieldCode(element)) {
        element->SetName("span");  // a field code: the editor's own, kept as it is
        return true;
    }
    element->SetName("font");
    CString color = element->GetAttribute("color");
    if (color.IsEmpty())
        color = ColorNameToHex(StyleDecl(element, "color"));
    CString background;
    CString b = StyleDecl(element, "background-color");
    if (b.IsEmpty())
        b = StyleDecl(element, "background");
    // A background containing '#' keeps its first hex word, so "#fff url(x.png)" gives "#fff".
    // Otherwise only a colour name survives, and "rgb(1,2,3)" is dropped.
    if (b.Find('#') >= 0) {
        background = HashWord(b);
    } else {
        background = ColorNameToHex(b);
        if (background.Find('#') < 0)
            background.Empty();
    }
    CString family = StyleDecl(element, "font-family");
    if (family.IsEmpty() && HasAttribute(element, "face"))
        family = element->GetAttribute("face");
    CString size = StyleDecl(element, "font-size");
    if (size.IsEmpty() && HasAttribute(element, "size")) {
        // HTML font sizes 1 to 7 map to points, so size="3" gives 12pt; any other size is ignored.
        static const int kPoints[] = {8, 10, 12, 14, 18, 24, 36};
        int n = LeadingInt(element->GetAttribute("size"));
        if (n >= 1 && n <= 7)
            size.Format("%dpt", kPoints[n - 1]);
    }
    StripAttributes(element);
    // Inside a link the colour is dropped, so the link keeps its own colour.
    if (parent && parent->GetName() == "a")
        color.Empty();
    // A font with nothing left to carry is unwrapped.
    if (color.IsEmpty() && background.IsEmpty() && family.IsEmpty() && size.IsEmpty())
        return false;
    CXAttribute* style = element->AddAttribute(new CXAttribute("style", CString()));
    if (!color.IsEmpty())
        style->SetStyleProperty("color", color);
    if (!background.IsEmpty())
        style->SetStyleProperty("background-color", background);
    if (!family.IsEmpty())
        style->SetStyleProperty("font-family", family);
    if (!size.IsEmpty())
        style->SetStyleProperty("font-size", size);
    return true;
}

bool CREValidator::ConvertRule(CXTag* element)
{
    CString w = element->GetAttribute("width");
    if (w.IsEmpty())
        w = StyleDecl(element, "width");
    // A width containing '%' keeps that unit, and any other width gets px: "50%" gives width:50%,
    // and "200" gives width:200px. Sizes whose leading number is not above 0 are left out.
    const char* unit = w.Find('%') >= 0 ? "%" : "px";
    CString h = element->GetAttribute("height");
    if (h.IsEmpty())
        h = StyleDecl(element, "height");
    StripAttributes(element);
    CXAttribute* style = element->AddAttribute(new CXAttribute("style", CString()));
    if (!w.IsEmpty() && LeadingInt(w) > 0)
        style->SetStyleProperty("width", CString::Formatted("%d%s", LeadingInt(w), unit));
    if (!h.IsEmpty() && LeadingInt(h) > 0)
        style->SetStyleProperty("height", CString::Formatted("%d", LeadingInt(h)));
    // Every rule gets keys for a black background and a border of 0px.
    CXAttribute* keys = NameAttribute(element);
    CString black = "F{#000000}";
    keys->SetStylePropertyEscaped("background-color", black);
    keys->SetStylePropertyEscaped("border", black + " 0px solid");
    return true;
}

bool CREValidator::ConvertLink(CCDBProject& project, CXTag* element)
{
    // A link with the editor's own keys keeps them untouched when its external address, an empty
    // one included, is allowed; otherwise it is unwrapped.
    if (HasWellFormedKeys(element) && !EditorKey(element, "src_action_type").IsEmpty())
        // The editor's own link, unless its keys lead somewhere a foreign href may not.
        return IsAllowedLinkAddress(EditorKey(element, "src_action_ext"));
    CString href = element->GetAttribute("href");
    if (StartsWithNoCase(href, "https://") || StartsWithNoCase(href, "http://") || StartsWithNoCase(href, "mailto:") ||
        StartsWithNoCase(href, "ftp://")) {
        CString anchor;
        int hash = href.Find('#');
        if (hash >= 0) {
            anchor = href.Mid(hash + 1);
            href = href.Left(hash);
        }
        StripAttributes(element);
        CXAttribute* keys = NameAttribute(element);
        keys->SetStylePropertyEscaped("src_action_type", "ext");
        keys->SetStylePropertyEscaped("src_action_ext", href);
        keys->SetStylePropertyEscaped("src_action_anchor", anchor);
        return true;
    }
    if (StartsWithNoCase(href, "file:///")) {
        // A file link stays only when it names a project document. Its attributes stay, and keys
        // pointing at the document are added.
        if (CCDBBase* document = project.FindDocumentByFilename(href)) {
            CXAttribute* keys = NameAttribute(element);
            keys->SetStylePropertyEscaped("src_action_type", "fixed");
            keys->SetStylePropertyEscaped("src_action_contentid", document->GetId());
            return true;
        }
    }
    // Any other link is unwrapped and leaves its content in place.
    return false;
}

bool CREValidator::ConvertDivision(CCDBProject& project, CXTag* element)
{
    CString id = element->GetAttribute("id");
    // Deleting the children and returning false removes the placeholder entirely, since unwrapping
    // it leaves nothing.
    if (id.GetLength() >= 5 && StartsWithNoCase(id, "comp") && !element->GetAttribute("name").IsEmpty()) {
        element->DeleteChildren();  // a component's place in a layout: goes with its content
        return false;
    }
    // A division carrying the editor's own reference keys stays as it is; any other division
    // becomes a paragraph.
    if (HasWellFormedKeys(element) && !EditorKey(element, "src_REFTYPE").IsEmpty())
        return true;
    element->SetName("p");
    return ConvertParagraph(project, element, "p");
}

bool ConvertPastedHtml(const CString& html, CCDBProject& project, CCDBBase* document, const CString& base,
                       CString& out, CString& error)
{
    // Both outputs are emptied first, so a failure leaves `out` empty with only `error` set.
    out.Empty();
    error.Empty();
    CREValidator validator;
    try {
        validator.Validate(html);
    } catch (const CXError&) {
        // A partial tree would paste a cut-off text: nothing goes in, and the user is told.
        error = LoadStringById(14109);
        return false;
    }
    validator.ConvertPasted(project, document, base);
    validator.GetHTML(out);
    return true;
}
