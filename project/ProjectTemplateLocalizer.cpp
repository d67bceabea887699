// The localiser's data, its marker replacement and its work on markup and layouts.
#include "project/ProjectTemplateLocalizer.h"

#include <cstdio>
#include <vector>

#include "app/FileHelpers.h"
#include "app/StringTable.h"
#include "platform/CTime.h"
#include "platform/PathUtil.h"
#include "projectdb/CCDBComp.h"
#include "projectdb/CCDBPageTemplate.h"
#include "projectdb/CCDBProject.h"
#include "projectdb/NameUtilities.h"
#include "render/markup/XValidator.h"
#include "script/CZClass.h"
#include "script/CZVar.h"

namespace {

// Read by the constructor before anything else, so that the date keys and the package's own
// localisation file, loaded after it, override its keys.
constexpr const char* kTableResource = "ONLINEPROJECT_TRANSLATIONTABLE";

// The separator depends only on whether `text` is still empty, so leading empty items add nothing:
// {"", "x", "y"} gives "x, y.".
CString JoinList(const std::vector<CString>& items) {
    CString text;
    for (const CString& item : items) text += (text.IsEmpty() ? "" : ", ") + item;
    return text.IsEmpty() ? text : text + ".";
}

// The report follows the set's own order, not the order in which the keys were met.
CString JoinList(const std::set<CString>& items) { return JoinList(std::vector<CString>(items.begin(), items.end())); }

// The four references the data format knows, decoded in that order.
CString DecodeValue(CString text) {
    text.Replace("&quot;", "\"");
    text.Replace("&lt;", "<");
    text.Replace("&gt;", ">");
    text.Replace("&amp;", "&");
    return text;
}

// & is escaped first, so the & signs added by the later replacements are not escaped again: `a<b`
// gives `a&lt;b`, not `a&amp;lt;b`.
CString EscapeAttributeValue(CString text) {
    text.Replace("&", "&amp;");
    text.Replace("\"", "&quot;");
    text.Replace("<", "&lt;");
    text.Replace(">", "&gt;");
    return text;
}

// The editor's name keys: every "key:value" piece gets its value localised; pieces without a value
// stay as they are. The pieces are joined without a closing ';'.
CString LocalizeNameKeys(CProjectTemplateLocalizer& localizer, const CString& keys) {
    // A trailing ';' adds no empty piece because the loop stops at the end of the text, so "a:x;"
    // comes back as "a:x". An empty piece in the middle, as in "a;;b", is kept.
    std::vector<CString> pieces;
    for (int start = 0; start < keys.GetLength();) {
        int end = keys.Find(';', start);
        if (end < 0) end = keys.GetLength();
        pieces.push_back(keys.Mid(start, end - start));
        start = end + 1;
    }
    CString out;
    for (size_t i = 0; i < pieces.size(); ++i) {
        CString piece = pieces[i];
        // Only the text after the first colon is localised, and only when some text follows it, so
        // "title:" stays as written. The value is unescaped for the marker search and escaped
        // again afterwards.
        const int colon = piece.Find(':');
        if (colon >= 0 && colon + 1 < piece.GetLength())
            piece = piece.Left(colon + 1) +
                    EscapeName(localizer.ReplaceMarkers(UnescapeName(piece.Mid(colon + 1)), false));
        if (i > 0) out += ";";
        out += piece;
    }
    return out;
}

}  // namespace

// Matching is case-insensitive: "DE" gives 7, while "en", an empty code or any unlisted code gives
// 9.
int GetTemplateLanguageId(const CString& languageCode) {
    static const struct {
        const char* code;
        int id;
    } kLanguages[] = {{"sv", 29}, {"de", 7},  {"es", 10}, {"fr", 12}, {"it", 16},
                      {"pt", 22}, {"no", 20}, {"da", 6},  {"fi", 11}, {"nl", 19}};
    CString code = languageCode;
    code.MakeLower();
    for (const auto& language : kLanguages)
        if (code == language.code) return language.id;
    return 9;
}

// The program's language is only the starting value; SetLanguageCode may change it before Localize
// runs.
CProjectTemplateLocalizer::CProjectTemplateLocalizer(const CString& localisationFile)
    : m_languageCode(GetLanguageCode()) {
    // The result is not checked, so a table that does not parse leaves no entries and raises no
    // error.
    LoadLocalizationData(LoadTextResource(kTableResource));
    // The date keys replace built-in ones quietly: they are meant to be today's date.
    const CTime today = CTime::GetCurrentTime();
    // The date keys are written straight into the map, so they never count as duplicates of table
    // keys. A localisation file that defines one of them is reported as a duplicate and wins.
    m_replacements["curdate_year"] = today.Format("%Y");
    m_replacements["curdate_month"] = today.Format("%m");
    m_replacements["curdate_day"] = today.Format("%d");
    CString text;
    // The file is read only when it is named, exists, loads and is not empty; in any other case
    // only the table and the date keys apply.
    if (!localisationFile.IsEmpty() && pathutil::FileExists(localisationFile) &&
        LoadFileToString(localisationFile, text) && !text.IsEmpty())
        LoadLocalizationData(text);
}

bool CProjectTemplateLocalizer::LoadLocalizationData(const CString& text) {
    // A parse error returns false before any entry is added.
    CXValidator parser;
    try {
        parser.Validate(text);
    } catch (const CXError&) {
        return false;
    }
    // The data element is only checked for presence. The walk below starts at the root, so
    // "replace" elements outside the data element count as well.
    CXTag* data = parser.GetRoot().FindTag("twkprojecttemplatelocalizationdata");
    if (!data) return false;
    // Every "replace" of the document, wherever it stands, in document order.
    std::vector<CXTag*> stack{&parser.GetRoot()};
    // Children are pushed in reverse, so they are popped in document order and a later entry of a
    // key overwrites an earlier one.
    while (!stack.empty()) {
        CXTag* tag = stack.back();
        stack.pop_back();
        if (tag->GetName() == "replace") {
            CString key = tag->GetAttribute("key");
            // Keys are stored in lower case because ReplaceMarkers also lowers the key before its
            // lookup. An element without a key attribute is ignored.
            key.MakeLower();
            if (!key.IsEmpty()) {
                CString value;
                if (tag->GetChildCount() > 0 && !tag->GetChild(0)->IsTag())
                    value = DecodeValue(static_cast<CXText*>(tag->GetChild(0))->GetText());
                // A key counts as a duplicate whether it was first defined by the table, by a date
                // key or earlier in the same text.
                if (m_replacements.count(key)) m_duplicateKeys.insert(key);
                m_replacements[key] = value;
            }
        }
        for (int i = tag->GetChildCount() - 1; i >= 0; --i)
            if (CXTag* child = tag->GetChild(i)->AsTag()) stack.push_back(child);
    }
    return true;
}

// The key must already be in lower case; there is no case folding here.
const CString* CProjectTemplateLocalizer::FindReplacement(const CString& key) const {
    const auto found = m_replacements.find(key);
    return found == m_replacements.end() ? nullptr : &found->second;
}

CString CProjectTemplateLocalizer::ReplaceMarkers(const CString& text, bool escape) {
    CString out;
    int position = 0;
    for (;;) {
        // Each marker runs from "_(" to the first ")_" after it. With "name" mapped to "Ann", "Hi
        // _(Name)_!" becomes "Hi Ann!". An opening "_(" without a closing ")_" ends the search,
        // and the rest of the text is copied unchanged.
        const int open = text.Find("_(", position);
        if (open < 0) break;
        const int close = text.Find(")_", open);
        if (close < 0) break;
        // `position` moves past each marker, so a replacement value is never searched for markers.
        out += text.Mid(position, open - position);
        const CString key = text.Mid(open + 2, close - open - 2);
        CString lookup = key;
        lookup.MakeLower();
        if (const CString* value = FindReplacement(lookup)) {
            out += escape ? EscapeAttributeValue(*value) : *value;
        } else {
            m_missingKeys.insert(lookup);
            // An unknown marker is written back with its original case but listed in lower case.
            out += "_(" + key + ")_";
        }
        position = close + 2;
    }
    return out + text.Mid(position);
}

CString CProjectTemplateLocalizer::LocalizeHtml(const CString& text, const ClassMap& classes) {
    // One pass over the class attributes, so that a class renamed to the old name of another is
    // not renamed twice.
    CString html;
    static const CString kOpen = "class=\"";
    int position = 0;
    // Only the exact form `class="` is matched, and the whole quoted value is one map key, so
    // `class="a b"` is renamed only if "a b" itself is in the map. With {"Heading":"Titel"},
    // `class="Heading"` becomes `class="Titel"`. A value without a closing quote stops the scan
    // and the rest is copied unchanged.
    for (int at = text.Find(kOpen); at >= 0; at = text.Find(kOpen, position)) {
        const int valueStart = at + kOpen.GetLength();
        const int valueEnd = text.Find('"', valueStart);
        if (valueEnd < 0) break;
        const auto renamed = classes.find(text.Mid(valueStart, valueEnd - valueStart));
        html += text.Mid(position, valueStart - position);
        html += renamed != classes.end() ? renamed->second : text.Mid(valueStart, valueEnd - valueStart);
        // Resuming at the closing quote copies that quote with the next chunk, and the next search
        // runs on the source text, so a new name is never matched again.
        position = valueEnd;
    }
    html += text.Mid(position);
    // Class values are matched before markers are replaced, so map keys must equal the class names
    // as the template wrote them.
    return ReplaceMarkers(html, false);
}

void CProjectTemplateLocalizer::LocalizeMarkupTree(CXTag& top) {
    // The walk includes `top` itself and visits every element below it, using an explicit stack.
    std::vector<CXTag*> stack{&top};
    while (!stack.empty()) {
        CXTag* tag = stack.back();
        stack.pop_back();
        if (CXAttribute* name = tag->FindAttribute("name")) name->SetValue(LocalizeNameKeys(*this, name->GetValue()));
        for (const char* attribute : {"title", "alt"})
            if (CXAttribute* found = tag->FindAttribute(attribute))
                found->SetValue(ReplaceMarkers(found->GetValue(), true));
        for (int i = tag->GetChildCount() - 1; i >= 0; --i)
            if (CXTag* child = tag->GetChild(i)->AsTag()) stack.push_back(child);
    }
}

CString CProjectTemplateLocalizer::LocalizeMarkup(const CString& markup) {
    CXValidator parser;
    // Nothing is caught here, so a CXError leaves the markup unchanged and propagates out of
    // Localize.
    parser.Validate(markup);  // a CXError ends the localisation, as the caller expects
    LocalizeMarkupTree(parser.GetRoot());
    CString out;
    parser.GetHTML(out);
    return out;
}

CString CProjectTemplateLocalizer::MapStyleReference(const CCDBProject& project, const CString& styleName,
                                                     const ClassMap& classes) const {
    // By the time layouts are handled, Localize has already renamed the styles. The result is
    // therefore the new name from the map when a style of that name exists, and otherwise
    // `styleName` unchanged. With {"Heading":"Titel"} and a style now called "Titel", "Heading"
    // gives "Titel". A system style's name is returned unchanged even when the map lists it.
    const CCDBStyle* style = project.m_styleLib.FindStyleByName(styleName);
    if (style && style->m_system) return styleName;
    if (const auto renamed = classes.find(styleName); renamed != classes.end())
        style = project.m_styleLib.FindStyleByName(renamed->second);
    return style ? style->m_name : styleName;
}

void CProjectTemplateLocalizer::LocalizeLayout(CCDBProject& project, CCDBPageTemplate& layout, const ClassMap& classes) {
    // The name is localised first because the file name of a non-default layout is built from it.
    // The default layout always gets the fixed name.
    layout.m_name = ReplaceMarkers(layout.m_name, false);
    layout.m_filename = project.FindDefaultPageTemplate() == &layout
                            ? CString("_layout_default.htm")
                            : "_layout_" + MakeSafeFileName(layout.m_name, CString()) + ".htm";
    // The tree pass first handles name keys, titles and alternative texts with attribute escaping.
    // The text pass then renames classes and replaces the remaining markers, for example those in
    // element text, without escaping.
    layout.m_markup = LocalizeHtml(LocalizeMarkup(layout.m_markup), classes);
    LocalizeLayoutComponents(project, layout, classes);
}

void CProjectTemplateLocalizer::LocalizeLayoutComponents(CCDBProject& project, CCDBPageTemplate& layout,
                                                         const ClassMap& classes) {
    for (const auto& component : layout.m_components) {
        // A component whose script misbehaves keeps the rest of its settings; the next one goes on.
        try {
            CZClass* main = component ? component->GetMainClass() : nullptr;
            if (!main) continue;
            for (const auto& var : main->m_members.m_vars.m_vars) {
                if (!var || !var->m_value) continue;
                CZValue& value = *var->m_value;
                if (value.m_kind == CZValue::kString) {
                    // A string whose EnumsFixed attribute is true keeps its text. Any other
                    // string, including one without that attribute, has its markers replaced.
                    const CZValue* fixed = var->GetAttribute("EnumsFixed");
                    if (!fixed || !fixed->GetBool()) value.m_text = ReplaceMarkers(value.m_text, false);
                } else if (value.m_kind == CZValue::kStyle) {
                    value.m_text = MapStyleReference(project, value.m_text, classes);
                } else if (value.m_kind == CZValue::kObject && value.m_object) {
                    CZVarList& members = value.m_object->m_members.m_vars;
                    // Of a "menu" object only the three item styles are mapped. Of a "resource"
                    // object only a non-empty GREText is localised, and only when Type is exactly
                    // "GRE". Every other object member is left alone.
                    if (value.m_object->GetName() == "menu") {
                        for (const char* member : {"ItemStyleNormal", "ItemStyleDown", "ItemStyleOver"}) {
                            CZValue* item = members.GetValue(member);
                            if (item && item->m_kind == CZValue::kString)
                                item->m_text = MapStyleReference(project, item->m_text, classes);
                        }
                    } else if (value.m_object->GetName() == "resource") {
                        const CZValue* type = members.GetValue("Type");
                        CZValue* text = members.GetValue("GREText");
                        if (type && type->m_kind == CZValue::kString && type->m_text == "GRE" && text &&
                            text->m_kind == CZValue::kString && !text->m_text.IsEmpty())
                            text->m_text = ReplaceMarkers(text->m_text, false);
                    }
                }
            }
        } catch (...) {
        }
    }
}

CString CProjectTemplateLocalizer::GetMissingKeys() const { return JoinList(m_missingKeys); }
CString CProjectTemplateLocalizer::GetDuplicateKeys() const { return JoinList(m_duplicateKeys); }
CString CProjectTemplateLocalizer::GetInvalidFolderNames() const { return JoinList(m_invalidFolderNames); }
// The titles are filled in only at the end of Localize, so before that this list is empty.
CString CProjectTemplateLocalizer::GetUntranslatedDocuments() const { return JoinList(m_untranslatedTitles); }
