/*
 * Checks CIGreImageCache, which turns a button style and its text into a PNG under the project's
 * site/gre folder and keeps a record in the project, so that equal looks share one file. The
 * fixture holds a project in a temporary folder and two documents that differ only in primary
 * colour. Request calls GetGreImage and gathers its output parameters into a Picture. Files are
 * named gre<N>.png from the project's m_lastGreNumber. The tests cover that numbering, what counts
 * as the same picture, failures, redrawing a deleted file, the INT_MAX limit of the counter,
 * records added straight to the project, the menu resource helper, and the equality and hash
 * functions of the index.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "imaging/GreCacheIndex.h"
#include "imaging/GreImageCache.h"
#include "imaging/ImageFiles.h"
#include "projectdb/CCDBDoc.h"
#include "projectdb/CCDBGREStyle.h"
#include "projectdb/CCDBHelper.h"
#include "projectdb/CCDBHelperMenu.h"
#include "projectdb/CCDBProject.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// ok holds GetGreImage's return value; the other fields are filled through its reference
// parameters and keep their zero or empty defaults when nothing is written to them.
struct Picture {
    bool ok = false;
    CString address;
    CString text;
    int width = 0;
    int height = 0;
    int fileSize = 0;
};

// A 20 x 10 button in the document's primary colour.
CCDBGREStyle ButtonStyle() {
    CCDBGREStyle style("Button", {20, 10});
    style.m_backPlacement = CCDBGREStyle::kNoImage;
    style.m_overlayPlacement = CCDBGREStyle::kNoImage;
    style.m_backColor = CCDBColor(CCDBColor::kDocPrimary, CString(), {});
    style.m_textRun.m_font.SetFaceName("DejaVu Sans");
    return style;
}

class GreImageCacheTest : public ::testing::Test {
protected:
    // Members are built in their order of declaration, so m_folder exists before m_project reads
    // its path.
    GreImageCacheTest() : m_project(CString(m_folder.Path().c_str())), m_red("Red"), m_blue("Blue") {
        m_red.SetPrimaryColor(CCDBColor(CIColorRGBA{255, 0, 0, 255}));
        m_blue.SetPrimaryColor(CCDBColor(CIColorRGBA{0, 0, 255, 255}));
    }

    Picture Request(CCDBGREStyle& style, const char* text, CCDBBase* document = nullptr) {
        Picture p;
        // Without a document the red one is used, so the primary-colour background comes out red.
        p.ok = m_cache.GetGreImage(&m_project, document ? document : &m_red, &style, text, p.address, p.text, p.width,
                                   p.height, p.fileSize);
        return p;
    }

    // The entries of the site's gre folder, one per line.
    std::string GreFiles() const {
        std::string names;
        std::error_code error;
        std::vector<std::string> sorted;
        // The error_code overload makes a missing gre folder give an empty list instead of
        // throwing.
        for (const auto& entry : fs::directory_iterator(m_folder / "site/gre", error)) sorted.push_back(entry.path().filename());
        std::sort(sorted.begin(), sorted.end());
        for (const auto& name : sorted) names += name + "\n";
        return names;
    }

    TempFolder m_folder;
    CCDBProject m_project;
    CCDBDoc m_red;
    CCDBDoc m_blue;
    CIGreImageCache m_cache;
};

TEST_F(GreImageCacheTest, OneFilePerLookAndNumbersNeverReused) {
    CCDBGREStyle style = ButtonStyle();
    // A purge succeeds even before the gre folder exists.
    EXPECT_TRUE(PurgeGreImages(&m_project));  // nothing to purge yet
    EXPECT_FALSE(fs::exists(m_folder / "site/gre"));  // made on demand
    const Picture first = Request(style, "Home");
    ASSERT_TRUE(first.ok);
    EXPECT_EQ(first.address, "gre/gre1.png");
    EXPECT_EQ(first.text, "Home");
    EXPECT_EQ(first.width, 20);
    EXPECT_EQ(first.height, 10);
    EXPECT_EQ(first.fileSize, static_cast<int>(fs::file_size(m_folder / "site/gre/gre1.png")));

    // The same look again is answered from the record: the file is not written again.
    const std::string marker = "not drawn again";
    // The file is overwritten with a marker. If the second request drew the picture again the
    // marker would be gone, and the returned size is still the recorded one.
    std::ofstream(m_folder / "site/gre/gre1.png", std::ios::binary | std::ios::trunc) << marker;
    const Picture again = Request(style, "Home");
    EXPECT_TRUE(again.ok);
    EXPECT_EQ(again.address, "gre/gre1.png");
    EXPECT_EQ(again.fileSize, first.fileSize);
    EXPECT_EQ(ReadWholeFile(m_folder / "site/gre/gre1.png"), marker);
    EXPECT_EQ(GreFiles(), "gre1.png\n");

    // Another primary colour is another picture.
    EXPECT_EQ(Request(style, "Home", &m_blue).address, "gre/gre2.png");
    EXPECT_EQ(m_project.GetGreImageCount(), 2);
    // A record stores its number as its name, so the second record is called "2".
    EXPECT_EQ(m_project.GetGreImage(1)->m_name, "2");

    // A purge removes every picture but keeps counting.
    std::ofstream(m_folder / "site/gre/notes.txt") << "kept";
    fs::create_directories(m_folder / "site/gre/old.png");
    std::ofstream(m_folder / "site/gre/UPPER.PNG") << "x";
    EXPECT_TRUE(PurgeGreImages(&m_project));
    EXPECT_EQ(GreFiles(), "notes.txt\nold.png\n");
    EXPECT_EQ(m_project.GetGreImageCount(), 0);
    EXPECT_EQ(m_project.m_lastGreNumber, 2);
    EXPECT_EQ(Request(style, "Home").address, "gre/gre3.png");
    // A null project makes the purge fail.
    EXPECT_FALSE(PurgeGreImages(nullptr));
}

TEST_F(GreImageCacheTest, WhatMakesTwoPicturesTheSame) {
    CCDBGREStyle style = ButtonStyle();
    ASSERT_EQ(Request(style, "Home").address, "gre/gre1.png");

    // Another style (id and name) with the same look shares the picture.
    CCDBGREStyle twin = ButtonStyle();
    // The twin differs only in its name, which is not part of the comparison.
    twin.m_name = "Twin";
    EXPECT_EQ(Request(twin, "Home").address, "gre/gre1.png");

    // Letter case of the text counts.
    EXPECT_EQ(Request(style, "HOME").address, "gre/gre2.png");

    // Alpha counts: transparent black and opaque black are different pictures.
    CCDBGREStyle clear = ButtonStyle();
    clear.m_backColor = CCDBColor(CIColorRGBA{0, 0, 0, 0});
    CCDBGREStyle black = ButtonStyle();
    black.m_backColor = CCDBColor(CIColorRGBA{0, 0, 0, 255});
    EXPECT_EQ(Request(clear, "Home").address, "gre/gre3.png");
    EXPECT_EQ(Request(black, "Home").address, "gre/gre4.png");
    EXPECT_EQ(Request(clear, "Home").address, "gre/gre3.png");

    // Fields are filled in before comparing: the document's title is the text.
    EXPECT_EQ(Request(style, "{Document Title}", &m_blue).text, "Blue");
    EXPECT_EQ(Request(style, "Blue", &m_blue).address, "gre/gre5.png");
}

TEST_F(GreImageCacheTest, FailedPicturesAreReportedAndNotLinked) {
    CCDBGREStyle wide = ButtonStyle();
    // One pixel wider than the 2048 limit that RenderGreImage enforces.
    wide.m_width = 2049;
    Picture p = Request(wide, "Home");
    EXPECT_FALSE(p.ok);
    EXPECT_TRUE(p.address.IsEmpty());
    EXPECT_EQ(m_project.GetGreImageCount(), 0);
    EXPECT_EQ(m_project.m_lastGreNumber, 1);  // its number stays used
    EXPECT_FALSE(fs::exists(m_folder / "site/gre/gre1.png"));
    // Asked again it fails again instead of pointing at a file that was never written.
    EXPECT_FALSE(Request(wide, "Home").ok);

    CCDBGREStyle style = ButtonStyle();
    EXPECT_EQ(Request(style, "Home").address, "gre/gre3.png");

    // No project or style: nothing added.
    CString address, text;
    int w = 0, h = 0, size = 0;
    // A null project or a null style returns false. The record count stays at the single gre3
    // record.
    EXPECT_FALSE(m_cache.GetGreImage(nullptr, &m_red, &style, "x", address, text, w, h, size));
    EXPECT_FALSE(m_cache.GetGreImage(&m_project, &m_red, nullptr, "x", address, text, w, h, size));
    EXPECT_EQ(m_project.GetGreImageCount(), 1);
}

TEST_F(GreImageCacheTest, AMissingFileIsDrawnAgainUnderItsNumber) {
    CCDBGREStyle style = ButtonStyle();
    ASSERT_EQ(Request(style, "Home").address, "gre/gre1.png");
    // The record stays in place while its file is removed, so the next request draws the file
    // again under the same number and the counter does not move. Pixel (0, 0) is red because the
    // red document is used.
    fs::remove(m_folder / "site/gre/gre1.png");
    const Picture p = Request(style, "Home");
    EXPECT_TRUE(p.ok);
    EXPECT_EQ(p.address, "gre/gre1.png");
    CIImageRGBA image;
    ASSERT_TRUE(ReadPngFile((m_folder / "site/gre/gre1.png").c_str(), image));
    EXPECT_EQ(image.GetPixel(0, 0), (CIColorRGBA{255, 0, 0, 255}));
    EXPECT_EQ(m_project.m_lastGreNumber, 1);
}

TEST_F(GreImageCacheTest, TheCounterStopsAtItsLimit) {
    // One number is left: "Home" gets INT_MAX, and a new look then fails without the counter
    // wrapping. The look that already has a file is still served.
    m_project.m_lastGreNumber = INT_MAX - 1;
    CCDBGREStyle style = ButtonStyle();
    EXPECT_EQ(Request(style, "Home").address, CString::Formatted("gre/gre%d.png", INT_MAX));
    EXPECT_FALSE(Request(style, "Other").ok);
    EXPECT_EQ(m_project.m_lastGreNumber, INT_MAX);
    EXPECT_EQ(m_project.GetGreImageCount(), 1);
    EXPECT_TRUE(Request(style, "Home").ok);  // existing pictures still serve
}

TEST_F(GreImageCacheTest, RecordsFromElsewhereAreFollowed) {
    CCDBGREStyle style = ButtonStyle();
    CCDBGREStyle resolved;
    // Resolve yields the style as it is stored in records, with text and document fields already
    // applied, so the records added below equal the one the request will look for.
    resolved.Resolve(style, "Home", &m_project, &m_red);
    // Records the index has not seen: a crafted name is never used as a file name, and of two
    // equal records the first one serves.
    m_project.AddGREStyle(resolved)->m_name = "../../escape";
    m_project.m_greCache.push_back(std::make_unique<CCDBGREStyle>(resolved));
    m_project.m_greCache.back()->m_name = "7";
    m_project.m_greCache.push_back(std::make_unique<CCDBGREStyle>(resolved));
    m_project.m_greCache.back()->m_name = "8";
    // The answer comes from the record named 7, and its file did not exist, so it is drawn there.
    EXPECT_EQ(Request(style, "Home").address, "gre/gre7.png");
    EXPECT_TRUE(fs::exists(m_folder / "site/gre/gre7.png"));

    // The list replaced behind the cache's back.
    m_project.ClearGreImages();
    EXPECT_EQ(Request(style, "Home").address, "gre/gre2.png");
    EXPECT_EQ(m_folder.ListEntries().find("escape"), std::string::npos);
}

TEST_F(GreImageCacheTest, MenuEntriesGetTheirPictureInTheResourceRecord) {
    RegisterGreImageCache();
    CCDBGREStyle style = ButtonStyle();
    CCDBHelperMenuItem entry;
    entry.m_name = "{Document Title} page";
    CCDBHelperResource resource;
    resource.m_name = "kept";
    // On success the resource receives the file address, the resolved entry text as alt text, the
    // size and the file size; its own name is not touched.
    ASSERT_TRUE(ResolveGreImage(&m_project, &m_red, &entry, &style, resource));
    EXPECT_EQ(resource.m_filename, "gre/gre1.png");
    EXPECT_EQ(resource.m_alt, "Red page");
    EXPECT_EQ(resource.m_width, 20);
    EXPECT_EQ(resource.m_height, 10);
    EXPECT_GT(resource.m_fileSize, 0);
    EXPECT_EQ(resource.m_name, "kept");

    CCDBGREStyle wide = ButtonStyle();
    wide.m_width = 5000;
    CCDBHelperResource untouched;
    untouched.m_filename = "before";
    // A failed render leaves the resource exactly as it was, and a null menu entry fails before
    // anything is drawn.
    EXPECT_FALSE(ResolveGreImage(&m_project, &m_red, &entry, &wide, untouched));
    EXPECT_EQ(untouched.m_filename, "before");
    EXPECT_FALSE(ResolveGreImage(&m_project, &m_red, nullptr, &style, untouched));
}

TEST(GreCacheIndex, EqualLooksHashAlike) {
    // Only the name differs. IsSameGreImage and HashGreImage have to agree so that equal looks
    // land on the same record.
    CCDBGREStyle a("A", {10, 10});
    CCDBGREStyle b("B", {10, 10});
    a.m_resolvedText = b.m_resolvedText = "x";
    EXPECT_TRUE(IsSameGreImage(a, b));
    EXPECT_EQ(HashGreImage(a), HashGreImage(b));
    // Sizes count only where they are fixed.
    a.m_widthMode = b.m_widthMode = CCDBGREStyle::kFitText;
    a.m_width = 99;
    EXPECT_TRUE(IsSameGreImage(a, b));
    EXPECT_EQ(HashGreImage(a), HashGreImage(b));
    // Site colour references compare without regard to case.
    a.m_textColor = CCDBColor(CCDBColor::kSiteColor, "{ABC}", {});
    b.m_textColor = CCDBColor(CCDBColor::kSiteColor, "{abc}", {});
    EXPECT_TRUE(IsSameGreImage(a, b));
    EXPECT_EQ(HashGreImage(a), HashGreImage(b));
    // A shadow colour on one side only is enough to make the looks differ.
    b.m_shadowColor = CCDBColor(CIColorRGBA{0, 0, 0, 128});
    EXPECT_FALSE(IsSameGreImage(a, b));
}

}  // namespace
