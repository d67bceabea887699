/*
 * Swaps in a fake graphic-picture source for the lifetime of a scope object and builds a project
 * whose only graphic style is named Banner. It also provides helpers that set style fields
 * directly. Tests hold a FakeGreScope while stylesheets are built, so that any generated
 * background resolves to a fixed address without producing a real picture. BareStyle starts from a
 * style with font, size, colour, margin and padding switched off, so a case only shows the
 * declarations it sets itself.
 */
#pragma once
// A project with a graphic style "Banner" whose pictures come from a fake source, and styles
// stripped of every default so that a case shows only the declarations it sets.
#include <memory>

#include "imaging/GreImageSource.h"
#include "projectdb/CCDBGREStyle.h"
#include "projectdb/CCDBProject.h"
#include "projectdb/CCDBStyle.h"

// Answers "gre/gre7.png" for any text but "fail".
class FakeGreSource : public IGreImageSource {
public:
    // Counts every request, including failed ones. For "fail" it returns false and leaves all
    // outputs untouched.
    bool GetGreImage(CCDBProject*, CCDBBase*, CCDBGREStyle*, const CString& text, CString& address,
                     CString& expandedText, int& width, int& height, int& fileSize) override {
        ++calls;
        if (text == "fail") return false;
        address = "gre/gre7.png";
        expandedText = text;
        width = height = fileSize = 1;
        return true;
    }
    int calls = 0;
};

// Installs its own source when constructed and restores whichever source was active before when
// destroyed. Copying is deleted so that the previous source cannot be restored twice.
class FakeGreScope {
public:
    FakeGreScope() : m_previous(SetGreImageSource(&source)) {}
    ~FakeGreScope() { SetGreImageSource(m_previous); }
    FakeGreScope(const FakeGreScope&) = delete;
    FakeGreScope& operator=(const FakeGreScope&) = delete;
    FakeGreSource source;

private:
    IGreImageSource* m_previous;
};

inline CCDBColor Fixed(unsigned char r, unsigned char g, unsigned char b) { return CCDBColor(CIColorRGBA{r, g, b, 255}); }
// A reference to the document's primary colour. The black value is only its stored fallback.
inline CCDBColor DocumentPrimary() { return CCDBColor(CCDBColor::kDocPrimary, CString(), CIColorRGBA{0, 0, 0, 255}); }

// A style that yields no declaration at all.
inline CCDBStyle BareStyle(const CString& name = "bare", int32_t kind = CCDBStyle::kClass) {
    CCDBStyle style(name, CString(), kind);
    style.m_fontFamily.Empty();
    style.m_fontSize.m_unit = CCDBStyleSize::kNoUnit;
    style.m_textColor = CCDBColor();
    style.m_margin.m_unit = CCDBStyleSize::kNoUnit;
    style.m_padding.m_unit = CCDBStyleSize::kNoUnit;
    return style;
}

inline void SetSize(CCDBStyleSize& size, int top, int bottom, int left, int right, int32_t unit) {
    size.m_top = top;
    size.m_bottom = bottom;
    size.m_left = left;
    size.m_right = right;
    size.m_unit = unit;
}

// Makes the style's background a generated picture drawn by the graphic style named Banner with
// the given text.
inline void SetBannerBackground(CCDBStyle& style, const CString& text = "Welcome") {
    style.m_backImage.m_kind = CCDBImage::kGraphic;
    style.m_backImage.m_greStyleId = "Banner";
    style.m_backImage.m_greText = text;
}

// The Banner graphic style is registered by name only, so its id stays at its default until a test
// sets one.
inline std::unique_ptr<CCDBProject> MakeStyleProject(const CString& folder) {
    auto project = std::make_unique<CCDBProject>(folder);
    auto banner = std::make_unique<CCDBGREStyle>();
    banner->m_name = "Banner";
    project->m_greStyles.push_back(std::move(banner));
    return project;
}
