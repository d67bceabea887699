// Importing files into a resource folder: names, scaling, thumbnails, kinds, the limits that stop
// an import, and what a failed or cancelled import leaves behind.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "app/Settings.h"
#include "imaging/ImageFiles.h"
#include "platform/PathUtil.h"
#include "projectdb/CCDBResBase.h"
#include "tests/workspace/ResourceFixture.h"
#include "workspace/ResourceImport.h"

namespace {

// Image returns nullptr when the child is not an image. Import always asks for a 60 x 40 thumbnail
// that is not grey, when it asks for one at all.
class ResourceImport : public ResourceFixture {
protected:
    CCDBResImage* Image(int index) const { return dynamic_cast<CCDBResImage*>(m_photos->GetChild(index)); }
    bool Import(const CString& path, int mode, int width = 400, int height = 300, bool thumbnail = false,
                CCDBResBase** imported = nullptr) {
        return ImportFile(*m_project, path, m_photos, mode, width, height, thumbnail, 60, 40, false, imported);
    }
};

// The record name is the source name in lower case, used as the tool tip too. The file name also
// drops the space. The 1000 x 500 picture is held to 400 wide, giving 400 x 200, and default
// options add a 60 x 40 thumbnail.
TEST_F(ResourceImport, HolidayPhotoIsScaledGetsAThumbnailAndASecondCopyANameOfItsOwn) {
    const CString source = MakePicture("Holiday Photo.JPG", 1000, 500);
    ImportOptions options;
    options.constrainWidth = true;
    options.width = 400;
    const ImportReport first = ImportFiles(*m_project, m_photos, {source}, options);
    EXPECT_EQ(first.imported, 1);
    EXPECT_TRUE(first.failed.empty());

    CCDBResImage* photo = Image(0);
    ASSERT_NE(photo, nullptr);
    EXPECT_EQ(photo->GetName(), "holiday photo");
    EXPECT_EQ(photo->GetToolTip(), "holiday photo");
    EXPECT_EQ(photo->GetFilename(), "holidayphoto.jpg");
    EXPECT_EQ(photo->GetFormat(), CCDBResImage::kJpeg);
    EXPECT_EQ(m_project->GetResourceFilePath(m_photos, photo), InProject("site/res/Photos/holidayphoto.jpg"));
    EXPECT_EQ(Load(InProject("site/res/Photos/holidayphoto.jpg")).GetSize(), CSize(400, 200));
    EXPECT_EQ(CSize(photo->m_width, photo->m_height), CSize(400, 200));
    EXPECT_TRUE(photo->m_hasThumbnail);
    EXPECT_EQ(CSize(photo->m_thumbWidth, photo->m_thumbHeight), CSize(60, 40));
    EXPECT_EQ(Load(InProject("site/res/Photos/tn/holidayphoto.jpg")).GetSize(), CSize(60, 40));
    // AuxInt must equal the size of the file as written after scaling, not the size of the source.
    struct stat info {};
    ASSERT_EQ(::stat(InProject("site/res/Photos/holidayphoto.jpg").c_str(), &info), 0);
    EXPECT_EQ(photo->GetAuxInt(), info.st_size);

    // Importing the same source again adds a record with its own id and the next free file name,
    // holidayphoto1.jpg.
    ImportFiles(*m_project, m_photos, {source}, options);
    ASSERT_EQ(m_photos->GetCount(), 2);
    EXPECT_EQ(Image(1)->GetFilename(), "holidayphoto1.jpg");
    EXPECT_NE(Image(1)->GetId(), photo->GetId());
}

// The limits are 400 x 300, and sizes keep their aspect. For example, tall 200 x 900 held to 300
// high gives 200 x 300 / 900, about 66.7, stored as 66. Banner 1200 x 300 held by both limits is
// bound by width and becomes 400 x 100. Pictures already inside the limits, and IMPORT_COPY, keep
// their size.
TEST_F(ResourceImport, ResizeModesShrinkIntoTheLimitsButNeverEnlarge) {
    struct Case {
        const char* name;
        int width, height, mode;
        CSize stored;
    };
    const Case cases[] = {
        {"wide.png", 1000, 500, IMPORT_MAX_WIDTH, {400, 200}},
        {"narrow.png", 300, 100, IMPORT_MAX_WIDTH, {300, 100}},
        {"tall.png", 200, 900, IMPORT_MAX_HEIGHT, {66, 300}},
        {"square.png", 800, 800, IMPORT_MAX_BOTH, {300, 300}},
        {"banner.png", 1200, 300, IMPORT_MAX_BOTH, {400, 100}},
        {"small.png", 50, 20, IMPORT_MAX_BOTH, {50, 20}},
        {"original.png", 1000, 700, IMPORT_COPY, {1000, 700}},
    };
    for (const Case& c : cases) {
        CCDBResBase* record = nullptr;
        ASSERT_TRUE(Import(MakePicture(c.name, c.width, c.height), c.mode, 400, 300, false, &record)) << c.name;
        auto* image = dynamic_cast<CCDBResImage*>(record);
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(CSize(image->m_width, image->m_height), c.stored) << c.name;
        EXPECT_EQ(Load(m_project->GetResourceFilePath(m_photos, image)).GetSize(), c.stored) << c.name;
        EXPECT_FALSE(image->m_hasThumbnail);
    }
}

// File names are lower-cased. A GIF copied unchanged stays a GIF. Any resize mode writes it as PNG
// even when 40 x 30 already fits. Flash and other files ignore the mode and have format 0. A name
// with no extension keeps none.
TEST_F(ResourceImport, KindsFollowTheExtension) {
    struct Case {
        CString source;
        int mode;
        int32_t type, format;
        const char* file;
    };
    const CString gif = MakePicture("Logo.gif", 40, 30);
    const Case cases[] = {
        {MakePicture("x.jpeg", 20, 10), IMPORT_COPY, CCDBResBase::kImage, CCDBResImage::kJpeg, "x.jpeg"},
        {MakePicture("y.PNG", 20, 10), IMPORT_COPY, CCDBResBase::kImage, CCDBResImage::kPng, "y.png"},
        {gif, IMPORT_COPY, CCDBResBase::kImage, CCDBResImage::kGif, "logo.gif"},
        {gif, IMPORT_MAX_WIDTH, CCDBResBase::kImage, CCDBResImage::kPng, "logo.png"},
        {MakeFile("Intro.swf", "FWS"), IMPORT_MAX_BOTH, CCDBResBase::kFlash, 0, "intro.swf"},
        {MakeFile("Price List.pdf", "%PDF-1.4"), IMPORT_MAX_BOTH, CCDBResBase::kFile, 0, "pricelist.pdf"},
        {MakeFile("README", "text"), IMPORT_COPY, CCDBResBase::kFile, 0, "readme"},
    };
    for (const Case& c : cases) {
        CCDBResBase* record = nullptr;
        ASSERT_TRUE(Import(c.source, c.mode, 400, 300, false, &record)) << c.file;
        EXPECT_EQ(record->GetType(), c.type) << c.file;
        EXPECT_EQ(record->GetFilename(), c.file);
        if (auto* image = dynamic_cast<CCDBResImage*>(record)) {
            EXPECT_EQ(image->GetFormat(), c.format) << c.file;
        }
        EXPECT_TRUE(Exists(m_project->GetResourceFilePath(m_photos, record))) << c.file;
    }
    // A GIF copied unchanged keeps every byte.
    EXPECT_EQ(Sha256(InProject("site/res/Photos/logo.gif")), Sha256(gif));
    EXPECT_EQ(Read(InProject("site/res/Photos/pricelist.pdf")), "%PDF-1.4");
    // Child 5 is pricelist.pdf, the sixth record added. Its AuxInt 8 is the byte length of
    // "%PDF-1.4".
    EXPECT_EQ(m_photos->GetChild(5)->GetAuxInt(), 8);
}

// The last argument of ImportFile asks for a grey thumbnail. A GIF's thumbnail is written as PNG
// under tn/.
TEST_F(ResourceImport, ThumbnailsAreCutFromTheMiddleAndGifThumbnailsArePng) {
    CCDBResBase* record = nullptr;
    ASSERT_TRUE(ImportFile(*m_project, MakePicture("anim.gif", 400, 200), m_photos, IMPORT_COPY, 0, 0, true, 60, 40, true, &record));
    auto* image = dynamic_cast<CCDBResImage*>(record);
    ASSERT_TRUE(image->m_hasThumbnail);
    EXPECT_EQ(m_project->GetResourceThumbFilePath(m_photos, image), InProject("site/res/Photos/tn/anim.png"));
    const CIImageRGBA thumb = Load(InProject("site/res/Photos/tn/anim.png"));
    ASSERT_EQ(thumb.GetSize(), CSize(60, 40));
    // 400 x 200 covers 60 x 40 at 80 x 40 and the middle 60 columns are kept: the white quarter
    // (20 columns there) loses 10 on the left, where squeezing would have kept 15. Grey was asked.
    EXPECT_GT(thumb.GetPixel(5, 2).r, 240);
    // Cutting leaves white only in columns 0 to 9, so column 12 must not be white. Squeezing would
    // have kept it white up to column 14.
    EXPECT_LT(thumb.GetPixel(12, 2).r, 200);
    const CIColorRGBA middle = thumb.GetPixel(30, 30);
    EXPECT_EQ(middle.r, middle.g);
    EXPECT_EQ(middle.g, middle.b);
}

// A plain file takes the place of the tn folder, so the thumbnail cannot be written. The import
// still succeeds, with the flag cleared, no thumbnail path, and the picture in place.
TEST_F(ResourceImport, AThumbnailThatCannotBeWrittenClearsTheFlag) {
    std::filesystem::remove_all(pathutil::ToFs(InProject("site/res/Photos/tn")));
    std::ofstream(pathutil::ToFs(InProject("site/res/Photos/tn"))) << "a file where the folder should be";
    CCDBResBase* record = nullptr;
    ASSERT_TRUE(Import(MakePicture("photo.jpg", 200, 100), IMPORT_COPY, 0, 0, true, &record));
    auto* image = dynamic_cast<CCDBResImage*>(record);
    EXPECT_FALSE(image->m_hasThumbnail);
    EXPECT_TRUE(m_project->GetResourceThumbFilePath(m_photos, image).IsEmpty());
    EXPECT_TRUE(Exists(InProject("site/res/Photos/photo.jpg")));
}

// A file with a picture extension that holds no picture fails in copy mode as well as when
// scaling. A source that does not exist also fails.
TEST_F(ResourceImport, FilesThatCannotBeImportedLeaveNothingBehind) {
    struct Case {
        CString source;
        int mode;
    };
    const Case cases[] = {
        {MakeFile("broken.jpg", "not a picture"), IMPORT_COPY},
        {MakeFile("broken.png", "not a picture either"), IMPORT_MAX_BOTH},
        {(m_temp / "files/missing.pdf").c_str(), IMPORT_COPY},
    };
    for (const Case& c : cases) EXPECT_FALSE(Import(c.source, c.mode)) << c.source.c_str();
    EXPECT_EQ(m_photos->GetCount(), 0);
    EXPECT_TRUE(std::filesystem::is_empty(pathutil::ToFs(InProject("site/res/Photos/tn"))));
    // The only entry left in the Photos folder is the empty tn folder. No partly written picture
    // remains.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(pathutil::ToFs(InProject("site/res/Photos"))),
                            std::filesystem::directory_iterator()),
              1);
}

// A name with no usable characters stays as the record name. The file name becomes "file" with the
// source's extension.
TEST_F(ResourceImport, ANameWithoutSafeCharactersGetsAFallbackFileName) {
    CCDBResBase* record = nullptr;
    ASSERT_TRUE(Import(MakeFile("%%%.pdf", "pdf"), IMPORT_COPY, 0, 0, false, &record));
    EXPECT_EQ(record->GetName(), "%%%");
    EXPECT_EQ(record->GetFilename(), "file.pdf");
    ASSERT_TRUE(Import(MakePicture("+++.png", 10, 10), IMPORT_COPY, 0, 0, false, &record));
    EXPECT_EQ(record->GetFilename(), "file.png");
}

TEST_F(ResourceImport, APathReachingTheLengthLimitIsFound) {
    // "Photos\" is 7 characters: a file name of 60 gives 67, one of 61 gives 68.
    const std::vector<CString> fits = {"/a/" + CString(std::string(56, 'a').c_str()) + ".jpg"};
    // Index 0 fits. Index 1 is a Windows path whose file name alone is counted: 57 + 4 = 61, and
    // 61 + 7 = 68, which is too long. -1 means every path fits.
    const std::vector<CString> tooLong = {"/a/ok.jpg", "C:\\pics\\" + CString(std::string(57, 'b').c_str()) + ".jpg"};
    EXPECT_EQ(FindTooLongImportPath(*m_photos, fits), -1);
    EXPECT_EQ(FindTooLongImportPath(*m_photos, tooLong), 1);
}

TEST_F(ResourceImport, PicturesAmongTheChosenFilesAreCounted) {
    // .JPEG, .Gif and .png count whatever their case. .SWF and .pdf do not. The import name is the
    // part after the last backslash.
    EXPECT_EQ(CountImageFiles({"/a/x.SWF", "/a/b.pdf"}), 0);
    EXPECT_EQ(CountImageFiles({"/a/x.JPEG", "/a/b.pdf", "/a/c.Gif", "/a/d.png"}), 3);
    EXPECT_EQ(GetImportFileName("C:\\Pics\\Holiday Photo.JPG"), "Holiday Photo.JPG");
}

// The callback runs with each file's index before that file is started. Returning false for index
// 2 cancels before c.png is written, while the first two imports stay.
TEST_F(ResourceImport, ACancelledImportKeepsWhatWasDoneAndStartsNothingMore) {
    const std::vector<CString> paths = {MakePicture("a.png", 30, 20), MakePicture("b.png", 30, 20), MakePicture("c.png", 30, 20)};
    std::vector<int> seen;
    const ImportReport report = ImportFiles(*m_project, m_photos, paths, ImportOptions(), [&](int index, const CString&) {
        seen.push_back(index);
        return index < 2;
    });
    EXPECT_TRUE(report.cancelled);
    EXPECT_EQ(report.imported, 2);
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2}));
    ASSERT_EQ(m_photos->GetCount(), 2);
    for (int i = 0; i < 2; ++i) EXPECT_TRUE(Exists(m_project->GetResourceFilePath(m_photos, m_photos->GetChild(i))));
    EXPECT_FALSE(Exists(InProject("site/res/Photos/c.png")));
}

// Defaults come back when nothing is stored yet. Saved options are then read back under their
// stored setting names, spelled exactly as in the table.
TEST_F(ResourceImport, OptionsAreRememberedUnderTheirStoredNames) {
    ImportOptions defaults = ImportOptions::Load();
    EXPECT_EQ(defaults.GetResizeMode(), IMPORT_COPY);
    EXPECT_EQ(defaults.width, 400);
    EXPECT_EQ(defaults.height, 300);
    EXPECT_TRUE(defaults.thumbnails);
    EXPECT_EQ(defaults.thumbWidth, 60);
    EXPECT_EQ(defaults.thumbHeight, 40);

    ImportOptions chosen;
    chosen.constrainWidth = true;
    chosen.width = 640;
    chosen.constrainHeight = true;
    chosen.height = 480;
    chosen.thumbnails = false;
    chosen.thumbGrayscale = true;
    chosen.Save();
    const struct {
        const char* name;
        uint32_t value;
    } stored[] = {{"ImportUseOriginalWidth", 1}, {"ImportConstrainWidth", 640}, {"ImportUseOriginalHeight", 1},
                  {"ImportConstrainHeigth", 480}, {"ImportTnEnable", 0}, {"ImportTnWidth", 60},
                  {"ImportTnHeight", 40}, {"ImportTnGrayscale", 1}};
    for (const auto& s : stored) {
        // The value is first set to 99, so a read that leaves it untouched cannot pass as a stored
        // 0 or 1.
        uint32_t value = 99;
        EXPECT_TRUE(GetSettingDword(s.name, value, HKEY_CURRENT_USER)) << s.name;
        EXPECT_EQ(value, s.value) << s.name;
    }
    const ImportOptions again = ImportOptions::Load();
    // Constraining both width and height gives IMPORT_MAX_BOTH. ThumbnailOptions reads the same
    // stored grey setting.
    EXPECT_EQ(again.GetResizeMode(), IMPORT_MAX_BOTH);
    EXPECT_EQ(again.width, 640);
    EXPECT_FALSE(again.thumbnails);
    EXPECT_TRUE(ThumbnailOptions::Load().grayscale);
}

}  // namespace
