#pragma once
// The component compiler: turns the readable form of a component script (classes, members with
// their attributes, functions, statements and expressions of the engine) into the component
// record that a component file holds. The language is described in tools/componentc/README.md.
#include <memory>
#include <string>

#include "tools/componentc/CompileError.h"
#include "tools/componentc/ScriptDeclParser.h"

class CCDBComp;

struct ComponentCompileResult {
    std::unique_ptr<CCDBComp> component;  // null when the compilation failed
    CompileError error;                   // the first error, when it failed
};

// Compiles the source at `path`, reading it and the files it includes through `load`.
ComponentCompileResult CompileComponent(const std::string& path, const ScriptSourceLoader& load);
// Reads source files from the disk.
bool LoadScriptSourceFile(const std::string& path, std::string& text);
