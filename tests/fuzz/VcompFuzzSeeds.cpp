// Writes the seed corpus of the component file fuzz target: component records (name, number,
// script tree) of real scripts built with the engine. Usage: vcomp_fuzz_seeds <folder>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include "persist/CPSArchive.h"
#include "persist/CPSStreamMemory.h"
#include "tests/script/ComponentSamples.h"

namespace {

bool Save(const std::string& path, const char* name, int32_t number, const CZScript& script) {
    CPSStreamMemory stream;
    stream.Open(false);
    {
        CPSArchive ar(stream);
        ar << CString(name) << number;
        ar.WriteObject(&script);
        if (!ar.Flush()) return false;
    }
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(stream.GetBuffer().data()), static_cast<std::streamsize>(stream.GetBuffer().size()));
    return static_cast<bool>(file);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    RegisterScriptClasses();

    // A component whose one entry loops forever: the budget has to end it.
    using namespace zt;
    std::unique_ptr<CZScript> endless = samples::Hello();
    endless->GetFuncList()->Add(new CZFunc("Hello::RenderTail", Params({Local("text", StrValue("")), Local("number", IntValue(0))}),
                                           IntValue(0), Block({DoWhile(Write(Str("x")), Bool(true))})));

    bool ok = Save(folder + "/hello", "Hello", 0, *samples::Hello()) &&
              Save(folder + "/gallery-small", "Gallery", 1, *samples::Gallery(3)) &&
              Save(folder + "/gallery", "Gallery", 2, *samples::Gallery()) &&
              Save(folder + "/endless", "Endless", 3, *endless);
    if (!ok) std::fprintf(stderr, "%s: could not write the seeds\n", argv[0]);
    return ok ? 0 : 1;
}
