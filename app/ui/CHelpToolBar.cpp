/*
 * Builds the help window's bar as a self-painted child window. Image buttons cut from two PNG
 * strips, a painted bold label and a combo box are laid out left to right at running x positions.
 * Button clicks arrive as menu events and are sent by command id to the browser: back, forward,
 * loading the start URL, or loading a search URL built from the combo's trimmed text. Back and
 * Forward reflect the browser's history only when UpdateButtons is called.
 */
#include "app/ui/CHelpToolBar.h"

#include <algorithm>
#include <random>
#include <wx/dcclient.h>
#include <wx/msgdlg.h>
#include <wx/settings.h>
#include <wx/tooltip.h>

#include "app/StringTable.h"
#include "app/ui/ButtonDibs.h"
#include "app/ui/HelpTopics.h"
#include "app/ui/ShellColors.h"
#include "app/ui/WxText.h"
#include "app/ui/model/PngResources.h"
#include "app/ui/model/ShellIds.h"

namespace {

constexpr int kCell = 29;
constexpr int kCellHeight = 30;
constexpr int kSeparatorWidth = 6;
constexpr int kHotCell = 33;
constexpr int kPressedCell = 34;

// Each search gets a number from 0 to 9999 from one generator, seeded once per process, which is
// passed with the words to GetHelpSearchUrl.
int NextSearchNumber() {
    static std::minstd_rand generator{std::random_device{}()};
    return static_cast<int>(generator() % 10000);
}

}  // namespace

CHelpToolBar::CHelpToolBar()
    : m_normalFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT)), m_boldFont(m_normalFont.Bold()) {}

CHelpToolBar::~CHelpToolBar() = default;

bool CHelpToolBar::Create(wxWindow* parent, wxWebView* browser) {
    m_parent = parent;
    m_browser = browser;
    // OnPaint clears the whole client area itself, so the window needs no separate erase step.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    if (!wxWindow::Create(parent, kShellChildId, wxPoint(0, 0), wxSize(100, 100), wxBORDER_NONE)) return false;
    m_background = GetMenuColor();
    Bind(wxEVT_PAINT, &CHelpToolBar::OnPaint, this);
    Bind(wxEVT_MENU, &CHelpToolBar::OnCommand, this);

    CIImageRGBA strip, separatorStrip;
    // If either strip fails to load, Create returns false with no buttons or search box built.
    if (!LoadPngResource("BTNS_SMALL_TOOLBAR", strip) || !LoadPngResource("BTNS_SMALL_TOOLBAR_SEP", separatorStrip))
        return false;

    // x is the running left edge: each button moves it by the width CreateToolbarButton reports
    // plus its gap.
    int x = 10;
    // Separators use the narrow separator strip and get zero hot and pressed cells. A button that
    // cannot be created is left out of m_buttons, and since width stays 0 unless the call sets it,
    // only the gap then advances x.
    auto addButton = [&](unsigned command, bool separator, int iconCell, int gapAfter) {
        CToolbarButtonImageSpec spec;
        spec.cellWidth = separator ? kSeparatorWidth : kCell;
        spec.cellHeight = kCellHeight;
        spec.strip = separator ? &separatorStrip : &strip;
        spec.iconCell = iconCell;
        spec.hotCell = separator ? 0 : kHotCell;
        spec.pressedCell = separator ? 0 : kPressedCell;
        spec.background = ToColorRGBA(m_background);
        int width = 0;
        if (CDibButton* button = CreateToolbarButton(this, wxPoint(x, 2), command, spec, width))
            m_buttons.push_back(button);
        x += width + gapAfter;
    };
    addButton(ID_HELP_BACK, false, 5, 0);
    addButton(ID_HELP_FORWARD, false, 6, 0);
    addButton(0, true, 0, 5);
    addButton(ID_HELP_START, false, 7, 5);
    addButton(0, true, 0, 5);
    // Room for the label in the bar's bold font; at least the usual 60 pixels.
    const int labelWidth = std::max(kLabelWidth, GetLabelExtent());
    // For example, a label measured at 48 pixels still takes 60, and the search box starts 60
    // pixels to the right of the last separator.
    m_labelRect = wxRect(x, 2, labelWidth, 28);
    x += labelWidth;
    m_searchBox = new wxComboBox(this, kShellChildId, wxString(), wxPoint(x, 6), wxSize(200, 20));
    m_searchBox->SetFont(m_normalFont);
    // The 200-pixel box plus a 5-pixel gap before Go.
    x += 205;
    addButton(ID_HELP_GO, false, 29, 0);
    wxToolTip::Enable(true);
    return true;
}

CDibButton* CHelpToolBar::FindButton(unsigned commandId) const {
    for (CDibButton* button : m_buttons)
        if (button->GetCommandId() == commandId) return button;
    return nullptr;
}

void CHelpToolBar::UpdateButtons() {
    if (!m_browser) return;
    if (CDibButton* back = FindButton(ID_HELP_BACK)) back->Enable(m_browser->CanGoBack());
    if (CDibButton* forward = FindButton(ID_HELP_FORWARD)) forward->Enable(m_browser->CanGoForward());
}

void CHelpToolBar::OnCommand(wxCommandEvent& event) {
    switch (static_cast<unsigned>(event.GetId())) {
    case ID_HELP_BACK: OnBack(); break;
    case ID_HELP_FORWARD: OnForward(); break;
    case ID_HELP_GO: OnGo(); break;
    case ID_HELP_START: OnStart(); break;
    // Any other id goes on to the next handler.
    default: event.Skip(); break;
    }
}

void CHelpToolBar::OnBack() {
    if (m_browser && m_browser->CanGoBack()) m_browser->GoBack();
}

void CHelpToolBar::OnForward() {
    if (m_browser && m_browser->CanGoForward()) m_browser->GoForward();
}

void CHelpToolBar::OnStart() {
    if (m_browser) m_browser->LoadURL(ToWx(GetHelpStartUrl()));
}

void CHelpToolBar::OnGo() {
    if (!m_searchBox || !m_browser) return;
    CString words = FromWx(m_searchBox->GetValue());
    // Spaces around the words are trimmed, so a query of only spaces counts as empty.
    words.Trim();
    if (words.IsEmpty()) {
        // The system's box, owned by the bar, as the help window has always asked.
        wxMessageBox(ToWx(LoadStringById(13100)), ToWx(LoadStringById(13102)), wxOK | wxICON_INFORMATION, this);
        // The focus returns to the box so the user can type the words at once.
        m_searchBox->SetFocus();
        return;
    }
    m_browser->LoadURL(ToWx(GetHelpSearchUrl(words, NextSearchNumber())));
}

// The trailing spaces widen the measured extent, which leaves a gap between the right-aligned
// label and the search box.
CString CHelpToolBar::GetLabelText() { return LoadStringById(13101) + "   "; }

int CHelpToolBar::GetLabelExtent() {
    wxClientDC dc(this);
    dc.SetFont(m_boldFont);
    return dc.GetTextExtent(ToWx(GetLabelText())).x;
}

void CHelpToolBar::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    dc.SetBackground(wxBrush(m_background));
    dc.Clear();
    // Until Create has placed the label the rectangle is empty, and only the background is
    // painted.
    if (m_labelRect.IsEmpty()) return;
    dc.SetFont(m_boldFont);
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    dc.DrawLabel(ToWx(GetLabelText()), m_labelRect, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL);
}
