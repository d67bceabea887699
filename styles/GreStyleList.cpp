/*
 * Applies the naming and list rules of graphic styles directly on the project's style list, which
 * holds each style and deletes it on erase. RenameGreStyle trims and checks a name itself, while
 * AddGreStyle stores the name as given, so its caller trims and checks first with TrimGreStyleName
 * and CheckGreStyleName. GreStylesByName hands out pointers to the styles in that list without
 * changing it.
 */
#include "styles/GreStyleList.h"

#include <algorithm>
#include <memory>

#include "projectdb/CCDBGREStyle.h"
#include "projectdb/CCDBProject.h"
#include "projectdb/NameUtilities.h"

namespace {

constexpr int kBlankWidth = 150;
constexpr int kBlankHeight = 30;

}  // namespace

CString GreStyleNameMessage(GreNameCheck check) {
    // Kept here rather than in the string table: the launcher's messages hold these ids there.
    switch (check) {
    case kGreNameEmpty: return "You must enter a name";
    case kGreNameTaken: return "A GRE Style with this name already exists.";
    default: return CString();
    }
}

CString TrimGreStyleName(const CString& typed) {
    CString name = typed;
    return name.Trim();
}

GreNameCheck CheckGreStyleName(const CCDBProject& project, const CString& name, const CCDBGREStyle* renamed) {
    if (name.IsEmpty()) return kGreNameEmpty;
    for (const auto& style : project.m_greStyles)
        if (style.get() != renamed && style->m_name.CompareNoCase(name) == 0) return kGreNameTaken;
    return kGreNameAccepted;
}

CCDBGREStyle* AddGreStyle(CCDBProject& project, const CString& name, const CCDBGREStyle* cloneSource) {
    // A clone copies every field of its source; only the name and the id are replaced below.
    auto style = cloneSource ? std::make_unique<CCDBGREStyle>(*cloneSource)
                             : std::make_unique<CCDBGREStyle>(name, CSize{kBlankWidth, kBlankHeight});
    style->m_name = name;
    // Clones get a new id too, so a copy never shares its source's id.
    style->m_id = NewGuidString();
    project.m_greStyles.push_back(std::move(style));
    return project.m_greStyles.back().get();
}

GreNameCheck RenameGreStyle(CCDBProject& project, CCDBGREStyle& style, const CString& typed) {
    const CString name = TrimGreStyleName(typed);
    const GreNameCheck check = CheckGreStyleName(project, name, &style);
    // A refused name leaves the style's name unchanged; the caller shows the message for the
    // returned check.
    if (check == kGreNameAccepted) style.m_name = name;
    return check;
}

bool DeleteGreStyle(CCDBProject& project, const CCDBGREStyle* style) {
    auto& list = project.m_greStyles;
    // Found by pointer, not name: a style from another project's list gives false.
    auto found = std::find_if(list.begin(), list.end(), [style](const auto& entry) { return entry.get() == style; });
    if (found == list.end()) return false;
    list.erase(found);
    return true;
}

std::vector<CCDBGREStyle*> GreStylesByName(const CCDBProject& project) {
    std::vector<CCDBGREStyle*> styles;
    for (const auto& style : project.m_greStyles) styles.push_back(style.get());
    // stable_sort keeps list order among names that are equal without regard to case.
    std::stable_sort(styles.begin(), styles.end(),
                     [](const CCDBGREStyle* a, const CCDBGREStyle* b) { return a->m_name.CompareNoCase(b->m_name) < 0; });
    return styles;
}
