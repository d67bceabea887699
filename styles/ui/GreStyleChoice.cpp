/*
 * Fills a drop-down with the project's graphic styles by name, each line's client data pointing at
 * its style, and reads the selected style back.
 */
#include "styles/ui/GreStyleChoice.h"

#include "app/ui/WxText.h"
#include "projectdb/CCDBGREStyle.h"
#include "styles/GreStyleList.h"

void FillGreStyleChoice(wxChoice* list, const CCDBProject& project, const CCDBGREStyle* select) {
    list->Clear();
    int selection = -1;
    for (CCDBGREStyle* style : GreStylesByName(project)) {
        const int index = list->Append(ToWx(style->m_name), style);
        if (style == select) selection = index;
    }
    // A null or unlisted select falls back to the first line; an empty list keeps -1, so nothing
    // is selected.
    if (selection < 0 && list->GetCount() > 0) selection = 0;
    list->SetSelection(selection);
}

CCDBGREStyle* GetSelectedGreStyle(const wxChoice* list) {
    const int selection = list->GetSelection();
    return selection < 0 ? nullptr : static_cast<CCDBGREStyle*>(list->GetClientData(static_cast<unsigned>(selection)));
}
