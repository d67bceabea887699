// Writes the program's colour schemes into a system folder: one .twkcolor file per scheme, the
// catalogue that lists them, and the preview pictures (one layer per palette role) that the
// scheme dialogs recolour. Run it again after changing a scheme:
//   build/styles/make_colorschemes system/
#include <cstdio>
#include <sys/stat.h>

#include <functional>
#include <vector>

#include "app/FileHelpers.h"
#include "imaging/ImageFiles.h"
#include "platform/Clock.h"
#include "platform/PathUtil.h"
#include "projectdb/CCDBProject.h"
#include "projectdb/CCDBSiteColor.h"
#include "projectdb/ProjectDbClasses.h"
#include "projectdb/StandardSiteColors.h"
#include "script/ScriptClasses.h"
#include "styles/tools/StandardPalette.h"

namespace {

// Splits 0xRRGGBB into opaque bytes, with each cast keeping the low eight bits of its shift:
// 0x2F5C8A gives (47, 92, 138, 255).
constexpr CIColorRGBA Hex(uint32_t rgb) {
    return {static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8), static_cast<uint8_t>(rgb), 255};
}

// The name is written into the scheme and the catalogue; the file name is both where the scheme is
// written and the catalogue's src.
struct CSchemeDefinition {
    const char* name;
    const char* file;
    CPaletteSeed seed;
};

// paper, surface, ink, primary, secondary
const CSchemeDefinition kSchemes[] = {
    {"Standard", "standard.twkcolor", {Hex(0xE8ECF0), Hex(0xFFFFFF), Hex(0x333333), Hex(0x2F5C8A), Hex(0xD9822B)}},
    {"Autumn Leaves", "autumn.twkcolor", {Hex(0xF3E9DC), Hex(0xFFFBF5), Hex(0x3B2A1E), Hex(0x8C3B1F), Hex(0xC9962B)}},
    {"Evergreen", "evergreen.twkcolor", {Hex(0xE4EDE4), Hex(0xFFFFFF), Hex(0x24302A), Hex(0x2E6B45), Hex(0x9BB83A)}},
    {"Ocean Breeze", "ocean.twkcolor", {Hex(0xDDEFF5), Hex(0xFFFFFF), Hex(0x1F3340), Hex(0x1B6E8F), Hex(0x2FB3A6)}},
    {"Slate", "slate.twkcolor", {Hex(0xD9DCE0), Hex(0xF7F8F9), Hex(0x2B2F33), Hex(0x4A5560), Hex(0x6E8FB3)}},
    {"Rose Garden", "rose.twkcolor", {Hex(0xF6E6EA), Hex(0xFFFFFF), Hex(0x3A2429), Hex(0xA3334F), Hex(0xD98BA0)}},
    {"Lavender", "lavender.twkcolor", {Hex(0xECE8F4), Hex(0xFFFFFF), Hex(0x2E2838), Hex(0x5E4B8B), Hex(0xA58BD0)}},
    {"Desert Sand", "sand.twkcolor", {Hex(0xEFE6D2), Hex(0xFBF7EE), Hex(0x3A3226), Hex(0x9C7A3C), Hex(0x4F7F8C)}},
    {"Sunrise", "sunrise.twkcolor", {Hex(0xFFF2E0), Hex(0xFFFFFF), Hex(0x3A2A1A), Hex(0xE0652B), Hex(0xF2B134)}},
    {"Night Sky", "night.twkcolor", {Hex(0x1E2126), Hex(0x2A2E35), Hex(0xE2E4E8), Hex(0x4F8FD6), Hex(0xE0A43A)}},
    {"Black and White", "mono.twkcolor", {Hex(0xE6E6E6), Hex(0xFFFFFF), Hex(0x222222), Hex(0x444444), Hex(0x888888)}},
};

constexpr int kPreviewWidth = 280;
constexpr int kPreviewHeight = 190;

// Which palette role paints each pixel of the preview: a small web page drawn back to front.
// Every role gets its own layer of exactly its pixels, so the layers never cover each other and
// their order does not matter.
std::vector<int> MakeRoleMap() {
    // Role 0 marks pixels that no box covers; WriteLayers starts at role 1, so these pixels stay
    // transparent in every layer.
    std::vector<int> owner(kPreviewWidth * kPreviewHeight, 0);
    // Fills the half-open box row by row. A later call overwrites an earlier one, so the calls run
    // back to front. There is no bounds check, and every call below keeps within 280 × 190.
    auto box = [&owner](int role, int left, int top, int right, int bottom) {
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x) owner[static_cast<size_t>(y * kPreviewWidth + x)] = role;
    };
    box(1, 0, 0, kPreviewWidth, 6);                        // page band
    box(1, 0, 184, kPreviewWidth, kPreviewHeight);
    box(6, 10, 10, 270, 48);                               // header and its title
    box(7, 22, 21, 124, 29);
    box(7, 22, 33, 84, 37);
    box(14, 10, 50, 72, 170);                              // menu with four buttons, the second selected
    // Buttons start at 56, 78, 100 and 122; the label widths 26 + (k × 7) % 12 come to 26, 33, 28
    // and 35 pixels.
    for (int k = 0; k < 4; ++k) {
        const int top = 56 + k * 22;
        box(k == 1 ? 17 : 15, 14, top, 68, top + 17);
        box(k == 1 ? 18 : 16, 20, top + 6, 20 + 26 + (k * 7) % 12, top + 10);
    }
    box(2, 74, 50, 270, 170);                              // document
    box(19, 74, 50, 270, 66);                              // second menu across its top
    for (int k = 0; k < 3; ++k) {
        // Tabs start at 78, 130 and 182, and the first tab takes roles 22 and 23 instead of 20 and
        // 21.
        const int left = 78 + k * 52;
        box(k == 0 ? 22 : 20, left, 53, left + 46, 63);
        box(k == 0 ? 23 : 21, left + 7, 56, left + 33, 60);
    }
    box(3, 84, 74, 196, 82);                               // heading
    const int lineEnds[] = {258, 250, 256, 210};
    // Four text lines, three pixels high, at 90, 98, 106 and 114, each ending at its own x.
    for (int k = 0; k < 4; ++k) box(4, 84, 90 + k * 8, lineEnds[k], 93 + k * 8);
    // Drawn after the lines, so it overwrites part of the line at 106.
    box(13, 150, 106, 192, 109);                           // a link inside the third line
    box(12, 84, 124, 258, 125);                            // separator
    box(10, 84, 130, 258, 158);                            // info box
    box(11, 92, 137, 236, 140);
    box(11, 92, 145, 200, 148);
    box(5, 84, 162, 150, 165);                             // document info
    box(8, 10, 172, 270, 182);                             // footer
    box(9, 112, 175, 170, 179);
    return owner;
}

// baseColors needs an entry for every index below kStandardSiteColorCount; a role that owns no
// pixel gets no file.
bool WriteLayers(const CString& folder, const std::vector<CIColorRGBA>& baseColors) {
    const std::vector<int> owner = MakeRoleMap();
    for (int role = 1; role < kStandardSiteColorCount; ++role) {
        CIImageRGBA layer(kPreviewWidth, kPreviewHeight);
        layer.Fill({0, 0, 0, 0});
        bool used = false;
        const CIColorRGBA base = baseColors[static_cast<size_t>(role)];
        for (int y = 0; y < kPreviewHeight; ++y)
            for (int x = 0; x < kPreviewWidth; ++x)
                if (owner[static_cast<size_t>(y * kPreviewWidth + x)] == role) {
                    layer.SetPixel(x, y, base);
                    used = true;
                }
        if (!used) continue;
        // Role 3 in (47, 92, 138) gives "default_cs_3__bg#2F5C8A.png"; folder must end with a
        // separator, since the name is joined to it directly.
        const CString name = CString::Formatted("default_cs_%d__bg#%02X%02X%02X.png", role, base.r, base.g, base.b);
        // The first failed write stops the loop, and layers already written stay on disk.
        if (!WritePngRgba(folder + name, layer)) return false;
    }
    return true;
}

// A folder that already exists counts as made; mkdir makes only one level, so parents must be made
// first.
bool MakeFolder(const CString& path) { return ::mkdir(pathutil::ToFs(path).c_str(), 0755) == 0 || errno == EEXIST; }

}  // namespace

int main(int argc, char** argv) {
    // The exit codes are 2 for usage, 1 for any failed write and 0 on success.
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <system folder>\n", argv[0]);
        return 2;
    }
    RegisterProjectDbClasses();
    RegisterScriptClasses();
    // Fixed ids, so that writing the schemes again changes only what changed.
    uint8_t counter = 0;
    // Each id is fifteen bytes of 0x5C followed by the counter, so the ids count up 1, 2, ... from
    // each reset of the counter.
    platform_clock::SetGuidSourceForTesting([&counter] {
        GuidBytes bytes{};
        bytes.fill(0x5C);
        bytes[15] = ++counter;
        return bytes;
    });
    const CString system = pathutil::WithTrailingSeparator(pathutil::FromFs(argv[1]));
    const CString schemes = system + "templates/colorschemes/";
    const CString layers = schemes + "wizard/en/";
    // Listed parent first, as MakeFolder needs.
    for (const CString& folder : {system + "templates/", schemes, schemes + "wizard/", layers})
        if (!MakeFolder(folder)) {
            std::fprintf(stderr, "cannot make %s\n", folder.c_str());
            return 1;
        }

    CString catalog = "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\r\n<twkcolorschemes>\r\n";
    for (const CSchemeDefinition& definition : kSchemes) {
        // Reset here so a scheme's ids do not depend on the schemes written before it.
        counter = 0;
        const std::vector<CIColorRGBA> colors = MakeStandardPalette(definition.seed);
        // The extra parentheses make this an object rather than a function declaration.
        CCDBProject scheme((CString()));
        scheme.m_name = definition.name;
        // One site colour per standard index, named with the standard names, so the palette must
        // hold kStandardSiteColorCount colours.
        for (int i = 0; i < kStandardSiteColorCount; ++i)
            scheme.m_siteColors.push_back(std::make_unique<CCDBSiteColor>(
                GetStandardSiteColorName(i), GetStandardSiteColorShortName(i), 1, colors[static_cast<size_t>(i)]));
        if (!scheme.ExportColorSchema(schemes + definition.file)) {
            std::fprintf(stderr, "cannot write %s\n", definition.file);
            return 1;
        }
        catalog += CString::Formatted("  <colorscheme name=\"%s\" src=\"%s\"/>\r\n", definition.name, definition.file);
    }
    catalog += "</twkcolorschemes>\r\n";
    // Only the first scheme's palette colours the preview layers; if the catalogue write fails,
    // the layers are not written.
    if (!SaveStringToFile(schemes + "twkcolorschemes_en.xml", catalog) ||
        !WriteLayers(layers, MakeStandardPalette(kSchemes[0].seed))) {
        std::fprintf(stderr, "cannot write the catalogue or the preview\n");
        return 1;
    }
    return 0;
}
