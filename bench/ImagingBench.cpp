// Quantising and writing PNG files: a 1024×1024 photo-like picture and a set of typical text
// graphics, each saved the way generated graphics are, next to pngquant on the same inputs.
// Prints times and output sizes with their ratios. Run bench/install-peers.sh first for pngquant.
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "imaging/ImageFiles.h"
#include "imaging/ImageIndexed.h"
#include "imaging/LayerText.h"

// The environment that posix_spawnp hands to pngquant.
extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

struct Input {
    std::string name;
    CIImageRGBA image;
};

// Deterministic: the fixed seed and linear congruential step give the same picture on every run.
// Bits 16–19 of the state give noise from −8 to 7.
CIImageRGBA PhotoLike(int size) {
    CIImageRGBA image(size, size);
    uint32_t state = 12345;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            state = state * 214013u + 2531011u;
            const int noise = static_cast<int>((state >> 16) & 15) - 8;
            const double u = x / static_cast<double>(size), v = y / static_cast<double>(size);
            auto channel = [&](double value) {
                // Clamping keeps each channel in 0..255 after the noise is added.
                return static_cast<uint8_t>(std::clamp(static_cast<int>(value) + noise, 0, 255));
            };
            image.SetPixel(x, y, {channel(128 + 100 * std::sin(6 * u + 2 * v)), channel(90 + 80 * u + 60 * std::cos(9 * v)),
                                  channel(60 + 150 * v * (1 - u) + 30 * std::sin(20 * u * v)), 255});
        }
    }
    return image;
}

CIImageRGBA TextGraphic(const char* text, int height, bool gradient, bool shadow) {
    CILayerText layer;
    CITextRun run{CString(text)};
    run.m_font.SetFaceName("DejaVu Sans");
    run.m_font.lfHeight = -height;
    run.SetColor({255, 255, 255, 255});
    layer.m_runs = {run};
    layer.m_margins = {6, 4, 6, 4};
    CSize size;
    layer.Measure(size);
    // 12 pixels wider and 8 taller than the measured text.
    CIImageRGBA picture(size.cx + 12, size.cy + 8);
    if (gradient) picture.DrawGradient4({0, 0, picture.GetWidth(), picture.GetHeight()}, {40, 80, 160, 255},
                                        {40, 80, 160, 255}, {10, 30, 90, 255}, {10, 30, 90, 255});
    else picture.Fill({200, 60, 30, 255});
    layer.Render(picture);
    // The shadow is made from the rendered layer and composited before the layer itself, so it
    // lies beneath the text.
    if (shadow) {
        CIEffectDropShadow effect({0, 0, 0, 255}, 120, 3, 50, 3);
        effect.Render(layer.m_image);
        effect.Composite(picture);
    }
    layer.Composite(picture, 255);
    return picture;
}

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

long long FileSize(const std::string& path) {
    struct stat st{};
    return stat(path.c_str(), &st) == 0 ? static_cast<long long>(st.st_size) : -1;
}

// Runs pngquant on `in`, writing `out`; false when it cannot be started or fails.
bool RunPngquant(const std::string& in, const std::string& out) {
    // "--" ends the options, so an input path that starts with '-' is still read as a file.
    std::vector<std::string> args = {"pngquant", "--force", "--output", out, "--", in};
    std::vector<char*> argv;
    // These pointers stay valid only while `args` lives, which covers the spawn.
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, "pngquant", nullptr, nullptr, argv.data(), environ) != 0) return false;
    int status = 0;
    // Waits for this child alone, and a failed wait counts as pngquant failing.
    if (waitpid(pid, &status, 0) != pid) return false;
    // 98/99: the quality limits were not met; the input was still read and quantised.
    return WIFEXITED(status) && (WEXITSTATUS(status) == 0 || WEXITSTATUS(status) >= 98);
}

}  // namespace

int main() {
    // The process id keeps parallel runs out of each other's files.
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("imaging_bench." + std::to_string(getpid()));
    std::filesystem::create_directories(dir);

    std::vector<Input> inputs;
    inputs.push_back({"photo 1024x1024", PhotoLike(1024)});
    const char* labels[] = {"Home", "About us", "Products & Services", "Contact", "News archive 2026", "Downloads",
                            "Frequently asked questions", "Gallery"};
    int n = 0;
    std::vector<Input> texts;
    for (const char* label : labels) {
        // n picks the height 14, 20 or 26 from n % 3, a gradient for even n, and a shadow unless n
        // % 3 is 1. For example, n = 4 gives height 20, a gradient and no shadow.
        texts.push_back({label, TextGraphic(label, 14 + (n % 3) * 6, n % 2 == 0, n % 3 != 1)});
        ++n;
    }

    struct Totals {
        double ours = 0, peer = 0;
        long long oursBytes = 0, peerBytes = 0;
    };
    // Writes each input once as plain RGBA PNG for pngquant, then averages `repeats` saves of ours
    // against `repeats` pngquant runs on that file.
    auto measure = [&](const std::vector<Input>& set, int repeats, Totals& totals, bool& peerOk) {
        int index = 0;
        for (const Input& input : set) {
            const std::string base = (dir / ("in" + std::to_string(index++))).string();
            const std::string in = base + ".rgba.png", ours = base + ".ours.png", peer = base + ".pngquant.png";
            WritePngRgba(CString(in), input.image);
            auto t0 = Clock::now();
            for (int r = 0; r < repeats; ++r) SaveImageFile(CString(ours), input.image);
            const double oursTime = Seconds(Clock::now() - t0) / repeats;
            t0 = Clock::now();
            // After one failure peerOk stays false, so later inputs and both summaries leave
            // pngquant out.
            for (int r = 0; r < repeats && peerOk; ++r) peerOk = RunPngquant(in, peer);
            const double peerTime = Seconds(Clock::now() - t0) / repeats;
            totals.ours += oursTime;
            totals.oursBytes += FileSize(ours);
            if (peerOk) {
                totals.peer += peerTime;
                totals.peerBytes += FileSize(peer);
            }
            CIImageIndexed indexed;
            // Built again outside the timing, only to label the line: m_lossy prints RGBA,
            // otherwise paletted.
            indexed.Build(input.image);
            std::printf("  %-28s %5dx%-5d ours %8.2f ms %8lld B (%s)", input.name.c_str(), input.image.GetWidth(),
                        input.image.GetHeight(), oursTime * 1000, FileSize(ours), indexed.m_lossy ? "RGBA" : "paletted");
            if (peerOk) std::printf("   pngquant %8.2f ms %8lld B", peerTime * 1000, FileSize(peer));
            std::printf("\n");
        }
    };

    bool peerOk = true;
    Totals photo, text;
    std::printf("Quantise + write PNG (ours: in-process; pngquant: a process that also decodes its input)\n");
    // The photo is repeated 3 times and the text graphics 10 times, since the small ones finish
    // quickly.
    measure(inputs, 3, photo, peerOk);
    measure(texts, 10, text, peerOk);
    auto summary = [&](const char* what, const Totals& t) {
        std::printf("%-14s ours %8.2f ms %9lld B", what, t.ours * 1000, t.oursBytes);
        // t.peer > 0 keeps the time ratio from dividing by zero.
        if (peerOk && t.peer > 0)
            std::printf(" | pngquant %8.2f ms %9lld B | time ratio %.2f, size ratio %.2f", t.peer * 1000, t.peerBytes,
                        t.ours / t.peer, static_cast<double>(t.oursBytes) / static_cast<double>(t.peerBytes));
        std::printf("\n");
    };
    summary("photo", photo);
    summary("text graphics", text);
    if (!peerOk) std::printf("pngquant not available: run bench/install-peers.sh\n");
    std::filesystem::remove_all(dir);
    return 0;
}
