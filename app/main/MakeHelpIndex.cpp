// Writes the search index of a help language folder (SearchIndex.js beside its pages). Run it
// after a help page changed:  build/app/main/make_help_index system/help/content/en
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "app/HelpSearchIndex.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <help language folder>\n", argv[0]);
        return 2;
    }
    const std::filesystem::path target = std::filesystem::path(argv[1]) / kHelpSearchIndexFile;
    std::ofstream file(target, std::ios::binary | std::ios::trunc);
    file << BuildHelpSearchIndex(argv[1]);
    if (!file.flush()) {
        std::fprintf(stderr, "cannot write %s\n", target.c_str());
        return 1;
    }
    return 0;
}
