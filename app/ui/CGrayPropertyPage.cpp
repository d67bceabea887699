/*
 * Keeps a page's id and caption, and builds its controls only on the first InitializeOnce call.
 * OnInitDialog then fills the controls through DoDataExchange.
 */
#include "app/ui/CGrayPropertyPage.h"

#include "app/StringTable.h"
#include "app/ui/CGrayPropertySheet.h"
#include "app/ui/WxDataExchange.h"

CGrayPropertyPage::CGrayPropertyPage(int pageId, unsigned captionId) : m_pageId(pageId) {
    if (captionId) m_caption = LoadStringById(captionId);
}

CGrayPropertySheet* CGrayPropertyPage::GetSheet() const {
    // The sheet is found as the page's top-level window; the result is null when that window is
    // not a CGrayPropertySheet.
    return dynamic_cast<CGrayPropertySheet*>(wxGetTopLevelParent(const_cast<CGrayPropertyPage*>(this)));
}

bool CGrayPropertyPage::CreatePage(wxWindow* parent) { return wxPanel::Create(parent, m_pageId); }

void CGrayPropertyPage::InitializeOnce() {
    if (m_initialized) return;
    // The flag is set before CreateControls, so a nested call cannot build the controls twice.
    m_initialized = true;
    CreateControls();
    OnInitDialog();
    // Layout runs after the controls exist, so the new controls get positions.
    Layout();
}

bool CGrayPropertyPage::UpdateData(bool saveAndValidate) {
    CWxDataExchange dx(this, saveAndValidate);
    DoDataExchange(&dx);
    return true;
}

void CGrayPropertyPage::DoDataExchange(CDataExchange*) {}

bool CGrayPropertyPage::OnInitDialog() { return UpdateData(false); }
