/*
 * Shows a message box whose buttons, results, icon and cancel rule all come from m_nType through
 * the message-box model. Its text area is enlarged by ComputeMessageBoxGrowth before the sizer
 * layout. The caller sets m_nType and m_strText and calls DoModal. OnInitDialog, bound to the init
 * event, builds the layout and records the final text rectangle in m_rcText. Each of the three
 * buttons ends the modal loop with its stored result. Escape and the close box go through
 * OnCancel, which ends with Btn1's result only when the type allows cancelling.
 */
#include "app/ui/CDlgMessageBox.h"

#include <wx/artprov.h>
#include <wx/dcclient.h>
#include <wx/settings.h>
#include <wx/sizer.h>

#include "app/StringTable.h"
#include "app/ui/WxText.h"
#include "app/ui/model/MessageBoxTypes.h"
#include "app/ui/model/ShellIds.h"

namespace {

// The message, wrapped at the width of the area and drawn without mnemonic processing.
class CMessageText : public wxWindow {
public:
    CMessageText(wxWindow* parent, const CString& text) : wxWindow(parent, IDC_STATIC_TEXT), m_text(text) {
        // Taking the parent's font makes the GetTextExtent measurements match what OnPaint draws.
        SetFont(parent->GetFont());
        Bind(wxEVT_PAINT, &CMessageText::OnPaint, this);
    }

    static TextWidthMeasure Measure(wxWindow* window) {
        // The lambda keeps the window pointer, so it may only be used while that window exists.
        return [window](const CString& piece) { return window->GetTextExtent(ToWx(piece)).x; };
    }

private:
    void OnPaint(wxPaintEvent&) {
        wxPaintDC dc(this);
        dc.SetFont(GetFont());
        dc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT));
        const int lineHeight = dc.GetCharHeight();
        int y = 0;
        // The text is wrapped again on each paint at the current client width, so the lines follow
        // the size the layout gave. DrawText draws "&" as a plain character.
        for (const CString& line : WrapMessageText(m_text, GetClientSize().x, Measure(this))) {
            dc.DrawText(ToWx(line), 0, y);
            y += lineHeight;
        }
    }

    CString m_text;
};

wxArtID IconArt(MessageBoxIcon icon) {
    switch (icon) {
    case MessageBoxIcon::Error: return wxART_ERROR;
    case MessageBoxIcon::Question: return wxART_QUESTION;
    case MessageBoxIcon::Warning: return wxART_WARNING;
    // Any icon other than Error, Question or Warning gets the information art.
    default: return wxART_INFORMATION;
    }
}

}  // namespace

CDlgMessageBox::CDlgMessageBox(wxWindow* parent) {
    wxDialog::Create(parent, IDD_MESSAGEBOX, "Tarnwick", wxDefaultPosition, wxDefaultSize,
                     wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX);
    // wxWidgets' own Escape handling is turned off; OnCharHook handles Escape through OnCancel.
    SetEscapeId(wxID_NONE);
    // Btn1 first: it is the first control and takes the focus.
    m_buttons[0] = new wxButton(this, IDC_MSGBOX_BTN1, "Btn1");
    m_buttons[1] = new wxButton(this, IDC_MSGBOX_BTN2, "Btn2");
    m_buttons[2] = new wxButton(this, IDC_MSGBOX_BTN3, "Btn3");
    m_icon = new wxStaticBitmap(this, IDC_MSGBOX_ICON, wxNullBitmap);
    m_separator = new wxStaticLine(this, IDC_MSGBOX_LINE);
    Bind(wxEVT_BUTTON, &CDlgMessageBox::OnButton, this);
    Bind(wxEVT_CHAR_HOOK, &CDlgMessageBox::OnCharHook, this);
    Bind(wxEVT_CLOSE_WINDOW, &CDlgMessageBox::OnClose, this);
    Bind(wxEVT_INIT_DIALOG, [this](wxInitDialogEvent&) { OnInitDialog(); });
}

int CDlgMessageBox::DoModal() { return ShowModal(); }

bool CDlgMessageBox::OnInitDialog() {
    const CMessageBoxButtons set = GetMessageBoxButtons(m_nType);
    // The pointers let one loop fill all three result fields from the model's button set.
    int* results[3] = {&m_nResult1, &m_nResult2, &m_nResult3};
    for (int i = 0; i < 3; ++i) {
        *results[i] = set.button[i].result;
        m_buttons[i]->SetLabel(ToWx(LoadStringById(set.button[i].textId)));
        m_buttons[i]->Show(set.button[i].visible);
        // Each button is at least 50 by 14 dialog units, whatever its caption.
        m_buttons[i]->SetMinSize(ConvertDialogToPixels(wxSize(50, 14)));
    }
    m_bCanCancel = set.canCancel;
    // Only the types that ask for it get a default button; otherwise Enter presses none.
    if (set.btn1IsDefault) m_buttons[0]->SetDefault();

    const wxBitmap icon = wxArtProvider::GetBitmap(IconArt(GetMessageBoxIcon(m_nType)), wxART_MESSAGE_BOX);
    m_icon->SetBitmap(icon);

    m_text = new CMessageText(this, m_strText);
    // The base text area is 175 by 29 dialog units, and the growth is added to it. With growth dx
    // = 0 and dy = 16, the text keeps the base width and is 16 pixels taller.
    const wxSize area = ConvertDialogToPixels(wxSize(175, 29));
    const CMessageBoxGrowth growth = ComputeMessageBoxGrowth(m_strText, area.x, area.y, m_text->GetCharHeight(),
                                                             icon.GetHeight(), CMessageText::Measure(m_text));
    const wxSize textSize(area.x + growth.dx, area.y + growth.dy);
    m_text->SetMinSize(textSize);

    const wxSize margin = ConvertDialogToPixels(wxSize(7, 7));
    const wxSize iconArea = ConvertDialogToPixels(wxSize(33, 0));  // from the icon's left to the text
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* body = new wxBoxSizer(wxHORIZONTAL);
    auto* iconColumn = new wxBoxSizer(wxVERTICAL);
    // iconShift pushes the icon down with a spacer above it.
    iconColumn->AddSpacer(growth.iconShift);
    iconColumn->Add(m_icon);
    // The integer expression gives about one and a half margins: a margin of 10 gives 15, and a
    // margin of 11 gives 15 as well.
    body->Add(iconColumn, 0, wxLEFT, margin.x / 2 * 3);
    // The spacer fills the rest of the 33-unit icon column, and is clamped at 0 when the icon is
    // wider than the column.
    body->AddSpacer(std::max(0, iconArea.x - icon.GetWidth()));
    body->Add(m_text, 1, wxEXPAND);
    top->Add(body, 1, wxEXPAND | wxTOP | wxRIGHT, margin.y);
    // The gap above the separator line is one margin plus a third of one.
    top->AddSpacer(margin.y + margin.y / 3);
    top->Add(m_separator, 0, wxEXPAND | wxLEFT | wxRIGHT, margin.x);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->AddStretchSpacer();
    const int gap = ConvertDialogToPixels(wxSize(6, 0)).x;
    // After the stretch spacer the order is Btn3, Btn2, Btn1, so Btn1 sits at the right edge.
    row->Add(m_buttons[2], 0, wxRIGHT, gap);
    row->Add(m_buttons[1], 0, wxRIGHT, gap);
    row->Add(m_buttons[0], 0);
    top->Add(row, 0, wxEXPAND | wxALL, margin.x);
    SetSizerAndFit(top);

    // Only after SetSizerAndFit is the text's position final. x/y/width/height become
    // left/top/right/bottom.
    const wxRect placed = m_text->GetRect();
    m_rcText = {placed.x, placed.y, placed.x + placed.width, placed.y + placed.height};
    CentreOnScreen();
    m_buttons[0]->SetFocus();
    return true;
}

void CDlgMessageBox::OnButton(wxCommandEvent& event) {
    switch (event.GetId()) {
    case IDC_MSGBOX_BTN1: EndModal(m_nResult1); break;
    case IDC_MSGBOX_BTN2: EndModal(m_nResult2); break;
    case IDC_MSGBOX_BTN3: EndModal(m_nResult3); break;
    // A wxID_OK button event goes to the virtual OnOK, whose default does nothing.
    case wxID_OK: OnOK(); break;
    default: event.Skip(); break;
    }
}

void CDlgMessageBox::OnCancel() {
    // A cancel ends with Btn1's result, not a fixed IDCANCEL, and only when the type allows
    // cancelling.
    if (m_bCanCancel) EndModal(m_nResult1);
}

void CDlgMessageBox::OnCharHook(wxKeyEvent& event) {
    if (event.GetKeyCode() == WXK_ESCAPE) {
        OnCancel();
        return;
    }
    event.Skip();
}

void CDlgMessageBox::OnClose(wxCloseEvent& event) {
    if (!IsModal()) {
        // When the box is not modal, the event is skipped so the default close handling runs.
        event.Skip();
        return;
    }
    OnCancel();
    // If OnCancel ended the modal loop, the close goes on; otherwise it is vetoed and the box
    // stays.
    if (IsModal() && event.CanVeto()) event.Veto();
}
