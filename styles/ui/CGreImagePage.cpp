/*
 * Builds and runs the picture group shared by the Background and Border & Overlay pages, reaching
 * the style's picture fields only through the FieldsOf function given at construction, so each
 * page edits its own set of fields. A page calls CreateImageGroup while building its sizers,
 * AttachPaddingEdits once SetPageSizer has run, and InitImageGroup at the end of OnInitDialog,
 * before SetReady. InitImageGroup saves the current picture, brings the controls in line and binds
 * the handlers. Every control handler writes through Change, while UpdateImageControls keeps
 * enabling, the shown name and the source-colour controls in step with the Use check.
 */
#include "styles/ui/CGreImagePage.h"

#include <wx/choice.h>
#include <wx/stattext.h>

#include "app/ImageDisplayName.h"
#include "app/ui/WxText.h"
#include "projectdb/CCDBGREStyle.h"
#include "styles/ui/CColorBoxCtrl.h"
#include "styles/ui/GreStyleServices.h"

namespace {

// Padding edits accept -2048 to 2048 pixels and are sized for four characters.
constexpr int kPaddingLimit = 2048;
constexpr int kPaddingChars = 4;
// Indexed left, top, right, bottom: the same order as the captions in CreateImageGroup, the values
// read in AttachPaddingEdits and the CRect built when an edit changes.
const int kPaddingIds[4] = {CGreImagePage::kIdPadLeft, CGreImagePage::kIdPadTop, CGreImagePage::kIdPadRight,
                            CGreImagePage::kIdPadBottom};
// The labels of the group keep their ids: the placement, transformation and padding captions,
// then per padding edit its caption and its "pixels".
constexpr int kIdPlacementLabel = 2679, kIdTransformGroup = 2673, kIdPaddingGroup = 2678;
// One row per padding edit, in kPaddingIds order: the id of its caption, then the id of its
// "pixels" label.
const int kPaddingLabelIds[4][2] = {{2677, 2777}, {2690, 2775}, {2687, 2778}, {2672, 2776}};

}  // namespace

// The Use check and name box ids differ per page, so the derived page passes them in; fieldsOf
// picks which of the style's picture fields this group edits.
CGreImagePage::CGreImagePage(int pageId, const CString& caption, CCDBProject* project, CCDBGREStyle* style, int useId,
                             int nameId, FieldsOf fieldsOf)
    : CGREStylePropertyPage(pageId, caption, project, style), m_useId(useId), m_nameId(nameId), m_fieldsOf(std::move(fieldsOf)) {}

// Every label made through `label`, and every control listed at the end, goes into m_group so that
// UpdateImageControls can enable or disable it with the Use check. The Use check itself stays out,
// so it can always be turned back on. Initial values come from the style's fields as they are now.
wxSizer* CGreImagePage::CreateImageGroup(const char* title, const char* useLabel) {
    const CGreImageFields fields = Fields();
    auto* box = new wxStaticBoxSizer(wxVERTICAL, this, title);
    auto label = [&](int id, const char* text) {
        auto* control = new wxStaticText(this, id, text);
        m_group.push_back(control);
        return control;
    };
    // Checked exactly when the style has a picture, that is, when its kind is not kNone.
    m_use = AddCheck(m_useId, useLabel, fields.image->m_kind != CCDBImage::kNone);
    box->Add(m_use, 0, wxBOTTOM, 6);

    auto* nameRow = new wxBoxSizer(wxHORIZONTAL);
    // Read-only: only UpdateImageControls fills the name, after a Select or a Use change.
    m_name = new wxTextCtrl(this, m_nameId, wxString(), wxDefaultPosition, wxSize(GetCharWidth() * 30, -1), wxTE_READONLY);
    auto* select = new wxButton(this, kIdSelect, "Se&lect...");
    nameRow->Add(m_name, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    nameRow->Add(select, 0, wxALIGN_CENTER_VERTICAL);
    box->Add(nameRow, 0, wxEXPAND | wxBOTTOM, 6);

    auto* placementRow = new wxBoxSizer(wxHORIZONTAL);
    placementRow->Add(label(kIdPlacementLabel, "&Placement:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    wxChoice* placement = AddChoice(kIdPlacement, GreImagePlacements(), *fields.placement);
    placementRow->Add(placement, 0, wxALIGN_CENTER_VERTICAL);
    box->Add(placementRow, 0, wxBOTTOM, 6);

    auto* transformRow = new wxBoxSizer(wxHORIZONTAL);
    transformRow->Add(label(kIdTransformGroup, "Color transformation:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    wxCheckBox* transform = AddCheck(kIdTransform, "E&nable", *fields.transform);
    transformRow->Add(transform, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 12);
    // This label and the source colour label are not made through `label`; they join m_group by id
    // below and follow the transformation check in OnTransform.
    transformRow->Add(new wxStaticText(this, kIdNewColorLabel, "New color:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    transformRow->Add(AddSwatch(kIdNewColor, *fields.newColor), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 12);
    transformRow->Add(new wxStaticText(this, kIdSourceColorLabel, "Source color:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    transformRow->Add(AddSwatch(kIdSourceColor, *fields.sourceColor), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    transformRow->Add(new wxButton(this, kIdReset, "&Reset", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT), 0,
                      wxALIGN_CENTER_VERTICAL);
    box->Add(transformRow, 0, wxBOTTOM, 6);

    // Two rows of two, so that the page stays as wide as the others.
    auto* paddingRow = new wxBoxSizer(wxHORIZONTAL);
    paddingRow->Add(label(kIdPaddingGroup, "Padding:"), 0, wxALIGN_TOP | wxTOP | wxRIGHT, 6);
    // Two columns, with 6 pixels between rows and 4 between columns, so Left and Top form the
    // first row and Right and Bottom the second.
    auto* paddingGrid = new wxFlexGridSizer(2, 6, 4);
    const char* captions[4] = {"Left", "Top", "Right", "Bottom"};
    for (int i = 0; i < 4; ++i) {
        auto* cell = new wxBoxSizer(wxHORIZONTAL);
        wxStaticText* caption = label(kPaddingLabelIds[i][0], captions[i]);
        // Every caption is made as wide as "Bottom", so the edits of both rows line up.
        caption->SetMinSize(wxSize(GetTextExtent("Bottom").x + 4, -1));
        cell->Add(caption, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
        // Only the layout slot is made here; AttachPaddingEdits later gives each edit its range
        // and value.
        AddNumberEdit(cell, kPaddingIds[i], "", kPaddingChars);
        cell->Add(label(kPaddingLabelIds[i][1], "pixels"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 12);
        paddingGrid->Add(cell);
    }
    paddingRow->Add(paddingGrid);
    box->Add(paddingRow);

    // Controls that were not kept in variables are collected by looking up their ids.
    for (int id : {m_nameId, int(kIdSelect), int(kIdPlacement), int(kIdTransform), int(kIdNewColorLabel), int(kIdNewColor),
                   int(kIdSourceColorLabel), int(kIdSourceColor), int(kIdReset), int(kIdPadLeft), int(kIdPadTop),
                   int(kIdPadRight), int(kIdPadBottom)})
        m_group.push_back(FindWindow(id));
    return box;
}

// Needs the sizers set by the page's SetPageSizer. Each edit starts from the matching side of the
// style's padding rectangle, within plus or minus kPaddingLimit.
void CGreImagePage::AttachPaddingEdits() {
    const CRect padding = *Fields().padding;
    const int values[4] = {padding.left, padding.top, padding.right, padding.bottom};
    for (int i = 0; i < 4; ++i) AttachNumberEdit(m_padding[i], kPaddingIds[i], kPaddingChars, -kPaddingLimit, kPaddingLimit, values[i]);
}

void CGreImagePage::InitImageGroup() {
    // Kept so that turning Use off and on again restores the picture as it was.
    m_savedImage = *Fields().image;
    // Both calls run before the page is ready, so their Change calls write nothing; they only set
    // enabling and the name, and draw the preview.
    UpdateImageControls(false);
    OnTransform();

    Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnUse(); }, m_useId);
    Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnTransform(); }, kIdTransform);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnSelect(); }, kIdSelect);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnReset(); }, kIdReset);
    // The selected placement is written straight into the style's placement field.
    Bind(wxEVT_CHOICE, [this](wxCommandEvent& event) {
        Change([&] { GetChoiceValue(static_cast<wxChoice*>(event.GetEventObject()), GreImagePlacements(), *Fields().placement); });
    }, kIdPlacement);
    // Any of the four edits rebuilds the whole padding rectangle from all four, so one handler
    // serves each id.
    for (int id : kPaddingIds)
        Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
            Change([&] {
                *Fields().padding = CRect{m_padding[0].GetValue(), m_padding[1].GetValue(), m_padding[2].GetValue(), m_padding[3].GetValue()};
            });
        }, id);
    // Bound without an id. Colours from other swatches are skipped on, so the page's own colour
    // handler can take them.
    Bind(EVT_TWK_COLOR_PICKED, [this](wxCommandEvent& event) {
        const int id = event.GetId();
        if (id != kIdNewColor && id != kIdSourceColor) return event.Skip();
        Change([&] {
            // The event's id selects both the swatch that is read and the field that is written.
            const CCDBColor color = static_cast<CColorBoxCtrl*>(FindWindow(id))->GetColor();
            *(id == kIdNewColor ? Fields().newColor : Fields().sourceColor) = color;
        });
    });
}

// With Use off, every group control and padding edit is disabled, and the start colour is mid grey
// (128, 128, 128, opaque) instead of one taken from the picture.
void CGreImagePage::UpdateImageControls(bool newImage) {
    const CGreImageFields fields = Fields();
    const bool use = m_use->GetValue();
    for (wxWindow* window : m_group) window->Enable(use);
    for (CNumberEditCtrl& edit : m_padding) edit.Enable(use);
    CString name = GetImageDisplayName(*fields.image, m_project);
    // A library picture the catalogue does not list is shown by its file name.
    if (name.IsEmpty() && fields.image->m_kind == CCDBImage::kLibrary) name = fields.image->m_libraryFile;
    m_name->ChangeValue(ToWx(name));
    bool hint = false;
    // GreImageStartColor sets hint when the picture's file name carries a background colour. In
    // that case the source colour, its label and Reset are hidden, because there is nothing to
    // choose.
    const CIColorRGBA start = use ? GreImageStartColor(m_project, *fields.image, &hint) : CIColorRGBA{128, 128, 128, 255};
    const bool showSource = use && !hint;
    for (int id : {int(kIdSourceColor), int(kIdSourceColorLabel), int(kIdReset)}) FindWindow(id)->Show(showSource);
    // Only a newly picked picture resets the transformation colours; a Use toggle keeps the
    // colours the user set.
    if (newImage) {
        SetGreImageStartColors(fields, start);
        SetSwatch(kIdNewColor, *fields.newColor);
        SetSwatch(kIdSourceColor, *fields.sourceColor);
    }
    // Needed because the Show calls above change which controls take up space.
    Layout();
    UpdatePreview();
}

// True exactly when the last UpdateImageControls found Use on and no colour hint.
bool CGreImagePage::IsSourceColorShown() const { return FindWindow(kIdSourceColor)->IsShown(); }

// Example: with picture A and Use turned off, A goes to m_savedImage and the style's kind becomes
// kNone; turning Use on writes A back. The controls are updated even before the page is ready,
// since that step lies outside Change.
void CGreImagePage::OnUse() {
    Change([&] {
        CCDBImage& image = *Fields().image;
        if (m_use->GetValue()) {
            image = m_savedImage;
        } else {
            m_savedImage = image;
            image.m_kind = CCDBImage::kNone;
        }
    });
    UpdateImageControls(false);
}

// The picker edits a copy, so cancelling leaves the style as it was. A picked picture is written
// directly, not through Change, and UpdateImageControls(true) gives it fresh transformation
// colours and redraws the preview.
void CGreImagePage::OnSelect() {
    CCDBImage picked = *Fields().image;
    if (!PickGreImage(m_project, picked, this)) return;
    *Fields().image = picked;
    UpdateImageControls(true);
}

// Enabling follows the check on every call, including the one from InitImageGroup. Before the page
// is ready Change writes nothing, so the preview is drawn here instead; afterwards Change both
// writes and previews.
void CGreImagePage::OnTransform() {
    const bool enable = static_cast<wxCheckBox*>(FindWindow(kIdTransform))->GetValue();
    for (int id : {int(kIdNewColor), int(kIdNewColorLabel), int(kIdSourceColor), int(kIdSourceColorLabel), int(kIdReset)})
        FindWindow(id)->Enable(enable);
    Change([&] { *Fields().transform = enable; });
    if (!IsReady()) UpdatePreview();
}

// Copies the resetColor field into the source colour and shows it in the swatch.
void CGreImagePage::OnReset() {
    Change([&] {
        *Fields().sourceColor = *Fields().resetColor;
        SetSwatch(kIdSourceColor, *Fields().sourceColor);
    });
}

// The dynamic_cast makes this do nothing for an id that is not a colour swatch.
void CGreImagePage::SetSwatch(int id, const CCDBColor& color) {
    if (auto* swatch = dynamic_cast<CColorBoxCtrl*>(FindWindow(id))) swatch->SetColor(color);
}
