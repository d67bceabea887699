// Pastes growing inputs through the whole paste (parse, conversion to the editor's markup, the
// display passes, writing) and prints the times: 50k, 100k and 200k sibling spans, the same with
// comments and scripts between them, headings each split around a paragraph in a span, headings
// nested in each other's spans, and generated pages up to 8 MB. Linear work shows as a time that
// doubles with the input.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/BenchSupport.h"
#include "projectdb/CCDBProject.h"
#include "projectdb/CCDBResBase.h"
#include "render/REValidator.h"

namespace {

std::string Repeat(const std::string& piece, int count)
{
    std::string out;
    out.reserve(piece.size() * static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        out += piece;
    return out;
}

// Seconds for one paste of `html` (the best of three), or a negative number when it failed.
double PasteSeconds(CCDBProject& project, CCDBBase* document, const std::string& html, size_t& written)
{
    const CString text(html);
    bool ok = true;
    double seconds = BestSeconds(3, [&] {
        CString out, error;
        ok = ConvertPastedHtml(text, project, document, CString(), out, error) && ok;
        written = static_cast<size_t>(out.GetLength());
    });
    return ok ? seconds : -1;
}

void Report(CCDBProject& project, CCDBBase* document, const char* what, const std::string& html)
{
    size_t written = 0;
    double seconds = PasteSeconds(project, document, html, written);
    if (seconds < 0) {
        std::printf("%-40s %8.2f MB  refused with a parse error\n", what, html.size() / 1048576.0);
        return;
    }
    std::printf("%-40s %8.2f MB  %9.3f s  %8.1f MB/s  (%.2f MB inserted)\n", what, html.size() / 1048576.0, seconds,
                html.size() / 1048576.0 / seconds, written / 1048576.0);
}

}  // namespace

int main()
{
    std::string folder = (std::filesystem::temp_directory_path() / "tarnwick-pastebench-XXXXXX").string();
    if (!mkdtemp(folder.data())) {
        std::perror("mkdtemp");
        return 1;
    }
    {
        CCDBProject project{CString(folder)};
        project.m_resFolders.push_back(std::make_unique<CCDBResFolder>("Images", "images", CCDBResFolder::kDefaultFolder));
        CCDBBase* document = project.m_root.AddChild(new CCDBBase("Page", CCDBBase::kDocument));
        document->SetFilename("page.html");

        for (int count : {50000, 100000, 200000})
            Report(project, document, (std::to_string(count / 1000) + "k spans").c_str(), Repeat("<span>x</span>", count));
        for (int count : {50000, 100000, 200000})
            Report(project, document, (std::to_string(count / 1000) + "k spans, comments, scripts").c_str(),
                   Repeat("<span>x</span><!-- c --><script>if (a<b) f();</script>", count));
        for (int count : {25000, 50000, 100000})
            Report(project, document, (std::to_string(count / 1000) + "k headings split around a paragraph").c_str(),
                   Repeat("<h2>t<span><p>a</p></span>b</h2>", count));
        for (int count : {25000, 50000, 100000})
            Report(project, document, (std::to_string(count / 1000) + "k nested headings").c_str(),
                   Repeat("<h2><span>x", count) + Repeat("</span></h2>", count));
        for (size_t megabytes : {2, 4, 8})
            Report(project, document, (std::to_string(megabytes) + " MB generated page").c_str(),
                   MakeShopPage(megabytes * 1024 * 1024));
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return 0;
}
