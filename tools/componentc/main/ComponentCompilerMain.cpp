// twk-componentc: compiles the readable form of a component script into its component file.
//   twk-componentc <source.tcs> <output.vcomp>
// The output is named after the component's main class, as the program looks it up by that name.
#include <cstdio>
#include <string>

#include "platform/PathUtil.h"
#include "projectdb/CCDBComp.h"
#include "projectdb/ComponentFile.h"
#include "projectdb/ProjectDbClasses.h"
#include "script/ScriptClasses.h"
#include "tools/componentc/ComponentCompiler.h"

namespace {

std::string FileStem(const std::string& path) {
    const size_t slash = path.rfind('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <source.tcs> <output.vcomp>\n", argv[0]);
        return 2;
    }
    RegisterProjectDbClasses();
    RegisterScriptClasses();
    const std::string source = argv[1];
    const std::string output = argv[2];
    ComponentCompileResult result = CompileComponent(source, LoadScriptSourceFile);
    if (!result.component) {
        std::fprintf(stderr, "%s\n", result.error.Format().c_str());
        return 1;
    }
    const std::string mainClass = result.component->GetMainClassName().str();
    if (FileStem(output) != mainClass) {
        std::fprintf(stderr, "%s: error: the component file of main class %s must be named %s.vcomp\n", source.c_str(),
                     mainClass.c_str(), mainClass.c_str());
        return 1;
    }
    if (!SaveComponentFile(pathutil::FromFs(output), *result.component)) {
        std::fprintf(stderr, "%s: error: cannot write the file\n", output.c_str());
        return 1;
    }
    return 0;
}
