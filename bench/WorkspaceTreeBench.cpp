// The workspace with a large project: the time to load the project file and fill the content tree
// (what the user waits for until the tree is usable), and the time of a move and of a delete of a
// document including the tree's rebuild of the branches they touch. Needs a display (run it under
// xvfb-run on a machine without one):
//   workspace_tree_bench [documents ...]      (default: 1000 10000)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>
#include <unistd.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/init.h>

#include "projectdb/CCDBDoc.h"
#include "projectdb/CCDBProject.h"
#include "projectdb/NameUtilities.h"
#include "projectdb/ProjectDbClasses.h"
#include "script/ScriptClasses.h"
#include "workspace/DocumentCommands.h"
#include "workspace/ui/CTreeContent.h"

namespace {

// The tree never reports to anyone here.
class CQuietOwner : public CContentTreeOwner {
public:
    void OnContentSelect(CCDBBase*) override {}
    void OnContentRenamed(CCDBBase*) override {}
    void OnContentContextMenu(const wxPoint&, CCDBBase*) override {}
    void OnContentCopy(const CContentDropRecord&) override {}
    void OnContentMove(const CContentDropRecord&) override {}
};

// Sections of 100 pages: a section page with 9 chapters of 10 pages each (one of them with a page
// below it), the way a large handbook or shop is arranged.
void FillProject(CCDBProject& project, int documents) {
    auto* layout = new CCDBPageTemplate("Standard");
    layout->m_filename = "_layout_Standard.htm";
    layout->m_system = true;
    layout->m_markup = "<div>[sys_doctext_insert]</div>";
    project.m_layouts.emplace_back(layout);
    int made = 0;
    const auto add = [&](CCDBBase& parent) {
        auto* document = new CCDBDoc(CString::Formatted("Page %d", made));
        document->SetId(NewGuidString());
        document->SetFilename(CString::Formatted("page%d.htm", made));
        document->SetLayoutId(layout->m_id);
        document->m_html = CString::Formatted("<p>Text of page %d</p>", made);
        ++made;
        return parent.AddChild(document);
    };
    while (made < documents) {
        CCDBBase* section = add(project.m_root);
        for (int chapter = 0; chapter < 9 && made < documents; ++chapter) {
            CCDBBase* chapterPage = add(*section);
            for (int page = 0; page < 10 && made < documents; ++page) {
                CCDBBase* leaf = add(*chapterPage);
                if (page == 0 && made < documents) add(*leaf);
            }
        }
    }
    project.SetStartPage(project.m_root.GetChild(0));
}

double Seconds(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void RunOne(wxFrame& frame, int documents, const std::filesystem::path& temp) {
    const std::filesystem::path folder = temp / ("p" + std::to_string(documents));
    std::filesystem::create_directories(folder / "site");
    const CString folderText = (folder.string() + "/").c_str();
    const CString file = folderText + "Bench.twk";
    {
        CCDBProject project(folderText);
        FillProject(project, documents);
        if (!project.Save(file)) std::abort();
    }

    CQuietOwner owner;
    double bestLoad = 1e9, bestFill = 1e9, bestMove = 1e9, bestDelete = 1e9;
    for (int round = 0; round < 5; ++round) {
        auto* tree = new CTreeContent;
        tree->Create(&frame, wxID_ANY, &owner, wxRect(0, 0, 300, 600));

        auto start = std::chrono::steady_clock::now();
        CCDBProject project(folderText);
        if (!project.Load(file)) std::abort();
        bestLoad = std::min(bestLoad, Seconds(start));

        start = std::chrono::steady_clock::now();
        tree->SetProject(&project);
        wxTheApp->ProcessPendingEvents();
        tree->Update();
        bestFill = std::min(bestFill, Seconds(start));

        // Move the first section's first chapter to the end of the last section (with its branch),
        // as a drop does: the model operation and the two branches rebuilt.
        CCDBBase* first = project.m_root.GetChild(0);
        CCDBBase* last = project.m_root.GetChild(project.m_root.GetChildCount() - 1);
        CCDBBase* moved = first->GetChild(0);
        start = std::chrono::steady_clock::now();
        CCDBBase* oldParent = MoveDocument(project, *moved, *last, -1);
        if (!oldParent) std::abort();
        tree->RefreshSubtree(oldParent);
        tree->RefreshSubtree(last);
        tree->SelectNodeQuietly(moved);
        bestMove = std::min(bestMove, Seconds(start));

        // Delete the second section with its whole branch, as the Delete command does.
        CCDBBase* deleted = project.m_root.GetChild(std::min(1, project.m_root.GetChildCount() - 1));
        start = std::chrono::steady_clock::now();
        const CDocumentDeletion plan = PlanDocumentDeletion(project, *deleted);
        if (!DeleteDocument(project, *deleted, plan)) std::abort();
        tree->RefreshSubtree(plan.parent);
        tree->SelectNodeQuietly(plan.showAfter);
        bestDelete = std::min(bestDelete, Seconds(start));

        tree->SetProject(nullptr);
        tree->Destroy();
    }
    std::printf("%6d documents: load %7.1f ms   fill tree %7.1f ms   load+fill %7.1f ms   move %6.2f ms   delete %6.2f ms\n",
                documents, bestLoad * 1e3, bestFill * 1e3, (bestLoad + bestFill) * 1e3, bestMove * 1e3,
                bestDelete * 1e3);
}

}  // namespace

int main(int argc, char** argv) {
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i) sizes.push_back(std::max(1, std::atoi(argv[i])));
    if (sizes.empty()) sizes = {1000, 10000};
    RegisterScriptClasses();
    RegisterProjectDbClasses();
    int wxArgc = 1;
    char* wxArgv[] = {argv[0], nullptr};
    wxApp::SetInstance(new wxApp);
    wxInitializer init(wxArgc, wxArgv);
    if (!init.IsOk()) {
        std::fprintf(stderr, "no display: run under xvfb-run\n");
        return 1;
    }
    const std::filesystem::path temp =
        std::filesystem::temp_directory_path() / ("workspace_tree_bench_" + std::to_string(::getpid()));
    auto* frame = new wxFrame(nullptr, wxID_ANY, "bench", wxDefaultPosition, wxSize(320, 640));
    frame->Show();
    std::printf("best of 5 rounds; move = a chapter of 11 pages to another section, delete = a section of "
                "100 pages, each with the tree's rebuild of the touched branches\n");
    for (const int documents : sizes) RunOne(*frame, documents, temp);
    std::filesystem::remove_all(temp);
    // The window kit's shutdown under a virtual display can wait for it forever; nothing is left to
    // clean up that the process's end does not.
    std::fflush(stdout);
    std::_Exit(0);
}
