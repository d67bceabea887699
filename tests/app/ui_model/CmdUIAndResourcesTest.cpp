/*
 * Tests three app services. CGenericCmdUI records ask the receiver set with SetUpdateUIReceiver
 * about a command id and keep their defaults when nobody answers. Pictures embedded in the program
 * are read by name, and a loaded language pack can replace them. Tooltip texts are looked up by
 * command id. The update receiver and the language pack are global, so each test that sets one
 * puts it back before it ends.
 */
#include <gtest/gtest.h>

#include "app/StringTable.h"
#include "app/ui/model/CGenericCmdUI.h"
#include "app/ui/model/PngResources.h"
#include "app/ui/model/ToolTipText.h"
#include "tests/app/ZipWriter.h"
#include "tests/support/TempFolder.h"

namespace {

class CFakeFrame : public CUpdateUIReceiver {
public:
    // Notes every id it is asked about, but answers only for 33054, filling that record with
    // disabled, check 1 and a text; returning false leaves the record as it was.
    bool OnUpdateUIQuery(unsigned id, CGenericCmdUI& record) override {
        asked.push_back(id);
        if (id != 33054) return false;
        record.Enable(false);
        record.SetCheck(1);
        record.SetText("Arial");
        return true;
    }
    std::vector<unsigned> asked;
};

}  // namespace

TEST(GenericCmdUI, UnansweredRecordKeepsItsDefaults) {
    // With no receiver set, DoUpdate asks nobody and returns false.
    SetUpdateUIReceiver(nullptr);
    CGenericCmdUI record;
    record.SetId(33050);
    EXPECT_FALSE(record.DoUpdate());
    EXPECT_TRUE(record.IsEnabled());
    EXPECT_EQ(record.GetCheck(), CGenericCmdUI::kNoCheck);
    EXPECT_TRUE(record.GetText().IsEmpty());

    CFakeFrame frame;
    SetUpdateUIReceiver(&frame);
    EXPECT_FALSE(record.DoUpdate());  // asked, not answered
    EXPECT_TRUE(record.IsEnabled());
    EXPECT_EQ(frame.asked, std::vector<unsigned>{33050});
    // Reset so the local fake frame is not left registered once it goes out of scope.
    SetUpdateUIReceiver(nullptr);
}

TEST(GenericCmdUI, AnswerIsInTheRecordWhenDoUpdateReturns) {
    CFakeFrame frame;
    SetUpdateUIReceiver(&frame);
    CGenericCmdUI record;
    record.SetId(33054);
    EXPECT_TRUE(record.DoUpdate());
    EXPECT_FALSE(record.IsEnabled());
    EXPECT_EQ(record.GetCheck(), 1);
    EXPECT_EQ(record.GetText(), "Arial");
    SetUpdateUIReceiver(nullptr);
}

TEST(PngResources, EmbeddedPicturesDecodeFromMemory) {
    const struct {
        const char* name;
        int width, height;
    } pictures[] = {
        {"BTNS_MAIN_TOOLBAR", 588, 42},   {"btns_main_toolbar_sep", 24, 42}, {"BTNS_SMALL_TOOLBAR", 1015, 30},
        {"BTNS_SMALL_TOOLBAR_SEP", 6, 30}, {"BTN_SMALL_SAVE", 96, 22},        {"SPLASH", 520, 445},
        {"SPLASH_LEGACY", 500, 425},      {"ICON_APP_16", 16, 16},
    };
    // Each name must decode to a picture of exactly that size; the stream message names the
    // failing picture.
    for (const auto& p : pictures) {
        CIImageRGBA image;
        ASSERT_TRUE(LoadPngResource(p.name, image)) << p.name;
        EXPECT_EQ(image.GetSize(), (CSize{p.width, p.height})) << p.name;
    }
    CIImageRGBA splash;
    ASSERT_TRUE(LoadPngResource("SPLASH", splash));
    EXPECT_EQ(splash.GetPixel(0, 0).a, 0);  // its corners let the desktop through
    EXPECT_TRUE(splash.HasTransparency());
}

TEST(PngResources, MissingPictureFails) {
    CIImageRGBA image;
    EXPECT_FALSE(LoadPngResource("NO_SUCH_PICTURE", image));
    // FindPngResource hands back the stored bytes, or an empty string for an unknown name.
    EXPECT_TRUE(FindPngResource("NO_SUCH_PICTURE").empty());
    TempFolder folder;
    EXPECT_FALSE(WritePngResourceToFile("NO_SUCH_PICTURE", (folder / "x.png").c_str()));
}

TEST(PngResources, WritesTheStoredBytes) {
    TempFolder folder;
    const std::string path = folder / "toolbar.png";
    ASSERT_TRUE(WritePngResourceToFile("BTNS_MAIN_TOOLBAR", path.c_str()));
    EXPECT_EQ(ReadWholeFile(path), FindPngResource("BTNS_MAIN_TOOLBAR"));
    // A path inside folders that do not exist makes the write fail.
    EXPECT_FALSE(WritePngResourceToFile("BTNS_MAIN_TOOLBAR", (folder / "missing/dir/x.png").c_str()));
}

TEST(ToolTipText, CommandIdNamesTheText) {
    EXPECT_EQ(GetToolTipText(33050), "Open an existing project");
    // This id has no tooltip text, so the result is empty.
    EXPECT_TRUE(GetToolTipText(33251).IsEmpty());
}

TEST(PngResources, LanguagePackPictureTakesPrecedenceAndHugeOnesAreRefused) {
    TempFolder folder;
    std::string huge = FindPngResource("BTN_SMALL_SAVE");
    // The same picture claiming 100000 × 100000 pixels in its header.
    const unsigned char side[4] = {0x00, 0x01, 0x86, 0xA0};
    // In a PNG, bytes 16 to 19 and 20 to 23 hold the header's width and height, big-endian;
    // 0x000186A0 is 100000.
    huge.replace(16, 4, reinterpret_cast<const char*>(side), 4);
    huge.replace(20, 4, reinterpret_cast<const char*>(side), 4);
    // The pack's toolbar entry holds the small save picture, so a 96×22 result shows the pack won
    // over the built-in 588×42 one.
    const std::string pack = folder / "TarnwickResDe.twkres";
    ASSERT_TRUE(WriteZip(pack, {{"strings.txt", "14700\tOK\n"},
                                {"images/BTNS_MAIN_TOOLBAR", FindPngResource("BTN_SMALL_SAVE")},
                                {"images/SPLASH", huge}}));
    ASSERT_TRUE(LoadLanguagePack(pack.c_str()));
    CIImageRGBA image;
    EXPECT_TRUE(LoadPngResource("BTNS_MAIN_TOOLBAR", image));
    EXPECT_EQ(image.GetSize(), (CSize{96, 22}));
    // The pack's oversized splash is refused, and the load fails instead of falling back to the
    // built-in splash.
    EXPECT_FALSE(LoadPngResource("SPLASH", image));
    EXPECT_TRUE(LoadPngResource("SPLASH_LEGACY", image));  // not in the pack: the built-in one
    // Once the pack is unloaded, the built-in toolbar picture is read again.
    UnloadLanguagePack();
    EXPECT_TRUE(LoadPngResource("BTNS_MAIN_TOOLBAR", image));
    EXPECT_EQ(image.GetSize(), (CSize{588, 42}));
}
