#include "imaging/TextFont.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/Cp1252.h"

namespace {

constexpr int kDefaultHeight = 12;

struct DescriptionFree {
    void operator()(PangoFontDescription* d) const { pango_font_description_free(d); }
};
struct OptionsFree {
    void operator()(cairo_font_options_t* o) const { cairo_font_options_destroy(o); }
};
struct MetricsUnref {
    void operator()(PangoFontMetrics* m) const { pango_font_metrics_unref(m); }
};

}  // namespace

PangoLayout* CreateTextLayout(cairo_t* cr, const LOGFONT& font, const CString& text, int scale, bool smooth) {
    PangoLayout* layout = pango_cairo_create_layout(cr);
    PangoContext* context = pango_layout_get_context(layout);

    // Never subpixel; no hinting of outlines or metrics, so sizes scale linearly and the 3× draw
    // of smooth text filters down to the same shapes.
    std::unique_ptr<cairo_font_options_t, OptionsFree> options(cairo_font_options_create());
    cairo_font_options_set_antialias(options.get(), smooth ? CAIRO_ANTIALIAS_GRAY : CAIRO_ANTIALIAS_NONE);
    cairo_font_options_set_hint_style(options.get(), CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options.get(), CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_subpixel_order(options.get(), CAIRO_SUBPIXEL_ORDER_DEFAULT);
    pango_cairo_context_set_font_options(context, options.get());
    pango_layout_context_changed(layout);

    std::unique_ptr<PangoFontDescription, DescriptionFree> description(pango_font_description_new());
    // An unknown face is left to fontconfig's substitution; the record keeps its name.
    pango_font_description_set_family(description.get(), cp1252::ToUtf8(font.GetFaceName().view()).c_str());
    const int weight = font.lfWeight <= 0 ? 400 : std::clamp(static_cast<int>(font.lfWeight), 100, 1000);
    pango_font_description_set_weight(description.get(), static_cast<PangoWeight>(weight));
    pango_font_description_set_style(description.get(), font.lfItalic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);

    const long long height = font.lfHeight == 0 ? -kDefaultHeight : static_cast<long long>(font.lfHeight);
    // Far beyond any picture, but keeps the Pango units inside an int.
    const double pixels = std::min(static_cast<double>(height < 0 ? -height : height) * scale, 100000.0);
    pango_font_description_set_absolute_size(description.get(), pixels * PANGO_SCALE);
    if (height > 0) {
        // A cell height: scale the size so that ascent + descent come to it.
        std::unique_ptr<PangoFontMetrics, MetricsUnref> metrics(pango_context_get_metrics(context, description.get(), nullptr));
        const int cell = pango_font_metrics_get_ascent(metrics.get()) + pango_font_metrics_get_descent(metrics.get());
        if (cell > 0)
            pango_font_description_set_absolute_size(description.get(), pixels * PANGO_SCALE * (pixels * PANGO_SCALE) / cell);
    }
    pango_layout_set_font_description(layout, description.get());

    PangoAttrList* attributes = pango_attr_list_new();
    if (font.lfUnderline) pango_attr_list_insert(attributes, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
    if (font.lfStrikeOut) pango_attr_list_insert(attributes, pango_attr_strikethrough_new(TRUE));
    pango_layout_set_attributes(layout, attributes);
    pango_attr_list_unref(attributes);

    pango_layout_set_single_paragraph_mode(layout, TRUE);
    // Ends at a NUL byte, as the C string it is drawn from would.
    const std::string utf8 = cp1252::ToUtf8(text.c_str());
    pango_layout_set_text(layout, utf8.c_str(), -1);
    return layout;
}

PangoRectangle TextLayoutPixelRect(PangoLayout* layout) {
    PangoRectangle logical{};
    pango_layout_get_extents(layout, nullptr, &logical);
    pango_extents_to_pixels(&logical, nullptr);
    return logical;
}
