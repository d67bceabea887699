/*
 * Creates a uniquely named folder under the system temp directory, and lets tests write nested
 * files into it and list its contents. On destruction every folder below it is made 0755 again and
 * the whole tree is removed. Errors are ignored so that cleanup never throws.
 */
#include "tests/support/TempFolder.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

#include <stdlib.h>
#include <sys/stat.h>

namespace fs = std::filesystem;

TempFolder::TempFolder() {
    std::string pattern = (fs::temp_directory_path() / "tarnwick-test-XXXXXX").string();
    // mkdtemp replaces the trailing X characters in place, so afterwards pattern holds the path of
    // the folder it created.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    // mkdtemp creates the folder with mode 0700; widening it lets another user pass through it.
    chmod(pattern.c_str(), 0755);
    m_path = pattern;
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    // Restore rights that a test took away so that everything can be removed.
    for (auto it = fs::recursive_directory_iterator(m_path, ignored); it != fs::recursive_directory_iterator(); it.increment(ignored))
        if (it->is_directory(ignored)) chmod(it->path().c_str(), 0755);
    fs::remove_all(m_path, ignored);
}

std::string TempFolder::Write(const std::string& name, const std::string& bytes) const {
    fs::path path = fs::path(m_path) / name;
    // Missing parent folders are made first, so a name such as "a/b.txt" works; the stream
    // replaces any existing file.
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out << bytes;
    return path.string();
}

std::string TempFolder::ListEntries() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(m_path))
        names.push_back(fs::relative(entry.path(), m_path).string());
    // Sorting makes the listing independent of directory order. For example, a file x and a file
    // sub/y give "sub\nsub/y\nx\n".
    std::sort(names.begin(), names.end());
    std::string result;
    for (const auto& name : names) result += name + "\n";
    return result;
}

std::string ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}
