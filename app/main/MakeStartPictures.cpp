// Draws the pictures of the English start page into a folder (normally system/help/start/en/):
//   main_top.jpg      the banner at the top of the page
//   visit_us.jpg      the card that leads to the maker's web site, and visit_us_o.jpg under the mouse
//   recent_icon.gif   the icon in front of each recent project
// Run by hand after a change: make_start_pictures <folder>. The pictures are committed.
#include <cairo.h>
#include <cmath>
#include <cstdio>
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <pango/pangocairo.h>
#include <string>
#include <vector>

namespace {

// Components run from 0 to 1, the range cairo takes.
struct Rgb {
    double r, g, b;
};

// Only sets the source; the caller fills or strokes afterwards.
void Fill(cairo_t* cr, Rgb c, double alpha = 1.0) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

// The gradient runs down the y axis, from top at y 0 to bottom at y height, and fills the whole
// picture.
void VerticalGradient(cairo_t* cr, int width, int height, Rgb top, Rgb bottom) {
    cairo_pattern_t* pattern = cairo_pattern_create_linear(0, 0, 0, height);
    cairo_pattern_add_color_stop_rgb(pattern, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(pattern, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, pattern);
    cairo_rectangle(cr, 0, 0, width, height);
    cairo_fill(cr);
    cairo_pattern_destroy(pattern);
}

// The layout's top-left corner is placed at (x, y). The layout and font description are created
// and freed on each call.
void Text(cairo_t* cr, const char* font, const char* text, double x, double y, Rgb colour) {
    PangoLayout* layout = pango_cairo_create_layout(cr);
    PangoFontDescription* description = pango_font_description_from_string(font);
    pango_layout_set_font_description(layout, description);
    pango_layout_set_text(layout, text, -1);
    Fill(cr, colour);
    cairo_move_to(cr, x, y);
    pango_cairo_show_layout(cr, layout);
    pango_font_description_free(description);
    g_object_unref(layout);
}

// Four quarter arcs run clockwise from the top-right corner; the new sub-path keeps a line from
// joining any earlier current point.
void RoundedRectangle(cairo_t* cr, double x, double y, double w, double h, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

bool SaveJpeg(cairo_surface_t* surface, const std::string& path) {
    cairo_surface_flush(surface);
    const int width = cairo_image_surface_get_width(surface);
    const int height = cairo_image_surface_get_height(surface);
    // Three 8-bit channels without alpha, which is what the JPEG encoder is given.
    GdkPixbuf* pixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, width, height);
    if (!pixbuf) return false;
    // Cairo keeps B, G, R, unused in each word; the picture wants R, G, B.
    const unsigned char* from = cairo_image_surface_get_data(surface);
    const int fromStride = cairo_image_surface_get_stride(surface);
    unsigned char* to = gdk_pixbuf_get_pixels(pixbuf);
    const int toStride = gdk_pixbuf_get_rowstride(pixbuf);
    // Each row is addressed by its own stride, since either buffer's rows may be padded beyond
    // width times bytes per pixel.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < 3; ++c) to[y * toStride + x * 3 + c] = from[y * fromStride + x * 4 + 2 - c];
    // Passes no error location, so a failure shows only as a false result.
    const gboolean saved = gdk_pixbuf_save(pixbuf, path.c_str(), "jpeg", nullptr, "quality", "92", nullptr);
    g_object_unref(pixbuf);
    return saved;
}

// A GIF of the surface: pixels under half opacity are transparent, the rest take the nearest
// colour of a 6x6x6 cube. The codes are written without compression (a clear code before the
// table would widen them), which keeps the encoder a few lines long.
bool SaveGif(cairo_surface_t* surface, const std::string& path) {
    cairo_surface_flush(surface);
    const int width = cairo_image_surface_get_width(surface);
    const int height = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    // Indices 0 to 215 are the colour cube; 216 is declared transparent below.
    constexpr int kTransparent = 216;
    std::vector<unsigned char> indices;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const unsigned char* p = data + y * stride + x * 4;  // premultiplied B, G, R, A
            const int alpha = p[3];
            if (alpha < 128) {
                indices.push_back(kTransparent);
                continue;
            }
            // Divides by alpha to undo the premultiplication, then rounds to a level from 0 to 5.
            // With alpha 200 and c 100: 100*255/200 = 127, and (127*5+127)/255 = 2, which is level
            // 2, or 102 in the palette.
            const auto level = [alpha](int c) { return (c * 255 / alpha * 5 + 127) / 255; };
            // Red is p[2] and blue is p[0]; the index is red*36 + green*6 + blue, matching the
            // palette built below.
            indices.push_back(static_cast<unsigned char>(level(p[2]) * 36 + level(p[1]) * 6 + level(p[0])));
        }
    }
    std::vector<unsigned char> out = {'G', 'I', 'F', '8', '9', 'a'};
    // GIF stores 16-bit values low byte first.
    const auto word = [&out](int v) {
        out.push_back(static_cast<unsigned char>(v & 0xFF));
        out.push_back(static_cast<unsigned char>(v >> 8));
    };
    word(width);
    word(height);
    out.insert(out.end(), {0xF7, 0, 0});  // global table of 256 colours
    for (int i = 0; i < 256; ++i) {
        // Cube entries step by 51, so levels 0 to 5 map to 0, 51 and so on up to 255; entries 216
        // to 255 are white.
        const int r = i < 216 ? i / 36 * 51 : 255, g = i < 216 ? i / 6 % 6 * 51 : 255, b = i < 216 ? i % 6 * 51 : 255;
        out.insert(out.end(), {static_cast<unsigned char>(r), static_cast<unsigned char>(g), static_cast<unsigned char>(b)});
    }
    // A graphic control extension whose flag 1 marks index 216 as transparent, with zero delay.
    out.insert(out.end(), {0x21, 0xF9, 4, 1, 0, 0, kTransparent, 0});  // transparency
    // An image descriptor covering the whole picture from (0, 0), with no local colour table.
    out.push_back(0x2C);
    word(0);
    word(0);
    word(width);
    word(height);
    out.push_back(0);
    out.push_back(8);  // minimum code size
    std::vector<unsigned char> codes;
    unsigned bits = 0;
    int bitCount = 0;
    // Packs codes nine bits wide, one more than the minimum code size, low bits first, emitting
    // each byte as soon as eight bits are ready.
    const auto emit = [&](unsigned code) {
        bits |= code << bitCount;
        bitCount += 9;
        while (bitCount >= 8) {
            codes.push_back(static_cast<unsigned char>(bits & 0xFF));
            bits >>= 8;
            bitCount -= 8;
        }
    };
    for (size_t i = 0; i < indices.size(); ++i) {
        // The decoder's table starts at 258 and gains an entry per code; a clear every 250 codes
        // keeps it below 512, where codes would widen to ten bits.
        if (i % 250 == 0) emit(256);
        emit(indices[i]);
    }
    // Code 257 ends the data, and any leftover bits are written as a last, partly filled byte.
    emit(257);
    if (bitCount > 0) codes.push_back(static_cast<unsigned char>(bits & 0xFF));
    // The data goes out in sub-blocks of at most 255 bytes, each preceded by its length.
    for (size_t at = 0; at < codes.size(); at += 255) {
        const size_t n = std::min<size_t>(255, codes.size() - at);
        out.push_back(static_cast<unsigned char>(n));
        out.insert(out.end(), codes.begin() + static_cast<long>(at), codes.begin() + static_cast<long>(at + n));
    }
    // An empty sub-block ends the image data; 0x3B is the GIF trailer.
    out.push_back(0);
    out.push_back(0x3B);
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    const bool written = std::fwrite(out.data(), 1, out.size(), file) == out.size();
    // The file is closed even after a short write; either failure gives false.
    return std::fclose(file) == 0 && written;
}

constexpr Rgb kNavy{0.09, 0.20, 0.33}, kTeal{0.11, 0.47, 0.52}, kWhite{1, 1, 1}, kPale{0.86, 0.93, 0.95},
    kAmber{0.96, 0.66, 0.20};

bool MakeBanner(const std::string& path) {
    const int width = 760, height = 110;
    // RGB24 has no alpha channel, which suits the JPEG that is saved from it.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(surface);
    VerticalGradient(cr, width, height, kNavy, kTeal);
    // Overlapping page outlines on the right: pages of a site.
    for (int i = 0; i < 4; ++i) {
        // Four outlines, each 38 to the right and 6 lower than the last, grow more opaque from
        // 0.10 to 0.25.
        RoundedRectangle(cr, 560 + i * 38, 18 + i * 6, 70, 86, 5);
        Fill(cr, kWhite, 0.10 + 0.05 * i);
        cairo_fill(cr);
    }
    Text(cr, "Sans Bold 30", "Tarnwick", 28, 18, kWhite);
    Text(cr, "Sans 12", "Your website, built on your own computer", 30, 66, kPale);
    cairo_rectangle(cr, 0, height - 4, width, 4);
    Fill(cr, kAmber);
    cairo_fill(cr);
    const bool ok = SaveJpeg(surface, path);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return ok;
}

bool MakeVisitCard(const std::string& path, bool highlighted) {
    const int width = 199, height = 118;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(surface);
    // The highlighted card, used under the mouse, starts one shade lighter and ends in a lighter
    // teal.
    VerticalGradient(cr, width, height, highlighted ? kTeal : kNavy, highlighted ? Rgb{0.18, 0.60, 0.64} : kTeal);
    // A globe: a circle with two meridians and the equator.
    cairo_set_line_width(cr, 2);
    Fill(cr, highlighted ? kAmber : kPale);
    // The globe is centred at (46, 59) with radius 30; the equator below runs from 16 to 76,
    // across its full diameter.
    cairo_arc(cr, 46, 59, 30, 0, 2 * M_PI);
    cairo_stroke(cr);
    cairo_save(cr);
    cairo_translate(cr, 46, 59);
    cairo_scale(cr, 0.45, 1);
    cairo_arc(cr, 0, 0, 30, 0, 2 * M_PI);
    // The path is scaled to an ellipse but stroked after the restore, so the stroke keeps its full
    // 2-pixel width.
    cairo_restore(cr);
    cairo_stroke(cr);
    cairo_move_to(cr, 16, 59);
    cairo_line_to(cr, 76, 59);
    cairo_stroke(cr);
    Text(cr, "Sans Bold 13", "Visit us", 88, 36, kWhite);
    Text(cr, "Sans 10", "online", 88, 58, kPale);
    Text(cr, "Sans 10", highlighted ? "Go \xC2\xBB" : "\xC2\xBB", 88, 80, highlighted ? kAmber : kPale);
    const bool ok = SaveJpeg(surface, path);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return ok;
}

bool MakeRecentIcon(const std::string& path) {
    const int width = 45, height = 37;
    // ARGB32 starts fully transparent, which the GIF writer turns into its transparent index.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    // A folder with a page sticking out of it.
    RoundedRectangle(cr, 4, 4, 18, 8, 2);
    Fill(cr, Rgb{0.80, 0.55, 0.15});
    cairo_fill(cr);
    RoundedRectangle(cr, 12, 2, 22, 26, 1);
    Fill(cr, kWhite);
    // Keeps the path so the same rectangle gets its grey outline.
    cairo_fill_preserve(cr);
    Fill(cr, Rgb{0.6, 0.6, 0.6});
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    for (int line = 0; line < 3; ++line) {
        cairo_rectangle(cr, 16, 7 + line * 4, 14, 1.5);
        Fill(cr, kTeal);
        cairo_fill(cr);
    }
    // Drawn last, so the folder's front covers the lower part of the page.
    RoundedRectangle(cr, 4, 14, 38, 20, 3);
    Fill(cr, kAmber);
    cairo_fill(cr);
    const bool ok = SaveGif(surface, path);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_start_pictures <folder>\n");
        return 2;
    }
    // A '/' is added even when the argument already ends in one; a doubled '/' still names the
    // same folder.
    const std::string folder = std::string(argv[1]) + "/";
    // The chain stops at the first picture that fails, so later pictures are not drawn.
    const bool ok = MakeBanner(folder + "main_top.jpg") && MakeVisitCard(folder + "visit_us.jpg", false) &&
                    MakeVisitCard(folder + "visit_us_o.jpg", true) && MakeRecentIcon(folder + "recent_icon.gif");
    if (!ok) std::fprintf(stderr, "make_start_pictures: a picture could not be written to %s\n", folder.c_str());
    return ok ? 0 : 1;
}
