// Copying a layout: every page renders from its own copy of the document's layout, so that the
// component preparation can change component values without touching the project. Builds a
// layout with several components (gallery-like scripts with heap objects and many functions,
// and small ones) and prints how many copies a second can be made. Run by hand:
//   layout_copy_bench [components] [copies]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "projectdb/CCDBComp.h"
#include "projectdb/CCDBPageTemplate.h"
#include "projectdb/ProjectDbClasses.h"
#include "script/ScriptClasses.h"
#include "tests/script/ComponentSamples.h"

namespace {

// Copies per second, the best of five rounds.
template <typename Action>
double CopiesPerSecond(int copies, Action action) {
    for (int i = 0; i < copies / 10; ++i) action();  // warm the allocator
    double best = 0;
    for (int round = 0; round < 5; ++round) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < copies; ++i) action();
        const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
        best = std::max(best, copies / spent.count());
    }
    return best;
}

// Every other component is a gallery with 24 helper functions, the rest are one-function ones.
std::unique_ptr<CCDBPageTemplate> MakeLayout(int components) {
    auto layout = std::make_unique<CCDBPageTemplate>("Bench");
    layout->m_markup = "<div id=\"Comp1\"></div>";
    for (int i = 0; i < components; ++i) {
        auto* component = new CCDBComp();
        component->SetScript((i % 2 == 0 ? samples::Gallery(24) : samples::Hello()).release());
        layout->AddComponent(component);
    }
    return layout;
}

}  // namespace

int main(int argc, char** argv) {
    const int components = argc > 1 ? std::max(1, std::atoi(argv[1])) : 6;
    const int copies = argc > 2 ? std::max(1, std::atoi(argv[2])) : 500;
    RegisterScriptClasses();
    RegisterProjectDbClasses();
    const std::unique_ptr<CCDBPageTemplate> layout = MakeLayout(components);
    std::printf("layout: %d components (%d galleries with 24 helper functions, %d small)\n", components,
                (components + 1) / 2, components / 2);

    // The page renderer's copy: components cloned without their own built-in function lists.
    const double shared = CopiesPerSecond(copies, [&] {
        CCDBPageTemplate copy{CString()};
        copy.Assign(*layout, false);
    });
    const double owned = CopiesPerSecond(copies, [&] {
        CCDBPageTemplate copy{CString()};
        copy.Assign(*layout, true);
    });
    std::printf("page copy (Assign, no own functions): %10.0f copies/s  %8.1f us per copy\n", shared, 1e6 / shared);
    std::printf("copy with own built-in functions:     %10.0f copies/s  %8.1f us per copy\n", owned, 1e6 / owned);
    std::printf("(best of 5 rounds of %d, copy and delete)\n", copies);
    return 0;
}
