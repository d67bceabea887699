// The time from a click on a document to its editable page: the document view shows the page
// (built first), then Edit renders the editing page, the browser loads it and the body becomes
// editable. Measured for a 20 KB and a 500 KB body on the sample project. Needs a display: run
// it under xvfb-run. The figures are the median and the best of several runs, in milliseconds.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>
#include <wx/app.h>
#include <wx/frame.h>

#include "app/ui/CDlgTip.h"
#include "imaging/GreImageCache.h"
#include "platform/PathUtil.h"
#include "projectdb/CCDBDoc.h"
#include "projectdb/CCDBProject.h"
#include "projectdb/ProjectDbClasses.h"
#include "publish/PublishClasses.h"
#include "script/ScriptClasses.h"
#include "workspace/ui/CViewDocument.h"

namespace {

using Clock = std::chrono::steady_clock;

// Dispatches every pending event, then runs one idle pass.
void Pump()
{
    while (wxTheApp->Pending())
        wxTheApp->Dispatch();
    wxTheApp->ProcessIdle();
}

// Polls between pumps with 1 ms sleeps and gives up after 60 s. The final done() lets a condition
// met at the deadline still count.
bool WaitFor(const std::function<bool()>& done)
{
    const auto deadline = Clock::now() + std::chrono::seconds(60);
    while (!done() && Clock::now() < deadline) {
        Pump();
        wxMilliSleep(1);
    }
    return done();
}

// Appends whole paragraphs until the size reaches `bytes`, so the body overshoots by at most one
// paragraph.
std::string MakeBody(size_t bytes)
{
    std::string body;
    for (int n = 0; body.size() < bytes; ++n)
        body += "<p>Paragraph " + std::to_string(n) +
                ": our <strong>garden</strong> shop has roses, herbs and <a href=\"other.htm\">more</a>. "
                "Lorem ipsum dolor sit amet, consectetur adipiscing elit, sed do eiusmod tempor.</p>\r\n";
    return body;
}

// False when the script fails, the element is missing or it is not content-editable.
bool IsEditable(CViewDocument& view)
{
    wxString out;
    return view.GetBrowser()->RunScript(
               "(function(){var e=document.getElementById('sys_doctext_insert');"
               "return e && e.isContentEditable ? 'yes' : 'no';})()",
               &out) &&
           out == "yes";
}

}  // namespace

int main(int argc, char** argv)
{
    ::setenv("WEBKIT_DISABLE_COMPOSITING_MODE", "1", 0);
    RegisterProjectDbClasses();
    RegisterScriptClasses();
    RegisterPublishClasses();
    RegisterGreImageCache();
    wxApp::SetInstance(new wxApp);
    // Fails without a display, hence the hint.
    if (!wxEntryStart(argc, argv)) {
        std::fprintf(stderr, "no display: run under xvfb-run\n");
        return 1;
    }
    wxTheApp->OnInit();
    ++g_tipSuppressCount;

    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "tarnwick-edit-bench";
    // Clears a leftover from an earlier run, because copy_file with default options throws when
    // the target exists.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / "site");
    const std::string file = (folder / "Sample.twk").string();
    std::filesystem::copy_file(TARNWICK_SOURCE_DIR "/samples/Sample.twk", file);
    // The project folder is passed with a trailing slash.
    CCDBProject project(CString((folder.string() + "/").c_str()));
    if (!project.Load(file.c_str())) {
        std::fprintf(stderr, "the sample project did not load\n");
        return 1;
    }
    struct Size {
        const char* label;
        size_t bytes;
        CCDBDoc* document = nullptr;
    };
    std::vector<Size> sizes = {{"20 KB", 20 * 1024}, {"500 KB", 500 * 1024}};
    for (Size& size : sizes) {
        size.document = new CCDBDoc(size.label);
        size.document->SetFilename(std::string("body") + std::to_string(size.bytes) + ".htm");
        // Needs the sample project to have at least one layout, since front() is taken unchecked.
        size.document->SetLayoutId(project.m_layouts.front()->m_id);
        size.document->m_html = MakeBody(size.bytes);
        project.m_root.AddChild(size.document);
    }

    auto* frame = new wxFrame(nullptr, wxID_ANY, "edit bench", wxPoint(0, 0), wxSize(1000, 700));
    auto* view = new CViewDocument;
    view->Create(frame, wxID_ANY, wxRect(0, 0, 1000, 700));
    frame->Show();
    view->SetProject(&project);
    Pump();

    std::printf("click on a document to an editable page (median / best of 5, ms)\n");
    for (const Size& size : sizes) {
        std::vector<double> runs;
        for (int run = 0; run < 5; ++run) {
            // Each run starts from an empty, fully loaded view rather than from the previous
            // document's page.
            view->ShowDocument(nullptr);
            WaitFor([&] { return view->IsPageLoaded(); });
            size.document->SetChanged(true);  // as after a change elsewhere: the page is built
            // The timing covers showing, switching to edit and loading, up to the editable body.
            const auto start = Clock::now();
            view->ShowDocument(size.document);
            view->EditDocument();
            // A timeout ends the whole benchmark with status 1.
            if (!WaitFor([&] { return view->IsPageLoaded() && IsEditable(*view); })) {
                std::fprintf(stderr, "%s: the page did not become editable\n", size.label);
                return 1;
            }
            runs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
            // Leaves edit mode so that the next run starts the same way.
            view->SetEditMode(false);
        }
        std::sort(runs.begin(), runs.end());
        // With 5 sorted runs, index 2 is the median and front() is the best.
        std::printf("  %-7s body: %8.1f / %8.1f\n", size.label, runs[runs.size() / 2], runs.front());
    }
    // The project is detached before the frame that holds the view is destroyed.
    view->SetProject(nullptr);
    frame->Destroy();
    Pump();
    std::filesystem::remove_all(folder);
    wxTheApp->OnExit();
    wxEntryCleanup();
    return 0;
}
