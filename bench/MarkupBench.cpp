// Parses and writes a large page of ordinary-looking HTML and prints MB/s, next to the same page
// parsed by libgumbo (installed by bench/install-peers.sh) as a yardstick.
#include <gumbo.h>

#include <cstdio>
#include <string>

#include "bench/BenchSupport.h"
#include "render/markup/XValidator.h"

int main()
{
    // The page is 8 MiB, and every MB/s figure below divides by 1024 × 1024, so 8 MiB reads as
    // 8.00 MB.
    const std::string page = MakeShopPage(8u * 1024 * 1024);
    const CString text(page);
    const double mb = static_cast<double>(page.size()) / (1024.0 * 1024.0);
    constexpr int kRuns = 5;

    size_t writtenBytes = 0;
    // A new validator is made inside each run, so no parsed state carries over from one run to the
    // next.
    double parse = BestSeconds(kRuns, [&] {
        CXValidator v;
        v.Validate(text);
    });
    // The write runs all reuse this one parse made outside the timing, so the write figure holds
    // no parsing.
    CXValidator parsed;
    parsed.Validate(text);
    double write = BestSeconds(kRuns, [&] {
        CString out;
        parsed.GetHTML(out);
        writtenBytes = static_cast<size_t>(out.GetLength());
    });
    double gumbo = BestSeconds(kRuns, [&] {
        GumboOutput* output = gumbo_parse_with_options(&kGumboDefaultOptions, page.data(), page.size());
        gumbo_destroy_output(&kGumboDefaultOptions, output);
    });

    std::printf("page: %.2f MB (written back: %.2f MB)\n", mb, static_cast<double>(writtenBytes) / (1024.0 * 1024.0));
    std::printf("CXValidator parse:           %8.1f MB/s\n", mb / parse);
    std::printf("CXValidator write:           %8.1f MB/s\n", mb / write);
    std::printf("CXValidator parse + write:   %8.1f MB/s\n", mb / (parse + write));
    std::printf("libgumbo parse:              %8.1f MB/s\n", mb / gumbo);
    // Above 1 means CXValidator parses faster. For example, libgumbo 0.40 s against 0.20 s prints
    // 2.00.
    std::printf("ratio parse / libgumbo:      %8.2f\n", gumbo / parse);
    std::printf("ratio parse+write / libgumbo:%8.2f\n", gumbo / (parse + write));
    return 0;
}
