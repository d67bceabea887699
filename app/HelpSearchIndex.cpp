#include "app/HelpSearchIndex.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// The entity at `at` ('&') decoded into `out`; returns the position after it. The pages are UTF-8
// and write other characters as they are: an entity they do not use is kept as it stands.
size_t DecodeEntity(const std::string& html, size_t at, std::string& out) {
    static const std::pair<const char*, char> kNamed[] = {{"&amp;", '&'},  {"&lt;", '<'},   {"&gt;", '>'},
                                                          {"&quot;", '"'}, {"&apos;", '\''}, {"&nbsp;", ' '}};
    for (const auto& [entity, character] : kNamed)
        if (html.compare(at, std::char_traits<char>::length(entity), entity) == 0) {
            out += character;
            return at + std::char_traits<char>::length(entity);
        }
    out += '&';
    return at + 1;
}

void AppendJsString(std::string& out, const std::string& text) {
    out += '"';
    for (const char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        if (c == '<') {
            out += "\\x3C";  // never "</script>" inside a script
            continue;
        }
        out += c;
    }
    out += '"';
}

}  // namespace

std::string ExtractHelpPageText(const std::string& html) {
    std::string text;
    const std::string lower = Lower(html);
    size_t at = 0;
    // Only the body is read: the head holds the title, which the index keeps apart.
    if (const size_t body = lower.find("<body"); body != std::string::npos) at = body;
    while (at < html.size()) {
        const char c = html[at];
        if (c == '<') {
            for (const char* skipped : {"script", "style"}) {
                const std::string open = std::string("<") + skipped;
                if (lower.compare(at, open.size(), open) == 0) {
                    const size_t close = lower.find(std::string("</") + skipped, at);
                    at = close == std::string::npos ? html.size() : close;
                    break;
                }
            }
            const size_t end = html.find('>', at);
            at = end == std::string::npos ? html.size() : end + 1;
            text += ' ';  // a tag separates words
        } else if (c == '&') {
            at = DecodeEntity(html, at, text);
        } else {
            text += std::isspace(static_cast<unsigned char>(c)) ? ' ' : c;
            ++at;
        }
    }
    std::string collapsed;
    for (const char c : text) {
        if (c == ' ' && (collapsed.empty() || collapsed.back() == ' ')) continue;
        collapsed += c;
    }
    while (!collapsed.empty() && collapsed.back() == ' ') collapsed.pop_back();
    return collapsed;
}

std::string ExtractHelpPageTitle(const std::string& html) {
    const std::string lower = Lower(html);
    const size_t open = lower.find("<title");
    if (open == std::string::npos) return std::string();
    const size_t start = lower.find('>', open);
    const size_t end = lower.find("</title", open);
    if (start == std::string::npos || end == std::string::npos || end < start) return std::string();
    return ExtractHelpPageText("<body>" + html.substr(start + 1, end - start - 1));
}

std::string BuildHelpSearchIndex(const std::string& folder) {
    namespace fs = std::filesystem;
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (!entry.is_regular_file() || Lower(entry.path().extension().string()) != ".htm") continue;
        if (name == "SearchResult.htm" || name == "PageNotFound.htm") continue;
        names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    std::string script =
        "// The help pages' titles and texts for the search page. Made by make_help_index from the\n"
        "// pages beside it; do not edit.\n"
        "var helpPages = [\n";
    for (const std::string& name : names) {
        std::ifstream file(fs::path(folder) / name, std::ios::binary);
        const std::string html{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
        script += "  [";
        AppendJsString(script, name);
        script += ", ";
        AppendJsString(script, ExtractHelpPageTitle(html));
        script += ", ";
        AppendJsString(script, ExtractHelpPageText(html));
        script += "],\n";
    }
    script += "];\n";
    return script;
}
