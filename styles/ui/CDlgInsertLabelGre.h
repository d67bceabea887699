#pragma once
// "GRE image": the text of one generated graphic (field placeholders shown by their display
// names) and the graphic style it is drawn with, previewed for the document at hand. The caller
// passes and reads the text in its stored form.
#include <wx/choice.h>
#include <wx/textctrl.h>

#include "app/ui/CGrayDialog.h"

class CCDBBase;
class CCDBGREStyle;
class CCDBProject;
class CImageViewCtrl;

class CDlgInsertLabelGre : public CGrayDialog {
public:
    static constexpr int kDialogId = 132;
    enum ControlId { kIdText = 2661, kIdEditText = 2225, kIdStyle = 2656, kIdCustomize = 2160, kIdPreview = 2523 };

    // Without a document the preview uses the defaults of new documents.
    CDlgInsertLabelGre(CCDBProject* project, CCDBBase* document, wxWindow* parent);

    // The text in stored form, before the run and after OK.
    void SetLabelText(const CString& storedText) { m_text = storedText; }
    const CString& GetLabelText() const { return m_text; }
    // Before the run: the style to select; after OK: the chosen one (never none).
    void SetChosenStyle(CCDBGREStyle* style) { m_chosen = style; }
    CCDBGREStyle* GetChosenStyle() const { return m_chosen; }

    CImageViewCtrl* GetPreview() const { return m_preview; }
    wxChoice* GetStyleList() const { return m_styles; }
    wxTextCtrl* GetTextEdit() const { return m_edit; }

    bool OnInitDialog() override;
    void OnOK() override;
    void OnEditText();
    void OnCustomize();

private:
    void FillStyles();
    CCDBGREStyle* GetSelectedStyle() const;
    void RenderPreview();

    CCDBProject* m_project;
    CCDBBase* m_document;
    CCDBGREStyle* m_chosen = nullptr;
    CString m_text;
    wxTextCtrl* m_edit;
    wxChoice* m_styles;
    CImageViewCtrl* m_preview;
};
