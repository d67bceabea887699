#pragma once
// The dialogs the workspace's commands open to ask what to add or change. Until the add-document
// and add-layout dialogs with their template catalogues exist, adding asks only for a name (a
// blank document, or a copy of the layout shown); the document and layout property sheets are not
// there yet, so their commands stay disabled. The dialogs that replace these override them.
#include "workspace/DocumentCommands.h"
#include "workspace/LayoutCommands.h"

class CCDBBase;
class CCDBPageTemplate;
class CCDBProject;
class wxWindow;

class CWorkspaceDialogs {
public:
    virtual ~CWorkspaceDialogs() = default;

    // The new document: `parent` comes preset with the target node and may be changed. False for
    // Cancel.
    virtual bool RunAddDocument(wxWindow* owner, CCDBProject& project, CCDBBase*& parent, CNewDocument& spec);
    // `shown` is the layout the layout view shows (a copy's source), or null.
    virtual bool RunAddLayout(wxWindow* owner, CCDBProject& project, const CCDBPageTemplate* shown, CNewLayout& spec);

    virtual bool CanShowDocumentProperties() const { return false; }
    // True for OK; the sheet has written its values into the node.
    virtual bool RunDocumentProperties(wxWindow*, CCDBProject&, CCDBBase&) { return false; }
    virtual bool CanShowLayoutProperties() const { return false; }
    // True for OK; the dialog has written its values into the layout.
    virtual bool RunLayoutProperties(wxWindow*, CCDBProject&, CCDBPageTemplate&) { return false; }
};
