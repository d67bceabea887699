/*
 * Checks what PrepareForPage does to ordinary component members: field replacement in strings, a
 * member whose script fails, colours, single resources and resource folders. ResourceFixture
 * builds a project with a site colour, two resource folders and one generated-graphic style, plus
 * one document with a fixed and a site-linked colour, an icon and its own folder; Prepare wraps a
 * script as the layout's only component and prepares it for that document. The fixture's
 * FakeGreSource is installed as the image source while the fixture lives and puts the earlier
 * source back when it goes.
 */
#include <gtest/gtest.h>

#include "projectdb/CCDBGREStyle.h"
#include "projectdb/CCDBResBase.h"
#include "render/components/CREComponentScripts.h"
#include "render/components/CREPreHRE.h"
#include "tests/render/components/ComponentFixture.h"
#include "tests/render/components/FakeGreSource.h"

namespace {

using comptest::ComponentScript;
using comptest::Field;
using comptest::Int;
using comptest::Member;
using comptest::Str;
using comptest::Text;

// A project with a palette colour, a resource folder (an image with a thumbnail, a file) and a
// graphic style, and one document with its own colours, icon and resource folder.
struct ResourceFixture {
    CCDBProject project{"/tmp/tarnwick-prehre/"};
    CCDBDoc* document = new CCDBDoc("Page");
    CCDBResFolder* folder = new CCDBResFolder("Pictures", "pics");
    CCDBResFolder* docFolder = new CCDBResFolder("Downloads", "downloads");
    // Declared last, so it is destroyed first and restores the earlier image source before the
    // rest of the fixture goes.
    FakeGreSource gre;

    ResourceFixture() {
        project.m_root.AddChild(document);
        document->SetPrimaryIconId(CCDBProject::kNormalIconId);
        // The site colour {RED} is what the SITE colour case resolves to #FF0000.
        auto* red = new CCDBSiteColor("Red", "", 1, CIColorRGBA{255, 0, 0, 255});
        red->m_id = "{RED}";
        project.m_siteColors.emplace_back(red);
        document->SetPrimaryColor(CCDBColor(CIColorRGBA{0x11, 0x22, 0x33, 255}));
        // The secondary colour refers to {RED} yet stores 0x445566; the CONTENTSECONDARY case
        // expects the stored value, not red.
        document->SetSecondaryColor(CCDBColor(CCDBColor::kSiteColor, "{RED}", CIColorRGBA{0x44, 0x55, 0x66, 255}));

        // Its sizes and file size are the values the IMAGE member is expected to copy, and its
        // thumbnail flag gives it a thumbnail path under "tn".
        auto* logo = new CCDBResImage("Logo", CCDBResImage::kGif, "logo.gif", 1234);
        logo->SetId("{LOGO}");
        logo->SetDescription("The logo");
        logo->SetToolTip("Our logo");
        logo->m_width = 80;
        logo->m_height = 40;
        logo->m_hasThumbnail = true;
        logo->m_thumbWidth = 8;
        logo->m_thumbHeight = 4;
        folder->AddChild(logo);
        auto* file = new CCDBResBase("Price list", CCDBResBase::kFile, "prices.pdf", 777);
        file->SetId("{PDF}");
        folder->AddChild(file);
        folder->SetId("{PICS}");
        project.m_resFolders.emplace_back(folder);
        docFolder->SetId("{DOWNLOADS}");
        docFolder->AddChild(new CCDBResBase("Manual", CCDBResBase::kFile, "manual.pdf", 5));
        project.m_resFolders.emplace_back(docFolder);
        // The document's own folder, listed by the CONTENTRELATED folder case whatever ID that
        // case gives.
        document->SetResourceFolderId("{DOWNLOADS}");

        // The project's only style, so "Heading" resolves and "No such style" does not.
        project.m_greStyles.emplace_back(new CCDBGREStyle("Heading"));
    }

    // Prepares a one-component layout and hands back its component.
    std::unique_ptr<CCDBPageTemplate> Prepare(ComponentScript& script) {
        auto layout = comptest::LayoutOf({script.Build("Comp1_Test").release()});
        EXPECT_TRUE(CREPreHRE().PrepareForPage(&project, document, layout.get()));
        return layout;
    }
};

CZClass* ObjectOf(const CCDBPageTemplate& layout, const char* member) {
    return layout.GetComponent(0)->FindVariable(member)->m_object;
}

// String members have their fields replaced unless marked EnumsFixed, and other kinds keep their
// values. A null project, document or layout makes PrepareForPage return false.
TEST(PrepareForPage, ReplacesFieldsInTextsExceptFixedChoices) {
    ResourceFixture f;
    ComponentScript script("Test");
    script.Add(Member("Title", Str("<{Document Title}>")));
    script.Add(Member("Choice", Str("{Document Title}"), {{"EnumsFixed", CZValue(true)}}));
    script.Add(Member("Count", Int(3)));
    auto layout = f.Prepare(script);
    EXPECT_EQ(layout->GetComponent(0)->FindVariable("Title")->m_text, "<Page>");
    EXPECT_EQ(layout->GetComponent(0)->FindVariable("Choice")->m_text, "{Document Title}");
    EXPECT_EQ(layout->GetComponent(0)->FindVariable("Count")->m_intValue, 3);

    EXPECT_FALSE(CREPreHRE().PrepareForPage(nullptr, f.document, layout.get()));
    EXPECT_FALSE(CREPreHRE().PrepareForPage(&f.project, nullptr, layout.get()));
    EXPECT_FALSE(CREPreHRE().PrepareForPage(&f.project, f.document, nullptr));
}

// Giving EnumsFixed a text instead of a flag raises one reported error that leaves Broken
// unreplaced, while After, added later, is still replaced.
TEST(PrepareForPage, AScriptErrorInOneMemberLeavesItAndStillBuildsThePageData) {
    ResourceFixture f;
    ComponentScript script("Test");
    const CZValue onClient(true);
    script.Add(Member("Broken", Str("{Document Title}"), {{"EnumsFixed", CZValue("not a flag")}, {"UseOnClient", onClient}}));
    script.Add(Member("After", Str("{Document Title}"), {{"UseOnClient", onClient}}));
    // Created before Prepare so it records the messages the preparation reports.
    MessageRecorder messages;
    auto layout = f.Prepare(script);
    const CCDBComp* component = layout->GetComponent(0);
    EXPECT_EQ(component->FindVariable("Broken")->m_text, "{Document Title}");
    EXPECT_EQ(component->FindVariable("After")->m_text, "Page");
    ASSERT_EQ(messages.m_texts.size(), 1u);
    // rfind at position 0 can only match at the start, so this checks that the message begins with
    // the error prefix.
    EXPECT_EQ(messages.m_texts[0].rfind("Error (61) ", 0), 0u) << messages.m_texts[0];

    CString data;
    CREComponentScripts::RenderComponentData(data, component);
    // Both UseOnClient members reach the client data, Broken with its raw text and After with the
    // replaced one.
    EXPECT_NE(data.str().find("strData += \"216{Document Title}14Page\";"), std::string::npos) << data.str();
}

// A site colour that exists, or the document's primary or secondary colour, becomes FIXED with its
// hex value and no RefID; a missing site colour is left as it was, and NONE loses the seeded hex
// value.
TEST(ResolveColor, TakesSiteAndDocumentColoursAsFixedValues) {
    const struct {
        const char* type;
        const char* ref;
        const char* expectedType;
        const char* expectedHex;
        const char* expectedRef;
    } cases[] = {
        {"SITE", "{RED}", "FIXED", "#FF0000", ""},
        {"SITE", "{DELETED}", "SITE", "", "{DELETED}"},
        {"CONTENTPRIMARY", "", "FIXED", "#112233", ""},
        // The stored value of the document's colour, whatever it refers to.
        {"CONTENTSECONDARY", "", "FIXED", "#445566", ""},
        {"FIXED", "", "FIXED", "#ABCDEF", ""},
        {"NONE", "", "NONE", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.ref);
        // A fresh fixture per case, so each preparation starts from the same colours.
        ResourceFixture f;
        ComponentScript script("Test");
        script.AddColorClass();
        CZClass* color = script.AddObject("Color", "color");
        Field(color, "Type").m_text = c.type;
        Field(color, "RefID").m_text = c.ref;
        Field(color, "HexValue").m_text = "#ABCDEF";
        auto layout = f.Prepare(script);
        const CZClass* result = ObjectOf(*layout, "Color");
        EXPECT_EQ(Text(result, "Type"), c.expectedType);
        EXPECT_EQ(Text(result, "HexValue"), c.expectedHex);
        EXPECT_EQ(Text(result, "RefID"), c.expectedRef);
    }
}

// Every member is seeded with Filename "as stored", so a member left alone shows it, with Filesize
// 0. IMAGE finds "{logo}" despite the id "{LOGO}", the icon type reads the project's normal icon,
// and GRE expands its text before asking the source; the missing style, the FILE and the missing
// image stay untouched.
TEST(ResolveResource, FillsImagesIconsAndGeneratedGraphicsAndLeavesOtherKinds) {
    ResourceFixture f;
    ComponentScript script("Test");
    script.AddResourceClass();
    // This local Member shadows comptest::Member for the rest of the test.
    struct Member {
        const char* name;
        const char* type;
        const char* id;
    };
    const Member members[] = {
        {"Image", "IMAGE", "{logo}"},      {"Icon", "CONTENTICONNORMAL", ""}, {"Gre", "GRE", ""},
        {"MissingGre", "GRE", ""},         {"File", "FILE", "{PDF}"},         {"MissingImage", "IMAGE", "{GONE}"},
    };
    for (const auto& m : members) {
        CZClass* object = script.AddObject(m.name, "resource");
        Field(object, "Type").m_text = m.type;
        Field(object, "ID").m_text = m.id;
        Field(object, "Filename").m_text = "as stored";
    }
    // The GRE settings go on objects already added to the main class, reached by member name.
    Field(script.Main().m_members.m_vars.GetValue("Gre")->m_object, "GREID").m_text = "Heading";
    Field(script.Main().m_members.m_vars.GetValue("Gre")->m_object, "GREText").m_text = "{Document Title}!";
    Field(script.Main().m_members.m_vars.GetValue("MissingGre")->m_object, "GREID").m_text = "No such style";
    auto layout = f.Prepare(script);

    const CZClass* image = ObjectOf(*layout, "Image");
    EXPECT_EQ(Text(image, "Type"), "IMAGE");
    EXPECT_EQ(Text(image, "Filename"), "res/pics/logo.gif");
    // The thumbnail goes under "tn" as a PNG although the image is a GIF.
    EXPECT_EQ(Text(image, "FilenameThumb"), "res/pics/tn/logo.png");
    EXPECT_EQ(Text(image, "Name"), "Logo");
    EXPECT_EQ(Text(image, "Description"), "The logo");
    EXPECT_EQ(Text(image, "Alt"), "Our logo");
    EXPECT_EQ(Field(image, "Width").m_intValue, 80);
    EXPECT_EQ(Field(image, "Height").m_intValue, 40);
    EXPECT_EQ(Field(image, "WidthThumb").m_intValue, 8);
    EXPECT_EQ(Field(image, "HeightThumb").m_intValue, 4);
    EXPECT_EQ(Field(image, "Filesize").m_intValue, 1234);

    const CZClass* icon = ObjectOf(*layout, "Icon");
    EXPECT_EQ(Text(icon, "Filename"), "res/default/contenticonnormal.png");
    EXPECT_EQ(Field(icon, "Width").m_intValue, f.project.GetNormalIcon().m_width);

    const CZClass* gre = ObjectOf(*layout, "Gre");
    EXPECT_EQ(Text(gre, "Filename"), "gre/greHeading.png");
    EXPECT_EQ(Text(gre, "Name"), "Page!");
    EXPECT_EQ(Text(gre, "Alt"), "Page!");
    // 10 pixels per character of "Page!", which has 5.
    EXPECT_EQ(Field(gre, "Width").m_intValue, 50);
    EXPECT_EQ(Field(gre, "Filesize").m_intValue, 500);
    // One call only: the source is not asked for the missing style.
    EXPECT_EQ(f.gre.m_calls, 1);

    for (const char* untouched : {"MissingGre", "File", "MissingImage"}) {
        EXPECT_EQ(Text(ObjectOf(*layout, untouched), "Filename"), "as stored") << untouched;
        EXPECT_EQ(Field(ObjectOf(*layout, untouched), "Filesize").m_intValue, 0) << untouched;
    }
}

// FIXED lists the named folder's files in order, CONTENTRELATED ignores ID and lists the
// document's folder, and a missing folder or NONE gives no children.
TEST(ResolveResourceFolder, ListsTheFolderOrTheDocumentsFolder) {
    const struct {
        const char* type;
        const char* id;
        std::vector<std::string> files;
    } cases[] = {
        {"FIXED", "{PICS}", {"res/pics/logo.gif", "res/pics/prices.pdf"}},
        {"CONTENTRELATED", "{PICS}", {"res/downloads/manual.pdf"}},
        {"FIXED", "{GONE}", {}},
        {"NONE", "{PICS}", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.id);
        ResourceFixture f;
        ComponentScript script("Test");
        script.AddResourceClass();
        script.AddFolderClass();
        CZClass* folder = script.AddObject("Folder", "resourcefolder");
        Field(folder, "Type").m_text = c.type;
        Field(folder, "ID").m_text = c.id;
        auto layout = f.Prepare(script);
        const CZValue& children = Field(ObjectOf(*layout, "Folder"), "Children");
        std::vector<std::string> files;
        for (int i = 0; i < children.GetArraySize(); ++i)
            files.push_back(Text(children.GetArrayItem(i)->m_value->m_object, "Filename"));
        EXPECT_EQ(files, c.files);
        if (std::string(c.id) == "{PICS}" && std::string(c.type) == "FIXED") {
            // Listed entries carry the image data but Type "NULL" and no ID, and a plain file gets
            // no thumbnail.
            const CZClass* logo = children.GetArrayItem(0)->m_value->m_object;
            EXPECT_EQ(Text(logo, "Alt"), "Our logo");
            EXPECT_EQ(Text(logo, "FilenameThumb"), "res/pics/tn/logo.png");
            EXPECT_EQ(Field(logo, "HeightThumb").m_intValue, 4);
            EXPECT_EQ(Text(logo, "Type"), "NULL");
            EXPECT_EQ(Text(logo, "ID"), "");
            const CZClass* pdf = children.GetArrayItem(1)->m_value->m_object;
            EXPECT_EQ(Field(pdf, "Filesize").m_intValue, 777);
            EXPECT_EQ(Text(pdf, "FilenameThumb"), "");
        }
    }
}

}  // namespace
