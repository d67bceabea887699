// The Keywords page: the project's keyword list, edited in a sorted list box.
#include <wx/button.h>
#include <wx/sizer.h>

#include "app/StringTable.h"
#include "app/ui/CDlgAddName.h"
#include "app/ui/WxText.h"
#include "app/ui/model/AppMessageBox.h"
#include "app/ui/model/MessageBoxTypes.h"
#include "project/ui/CProjectPropertyPages.h"
#include "projectdb/CCDBProject.h"

CPageProject3::CPageProject3(CCDBProject* project) : CGrayPropertyPage(kPageId, 0), m_project(project) {
    SetCaption("Keywords");
}

void CPageProject3::CreateControls() {
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    // wxLB_SORT keeps the list sorted, so an appended item's index is not known in advance; this
    // is why SelectEntry looks items up by text.
    m_list = new wxListBox(this, kIdList, wxDefaultPosition, ConvertDialogToPixels(wxSize(160, 120)), 0, nullptr,
                           wxLB_SINGLE | wxLB_SORT);
    top->Add(m_list, 1, wxEXPAND | wxALL, 10);
    auto* buttons = new wxBoxSizer(wxVERTICAL);
    buttons->Add(new wxButton(this, kIdAdd, "&Add..."), 0, wxEXPAND | wxBOTTOM, 6);
    buttons->Add(new wxButton(this, kIdEdit, "&Edit..."), 0, wxEXPAND | wxBOTTOM, 6);
    buttons->Add(new wxButton(this, kIdDelete, "&Delete"), 0, wxEXPAND);
    top->Add(buttons, 0, wxTOP | wxRIGHT | wxBOTTOM, 10);
    SetSizer(top);

    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { AddKeyword(); }, kIdAdd);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EditKeyword(); }, kIdEdit);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { DeleteKeyword(); }, kIdDelete);
    // A double-click works like the Edit button.
    m_list->Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) { EditKeyword(); });
}

bool CPageProject3::OnInitDialog() {
    if (!m_project) return true;
    for (const CString& keyword : ReadProjectKeywords(*m_project)) m_list->Append(ToWx(keyword));
    return true;
}

// Reads the list box as it is now, in sorted order. It is used both to check new names against and
// as the list that gets written.
std::vector<CString> CPageProject3::Entries() const {
    std::vector<CString> entries;
    for (unsigned i = 0; i < m_list->GetCount(); ++i) entries.push_back(FromWx(m_list->GetString(i)));
    return entries;
}

// Asks until the user enters an acceptable name or cancels. text is both the starting value and
// the result. replacedIndex is -1 when adding, and otherwise the index of the entry being edited,
// which is passed on to ValidateKeyword. After a cancel, text may hold an earlier rejected entry.
bool CPageProject3::AskKeyword(unsigned captionId, CString& text, int replacedIndex) {
    const CString original = text;
    for (;;) {
        // A new prompt is made on each round, prefilled with the last typed text so a rejected
        // name can be corrected instead of retyped.
        CDlgAddName prompt(LoadStringById(captionId), LoadStringById(13643), this);
        prompt.m_name = text;
        if (prompt.DoModal() != wxID_OK) return false;
        text = prompt.m_name;
        // An edit that only changes the letter case of the keyword is no change.
        if (replacedIndex >= 0 && text.CompareNoCase(original) == 0) {
            text = original;
            return true;
        }
        const unsigned message = ValidateKeyword(text, Entries(), replacedIndex);
        if (message == 0) return true;
        // After the message, the loop shows the prompt again with the rejected text.
        AppMessageBox(message, msgbox::MB_OK | msgbox::MB_ICONINFORMATION);
    }
}

void CPageProject3::SelectEntry(const CString& text) {
    // The search is case-sensitive, so it finds the exact text that was just appended.
    const int index = m_list->FindString(ToWx(text), true);
    if (index != wxNOT_FOUND) m_list->SetSelection(index);
}

void CPageProject3::AddKeyword() {
    CString text;
    // Starts from empty text; -1 marks that no entry is being replaced.
    if (!AskKeyword(13642, text, -1)) return;
    m_list->Append(ToWx(text));
    SelectEntry(text);
}

void CPageProject3::EditKeyword() {
    const int selected = m_list->GetSelection();
    if (selected == wxNOT_FOUND) return;
    CString text = FromWx(m_list->GetString(static_cast<unsigned>(selected)));
    const CString old = text;
    // A cancelled or unchanged edit leaves the list as it is.
    if (!AskKeyword(13644, text, selected) || text == old) return;
    // The entry is deleted and appended again rather than renamed in place, so the sorted list
    // puts the new text in its right position; SelectEntry then finds its new index.
    m_list->Delete(static_cast<unsigned>(selected));
    m_list->Append(ToWx(text));
    SelectEntry(text);
}

void CPageProject3::DeleteKeyword() {
    const int selected = m_list->GetSelection();
    if (selected == wxNOT_FOUND) return;
    CString question;
    // The selected keyword is put into the question text, which is loaded from the string table,
    // through Format.
    question.Format(LoadStringById(13645).c_str(), FromWx(m_list->GetString(static_cast<unsigned>(selected))).c_str());
    if (AppMessageBox(question, msgbox::MB_YESNO | msgbox::MB_ICONQUESTION) == msgbox::IDYES)
        m_list->Delete(static_cast<unsigned>(selected));
}

void CPageProject3::OnOK() {
    // The whole list is written only here; adding, editing and deleting before this only change
    // the list box.
    if (m_project) WriteProjectKeywords(Entries(), *m_project);
}
