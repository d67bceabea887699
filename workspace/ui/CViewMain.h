#pragma once
// The workspace: the window that shows the open project. Its left pane holds two tabs, Content
// (a small toolbar and the content tree) and Layout (a small toolbar and the layout list); its
// right pane shows the document view with the Content tab and the layout view with the Layout tab.
// It borrows the project from the main window and hands it on, turns the tree's and the list's
// notices into actions, carries out the document and layout commands, forwards every other command
// to the visible page view, and answers the update-UI query for the commands it knows.
//
// The rule that matters: exactly one tab's set of windows is visible, and its page view is the one
// commands and update-UI questions go to.
#include <functional>
#include <memory>
#include <vector>

#include "app/ui/WorkspaceViewHost.h"
#include "app/ui/model/CGenericCmdUI.h"
#include "workspace/WorkspaceCommandRules.h"
#include "workspace/ui/CTreeContent.h"
#include "workspace/ui/CViewSplitterBase2.h"

class CCDBPageTemplate;
class CDibButtonToolBar;
class CDibTab;
class CListLayout;
class CViewDocument;
class CViewTemplate;
class CWorkspaceDialogs;
class wxMenu;
class wxWebView;

class CViewMain : public CViewSplitterBase2,
                  public CWorkspaceViewHost,
                  public CUpdateUIReceiver,
                  public CContentTreeOwner {
public:
    CViewMain();
    ~CViewMain() override;

    bool Create(wxWindow* parent, int id);

    // --- the shell's side -------------------------------------------------------------------------
    void SetProject(CCDBProject* project) override;
    void ShowTab(int tab) override;
    unsigned GetHelpTopic() const override;
    bool OnUpdateUIQuery(unsigned commandId, CGenericCmdUI& record) override;
    // Carries out a command of the workspace; any other goes to the visible page view.
    void ProcessCommand(unsigned commandId);
    void ForwardCommand(unsigned commandId);

    // The layouts of the project in the list, `selected` selected (else the first).
    void FillLayoutList(const CCDBPageTemplate* selected);

    // --- the tree's notices -------------------------------------------------------------------------
    void OnContentSelect(CCDBBase* node) override;
    void OnContentRenamed(CCDBBase* node) override;
    void OnContentContextMenu(const wxPoint& screenPoint, CCDBBase* node) override;
    void OnContentCopy(const CContentDropRecord& drop) override;
    void OnContentMove(const CContentDropRecord& drop) override;
    void OnLayoutContextMenu(const wxPoint& screenPoint, CCDBPageTemplate* layout);
    void OnBrowserNavigated();

    // --- document commands --------------------------------------------------------------------------
    void AddDocumentUnder(CCDBBase* target);
    void DeleteDocument(CCDBBase* node);
    void ShowDocumentProperties(CCDBBase* node);
    void ChangeLayout(CCDBBase* node);
    void SetAsStartPage(CCDBBase* node);

    // --- layout commands ------------------------------------------------------------------------------
    void AddLayout();
    void DeleteLayout(CCDBPageTemplate* layout);
    void EditLayoutProperties(CCDBPageTemplate* layout);
    void ImportLayout();
    // Imports the file as the Import Layout command does after its file dialog.
    void ImportLayoutFrom(const CString& path);
    void CleanUpDefaultResources();

    // --- state ------------------------------------------------------------------------------------------
    CCDBProject* GetProject() const { return m_project; }
    CCDBBase* GetContextNode() const { return m_contextNode; }
    int GetShownTab() const { return m_shownTab; }
    CWorkspaceUiState GetUiState() const;
    CTreeContent* GetContentTree() const { return m_tree; }
    CListLayout* GetLayoutList() const { return m_layoutList; }
    CViewDocument* GetDocumentView() const { return m_documentView; }
    CViewTemplate* GetLayoutView() const { return m_layoutView; }
    CDibTab* GetContentTab() const { return m_contentTab; }
    CDibTab* GetLayoutTab() const { return m_layoutTab; }
    CDibButtonToolBar* GetContentToolbar() const { return m_contentToolbar; }
    CDibButtonToolBar* GetLayoutToolbar() const { return m_layoutToolbar; }
    // Replaces the dialogs the commands open (the workspace owns them).
    void SetDialogs(std::unique_ptr<CWorkspaceDialogs> dialogs);

    // Tests answer popup menus here instead of the user: the menu and its screen point; the result
    // is the chosen command (0 for none).
    using PopupMenuHook = std::function<unsigned(wxMenu& menu, const wxPoint& screenPoint)>;
    static void SetPopupMenuHook(PopupMenuHook hook);

    static constexpr int kIdContentTree = 500;
    static constexpr int kIdLayoutList = 501;
    static constexpr int kIdDocumentView = 4711;
    static constexpr int kIdLayoutView = 4712;
    static constexpr int kIdPasteControl = 5522;

protected:
    void LayoutPanes() override;
    void PaintView(wxDC& dc) override;

private:
    void CreateChildren();
    void CreateToolbars();
    void OnCommand(wxCommandEvent& event);
    // The visible page view's answer for a command that the workspace enabled.
    bool IsAvailable(unsigned commandId) const;
    bool HandleCommand(unsigned commandId);
    void OnSave();
    void OnEditShortcut();
    void OnSelectAll();
    void OnLayoutListClick();
    // The document view shows its page again when it needs a build, unless it is being edited.
    void RefreshShownDocument();
    void ForgetContextNodeIn(const CCDBBase* subtree);
    unsigned TrackPopupMenu(wxMenu& menu, const wxPoint& screenPoint, bool throughMainWindow);

    CCDBProject* m_project = nullptr;
    CDibButtonToolBar* m_contentToolbar = nullptr;
    CDibButtonToolBar* m_layoutToolbar = nullptr;
    CDibTab* m_contentTab = nullptr;
    CDibTab* m_layoutTab = nullptr;
    CTreeContent* m_tree = nullptr;
    CListLayout* m_layoutList = nullptr;
    CViewDocument* m_documentView = nullptr;
    CViewTemplate* m_layoutView = nullptr;
    wxWebView* m_pasteControl = nullptr;
    CCDBBase* m_contextNode = nullptr;
    std::vector<CString> m_tempPasteFiles;
    std::unique_ptr<CWorkspaceDialogs> m_dialogs;
    int m_shownTab = -1;
};

// Registers the workspace with the main window (the program does this before the window is made).
void RegisterWorkspaceView();
