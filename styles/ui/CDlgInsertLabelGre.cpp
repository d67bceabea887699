/*
 * Runs the dialog that sets a GRE label's text and style, with a live preview. m_text holds the
 * text with field names delocalized, and the edit shows it localized. Every text change and every
 * style choice redraws the preview through RenderPreview. Customize runs the style manager and
 * lists the styles again afterwards. OK stores the selected style in m_chosen and the delocalized
 * text in m_text.
 */
#include "styles/ui/CDlgInsertLabelGre.h"

#include <algorithm>
#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "app/FieldNames.h"
#include "app/ui/CImageViewCtrl.h"
#include "app/ui/WxText.h"
#include "imaging/GreRenderer.h"
#include "projectdb/CCDBDoc.h"
#include "projectdb/CCDBGREStyle.h"
#include "projectdb/CCDBProject.h"
#include "styles/ui/CDlgGreStyles.h"
#include "styles/ui/DialogHelp.h"
#include "styles/ui/GreStyleChoice.h"
#include "styles/ui/GreStyleServices.h"

namespace {

const wxSize kPreviewSize(400, 90);

}  // namespace

CDlgInsertLabelGre::CDlgInsertLabelGre(CCDBProject* project, CCDBBase* document, wxWindow* parent)
    : CGrayDialog(kDialogId, parent, "GRE image"), m_project(project), m_document(document) {
    auto* top = new wxBoxSizer(wxVERTICAL);
    // Three columns: caption, control and button. Only the middle column widens with the dialog.
    auto* grid = new wxFlexGridSizer(3, 6, 8);
    grid->AddGrowableCol(1);
    grid->Add(new wxStaticText(this, wxID_ANY, "&Text on label:"), 0, wxALIGN_CENTER_VERTICAL);
    m_edit = new wxTextCtrl(this, kIdText);
    m_edit->SetMinSize(wxSize(GetCharWidth() * 36, -1));
    grid->Add(m_edit, 1, wxEXPAND);
    grid->Add(new wxButton(this, kIdEditText, "&Edit..."), 0, wxEXPAND);
    grid->Add(new wxStaticText(this, wxID_ANY, "Label &style:"), 0, wxALIGN_CENTER_VERTICAL);
    m_styles = new wxChoice(this, kIdStyle);
    grid->Add(m_styles, 1, wxEXPAND);
    grid->Add(new wxButton(this, kIdCustomize, "&Customize..."), 0, wxEXPAND);
    top->Add(grid, 0, wxEXPAND | wxALL, 10);
    m_preview = new CImageViewCtrl;
    m_preview->Create(wxRect(wxPoint(0, 0), kPreviewSize), this, kIdPreview, true);
    m_preview->SetMinSize(kPreviewSize);
    top->Add(m_preview, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);
    AddDialogButtons(this, top, true);
    SetSizerAndFit(top);
    CentreOnParent();

    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnEditText(); }, kIdEditText);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnCustomize(); }, kIdCustomize);
    // The preview is redrawn on each typed change. ChangeValue, used elsewhere in this file, sends
    // no such event.
    m_edit->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { RenderPreview(); });
    m_styles->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { RenderPreview(); });
    AddDialogHelp(this, kDialogId);
}

bool CDlgInsertLabelGre::OnInitDialog() {
    // ChangeValue sends no text event, so the preview is drawn explicitly once the styles are
    // listed.
    m_edit->ChangeValue(ToWx(LocalizeFieldNames(m_text)));
    FillStyles();
    RenderPreview();
    m_edit->SetFocus();
    return true;
}

void CDlgInsertLabelGre::FillStyles() { FillGreStyleChoice(m_styles, *m_project, m_chosen); }

CCDBGREStyle* CDlgInsertLabelGre::GetSelectedStyle() const { return GetSelectedGreStyle(m_styles); }

void CDlgInsertLabelGre::RenderPreview() {
    CCDBGREStyle* style = GetSelectedStyle();
    // With no style selected the preview is left as it is.
    if (!style) return;
    // When no document was given, the default document is rendered against.
    CCDBBase* document = m_document ? m_document : &GetDefaultDocument();
    CIImageRGBA image;
    // A text the renderer refuses keeps the last picture that was drawn.
    if (RenderGreImage(m_project, document, &image, style, DelocalizeFieldNames(FromWx(m_edit->GetValue()))))
        m_preview->SetImage(image);
}

void CDlgInsertLabelGre::OnEditText() {
    CString stored = DelocalizeFieldNames(FromWx(m_edit->GetValue()));
    // The text editor works on the delocalized form. A cancelled edit leaves the text alone.
    if (!EditGreText(m_project, stored, this)) return;
    m_edit->ChangeValue(ToWx(LocalizeFieldNames(stored)));
    // Drawn here because ChangeValue sends no text event.
    RenderPreview();
}

void CDlgInsertLabelGre::OnCustomize() {
    CDlgGreStyles manager(m_project, this);
    manager.SetChosenStyle(GetSelectedStyle());
    const bool ok = manager.DoModal() == wxID_OK;
    // Repaints this dialog at once after the nested manager has closed.
    Refresh();
    Update();
    // The manager's edits are in the project: every page may draw them.
    if (manager.IsChanged()) m_project->m_root.SetChangedRecursive(true);
    // After OK the manager's chosen style wins. When it has none, the style currently selected
    // here is kept.
    if (ok) m_chosen = manager.GetChosenStyle() ? manager.GetChosenStyle() : GetSelectedStyle();
    // A cancelled manager may have deleted the chosen style: keep only a style still listed.
    else if (std::find_if(m_project->m_greStyles.begin(), m_project->m_greStyles.end(),
                          [this](const auto& style) { return style.get() == m_chosen; }) == m_project->m_greStyles.end())
        m_chosen = nullptr;
    // Listed again so added, renamed or deleted styles show, with m_chosen preselected.
    FillStyles();
    RenderPreview();
}

void CDlgInsertLabelGre::OnOK() {
    CCDBGREStyle* style = GetSelectedStyle();
    // Without a selected style, OK does nothing and the dialog stays open.
    if (!style) return;
    m_chosen = style;
    m_text = DelocalizeFieldNames(FromWx(m_edit->GetValue()));
    EndDialog(wxID_OK);
}
