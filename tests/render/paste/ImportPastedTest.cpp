// Pasted files: which addresses are taken, where their files go and under which names.
#include <gtest/gtest.h>

#include "tests/render/paste/PasteFixture.h"

namespace {

// The fixture reader gives photo.JPG a width of 4 and a height of 3. The base is a page folder
// beside img, so "../img/photo.JPG" resolves to the picture.
class ImportPasted : public ::testing::Test {
protected:
    void SetUp() override
    {
        p.temp.Write("src/img/photo.JPG", "PIC 4 3");
        base = CString("file://" + p.temp.Path() + "/src/page/");
    }
    PasteProject p;
    CREValidator v;
    ImportCache cache;
    CString base;
};

// Each address here fails: wrong extension, a file next to the page, no stem, no extension, a
// missing file. None of them leaves a cache entry.
TEST_F(ImportPasted, RefusedAddressesLeaveNothing)
{
    struct Case {
        const char* address;
        bool cachedAsFailed;
    };
    const Case cases[] = {
        {"../img/photo.jpeg", false}, {"../img/photo.bmp", false}, {"photo.JPG", false},
        {"../img/.png", false},       {"../img/photo", false},     {"../img/missing.png", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(v.ImportPastedResource(p.project, cache, c.address, base), nullptr) << c.address;
        EXPECT_EQ(cache.count(c.address), 0u) << c.address;
    }
    // A relative address without a page to resolve it against fails for the whole run.
    EXPECT_EQ(v.ImportPastedResource(p.project, cache, "img/photo.JPG", CString()), nullptr);
    // Unlike the refusals above, this failure is cached as a null entry under the address, so a
    // later call with the same key finds it.
    ASSERT_EQ(cache.count("img/photo.JPG"), 1u);
    EXPECT_EQ(cache["img/photo.JPG"], nullptr);
    // No resource record was added and no site folder was created on disk.
    EXPECT_EQ(p.folder->GetCount(), 0);
    EXPECT_EQ(p.temp.ListEntries().find("site"), std::string::npos) << p.temp.ListEntries();

    // With no resource folder to take it, even a readable picture is refused.
    p.project.m_resFolders.clear();
    EXPECT_EQ(v.ImportPastedImage(p.project, cache, "../img/photo.JPG", base), nullptr);
}

TEST_F(ImportPasted, ResolvesAndNamesFiles)
{
    std::string longName(60, 'a');
    p.temp.Write("src/img/" + longName + ".png", "PIC 1 1");
    p.temp.Write("site/res/images/photo.JPG", "on disk already");
    p.temp.Write("src/img/my photo.JPG", "PIC 2 2");
    // A record named "PHOTO1.jpg" in other letter case, so the numbering must skip 1 as well as
    // the bare name.
    CCDBResBase* taken = p.folder->AddChild(new CCDBResBase("x", CCDBResBase::kImage, "PHOTO1.jpg", 1));

    CCDBResImage* first = v.ImportPastedImage(p.project, cache, "../img/photo.JPG", base);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetFilename(), "photo2.JPG");  // photo.JPG lies on disk, PHOTO1.jpg is a resource
    EXPECT_EQ(ReadWholeFile(p.ResDir() + "/photo2.JPG"), "PIC 4 3");
    // Root-relative and escaped addresses.
    CCDBResImage* second = v.ImportPastedImage(p.project, cache, CString(p.temp.Path() + "/src/img/my%20photo.JPG"), base);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GetFilename(), "myphoto.JPG");
    EXPECT_EQ(second->m_width, 2);
    CCDBResImage* cut = v.ImportPastedImage(p.project, cache, CString("../img/" + longName + ".png"), base);
    ASSERT_NE(cut, nullptr);
    // The 60-character stem is cut to 51 characters in the file name, while the resource name
    // keeps the full stem.
    EXPECT_EQ(cut->GetFilename(), std::string(51, 'a') + ".png");
    EXPECT_EQ(cut->GetFormat(), CCDBResImage::kPng);
    EXPECT_EQ(cut->GetName(), CString(longName));
    // Four records: the pre-existing one stays first, followed by the three imports.
    EXPECT_EQ(p.folder->GetCount(), 4);
    EXPECT_EQ(p.folder->GetChild(0), taken);

    // A name with no usable characters gives an empty result; spaces are dropped from the others.
    EXPECT_EQ(MakeUniqueResourceFileName(p.project, p.folder, "*/..", ".png"), "");
    EXPECT_EQ(MakeUniqueResourceFileName(p.project, p.folder, " new photo ", ".gif"), "newphoto.gif");
}

// A document may keep its own file name; for anyone else, "about.html" is taken, so 1 is appended.
TEST(MakeUniqueNameTest, SkipsNamesOfOtherDocuments)
{
    PasteProject p;
    EXPECT_EQ(MakeUniqueName(p.project, "about", ".html", p.about), "about.html");
    EXPECT_EQ(MakeUniqueName(p.project, "about", ".html", nullptr), "about1.html");
    EXPECT_EQ(MakeUniqueName(p.project, "About Us!", ".html", nullptr), "AboutUs.html");
    // No usable characters: the result is empty rather than a name of only the extension.
    EXPECT_EQ(MakeUniqueName(p.project, "?!*", ".html", nullptr), "");
}

}  // namespace
