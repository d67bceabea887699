// Site build throughput: builds a generated site (three layouts, a menu component on every page,
// 20 KB bodies) with the page renderer and prints build and rebuild time, pages per second and
// bytes written; then builds the same content as a Hugo site in the same run for a ratio (skipped
// with a message when hugo is missing; bench/install-peers.sh installs it). Two placements of the
// search-result component, whose pages each carry the index of the whole site:
//   one search page  - the third layout is used by a single search page, every other page uses
//                      the two menu layouts; output grows linearly, as a real site's does.
//   every third page - a third of all pages use the search layout, so the site grows with the
//                      square of its size and the large sizes mostly measure disk writes.
// Hugo writes its index once, as one JSON file, in both. Per-page time of build and rebuild is
// compared across sizes at the end; it should stay flat for the one-search-page site.
// Run by hand: site_build_bench [documents...]   (default: 1000 5000)
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "imaging/GreImageCache.h"
#include "projectdb/CCDBDoc.h"
#include "projectdb/CCDBProject.h"
#include "projectdb/ProjectDbClasses.h"
#include "render/page/CREHRE.h"
#include "render/search/SearchIndexCache.h"
#include "script/CZClass.h"
#include "script/CZExpr.h"
#include "script/CZFunc.h"
#include "script/CZFuncList.h"
#include "script/CZScript.h"
#include "script/CZStmt.h"
#include "script/CZVar.h"
#include "script/ScriptClasses.h"
#include "script/ScriptMessageBox.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kBodyBytes = 20 * 1024;
constexpr int kSearchLayout = 2;
constexpr int kMenuEntries = 20;
const char* const kWords[] = {"river", "garden", "station", "harbour", "mountain", "village", "market", "bridge",
                              "library", "theatre", "museum", "castle", "forest", "island", "valley", "meadow"};

enum class Scenario { kOneSearchPage, kEveryThirdPage };

const char* ScenarioName(Scenario scenario)
{
    return scenario == Scenario::kOneSearchPage ? "one search page" : "search index on every third page";
}

// The layout of document i: the search layout for every third page, or for page 0 alone with
// the two menu layouts taking turns on the others.
int LayoutOf(Scenario scenario, int i)
{
    if (scenario == Scenario::kEveryThirdPage)
        return i % 3;
    return i == 0 ? kSearchLayout : i % 2;
}

// A deterministic body: paragraphs of words, with the document's number so pages differ.
std::string MakeBody(int index)
{
    std::string html;
    unsigned state = static_cast<unsigned>(index) * 2654435761u + 1;
    while (static_cast<int>(html.size()) < kBodyBytes) {
        html += "<p>";
        for (int w = 0; w < 12; ++w) {
            state = state * 214013u + 2531011u;
            html += kWords[(state >> 16) % 16];
            html += ' ';
        }
        html += "page" + std::to_string(index) + "</p>\r\n";
    }
    return html;
}

std::string PlainText(const std::string& html)
{
    std::string text;
    bool inTag = false;
    for (char c : html) {
        if (c == '<')
            inTag = true;
        else if (c == '>')
            inTag = false;
        else if (!inTag)
            text += c;
    }
    return text;
}

std::string MenuHtml()
{
    std::string menu = "<ul class=\"menu\">";
    for (int i = 0; i < kMenuEntries; ++i)
        menu += "<li><a href=\"page" + std::to_string(i) + ".htm\">Page " + std::to_string(i) + "</a></li>";
    return menu + "</ul>";
}

// A component whose main class writes a fixed text from "RenderBody".
CCDBComp* MakeComponent(const char* className, const std::string& body, bool searchResult, bool textInsert)
{
    auto* script = new CZScript(true);
    CZAttrClass attributes;
    attributes.SetValue("Name", CZValue(className));
    attributes.SetValue("SystemSearchResult", CZValue(searchResult));
    attributes.SetValue("SystemTextInsert", CZValue(textInsert));
    script->m_classes.emplace_back(new CZClass(CZClass::kMain, className, attributes));
    auto* params = new CZVarList();
    params->AddVar(new CZVar("text", new CZValue("")));
    params->AddVar(new CZVar("number", new CZValue(int32_t{0})));
    auto* args = new CZExprList();
    args->m_args.emplace_back(new CZExprValue(new CZValue(CString(body))));
    auto* block = new CZStmtBlock();
    block->m_statements.emplace_back(new CZStmtExpr(new CZExprFunc("Write", args, nullptr)));
    script->GetFuncList()->Add(new CZFunc(CString(className) + "::RenderBody", params, new CZValue(int32_t{0}), block));
    auto* component = new CCDBComp();
    component->SetScript(script);
    return component;
}

std::unique_ptr<CCDBProject> MakeProject(const fs::path& folder, int documents, Scenario scenario)
{
    auto project = std::make_unique<CCDBProject>(CString(folder.string()));
    project->SetFileName("bench.twk");
    project->m_settings.m_pageTitleFormat = "{Document Title}";
    const std::string menu = MenuHtml();
    std::vector<CString> layoutIds;
    for (int i = 0; i < 3; ++i) {
        auto layout = std::make_unique<CCDBPageTemplate>(CString::Formatted("Layout %d", i));
        layout->AddComponent(MakeComponent("Menu", menu, false, false));
        CString markup = "<div class=\"top\"><h1>Bench site</h1></div><div id=\"Comp1_Menu\"></div>";
        if (i == kSearchLayout) {
            layout->AddComponent(MakeComponent("SearchResult", "<div id=\"results\"></div>", true, false));
            markup += "<div id=\"Comp2_SearchResult\"></div>";
        }
        markup += "<div class=\"content\">[sys_doctext_insert]</div>";
        layout->m_markup = markup;
        layoutIds.push_back(layout->m_id);
        project->m_layouts.push_back(std::move(layout));
    }
    CCDBBase* group = nullptr;
    for (int i = 0; i < documents; ++i) {
        if (i % 50 == 0)
            group = project->m_root.AddChild(new CCDBBase(CString::Formatted("Group %d", i / 50), CCDBBase::kGroup));
        auto* doc = new CCDBDoc(CString::Formatted("Page %d", i));
        doc->SetFilename(CString::Formatted("page%d.htm", i));
        doc->SetLayoutId(layoutIds[static_cast<size_t>(LayoutOf(scenario, i))]);
        const std::string html = MakeBody(i);
        doc->m_html = CString(html);
        doc->m_text = CString(PlainText(html));
        group->AddChild(doc);
    }
    return project;
}

void WriteFile(const fs::path& path, const std::string& text)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// The same pages as a Hugo site: three layouts with the same menu, the search layout loading a
// JSON search index of every page that is written once, raw HTML bodies.
void MakeHugoSite(const fs::path& folder, int documents, Scenario scenario)
{
    WriteFile(folder / "hugo.toml",
              "baseURL = \"http://localhost/\"\ntitle = \"Bench site\"\ndisableKinds = [\"taxonomy\", \"term\", \"RSS\", "
              "\"sitemap\"]\n[markup.goldmark.renderer]\nunsafe = true\n[outputs]\nhome = [\"HTML\", \"JSON\"]\n");
    const std::string menu = MenuHtml();
    WriteFile(folder / "layouts/partials/menu.html", menu + "\n");
    for (int i = 0; i < 3; ++i) {
        std::string layout = "<!DOCTYPE html>\n<html><head><title>{{ .Title }}</title></head><body>"
                             "<div class=\"top\"><h1>Bench site</h1></div>{{ partial \"menu.html\" . }}";
        if (i == kSearchLayout)
            layout += "<div id=\"results\"></div><script src=\"/index.json\"></script>";
        layout += "<div class=\"content\">{{ .Content }}</div></body></html>\n";
        WriteFile(folder / ("layouts/_default/layout" + std::to_string(i) + ".html"), layout);
    }
    WriteFile(folder / "layouts/index.html", "<html><body>home</body></html>\n");
    WriteFile(folder / "layouts/index.json",
              "[{{ range $i, $p := .Site.RegularPages }}{{ if $i }},{{ end }}{\"title\": {{ $p.Title | jsonify }}, "
              "\"url\": {{ $p.RelPermalink | jsonify }}, \"text\": {{ $p.Plain | jsonify }}}{{ end }}]\n");
    for (int i = 0; i < documents; ++i)
        WriteFile(folder / "content" / ("group" + std::to_string(i / 50)) / ("page" + std::to_string(i) + ".html"),
                  "---\ntitle: \"Page " + std::to_string(i) + "\"\nlayout: layout" +
                      std::to_string(LayoutOf(scenario, i)) + "\n---\n" + MakeBody(i));
}

double Seconds(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

struct Output {
    size_t pages = 0;
    uintmax_t bytes = 0;
};

// Pages with the extension and the bytes of every file below the folder.
Output Measure(const fs::path& folder, const char* extension)
{
    Output output;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file())
            continue;
        output.bytes += entry.file_size();
        if (entry.path().extension() == extension)
            ++output.pages;
    }
    return output;
}

std::string Bytes(uintmax_t bytes)
{
    char text[32];
    if (bytes >= (uintmax_t{1} << 30))
        std::snprintf(text, sizeof text, "%.2f GB", static_cast<double>(bytes) / (1 << 30));
    else
        std::snprintf(text, sizeof text, "%.1f MB", static_cast<double>(bytes) / (1 << 20));
    return text;
}

double MsPerPage(double seconds, size_t pages) { return pages ? seconds * 1000.0 / static_cast<double>(pages) : 0.0; }

struct PerPage {
    double build = 0;
    double rebuild = 0;
};

// Builds with both and prints the rows; returns our time per page in ms.
PerPage RunOnce(int documents, Scenario scenario, bool haveHugo)
{
    const fs::path root = fs::temp_directory_path() / ("twk_site_bench_" + std::to_string(documents));
    fs::remove_all(root);
    auto project = MakeProject(root / "project", documents, scenario);
    const fs::path site = root / "project" / "site";
    std::printf("[%s, %d documents]\n", ScenarioName(scenario), documents);

    auto start = Clock::now();
    CREHRE renderer(project.get(), CREHRE::kOutput);
    const bool built = renderer.RenderAll(nullptr);
    const double ours = Seconds(start);
    const Output output = Measure(site, ".htm");
    std::printf("  Tarnwick build:   %zu pages%s, %s in %.2f s: %.0f pages/s, %.3f ms/page\n", output.pages,
                built ? "" : " (build failed)", Bytes(output.bytes).c_str(), ours,
                static_cast<double>(output.pages) / ours, MsPerPage(ours, output.pages));

    // A second build of the unchanged project: what "Rebuild all" costs again.
    start = Clock::now();
    CREHRE again(project.get(), CREHRE::kOutput);
    again.RenderAll(nullptr);
    const double rebuild = Seconds(start);
    std::printf("  Tarnwick rebuild: %.2f s: %.0f pages/s, %.3f ms/page\n", rebuild,
                static_cast<double>(output.pages) / rebuild, MsPerPage(rebuild, output.pages));
    // The index every search page carries, alone: a build computes it once, whatever the scenario.
    {
        CString documentsText, wordsText;
        start = Clock::now();
        BuildSearchIndexTexts(project.get(), documentsText, wordsText);
        const double index = Seconds(start);
        std::printf("  Tarnwick search index alone: %.3f s (%.0f%% of the build), %s per search page\n", index,
                    100.0 * index / ours,
                    Bytes(static_cast<uintmax_t>(documentsText.GetLength() + wordsText.GetLength())).c_str());
    }
    project.reset();
    fs::remove_all(root / "project");

    if (haveHugo) {
        MakeHugoSite(root / "hugo", documents, scenario);
        const fs::path publicFolder = root / "hugo" / "public";
        const std::string command = "hugo --quiet -s '" + (root / "hugo").string() + "' -d '" +
                                    publicFolder.string() + "' > /dev/null 2>&1";
        start = Clock::now();
        const int rc = std::system(command.c_str());
        const double hugo = Seconds(start);
        const Output hugoOutput = Measure(publicFolder, ".html");
        start = Clock::now();
        const int rcAgain = std::system(command.c_str());
        const double hugoRebuild = Seconds(start);
        std::printf("  Hugo build:       %zu pages%s, %s in %.2f s: %.0f pages/s, %.3f ms/page\n", hugoOutput.pages,
                    rc == 0 && rcAgain == 0 ? "" : " (hugo failed)", Bytes(hugoOutput.bytes).c_str(), hugo,
                    static_cast<double>(hugoOutput.pages) / hugo, MsPerPage(hugo, hugoOutput.pages));
        std::printf("  Hugo rebuild:     %.2f s: %.0f pages/s\n", hugoRebuild,
                    static_cast<double>(hugoOutput.pages) / hugoRebuild);
        std::printf("  Ratio (Tarnwick pages/s / Hugo pages/s): build %.2f, rebuild %.2f\n",
                    (static_cast<double>(output.pages) / ours) / (static_cast<double>(hugoOutput.pages) / hugo),
                    (static_cast<double>(output.pages) / rebuild) /
                        (static_cast<double>(hugoOutput.pages) / hugoRebuild));
    }
    fs::remove_all(root);
    return {MsPerPage(ours, output.pages), MsPerPage(rebuild, output.pages)};
}

}  // namespace

int main(int argc, char** argv)
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0);  // each figure as soon as it is measured
    RegisterScriptClasses();
    RegisterProjectDbClasses();
    RegisterGreImageCache();
    SetScriptMessageBoxHook([](const CString& text) { std::fprintf(stderr, "script error: %s\n", text.c_str()); });

    const bool haveHugo = std::system("hugo version > /dev/null 2>&1") == 0;
    if (!haveHugo)
        std::printf("hugo not found: run bench/install-peers.sh for the comparison\n");
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i)
        sizes.push_back(std::atoi(argv[i]));
    if (sizes.empty())
        sizes = {1000, 5000};
    std::map<Scenario, std::vector<PerPage>> perPage;
    for (Scenario scenario : {Scenario::kOneSearchPage, Scenario::kEveryThirdPage})
        for (int documents : sizes)
            perPage[scenario].push_back(RunOnce(documents, scenario, haveHugo));

    if (sizes.size() > 1)
        for (const auto& [scenario, times] : perPage) {
            std::printf("Per page, %s (build / rebuild):", ScenarioName(scenario));
            for (size_t i = 0; i < sizes.size(); ++i)
                std::printf(" %d docs %.3f / %.3f ms%s", sizes[i], times[i].build, times[i].rebuild,
                            i + 1 < sizes.size() ? "," : "");
            std::printf(" (x%.2f / x%.2f from first to last size)\n",
                        times.front().build > 0 ? times.back().build / times.front().build : 0.0,
                        times.front().rebuild > 0 ? times.back().rebuild / times.front().rebuild : 0.0);
        }
    return 0;
}
