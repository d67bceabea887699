// The preview of the graphic style sheet is drawn on the window's thread after every change the
// user makes, so it has to keep up with typing. Draws a 400 x 60 heading with a drop shadow, a
// gradient and a border as the sheet's preview does ("Sample Text", the defaults of new
// documents) and prints how many previews a second that allows.
#include <chrono>
#include <cstdio>

#include "imaging/GreRenderer.h"
#include "projectdb/CCDBDoc.h"
#include "projectdb/CCDBGREStyle.h"
#include "projectdb/CCDBProject.h"

int main() {
    using Clock = std::chrono::steady_clock;
    CCDBProject project{CString()};
    CCDBGREStyle style("Heading", {400, 60});
    style.m_backPlacement = CCDBGREStyle::kNoImage;
    style.m_overlayPlacement = CCDBGREStyle::kNoImage;
    style.m_gradientMode = CCDBGREStyle::kVertical;
    style.m_borderMode = CCDBGREStyle::kNormalBorder;
    style.m_dropShadow = true;
    style.m_hAlign = 1;
    style.m_textRun.m_font.SetFaceName("DejaVu Sans");
    style.m_textRun.m_font.lfHeight = -36;
    style.m_textRun.m_font.lfWeight = 700;

    constexpr int kWarmUp = 20;
    constexpr double kSeconds = 3.0;
    CIImageRGBA image;
    for (int i = 0; i < kWarmUp; ++i) RenderGreImage(&project, &GetDefaultDocument(), &image, &style, "Sample Text");
    int renders = 0, failures = 0;
    const Clock::time_point start = Clock::now();
    double elapsed = 0;
    while (elapsed < kSeconds) {
        CIImageRGBA preview;
        if (!RenderGreImage(&project, &GetDefaultDocument(), &preview, &style, "Sample Text")) ++failures;
        ++renders;
        elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    }
    std::printf("graphic style preview: 400 x 60 heading, bold 36 px, shadow, gradient, border\n");
    std::printf("%d renders in %.2f s: %.0f previews/s, %.2f ms each, %d failures\n", renders, elapsed, renders / elapsed,
                1000.0 * elapsed / renders, failures);
    return failures == 0 ? 0 : 1;
}
