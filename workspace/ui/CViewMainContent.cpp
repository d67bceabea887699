// The workspace's content side: what the tree reports, its context menu, and the document
// commands around their operations on the project.
#include <wx/menu.h>

#include "app/StringTable.h"
#include "app/ui/MainMenuData.h"
#include "app/ui/WxText.h"
#include "app/ui/model/AppMessageBox.h"
#include "app/ui/model/MessageBoxTypes.h"
#include "projectdb/CCDBDoc.h"
#include "projectdb/CCDBProject.h"
#include "render/page/SiteBuildState.h"
#include "workspace/ChangeLayoutChoice.h"
#include "workspace/DocumentCommands.h"
#include "workspace/PageBuildMarks.h"
#include "workspace/ui/CDlgChangeLayout.h"
#include "workspace/ui/CViewDocument.h"
#include "workspace/ui/CViewMain.h"
#include "workspace/ui/CWorkspaceDialogs.h"

namespace {

// Each item's id is what MenuIdFromCommand gives for the command number, not the command number
// itself. The text is read as UTF-8.
void AppendItem(wxMenu& menu, unsigned commandId, const char* text) {
    menu.Append(MenuIdFromCommand(commandId), wxString::FromUTF8(text));
}

// Menu 199: sub-menu 0 for a document, sub-menu 1 for the content root; none for other nodes.
wxMenu* BuildContentContextMenu(const CCDBBase& node) {
    // The root test comes first, so the root gets the three-item menu even if it would also answer
    // IsDocument. The caller owns the returned menu. Null means no menu is shown.
    if (node.IsRoot()) {
        auto* menu = new wxMenu;
        AppendItem(*menu, 33016, "&Add document...");
        AppendItem(*menu, 33019, "Paste as &Book...");
        AppendItem(*menu, 33017, "Change &Layout...");
        return menu;
    }
    if (node.IsDocument()) {
        auto* menu = new wxMenu;
        AppendItem(*menu, 33016, "&Add document...");
        AppendItem(*menu, 33018, "&Delete");
        AppendItem(*menu, 33021, "Set as Start Page");
        menu->AppendSeparator();
        AppendItem(*menu, 33019, "Paste as &Book...");
        AppendItem(*menu, 33017, "Change &Layout...");
        menu->AppendSeparator();
        AppendItem(*menu, 33020, "&Properties...");
        return menu;
    }
    return nullptr;
}

}  // namespace

// --- the tree's notices ----------------------------------------------------------------------------

void CViewMain::OnContentSelect(CCDBBase* node) {
    // Selecting the record already shown does nothing.
    if (node == m_documentView->GetEditedRecord()) return;
    // While the view is editing, the selection is refused: a warning appears and the tree
    // selection is set back to the edited record.
    if (m_documentView->IsEditing()) {
        AppMessageBox(14105, msgbox::MB_OK | msgbox::MB_ICONWARNING);
        m_tree->SelectNodeQuietly(m_documentView->GetEditedRecord());
        return;
    }
    m_documentView->ShowDocument(node);
}

void CViewMain::RefreshShownDocument() {
    CCDBBase* shown = m_documentView->GetEditedRecord();
    // Only a changed record is built again. Nothing happens when no record is shown or while it is
    // being edited.
    if (shown && shown->IsChanged() && !m_documentView->IsEditing()) m_documentView->RefreshPage(false);
}

void CViewMain::OnContentRenamed(CCDBBase*) {
    // The rename marked exactly the pages it changed; the shown one is built again if it is one.
    if (m_project) RefreshShownDocument();
}

void CViewMain::OnBrowserNavigated() {
    // After the browser moves to another page, the tree follows the record the document view now
    // reports, so the tree and the view name the same node.
    if (m_project) m_tree->SelectNodeQuietly(m_documentView->GetEditedRecord());
}

void CViewMain::OnContentContextMenu(const wxPoint& screenPoint, CCDBBase* node) {
    // The context node is recorded even when it is null, so a click on empty space clears the
    // earlier target. Nodes other than the root and documents get no menu.
    m_contextNode = node;
    if (!node) return;
    std::unique_ptr<wxMenu> menu(BuildContentContextMenu(*node));
    if (menu) TrackPopupMenu(*menu, screenPoint, true);
}

void CViewMain::ForgetContextNodeIn(const CCDBBase* subtree) {
    // Clears the context node when it is the subtree's top or lies below it, so it never points
    // into a removed subtree.
    if (m_contextNode && (m_contextNode == subtree || subtree->IsAncestorOf(m_contextNode))) m_contextNode = nullptr;
}

// --- drops -------------------------------------------------------------------------------------------

void CViewMain::OnContentMove(const CContentDropRecord& drop) {
    // A drop with no project, source or target, or during a site build, is ignored.
    if (!m_project || !drop.source || !drop.target || IsSiteBuildRunning()) return;
    CCDBBase* oldParent = MoveDocument(*m_project, *drop.source, *drop.target, drop.index);
    // A null old parent means nothing moved, and the tree is left as it was. Otherwise both the
    // old parent's and the new parent's subtrees are refreshed, since the node left one and joined
    // the other.
    if (!oldParent) return;
    m_tree->RefreshSubtree(oldParent);
    m_tree->RefreshSubtree(drop.target);
    m_tree->SelectNode(drop.source);
    // If the moved node is the one shown, its page is built again when it is marked changed.
    if (drop.source == m_documentView->GetEditedRecord()) RefreshShownDocument();
}

void CViewMain::OnContentCopy(const CContentDropRecord& drop) {
    if (!m_project || !drop.source || !drop.target || IsSiteBuildRunning()) return;
    CCDBBase* copy = CopyDocument(*m_project, *drop.source, *drop.target, drop.index);
    if (!copy) return;
    m_tree->RefreshSubtree(drop.target);
    // The copy, not the source, is selected afterwards. Only the target subtree changed.
    m_tree->SelectNode(copy);
}

// --- document commands -------------------------------------------------------------------------------

void CViewMain::AddDocumentUnder(CCDBBase* target) {
    if (!m_project || !target || IsSiteBuildRunning()) return;
    CCDBBase* parent = target;
    CNewDocument spec;
    // The dialog may change the parent or set it to null. Cancel or a null parent stops here, and
    // so does a parent outside the project's content tree.
    if (!m_dialogs->RunAddDocument(this, *m_project, parent, spec) || !parent) return;
    if (!IsInContentTree(*m_project, parent)) return;
    // The leading :: calls the free function, not this method.
    CCDBDoc* document = ::AddDocument(*m_project, *parent, spec);
    m_tree->RefreshSubtree(parent);
    m_tree->SelectNode(document);
}

void CViewMain::DeleteDocument(CCDBBase* node) {
    if (!m_project || !node || !node->IsDocument() || IsSiteBuildRunning()) return;
    const CString question = CString::Formatted(LoadStringById(14101).c_str(), node->GetTitle().c_str());
    // The question is string 14101 with the document's title filled in. Any answer but Yes stops
    // here.
    if (AppMessageBox(question, msgbox::MB_YESNO | msgbox::MB_ICONQUESTION) != msgbox::IDYES) return;
    const CDocumentDeletion plan = PlanDocumentDeletion(*m_project, *node);
    // A plan without a parent is not carried out.
    if (!plan.parent) return;
    // The context node is forgotten and the view emptied before the delete, so neither holds the
    // removed node.
    ForgetContextNodeIn(node);
    m_documentView->ShowDocument(nullptr);
    ::DeleteDocument(*m_project, *node, plan);
    m_tree->RefreshSubtree(plan.parent);
    // The tree shows where the view goes.
    if (!m_tree->SelectNode(plan.showAfter)) m_documentView->ShowDocument(plan.showAfter);
}

void CViewMain::ShowDocumentProperties(CCDBBase* node) {
    if (!m_project || !node || !m_dialogs->CanShowDocumentProperties() || IsSiteBuildRunning()) return;
    // The build marks and the old file name are taken before the sheet runs, so
    // FinishDocumentProperties receives the state from before the change.
    CPageBuildMarks marks(*m_project);
    const CString oldFileName = node->GetFilename();
    if (!m_dialogs->RunDocumentProperties(this, *m_project, *node)) return;
    FinishDocumentProperties(*m_project, *node, oldFileName, marks);
    m_tree->UpdateItem(node);
    // The page is built again unless this node is the one shown and it is being edited.
    if (!(node == m_documentView->GetEditedRecord() && m_documentView->IsEditing())) m_documentView->RefreshPage(false);
}

void CViewMain::ChangeLayout(CCDBBase* node) {
    if (!m_project || !node || IsSiteBuildRunning()) return;
    CChangeLayoutChoice choice;
    // The dialog starts from the node's current layout. The chosen layout and the children flag
    // are read back from dialog.m_choice.
    choice.layoutId = node->GetLayoutId();
    CDlgChangeLayout dialog(*m_project, choice, this);
    if (dialog.DoModal() != wxID_OK) return;
    ChangeDocumentLayout(*m_project, *node, dialog.m_choice.layoutId, dialog.m_choice.allChildren);
    RefreshShownDocument();
}

void CViewMain::SetAsStartPage(CCDBBase* node) {
    if (!m_project || !node || IsSiteBuildRunning()) return;
    // SetStartPage returns the former start page or null. Both that page and the new one are
    // updated in the tree.
    CCDBBase* previous = ::SetStartPage(*m_project, *node);
    if (previous) m_tree->UpdateItem(previous);
    m_tree->UpdateItem(node);
}
