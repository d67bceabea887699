// Step 1 of the new-project wizard: the template, the project's name and where it goes.
#include <wx/button.h>
#include <wx/dirdlg.h>
#include <wx/imaglist.h>
#include <wx/settings.h>
#include <wx/sizer.h>

#include "app/Paths.h"
#include "app/Settings.h"
#include "app/StringTable.h"
#include "app/XmlCatalogs.h"
#include "app/ui/CDIBDisplay.h"
#include "app/ui/CGrayPropertySheet.h"
#include "app/ui/CImageViewCtrl.h"
#include "app/ui/WxText.h"
#include "app/ui/model/AppMessageBox.h"
#include "app/ui/model/MessageBoxTypes.h"
#include "app/ui/model/ShellIds.h"
#include "imaging/ImageFiles.h"
#include "project/NewProjectNames.h"
#include "project/ui/NewProjectPages.h"

namespace {

// The tile size of each list image; the preview picture is drawn 10 pixels inside the frame, over
// an area of this size.
const wxSize kThumbnail(96, 72);
const wxSize kPreviewArea(280, 190);

// Full alpha, so areas filled with this colour are opaque.
CIColorRGBA FaceColor() {
    const wxColour face = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
    return {face.Red(), face.Green(), face.Blue(), 255};
}

// The wizard's frame picture over the face colour; the preview area with a margin without one.
CIImageRGBA MakeFrame() {
    CIImageRGBA picture;
    CIImageRGBA frame;
    // The frame picture is blended over the face colour, so its transparent parts show the dialog
    // background. Without the file, the frame is 300 by 210 pixels: the preview area plus a
    // 10-pixel margin on each side.
    if (LoadImageFile(GetColorSchemesFolder() + "wizard/frame.png", picture)) {
        frame.SetSize(picture.GetWidth(), picture.GetHeight());
        frame.Fill(FaceColor());
        frame.Blend(picture, 255);
    } else {
        frame.SetSize(kPreviewArea.x + 20, kPreviewArea.y + 20);
        frame.Fill(FaceColor());
    }
    return frame;
}

// A thumbnail of the picture in the middle of a 96 x 72 tile of the list's colour.
wxBitmap MakeThumbnail(const CIImageRGBA& picture, const wxColour& background) {
    CIImageRGBA tile(kThumbnail.x, kThumbnail.y);
    tile.Fill({background.Red(), background.Green(), background.Blue(), 255});
    CIImageRGBA scaled = picture;
    scaled.FitInto(kThumbnail.x, kThumbnail.y);
    // The scaled picture is centred on the tile: if FitInto yields 96 by 54, it is drawn at (0,
    // 9).
    tile.DrawImage(CPoint((kThumbnail.x - scaled.GetWidth()) / 2, (kThumbnail.y - scaled.GetHeight()) / 2), scaled);
    return ImageToOpaqueBitmap(tile);
}

}  // namespace

CPageProjectNew1::CPageProjectNew1() : CGrayPropertyPage(kPageId, 0) {
    SetCaption("Step 1 of 3 - Select Project Template");
}

// Forwards to MakeTemplateProjectSafeName.
CString CPageProjectNew1::MakeTemplateSafeName(const CString& name) { return MakeTemplateProjectSafeName(name); }

void CPageProjectNew1::CreateControls() {
    auto* top = new wxBoxSizer(wxVERTICAL);
    AddWizardPageHeading(this, top);
    top->Add(new wxStaticText(this, wxID_ANY, "Select a project template:"), 0, wxBOTTOM, 4);
    auto* body = new wxBoxSizer(wxHORIZONTAL);
    // The list's height is the preview area's plus 46 pixels.
    m_list = new wxListCtrl(this, kIdList, wxDefaultPosition, wxSize(300, kPreviewArea.y + 46),
                            wxLC_REPORT | wxLC_NO_HEADER | wxLC_SINGLE_SEL | wxBORDER_THEME);
    // One line a template, its picture beside its name: long names stay readable.
    m_list->InsertColumn(0, wxString(), wxLIST_FORMAT_LEFT, 276);
    body->Add(m_list, 0, wxEXPAND | wxRIGHT, 10);
    auto* previewColumn = new wxBoxSizer(wxVERTICAL);
    m_caption = new wxStaticText(this, kIdPreviewCaption, wxString());
    previewColumn->Add(m_caption, 0, wxEXPAND | wxBOTTOM, 2);
    // The frame is built once; UpdatePreview draws each picture on a copy of it.
    m_frame = MakeFrame();
    m_preview = new CImageViewCtrl;
    const wxSize frameSize(m_frame.GetWidth(), m_frame.GetHeight());
    // The preview control takes the frame's size; SetMinSize makes the sizer keep that size.
    m_preview->Create(wxRect(wxPoint(0, 0), frameSize), this, kIdPreview, false);
    m_preview->SetMinSize(frameSize);
    previewColumn->Add(m_preview, 0);
    body->Add(previewColumn, 0);
    top->Add(body, 1, wxEXPAND | wxBOTTOM, 10);

    auto* fields = new wxFlexGridSizer(2, 6, 8);
    fields->AddGrowableCol(1);
    fields->Add(new wxStaticText(this, wxID_ANY, "Project name:"), 0, wxALIGN_CENTER_VERTICAL);
    m_name = new wxTextCtrl(this, kIdName);
    fields->Add(m_name, 1, wxEXPAND);
    fields->Add(new wxStaticText(this, wxID_ANY, "Location:"), 0, wxALIGN_CENTER_VERTICAL);
    auto* locationRow = new wxBoxSizer(wxHORIZONTAL);
    m_location = new wxTextCtrl(this, kIdLocation, wxString(), wxDefaultPosition, wxDefaultSize, wxTE_READONLY);
    locationRow->Add(m_location, 1, wxEXPAND | wxRIGHT, 6);
    locationRow->Add(new wxButton(this, kIdBrowse, "&Browse..."), 0);
    fields->Add(locationRow, 1, wxEXPAND);
    top->Add(fields, 0, wxEXPAND | wxBOTTOM, 8);
    top->Add(new wxStaticText(this, wxID_ANY, "The project will be created in:"), 0, wxBOTTOM, 2);
    // A long path is shortened in the middle, so both the drive and the project folder stay
    // visible.
    m_target = new wxStaticText(this, kIdCreatedIn, wxString(), wxDefaultPosition, wxDefaultSize,
                                wxST_ELLIPSIZE_MIDDLE | wxST_NO_AUTORESIZE);
    top->Add(m_target, 0, wxEXPAND);
    auto* margin = new wxBoxSizer(wxVERTICAL);
    margin->Add(top, 1, wxEXPAND | wxALL, 10);
    SetSizer(margin);

    m_name->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { OnNameChanged(); });
    // The location edit is read-only, but SetLocation uses SetValue, which raises a text event, so
    // a browsed location also updates the target text.
    m_location->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { OnNameChanged(); });
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnBrowse(); }, kIdBrowse);
    // The preview follows the list once the list has taken the click or key.
    m_list->Bind(wxEVT_LIST_ITEM_SELECTED, [this](wxListEvent&) { CallAfter([this] { UpdatePreview(); }); });
    // Deselecting also updates the preview, so it clears to an empty area.
    m_list->Bind(wxEVT_LIST_ITEM_DESELECTED, [this](wxListEvent&) { CallAfter([this] { UpdatePreview(); }); });
}

bool CPageProjectNew1::OnInitDialog() {
    CString location;
    // The last used location is read from the settings; Trim works in place, and blank text falls
    // back to the documents folder.
    GetSettingString("ProjectNewLastPath", location, HKEY_CURRENT_USER);
    if (location.Trim().IsEmpty()) location = GetDocumentsFolder();
    // ChangeValue raises no event, so OnNameChanged is called explicitly below.
    m_location->ChangeValue(ToWx(NormalizeProjectLocation(location)));
    FillTemplateList();
    UpdatePreview();
    OnNameChanged();
    return true;
}

void CPageProjectNew1::FillTemplateList() {
    m_templates = ListInstalledProjectTemplates();
    m_templatesFolder = GetProjectTemplatesFolder();
    // The list is rebuilt with each fill. SetImageList does not take ownership, so m_images must
    // live as long as the list shows its images.
    m_images = std::make_unique<wxImageList>(kThumbnail.x, kThumbnail.y, false, 8);
    m_list->DeleteAllItems();
    const wxColour background = m_list->GetBackgroundColour();
    for (size_t n = 0; n < m_templates.entries.size(); ++n) {
        const CProjectTemplateEntry& entry = m_templates.entries[n];
        CIImageRGBA picture;
        // A template whose icon cannot be loaded gets a tile in the face colour.
        if (!LoadImageFile(entry.GetIconFile(m_templatesFolder), picture)) {
            picture.SetSize(kThumbnail.x, kThumbnail.y);
            picture.Fill(FaceColor());
        }
        m_images->Add(MakeThumbnail(picture, background));
    }
    m_list->SetImageList(m_images.get(), wxIMAGE_LIST_SMALL);
    // Item n uses image n and names entry n, so a list index is also an entry index in
    // GetSelectedTemplate.
    for (size_t n = 0; n < m_templates.entries.size(); ++n)
        m_list->InsertItem(static_cast<long>(n), ToWx(m_templates.entries[n].name), static_cast<int>(n));
    // Selecting the preselected template also raises the selection event, which updates the
    // preview later through CallAfter.
    if (m_templates.preselected >= 0) {
        m_list->SetItemState(m_templates.preselected, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                             wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
        m_list->EnsureVisible(m_templates.preselected);
    }
}

const CProjectTemplateEntry* CPageProjectNew1::GetSelectedTemplate() const {
    if (!m_list) return nullptr;
    // Finds the first selected item, or -1 when none is selected; the range check also covers an
    // empty template list.
    const long item = m_list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
    return item >= 0 && item < static_cast<long>(m_templates.entries.size()) ? &m_templates.entries[static_cast<size_t>(item)]
                                                                             : nullptr;
}

// Before CreateControls, m_name is null and the name is empty.
CString CPageProjectNew1::GetProjectName() const { return m_name ? FromWx(m_name->GetValue()) : CString(); }

CString CPageProjectNew1::GetLocation() const {
    return m_location ? NormalizeProjectLocation(FromWx(m_location->GetValue())) : CString();
}

void CPageProjectNew1::SetLocation(const CString& location) {
    m_location->SetValue(ToWx(NormalizeProjectLocation(location)));
}

void CPageProjectNew1::UpdatePreview() {
    const CProjectTemplateEntry* entry = GetSelectedTemplate();
    CString name;
    CIImageRGBA picture;
    // name stays empty when nothing is selected or the icon fails to load; the picture area is
    // then filled with the face colour, and the caption shows only its prefix.
    if (entry && LoadImageFile(entry->GetIconFile(m_templatesFolder), picture)) name = entry->name;
    if (name.IsEmpty()) {
        picture.SetSize(kPreviewArea.x, kPreviewArea.y);
        picture.Fill(FaceColor());
    }
    CIImageRGBA shown = m_frame;
    // The picture goes 10 pixels inside the frame copy, matching the margin from MakeFrame.
    shown.DrawImage(CPoint(10, 10), picture);
    m_preview->SetImage(shown);
    m_caption->SetLabel(ToWx(LoadStringById(13703) + " " + name));
    UpdateWizardButtons();
}

void CPageProjectNew1::OnNameChanged() {
    if (m_reverting || !m_name) return;
    const CString name = GetProjectName();
    // The limit is checked on the safe name, not on the typed text. Over the limit, the text goes
    // back to m_lastName, and m_reverting keeps this handler from acting on its own change. The
    // caret is placed one before the old selection start: typing a character at position 5 leaves
    // the start at 6, so the caret returns to 5.
    if (MakeTemplateSafeName(name).GetLength() > kMaxTemplateProjectNameLength) {
        // The edit takes back the keystroke that made the name too long.
        long from = 0, to = 0;
        m_name->GetSelection(&from, &to);
        m_reverting = true;
        m_name->ChangeValue(ToWx(m_lastName));
        m_reverting = false;
        const long caret = std::max(0L, from - 1);
        m_name->SetSelection(caret, caret);
        m_name->ShowPosition(caret);
        wxBell();
    } else {
        m_lastName = name;
    }
    // The target text is updated either way, from the normalized location and the safe name.
    m_target->SetLabel(ToWx(GetProjectTargetText(GetLocation(), GetSafeName())));
    UpdateWizardButtons();
}

void CPageProjectNew1::UpdateWizardButtons() {
    CGrayPropertySheet* sheet = GetSheet();
    // A page that is not on screen leaves the sheet's buttons alone. Next is offered only with a
    // non-empty safe name and a selected template.
    if (!sheet || !IsShownOnScreen()) return;
    sheet->SetWizardButtons(!GetSafeName().IsEmpty() && GetSelectedTemplate() ? PSWIZB_NEXT : 0);
}

bool CPageProjectNew1::OnSetActive() {
    UpdateWizardButtons();
    // The same rule is applied without the on-screen check, which covers activation before the
    // page counts as shown.
    if (CGrayPropertySheet* sheet = GetSheet())
        sheet->SetWizardButtons(!GetSafeName().IsEmpty() && GetSelectedTemplate() ? PSWIZB_NEXT : 0);
    m_name->SetFocus();
    return true;
}

void CPageProjectNew1::OnBrowse() {
    // The browser starts at the current normalized location.
    wxDirDialog dialog(this, ToWx(LoadStringById(13704)), ToWx(GetLocation()), wxDD_DEFAULT_STYLE | wxDD_DIR_MUST_EXIST);
    if (dialog.ShowModal() != wxID_OK || dialog.GetPath().IsEmpty()) return;
    // SetLocation normalizes the path, and its text event refreshes the target text and the
    // buttons.
    SetLocation(FromWx(dialog.GetPath()));
}

bool CPageProjectNew1::OnKillActive() {
    const CString safeName = GetSafeName();
    const NewProjectPlaceProblem problem = CheckNewProjectPlace(GetLocation(), safeName, true);
    if (problem == NewProjectPlaceProblem::kNone) return true;
    // A missing location gets no icon; every other problem gets the information icon. Returning
    // false keeps the wizard on this step.
    const unsigned icon = problem == NewProjectPlaceProblem::kLocationMissing ? 0u : msgbox::MB_ICONINFORMATION;
    AppMessageBox(DescribeNewProjectPlaceProblem(problem, GetNewProjectFolder(GetLocation(), safeName)),
                  msgbox::MB_OK | icon);
    return false;
}
