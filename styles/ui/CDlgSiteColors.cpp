/*
 * Edits the open project's colours in place. The constructor builds the colour list and three
 * buttons. Each button handler changes the project directly and then rebuilds the list so that the
 * swatches show the new colours. Import and export share AskColorSchemePath, which is virtual so
 * another answer can replace the file dialog. Both of them store the folder of the chosen path
 * through StoreColorSchemeFolder.
 */
#include "styles/ui/CDlgSiteColors.h"

#include <wx/button.h>
#include <wx/filedlg.h>
#include <wx/sizer.h>

#include "app/StringTable.h"
#include "app/ui/WxText.h"
#include "app/ui/model/AppMessageBox.h"
#include "app/ui/model/MessageBoxTypes.h"
#include "platform/PathUtil.h"
#include "projectdb/CCDBProject.h"
#include "styles/SiteColorsModel.h"
#include "styles/ui/CColorListCtrl.h"
#include "styles/ui/CDlgSelectColorScheme.h"
#include "styles/ui/DialogHelp.h"

namespace {

// The number of rows the colour list shows at once, passed to its Create.
constexpr int kVisibleRows = 16;

// The string table keeps file filters as "text|pattern||"; the file dialog wants no empty pair.
wxString FileFilter(unsigned stringId) {
    CString filter = LoadStringById(stringId);
    while (filter.GetLength() > 0 && filter[filter.GetLength() - 1] == '|') filter = filter.Left(filter.GetLength() - 1);
    return ToWx(filter);
}

}  // namespace

CDlgSiteColors::CDlgSiteColors(CCDBProject* project, wxWindow* parent)
    : CGrayDialog(kDialogId, parent, "Project Colors"), m_project(project) {
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* body = new wxBoxSizer(wxHORIZONTAL);
    m_list = new CColorListCtrl(project);
    m_list->Create(this, kIdList, kVisibleRows);
    body->Add(m_list, 1, wxEXPAND | wxRIGHT, 10);
    auto* actions = new wxBoxSizer(wxVERTICAL);
    actions->Add(new wxButton(this, kIdSelectScheme, "Select Color Scheme..."), 0, wxEXPAND | wxBOTTOM, 6);
    actions->Add(new wxButton(this, kIdImport, "&Import Colors..."), 0, wxEXPAND | wxBOTTOM, 6);
    actions->Add(new wxButton(this, kIdExport, "&Export Colors..."), 0, wxEXPAND);
    body->Add(actions, 0);
    top->Add(body, 1, wxEXPAND | wxALL, 10);
    AddDialogButtons(this, top, true);
    SetSizerAndFit(top);
    CentreOnParent();

    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { SelectColorScheme(); }, kIdSelectScheme);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ImportColors(); }, kIdImport);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ExportColors(); }, kIdExport);
    AddDialogHelp(this, kDialogId);
}

void CDlgSiteColors::SelectColorScheme() {
    CDlgSelectColorScheme dialog(this);
    if (dialog.DoModal() != wxID_OK) return;
    // A second confirmation is needed after a scheme is picked. Cancel here leaves the project
    // untouched.
    if (AppMessageBox(12305, msgbox::MB_OKCANCEL | msgbox::MB_ICONWARNING) != msgbox::IDOK) return;
    // If there is no scheme or no project, nothing is applied, but the list is still rebuilt.
    if (const CCDBProject* scheme = dialog.GetSelectedScheme(); scheme && m_project) ApplyColorScheme(*m_project, *scheme);
    m_list->Rebuild();
}

void CDlgSiteColors::ImportColors() {
    CString path;
    if (!AskColorSchemePath(false, path)) return;
    if (AppMessageBox(12302, msgbox::MB_OKCANCEL | msgbox::MB_ICONWARNING) != msgbox::IDOK) return;
    // The file is read and checked as a whole before any colour changes.
    if (!m_project || !m_project->ImportColorSchema(path)) AppMessageBox(12303, msgbox::MB_OK | msgbox::MB_ICONWARNING);
    // The list is rebuilt and the folder is stored whether or not the import succeeded.
    m_list->Rebuild();
    StoreColorSchemeFolder(path);
}

void CDlgSiteColors::ExportColors() {
    CString path;
    if (!AskColorSchemePath(true, path)) return;
    // The project's colours do not change on export, so the list is not rebuilt.
    if (!m_project || !m_project->ExportColorSchema(path)) AppMessageBox(12304, msgbox::MB_OK | msgbox::MB_ICONWARNING);
    StoreColorSchemeFolder(path);
}

bool CDlgSiteColors::AskColorSchemePath(bool forSaving, CString& path) {
    // Opening requires an existing file. Saving asks before overwriting the name exactly as typed.
    const long style = forSaving ? (wxFD_SAVE | wxFD_OVERWRITE_PROMPT) : (wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    wxFileDialog dialog(this, wxString(), ToWx(GetColorSchemeStartFolder()), wxString(), FileFilter(12301), style);
    if (dialog.ShowModal() != wxID_OK) return false;
    path = FromWx(dialog.GetPath());
    if (!forSaving) return true;
    // A name typed without the extension gets it; the dialog asked only about the name typed.
    const CString withExtension = WithColorSchemeExtension(path);
    // For example, the user types "autumn" where "autumn.twkcolor" already exists. The file dialog
    // checked only "autumn", so the question is asked here, and No returns false so nothing is
    // written.
    if (withExtension != path && pathutil::FileExists(withExtension)) {
        const CString question = CString::Formatted(LoadStringById(12306).c_str(), withExtension.c_str());
        if (AppMessageBox(question, msgbox::MB_YESNO | msgbox::MB_ICONWARNING) != msgbox::IDYES) return false;
    }
    // When the extension was already present, withExtension equals path and this assignment
    // changes nothing.
    path = withExtension;
    return true;
}
