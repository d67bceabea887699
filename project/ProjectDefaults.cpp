// Localising a loaded project: the names of its built-in parts, the texts of its components and
// the default document come from the language the program runs in, whatever language the project
// was made in.
#include <map>

#include "app/StringTable.h"
#include "platform/CTime.h"
#include "project/ComponentDefinitions.h"
#include "project/ProjectSession.h"
#include "projectdb/CCDBDoc.h"
#include "projectdb/CCDBProject.h"

namespace {

constexpr int kSiteColorCount = 28;

void LocaliseComponents(CCDBProject& project) {
    std::map<CString, CString> definitions;
    BuildComponentFileMap(definitions);
    for (const auto& layout : project.m_layouts) {
        for (const auto& component : layout->m_components) {
            CString definition;
            if (FindComponentFile(definition, component.get(), definitions))
                ApplyComponentXml(component.get(), definition, false);
        }
    }
}

// Predefined styles are found by their class name, exactly as written.
void LocaliseStyles(CCDBProject& project) {
    static const std::pair<const char*, unsigned> kNames[] = {
        {"normal", 14445}, {"h1", 14446}, {"h2", 14447}, {"h3", 14448}, {"h4", 14449}, {"h5", 14450}, {"h6", 14451},
    };
    for (const auto& style : project.m_styleLib.m_styles) {
        if (!style->m_system) continue;
        for (const auto& [name, stringId] : kNames)
            if (style->m_name == name) style->m_displayName = LoadStringById(stringId);
    }
}

void ResetDefaultDocument() {
    CCDBDoc& defaults = GetDefaultDocument();
    defaults.SetTitle(LoadStringById(14452));
    defaults.m_html = "<p class=\"normal\">" + LoadStringById(14453) + "</p>";
    defaults.SetFilename(CString());
    defaults.SetDescription(CString());
    defaults.SetAuthor(CString());
    defaults.SetCustomId(CString());
    defaults.SetPrimaryColor(CCDBColor(CIColorRGBA{64, 64, 64, 255}));
    defaults.SetSecondaryColor(CCDBColor(CIColorRGBA{192, 192, 192, 255}));
    const CTime now = CTime::GetCurrentTime();
    defaults.SetCreated(now);
    defaults.SetModified(now);
    defaults.SetPrimaryIconId(CCDBProject::kNormalIconId);
    defaults.SetSecondaryIconId(CCDBProject::kSmallIconId);
}

}  // namespace

bool CProjectSession::LocaliseProjectDefaults() {
    if (!m_project) return true;
    CCDBProject& project = *m_project;
    LocaliseComponents(project);
    project.m_root.SetTitle(LoadStringById(14442));
    if (CCDBPageTemplate* layout = project.FindDefaultPageTemplate()) layout->m_name = LoadStringById(14443);
    if (CCDBResFolder* folder = project.GetDefaultResFolder()) folder->SetName(LoadStringById(14444));
    LocaliseStyles(project);
    ResetDefaultDocument();
    // Only a palette of exactly the built-in 28 colours is known to hold the built-in roles.
    if (project.GetSiteColorCount() == kSiteColorCount) {
        for (int i = 0; i < kSiteColorCount; ++i) {
            project.GetSiteColor(i)->m_name = LoadStringById(14460 + static_cast<unsigned>(i));
            project.GetSiteColor(i)->m_shortName = LoadStringById(14500 + static_cast<unsigned>(i));
        }
    }
    return true;
}
