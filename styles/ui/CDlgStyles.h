#pragma once
// "Styles": the text styles of the open project with a preview of the selected one. Add, Rename,
// Edit and Delete change the project at once (OK and Cancel only close the dialog); a rename
// also renames the style's uses in documents, layouts and component settings. The caller reads
// the modified flag afterwards: it is set by every edit, rename and deletion.
#include <wx/listctrl.h>
#include <wx/webview.h>

#include "app/ui/CGrayDialog.h"

class CCDBProject;
class CCDBStyle;
class CCDBStyleLib;

class CDlgStyles : public CGrayDialog {
public:
    static constexpr int kDialogId = 187;
    static constexpr int kIdList = 2653, kIdPreview = 2075, kIdBrowser = 4711, kIdHelp = 2286;
    // The buttons' command numbers (33000 Add, 33168 Rename, 33045 Edit, 33029 Delete) lie above the
    // window kit's id range: they are kept as the main window keeps its menu commands.
    static constexpr int kCommandBase = 0x8000;
    static constexpr int kIdAdd = 33000 - kCommandBase, kIdRename = 33168 - kCommandBase;
    static constexpr int kIdEdit = 33045 - kCommandBase, kIdDelete = 33029 - kCommandBase;

    CDlgStyles(CCDBProject* project, CCDBStyleLib* library, wxWindow* parent);

    bool OnInitDialog() override;

    CCDBStyle* GetSelectedStyle() const;
    // Rebuilds the rows (sorted by display name) and selects the style's row, or the first row.
    void FillList(const CCDBStyle* select);
    bool UpdatePreview();

    void OnAdd();
    void OnRename();
    void OnEdit();
    void OnDelete();

    bool IsModified() const { return m_modified; }
    wxListCtrl* GetList() const { return m_list; }
    const CString& GetPreviewPage() const { return m_previewPage; }

protected:
    // The text style sheet on a working copy of the style; true (and the copy assigned) on OK.
    virtual bool EditStyle(CCDBStyle& style);
    // The add dialog; true on OK with its fields filled.
    virtual bool RunAddDialog(class CDlgStyleAdd& dialog);
    // Asks for a style name (the prompt holds `name` at first); false when the user cancels.
    virtual bool AskStyleName(CString& name);

private:
    CCDBProject* m_project;
    CCDBStyleLib* m_library;
    bool m_modified = false;
    wxListCtrl* m_list = nullptr;
    wxWebView* m_preview = nullptr;
    CString m_previewPage;
};
