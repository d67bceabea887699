/*
 * Checks CDIB, which loads a picture from a file or from bytes in memory, divides it into a grid
 * of equal cells and draws only the current cell into a target image. Most tests build a colour
 * strip with Strip, save it as a PNG in a TempFolder through SaveStrip, and open it with a
 * requested cell size. They then check the grid arithmetic, clipping when drawing, the empty
 * result for missing or unreadable input, pictures passed as bytes, and blank surfaces built from
 * a size and a colour.
 */
#include <gtest/gtest.h>

#include "imaging/DIB.h"
#include "imaging/ImageFiles.h"
#include "tests/support/TempFolder.h"

namespace {

// Column x, row y of a strip: red carries x, green y, alpha varies too.
CIImageRGBA Strip(int width, int height) {
    CIImageRGBA image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.SetPixel(x, y, {static_cast<uint8_t>(x), static_cast<uint8_t>(y), 9, static_cast<uint8_t>(200 + x % 50)});
    return image;
}

// EXPECT_TRUE only records a failed save, so the path is returned either way and the test goes on
// to check what CDIB makes of it.
CString SaveStrip(const TempFolder& folder, int width, int height) {
    const CString path = CString((folder / "strip.png").c_str());
    EXPECT_TRUE(SaveImageFile(path, Strip(width, height)));
    return path;
}

TEST(CDIB, CellsCoverThePicture) {
    TempFolder folder;
    const CString path = SaveStrip(folder, 234, 20);
    struct Case { int cellWidth, cellHeight; CSize grid; CSize cell; };
    // A cell width that does not divide 234 rounds the column count up: 234 / 100 gives 3 columns,
    // the last one only partly covered. A zero cell size makes the whole picture one cell, and a 1
    // x 1 cell gives a 234 x 20 grid.
    for (const Case& c : {Case{78, 20, {3, 1}, {78, 20}}, Case{100, 20, {3, 1}, {100, 20}}, Case{0, 0, {1, 1}, {234, 20}},
                          Case{234, 7, {1, 3}, {234, 7}}, Case{1, 1, {234, 20}, {1, 1}}}) {
        SCOPED_TRACE(testing::Message() << c.cellWidth << "x" << c.cellHeight);
        CDIB strip(path, c.cellWidth, c.cellHeight);
        EXPECT_EQ(strip.GetWidth(), 234);
        EXPECT_EQ(strip.GetHeight(), 20);
        EXPECT_EQ((CSize{strip.GetColumns(), strip.GetRows()}), c.grid);
        EXPECT_EQ(strip.GetCellSize(), c.cell);
        EXPECT_EQ(strip.GetResourceName(), path);
    }
    CDIB strip(path, 78, 20);
    strip.SetCurrentCell(2, 0);
    // The returned value is the new column and row count, 1 by 1 here, and the current column that
    // was 2 goes back to 0.
    EXPECT_EQ(strip.SetCellSize(0, 0), (CSize{1, 1}));
    EXPECT_EQ(strip.GetCurrentColumn(), 0);
}

TEST(CDIB, DrawCopiesTheCurrentCellOnly) {
    TempFolder folder;
    CDIB strip(SaveStrip(folder, 234, 20), 100, 20);
    const CIColorRGBA background{1, 2, 3, 4};
    struct Case { int column; int x, y; };
    for (const Case& c : {Case{0, 0, 0}, Case{1, 5, 3}, Case{2, 0, 0}, Case{1, -10, -5}}) {
        SCOPED_TRACE(testing::Message() << "column " << c.column << " at " << c.x << "," << c.y);
        CIImageRGBA target(120, 30);
        target.Fill(background);
        strip.SetCurrentCell(c.column, 0);
        strip.Draw(target, c.x, c.y);
        // The last cell reaches beyond the picture: only its 34 columns are copied.
        const int cellWidth = c.column == 2 ? 34 : 100;
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 120; ++x) {
                // For column 1 drawn at (5, 3), target (5, 3) must hold strip pixel (100, 0) and
                // target (105, 3) the background, because sx = 100 reaches cellWidth. At (-10, -5)
                // the cell is clipped and target (0, 0) holds source (110, 5).
                const int sx = x - c.x, sy = y - c.y;
                const bool copied = sx >= 0 && sx < cellWidth && sy >= 0 && sy < 20;
                const CIColorRGBA expected = copied ? Strip(234, 20).GetPixel(c.column * 100 + sx, sy) : background;
                ASSERT_EQ(target.GetPixel(x, y), expected) << x << "," << y;
            }
    }
    // A cell outside the grid copies nothing.
    CIImageRGBA target(10, 10);
    target.Fill(background);
    // The grid is 3 x 1, so column 7 and row 3 both lie outside it.
    strip.SetCurrentCell(7, 3);
    strip.Draw(target, 0, 0);
    for (const CIColorRGBA& p : target.Pixels()) EXPECT_EQ(p, background);
}

TEST(CDIB, MissingOrBrokenPicturesLeaveAnEmptyStrip) {
    TempFolder folder;
    const std::string junk = folder.Write("junk.png", "not a picture");
    const char bytes[] = "\x89PNG\r\n\x1a\n broken";
    // Each of the five inputs is an empty path, a missing file, a file that is not a picture, a
    // byte buffer that fails to decode, or a null buffer of length 0. All of them give zero sizes
    // and a Draw that leaves the target as it was.
    for (const CDIB& strip : {CDIB("", 78, 20), CDIB(CString((folder / "missing.png").c_str()), 78, 20),
                              CDIB(CString(junk.c_str()), 78, 20), CDIB("built-in", bytes, sizeof bytes, 78, 20),
                              CDIB("built-in", nullptr, 0, 78, 20)}) {
        EXPECT_FALSE(strip.HasPicture());
        EXPECT_EQ(strip.GetWidth(), 0);
        EXPECT_EQ(strip.GetHeight(), 0);
        EXPECT_EQ(strip.GetColumns(), 0);
        EXPECT_EQ(strip.GetRows(), 0);
        CIImageRGBA target(4, 4);
        target.Fill({7, 7, 7, 7});
        strip.Draw(target, 0, 0);
        for (const CIColorRGBA& p : target.Pixels()) EXPECT_EQ(p, (CIColorRGBA{7, 7, 7, 7}));
    }
}

TEST(CDIB, PicturesBuiltIntoTheProgram) {
    TempFolder folder;
    const std::string png = ReadWholeFile(SaveStrip(folder, 30, 10).c_str());
    // The first argument becomes the resource name, and the PNG bytes read back from disk are
    // decoded from memory: a 30 x 10 picture with 10 x 10 cells gives 3 columns.
    CDIB strip("BTN_TEST", png.data(), png.size(), 10, 10);
    EXPECT_EQ(strip.GetResourceName(), "BTN_TEST");
    EXPECT_EQ(strip.GetColumns(), 3);
    strip.SetCurrentCell(1, 0);
    CIImageRGBA target(10, 10);
    strip.Draw(target, 0, 0);
    // Column 1 begins at source x 10, so target (3, 4) comes from source (13, 4).
    EXPECT_EQ(target.GetPixel(3, 4), Strip(30, 10).GetPixel(13, 4));
}

TEST(CDIB, BlankSurfaces) {
    // A blank surface is one cell of the given size filled with the colour. GetSurface gives write
    // access to the pixels, and Draw copies whatever was changed there.
    CDIB surface(5, 3, {10, 20, 30, 255});
    EXPECT_TRUE(surface.HasPicture());
    EXPECT_EQ((CSize{surface.GetColumns(), surface.GetRows()}), (CSize{1, 1}));
    EXPECT_EQ(surface.GetCellSize(), (CSize{5, 3}));
    for (const CIColorRGBA& p : surface.GetSurface().Pixels()) EXPECT_EQ(p, (CIColorRGBA{10, 20, 30, 255}));
    surface.GetSurface().SetPixel(4, 2, {1, 1, 1, 1});
    CIImageRGBA target(5, 3);
    surface.Draw(target, 0, 0);
    EXPECT_EQ(target.GetPixel(4, 2), (CIColorRGBA{1, 1, 1, 1}));

    // A zero or negative side, or a size as large as 100000 x 100000, gives a surface with no
    // picture.
    for (const CSize& size : {CSize{0, 5}, CSize{-3, 4}, CSize{100000, 100000}}) {
        CDIB none(size.cx, size.cy, CIColorRGBA{});
        EXPECT_FALSE(none.HasPicture()) << size.cx << "x" << size.cy;
    }
}

}  // namespace
