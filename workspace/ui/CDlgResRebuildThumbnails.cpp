/*
 * Builds the "Rebuild thumbnails" dialog: a three-column grid with width and height fields, a
 * grayscale check box, and Rebuild, Cancel and Help buttons. The thumbnail options are loaded once
 * in the constructor, copied into the controls by OnInitDialog, and read back from the controls
 * and saved only by OnOK. The two number edits are attached to text controls that the constructor
 * has already created by id, so the attach calls must follow the layout code. Help shows the
 * dialog's help topic and leaves the dialog open.
 */
#include "workspace/ui/CDlgResRebuildThumbnails.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/ui/CWndMain.h"

CDlgResRebuildThumbnails::CDlgResRebuildThumbnails(wxWindow* parent)
    : CGrayDialog(kDialogId, parent, "Rebuild thumbnails"), m_options(ThumbnailOptions::Load()) {
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* grid = new wxFlexGridSizer(3, wxSize(6, 6));
    // Wide enough for five zeros plus 16 pixels of margin, measured in the dialog's own font.
    const int editWidth = GetTextExtent("00000").x + 16;
    // Each pass fills one row of the three-column grid: label, edit (wrapped in its own sizer) and
    // the "pixels" unit.
    for (const auto& [label, id] : {std::pair{"Width:", kIdWidth}, std::pair{"Height:", kIdHeight}}) {
        grid->Add(new wxStaticText(this, wxID_ANY, label), 0, wxALIGN_CENTRE_VERTICAL);
        auto* holder = new wxBoxSizer(wxHORIZONTAL);
        holder->Add(new wxTextCtrl(this, id, wxString(), wxDefaultPosition, wxSize(editWidth, -1)), 0, wxALIGN_CENTRE_VERTICAL);
        grid->Add(holder, 0, wxALIGN_CENTRE_VERTICAL);
        grid->Add(new wxStaticText(this, wxID_ANY, "pixels"), 0, wxALIGN_CENTRE_VERTICAL);
    }
    top->Add(grid, 0, wxLEFT | wxRIGHT | wxTOP, 12);
    m_grayscale = new wxCheckBox(this, kIdGrayscale, "Make Grayscale");
    top->Add(m_grayscale, 0, wxALL, 12);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->AddStretchSpacer();
    auto* rebuild = new wxButton(this, wxID_OK, "&Rebuild");
    rebuild->SetDefault();
    buttons->Add(rebuild, 0, wxRIGHT, 7);
    buttons->Add(new wxButton(this, wxID_CANCEL, "Cancel"), 0, wxRIGHT, 7);
    buttons->Add(new wxButton(this, kIdHelp, "&Help"), 0);
    top->Add(buttons, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 12);
    SetSizer(top);
    // The edits are found by the ids used above, so this must come after those text controls
    // exist.
    m_width.Attach(kIdWidth, this, 4, true, 0, 2048);
    m_height.Attach(kIdHeight, this, 4, true, 0, 2048);
    Fit();
    CentreOnParent();
    Bind(wxEVT_BUTTON, [](wxCommandEvent&) { PostHelpTopic(kDialogId); }, kIdHelp);
}

bool CDlgResRebuildThumbnails::OnInitDialog() {
    m_width.SetValue(m_options.width);
    m_height.SetValue(m_options.height);
    m_grayscale->SetValue(m_options.grayscale);
    return CGrayDialog::OnInitDialog();
}

void CDlgResRebuildThumbnails::OnOK() {
    // The edits are clamped first, so the values read and saved are the ones the edits accept.
    m_width.ClampToRange();
    m_height.ClampToRange();
    m_options.width = m_width.GetValue();
    m_options.height = m_height.GetValue();
    m_options.grayscale = m_grayscale->GetValue();
    m_options.Save();
    EndDialog(wxID_OK);
}
