// The Info page: name, description, page titles, indexing, extension, date language and formats.
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

#include "app/StringTable.h"
#include "app/ui/WxText.h"
#include "app/ui/model/AppMessageBox.h"
#include "app/ui/model/MessageBoxTypes.h"
#include "project/ui/CDlgCustomLanguage.h"
#include "project/ui/CProjectPropertyPages.h"
#include "projectdb/CCDBProject.h"

namespace {

// Builds a label with the given text; the parent window owns the new control and destroys it, so
// no delete is needed here.
wxStaticText* Label(wxWindow* parent, const char* text) { return new wxStaticText(parent, wxID_ANY, text); }

}  // namespace

// m_project may be null; every handler below then returns early, so the page shows empty controls
// and writes nothing.
CPageProject1::CPageProject1(CCDBProject* project) : CGrayPropertyPage(kPageId, 0), m_project(project) {
    SetCaption("Info");
}

void CPageProject1::CreateControls() {
    auto* top = new wxBoxSizer(wxVERTICAL);
    // Two columns, 6 pixels between rows and 8 between columns; column 1 grows so the edits
    // stretch with the page.
    auto* grid = new wxFlexGridSizer(2, 6, 8);
    grid->AddGrowableCol(1);
    grid->Add(Label(this, "Project Title:"), 0, wxALIGN_CENTER_VERTICAL);
    m_title = new wxTextCtrl(this, kIdTitle);
    grid->Add(m_title, 1, wxEXPAND);
    grid->Add(Label(this, "Page Title:"), 0, wxALIGN_CENTER_VERTICAL);
    m_titleFormat = new wxTextCtrl(this, kIdTitleFormat);
    grid->Add(m_titleFormat, 1, wxEXPAND);
    // The label sits at the top with a 4-pixel margin so it lines up with the first line of the
    // multi-line edit instead of its middle.
    grid->Add(Label(this, "Description:"), 0, wxALIGN_TOP | wxTOP, 4);
    // The height is given in dialog units (36) and converted, so the edit keeps about the same
    // number of lines at any font size.
    m_description = new wxTextCtrl(this, kIdDescription, wxEmptyString, wxDefaultPosition,
                                   ConvertDialogToPixels(wxSize(-1, 36)), wxTE_MULTILINE);
    grid->Add(m_description, 1, wxEXPAND);
    top->Add(grid, 0, wxEXPAND | wxALL, 10);

    auto* lower = new wxBoxSizer(wxHORIZONTAL);
    auto* indexBox = new wxStaticBoxSizer(wxVERTICAL, this, "Search engines");
    const char* indexTexts[] = {"Only index the start page", "Index all pages", "Do not index any page"};
    const int indexIds[] = {kIdIndexStart, kIdIndexAll, kIdIndexNone};
    // Index i of m_indexing is the value kept in indexingRadio; wxRB_GROUP on the first button
    // starts a new group, so only these three exclude each other.
    for (int i = 0; i < 3; ++i) {
        m_indexing[i] = new wxRadioButton(indexBox->GetStaticBox(), indexIds[i], indexTexts[i], wxDefaultPosition,
                                          wxDefaultSize, i == 0 ? wxRB_GROUP : 0);
        indexBox->Add(m_indexing[i], 0, wxALL, 3);
    }
    m_hideToolbar = new wxCheckBox(indexBox->GetStaticBox(), kIdHideToolbar,
                                   "Hide toolbar on large images in Internet Explorer");
    m_noCache = new wxCheckBox(indexBox->GetStaticBox(), kIdNoCache, "Prevent caching of pages (i.e. always reload pages)");
    indexBox->Add(m_hideToolbar, 0, wxALL, 3);
    indexBox->Add(m_noCache, 0, wxALL, 3);
    lower->Add(indexBox, 1, wxEXPAND | wxRIGHT, 10);

    auto* dates = new wxFlexGridSizer(2, 6, 8);
    dates->AddGrowableCol(1);
    dates->Add(Label(this, "Default Extension:"), 0, wxALIGN_CENTER_VERTICAL);
    // A drop-down combo: the user may pick a listed extension or type another one; wxCB_SORT keeps
    // the list sorted.
    m_extension = new wxComboBox(this, kIdExtension, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0, nullptr,
                                 wxCB_DROPDOWN | wxCB_SORT);
    dates->Add(m_extension, 1, wxEXPAND);
    dates->Add(Label(this, "Language:"), 0, wxALIGN_CENTER_VERTICAL);
    auto* languageRow = new wxBoxSizer(wxHORIZONTAL);
    m_language = new wxChoice(this, kIdLanguage);
    languageRow->Add(m_language, 1, wxRIGHT, 6);
    m_customNames = new wxButton(this, kIdCustomNames, "&Custom Settings...");
    languageRow->Add(m_customNames, 0);
    dates->Add(languageRow, 1, wxEXPAND);
    dates->Add(Label(this, "Date Format:"), 0, wxALIGN_CENTER_VERTICAL);
    m_longDate = new wxChoice(this, kIdLongDate);
    dates->Add(m_longDate, 1, wxEXPAND);
    dates->Add(Label(this, "Date Format (short):"), 0, wxALIGN_CENTER_VERTICAL);
    m_shortDate = new wxChoice(this, kIdShortDate);
    dates->Add(m_shortDate, 1, wxEXPAND);
    dates->Add(Label(this, "Created:"), 0, wxALIGN_CENTER_VERTICAL);
    // The created and modified texts are not kept as members; OnInitDialog finds them again
    // through their ids.
    dates->Add(new wxStaticText(this, kIdCreated, wxEmptyString), 1, wxEXPAND);
    dates->Add(Label(this, "Modified:"), 0, wxALIGN_CENTER_VERTICAL);
    dates->Add(new wxStaticText(this, kIdModified, wxEmptyString), 1, wxEXPAND);
    lower->Add(dates, 1, wxEXPAND);
    top->Add(lower, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);
    SetSizer(top);

    // A new language has to rebuild the date samples, which are written in that language.
    m_language->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { OnLanguageChanged(); });
    m_customNames->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnCustomNames(); });
}

bool CPageProject1::OnInitDialog() {
    if (!m_project) return true;
    m_record = ReadProjectInfo(*m_project);
    m_title->ChangeValue(ToWx(m_record.title));
    m_description->ChangeValue(ToWx(m_record.description));
    m_titleFormat->ChangeValue(ToWx(m_record.pageTitleFormat));
    // indexingRadio indexes m_indexing directly, so the record must hold 0, 1 or 2.
    m_indexing[m_record.indexingRadio]->SetValue(true);
    m_hideToolbar->SetValue(m_record.hideImageToolbar);
    m_noCache->SetValue(m_record.preventCaching);
    static_cast<wxStaticText*>(FindWindow(kIdCreated))->SetLabel(ToWx(m_record.created));
    static_cast<wxStaticText*>(FindWindow(kIdModified))->SetLabel(ToWx(m_record.modified));
    // Languages are appended in the order of GetProjectLanguages, so a choice index maps back to
    // the same entry in OnLanguageChanged and ReadControls. If no entry matches the stored
    // languageId, nothing is selected.
    for (const ProjectLanguageEntry& language : GetProjectLanguages()) {
        const int item = m_language->Append(ToWx(LoadStringById(language.stringId)));
        if (language.languageId == m_record.languageId) m_language->SetSelection(item);
    }
    for (const CString& choice : GetPageExtensionChoices()) m_extension->Append(ToWx(choice));
    m_extension->SetValue(ToWx(m_record.extension));
    // Called here once to fill the date choices. Both choices are still empty at this point, so
    // the stored format indexes from the record are used.
    OnLanguageChanged();
    return true;
}

void CPageProject1::OnLanguageChanged() {
    // Without a selected language there are no samples to build, so the date choices are left as
    // they are.
    const int selected = m_language->GetSelection();
    if (selected == wxNOT_FOUND || !m_project) return;
    const int32_t languageId = GetProjectLanguages()[static_cast<size_t>(selected)].languageId;
    // The Custom Settings button is only offered for the custom language; Layout re-flows the row
    // after the button is shown or hidden.
    m_customNames->Show(languageId == kCustomLanguageId);
    Layout();

    const int formatCount = static_cast<int>(GetProjectDateFormats().size());
    // The current selections survive the rebuild. For example, if long format 2 is picked and the
    // language changes, both lists are cleared, refilled with samples in the new language, and
    // index 2 is selected again. An empty choice reports wxNOT_FOUND, and the record's index is
    // used instead.
    int longIndex = m_longDate->GetSelection();
    int shortIndex = m_shortDate->GetSelection();
    if (longIndex == wxNOT_FOUND) longIndex = m_record.longFormatIndex;
    if (shortIndex == wxNOT_FOUND) shortIndex = m_record.shortFormatIndex;
    m_longDate->Clear();
    m_shortDate->Clear();
    for (const CString& sample : FormatDateSamples(m_project->m_settings, languageId)) {
        m_longDate->Append(ToWx(sample));
        m_shortDate->Append(ToWx(sample));
    }
    // An index outside 0 to formatCount-1 leaves the choice without a selection. formatCount comes
    // from GetProjectDateFormats, while the entries come from FormatDateSamples.
    if (longIndex >= 0 && longIndex < formatCount) m_longDate->SetSelection(longIndex);
    if (shortIndex >= 0 && shortIndex < formatCount) m_shortDate->SetSelection(shortIndex);
}

void CPageProject1::OnCustomNames() {
    if (!m_project) return;
    // Only a confirmed sheet rebuilds the samples, so changed custom names show up in the date
    // choices at once.
    if (RunCustomLanguageSheet(m_project->m_settings, this)) OnLanguageChanged();
}

ProjectInfoRecord CPageProject1::ReadControls() const {
    // Starts from the loaded record, so fields this page does not edit, such as created and
    // modified, are carried through unchanged.
    ProjectInfoRecord record = m_record;
    record.title = FromWx(m_title->GetValue());
    record.description = FromWx(m_description->GetValue());
    record.pageTitleFormat = FromWx(m_titleFormat->GetValue());
    // Only a checked radio overwrites indexingRadio; with none checked, the loaded value stays.
    for (int i = 0; i < 3; ++i)
        if (m_indexing[i]->GetValue()) record.indexingRadio = i;
    record.hideImageToolbar = m_hideToolbar->GetValue();
    record.preventCaching = m_noCache->GetValue();
    record.extension = FromWx(m_extension->GetValue());
    const int language = m_language->GetSelection();
    // With no language selected, the record gets 0 as its languageId.
    record.languageId = language == wxNOT_FOUND ? 0 : GetProjectLanguages()[static_cast<size_t>(language)].languageId;
    // With no selection, wxNOT_FOUND (-1) is stored as the format index.
    record.longFormatIndex = m_longDate->GetSelection();
    record.shortFormatIndex = m_shortDate->GetSelection();
    return record;
}

bool CPageProject1::OnKillActive() {
    if (!m_project) return true;
    // ValidateProjectInfo returns a string-table message id, or 0 when the record is acceptable.
    // Returning false keeps this page active, and focus goes to the extension edit.
    if (const unsigned message = ValidateProjectInfo(ReadControls())) {
        AppMessageBox(message, msgbox::MB_OK | msgbox::MB_ICONINFORMATION);
        m_extension->SetFocus();
        return false;
    }
    return true;
}

void CPageProject1::OnOK() {
    if (!m_project) return;
    const ProjectInfoRecord record = ReadControls();
    // The record is checked again; a record that fails the check is not written, and no message is
    // shown here.
    if (ValidateProjectInfo(record) == 0) WriteProjectInfo(record, *m_project);
}
