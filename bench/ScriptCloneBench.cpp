// Copying a component script: the render step copies every component's script for every page.
// Times CZScript::Clone on a gallery-like script (three classes, about 50 functions, heap
// objects shared between values) and prints microseconds per copy. Run by hand:
//   script_clone_bench [helpers] [copies]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "persist/CPSArchive.h"
#include "persist/CPSStreamMemory.h"
#include "script/CZFunc.h"
#include "script/CZFuncList.h"
#include "script/CZScript.h"
#include "tests/script/ComponentSamples.h"

namespace {

size_t StoredSize(const CZScript& script) {
    CPSStreamMemory stream;
    stream.Open(false);
    {
        CPSArchive ar(stream);
        ar.WriteObject(&script);
        ar.Flush();
    }
    return stream.GetBuffer().size();
}

// The copy that Clone made when it went through storage: write, then read into a new script.
CZScript* CopyThroughStorage(const CZScript& script) {
    auto copy = std::make_unique<CZScript>(true);
    CPSStreamMemory stream;
    stream.Open(false);
    {
        CPSArchive out(stream);
        const_cast<CZScript&>(script).Serialize(out);
        out.Flush();
    }
    stream.Open(true);
    CPSArchive in(stream);
    copy->Serialize(in);
    return copy.release();
}

// Microseconds per call, the best of five rounds.
template <typename Action>
double Time(int calls, Action action) {
    for (int i = 0; i < calls / 10; ++i) action();  // warm the allocator
    double best = 1e30;
    for (int round = 0; round < 5; ++round) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < calls; ++i) action();
        const std::chrono::duration<double, std::micro> spent = std::chrono::steady_clock::now() - start;
        best = std::min(best, spent.count() / calls);
    }
    return best;
}

}  // namespace

int main(int argc, char** argv) {
    const int helpers = argc > 1 ? std::atoi(argv[1]) : 48;
    const int copies = argc > 2 ? std::atoi(argv[2]) : 2000;
    RegisterScriptClasses();
    std::unique_ptr<CZScript> script = samples::Gallery(helpers);
    size_t functions = 0;
    for (const auto& entry : script->GetFuncList()->GetFunctions())
        if (!entry.second->IsNative()) ++functions;
    std::printf("script: %zu classes, %zu script functions, %zu heap objects, %zu bytes stored\n", script->m_classes.size(), functions,
                script->m_heap.size(), StoredSize(*script));
    std::printf("through storage: %8.1f us per copy\n", Time(copies, [&] { delete CopyThroughStorage(*script); }));
    std::printf("Clone:           %8.1f us per copy\n", Time(copies, [&] { delete script->Clone(); }));
    std::printf("  of which the built-in functions: %6.1f us\n", Time(copies, [] { delete new CZFuncList(); }));
    std::printf("(best of 5 rounds of %d, copy and delete)\n", copies);
    return 0;
}
