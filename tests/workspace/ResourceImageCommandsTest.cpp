// The picture commands of the resource list, the tiles of the resource manager, the information
// line, and the undo of all of it through the resource backups.
#include <gtest/gtest.h>

#include <filesystem>

#include "imaging/ImageFiles.h"
#include "platform/PathUtil.h"
#include "project/ResourceBackups.h"
#include "tests/workspace/ResourceFixture.h"
#include "workspace/ResourceDetails.h"
#include "workspace/ResourceImageCommands.h"
#include "workspace/ResourceImport.h"
#include "workspace/ResourceTiles.h"

namespace {

// A pixel counts as white only when each colour channel is above 230, so near-white values left by
// scaling or JPEG compression still pass; alpha is not looked at.
bool IsWhite(const CIColorRGBA& c) { return c.r > 230 && c.g > 230 && c.b > 230; }

// Adds two helpers to the shared resource fixture. One imports a generated picture into the Photos
// folder. The other finds where that picture's file is stored.
class ResourceCommands : public ResourceFixture {
protected:
    // Imports with IMPORT_COPY and no size limits, with an optional 60 x 40 thumbnail that is not
    // grey. EXPECT_TRUE does not stop the test, so a failed import, or a record that is not an
    // image, makes this return nullptr.
    CCDBResImage* ImportPicture(const std::string& name, int width, int height, bool thumbnail = true) {
        CCDBResBase* record = nullptr;
        EXPECT_TRUE(ImportFile(*m_project, MakePicture(name, width, height), m_photos, IMPORT_COPY, 0, 0, thumbnail, 60, 40,
                               false, &record));
        return dynamic_cast<CCDBResImage*>(record);
    }
    CString PathOf(const CCDBResImage* image) const { return m_project->GetResourceFilePath(m_photos, image); }
};

// The cases show that the generated picture has its white block in the top-left corner. For
// example, turning 80 x 40 clockwise gives 40 x 80 and carries (0, 0) to (39, 0). A horizontal
// mirror carries it to (79, 0).
TEST_F(ResourceCommands, TurningAndMirroringMoveTheMarkedCorner) {
    struct Case {
        int command;
        CSize size;
        CPoint white;  // where the white corner block ends up
    };
    const Case cases[] = {
        {kCmdResRotateCw, {40, 80}, {39, 0}},
        {kCmdResRotateCcw, {40, 80}, {0, 79}},
        {kCmdResFlipHorizontal, {80, 40}, {79, 0}},
        {kCmdResFlipVertical, {80, 40}, {0, 39}},
    };
    // The command number goes into the file name, so each case imports a fresh picture and no
    // earlier case's result is turned twice.
    for (const Case& c : cases) {
        CCDBResImage* image = ImportPicture("turn" + std::to_string(c.command) + ".png", 80, 40);
        // The return value is the number of images the command changed, so one image asked for
        // gives 1.
        ASSERT_EQ(ApplyImageCommand(*m_project, {image}, c.command), 1);
        const CIImageRGBA picture = Load(PathOf(image));
        ASSERT_EQ(picture.GetSize(), c.size) << c.command;
        // The record's stored pixel size must follow the file, not just the picture on disk.
        EXPECT_EQ(CSize(image->m_width, image->m_height), c.size);
        EXPECT_TRUE(IsWhite(picture.GetPixel(c.white.x, c.white.y))) << c.command;
        // The point opposite the white corner is checked as well. A picture that stayed unchanged,
        // or was only partly white, would otherwise pass.
        EXPECT_FALSE(IsWhite(picture.GetPixel(c.size.cx - 1 - c.white.x, c.size.cy - 1 - c.white.y))) << c.command;
        // The thumbnail is made again at the import's 60 x 40 size even though the picture is now
        // upright, so its shape does not follow the turn.
        EXPECT_EQ(Load(m_project->GetResourceThumbFilePath(m_photos, image)).GetSize(), CSize(60, 40));
    }
}

TEST_F(ResourceCommands, GrayingWritesGreyPixelsAndDropsTheTileAndGeneratedGraphics) {
    CCDBResImage* image = ImportPicture("colour.png", 30, 20);
    // The tile's cache path is taken before the command. Drawing the tile once with a white
    // background writes the cache file whose removal is checked below.
    const CString tile = GetCachedTilePath(*m_project, *image);
    CIImageRGBA made;
    ASSERT_TRUE(AddResourceThumbnail(m_project.get(), image, made, PathOf(image), 80, 60, {255, 255, 255, 255}));
    ASSERT_TRUE(Exists(tile));
    // The test name counts files under site/gre as generated graphics. One is written here so that
    // its removal by the command can be seen.
    const CString gre = InProject("site/gre/gre1.png");
    std::filesystem::create_directories(pathutil::ToFs(InProject("site/gre")));
    ASSERT_TRUE(SaveImageFile(gre, Gradient(4, 4)));

    ASSERT_EQ(ApplyImageCommand(*m_project, {image}, kCmdResGrayscale), 1);
    // The bottom-right pixel lies outside the white corner, so equal channels there show a real
    // conversion and not a pixel that was white anyway.
    const CIColorRGBA pixel = Load(PathOf(image)).GetPixel(29, 19);
    EXPECT_EQ(pixel.r, pixel.g);
    EXPECT_EQ(pixel.g, pixel.b);
    EXPECT_FALSE(Exists(tile));
    EXPECT_FALSE(Exists(gre));
}

// A logo.png that has no record already sits in the folder. The PNG made from the GIF must
// therefore take the next free name, logo1.png, and leave that file's bytes untouched.
TEST_F(ResourceCommands, RotatingAGifMakesAPngOfItsOwnAndLeavesOtherFilesAlone) {
    const CString existing = InProject("site/res/Photos/logo.png");
    ASSERT_TRUE(SaveImageFile(existing, Gradient(5, 5)));
    const std::string existingHash = Sha256(existing);
    CCDBResImage* logo = ImportPicture("logo.gif", 40, 20);
    ASSERT_EQ(logo->GetFilename(), "logo.gif");
    const std::string gifHash = Sha256(InProject("site/res/Photos/logo.gif"));
    // HasGifImage is true while the record points at the GIF and false once it points at the new
    // PNG.
    EXPECT_TRUE(HasGifImage({logo}));

    ASSERT_EQ(ApplyImageCommand(*m_project, {logo}, kCmdResRotateCw), 1);
    EXPECT_EQ(logo->GetFilename(), "logo1.png");
    EXPECT_EQ(logo->GetFormat(), CCDBResImage::kPng);
    // Turning 40 x 20 clockwise gives 20 x 40.
    EXPECT_EQ(Load(InProject("site/res/Photos/logo1.png")).GetSize(), CSize(20, 40));
    EXPECT_EQ(Sha256(existing), existingHash);
    EXPECT_EQ(Sha256(InProject("site/res/Photos/logo.gif")), gifHash);  // the GIF stays in place
    // The thumbnail in tn/ follows the record's new file name.
    EXPECT_EQ(Load(InProject("site/res/Photos/tn/logo1.png")).GetSize(), CSize(60, 40));
    EXPECT_FALSE(HasGifImage({logo}));
}

TEST_F(ResourceCommands, RebuildingThumbnailsUsesTheNewSizeAndNothingBelowOne) {
    CCDBResImage* with = ImportPicture("with.jpg", 200, 100);
    CCDBResImage* without = ImportPicture("without.jpg", 200, 100, false);
    const std::string before = Sha256(PathOf(with));

    // A zero thumbnail width counts as below one. Nothing is rebuilt, the command reports 0, and
    // the image imported without a thumbnail stays without one.
    ThumbnailOptions zero{0, 40, false};
    EXPECT_EQ(ApplyImageCommand(*m_project, {with, without}, kCmdResRebuildThumbnails, &zero), 0);
    EXPECT_FALSE(without->m_hasThumbnail);

    ThumbnailOptions options{32, 32, true};
    // Both images get a 32 x 32 grey thumbnail, including the one that never had one.
    ASSERT_EQ(ApplyImageCommand(*m_project, {with, without}, kCmdResRebuildThumbnails, &options), 2);
    for (CCDBResImage* image : {with, without}) {
        EXPECT_TRUE(image->m_hasThumbnail);
        EXPECT_EQ(CSize(image->m_thumbWidth, image->m_thumbHeight), CSize(32, 32));
        const CIImageRGBA thumb = Load(m_project->GetResourceThumbFilePath(m_photos, image));
        ASSERT_EQ(thumb.GetSize(), CSize(32, 32));
        // The bottom-right pixel is compared red against blue to tell grey from colour, with slack
        // for JPEG rounding.
        const CIColorRGBA c = thumb.GetPixel(31, 31);
        EXPECT_NEAR(c.r, c.b, 3);  // grey, within JPEG's rounding
    }
    EXPECT_EQ(Sha256(PathOf(with)), before);  // the picture itself is not written again
}

// Thumbnail files stay on disk when the mark is removed. Only the record's flag, and the mark
// drawn on its tile, go away.
TEST_F(ResourceCommands, RemovingThumbnailsKeepsTheFilesAndTakesTheMarkOff) {
    CCDBResImage* image = ImportPicture("marked.png", 160, 120);
    const CString thumb = m_project->GetResourceThumbFilePath(m_photos, image);
    CIImageRGBA tile;
    ASSERT_TRUE(AddResourceThumbnail(m_project.get(), image, tile, PathOf(image), 80, 60, {255, 255, 255, 255}));
    // While the image has a thumbnail, its tile shows the thumbnail mark at (5, 5).
    EXPECT_EQ(tile.GetPixel(5, 5).r, GetThumbnailMark().GetPixel(5, 5).r);

    RemoveImageThumbnails(*m_project, {image});
    EXPECT_FALSE(image->m_hasThumbnail);
    EXPECT_TRUE(Exists(thumb));
    // With the flag off, the tile drawn again shows the picture's white top-left corner at (5, 5).
    // At half scale that point comes from (10, 10) of the 160 x 120 picture.
    ASSERT_TRUE(AddResourceThumbnail(m_project.get(), image, tile, PathOf(image), 80, 60, {255, 255, 255, 255}));
    EXPECT_TRUE(IsWhite(tile.GetPixel(5, 5)));  // the picture's own corner, no mark
}

// A second picture is imported. The test can then show that the reimported record takes the old
// record's place at index 0 rather than being added at the end.
TEST_F(ResourceCommands, ReimportKeepsIdNameDescriptionAndToolTip) {
    CCDBResImage* old = ImportPicture("team.jpg", 100, 50);
    old->SetName("Our team");
    old->SetDescription("At the lake");
    old->SetToolTip("The team");
    const CString id = old->GetId();
    ImportPicture("other.png", 10, 10);

    // Starting a reimport renames only the record's file name, so the new import can claim the
    // name. The old file stays on disk, which is why the new picture becomes team1.jpg.
    CReimportImage reimport(*m_project, *m_photos, *old);
    EXPECT_EQ(old->GetFilename(), "_resimage_team.jpg");
    // The import is given no record pointer. Finish must find the newly added record by itself,
    // move it into the old record's slot, and carry over the id, name, description and tool tip.
    ImportFile(*m_project, MakePicture("team.jpg", 300, 200), m_photos, IMPORT_COPY, 0, 0, true, 60, 40, false);
    auto* now = dynamic_cast<CCDBResImage*>(reimport.Finish());
    ASSERT_NE(now, nullptr);
    ASSERT_EQ(m_photos->GetCount(), 2);
    EXPECT_EQ(m_photos->GetChild(0), now);
    EXPECT_EQ(now->GetId(), id);
    EXPECT_EQ(now->GetName(), "Our team");
    EXPECT_EQ(now->GetDescription(), "At the lake");
    EXPECT_EQ(now->GetToolTip(), "The team");
    EXPECT_EQ(now->GetFilename(), "team1.jpg");  // the old file is still there (backed up)
    EXPECT_EQ(CSize(now->m_width, now->m_height), CSize(300, 200));
    EXPECT_TRUE(Exists(InProject("site/res/Photos/team.jpg")));
}

// Destroying a reimport without calling Finish gives the record its file name back.
TEST_F(ResourceCommands, AReimportThatBroughtNoPictureGivesTheNameBack) {
    CCDBResImage* old = ImportPicture("team.jpg", 100, 50);
    {
        CReimportImage cancelled(*m_project, *m_photos, *old);
    }
    EXPECT_EQ(old->GetFilename(), "team.jpg");
    CReimportImage reimport(*m_project, *m_photos, *old);
    // This import brings a PDF and no picture. Finish then returns the old record with its name
    // restored. The PDF stays as a second record, so the count is 2.
    ImportFile(*m_project, MakeFile("notes.pdf", "pdf"), m_photos, IMPORT_COPY, 0, 0, false, 0, 0, false);
    EXPECT_EQ(reimport.Finish(), old);
    EXPECT_EQ(old->GetFilename(), "team.jpg");
    EXPECT_EQ(m_photos->GetCount(), 2);
}

// Backs up and deletes one picture, changes another twice, and checks that restoring brings back
// the files and thumbnails of both with identical hashes.
TEST_F(ResourceCommands, DeletedAndChangedFilesComeBackByteForByte) {
    CCDBResImage* photo = ImportPicture("photo.jpg", 120, 80);
    CCDBResImage* chart = ImportPicture("chart.png", 40, 20);
    const CString photoPath = PathOf(photo), photoThumb = m_project->GetResourceThumbFilePath(m_photos, photo);
    const CString chartPath = PathOf(chart), chartThumb = m_project->GetResourceThumbFilePath(m_photos, chart);
    const std::string photoHash = Sha256(photoPath), thumbHash = Sha256(photoThumb);
    const std::string chartHash = Sha256(chartPath), chartThumbHash = Sha256(chartThumb);

    // Deleted as the resource manager does it: backed up first.
    ASSERT_TRUE(BackupResourceFiles(*m_project, photo->GetId()));
    std::filesystem::remove(pathutil::ToFs(photoPath));
    std::filesystem::remove(pathutil::ToFs(photoThumb));
    // There are two commands, so restoring must return the chart to its state before the first
    // command, not just before the last.
    ASSERT_EQ(ApplyImageCommand(*m_project, {chart}, kCmdResFlipVertical), 1);
    ASSERT_EQ(ApplyImageCommand(*m_project, {chart}, kCmdResRotateCcw), 1);
    ASSERT_NE(Sha256(chartPath), chartHash);

    RestoreDeletedResources(*m_project);
    EXPECT_EQ(Sha256(photoPath), photoHash);
    EXPECT_EQ(Sha256(photoThumb), thumbHash);
    EXPECT_EQ(Sha256(chartPath), chartHash);
    EXPECT_EQ(Sha256(chartThumb), chartThumbHash);
    DiscardResourceBackups();
    // Discarding the backups leaves the project's cache folder empty.
    EXPECT_TRUE(std::filesystem::is_empty(pathutil::ToFs(InProject("cache"))));
}

// CollectSelectedImages drops records that are not images and keeps the selection order (b before
// a). In the cases, no images enables nothing. One image allows reimport and the picture commands.
// Two images allow the picture commands but not reimport.
TEST_F(ResourceCommands, CommandsNeedImagesAndReimportExactlyOne) {
    CCDBResImage* a = ImportPicture("a.png", 10, 10, false);
    CCDBResImage* b = ImportPicture("b.png", 10, 10, false);
    auto* file = new CCDBResBase("notes", CCDBResBase::kFile, "notes.pdf");
    m_photos->AddChild(file);
    EXPECT_EQ(CollectSelectedImages({file, b, a}), (std::vector<CCDBResImage*>{b, a}));
    const struct {
        std::vector<CCDBResImage*> images;
        bool reimport, rotate;
    } cases[] = {{{}, false, false}, {{a}, true, true}, {{a, b}, false, true}};
    for (const auto& c : cases) {
        EXPECT_EQ(IsImageCommandAvailable(kCmdResReimport, c.images), c.reimport);
        EXPECT_EQ(IsImageCommandAvailable(kCmdResRotateCw, c.images), c.rotate);
        EXPECT_EQ(IsImageCommandAvailable(kCmdResRemoveThumbnails, c.images), c.rotate);
    }
}

// Each tile is 80 x 60. A picture large enough to cover the tile is scaled down and its middle is
// cut out. For example, 1600 x 600 at 0.1 gives 160 x 60, and the middle 80 columns fill the tile.
// A small picture keeps its size and is centred: 40 x 30 starts at (20, 15).
TEST(ResourceTiles, PicturesAreCutOrCentredAndNeverEnlarged) {
    TempFolder temp;
    struct Case {
        int width, height;
        CRect picture;  // where the picture lies in the 80 x 60 tile; the rest is background
    };
    // Here 300 x 40 is shrunk to the tile's width: 40 x 80 / 300 is about 10.7, which gives 10
    // rows, centred from row 25 to row 34.
    const Case cases[] = {
        {1600, 1200, {0, 0, 80, 60}},
        {1600, 600, {0, 0, 80, 60}},
        {40, 30, {20, 15, 60, 45}},
        {300, 40, {0, 25, 80, 35}},
    };
    // The green channel tells the two colours apart: 200 for the background and 20 for the
    // picture. Only that channel is compared per pixel.
    const CIColorRGBA background{10, 200, 30, 255};
    for (const Case& c : cases) {
        // The file name carries the width, and each case has a different width, so no case reads
        // another's picture.
        const CString path = (temp / ("p" + std::to_string(c.width) + ".png")).c_str();
        CIImageRGBA picture(c.width, c.height);
        picture.Fill({200, 20, 200, 255});
        ASSERT_TRUE(SaveImageFile(path, picture));
        CIImageRGBA tile;
        ASSERT_TRUE(MakeThumbnailBitmap(tile, path, 80, 60, background));
        ASSERT_EQ(tile.GetSize(), CSize(80, 60));
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 80; ++x) {
                const bool inside = x >= c.picture.left && x < c.picture.right && y >= c.picture.top && y < c.picture.bottom;
                ASSERT_EQ(tile.GetPixel(x, y).g, inside ? 20 : 200) << c.width << "x" << c.height << " at " << x << "," << y;
            }
    }
    CIImageRGBA tile;
    // A file that does not exist gives no tile.
    EXPECT_FALSE(MakeThumbnailBitmap(tile, (temp / "none.png").c_str(), 80, 60, background));
    // The tile check accepts "a.GIF" and rejects "x.jpeg" and "manual.pdf".
    EXPECT_TRUE(HasPictureTile("a.GIF"));
    EXPECT_FALSE(HasPictureTile("x.jpeg"));
    EXPECT_FALSE(HasPictureTile("manual.pdf"));
}

// The shown tile has a dark frame: red is 0 on the left edge and green is 0 in the corner. The
// cached file has no frame, and its corner keeps the picture's colour.
TEST_F(ResourceCommands, TilesAreCachedWithoutFrameAndFramedWhenShown) {
    CCDBResImage* image = ImportPicture("big.png", 1600, 1200, false);
    CIImageRGBA tile;
    ASSERT_TRUE(AddResourceThumbnail(m_project.get(), image, tile, PathOf(image), 80, 60, {255, 255, 255, 255}));
    EXPECT_EQ(tile.GetPixel(0, 30).r, 0);
    EXPECT_EQ(tile.GetPixel(79, 59).g, 0);
    const CIImageRGBA cached = Load(GetCachedTilePath(*m_project, *image));
    ASSERT_EQ(cached.GetSize(), CSize(80, 60));
    EXPECT_GT(cached.GetPixel(79, 59).g, 100);  // no frame in the cache file

    // The cache is what is shown, even when the file changed behind it, until the tile is dropped.
    CIImageRGBA black(1600, 1200);
    black.Fill({0, 0, 0, 255});
    ASSERT_TRUE(SaveImageFile(PathOf(image), black));
    ASSERT_TRUE(AddResourceThumbnail(m_project.get(), image, tile, PathOf(image), 80, 60, {255, 255, 255, 255}));
    EXPECT_GT(tile.GetPixel(78, 58).g, 100);
    EXPECT_TRUE(DeleteCachedThumbnail(*m_project, *image));
    ASSERT_TRUE(AddResourceThumbnail(m_project.get(), image, tile, PathOf(image), 80, 60, {255, 255, 255, 255}));
    EXPECT_EQ(tile.GetPixel(78, 58).g, 0);

    // An id with parent-folder parts gives an empty cache path, so no tile file is placed outside
    // the cache.
    auto* unsafe = new CCDBResImage("x", CCDBResImage::kPng, "big.png");
    unsafe->SetId("../../escape");
    m_photos->AddChild(unsafe);
    EXPECT_TRUE(GetCachedTilePath(*m_project, *unsafe).IsEmpty());
}

// Sizes are shown in whole KB with a space between thousands, and the fraction is dropped. For
// example, 1234567 / 1024 is 1205.6, shown as "1 205 KB", and 1536 shows as "1 KB". Below 1024 the
// size is given in Bytes. A zero size or an empty file name leaves its part out. A long name keeps
// its first 22 characters and ends with three dots.
TEST(ResourceInfoLine, ShowsPixelsSizeAndFileName) {
    struct Case {
        int width, height, size;
        const char* file;
        const char* line;
    };
    const Case images[] = {
        {640, 480, 2048000, "photo.jpg", "640 x 480 pixels, 2 000 KB, \"photo.jpg\""},
        {10, 10, 500, "a.png", "10 x 10 pixels, 500 Bytes, \"a.png\""},
        {10, 10, 1536, "", "10 x 10 pixels, 1 KB"},
        {10, 10, 0, "a.png", "10 x 10 pixels, \"a.png\""},
        {1024, 768, 1234567, "a_very_long_file_name_for_a_picture.png", "1024 x 768 pixels, 1 205 KB, \"a_very_long_file_name_...\""},
    };
    for (const Case& c : images) {
        CCDBResImage image("p", CCDBResImage::kPng, c.file, c.size);
        image.m_width = c.width;
        image.m_height = c.height;
        EXPECT_EQ(FormatResourceInfoLine(&image), c.line);
    }
    // A record that is not an image has no pixel part. A record with neither size nor name, and a
    // null record, give an empty line.
    CCDBResBase pdf("manual", CCDBResBase::kFile, "manual.pdf", 1234567);
    EXPECT_EQ(FormatResourceInfoLine(&pdf), "1 205 KB, \"manual.pdf\"");
    CCDBResBase empty("none", CCDBResBase::kFile, "", 0);
    EXPECT_EQ(FormatResourceInfoLine(&empty), "");
    EXPECT_EQ(FormatResourceInfoLine(nullptr), "");
}

}  // namespace
