/*
 * Edits the user's image import options. The constructor loads the options and builds the
 * controls. OnInitDialog copies the values into the controls and sets which ones are enabled, and
 * OnOK reads them back, keeps every number within its range and saves. The radio pairs and the
 * thumbnail box call UpdateEnabled on every change, so an edit is usable only while its choice is
 * selected.
 */
#include "workspace/ui/CDlgImportOptions.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/ui/CWndMain.h"

namespace {

// Both are passed to every number edit's Attach; kLargest is the top of the range 0 to 2048 that
// ReadControls clamps to.
constexpr int kEditChars = 4;
constexpr int kLargest = 2048;

// A labelled number edit followed by its "pixels" label, as one row of a flex grid.
void AddNumberRow(wxWindow* parent, wxFlexGridSizer* grid, wxWindow* label, int editId, int pixelsId) {
    // Fills three cells, one full row of the three-column grids below: the label, the edit and
    // "pixels".
    grid->Add(label, 0, wxALIGN_CENTRE_VERTICAL);
    auto* holder = new wxBoxSizer(wxHORIZONTAL);
    // Wide enough for five digits plus 16 pixels of padding, measured in the parent's font.
    const int width = parent->GetTextExtent("00000").x + 16;
    holder->Add(new wxTextCtrl(parent, editId, wxString(), wxDefaultPosition, wxSize(width, -1)), 0, wxALIGN_CENTRE_VERTICAL);
    grid->Add(holder, 0, wxALIGN_CENTRE_VERTICAL);
    grid->Add(new wxStaticText(parent, pixelsId, "pixels"), 0, wxALIGN_CENTRE_VERTICAL);
}

}  // namespace

CDlgImportOptions::CDlgImportOptions(CCDBProject* project, wxWindow* parent)
    : CGrayDialog(kDialogId, parent, "Import options for images"), m_options(ImportOptions::Load()), m_project(project) {
    auto* top = new wxBoxSizer(wxVERTICAL);

    auto* image = new wxStaticBoxSizer(wxVERTICAL, this, "&Image");
    wxWindow* box = image->GetStaticBox();
    auto* imageGrid = new wxFlexGridSizer(3, wxSize(6, 4));
    // One pair of radio buttons for each side: keep it, or constrain it to the number beside.
    auto addSide = [&](wxRadioButton*& original, int originalId, const char* originalText, wxRadioButton*& constrain,
                       int constrainId, const char* constrainText, int editId, int pixelsId) {
        // wxRB_GROUP starts a new radio group, so the width pair and the height pair switch
        // independently.
        original = new wxRadioButton(box, originalId, originalText, wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
        imageGrid->Add(original, 0, wxALIGN_CENTRE_VERTICAL);
        // Two spacers complete the row of the original button, so the constrain button starts the
        // next row.
        imageGrid->AddSpacer(0), imageGrid->AddSpacer(0);
        constrain = new wxRadioButton(box, constrainId, constrainText);
        AddNumberRow(box, imageGrid, constrain, editId, pixelsId);
    };
    addSide(m_originalWidth, kIdOriginalWidth, "Use original width", m_constrainWidth, kIdConstrainWidth,
            "Constrain width to:", kIdWidth, kIdWidthPixels);
    // A row of three 6-pixel spacers separates the width pair from the height pair.
    imageGrid->AddSpacer(6), imageGrid->AddSpacer(6), imageGrid->AddSpacer(6);
    addSide(m_originalHeight, kIdOriginalHeight, "Use original height", m_constrainHeight, kIdConstrainHeight,
            "Constrain height to:", kIdHeight, kIdHeightPixels);
    image->Add(imageGrid, 0, wxALL, 6);
    top->Add(image, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 10);

    auto* thumbs = new wxStaticBoxSizer(wxVERTICAL, this, "&Thumbnails");
    box = thumbs->GetStaticBox();
    m_thumbnails = new wxCheckBox(box, kIdThumbnails, "Generate &thumbnails");
    thumbs->Add(m_thumbnails, 0, wxALL, 6);
    auto* thumbGrid = new wxFlexGridSizer(3, wxSize(6, 4));
    AddNumberRow(box, thumbGrid, new wxStaticText(box, kIdThumbWidthLabel, "Width:"), kIdThumbWidth, kIdThumbWidthPixels);
    AddNumberRow(box, thumbGrid, new wxStaticText(box, kIdThumbHeightLabel, "Height:"), kIdThumbHeight, kIdThumbHeightPixels);
    thumbs->Add(thumbGrid, 0, wxLEFT | wxRIGHT, 24);
    m_grayscale = new wxCheckBox(box, kIdGrayscale, "Make Grayscale");
    thumbs->Add(m_grayscale, 0, wxALL, 6);
    top->Add(thumbs, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 10);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->AddStretchSpacer();
    auto* ok = new wxButton(this, wxID_OK, "OK");
    ok->SetDefault();
    buttons->Add(ok, 0, wxRIGHT, 7);
    buttons->Add(new wxButton(this, wxID_CANCEL, "Cancel"), 0, wxRIGHT, 7);
    buttons->Add(new wxButton(this, kIdHelp, "&Help"), 0);
    top->Add(buttons, 0, wxEXPAND | wxALL, 10);
    SetSizer(top);

    // The edits with these ids were created by AddNumberRow above, so these calls must come after
    // the layout code.
    m_width.Attach(kIdWidth, this, kEditChars, true, 0, kLargest);
    m_height.Attach(kIdHeight, this, kEditChars, true, 0, kLargest);
    m_thumbWidth.Attach(kIdThumbWidth, this, kEditChars, true, 0, kLargest);
    m_thumbHeight.Attach(kIdThumbHeight, this, kEditChars, true, 0, kLargest);
    Fit();
    CentreOnParent();

    // The radio buttons are children of the static box; their command events travel up to the
    // dialog, hence binding by id here.
    for (int id : {kIdOriginalWidth, kIdConstrainWidth, kIdOriginalHeight, kIdConstrainHeight})
        Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { UpdateEnabled(); }, id);
    Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { UpdateEnabled(); }, kIdThumbnails);
    Bind(wxEVT_BUTTON, [](wxCommandEvent&) { PostHelpTopic(kDialogId); }, kIdHelp);
}

bool CDlgImportOptions::OnInitDialog() {
    (m_options.constrainWidth ? m_constrainWidth : m_originalWidth)->SetValue(true);
    (m_options.constrainHeight ? m_constrainHeight : m_originalHeight)->SetValue(true);
    m_width.SetValue(m_options.width);
    m_height.SetValue(m_options.height);
    m_thumbnails->SetValue(m_options.thumbnails);
    m_thumbWidth.SetValue(m_options.thumbWidth);
    m_thumbHeight.SetValue(m_options.thumbHeight);
    m_grayscale->SetValue(m_options.thumbGrayscale);
    // The enabled states follow the loaded values before the base class's OnInitDialog is called.
    UpdateEnabled();
    return CGrayDialog::OnInitDialog();
}

void CDlgImportOptions::ReadControls() {
    m_options.constrainWidth = m_constrainWidth->GetValue();
    m_options.constrainHeight = m_constrainHeight->GetValue();
    // Clamped before reading, disabled edits included; all four numbers are saved whether or not
    // their choice is on.
    for (CNumberEditCtrl* edit : {&m_width, &m_height, &m_thumbWidth, &m_thumbHeight}) edit->ClampToRange();
    m_options.width = m_width.GetValue();
    m_options.height = m_height.GetValue();
    m_options.thumbnails = m_thumbnails->GetValue();
    m_options.thumbWidth = m_thumbWidth.GetValue();
    m_options.thumbHeight = m_thumbHeight.GetValue();
    m_options.thumbGrayscale = m_grayscale->GetValue();
}

void CDlgImportOptions::UpdateEnabled() {
    const bool thumbnails = m_thumbnails->GetValue();
    // The labels and the grayscale box are found by id and skipped if absent; the edits are
    // enabled through their own wrappers.
    for (int id : {kIdThumbWidthLabel, kIdThumbHeightLabel, kIdGrayscale})
        if (wxWindow* window = FindWindow(id)) window->Enable(thumbnails);
    m_thumbWidth.Enable(thumbnails);
    m_thumbHeight.Enable(thumbnails);
    const bool width = m_constrainWidth->GetValue();
    m_width.Enable(width);
    FindWindow(kIdWidthPixels)->Enable(width);
    const bool height = m_constrainHeight->GetValue();
    m_height.Enable(height);
    FindWindow(kIdHeightPixels)->Enable(height);
}

void CDlgImportOptions::OnOK() {
    ReadControls();
    // Saved only on OK; Cancel leaves the stored settings and the loaded m_options as they were.
    m_options.Save();
    EndDialog(wxID_OK);
}
