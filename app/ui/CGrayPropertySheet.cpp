/*
 * Builds a dialog whose pages sit in a book control: a tabbed notebook, or in wizard mode a
 * tabless simplebook moved by Back, Next and Finish buttons. The book and its button row are
 * created on first need by EnsureBook, from the first AddPage or from the start of the dialog, so
 * the mode must be chosen before that. A page change, whether from a tab click or from
 * SetActivePage, first asks the current page's OnKillActive and then goes through ActivateCurrent,
 * which builds the new page once and calls its OnSetActive. OK and Cancel reach only pages that
 * were built.
 */
#include "app/ui/CGrayPropertySheet.h"

#include <wx/button.h>
#include <wx/notebook.h>
#include <wx/simplebook.h>
#include <wx/sizer.h>

#include "app/StringTable.h"
#include "app/ui/DialogHelpKey.h"
#include "app/ui/WxText.h"
#include "app/ui/model/ShellIds.h"

CGrayPropertySheet::CGrayPropertySheet(const CString& caption, wxWindow* parent, int selectPage)
    : m_startPage(selectPage) {
    wxDialog::Create(parent, wxID_ANY, ToWx(caption), wxDefaultPosition, wxDefaultSize,
                     wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    // ShowStartPage runs first so that EnsureBook has created the buttons whose labels
    // OnInitDialog replaces, and Fit runs last so the sheet sizes to the final labels and page.
    Bind(wxEVT_INIT_DIALOG, [this](wxInitDialogEvent&) {
        ShowStartPage();
        OnInitDialog();
        Fit();
    });
    Bind(wxEVT_BUTTON, &CGrayPropertySheet::OnOkButton, this, wxID_OK);
    Bind(wxEVT_BUTTON, &CGrayPropertySheet::OnCancelButton, this, wxID_CANCEL);
    Bind(wxEVT_BUTTON, &CGrayPropertySheet::OnWizardStep, this, ID_WIZBACK);
    Bind(wxEVT_BUTTON, &CGrayPropertySheet::OnWizardStep, this, ID_WIZNEXT);
    Bind(wxEVT_BUTTON, &CGrayPropertySheet::OnFinishButton, this, ID_WIZFINISH);
    // Each page has its own help topic: its id.
    BindHelpKey(this, [this] {
        // With no book or no selection the help key is 0.
        const CGrayPropertyPage* page = GetActivePage();
        return page ? static_cast<unsigned>(page->GetPageId()) : 0u;
    });
}

void CGrayPropertySheet::SetWizardMode() {
    // Ignored once the book exists, because the book type and the button row are already fixed.
    if (!m_book) m_wizard = true;
}

void CGrayPropertySheet::EnsureBook() {
    if (m_book) return;
    auto* top = new wxBoxSizer(wxVERTICAL);
    if (m_wizard)
        m_book = new wxSimplebook(this, wxID_ANY);
    else
        m_book = new wxNotebook(this, wxID_ANY);
    top->Add(m_book, 1, wxEXPAND | wxALL, 7);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->AddStretchSpacer();
    if (m_wizard) {
        buttons->Add(new wxButton(this, ID_WIZBACK, "< &Back"), 0, wxRIGHT, 2);
        buttons->Add(new wxButton(this, ID_WIZNEXT, "&Next >"), 0, wxRIGHT, 2);
        buttons->Add(new wxButton(this, ID_WIZFINISH, "&Finish"), 0, wxRIGHT, 7);
        buttons->Add(new wxButton(this, wxID_CANCEL), 0);
    } else {
        buttons->Add(new wxButton(this, wxID_OK), 0, wxRIGHT, 7);
        buttons->Add(new wxButton(this, wxID_CANCEL), 0);
    }
    top->Add(buttons, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 7);
    SetSizer(top);
    // ChangeSelection sends neither of these events, so these two handlers see only tab clicks;
    // SetActivePage and ShowStartPage do the same steps themselves.
    m_book->Bind(wxEVT_BOOKCTRL_PAGE_CHANGING, &CGrayPropertySheet::OnPageChanging, this);
    m_book->Bind(wxEVT_BOOKCTRL_PAGE_CHANGED, &CGrayPropertySheet::OnPageChanged, this);
}

void CGrayPropertySheet::AddPage(CGrayPropertyPage* page) {
    EnsureBook();
    // The page creates its window as a child of the book before it is added; passing false leaves
    // the choice of the first page to ShowStartPage.
    page->CreatePage(m_book);
    m_pages.push_back(page);
    m_book->AddPage(page, ToWx(page->GetCaption()), false);
}

CGrayPropertyPage* CGrayPropertySheet::GetActivePage() const {
    const int index = GetActiveIndex();
    // Pages enter m_pages and the book in the same order, so the book's selection index also
    // indexes m_pages.
    return index >= 0 ? m_pages[static_cast<size_t>(index)] : nullptr;
}

int CGrayPropertySheet::GetActiveIndex() const { return m_book ? m_book->GetSelection() : -1; }

// Linear search by page id: the first match wins, and -1 means no page has that id.
int CGrayPropertySheet::FindPageIndex(int pageId) const {
    for (size_t i = 0; i < m_pages.size(); ++i)
        if (m_pages[i]->GetPageId() == pageId) return static_cast<int>(i);
    return -1;
}

bool CGrayPropertySheet::SetActivePage(int index) {
    // No book or an out-of-range index (OnWizardStep passes -1 or one past the end) returns false
    // without leaving the current page.
    if (!m_book || index < 0 || index >= GetPageCount()) return false;
    // Choosing the page already shown succeeds without asking it to let go.
    if (index == GetActiveIndex()) return true;
    // A page that was never built is left without being asked.
    if (CGrayPropertyPage* current = GetActivePage(); current && current->IsInitialized() && !current->OnKillActive())
        return false;
    m_book->ChangeSelection(static_cast<size_t>(index));
    ActivateCurrent();
    return true;
}

void CGrayPropertySheet::ActivateCurrent() {
    CGrayPropertyPage* page = GetActivePage();
    if (!page) return;
    page->InitializeOnce();
    // Resets the wizard buttons to Next, plus Back on any page after the first; for example, on
    // index 0 only Next is enabled. OnSetActive runs next and may set its own flags.
    if (m_wizard) SetWizardButtons((GetActiveIndex() > 0 ? PSWIZB_BACK : 0) | PSWIZB_NEXT);
    page->OnSetActive();
}

void CGrayPropertySheet::SetWizardButtons(unsigned flags) {
    if (wxWindow* back = FindWindow(ID_WIZBACK)) back->Enable((flags & PSWIZB_BACK) != 0);
    wxWindow* next = FindWindow(ID_WIZNEXT);
    wxWindow* finish = FindWindow(ID_WIZFINISH);
    if (next) next->Enable((flags & PSWIZB_NEXT) != 0);
    if (finish) finish->Enable((flags & PSWIZB_FINISH) != 0);
    // Either finish flag puts Finish in Next's place. PSWIZB_DISABLEDFINISH alone shows Finish
    // disabled, because it is enabled only with PSWIZB_FINISH.
    if (next && finish && (flags & (PSWIZB_FINISH | PSWIZB_DISABLEDFINISH))) {
        // The last step: Finish takes Next's place.
        next->Hide();
        finish->Show();
        finish->Enable((flags & PSWIZB_FINISH) != 0);
    } else if (next && finish) {
        next->Show();
        finish->Hide();
    }
    // Layout reflows the button row after Show and Hide change which buttons take room.
    Layout();
}

bool CGrayPropertySheet::OnInitDialog() {
    // wxID_OK is not in the table, so the OK button keeps its stock label.
    static const struct {
        int id;
        unsigned stringId;
    } kButtons[] = {{wxID_CANCEL, kStrSheetCancel}, {wxID_HELP, kStrSheetHelp}, {ID_WIZBACK, kStrSheetBack},
                    {ID_WIZNEXT, kStrSheetNext}, {ID_WIZFINISH, kStrSheetFinish}};
    for (const auto& entry : kButtons) {
        // Buttons this sheet does not have, such as Help, or the wizard buttons on a tabbed sheet,
        // give null and are skipped.
        wxWindow* button = FindWindow(entry.id);
        const CString text = LoadStringById(entry.stringId);
        // A language without the text keeps the button's own caption rather than none.
        if (button && !text.IsEmpty()) button->SetLabel(ToWx(text));
    }
    return true;
}

void CGrayPropertySheet::ShowStartPage() {
    EnsureBook();
    // An empty sheet does nothing. After DoModal has run this, the call from the init-dialog
    // handler stops here because the selected page is already built.
    if (GetPageCount() == 0 || (GetActivePage() && GetActivePage()->IsInitialized())) return;
    // An out-of-range start falls back to the first page; for example, selectPage 5 on a
    // three-page sheet starts at index 0.
    const int start = m_startPage >= 0 && m_startPage < GetPageCount() ? m_startPage : 0;
    m_book->ChangeSelection(static_cast<size_t>(start));
    ActivateCurrent();
}

int CGrayPropertySheet::DoModal() {
    ShowStartPage();
    // The start page is selected and built first, so Fit sizes the sheet around that page's
    // controls.
    Fit();
    CentreOnParent();
    return ShowModal();
}

void CGrayPropertySheet::OnPageChanging(wxBookCtrlEvent& event) {
    CGrayPropertyPage* current = GetActivePage();
    // Veto keeps the user on the current tab when its OnKillActive refuses.
    if (current && current->IsInitialized() && !current->OnKillActive()) event.Veto();
}

void CGrayPropertySheet::OnPageChanged(wxBookCtrlEvent& event) {
    ActivateCurrent();
    event.Skip();
}

void CGrayPropertySheet::OnOkButton(wxCommandEvent&) {
    // The active page can refuse and keep the dialog open; after that, only pages that were built
    // get OnOK.
    if (CGrayPropertyPage* current = GetActivePage(); current && !current->OnKillActive()) return;
    for (CGrayPropertyPage* page : m_pages)
        if (page->IsInitialized()) page->OnOK();
    EndModal(wxID_OK);
}

void CGrayPropertySheet::OnCancelButton(wxCommandEvent&) {
    // Cancel asks no page to validate before the dialog closes.
    for (CGrayPropertyPage* page : m_pages)
        if (page->IsInitialized()) page->OnCancel();
    EndModal(wxID_CANCEL);
}

void CGrayPropertySheet::OnWizardStep(wxCommandEvent& event) {
    CGrayPropertyPage* current = GetActivePage();
    if (!current) return;
    const bool forward = event.GetId() == ID_WIZNEXT;
    // The page's answer decides the move: -1 stays, 0 steps one page in the button's direction,
    // and any other value is a page id. For example, 0 from Next on index 1 goes to index 2.
    const int answer = forward ? current->OnWizardNext() : current->OnWizardBack();
    if (answer == -1) return;
    const int target = answer == 0 ? GetActiveIndex() + (forward ? 1 : -1) : FindPageIndex(answer);
    // An unknown id gives -1, and a step past either end gives an index out of range;
    // SetActivePage refuses both and the page stays.
    SetActivePage(target);
}

void CGrayPropertySheet::OnFinishButton(wxCommandEvent&) {
    CGrayPropertyPage* current = GetActivePage();
    // The page must accept both leaving and finishing; the dialog then returns ID_WIZFINISH rather
    // than wxID_OK.
    if (current && (!current->OnKillActive() || !current->OnWizardFinish())) return;
    EndModal(ID_WIZFINISH);
}
