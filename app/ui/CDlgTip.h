#pragma once
// A small hint with an information icon: the tip of the day (walking through the tip collection,
// position kept per user), the new-project greeting and the document-saved hint. A hideable
// kind can be switched off for good with its check box.
#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/stattext.h>

#include "platform/CString.h"

constexpr int kTipOfTheDay = 10;
constexpr int kTipNewProject = 100;
constexpr int kTipDocumentSaved = 200;

// While above 0 no tip shows (a prompt that must not be interrupted raises it).
extern int g_tipSuppressCount;

class CDlgTip : public wxDialog {
public:
    CDlgTip(int kind, bool hideable, wxWindow* parent);

    // IDCANCEL without showing anything while tips are suppressed or the kind is switched off;
    // otherwise the dialog's answer.
    int DoModal();
    CString GetHideValueName() const;
    CString GetCountValueName() const;
    // The next tip of the collection; the per-user counter moves on.
    CString GetNextTip();

    const CString& GetText() const { return m_strText; }
    bool IsDoNotShowChecked() const { return m_doNotShow; }
    wxCheckBox* GetCheckBox() const { return m_checkBox; }
    wxButton* GetNextButton() const { return m_nextButton; }

    static constexpr int kDialogId = 192;  // also its help topic
    static constexpr int kIdText = 2669;
    static constexpr int kTextWidth = 330;  // the text wraps here
    static constexpr int kTextHeight = 170;  // the least room for it
    static constexpr int kIdCheck = 2187;
    static constexpr int kIdNext = 100;

private:
    bool OnInitDialog();
    void UpdateData(bool save);
    void FitToContent();
    void OnOK(wxCommandEvent& event);
    void OnNextTip(wxCommandEvent& event);

    bool m_hideable;
    int m_kind;
    CString m_strText;
    bool m_doNotShow = false;
    wxStaticText* m_text = nullptr;
    wxCheckBox* m_checkBox = nullptr;
    wxButton* m_nextButton = nullptr;
};
