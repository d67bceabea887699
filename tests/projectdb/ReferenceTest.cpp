/*
 * Checks the stored bytes of three small reference records and a colour parser for file names,
 * using the hex helpers to compare exact bytes, read at chosen file versions and write again. Each
 * record read must consume every byte and write back identically.
 */
#include <gtest/gtest.h>

#include "projectdb/CCDBExtUrl.h"
#include "projectdb/CCDBImage.h"
#include "projectdb/CCDBLang.h"
#include "tests/projectdb/RecordBytes.h"

namespace {

TEST(CCDBLang, StoredIdCountsFrom2004) {
    struct Case {
        int32_t version;
        int32_t expected;
    };
    // The same stored 7 reads as 0 at versions before 2004 and as 7 from 2004 on; a default
    // language has id 9, and the record is just the int32 id.
    const Case cases[] = {{kFileVersion1_0, 0}, {kFileVersion1_2, 0}, {kFileVersion2004, 7}, {kFileVersion2006, 7}};
    for (const Case& c : cases) {
        CCDBLang lang;
        ASSERT_TRUE(ReadRecord(lang, FromHex(I32(7)), c.version));
        EXPECT_EQ(lang.m_id, c.expected) << c.version;
    }
    EXPECT_EQ(CCDBLang().m_id, 9);
    CCDBLang custom(9999);
    EXPECT_EQ(ToHex(WriteRecord(custom)), ToHex(I32(9999)));
    EXPECT_EQ(std::unique_ptr<CCDBLang>(custom.Clone())->m_id, 9999);
}

TEST(CCDBExtUrl, RecordAndCopies) {
    // The record is id, name, address and then an enabled byte, and reading false overrides the
    // default of true.
    const std::string bytes = Str("{E1}") + Str("Friends") + Str("http://example.org/") + B(false);
    CCDBExtUrl url;
    EXPECT_TRUE(url.m_enabled);
    ASSERT_TRUE(ReadRecord(url, FromHex(bytes)));
    EXPECT_EQ(url.m_id, "{E1}");
    EXPECT_EQ(url.m_name, "Friends");
    EXPECT_EQ(url.m_address, "http://example.org/");
    EXPECT_FALSE(url.m_enabled);
    EXPECT_EQ(ToHex(WriteRecord(url)), ToHex(bytes));

    std::unique_ptr<CCDBExtUrl> clone(url.Clone());
    EXPECT_EQ(clone->m_id, "{E1}");
    const CCDBExtUrl made("Site", "http://a/");
    // Each new url gets its own non-empty id, so two made from the same arguments differ.
    EXPECT_FALSE(made.m_id.IsEmpty());
    EXPECT_NE(made.m_id, CCDBExtUrl("Site", "http://a/").m_id);
}

TEST(CCDBImage, RecordAndExactEquality) {
    // Kind 3 reads as kLibrary, and all four strings are stored whatever the kind is.
    const std::string bytes = I32(3) + Str("{R}") + Str("{G}") + Str("Text") + Str("Nature\\tree.jpg");
    CCDBImage image;
    ASSERT_TRUE(ReadRecord(image, FromHex(bytes)));
    EXPECT_EQ(image.m_kind, CCDBImage::kLibrary);
    EXPECT_EQ(image.m_resourceId, "{R}");
    EXPECT_EQ(image.m_greStyleId, "{G}");
    EXPECT_EQ(image.m_greText, "Text");
    EXPECT_EQ(image.m_libraryFile, "Nature\\tree.jpg");
    EXPECT_EQ(ToHex(WriteRecord(image)), ToHex(bytes));

    CCDBImage same(image);
    EXPECT_TRUE(same == image);
    CCDBImage otherCase(image);
    // The library file is compared case-sensitively.
    otherCase.m_libraryFile = "nature\\tree.jpg";
    EXPECT_TRUE(otherCase != image);
    CCDBImage unusedString(image);  // a text of another kind still counts
    unusedString.m_greText = "x";
    EXPECT_TRUE(unusedString != image);
    CCDBImage otherKind(image);
    otherKind.m_kind = CCDBImage::kResource;
    EXPECT_TRUE(otherKind != image);
}

TEST(ParseFilenameBackground, ReadsTheMarkerInAnyCase) {
    struct Case {
        const char* name;
        bool found;
        CIColorRGBA expected;
    };
    const CIColorRGBA untouched{1, 2, 3, 4};
    // The marker needs a double underscore before bg# but may be in any case, and six hex digits
    // give an opaque colour; when no marker is found the colour passed in is left untouched.
    const Case cases[] = {
        {"photo__bg#ffcc00.png", true, {255, 204, 0, 255}},
        {"PIC__BG#FF0000.PNG", true, {255, 0, 0, 255}},
        {"x__bg#fff", true, {255, 255, 255, 0}},   // too short for a colour
        {"a__bg#000000__bg#ffffff", true, {0, 0, 0, 255}},  // the first marker
        {"photo_bg#ffcc00.png", false, untouched},
        {"", false, untouched},
    };
    for (const Case& c : cases) {
        CIColorRGBA rgba = untouched;
        EXPECT_EQ(ParseFilenameBackground(c.name, rgba), c.found) << c.name;
        EXPECT_EQ(rgba, c.expected) << c.name;
    }
}

}  // namespace
