/*
 * Implements the project's owned lists, its lookups, the cache of resolved graphic styles, field
 * substitution and build marking. Most lookups go through FindIn, a linear scan that skips null
 * entries and returns the first match, so a duplicated id or name resolves to the earliest entry.
 * The constructor normalises the folder and sets up the two built-in icons, and the destructor
 * empties the owned lists through ClearAll. AddGREStyle keeps one stored copy for each distinct
 * resolved style and names it from a counter that keeps growing, even across ClearGreImages.
 */
#include "projectdb/CCDBProject.h"

#include <algorithm>

#include "projectdb/NameUtilities.h"

namespace {

// The return type is whatever the element's get() yields, so a const project still hands out
// non-const pointers to the objects it owns.
template <typename List, typename Match>
auto FindIn(const List& list, Match match) -> decltype(list.front().get()) {
    for (const auto& item : list)
        if (item && match(*item)) return item.get();
    return nullptr;
}

bool IsDocumentColor(const CCDBColor& color) {
    return color.m_kind == CCDBColor::kDocPrimary || color.m_kind == CCDBColor::kDocSecondary;
}

bool IsDocumentIcon(const CCDBImage& image) {
    return image.m_kind == CCDBImage::kDocPrimaryIcon || image.m_kind == CCDBImage::kDocSecondaryIcon;
}

void MakeIcon(CCDBResImage& icon, const char* name, const char* id, const char* file, int size, const char* description) {
    // The icon is replaced wholesale, then given its fixed id, a square size and a description, so
    // nothing from an earlier value survives.
    icon = CCDBResImage(name, 1, file, 0);
    icon.SetId(id);
    icon.m_width = icon.m_height = size;
    icon.SetDescription(description);
}

}  // namespace

CCDBProject::CCDBProject(const CString& folder) : m_id(NewGuidString()), m_folder(folder), m_root("Content", CCDBBase::kRoot) {
    // Example: "C:\proj" becomes "C:/proj/". An empty folder stays empty, so the derived folders
    // such as "site/" are then relative.
    m_folder.Replace('\\', '/');
    if (!m_folder.IsEmpty() && m_folder[m_folder.GetLength() - 1] != '/') m_folder += '/';
    MakeIcon(m_normalIcon, "Document Primary Icon", kNormalIconId, "contenticonnormal.png", 32,
             "Description for the Document Primary Icon will be shown here.");
    MakeIcon(m_smallIcon, "Document Secondary Icon", kSmallIconId, "contenticonsmall.png", 16,
             "Description for the Document Secondary Icon will be shown here.");
}

// Only the lists need emptying here; the other members destroy themselves.
CCDBProject::~CCDBProject() { ClearAll(); }

CPSBase* CCDBProject::AddObject(CPSBase* object) {
    m_objects.emplace_back(object);
    return object;
}

bool CCDBProject::RemovePageTemplate(const CCDBPageTemplate* layout) {
    const auto found = std::find_if(m_layouts.begin(), m_layouts.end(),
                                    [layout](const auto& held) { return held.get() == layout; });
    // Matching is by pointer identity, so a different layout with equal contents is not removed.
    if (found == m_layouts.end()) return false;
    m_layouts.erase(found);
    return true;
}

bool CCDBProject::RemoveObject(CPSBase* object) {
    auto found = std::find_if(m_objects.begin(), m_objects.end(), [&](const auto& item) { return item.get() == object; });
    if (found == m_objects.end()) return false;
    m_objects.erase(found);
    return true;
}

void CCDBProject::ClearAll() {
    m_layouts.clear();
    m_reserved2.clear();
    m_resFolders.clear();
    // Called during destruction, this virtual call runs this class's ClearObjects, not an
    // override.
    ClearObjects();
    m_extUrls.clear();
    m_siteColors.clear();
    m_reserved7.clear();
    m_greStyles.clear();
    m_keywords.clear();
}

CCDBPageTemplate* CCDBProject::FindPageTemplate(const CString& id) const {
    return FindIn(m_layouts, [&](const CCDBPageTemplate& layout) { return layout.m_id == id; });
}

CCDBPageTemplate* CCDBProject::FindDefaultPageTemplate() const {
    // A project that has several system layouts gets the earliest one; with none, the result is
    // null.
    return FindIn(m_layouts, [](const CCDBPageTemplate& layout) { return layout.m_system; });
}

CCDBExtUrl* CCDBProject::FindExtUrl(const CString& id) const {
    return FindIn(m_extUrls, [&](const CCDBExtUrl& url) { return url.m_id == id; });
}

CCDBSiteColor* CCDBProject::FindColor(const CString& id) const {
    return FindIn(m_siteColors, [&](const CCDBSiteColor& color) { return color.m_id == id; });
}

int CCDBProject::FindSiteColorIndex(const CString& id) const {
    for (size_t i = 0; i < m_siteColors.size(); ++i)
        if (m_siteColors[i] && m_siteColors[i]->m_id == id) return static_cast<int>(i);
    return -1;
}

CCDBGREStyle* CCDBProject::FindGREStyleById(const CString& id) const {
    return FindIn(m_greStyles, [&](const CCDBGREStyle& style) { return style.m_id == id; });
}

CCDBGREStyle* CCDBProject::FindGREStyleByName(const CString& name) const {
    return FindIn(m_greStyles, [&](const CCDBGREStyle& style) { return style.m_name == name; });
}

CCDBGREStyle* CCDBProject::FindGREStyleByReference(const CString& reference) const {
    // Because the id is tried first, a style whose name happens to equal another style's id loses
    // to that other style.
    if (CCDBGREStyle* style = FindGREStyleById(reference)) return style;
    return FindGREStyleByName(reference);
}

CCDBBase* CCDBProject::FindDocumentByFilename(const CString& path) {
    CString name = path;
    // Example: "img\\a/page.htm" becomes "img/a/page.htm" and then "page.htm". A path that ends in
    // a separator leaves an empty name.
    name.Replace('\\', '/');
    const int slash = name.ReverseFind('/');
    if (slash >= 0) name = name.Mid(slash + 1);
    return m_root.FindByFilename(name);
}

bool CCDBProject::GREStyleUsesDocumentColors(const CString& id) const {
    const CCDBGREStyle* style = FindGREStyleByReference(id);
    if (!style) return false;
    // These fifteen members are the ones checked; a colour member added to the style counts only
    // once it is listed here.
    const CCDBColor* colors[] = {
        &style->m_textColor,         &style->m_shadowColor,        &style->m_backColor,        &style->m_gradientColor1,
        &style->m_gradientColor2,    &style->m_gradientColor3,     &style->m_gradientColor4,   &style->m_backResetColor,
        &style->m_backSourceColor,   &style->m_backNewColor,       &style->m_borderColor,      &style->m_borderDarkColor,
        &style->m_overlayResetColor, &style->m_overlaySourceColor, &style->m_overlayNewColor,
    };
    return std::any_of(std::begin(colors), std::end(colors), [](const CCDBColor* color) { return IsDocumentColor(*color); });
}

bool CCDBProject::GREStyleUsesDocumentIcon(const CString& id) const {
    const CCDBGREStyle* style = FindGREStyleByReference(id);
    return style && (IsDocumentIcon(style->m_backImage) || IsDocumentIcon(style->m_overlayImage));
}

CCDBGREStyle* CCDBProject::FindGREStyle(const CCDBGREStyle& style) const {
    return FindIn(m_greCache, [&](const CCDBGREStyle& stored) { return stored == style; });
}

CCDBGREStyle* CCDBProject::AddGREStyle(const CCDBGREStyle& style) {
    // Equal styles share one stored copy, so a second request returns the first copy under its
    // original number.
    if (CCDBGREStyle* stored = FindGREStyle(style)) return stored;
    auto copy = std::make_unique<CCDBGREStyle>(style);
    // Example: after three styles have been added, the counter is 3 and the next copy is named
    // "4". ClearGreImages leaves the counter alone, so a number is never issued twice.
    ++m_lastGreNumber;
    copy->m_name = CString::Formatted("%d", m_lastGreNumber);
    m_greCache.push_back(std::move(copy));
    return m_greCache.back().get();
}

CString CCDBProject::GetMapValue(const CString& key) const {
    auto found = m_fields.find(key);
    // A missing key and a key stored with an empty value both give an empty result.
    return found == m_fields.end() ? CString() : found->second;
}

bool CCDBProject::SetMapValue(const CString& key, const CString& value) {
    // Inserts a new key or overwrites an existing one; this always reports success.
    m_fields[key] = value;
    return true;
}

CString CCDBProject::GetCustomFieldName(int index) const {
    if (index < 0 || index >= GetCustomFieldCount()) return CString();
    // std::next walks the map one step at a time, so visiting every index in a loop costs
    // quadratic time.
    return std::next(m_fields.begin(), index)->first;
}

CString CCDBProject::GetCustomFieldValue(int index) const {
    if (index < 0 || index >= GetCustomFieldCount()) return CString();
    return std::next(m_fields.begin(), index)->second;
}

CString CCDBProject::ReplaceFields(const CString& text, CCDBBase* document) {
    CString result = text;
    // Project fields go first, so a field value that contains a built-in placeholder such as
    // "{Project Name}" is expanded by the replacements below. Empty keys are skipped.
    for (const auto& [key, value] : m_fields)
        if (!key.IsEmpty()) result.Replace(key, value);

    // The time is read once so the long and short current dates agree.
    const CTime now = CTime::GetCurrentTime();
    // The closing brace keeps "{Current Date}" from matching inside "{Current Date Short}", so the
    // order of these pairs is harmless.
    result.Replace("{Current Date}", m_settings.FormatDocumentDateLong(now, document));
    result.Replace("{Current Date Short}", m_settings.FormatDocumentDateShort(now, document));
    result.Replace("{Project Name}", m_name);
    result.Replace("{Project Description}", m_description);
    result.Replace("{Project Created}", m_settings.FormatDocumentDateLong(m_settings.m_created, document));
    result.Replace("{Project Created Short}", m_settings.FormatDocumentDateShort(m_settings.m_created, document));
    result.Replace("{Project Modified}", m_settings.FormatDocumentDateLong(m_settings.m_modified, document));
    result.Replace("{Project Modified Short}", m_settings.FormatDocumentDateShort(m_settings.m_modified, document));
    // Without a document, the document placeholders stay in the text unchanged.
    if (!document) return result;

    result.Replace("{Document Title}", document->GetTitle());
    result.Replace("{Document Filename}", document->GetFilename());
    result.Replace("{Document Description}", document->GetDescription());
    result.Replace("{Document Short Title}", document->GetShortTitle());
    result.Replace("{Document Author}", document->GetAuthor());
    result.Replace("{Document Custom ID}", document->GetCustomId());
    result.Replace("{Document Created}", m_settings.FormatDocumentDateLong(document->GetCreated(), document));
    result.Replace("{Document Created Short}", m_settings.FormatDocumentDateShort(document->GetCreated(), document));
    result.Replace("{Document Modified}", m_settings.FormatDocumentDateLong(document->GetModified(), document));
    result.Replace("{Document Modified Short}", m_settings.FormatDocumentDateShort(document->GetModified(), document));
    return result;
}

void CCDBProject::MarkSearchResultPagesForBuild(CCDBBase* node) {
    // Null starts at the content root, so the whole tree is visited.
    if (!node) node = &m_root;
    if (node->IsDocument()) {
        const CCDBPageTemplate* layout = FindPageTemplate(node->GetLayoutId());
        // With no layouts at all, nothing is marked.
        if (!layout && !m_layouts.empty()) layout = m_layouts.front().get();
        // This only ever sets the flag. A document that is already marked stays marked even when
        // its layout has no search result.
        if (layout && layout->HasSearchResultComponent()) node->SetChanged(true);
    }
    // Every node's children are visited, not only documents', with recursion as deep as the tree.
    for (int i = 0; i < node->GetChildCount(); ++i) MarkSearchResultPagesForBuild(node->GetChild(i));
}

CString CCDBProject::GetDoctype() const {
    // 0 gives the custom text, 2 the transitional type, and every other value (the default 1
    // included) the strict type.
    switch (m_doctype) {
        case 0:
            return m_customDoctype;
        case 2:
            return "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\" "
                   "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd\">";
        default:
            return "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Strict//EN\" "
                   "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd\">";
    }
}
