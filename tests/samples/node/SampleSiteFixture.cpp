// Builds the sample project's site into the folder named on the command line, for
// sample_search_test.js to run its search page under node.
#include <cstdio>

#include "projectdb/CCDBProject.h"
#include "tests/samples/SampleSite.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    return BuildSampleSite(argv[1]) ? 0 : 1;
}
