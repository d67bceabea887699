#pragma once
// Puts a template project into the user's language. The texts of a template package stand as
// markers "_(" key ")_"; the localiser replaces each by the text of its key (keys compared without
// regard to case) from the built-in table (text resource ONLINEPROJECT_TRANSLATIONTABLE, which a
// language pack replaces) and the package's own localisation file, which wins. It keeps only the
// documents of the user's language ("Home #de#" stands in for "Home" in German), renames text
// styles' classes after their new names and follows them through all markup, renames resource
// folders on disk, and sets the project's language. What it could not do is listed for the
// template's author (DebugLocalization).
//
// Localisation data: any XML text with an element "twkprojecttemplatelocalizationdata"; every
// "replace" element (key attribute, the text of its first child as the value, with &quot; &lt;
// &gt; &amp; decoded in that order) is one entry; a later entry of a key wins.
#include <map>
#include <set>
#include <vector>

#include "platform/CString.h"

class CCDBBase;
class CCDBPageTemplate;
class CCDBProject;
class CXTag;

class CProjectTemplateLocalizer {
public:
    // From a text style's old class name to its new one, while Localize runs.
    using ClassMap = std::map<CString, CString>;

    // The built-in table, then the date keys "curdate_year", "curdate_month", "curdate_day"
    // (today, "%Y", "%m", "%d"), then the localisation file when it exists and is not empty.
    explicit CProjectTemplateLocalizer(const CString& localisationFile);

    // False only without a project. A document's or layout's markup that does not parse throws
    // the parser's CXError; a component whose script fails is passed over.
    bool Localize(CCDBProject* project);

    // Each list joined with ", " and ended with "." (empty when there is nothing to report):
    // markers without a text (lower-case keys), keys defined twice, resource folders whose folder
    // could not take the new name, and language variants without a document to stand in for.
    CString GetMissingKeys() const;
    CString GetDuplicateKeys() const;
    CString GetInvalidFolderNames() const;
    CString GetUntranslatedDocuments() const;

    // --- the steps, open for tests -----------------------------------------------------------
    // Adds the entries of the text; false (nothing added) for a text that does not parse or has
    // no data element.
    bool LoadLocalizationData(const CString& text);
    // Every marker with a known key replaced by its text (escaped for an attribute value when
    // `escape` is set), unknown ones kept and listed. Texts put in are not searched again.
    CString ReplaceMarkers(const CString& text, bool escape);
    // `class="old"` becomes `class="new"` for every pair of the map, then the markers.
    CString LocalizeHtml(const CString& text, const ClassMap& classes);
    // The editor's name keys, titles and alternative texts of every element below `top`.
    void LocalizeMarkupTree(CXTag& top);
    // The style whose class name is `styleName` as it is now called; the name unchanged when no
    // style has it or the style may not be renamed.
    CString MapStyleReference(const CCDBProject& project, const CString& styleName, const ClassMap& classes) const;
    void LocalizeLayout(CCDBProject& project, CCDBPageTemplate& layout, const ClassMap& classes);
    // The replacement of a key (lower case), or null.
    const CString* FindReplacement(const CString& key) const;
    // The language whose variants are kept; the program's language until set.
    void SetLanguageCode(const CString& code) { m_languageCode = code; }

private:
    struct CVariant {
        CString id;
        CString code;  // the two characters between the number signs, as written
    };
    void CollectLanguageVariants(CCDBBase* node, std::vector<CVariant>& variants) const;
    void LocalizeLanguageVariants(CCDBProject& project);
    void LocalizeNode(CCDBProject& project, CCDBBase* node, const ClassMap& classes);
    void UpdateLockedFilename(CCDBProject& project, CCDBBase* node);
    // Parses the markup, localises the tree and writes it back.
    CString LocalizeMarkup(const CString& markup);
    void LocalizeLayoutComponents(CCDBProject& project, CCDBPageTemplate& layout, const ClassMap& classes);
    void RenameResourceFolders(CCDBProject& project);

    CString m_languageCode;
    std::map<CString, CString> m_replacements;
    std::set<CString> m_missingKeys;
    std::set<CString> m_duplicateKeys;
    std::set<CString> m_invalidFolderNames;
    std::vector<CString> m_untranslatedIds;     // language variants without a main document
    std::vector<CString> m_untranslatedTitles;  // their titles once Localize is done, in tree order
};

// The Windows primary language id of a user-interface language code: sv 29, de 7, es 10, fr 12,
// it 16, pt 22, no 20, da 6, fi 11, nl 19, anything else 9 (English).
int GetTemplateLanguageId(const CString& languageCode);
