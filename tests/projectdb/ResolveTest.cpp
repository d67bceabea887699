/*
 * Checks how colour and image references turn into concrete values against a project palette and a
 * document: the short text forms of a colour, resolving colours and file paths, and resolving a
 * whole graphic style into fixed colours. Each test uses a fixture whose palette holds two site
 * colours, and palette references in text form point at them by position.
 */
#include <gtest/gtest.h>

#include "projectdb/CCDBDoc.h"
#include "projectdb/CCDBProject.h"
#include "tests/projectdb/RecordBytes.h"

namespace {

// A palette of two site colours, {A} red and {B} green.
struct PaletteFixture {
    CCDBProject project{"/p"};
    PaletteFixture() {
        // Ids are set after construction so that palette index 0 is {A} and index 1 is {B}, the
        // positions P{n} refers to.
        for (auto [id, rgba] : {std::pair{"{A}", CIColorRGBA{255, 0, 0, 255}}, std::pair{"{B}", CIColorRGBA{0, 255, 0, 255}}}) {
            auto* color = new CCDBSiteColor("c", "", 1, rgba);
            color->m_id = id;
            project.m_siteColors.emplace_back(color);
        }
    }
};

TEST(ColorReferences, ReadAndWriteTextForms) {
    PaletteFixture f;
    struct Case {
        const char* text;
        int32_t kind;        // after reading into a colour that starts as fixed #010203
        const char* ref;
        CIColorRGBA rgba;
        const char* written;
    };
    const CIColorRGBA start{1, 2, 3, 255};
    // F holds a hex colour, upper-cased on write, and a malformed hex becomes fixed white with
    // alpha 0, which writes as F{}, while an empty F{} means no colour. C picks the document
    // primary for anything but 2. P stores the palette id at that index, a non-number meaning 0,
    // while an index outside the palette, an unknown letter, an open brace or empty text leave the
    // starting colour fixed.
    const Case cases[] = {
        {"F{#3366cc}", CCDBColor::kFixed, "", {51, 102, 204, 255}, "F{#3366CC}"},
        {"F{#12345}", CCDBColor::kFixed, "", {255, 255, 255, 0}, "F{}"},
        {"F{}", CCDBColor::kNone, "", start, "F{}"},
        {"C{1}", CCDBColor::kDocPrimary, "", start, "C{1}"},
        {"C{x}", CCDBColor::kDocPrimary, "", start, "C{1}"},
        {"C{}", CCDBColor::kDocPrimary, "", start, "C{1}"},
        {"C{2}", CCDBColor::kDocSecondary, "", start, "C{2}"},
        {"P{1}", CCDBColor::kSiteColor, "{B}", start, "P{1}"},
        {"P{}", CCDBColor::kSiteColor, "{A}", start, "P{0}"},
        {"P{abc}", CCDBColor::kSiteColor, "{A}", start, "P{0}"},
        {"P{2}", CCDBColor::kFixed, "", start, "F{#010203}"},
        {"P{-1}", CCDBColor::kFixed, "", start, "F{#010203}"},
        {"X{1}", CCDBColor::kFixed, "", start, "F{#010203}"},
        {"F{", CCDBColor::kFixed, "", start, "F{#010203}"},
        {"", CCDBColor::kFixed, "", start, "F{#010203}"},
    };
    for (const Case& c : cases) {
        CCDBColor color(start);
        color.FromRefString(f.project, c.text);
        EXPECT_EQ(color.m_kind, c.kind) << c.text;
        EXPECT_EQ(color.m_ref, c.ref) << c.text;
        EXPECT_EQ(color.m_rgba, c.rgba) << c.text;
        EXPECT_EQ(color.ToRefString(f.project), c.written) << c.text;
    }
}

TEST(ColorReferences, ResolveAgainstPaletteAndDocument) {
    PaletteFixture f;
    CCDBDoc doc("d");
    doc.SetPrimaryColor(CCDBColor(CCDBColor::kSiteColor, "{B}", {}));
    doc.SetSecondaryColor(CCDBColor(CIColorRGBA{9, 9, 9, 255}));
    const CIColorRGBA none{0, 0, 0, 0};

    const CCDBColor site(CCDBColor::kSiteColor, "{A}", {});
    // A site colour needs the project to resolve; without it the result is all zero, and the hex
    // form is upper case with no alpha.
    EXPECT_EQ(site.Resolve(&f.project, nullptr), (CIColorRGBA{255, 0, 0, 255}));
    EXPECT_EQ(site.Resolve(nullptr, nullptr), none);
    EXPECT_EQ(site.ToHexString(&f.project, nullptr), "#FF0000");

    const CCDBColor primary(CCDBColor::kDocPrimary, "", {});
    const CCDBColor secondary(CCDBColor::kDocSecondary, "", {});
    // The document's primary is a palette reference, so it resolves through the palette to {B}'s
    // green; without a document it is all zero.
    EXPECT_EQ(primary.Resolve(&f.project, &doc), (CIColorRGBA{0, 255, 0, 255}));
    EXPECT_EQ(primary.Resolve(&f.project, nullptr), none);
    EXPECT_EQ(secondary.Resolve(nullptr, &doc), (CIColorRGBA{9, 9, 9, 255}));
    // No chains through document colours.
    doc.SetPrimaryColor(secondary);
    EXPECT_EQ(primary.Resolve(&f.project, &doc), none);
    // A default colour has no hex text.
    EXPECT_EQ(CCDBColor().ToHexString(&f.project, &doc), "");

    // A site colour removed from the palette.
    const CCDBColor gone(CCDBColor::kSiteColor, "{gone}", {});
    EXPECT_EQ(gone.Resolve(&f.project, &doc), none);
    EXPECT_EQ(gone.ToHexString(&f.project, &doc), "");
    // A missing palette id writes index -1, which reading turns back into the starting fixed
    // colour.
    EXPECT_EQ(gone.ToRefString(f.project), "P{-1}");
}

TEST(ImageReferences, FilePathsAndBackgroundColours) {
    PaletteFixture f;
    auto* folder = new CCDBResFolder("Pictures", "pics");
    f.project.m_resFolders.emplace_back(folder);
    // The __bg# marker in the file name is what gives this image a background colour below.
    auto* image = new CCDBResImage("Logo", 1, "logo__bg#ffcc00.png", 1);
    image->SetId("{R}");
    folder->AddChild(image);
    CCDBDoc doc("d");
    doc.SetPrimaryIconId("contenticonnormal");
    doc.SetSecondaryIconId("{R}");

    struct Case {
        int32_t kind;
        bool withDocument;
        const char* path;
    };
    // Document icon kinds need the document and go through its icon ids, built-in or resource.
    // Library files sit under the project's library folder with the backslash turned into a slash.
    // Graphic and none kinds have no file.
    const Case cases[] = {
        {CCDBImage::kResource, false, "/p/site/res/pics/logo__bg#ffcc00.png"},
        {CCDBImage::kLibrary, false, "/p/library/buttons/b.png"},
        {CCDBImage::kDocPrimaryIcon, false, ""},
        {CCDBImage::kDocPrimaryIcon, true, "/p/site/res/default/contenticonnormal.png"},
        {CCDBImage::kDocSecondaryIcon, true, "/p/site/res/pics/logo__bg#ffcc00.png"},
        {CCDBImage::kGraphic, true, ""},
        {CCDBImage::kNone, true, ""},
    };
    for (const Case& c : cases) {
        CCDBImage ref;
        ref.m_kind = c.kind;
        ref.m_resourceId = "{R}";
        ref.m_libraryFile = "buttons\\b.png";
        EXPECT_EQ(ref.GetFilePath(&f.project, c.withDocument ? &doc : nullptr), c.path) << c.kind;
    }

    CCDBImage ref;
    ref.m_kind = CCDBImage::kDocSecondaryIcon;
    CIColorRGBA rgba{};
    // The secondary icon is resource {R}, so with the document its file-name marker yields the
    // colour; without a document there is no file and false comes back.
    EXPECT_FALSE(ref.GetFileBackgroundColor(&f.project, nullptr, rgba));
    EXPECT_TRUE(ref.GetFileBackgroundColor(&f.project, &doc, rgba));
    EXPECT_EQ(rgba, (CIColorRGBA{255, 204, 0, 255}));
}

TEST(GraphicStyleResolve, EveryColourBecomesFixed) {
    PaletteFixture f;
    CCDBDoc doc("d");
    doc.SetPrimaryIconId("{P}");
    doc.SetPrimaryColor(CCDBColor(CIColorRGBA{7, 7, 7, 255}));
    CCDBGREStyle source("Buttons", CSize{100, 20});
    source.m_textColor = CCDBColor(CCDBColor::kSiteColor, "{A}", {});
    source.m_shadowColor = CCDBColor(CCDBColor::kSiteColor, "{B}", {});
    source.m_backColor = CCDBColor(CCDBColor::kDocPrimary, "", {});
    source.m_backImage.m_kind = CCDBImage::kDocPrimaryIcon;
    source.m_shadowDistance = 9;

    CCDBGREStyle resolved;
    // Resolve copies id, size, shadow distance and background image from the source, stores the
    // given text and the document's primary icon id, leaves the name empty and replaces each
    // colour reference with the fixed colour it stands for now.
    resolved.Resolve(source, "Home", &f.project, &doc);
    EXPECT_EQ(resolved.m_id, source.m_id);
    EXPECT_EQ(resolved.m_name, "");
    EXPECT_EQ(resolved.m_resolvedText, "Home");
    EXPECT_EQ(resolved.m_primaryIconId, "{P}");
    EXPECT_EQ(resolved.m_width, 100);
    EXPECT_EQ(resolved.m_shadowDistance, 9);
    EXPECT_EQ(resolved.m_backImage, source.m_backImage);
    EXPECT_EQ(resolved.m_textColor, CCDBColor(CIColorRGBA{255, 0, 0, 255}));
    EXPECT_EQ(resolved.m_backColor, CCDBColor(CIColorRGBA{7, 7, 7, 255}));
    // The shadow too: a cached picture must not keep a shadow of an old palette.
    EXPECT_EQ(resolved.m_shadowColor, CCDBColor(CIColorRGBA{0, 255, 0, 255}));

    // Palette entry 1 feeds the shadow, so changing it makes a newly resolved style compare
    // unequal to the earlier one.
    f.project.GetSiteColor(1)->m_rgba = {0, 0, 255, 255};
    CCDBGREStyle again;
    again.Resolve(source, "Home", &f.project, &doc);
    EXPECT_FALSE(again == resolved);
    // Resolving a style into itself works from the unresolved values.
    CCDBGREStyle self = source;
    // Without a document the primary icon id stays empty, while the palette colours still resolve.
    self.Resolve(self, "Home", &f.project, nullptr);
    EXPECT_EQ(self.m_textColor, CCDBColor(CIColorRGBA{255, 0, 0, 255}));
    EXPECT_EQ(self.m_primaryIconId, "");
}

}  // namespace
