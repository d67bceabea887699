/*
 * Implements the fast colour picker as a transient popup with its own nested event loop. DoModal
 * builds a fresh CFastColorPickerModel for each run, places the popup at the anchor, and runs the
 * loop until EndModal schedules its exit with m_result. While the loop runs, CKeyFilter and a GTK
 * key handler keep keys from the windows behind the popup, and clicks are sent to the model to be
 * classified; "More Colors" hides the popup and runs CDlgColorPicker inside the same loop.
 * Painting draws the header with the picked and starting colours and then every cell the model
 * lays out.
 */
#include "styles/ui/CDlgFastColorPicker.h"

#include <wx/app.h>
#include <wx/dcbuffer.h>
#include <wx/display.h>
#include <wx/eventfilter.h>
#include <wx/settings.h>

#include <gtk/gtk.h>

#include "app/StringTable.h"
#include "app/ui/CWndMain.h"
#include "app/ui/WxText.h"
#include "styles/ColorSwatchLook.h"
#include "styles/ui/CDlgColorPicker.h"
#include "styles/ui/SwatchPainting.h"

namespace {

const wxColour kShadow(64, 64, 64);
// Checker tints: primary and secondary document colours and "none" are drawn as checkers in these
// tints instead of a solid colour.
constexpr CIColorRGBA kPrimaryTint{190, 230, 255, 255};
constexpr CIColorRGBA kSecondaryTint{255, 230, 190, 255};
constexpr CIColorRGBA kNoneTint{210, 210, 210, 255};

// The picker whose loop is running; DoModal saves and restores the outer value so nested runs
// unwind in order.
CDlgFastColorPicker* g_activePicker = nullptr;
constexpr unsigned kHelpTopic = 125;

wxColour ButtonFace() { return wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE); }

// The ring (black when hot, red when it matches the starting colour), the black frame, then the
// colour or the checker of its kind.
void DrawCellSwatch(wxDC& dc, CRect c, int kind, const CIColorRGBA& rgb, bool selected, bool hot) {
    // Hot wins over selected; otherwise the ring takes the button face colour, blending into the
    // background.
    const wxColour ring = hot ? *wxBLACK : selected ? wxColour(255, 0, 0) : ButtonFace();
    FillSolidRect(dc, {c.left - 1, c.top - 1, c.right + 1, c.bottom + 1}, ring);
    FillSolidRect(dc, c, *wxBLACK);
    // The black frame is one pixel wide: the colour fills the rectangle shrunk by one on each
    // side.
    c = {c.left + 1, c.top + 1, c.right - 1, c.bottom - 1};
    switch (kind) {
    case CCDBColor::kNone: DrawChecker(dc, c, kNoneTint); break;
    case CCDBColor::kDocPrimary: DrawChecker(dc, c, kPrimaryTint); break;
    case CCDBColor::kDocSecondary: DrawChecker(dc, c, kSecondaryTint); break;
    default: FillSolidRect(dc, c, ToWxColour(rgb)); break;
    }
}

// The display holding the point, else the one of the window, else the first.
wxRect ScreenAreaAt(wxPoint point, const wxWindow* window) {
    int index = wxDisplay::GetFromPoint(point);
    if (index == wxNOT_FOUND && window) index = wxDisplay::GetFromWindow(window);
    if (index == wxNOT_FOUND) index = 0;
    // Falling back to display 0 means a geometry is always returned.
    return wxDisplay(static_cast<unsigned>(index)).GetGeometry();
}

}  // namespace

// While the popup runs, keys do not reach the window behind it (Escape cancels, F1 shows the
// palette's help instead) and a click on another window of the program ends it as a click outside
// would.
class CDlgFastColorPicker::CKeyFilter : public wxEventFilter {
public:
    explicit CKeyFilter(CDlgFastColorPicker& picker) : m_picker(picker) { wxEvtHandler::AddFilter(this); }
    ~CKeyFilter() override { wxEvtHandler::RemoveFilter(this); }

    int FilterEvent(wxEvent& event) override {
        // While the colour dialog runs, or when the popup is not running, every event goes through
        // untouched so that dialog gets its keys.
        if (m_picker.m_inColorDialog || !m_picker.IsRunning()) return Event_Skip;
        const wxEventType type = event.GetEventType();
        if (type == wxEVT_KEY_DOWN || type == wxEVT_CHAR_HOOK || type == wxEVT_CHAR || type == wxEVT_KEY_UP) {
            // Every key event is swallowed, but only key-down and char-hook reach OnKey.
            if (type == wxEVT_KEY_DOWN || type == wxEVT_CHAR_HOOK)
                m_picker.OnKey(static_cast<wxKeyEvent&>(event).GetKeyCode());
            return Event_Processed;
        }
        if (type == wxEVT_LEFT_DOWN || type == wxEVT_RIGHT_DOWN || type == wxEVT_MIDDLE_DOWN) {
            // A press on any window but the popup cancels it; presses on the popup itself go on to
            // ProcessLeftDown.
            if (event.GetEventObject() != &m_picker) {
                m_picker.EndModal(wxID_CANCEL);
                return Event_Processed;
            }
        }
        return Event_Skip;
    }

private:
    CDlgFastColorPicker& m_picker;
};

CDlgFastColorPicker::CDlgFastColorPicker(const CCDBProject* project, int options, wxWindow* parent, wxPoint anchor)
    : wxPopupTransientWindow(parent, wxBORDER_NONE),
      m_project(project),
      m_options(options),
      m_anchor(anchor),
      m_labelFont(MakeMenuFont(9, true)) {
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &CDlgFastColorPicker::OnPaint, this);
    Bind(wxEVT_MOTION, &CDlgFastColorPicker::OnMotion, this);
}

CDlgFastColorPicker::~CDlgFastColorPicker() = default;

void CDlgFastColorPicker::Place() {
    // The model sets the size, so Place works only inside DoModal after the model is made.
    const CSize size = m_model->GetWindowSize();
    const CRect wanted{m_anchor.x, m_anchor.y, m_anchor.x + size.cx, m_anchor.y + size.cy};
    // The wanted rectangle starts at the anchor and is passed to PlaceOnScreen with the geometry
    // of the display holding the anchor.
    const CRect placed = PlaceOnScreen(wanted, ToCRect(ScreenAreaAt(m_anchor, GetParent())));
    SetSize(ToWxRect(placed));
}

int CDlgFastColorPicker::DoModal() {
    // Made anew on every run from the colour given by SetInitialColor, so no hot cell or pick
    // carries over from an earlier run.
    m_model = std::make_unique<CFastColorPickerModel>(m_project, m_options, m_initial);
    // Anything that ends the loop without setting a result counts as a cancel.
    m_result = wxID_CANCEL;
    Place();
    Popup();
    // Paints at once so the popup is drawn before the loop starts.
    Update();
    // Registered for exactly the time the loop runs; its destructor removes the filter when
    // DoModal returns.
    CKeyFilter filter(*this);
    // The popup holds the pointer grab, so the keys pressed meanwhile go to it in GTK, never
    // reaching a window of the kit.
    const gulong keyHandler = g_signal_connect(GetHandle(), "key-press-event", G_CALLBACK(OnGtkKeyPress), this);
    wxGUIEventLoop loop;
    // EndModal schedules an exit only while m_loop is set; after the loop it only records the
    // result.
    m_loop = &loop;
    CDlgFastColorPicker* const outer = g_activePicker;
    g_activePicker = this;
    loop.Run();
    g_activePicker = outer;
    m_loop = nullptr;
    g_signal_handler_disconnect(GetHandle(), keyHandler);
    // The popup may already be hidden by RunMoreColors or by a click outside; otherwise it is
    // hidden here.
    if (IsShown()) Dismiss();
    return m_result;
}

CDlgFastColorPicker* CDlgFastColorPicker::GetActive() { return g_activePicker; }

void CDlgFastColorPicker::OnKey(int keyCode) {
    // Both keys cancel; F1 then also asks for the palette's help page.
    if (keyCode == WXK_ESCAPE) EndModal(wxID_CANCEL);
    // The palette makes way for its help page.
    if (keyCode == WXK_F1) {
        EndModal(wxID_CANCEL);
        PostHelpTopic(kHelpTopic);
    }
}

int CDlgFastColorPicker::OnGtkKeyPress(GtkWidget*, GdkEventKey* event, CDlgFastColorPicker* picker) {
    if (event->keyval == GDK_KEY_Escape) picker->OnKey(WXK_ESCAPE);
    if (event->keyval == GDK_KEY_F1) picker->OnKey(WXK_F1);
    // Every key press is reported as handled, so GTK passes none on.
    return TRUE;
}

void CDlgFastColorPicker::EndModal(int result) {
    m_result = result;
    // With no running loop only the result is kept.
    if (m_loop) m_loop->ScheduleExit(result);
}

void CDlgFastColorPicker::OnDismiss() {
    // RunMoreColors hides the popup itself and then carries on; the flag stops that hiding from
    // cancelling the run.
    if (!m_inColorDialog) EndModal(wxID_CANCEL);
}

void CDlgFastColorPicker::OnMotion(wxMouseEvent& event) {
    // Repainted only when the model says the hot cell changed.
    if (m_model && m_model->Track({event.GetX(), event.GetY()})) Refresh(false);
    event.Skip();
}

bool CDlgFastColorPicker::ProcessLeftDown(wxMouseEvent& event) {
    // Returning true marks every press as handled, so the transient window does not treat it as a
    // click outside.
    if (!m_model || !m_loop || m_inColorDialog) return true;
    // Clicks the model places on no button or cell leave the popup open.
    switch (m_model->ClassifyClick({event.GetX(), event.GetY()})) {
    case CFastColorPickerModel::Click::MoreColors: RunMoreColors(); break;
    case CFastColorPickerModel::Click::Ok: EndModal(wxID_OK); break;
    case CFastColorPickerModel::Click::Cancel: EndModal(wxID_CANCEL); break;
    }
    return true;
}

void CDlgFastColorPicker::RunMoreColors() {
    // The dialog belongs to the window the popup opened from; the popup makes way for it.
    m_inColorDialog = true;
    Dismiss();
    CDlgColorPicker dialog(GetParent() ? wxGetTopLevelParent(GetParent()) : nullptr);
    // The dialog starts from the starting colour, not from the hovered cell.
    dialog.SetColor(m_model->GetInitialDisplayColor());
    const int result = dialog.DoModal();
    m_inColorDialog = false;
    // A colour chosen in the dialog becomes the pick as a fixed colour.
    if (result == wxID_OK) m_model->SetPickedFixed(dialog.GetColor());
    EndModal(result == wxID_OK ? wxID_OK : wxID_CANCEL);
}

void CDlgFastColorPicker::OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    // Before DoModal there is no model and nothing to draw but the buffer.
    if (!m_model) return;
    PaintHeader(dc);
    const int count = static_cast<int>(m_model->GetCells().size());
    for (int i = 0; i < count; ++i) PaintCell(dc, i);
    dc.SetFont(m_labelFont);
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    dc.SetTextForeground(*wxBLACK);
    if (m_model->HasProjectSection())
        DrawTextLine(dc, ToWx(LoadStringById(10604)), m_model->GetProjectCaptionRect(), wxALIGN_LEFT);
    if (m_model->HasDocumentSection())
        DrawTextLine(dc, ToWx(LoadStringById(10605)), m_model->GetDocumentCaptionRect(), wxALIGN_LEFT);
}

void CDlgFastColorPicker::PaintHeader(wxDC& dc) {
    const CSize size = m_model->GetWindowSize();
    const CRect client{0, 0, size.cx, size.cy};
    FillSolidRect(dc, client, ButtonFace());
    Draw3dFrame(dc, {1, 1, size.cx - 1, size.cy - 1}, *wxWHITE, kShadow);
    // The header strip is split at x 230: the text box from 1 to 230 and the triangle button from
    // 230 to 245.
    Draw3dFrame(dc, {1, 1, 230, 20}, *wxWHITE, kShadow);
    Draw3dFrame(dc, {230, 1, 245, 20}, *wxWHITE, kShadow);
    Draw3dFrame(dc, client, *wxBLACK, *wxBLACK);
    Draw3dFrame(dc, {0, 0, size.cx, 21}, *wxBLACK, *wxBLACK);

    // Left the starting colour, right the tracked one.
    const CCDBColor& picked = m_model->GetPickedColor();
    DrawCellSwatch(dc, {3, 3, 45, 17}, picked.m_kind, picked.GetRGBA(), false, false);
    // Drawn over the left part of the picked swatch, from x 4 to 24 inside its 3 to 45 frame, so
    // the two colours sit side by side.
    FillSolidRect(dc, {4, 4, 24, 16}, ToWxColour(m_model->GetInitialDisplayColor()));

    dc.SetFont(m_labelFont);
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    dc.SetTextForeground(*wxBLACK);
    const wxString more = ToWx(LoadStringById(10603));
    const CRect textRect{51, 5, 221, 19};
    const int moreWidth = dc.GetTextExtent(more).x;
    // The header text ends 4 pixels before the right-aligned "More Colors" text: with the box from
    // 51 to 221 and a 60-pixel label, it gets 51 to 157.
    DrawTextLine(dc, ToWx(m_model->GetHeaderText()), {textRect.left, textRect.top, textRect.right - moreWidth - 4, textRect.bottom},
                 wxALIGN_LEFT);
    DrawTextLine(dc, more, textRect, wxALIGN_RIGHT);

    // The small triangle that leads to the colour dialog.
    for (int i = 0; i < 4; ++i) FillSolidRect(dc, {235 + i, 8 + i, 236 + i, 15 - i}, *wxBLACK);
}

void CDlgFastColorPicker::PaintCell(wxDC& dc, int index) {
    const CFastPickerCell& cell = m_model->GetCells()[static_cast<size_t>(index)];
    const bool hot = index == m_model->GetHotIndex();
    const bool selected = m_model->IsSelected(index);
    const CIColorRGBA rgb = cell.color.GetRGBA();
    dc.SetFont(m_labelFont);
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    // Project colour cells show a small square swatch with the colour's number inside and its name
    // to the right; all other cells are one swatch over the whole cell.
    if (cell.color.m_kind == CCDBColor::kSiteColor) {
        const CRect swatch{cell.rect.left, cell.rect.top, cell.rect.left + CFastColorPickerModel::kSwatch,
                           cell.rect.top + CFastColorPickerModel::kSwatch};
        DrawCellSwatch(dc, swatch, cell.color.m_kind, rgb, selected, hot);
        CString number, name;
        SplitLinkCellText(cell.text, number, name);
        // The number's colour depends on the project colour the link resolves to, so it stays
        // readable on the swatch.
        const bool white = IsDarkColor(cell.color.Resolve(m_project, nullptr));
        dc.SetTextForeground(white ? *wxWHITE : *wxBLACK);
        DrawTextLine(dc, ToWx(number), {swatch.left + 1, swatch.top, swatch.right + 1, swatch.bottom}, wxALIGN_CENTRE_HORIZONTAL);
        dc.SetTextForeground(*wxBLACK);
        DrawTextLine(dc, ToWx(name), {cell.rect.left + 20, cell.rect.top, cell.rect.right, cell.rect.bottom}, wxALIGN_LEFT);
        return;
    }
    DrawCellSwatch(dc, cell.rect, cell.color.m_kind, rgb, selected, hot);
    // Cells with no text are swatch only.
    if (cell.text.IsEmpty()) return;
    dc.SetTextForeground(CFastColorPickerModel::IsCellTextBlack(cell.color) ? *wxBLACK : *wxWHITE);
    DrawTextLine(dc, ToWx(cell.text), {cell.rect.left + 4, cell.rect.top, cell.rect.right, cell.rect.bottom}, wxALIGN_LEFT);
}
