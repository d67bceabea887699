/*
 * Lists the project's layouts for the dialog, finds the entry to preselect, and stores the id of
 * the entry accepted.
 */
#include "workspace/ChangeLayoutChoice.h"

#include "projectdb/CCDBProject.h"

std::vector<CCDBPageTemplate*> GetLayoutChoices(const CCDBProject& project) {
    std::vector<CCDBPageTemplate*> layouts;
    // Null entries are skipped, so list indexes can differ from positions in m_layouts.
    for (const auto& layout : project.m_layouts)
        if (layout) layouts.push_back(layout.get());
    return layouts;
}

int FindLayoutChoice(const std::vector<CCDBPageTemplate*>& layouts, const CString& layoutId) {
    if (layouts.empty()) return -1;
    for (size_t i = 0; i < layouts.size(); ++i)
        if (layouts[i]->m_id == layoutId) return static_cast<int>(i);
    // An id that is not in the list selects the first entry.
    return 0;
}

bool AcceptLayoutChoice(const std::vector<CCDBPageTemplate*>& layouts, int index, CChangeLayoutChoice& choice) {
    // An index of -1, meaning no selection, is refused.
    if (index < 0 || index >= static_cast<int>(layouts.size())) return false;
    choice.layoutId = layouts[static_cast<size_t>(index)]->m_id;
    return true;
}
