// Step 3 of the new-project wizard: the description and the contact texts of the project.
#include <wx/sizer.h>

#include "app/StringTable.h"
#include "app/ui/CGrayPropertySheet.h"
#include "app/ui/WxText.h"
#include "app/ui/model/ShellIds.h"
#include "project/ui/NewProjectPages.h"

// Each control id sits at the same index as its label in kFieldLabels and its text in
// m_info.fields. The ids are not in ascending order, so only the index ties them together.
const int CPageProjectNew3::kFieldIds[kNewProjectFieldCount] = {2346, 2347, 2344, 2358, 2345, 2359,
                                                                2348, 2357, 2355, 2354, 2360};

namespace {

const char* const kFieldLabels[kNewProjectFieldCount] = {
    "Company / name:", "Company (short):", "Address:", "Postal code:", "City:", "Region:",
    "Country:",        "Phone:",           "Fax:",     "E-mail:",      "Website address:",
};

}  // namespace

// m_info is the page's own copy. The edits start from it, and OnKillActive writes them back into
// it.
CPageProjectNew3::CPageProjectNew3(const CNewProjectInfo& info) : CGrayPropertyPage(kPageId, 0), m_info(info) {
    SetCaption("Step 3 of 3 - Add Information");
}

void CPageProjectNew3::CreateControls() {
    auto* top = new wxBoxSizer(wxVERTICAL);
    AddWizardPageHeading(this, top);
    top->Add(new wxStaticText(this, wxID_ANY, "Description of the website (used by search engines):"), 0, wxBOTTOM, 2);
    m_description = new wxTextCtrl(this, kIdDescription, ToWx(m_info.description), wxDefaultPosition, wxSize(-1, 56),
                                   wxTE_MULTILINE);
    top->Add(m_description, 0, wxEXPAND | wxBOTTOM, 8);
    top->Add(new wxStaticText(this, wxID_ANY, "Contact information (shown on the pages that use these fields):"), 0,
             wxBOTTOM, 4);
    // The four columns are label, edit, label, edit, with 4 pixels between rows and 10 between
    // columns. The eleven fields fill five full rows plus one pair.
    auto* grid = new wxFlexGridSizer(4, 4, 10);
    // Columns 1 and 3 hold the edits, so only the edits widen with the page.
    grid->AddGrowableCol(1);
    grid->AddGrowableCol(3);
    for (int i = 0; i < kNewProjectFieldCount; ++i) {
        grid->Add(new wxStaticText(this, wxID_ANY, kFieldLabels[i]), 0, wxALIGN_CENTER_VERTICAL);
        m_fields[i] = new wxTextCtrl(this, kFieldIds[i], ToWx(m_info.fields[i]), wxDefaultPosition, wxSize(200, -1));
        grid->Add(m_fields[i], 1, wxEXPAND);
    }
    top->Add(grid, 0, wxEXPAND);
    auto* margin = new wxBoxSizer(wxVERTICAL);
    margin->Add(top, 1, wxEXPAND | wxALL, 10);
    SetSizer(margin);
}

bool CPageProjectNew3::OnSetActive() {
    // This is the last page, so the buttons are Back and Finish.
    if (CGrayPropertySheet* sheet = GetSheet()) sheet->SetWizardButtons(PSWIZB_BACK | PSWIZB_FINISH);
    return true;
}

// m_info, and so GetInfo, reflects what was typed only after this has copied the controls back.
bool CPageProjectNew3::OnKillActive() {
    m_info.description = FromWx(m_description->GetValue());
    for (int i = 0; i < kNewProjectFieldCount; ++i) m_info.fields[i] = FromWx(m_fields[i]->GetValue());
    return true;
}
