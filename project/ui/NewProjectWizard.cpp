/*
 * Places each page's caption as a bold heading and runs the new-project wizard.
 * RunNewProjectWizard adds the three pages in order to a wizard-mode sheet and runs it modally.
 * After Finish it copies the template, name, location, scheme and contact info into the caller's
 * choice.
 */
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "app/StringTable.h"
#include "app/ui/CGrayPropertySheet.h"
#include "app/ui/model/ShellIds.h"
#include "app/ui/WxText.h"
#include "project/ui/NewProjectPages.h"

void AddWizardPageHeading(CGrayPropertyPage* page, wxSizer* sizer) {
    // The heading is the page caption, so SetCaption has to run before CreateControls.
    auto* heading = new wxStaticText(page, wxID_ANY, ToWx(page->GetCaption()));
    heading->SetFont(heading->GetFont().Bold());
    sizer->Add(heading, 0, wxBOTTOM, 10);
}

bool RunNewProjectWizard(wxWindow* parent, CNewProjectChoice& choice) {
    CGrayPropertySheet sheet(LoadStringById(14404), parent);
    sheet.SetWizardMode();
    // The three pages are handed to the sheet. Their pointers are still read after DoModal
    // returns, while the sheet still exists.
    auto* first = new CPageProjectNew1;
    auto* second = new CPageProjectNew2;
    auto* third = new CPageProjectNew3(CNewProjectInfo::MakeDefault());
    sheet.AddPage(first);
    sheet.AddPage(second);
    sheet.AddPage(third);
    // On any result other than Finish, choice is left untouched.
    if (sheet.DoModal() != ID_WIZFINISH) return false;
    const CProjectTemplateEntry* entry = first->GetSelectedTemplate();
    if (!entry) return false;
    choice.entry = *entry;
    choice.name = first->GetProjectName();
    choice.location = first->GetLocation();
    // This moves the scheme's ownership into choice. It is null when no scheme was selected.
    choice.scheme = second->TakeSelectedScheme();
    choice.info = third->GetInfo();
    return true;
}
