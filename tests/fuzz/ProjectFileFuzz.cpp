// libFuzzer target for project files: the bytes are loaded as a project file (through an
// in-memory file, since loading takes a path); a project that loads is written again.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "persist/CPSArchive.h"
#include "persist/CPSStreamMemory.h"
#include "projectdb/CCDBProject.h"
#include "projectdb/ProjectDbClasses.h"
#include "script/ScriptClasses.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = (RegisterScriptClasses(), RegisterProjectDbClasses(), true);
    (void)ready;

    const int fd = memfd_create("project", MFD_CLOEXEC);
    if (fd < 0) return 0;
    size_t done = 0;
    while (done < size) {
        const ssize_t n = write(fd, data + done, size - done);
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
    const std::string path = "/proc/self/fd/" + std::to_string(fd);
    CCDBProject project("");
    if (project.Load(path.c_str())) {
        CPSStreamMemory out;
        out.Open(false);
        CPSArchive ar(out);
        ar.SetVersion(CPSArchive::kVersion2004);
        project.Serialize(ar);
    }
    close(fd);
    return 0;
}
