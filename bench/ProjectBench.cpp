// Project file throughput: saves and loads a generated project of many documents and prints
// MB/s and ms. Run by hand: project_bench [documents] [body bytes]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <malloc.h>
#include <unistd.h>

#include "persist/CPSArchive.h"
#include "persist/CPSStreamMemory.h"
#include "projectdb/CCDBDoc.h"
#include "projectdb/CCDBProject.h"
#include "projectdb/ProjectDbClasses.h"
#include "script/ScriptClasses.h"

namespace {

// Documents in groups of 50, with HTML bodies of `bodyBytes` and a plain text a fifth of it.
void Fill(CCDBProject& project, int documents, int bodyBytes) {
    // `i % 50 == 0` is true at i = 0, so a group exists before the first AddChild. Pages 0 to 49
    // go in Group 0, 50 to 99 in Group 1, and so on.
    CCDBBase* group = nullptr;
    for (int i = 0; i < documents; ++i) {
        if (i % 50 == 0) group = project.m_root.AddChild(new CCDBBase(CString::Formatted("Group %d", i / 50), CCDBBase::kGroup));
        auto* doc = new CCDBDoc(CString::Formatted("Page %d", i));
        doc->SetFilename(CString::Formatted("page%d.htm", i));
        std::string html;
        while (static_cast<int>(html.size()) < bodyBytes) html += "<p>Lorem ipsum dolor sit amet, " + std::to_string(i) + "</p>";
        // Trims the last paragraph so that every body is exactly `bodyBytes` long.
        html.resize(static_cast<size_t>(bodyBytes));
        doc->m_html = CString(html);
        // The first fifth of the body, for example 4096 bytes of a 20480-byte body.
        doc->m_text = CString(html.substr(0, html.size() / 5));
        doc->AddKeyword("bench");
        group->AddChild(doc);
    }
    // Layouts and site colours give the archive these lists to write as well as the documents.
    for (int i = 0; i < 10; ++i) project.m_layouts.emplace_back(new CCDBPageTemplate(CString::Formatted("Layout %d", i)));
    for (int i = 0; i < 28; ++i) project.m_siteColors.emplace_back(new CCDBSiteColor("Colour", "", 1, {1, 2, 3, 255}));
}

// Returns the shortest of `repeats` runs. `prepare` runs before each run, outside the timed span.
// With zero repeats the result stays 1e30.
double Seconds(const std::function<void()>& run, int repeats, const std::function<void()>& prepare = {}) {
    double best = 1e30;
    for (int i = 0; i < repeats; ++i) {
        if (prepare) prepare();
        auto start = std::chrono::steady_clock::now();
        run();
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return best;
}

void Report(const char* what, size_t bytes, double seconds) {
    std::printf("%-40s %8.1f MB in %8.1f ms  %8.1f MB/s\n", what, static_cast<double>(bytes) / 1e6, seconds * 1e3,
                static_cast<double>(bytes) / 1e6 / seconds);
}

}  // namespace

int main(int argc, char** argv) {
    // Raising glibc's trim and mmap thresholds to 1 GiB keeps freed memory in the heap and large
    // buffers off mmap. Later repeats then reuse pages instead of paying the kernel for fresh
    // ones.
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    mallopt(M_MMAP_THRESHOLD, 1 << 30);
    RegisterScriptClasses();
    RegisterProjectDbClasses();
    // `atoi` gives 0 for text that is not a number, which makes an empty project.
    const int documents = argc > 1 ? std::atoi(argv[1]) : 5000;
    const int bodyBytes = argc > 2 ? std::atoi(argv[2]) : 20 * 1024;
    const int repeats = 3;

    const auto folder = std::filesystem::temp_directory_path() / ("tarnwick-project-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const CString path = (folder / "bench.twk").c_str();
    CCDBProject project((folder.string() + "/").c_str());
    Fill(project, documents, bodyBytes);

    // The archive alone, into memory.
    CPSStreamMemory memory;
    const double serialize = Seconds([&] {
        // Reopened for writing on every repeat. The buffer size read after the last repeat becomes
        // the byte count of all three rows.
        memory.Open(false);
        CPSArchive ar(memory);
        ar.SetVersion(CPSArchive::kVersion2004);
        if (!project.Serialize(ar)) std::abort();
    }, repeats);
    const size_t size = memory.GetBuffer().size();
    Report("project, write, memory stream", size, serialize);

    // The whole save: a new file beside the old one, synced to disk, renamed into place.
    const double save = Seconds([&] {
        // Aborting on failure keeps a failed save from showing as a fast one.
        if (!project.Save(path)) std::abort();
    }, repeats);
    Report("project, Save (file, fsync, rename)", size, save);

    std::unique_ptr<CCDBProject> loaded;
    const double load = Seconds([&] {
        // `prepare` builds a fresh empty project before each Load. Every timed load therefore
        // starts from nothing, and constructing the project is not counted.
        if (!loaded->Load(path)) std::abort();
    }, repeats, [&] { loaded = std::make_unique<CCDBProject>(""); });
    Report("project, Load (file)", size, load);
    std::printf("%d documents of %d bytes, %zu bytes in the file\n", documents, bodyBytes, size);
    // The loaded project is released before its folder is deleted.
    loaded.reset();
    std::filesystem::remove_all(folder);
    return 0;
}
