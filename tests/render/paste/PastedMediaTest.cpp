// Pictures, Flash movies and table backgrounds pasted from a page on the disk: the files become
// resources of the project and the elements carry the editor's keys.
#include <gtest/gtest.h>

#include <filesystem>

#include "projectdb/NameUtilities.h"
#include "tests/render/paste/PasteFixture.h"

namespace {

// The base is the src folder, so "img/..." addresses resolve there. bad.gif fails the fixture's
// "PIC" reader, and photo.JPG measures 40 by 30.
class PastedMedia : public ::testing::Test {
protected:
    void SetUp() override
    {
        p.temp.Write("src/img/photo.JPG", "PIC 40 30");
        p.temp.Write("src/img/bg.gif", "PIC 8 8");
        p.temp.Write("src/img/bad.gif", "not a picture");
        p.temp.Write("src/img/movie.swf", "FWS");
        base = CString("file://" + p.temp.Path() + "/src/");
    }
    // The converted markup with each resource id written as {ID}.
    std::string Convert(const std::string& html)
    {
        // The base set in SetUp, or changed by a test, is passed to every conversion.
        std::string out = p.Convert(html, base);
        // Replaces each record's escaped id with "{ID}", searching again after each replacement,
        // so the expected strings do not depend on generated ids.
        for (int i = 0; i < p.folder->GetCount(); ++i) {
            std::string id = EscapeName(p.folder->GetChild(i)->GetId()).str();
            for (size_t at; (at = out.find(id)) != std::string::npos;)
                out.replace(at, id.size(), "{ID}");
        }
        return out;
    }
    // The temp folder's entries, used to see which files an import left on disk.
    std::string Files() const { return p.temp.ListEntries(); }

    PasteProject p;
    CString base;
};

TEST_F(PastedMedia, ImagesTakeTheirPresentationIntoKeys)
{
    struct Case {
        const char* html;
        const char* expected;
    };
    // Traced: vspace and hspace of 5 give margin:5px. A border without a colour takes #000000.
    // title fills alt, title and the text key. A given width or height replaces the file's size.
    // align=center adds nothing, while LEFT floats left with split margins. A border-top colour is
    // overridden by border-color navy, and the style becomes solid. An unreadable, missing or
    // wrongly named picture, or one without src, leaves only the text.
    const Case cases[] = {
        {"<img src=img/photo.JPG border=2 vspace=5 hspace=5>",
         "<img alt=\"\" title=\"\" width=\"40\" height=\"30\" style=\"margin:5px;border:F{#000000} 2px solid;\" "
         "name=\"border:F{#000000} 2px solid;src_GREText:;src_ResID:{ID};src_REFTYPE:reftypeRes;\" />"},
        {"<img src=img/photo.JPG style=\"border: 1px solid #FF0000\" title=Sun width=10 align=center>",
         "<img alt=\"Sun\" title=\"Sun\" width=\"10\" height=\"30\" style=\"border:F{#FF0000} 1px solid;\" "
         "name=\"border:F{#FF0000} 1px solid;src_GREText:Sun;src_ResID:{ID};src_REFTYPE:reftypeRes;\" />"},
        {"<img src=img/photo.JPG vspace=5 align=LEFT bordercolor=red border=1 id=i>",
         "<img alt=\"\" title=\"\" width=\"40\" height=\"30\" style=\"margin-right:0px;margin-left:0px;margin-bottom:5px;"
         "margin-top:5px;border:F{#FF0000} 1px solid;float:left;\" "
         "name=\"border:F{#FF0000} 1px solid;src_GREText:;src_ResID:{ID};src_REFTYPE:reftypeRes;\" />"},
        {"<img src=img/photo.JPG style=\"border-top:3px dotted #00ff00;border-color:navy;margin:0 1px\" height=7>",
         "<img alt=\"\" title=\"\" width=\"40\" height=\"7\" style=\"border:F{#000080} 3px solid;\" "
         "name=\"border:F{#000080} 3px solid;src_GREText:;src_ResID:{ID};src_REFTYPE:reftypeRes;\" />"},
        {"<p>a<img src=img/bad.gif>b<img src=img/missing.png>c<img src=img/photo.jpeg><img></p>", "<p>abc</p>"},
        {"<img name=\"src_REFTYPE:reftypeGRE;src_ResID:none;\" src=q.png class=k>",
         "<img name=\"src_REFTYPE:reftypeGRE;src_ResID:none;\" src=\"q.png\" class=\"k\" />"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Convert(c.html), c.expected) << c.html;
    }
}

TEST_F(PastedMedia, ImportedPictureRecordsAndFiles)
{
    // Three pictures: two share an address and one cannot be read.
    EXPECT_NE(Convert("<img src=img/photo.JPG alt=Sun><img src=img/photo.JPG><img src=img/bad.gif>"), "");
    // A relative address is entered under its joined form, so the second one is fetched again.
    ASSERT_EQ(p.folder->GetCount(), 2);
    auto* first = dynamic_cast<CCDBResImage*>(p.folder->GetChild(0));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetFilename(), "photo.JPG");
    EXPECT_EQ(first->GetName(), "Sun");
    EXPECT_EQ(first->GetToolTip(), "Sun");
    EXPECT_EQ(first->GetFormat(), CCDBResImage::kJpeg);
    EXPECT_EQ(first->m_width, 40);
    EXPECT_EQ(first->m_height, 30);
    // Taken from the first import as it is recorded.
    EXPECT_EQ(first->GetAuxInt(), 9);
    // The second import is numbered because the first took "photo.JPG"; without alt, it is named
    // after the stem.
    EXPECT_EQ(p.folder->GetChild(1)->GetFilename(), "photo1.JPG");
    EXPECT_EQ(p.folder->GetChild(1)->GetName(), "photo");
    // The unreadable picture left neither a record nor a file.
    EXPECT_EQ(Files().find("res/images/bad"), std::string::npos) << Files();

}

TEST_F(PastedMedia, WebPagesCannotPullLocalFiles)
{
    // A file address is refused when the page came from the web, and also when there is no base at
    // all; in both cases no record is made.
    base = "http://example.invalid/page/";
    std::string local = "file://" + p.temp.Path() + "/src/img/photo.JPG";
    EXPECT_EQ(Convert("<img src=\"" + local + "\">x"), "x");
    base = "";
    EXPECT_EQ(Convert("<img src=\"" + local + "\">x"), "x");
    EXPECT_EQ(p.folder->GetCount(), 0);
}

TEST_F(PastedMedia, EditorImagesAreReimportedOnlyWhenTheirResourceIsGone)
{
    CCDBResImage* kept = new CCDBResImage("kept", 3, "kept.jpg", 1);
    p.folder->AddChild(kept);
    std::string keptId = EscapeName(kept->GetId()).str();
    // The resource exists: the image keeps its markup apart from quoting, and no file is fetched.
    EXPECT_EQ(Convert("<img name=\"src_REFTYPE:reftypeRes;src_ResID:" + keptId + ";\" src=img/photo.JPG width=3>"),
              "<img name=\"src_REFTYPE:reftypeRes;src_ResID:{ID};\" src=\"img/photo.JPG\" width=\"3\" />");
    EXPECT_EQ(p.folder->GetCount(), 1);
    // The id names no record, so the picture is imported again from src and the key now carries
    // the new id.
    EXPECT_EQ(Convert("<img name=\"src_REFTYPE:reftypeRes;src_ResID:gone;\" src=img/photo.JPG width=3>"),
              "<img name=\"src_REFTYPE:reftypeRes;src_ResID:{ID};\" src=\"img/photo.JPG\" width=\"3\" />");
    EXPECT_EQ(p.folder->GetCount(), 2);
    // Unknown id and a missing file: the image is dropped and its text remains.
    EXPECT_EQ(Convert("<img name=\"src_REFTYPE:reftypeRes;src_ResID:gone;\" src=img/nothing.png>x"), "x");
}

TEST_F(PastedMedia, FlashMovies)
{
    const char* flash = "<object classid=\"clsid:d27cdb6e-ae6d-11cf-96b8-444553540000\" width=400 height=300 id=m "
                        "name=old><param name=movie value=\"img/movie.swf\"><param name=bgcolor value=white>"
                        "<param name=loop value=0><param name=Quality value=HIGH><param name=scale value=noborder>"
                        "<param name=salign value=LT><embed src=x></object>";
    // The parameters become keys: loop 0 gives false, HIGH becomes high, LT becomes lt, and white
    // becomes #FFFFFF, while menu and play default to true. id, the old name and embed go; the
    // class id is upper-cased and a codebase is added.
    EXPECT_EQ(Convert(flash),
              "<object name=\"src_flash_flashvars:;src_flash_menu:true;src_flash_play:true;src_flash_loop:false;"
              "src_flash_salign:lt;src_flash_scale:noborder;src_flash_align:;src_flash_wmode:;src_flash_quality:high;"
              "src_flash_bgcolor:F{#FFFFFF};src_ResID:{ID};\" width=\"400\" height=\"300\" "
              "classid=\"clsid:D27CDB6E-AE6D-11CF-96B8-444553540000\" "
              "codebase=\"http://download.macromedia.com/pub/shockwave/cabs/flash/swflash.cab#version=6,0,0,0\"></object>");
    ASSERT_EQ(p.folder->GetCount(), 1);
    EXPECT_EQ(p.folder->GetChild(0)->GetType(), CCDBResBase::kFlash);
    EXPECT_EQ(p.folder->GetChild(0)->GetFilename(), "movie.swf");

    // The editor's own movie, its resource present: only its parameters go.
    std::string id = EscapeName(p.folder->GetChild(0)->GetId()).str();
    // The record from the first conversion is present, so the params and embed are removed and no
    // new import happens.
    EXPECT_EQ(Convert("<object classid=\"clsid:D27CDB6E-AE6D-11CF-96B8-444553540000\" name=\"src_ResID:" + id +
                      ";\" width=1><param name=movie value=img/movie.swf><embed src=x></embed></object>"),
              "<object classid=\"clsid:D27CDB6E-AE6D-11CF-96B8-444553540000\" name=\"src_ResID:{ID};\" width=\"1\"></object>");
    // No movie, or one that cannot be had: gone with its content.
    EXPECT_EQ(Convert("<object classid=\"clsid:D27CDB6E-AE6D-11CF-96B8-444553540000\"><p>alt</p></object>x"), "x");
    EXPECT_EQ(Convert("<object classid=\"clsid:D27CDB6E-AE6D-11CF-96B8-444553540000\"><param name=movie "
                      "value=img/none.swf><p>alt</p></object>x"),
              "x");
    // Still one record: the later conversions added none.
    EXPECT_EQ(p.folder->GetCount(), 1);
}

TEST_F(PastedMedia, TablesAndCells)
{
    struct Case {
        const char* html;
        const char* expected;
    };
    // Traced: bgcolor with a hex value goes into the name key, but a bare colour name gives an
    // empty F{}, while a style background-color name becomes hex. The border width comes from the
    // attribute or the style, width and height move into style, and class is dropped. In cells,
    // align, valign and nowrap move into style, colspan 1 is dropped, auto width gives 0px and
    // 10em gives 10px. A table background attribute makes no record, and an editor table with a
    // missing resource is left alone.
    const Case cases[] = {
        {"<table width=100% border=1 bgcolor=#FFFFCC class=x><tr><td>x</td></tr></table>",
         "<table name=\"background-color:F{#FFFFCC};src_border:P{4} 1px solid;\" style=\"width:100%;\" cellpadding=\"0\" "
         "cellspacing=\"0\"><tr><td name=\"background-color:F{};\" style=\"\">x</td></tr></table>"},
        {"<table bgcolor=yellow cellpadding=2 height=50px style=\"border:thin 3px solid\"></table>",
         "<table name=\"background-color:F{};src_border:P{4} 3px solid;\" style=\"height:50px;\" cellpadding=\"2\" "
         "cellspacing=\"0\"></table>"},
        {"<table style=\"background-color:yellow;border-width:4\" background=img/bg.gif></table>",
         "<table name=\"background-color:F{#FFFF00};src_border:P{4} 4px solid;\" style=\"\" cellpadding=\"0\" "
         "cellspacing=\"0\"></table>"},
        {"<table><tr><td align=Center valign=top nowrap colspan=1 rowspan=3 width=auto>x</td></tr></table>",
         "<table name=\"background-color:F{};src_border:P{4} 0px solid;\" style=\"\" cellpadding=\"0\" cellspacing=\"0\">"
         "<tr><td name=\"background-color:F{};\" style=\"white-space:nowrap;vertical-align:top;text-align:center;"
         "width:0px;\" rowspan=\"3\">x</td></tr></table>"},
        {"<td colspan=3 style=\"background-image: url(img/BG.gif); background-position: left top; "
         "background-repeat: repeat-x\" width=10em>x</td>",
         "<td name=\"background-position:left top;background-repeat:repeat-x;src_ResID:{ID};src_REFTYPE:reftypeRes;"
         "background-color:F{};\" style=\"background-position:left top;width:10px;\" colspan=\"3\">x</td>"},
        {"<table name=\"src_REFTYPE:reftypeRes;src_ResID:gone;\" border=5 bgcolor=red></table>",
         "<table name=\"src_REFTYPE:reftypeRes;src_ResID:gone;\" border=\"5\" bgcolor=\"red\"></table>"},
    };
    // Written here, not in SetUp, because only the cell case's background image needs this file.
    p.temp.Write("src/img/BG.gif", "PIC 8 8");
    for (const Case& c : cases)
        EXPECT_EQ(Convert(c.html), c.expected) << c.html;
    // Only the cell background became a record.
    ASSERT_EQ(p.folder->GetCount(), 1);
    EXPECT_EQ(p.folder->GetChild(0)->GetFilename(), "BG.gif");
}

}  // namespace
