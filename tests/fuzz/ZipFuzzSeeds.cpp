// Writes seed packages for zip_fuzz into the folder named on the command line: ordinary
// entries, nested folders without folder entries, hidden files, unsafe names and a link.
#include <cstdio>
#include <string>

#include "tests/app/ZipWriter.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    bool ok = WriteZip(folder + "/plain.zip", {{"docs/a.txt", "alpha"}, {"docs/sub/b.txt", "beta"}}) &&
              WriteZip(folder + "/unsafe.zip", {{"a/../../evil.txt", "x"}, {"/abs.txt", "y"}, {".hidden", "z"}}) &&
              WriteZip(folder + "/link.zip", {{"link", "/etc/passwd", 0120777}, {"link/x.txt", "through"}}) &&
              WriteZip(folder + "/program.zip", {{"Tarnwick_new", "#!/bin/sh\n", 0100755}});
    return ok ? 0 : 1;
}
