/*
 * Tests the colour scheme previews and catalogue: layer pictures are chosen from a folder by
 * scheme name and by a colour tag in their file names, then recoloured with a scheme's colours and
 * stacked over a ground or a background picture. Before each test, the fixture registers the
 * script and project database classes and keeps settings in a hive under a temporary folder. After
 * each test it frees the XML catalogues. The catalogue test and the shipped-schemes test change
 * the system folder through UseSystemFolder, which frees the catalogues after the new path is
 * read.
 */
#include <gtest/gtest.h>

#include <set>

#include "app/Paths.h"
#include "app/Settings.h"
#include "app/XmlCatalogs.h"
#include "imaging/ImageFiles.h"
#include "projectdb/ProjectDbClasses.h"
#include "projectdb/StandardSiteColors.h"
#include "script/ScriptClasses.h"
#include "styles/ColorSchemes.h"
#include "tests/support/SavedEnvironment.h"
#include "tests/support/TempFolder.h"

#ifndef TARNWICK_SOURCE_DIR
#error "TARNWICK_SOURCE_DIR must name the source folder"
#endif

namespace {

// Fully transparent. Layer fills every pixel outside its coloured rows with it, so when layers are
// stacked only those rows cover what lies below.
constexpr CIColorRGBA kClear{0, 0, 0, 0};

// A layer picture: the base colour in the given rows, clear elsewhere.
CIImageRGBA Layer(CIColorRGBA color, int firstRow, int endRow) {
    // Every layer is 8 by 8, so the test's two layers line up exactly. endRow is exclusive: rows
    // 0..4 and 4..8 split the picture into a top half and a bottom half.
    CIImageRGBA image(8, 8);
    image.Fill(kClear);
    for (int y = firstRow; y < endRow; ++y)
        for (int x = 0; x < 8; ++x) image.SetPixel(x, y, color);
    return image;
}

// List position i becomes scheme colour index i. All entries share the same name and other fields,
// and the tests read back only their colour values.
std::unique_ptr<CCDBProject> Scheme(std::vector<CIColorRGBA> colors) {
    auto scheme = std::make_unique<CCDBProject>(CString());
    for (const CIColorRGBA& color : colors)
        scheme->m_siteColors.push_back(std::make_unique<CCDBSiteColor>("c", "", 1, color));
    return scheme;
}

// Each colour channel may differ by one, which leaves room for rounding when a layer is recoloured
// or blended. Alpha must match exactly.
bool Near(const CIColorRGBA& a, const CIColorRGBA& b) {
    return std::abs(a.r - b.r) <= 1 && std::abs(a.g - b.g) <= 1 && std::abs(a.b - b.b) <= 1 && a.a == b.a;
}

class ColorSchemesTest : public testing::Test {
protected:
    ColorSchemesTest() {
        RegisterScriptClasses();
        RegisterProjectDbClasses();
    }
    // Freeing the catalogues here stops a catalogue loaded in one test from being seen by the
    // next.
    ~ColorSchemesTest() override { FreeXmlCatalogs(); }

    // The order matters: the machine-wide SystemPath setting is written first, InitSystemPath then
    // reads it, and the catalogues are freed last so that none loaded from the old folder remain.
    void UseSystemFolder(const CString& folder) {
        SetSettingString("SystemPath", folder, HKEY_LOCAL_MACHINE);
        InitSystemPath();
        FreeXmlCatalogs();
    }

    // Members are built in the order they are declared, so m_temp exists before m_hives is built
    // from a path inside it.
    TempFolder m_temp;
    CTestSettingsHives m_hives{m_temp / "settings"};
};

}  // namespace

TEST_F(ColorSchemesTest, LayersAreTheSchemesPicturesWithAColourInTheirName) {
    // The trailing slash is needed because file names are appended to the folder by plain string
    // concatenation below.
    const CString folder = CString((m_temp / "layers/").c_str());
    // Writing an empty file first makes the layers folder exist before the pictures are written
    // into it.
    m_temp.Write("layers/x", "");
    // Of the five files, only the two that are named scheme_cs_<index>__bg#<hex>.png and hold a
    // real picture become layers. One lacks the colour tag, one belongs to the cold scheme and one
    // is not a picture. The hex digits are read in either case (FF0000, 00ff00).
    ASSERT_TRUE(WritePngRgba(folder + "warm_cs_2__bg#FF0000.png", Layer({255, 0, 0, 255}, 0, 4)));
    ASSERT_TRUE(WritePngRgba(folder + "warm_cs_9__bg#00ff00.png", Layer({0, 255, 0, 255}, 4, 8)));
    ASSERT_TRUE(WritePngRgba(folder + "warm_cs_1.png", Layer({0, 0, 255, 255}, 0, 8)));             // no colour
    ASSERT_TRUE(WritePngRgba(folder + "cold_cs_1__bg#0000FF.png", Layer({0, 0, 255, 255}, 0, 8)));  // another scheme
    m_temp.Write("layers/warm_cs_3__bg#0000FF.png", "not a picture");

    CColorSchemeLayers layers;
    layers.emplace_back();  // replaced, not added to
    LoadColorSchemeLayers(folder, "warm", layers);
    ASSERT_EQ(layers.size(), 2u);
    // Colour 2 comes first here. Each layer's target colour starts out equal to the base colour
    // parsed from its name.
    EXPECT_EQ(layers[0].colorIndex, 2);
    EXPECT_EQ(layers[0].baseColor, (CIColorRGBA{255, 0, 0, 255}));
    EXPECT_EQ(layers[0].targetColor, layers[0].baseColor);
    EXPECT_EQ(layers[1].colorIndex, 9);
    EXPECT_EQ(layers[1].baseColor, (CIColorRGBA{0, 255, 0, 255}));

    // Colour 2 recolours its layer; colour 9 is beyond the scheme and keeps its own; colour 0 is
    // the ground.
    const auto scheme = Scheme({{250, 250, 240, 255}, {1, 1, 1, 255}, {30, 60, 200, 255}});
    CIImageRGBA preview;
    // The scheme has indexes 0..2. Layer 2 takes colour 2, (30, 60, 200), so the top half at (3,
    // 1) is recoloured. Layer 9 has no scheme colour, so the bottom half at (3, 6) stays green.
    // With no background the preview takes the layers' 8x8 size.
    ASSERT_TRUE(ComposeColorSchemePreview(scheme.get(), layers, nullptr, preview));
    ASSERT_EQ(preview.GetSize(), (CSize{8, 8}));
    EXPECT_TRUE(Near(preview.GetPixel(3, 1), {30, 60, 200, 255}));
    EXPECT_TRUE(Near(preview.GetPixel(3, 6), {0, 255, 0, 255}));

    // Without colours the ground is white; with a background the preview sits at (10, 10).
    const auto empty = Scheme({});
    // A 30x30 background sets the preview size, and the layers are placed with their corner at
    // (10, 10). So (5, 5) shows the background untouched, and (12, 12) is layer pixel (2, 2),
    // which lies in layer 2's rows.
    CIImageRGBA background(30, 30);
    background.Fill({9, 9, 9, 255});
    // Compose writes the target colours into the layers it is given. Layer 2 therefore still
    // carries (30, 60, 200) from the previous call, because the empty scheme has no colour 2 to
    // replace it.
    ASSERT_TRUE(ComposeColorSchemePreview(empty.get(), layers, &background, preview));
    EXPECT_EQ(preview.GetSize(), (CSize{30, 30}));
    EXPECT_EQ(preview.GetPixel(5, 5), (CIColorRGBA{9, 9, 9, 255}));
    // A layer whose colour the scheme lacks keeps the target it had.
    EXPECT_TRUE(Near(preview.GetPixel(12, 12), {30, 60, 200, 255}));
    // Composing fails for a null scheme, and also for an empty layer list.
    EXPECT_FALSE(ComposeColorSchemePreview(nullptr, layers, nullptr, preview));
    CColorSchemeLayers none;
    EXPECT_FALSE(ComposeColorSchemePreview(scheme.get(), none, nullptr, preview));
}

TEST_F(ColorSchemesTest, CatalogueSchemesThatDoNotImportAreLeftOut) {
    UseSystemFolder(CString((m_temp / "system/").c_str()));
    const CString folder = GetColorSchemesFolder();
    // The catalogue lists three schemes, and only Good survives. Missing has no file. Outside
    // names a path that leads out of the schemes folder, and it is left out even though a file
    // exists at that path (written below).
    m_temp.Write("system/templates/colorschemes/twkcolorschemes_en.xml",
                 "<twkcolorschemes><colorscheme name=\"Good\" src=\"good.twkcolor\"/>"
                 "<colorscheme name=\"Missing\" src=\"missing.twkcolor\"/>"
                 "<colorscheme name=\"Outside\" src=\"../good.twkcolor\"/></twkcolorschemes>");
    const auto good = Scheme({{1, 2, 3, 255}, {4, 5, 6, 255}});
    // ExportColorSchema writes the scheme file that the catalogue entry then imports.
    ASSERT_TRUE(good->ExportColorSchema(folder + "good.twkcolor"));
    ASSERT_TRUE(good->ExportColorSchema(CString((m_temp / "system/templates/good.twkcolor").c_str())));

    std::vector<CColorSchemeEntry> entries;
    LoadCatalogColorSchemes(entries);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].name, "Good");
    // The imported scheme is named after the catalogue entry and keeps both colours in order.
    EXPECT_EQ(entries[0].scheme->GetName(), "Good");
    ASSERT_EQ(entries[0].scheme->GetSiteColorCount(), 2);
    EXPECT_EQ(entries[0].scheme->GetSiteColor(1)->m_rgba, (CIColorRGBA{4, 5, 6, 255}));

    m_temp.Write("system/templates/colorschemes/twkcolorschemes_en.xml", "<other/>");
    FreeXmlCatalogs();
    LoadCatalogColorSchemes(entries);
    EXPECT_EQ(entries.size(), 1u);
}

TEST_F(ColorSchemesTest, ShippedSchemesAreCompleteAndReadable) {
    // The real system folder from the source tree is used, so these checks cover the shipped
    // catalogue and layer pictures.
    UseSystemFolder(CString(TARNWICK_SOURCE_DIR "/system/"));
    std::vector<CColorSchemeEntry> entries;
    LoadCatalogColorSchemes(entries);
    ASSERT_GE(entries.size(), 8u);
    CColorSchemeLayers layers;
    // With an empty folder and an empty scheme name, the shipped layers are loaded. All of them
    // must share one size, and each must carry a distinct colour index.
    LoadColorSchemeLayers(CString(), CString(), layers);
    ASSERT_GE(layers.size(), 10u);
    std::set<int> indices;
    for (const CColorSchemeLayer& layer : layers) {
        EXPECT_EQ(layer.image->GetSize(), layers.front().image->GetSize());
        indices.insert(layer.colorIndex);
    }
    EXPECT_EQ(indices.size(), layers.size());  // one layer per colour

    std::set<CString> names;
    // Text colours against the colours they are shown on: header, footer, menus, document.
    const std::pair<int, int> readable[] = {{7, 6}, {9, 8}, {16, 15}, {18, 17}, {21, 20}, {23, 22}, {4, 2}, {3, 2}};
    // Brightness on a 0..255 scale, using channel weights that sum to 1000. Pure red gives 299 *
    // 255 / 1000 = 76 and white gives 255. Each text/ground pair must differ by at least 90.
    auto luminance = [](const CIColorRGBA& c) { return (299 * c.r + 587 * c.g + 114 * c.b) / 1000; };
    for (const CColorSchemeEntry& entry : entries) {
        EXPECT_TRUE(names.insert(entry.name).second) << entry.name.c_str();
        // Every shipped scheme has exactly the standard number of site colours, and each colour
        // has the standard name for its index. So the index pairs above mean the same roles in
        // every scheme.
        ASSERT_EQ(entry.scheme->GetSiteColorCount(), kStandardSiteColorCount) << entry.name.c_str();
        for (int i = 0; i < kStandardSiteColorCount; ++i)
            EXPECT_EQ(entry.scheme->GetSiteColor(i)->m_name, GetStandardSiteColorName(i));
        for (const auto& [text, ground] : readable) {
            const int contrast = std::abs(luminance(entry.scheme->GetSiteColor(text)->m_rgba) -
                                          luminance(entry.scheme->GetSiteColor(ground)->m_rgba));
            // text + 1 and ground + 1 report colours by their 1-based numbers, the same way swatch
            // labels number them.
            EXPECT_GE(contrast, 90) << entry.name.c_str() << ": colour " << text + 1 << " on " << ground + 1;
        }
        CIImageRGBA preview;
        EXPECT_TRUE(ComposeColorSchemePreview(entry.scheme.get(), layers, nullptr, preview));
        // The page around the preview's document is the scheme's first colour.
        EXPECT_TRUE(Near(preview.GetPixel(2, 100), entry.scheme->GetSiteColor(0)->m_rgba)) << entry.name.c_str();
    }
}
