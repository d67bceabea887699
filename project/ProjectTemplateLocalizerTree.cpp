// The localiser's walk over a project: language variants, text styles, the content tree, the
// project's lists and the resource folders on disk, in the order the later steps rely on.
#include <filesystem>
#include <system_error>

#include "app/StringTable.h"
#include "platform/PathUtil.h"
#include "project/ProjectTemplateLocalizer.h"
#include "projectdb/CCDBDoc.h"
#include "projectdb/CCDBExtUrl.h"
#include "projectdb/CCDBGREStyle.h"
#include "projectdb/CCDBPageTemplate.h"
#include "projectdb/CCDBProject.h"
#include "projectdb/CCDBResBase.h"
#include "projectdb/CCDBStyle.h"
#include "projectdb/NameUtilities.h"
#include "render/REValidator.h"

namespace {

// The code of a language variant's title ("Home #de#" gives "de"): the two characters after the
// first '#' when a '#' follows them.
bool FindVariantCode(const CString& title, CString& code) {
    // "Home #de#": the '#' is at 5 and index 8 is '#', giving "de". "C# notes" gives false because
    // index 4 is not '#', and a '#' among the last three characters fails the length check.
    const int hash = title.Find('#');
    if (hash < 0 || hash + 3 >= title.GetLength() || title[hash + 3] != '#') return false;
    code = title.Mid(hash + 1, 2);
    return true;
}

}  // namespace

void CProjectTemplateLocalizer::CollectLanguageVariants(CCDBBase* node, std::vector<CVariant>& variants) const {
    CString code;
    // The root itself is never recorded. Each node is recorded before its children, so a variant
    // comes before any variants inside it.
    if (!node->IsRoot() && FindVariantCode(node->GetTitle(), code)) variants.push_back({node->GetId(), code});
    for (int i = 0; i < node->GetChildCount(); ++i) CollectLanguageVariants(node->GetChild(i), variants);
}

void CProjectTemplateLocalizer::LocalizeLanguageVariants(CCDBProject& project) {
    std::vector<CVariant> variants;
    CollectLanguageVariants(&project.m_root, variants);
    // Both codes are compared in lower case, so "#DE#" counts as German.
    CString language = m_languageCode;
    language.MakeLower();
    std::vector<CString> untranslated;
    // In tree order, each found again by its id: deleting one variant deletes its subtree, which
    // may hold variants recorded after it.
    for (const CVariant& recorded : variants) {
        // A variant deleted together with an earlier variant's subtree is no longer found and is
        // skipped.
        CCDBBase* variant = project.m_root.FindById(recorded.id);
        CCDBBase* parent = variant ? project.m_root.FindParentOf(variant) : nullptr;
        if (!parent) continue;
        CString code = recorded.code;
        code.MakeLower();
        // A variant of any other language is removed together with everything below it.
        if (code != language) {
            parent->DeleteChild(variant);
            continue;
        }
        CString clean = variant->GetTitle();
        // The code is removed as it was written, so "Home #De#" loses "#De#". Trimming then turns
        // "Home " into "Home".
        clean.Replace("#" + recorded.code + "#", "");
        // "Home #de#" stands for "Home", not "Home ".
        clean.Trim();
        CCDBBase* main = nullptr;
        // Only siblings are searched, the titles are compared without regard to case, and the
        // first match wins.
        for (int i = 0; i < parent->GetChildCount() && !main; ++i) {
            CCDBBase* child = parent->GetChild(i);
            if (child != variant && child->GetTitle().CompareNoCase(clean) == 0) main = child;
        }
        // A variant without a main document keeps its "#xx#" title. Its id is kept, and its title
        // is read at the end of Localize, after the markers have been replaced.
        if (!main) {
            untranslated.push_back(variant->GetId());
            continue;
        }
        // The variant is detached before the index of main is taken, so it is inserted exactly at
        // main's current place.
        parent->DetachChild(variant);
        parent->InsertChild(parent->IndexOfChild(main), variant);
        if (project.IsStartPage(*main)) project.SetStartPage(variant);
        variant->SetTitle(clean);
        variant->SetEnabled(main->IsEnabled());
        variant->SetFilename(main->GetFilename());
        // Main's children are always taken from index 0, so they are appended after the variant's
        // own children in their old order. Only after that is main deleted.
        while (main->GetChildCount() > 0) {
            CCDBBase* child = main->GetChild(0);
            main->DetachChild(child);
            variant->AddChild(child);
        }
        parent->DeleteChild(main);
    }
    // Both lists are reset on every run, so a second Localize does not keep the reports of the
    // first.
    m_untranslatedTitles.clear();
    m_untranslatedIds = untranslated;
}

void CProjectTemplateLocalizer::LocalizeNode(CCDBProject& project, CCDBBase* node, const ClassMap& classes) {
    // The markup tree is handled first, and a CXError thrown there stops Localize. Class renaming
    // and the remaining markers follow on the serialised text.
    if (node->IsDocument()) {
        if (auto* document = dynamic_cast<CCDBDoc*>(node)) {
            document->m_html = LocalizeMarkup(document->m_html);
            document->m_text = ReplaceMarkers(document->m_text, false);
            document->m_html = LocalizeHtml(document->m_html, classes);
        }
    }
    // Every node gets the project-default language; the project's own language is set in Localize.
    node->GetLanguage() = CCDBLang(CCDBLang::kProjectDefault);
    node->SetTitle(ReplaceMarkers(node->GetTitle(), false));
    node->SetShortTitle(ReplaceMarkers(node->GetShortTitle(), false));
    // This runs after the title has been localised, so that a locked file name follows the new
    // title.
    UpdateLockedFilename(project, node);
    node->SetDescription(ReplaceMarkers(node->GetDescription(), false));
    node->SetAuthor(ReplaceMarkers(node->GetAuthor(), false));
    node->SetCustomId(ReplaceMarkers(node->GetCustomId(), false));
    for (int i = 0; i < node->GetKeywordCount(); ++i) node->SetKeyword(i, ReplaceMarkers(node->GetKeyword(i), false));
    for (int i = 0; i < node->GetChildCount(); ++i) LocalizeNode(project, node->GetChild(i), classes);
}

void CProjectTemplateLocalizer::UpdateLockedFilename(CCDBProject& project, CCDBBase* node) {
    // Only locked file names change. The base falls back to string 13202 when the title gives no
    // usable name. The extension is the current one, or else the project's page extension, or else
    // "htm". A title that becomes "About" over "index.php" asks MakeUniqueName for a name built
    // from the title with ".php". An empty result keeps the old file name.
    if (!node->IsFilenameLocked()) return;
    CString base = MakeSafeFileName(node->GetTitle(), CString());
    if (base.IsEmpty()) base = LoadStringById(13202);
    const CString current = node->GetFilename();
    const int dot = current.ReverseFind('.');
    CString extension = dot >= 0 ? current.Mid(dot + 1) : CString();
    if (extension.IsEmpty()) extension = project.m_settings.GetPageExtension(project.m_settings.m_pageExtensionChoice);
    if (extension.IsEmpty()) extension = "htm";
    const CString unique = MakeUniqueName(project, base, "." + extension, node);
    if (!unique.IsEmpty()) node->SetFilename(unique);
}

void CProjectTemplateLocalizer::RenameResourceFolders(CCDBProject& project) {
    const CString resources = pathutil::WithTrailingSeparator(project.GetSiteResFolder());
    for (const auto& folder : project.m_resFolders) {
        // Folders of kind 0 or 1 are never renamed.
        if (!folder || folder->m_kind == 0 || folder->m_kind == 1) continue;
        // Localize has already replaced this name's markers; this second pass only replaces
        // markers carried in by that text.
        const CString name = ReplaceMarkers(folder->GetName(), false);
        const CString fileName = MakeSafeFileName(name, CString());
        const CString current = folder->GetFilename();
        // When the file name would not change, there is nothing to rename and nothing to report.
        if (fileName == current) continue;
        // Both names come from the project file: neither may lead out of the resource folder, and
        // a folder of that name already there is not overwritten.
        bool renamed = false;
        if (pathutil::IsSafePathSegment(current) && pathutil::IsSafePathSegment(fileName)) {
            const auto from = pathutil::ToFs(resources + current);
            const auto to = pathutil::ToFs(resources + fileName);
            std::error_code error;
            // symlink_status makes a link at the target count as taken, even when the link points
            // nowhere.
            if (!std::filesystem::exists(std::filesystem::symlink_status(to, error))) {
                std::filesystem::rename(from, to, error);
                renamed = !error;
            }
        }
        // On failure the folder keeps its old file name, and its name is listed in the folder-name
        // report.
        if (renamed) {
            folder->SetName(name);
            folder->SetFilename(fileName);
        } else {
            m_invalidFolderNames.insert(name);
        }
    }
}

bool CProjectTemplateLocalizer::Localize(CCDBProject* project) {
    if (!project) return false;
    // Variants are settled first, so that deleted documents are never localised and surviving ones
    // take their main document's place.
    LocalizeLanguageVariants(*project);

    ClassMap classes;
    // All styles are renamed before any markup is touched, so the class map is complete when
    // documents and layouts use it. The new class name is derived from the localised display name.
    for (const auto& style : project->m_styleLib.m_styles) {
        if (!style || style->m_system) continue;
        const CString oldClass = style->m_name;
        style->m_displayName = ReplaceMarkers(style->m_displayName, false);
        style->m_name = MakeSafeFolderName(style->m_displayName);
        classes[oldClass] = style->m_name;
    }

    project->m_description = ReplaceMarkers(project->m_description, false);
    project->m_name = ReplaceMarkers(project->m_name, false);
    for (CString& keyword : project->m_keywords) keyword = ReplaceMarkers(keyword, false);
    for (auto& field : project->m_fields) field.second = ReplaceMarkers(field.second, false);
    // The project's language comes from the variant language: "de" gives 7, and any unlisted code
    // gives 9.
    project->m_settings.m_language = CCDBLang(GetTemplateLanguageId(m_languageCode));

    CCDBProjectSettings& settings = project->m_settings;
    settings.m_pageTitleFormat = ReplaceMarkers(settings.m_pageTitleFormat, false);
    // All 12 month names and all 7 weekday names, each in long and short form, are localised.
    for (int i = 0; i < 12; ++i) settings.SetMonthName(i, ReplaceMarkers(settings.GetMonthName(i), false));
    for (int i = 0; i < 12; ++i) settings.SetMonthShortName(i, ReplaceMarkers(settings.GetMonthShortName(i), false));
    for (int i = 0; i < 7; ++i) settings.SetWeekdayName(i, ReplaceMarkers(settings.GetWeekdayName(i), false));
    for (int i = 0; i < 7; ++i) settings.SetWeekdayShortName(i, ReplaceMarkers(settings.GetWeekdayShortName(i), false));

    LocalizeNode(*project, &project->m_root, classes);

    for (const auto& folder : project->m_resFolders) {
        if (!folder) continue;
        folder->SetName(ReplaceMarkers(folder->GetName(), false));
        for (const auto& resource : folder->m_children) {
            resource->SetName(ReplaceMarkers(resource->GetName(), false));
            resource->SetDescription(ReplaceMarkers(resource->GetDescription(), false));
            // Only resources of image type get their tooltip localised.
            if (auto* image = dynamic_cast<CCDBResImage*>(resource.get()); image && image->GetType() == CCDBResBase::kImage)
                image->SetToolTip(ReplaceMarkers(image->GetToolTip(), false));
        }
    }
    for (const auto& style : project->m_greStyles)
        if (style) style->m_name = ReplaceMarkers(style->m_name, false);
    for (const auto& object : project->m_objects)
        if (auto* group = dynamic_cast<CCDBBase*>(object.get()); group && group->IsGroup())
            group->SetTitle(ReplaceMarkers(group->GetTitle(), false));
    for (const auto& link : project->m_extUrls)
        if (link) link->m_name = ReplaceMarkers(link->m_name, false);
    for (const auto& layout : project->m_layouts)
        if (layout) LocalizeLayout(*project, *layout, classes);

    // Folders are renamed on disk only after their names were localised above.
    RenameResourceFolders(*project);

    // The titles are read last, so the report shows localised titles. An id that is no longer in
    // the tree is skipped.
    for (const CString& id : m_untranslatedIds)
        if (const CCDBBase* node = project->m_root.FindById(id)) m_untranslatedTitles.push_back(node->GetTitle());
    return true;
}
