#pragma once
// The workspace view as the main window knows it. The workspace lives in a library above the
// shell's, so the main window makes it through a factory that the program registers, and talks
// to it through this interface. Without a factory the main window shows an empty panel.
#include <functional>

class CCDBProject;
class wxWindow;

class CWorkspaceViewHost {
public:
    virtual ~CWorkspaceViewHost() = default;
    // The open project, or null before it is closed or replaced.
    virtual void SetProject(CCDBProject* project) = 0;
    // 0 the Content tab, 1 the Layout tab.
    virtual void ShowTab(int tab) = 0;
    // The help topic of what the workspace shows in front (F1).
    virtual unsigned GetHelpTopic() const;
};

// Makes the workspace view as a child of the main window with the given id; it must derive from
// CWorkspaceViewHost.
using WorkspaceViewFactory = std::function<wxWindow*(wxWindow* parent, int id)>;
void SetWorkspaceViewFactory(WorkspaceViewFactory factory);
// Null when no factory is registered.
wxWindow* CreateWorkspaceView(wxWindow* parent, int id);

// The help topic of the workspace (F1 while it is shown).
constexpr unsigned kWorkspaceHelpTopic = 4711;
// The help topic of the document view while a document is edited.
constexpr unsigned kDocumentEditingHelpTopic = 4712;
