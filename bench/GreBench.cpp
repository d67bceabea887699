// Generated graphics: 1,000 menu entries drawn in three states (normal, pressed, hover) through
// the project's picture cache into a temporary project, then the same 3,000 requests again,
// which the cache answers without drawing. Prints pictures per second for the first pass (and
// for the drawing alone) and the time of the second.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <stdlib.h>

#include "imaging/GreImageCache.h"
#include "imaging/GreRenderer.h"
#include "projectdb/CCDBDoc.h"
#include "projectdb/CCDBGREStyle.h"
#include "projectdb/CCDBProject.h"

namespace {

using Clock = std::chrono::steady_clock;

// With three states this gives 3,000 pictures per pass.
constexpr int kEntries = 1000;

double SecondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// A typical menu button: a vertical gradient, a 3D border, centred bold text with a shadow.
CCDBGREStyle MenuStyle(const char* name, CIColorRGBA top, CIColorRGBA bottom) {
    // Every state is 160 × 24, as the printed header says.
    CCDBGREStyle style(name, {160, 24});
    style.m_backPlacement = CCDBGREStyle::kNoImage;
    style.m_overlayPlacement = CCDBGREStyle::kNoImage;
    style.m_gradientMode = CCDBGREStyle::kVertical;
    style.m_gradientColor1 = CCDBColor(top);
    style.m_gradientColor2 = CCDBColor(bottom);
    style.m_borderMode = CCDBGREStyle::k3DBorder;
    style.m_borderColor = CCDBColor(CIColorRGBA{255, 255, 255, 255});
    style.m_borderDarkColor = CCDBColor(CIColorRGBA{40, 40, 40, 255});
    style.m_hAlign = 1;
    // The text colour refers to the document's primary colour, which main sets to 250, 250, 250.
    style.m_textColor = CCDBColor(CCDBColor::kDocPrimary, CString(), {});
    style.m_dropShadow = true;
    style.m_textRun.m_font.SetFaceName("DejaVu Sans");
    return style;
}

struct Pass {
    double seconds = 0;
    int failures = 0;
};

// Times the whole loop. Each entry's text is requested once per state, and failures are counted,
// not fatal.
Pass RequestAll(CCDBProject& project, CCDBDoc& document, std::vector<CCDBGREStyle>& states) {
    Pass pass;
    const Clock::time_point start = Clock::now();
    for (int i = 0; i < kEntries; ++i) {
        const CString text = CString::Formatted("Menu entry %d", i + 1);
        for (CCDBGREStyle& state : states) {
            CString address, expanded;
            int width = 0, height = 0, fileSize = 0;
            // The address, size and file-size outputs are discarded.
            if (!GetGreImage(&project, &document, &state, text, address, expanded, width, height, fileSize)) ++pass.failures;
        }
    }
    pass.seconds = SecondsSince(start);
    return pass;
}

// The drawing alone, without the cache and the PNG files, for the same requests.
double DrawOnly(CCDBProject& project, CCDBDoc& document, std::vector<CCDBGREStyle>& states) {
    const Clock::time_point start = Clock::now();
    for (int i = 0; i < kEntries; ++i) {
        const CString text = CString::Formatted("Menu entry %d", i + 1);
        for (CCDBGREStyle& state : states) {
            CIImageRGBA image;
            RenderGreImage(&project, &document, &image, &state, text);
        }
    }
    return SecondsSince(start);
}

}  // namespace

int main() {
    // mkdtemp replaces the XXXXXX in place, which is why data() is passed.
    std::string folder = (std::filesystem::temp_directory_path() / "tarnwick-grebench-XXXXXX").string();
    if (!mkdtemp(folder.data())) {
        std::perror("mkdtemp");
        return 1;
    }
    // Registered before the project is built.
    RegisterGreImageCache();
    int status = 0;
    {
        CCDBProject project(CString(folder.c_str()));
        CCDBDoc document("Bench");
        document.SetPrimaryColor(CCDBColor(CIColorRGBA{250, 250, 250, 255}));
        // "Down" swaps Normal's gradient colours, and "Over" is lighter.
        std::vector<CCDBGREStyle> states = {MenuStyle("Normal", {60, 90, 160, 255}, {20, 40, 90, 255}),
                                            MenuStyle("Down", {20, 40, 90, 255}, {60, 90, 160, 255}),
                                            MenuStyle("Over", {90, 130, 210, 255}, {40, 70, 140, 255})};
        const int pictures = kEntries * static_cast<int>(states.size());

        // Drawing alone runs first; it only renders, so the first RequestAll still finds an empty
        // cache. The second pass is expected to be all cache hits.
        const double drawOnly = DrawOnly(project, document, states);
        const Pass drawn = RequestAll(project, document, states);
        const Pass cached = RequestAll(project, document, states);
        std::printf("generated graphics: %d menu entries x %zu states, 160 x 24 pixels\n", kEntries, states.size());
        std::printf("first pass (drawn and saved): %.3f s, %.0f pictures/s, %d failures\n", drawn.seconds,
                    pictures / drawn.seconds, drawn.failures);
        std::printf("  of which drawing alone:     %.3f s, %.0f pictures/s (the rest is quantising and writing PNG files)\n",
                    drawOnly, pictures / drawOnly);
        std::printf("second pass (cache hits):     %.3f s, %.2f us/request, %d failures\n", cached.seconds,
                    cached.seconds * 1e6 / pictures, cached.failures);
        std::printf("pictures in the project: %d, files numbered up to %d\n", project.GetGreImageCount(), project.m_lastGreNumber);
        // Any failure, or a picture count other than 3,000, makes the exit status 1.
        if (drawn.failures || cached.failures || project.GetGreImageCount() != pictures) status = 1;
    }
    // The error_code overload keeps a failed removal from throwing.
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return status;
}
