/*
 * Builds a fixed sample project on disk for page rendering tests and holds the process-wide hooks
 * steady while it is built. DeterministicRun resets the GUID counter and installs a constant
 * clock, the counting GUID source and a fixed random seed, so a project built while one is alive
 * gets the same ids and times on every run. BuildGoldenProject writes the resource files under the
 * given folder, then adds a site colour, styles, a picture style, three layouts and four
 * documents, each later step using ids made by an earlier one. Components come either from
 * ComponentSpec scripts or from the program's component files.
 */
#include "tests/render/page/GoldenSite.h"

#include <filesystem>
#include <fstream>

#include "imaging/ImageFiles.h"
#include "imaging/ImageRGBA.h"
#include "platform/Clock.h"
#include "projectdb/CCDBProject.h"
#include "projectdb/CCDBSiteColor.h"
#include "projectdb/ComponentFile.h"
#include "script/CZRandom.h"
#include "tests/render/page/PageFixture.h"

namespace golden {

namespace {

using pagetest::ComponentSpec;
using pagetest::MakeComponentScript;
using pagetest::Writes;

// While a DeterministicRun is alive, every clock read returns this value, so times written into
// the output do not vary.
constexpr int64_t kFixedNow = 1700000000;  // 2023-11-14 22:13:20 UTC

// Counter behind CountingGuid; the DeterministicRun constructor sets it back to zero.
uint8_t g_nextGuid = 0;

// Each GUID is all zeros except bytes 6 and 8, which are fixed, and byte 15, which counts: the
// first after a reset ends in 1, the second in 2. Because the counter is a uint8_t it wraps after
// 255, so the 257th GUID repeats the first.
GuidBytes CountingGuid()
{
    GuidBytes bytes{};
    bytes[15] = ++g_nextGuid;
    bytes[6] = 0x40;
    bytes[8] = 0x80;
    return bytes;
}

// The script is built from the spec before the component is added; the layout then takes ownership
// of the new component and returns the pointer it stores.
CCDBComp* AddComponent(CCDBPageTemplate& layout, const ComponentSpec& spec)
{
    auto* component = new CCDBComp();
    component->SetScript(MakeComponentScript(spec));
    return layout.AddComponent(component);
}

// A menu with client data of every kind, all five script entries, and a call to the host.
ComponentSpec MenuSpec()
{
    ComponentSpec menu;
    menu.className = "Menu";
    menu.typeName = "Navigation menu";
    // Members cover each value kind at awkward points. There is a string with a non-ASCII byte,
    // quotes, a backslash and a newline, and the smallest int, written as a subtraction since
    // 2147483648 does not fit in int. A float with no exact binary value, an object and an array
    // of MenuItem follow, and Private is the only member with the flag false.
    menu.members = {
        {"Caption", zt::StrValue("Caf\xE9 \"menu\"\\\n"), true},
        {"Count", zt::IntValue(-2147483647 - 1), true},
        {"Ratio", zt::FloatValue(0.1f), true},
        {"Open", zt::BoolValue(true), true},
        {"Target", zt::ObjectValue("MenuItem"), true},
        {"Items", zt::ArrayValue(CZValue::kObject, "MenuItem"), true},
        {"Private", zt::StrValue("not on the client"), false},
    };
    // RenderBody writes the title placeholder through the host's field replacement, then the
    // number variable. RenderClassFuncs defines Start to store the result of Show, which returns
    // Open, in Running.
    menu.entries = {
        {"RenderBody", zt::Block({zt::Write(zt::Str("<ul><li>")),
                                  zt::Write(zt::Call("CdbFieldsReplaceInText", {zt::Str("{Document Title}")})),
                                  zt::Write(zt::Str(" #")), zt::Write(zt::Var("number")),
                                  zt::Write(zt::Str("</li></ul>"))})},
        Writes("RenderHead", "<meta name=\"menu\" content=\"1\" />\r\n"),
        // The page's object of this component is named after it.
        {"RenderJSOnLoad", zt::Block({zt::Write(zt::Var("text")), zt::Write(zt::Str(".Start();"))})},
        {"RenderJSOnUnload", zt::Block({zt::Write(zt::Var("text")), zt::Write(zt::Str(".Stop();"))})},
        Writes("RenderClassFuncs", "\tthis.Show = function() { return this.Open; };\r\n"
                                   "\tthis.Start = function() { this.Running = this.Show(); };\r\n"
                                   "\tthis.Stop = function() { this.Running = false; };"),
    };
    return menu;
}

// Gives the script the MenuItem class that the Target and Items members name, with one string
// member, Label. Both layouts call it right after adding a menu.
void AddMenuItemClass(CCDBComp* menu)
{
    auto* item = new CZClass(CZClass::kOrdinary, "MenuItem", CZAttrClass());
    item->m_members.m_vars.AddVar(pagetest::Member({"Label", zt::StrValue(""), true}));
    menu->GetScript()->m_classes.emplace_back(item);
}

// A site colour reference and a text with a field placeholder, which the property preparation
// resolves for each page before the scripts run.
void AddPreparedMembers(CCDBComp* menu, const CString& siteColorId)
{
    CZScript* script = menu->GetScript();
    // The color class holds three string fields, all starting empty.
    auto* color = new CZClass(CZClass::kOrdinary, "color", CZAttrClass());
    for (const char* field : {"Type", "RefID", "HexValue"})
        color->m_members.m_vars.AddVar(pagetest::Member({field, zt::StrValue(""), true}));
    script->m_classes.emplace_back(color);

    CZVarList& members = menu->GetMainClass()->m_members.m_vars;
    members.AddVar(pagetest::Member({"Greeting", zt::StrValue("Hello {Document Title}"), true}));
    CZVar* link = pagetest::Member({"LinkColor", zt::ObjectValue("color"), true});
    members.AddVar(link);
    // LinkColor gets a new color object on the script heap. Only Type and RefID are set, so
    // HexValue stays empty.
    script->HeapAssign(*link->m_value, script->NewObject("color", true));
    CZVarList& fields = link->m_value->GetObject()->m_members.m_vars;
    fields.SetValue("Type", CZValue("SITE"));
    fields.SetValue("RefID", CZValue(siteColorId));
}

// The text insert component writes only the [sys_doctext_insert] marker, the same marker the
// search layout puts straight into its markup.
ComponentSpec TextSpec()
{
    ComponentSpec text;
    text.className = "DocText";
    text.typeName = "Document text";
    text.textInsert = true;
    text.entries = {Writes("RenderBody", "[sys_doctext_insert]")};
    return text;
}

// Hidden, centred, and asking for a text style's CSS through the host.
ComponentSpec NoteSpec()
{
    ComponentSpec note;
    note.className = "Note";
    note.typeName = "Note";
    // The body asks the host for the color attribute of style hl, which AddStyles gives the
    // document's primary text colour. It ends with a server-script directive written as plain
    // text.
    note.entries = {{"RenderBody", zt::Block({zt::Write(zt::Str("colour ")),
                                              zt::Write(zt::Call("CdbStyleGetAttribute", {zt::Str("hl"), zt::Str("color")})),
                                              zt::Write(zt::Str(" <%@ language=\"javascript\"%>"))})}};
    return note;
}

// Flagged as a search result component; its body is only an empty results div.
ComponentSpec SearchSpec()
{
    ComponentSpec search;
    search.className = "SearchResult";
    search.typeName = "Search result";
    search.searchResult = true;
    search.entries = {Writes("RenderBody", "<div id=\"results\"></div>")};
    return search;
}

// A component of the program's own set, as its component file holds it.
CCDBComp* AddSetComponent(CCDBPageTemplate& layout, const char* mainClass)
{
    std::unique_ptr<CCDBComp> component =
        LoadComponentFile(CString(TARNWICK_SOURCE_DIR "/system/components/") + mainClass + ".vcomp");
    EXPECT_NE(component, nullptr) << mainClass << ": the build makes the component files";
    return component ? layout.AddComponent(component.release()) : nullptr;
}

// A layout of the program's menu and search components: a row of the top documents, a search box
// that leads to the page itself, its document text and the search results.
CCDBPageTemplate* AddSetLayout(CCDBProject& project)
{
    auto owned = std::make_unique<CCDBPageTemplate>(CString("Site"));
    CCDBPageTemplate& layout = *owned;
    project.m_layouts.push_back(std::move(owned));
    CString markup;
    for (const char* mainClass : {"MenuHorizontal", "SearchBox", "DocumentText", "SearchResult"})
        if (const CCDBComp* component = AddSetComponent(layout, mainClass))
            markup += "<div id=\"" + component->m_name + "\"></div>\r\n";
    layout.m_markup = markup;
    return &layout;
}

// Every component whose Target variable holds an object is aimed at the document as a fixed link;
// components without Target, or with no object in it, are skipped. It needs the document id, so it
// runs only after that document exists.
void AimSearchBox(CCDBPageTemplate& layout, const CString& documentId)
{
    for (const auto& component : layout.m_components) {
        const CZValue* target = component->FindVariable("Target");
        if (!target || !target->GetObject())
            continue;
        CZVarList& fields = target->GetObject()->m_members.m_vars;
        fields.SetValue("Type", CZValue("FIXED"));
        fields.SetValue("ContentID", CZValue(documentId));
    }
}

void AddStyles(CCDBProject& project)
{
    // Normal is a plain style in Verdana at 10 pt, the size set on all four sides. Hl is a class
    // style with font weight 1 and the document's primary colour as its text colour.
    auto normal = std::make_unique<CCDBStyle>(CString("normal"), CString("Normal"));
    normal->m_fontFamily = "Verdana,sans-serif";
    normal->m_fontSize.m_top = normal->m_fontSize.m_bottom = normal->m_fontSize.m_left = normal->m_fontSize.m_right = 10;
    normal->m_fontSize.m_unit = CCDBStyleSize::kPt;
    project.m_styleLib.m_styles.push_back(std::move(normal));

    auto highlight = std::make_unique<CCDBStyle>(CString("hl"), CString("Highlight"), CCDBStyle::kClass);
    highlight->m_textColor.m_kind = CCDBColor::kDocPrimary;
    highlight->m_fontWeight = 1;
    project.m_styleLib.m_styles.push_back(std::move(highlight));
}

// Writes a 4 by 3 picture whose red rises by 60 per column and green by 80 per row, so the
// top-left pixel is (0, 0, 200) and the bottom-right (180, 160, 200). The logo's size is read from
// the file, so the PNG must be written first. The movie file holds three bytes, matching the size
// 3 it is registered with. The flash id goes out through flashId and the logo id is returned.
CString WriteResourceFiles(CCDBProject& project, const std::string& folder, CString& flashId)
{
    auto images = std::make_unique<CCDBResFolder>(CString("Images"), CString("images"));
    CIImageRGBA picture(4, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            picture.SetPixel(x, y, CIColorRGBA{static_cast<uint8_t>(60 * x), static_cast<uint8_t>(80 * y), 200, 255});
    std::filesystem::create_directories(folder + "/site/res/images");
    const CString logoPath = CString((folder + "/site/res/images/logo.png").c_str());
    WritePngRgba(logoPath, picture);
    auto* logo = new CCDBResImage(CString("Logo"), CCDBResImage::kPng, CString("logo.png"),
                                  static_cast<int32_t>(std::filesystem::file_size(logoPath.str())));
    logo->m_width = 4;
    logo->m_height = 3;
    logo->SetToolTip("Our logo");
    images->AddChild(logo);

    auto* movie = new CCDBResBase(CString("Intro"), CCDBResBase::kFlash, CString("intro.swf"), 3);
    std::ofstream(folder + "/site/res/images/intro.swf", std::ios::binary) << "FWS";
    images->AddChild(movie);
    flashId = movie->GetId();
    const CString logoId = logo->GetId();
    project.m_resFolders.push_back(std::move(images));
    return logoId;
}

}  // namespace

// Resetting the counter here makes every run start its GUIDs at 1 again, whatever ran before.
DeterministicRun::DeterministicRun()
{
    g_nextGuid = 0;
    platform_clock::SetClockForTesting([] { return kFixedNow; });
    platform_clock::SetGuidSourceForTesting(CountingGuid);
    zrandom::Seed(2006);
}

// Passing nullptr removes the test clock and GUID source; the random seed is left as it is.
DeterministicRun::~DeterministicRun()
{
    platform_clock::SetClockForTesting(nullptr);
    platform_clock::SetGuidSourceForTesting(nullptr);
}

// Order matters here. The site colour must exist before the picture style and layout copy its id.
// The resource files must be written before the markup embeds logoId and flashId. The About page,
// partner link and Find page must exist before their ids go into Home's text and the search box.
std::unique_ptr<CCDBProject> BuildGoldenProject(const std::string& folder)
{
    auto project = std::make_unique<CCDBProject>(CString(folder.c_str()));
    CCDBProject& p = *project;
    p.SetFileName("golden.twk");
    p.m_name = "Golden";
    p.m_description = "A site with \"every\" feature";
    p.m_keywords = {"golden", "site"};
    p.m_settings.m_pageTitleFormat = "{Document Title} - {Project Name}";
    p.m_settings.m_indexingHint = CCDBProjectSettings::kIndexStartPage;
    p.m_siteColors.push_back(std::make_unique<CCDBSiteColor>(CString("Brand"), CString("B"), 1, CIColorRGBA{0x33, 0x66, 0x99, 255}));
    AddStyles(p);
    CString flashId;
    const CString logoId = WriteResourceFiles(p, folder, flashId);

    // The picture style Heading, 160 by 32, puts the document's primary text colour on the site
    // colour; Home's pictures and one of its divs refer to it by that name.
    auto heading = std::make_unique<CCDBGREStyle>(CString("Heading"), CSize{160, 32});
    heading->m_backColor.m_kind = CCDBColor::kSiteColor;
    heading->m_backColor.m_ref = p.m_siteColors[0]->m_id;
    heading->m_textColor.m_kind = CCDBColor::kDocPrimary;
    heading->m_textRun = CITextRun("Heading");
    // A face the test machines install, so the pictures do not depend on font substitution.
    heading->m_textRun.m_font.SetFaceName("DejaVu Sans");
    p.m_greStyles.push_back(std::move(heading));

    auto mainLayout = std::make_unique<CCDBPageTemplate>(CString("Main"));
    CCDBPageTemplate& main = *mainLayout;
    // Main's links use the site colour without a hover underline. The menu is centred and the note
    // hidden through their main class variables.
    main.m_linkColor.m_kind = CCDBColor::kSiteColor;
    main.m_linkColor.m_ref = p.m_siteColors[0]->m_id;
    main.m_hoverLinkUnderline = false;
    main.m_fullHeight = true;
    CCDBComp* menu = AddComponent(main, MenuSpec());
    AddMenuItemClass(menu);
    AddPreparedMembers(menu, p.m_siteColors[0]->m_id);
    menu->GetMainClass()->m_members.m_vars.SetValue("Alignment", CZValue("Center"));
    AddComponent(main, TextSpec());
    CCDBComp* note = AddComponent(main, NoteSpec());
    note->GetMainClass()->m_members.m_vars.SetValue("Visible", CZValue(false));
    // The menu div holds stale content that component rendering replaces. The other blocks carry
    // border keys, a default border beside an inline style, an expanded overflow and a paragraph
    // with the project name placeholder.
    main.m_markup =
        "<table name=\"src_border:P{0} 1 solid;\" width=\"100%\"><tr>"
        "<td name=\"src_REFTYPE:reftypeRes;src_ResID:" + logoId + ";background-repeat:no-repeat;\" valign=\"top\">"
        "<div id=\"Comp1_Menu\">stale</div></td>"
        "<td><div id=\"Comp2_DocText\"></div></td></tr></table>"
        "<div id=\"Comp3_Note\"></div>"
        "<div name=\"src_border_top:P{0} 2px solid;src_border_bottom:F{#000000} 1px dotted;\">Framed</div>"
        "<div name=\"src_border_default:true;src_border_left:P{0} 1px solid;\" style=\"border:1px solid red\">Plain</div>"
        "<div name=\"src_overflow_expanded:true;\" style=\"height:40px;width:100%\">Tall</div>"
        "<p>\xA9 {Project Name}</p>";
    p.m_layouts.push_back(std::move(mainLayout));

    // In the search layout the result component is Comp1 and the menu Comp2, yet the markup places
    // the menu first. The document text comes from the marker itself, not from a component.
    auto searchLayout = std::make_unique<CCDBPageTemplate>(CString("Search"));
    AddComponent(*searchLayout, SearchSpec());
    AddComponent(*searchLayout, MenuSpec());
    AddMenuItemClass(searchLayout->m_components.back().get());
    searchLayout->m_markup = "<div id=\"Comp2_Menu\"></div><div id=\"Comp1_SearchResult\"></div>[sys_doctext_insert]";
    const CString searchLayoutId = searchLayout->m_id;
    p.m_layouts.push_back(std::move(searchLayout));

    // Home is the start page, with its own primary colour and a description containing angle
    // brackets.
    auto* home = new CCDBDoc("Home");
    home->SetFilename("index.htm");
    home->SetLayoutId(main.m_id);
    home->SetDescription("The <first> page");
    home->AddKeyword("welcome");
    home->SetAuthor("Ann");
    home->SetPrimaryColor(CCDBColor(CIColorRGBA{0xAA, 0x22, 0x11, 255}));
    home->m_text = "Welcome Caf\xE9 coloured";
    p.m_root.AddChild(home);
    p.SetStartPage(home);

    auto partner = std::make_unique<CCDBExtUrl>(CString("Partner"), CString("https://partner.example/"));
    const CString linkId = partner->m_id;
    p.m_extUrls.push_back(std::move(partner));

    // A group named More holds About and Search, while Find sits at the root beside Home.
    auto* group = p.m_root.AddChild(new CCDBBase("More", CCDBBase::kGroup));
    auto* about = new CCDBDoc("About us");
    about->SetFilename("about.htm");
    about->SetLayoutId(main.m_id);
    // About has an anchor named top, the target of Home's fixed link, a styled paragraph and a
    // previous-page link set to loop.
    about->m_html = "<a name=\"top\"></a><p class=\"normal\">About <span class=\"hl\">us</span></p>"
                    "<p><a name=\"src_action_type:prev;src_action_loopnextprev:true;\" href=\"x\">Back</a></p>";
    about->m_text = "About us";
    group->AddChild(about);

    auto* search = new CCDBDoc("Search");
    search->SetFilename("search.htm");
    search->SetLayoutId(searchLayoutId);
    search->m_text = "Search the site";
    group->AddChild(search);

    // The set layout is built from the program's own component files, and Find's search box is
    // aimed back at Find.
    CCDBPageTemplate* setLayout = AddSetLayout(p);
    auto* find = new CCDBDoc("Find");
    find->SetFilename("find.htm");
    find->SetLayoutId(setLayout->m_id);
    find->SetDescription("Search & find");
    find->m_html = "<p>Find pages</p>";
    find->m_text = "Find pages";
    p.m_root.AddChild(find);
    AimSearchBox(*setLayout, find->GetId());

    // Home's text holds one of each key: a resource picture, a Heading picture with a title
    // placeholder and both content icons. The links are fixed with an anchor, ext with an encoded
    // address and window options, res, next, extref with default size and position, and a fixed
    // link to content gone that removes the link. Coloured, bordered and picture-backed blocks, a
    // dashed table, a flash object and a code bookmark follow.
    home->m_html =
        "<p class=\"h1\">Welcome to {Project Name}</p>"
        "<p>Caf\xE9 <span name=\"src_fieldcode:{Document Title}\">{Document Title}</span> &amp; more</p>"
        "<p><img name=\"src_REFTYPE:reftypeRes;src_ResID:" + logoId + ";src_GREText:Logo text;\" src=\"old.png\" /></p>"
        "<p><img name=\"src_REFTYPE:reftypeGRE;src_GREID:Heading;src_GREText:Hello {Document Title};\" src=\"x.png\" /></p>"
        "<p><img name=\"src_REFTYPE:reftypeContentIconSmall;\" src=\"x.png\" />"
        "<img name=\"src_REFTYPE:reftypeContentIconNormal;\" src=\"x.png\" /></p>"
        "<p><a name=\"src_action_type:fixed;src_action_contentid:" + about->GetId() + ";src_action_anchor:top;\" href=\"#\">About</a> "
        "<a name=\"src_action_type:ext;src_action_ext:http%3A%2F%2Fexample%2Ecom%2F;src_win_new:true;src_win_name:ext;"
        "src_win_width:400;src_win_height:300;src_win_toolbar:false;\" href=\"x\">Out</a> "
        "<a name=\"src_action_type:res;src_action_resid:" + logoId + ";\" href=\"x\">Logo</a> "
        "<a name=\"src_action_type:next;\" href=\"x\">Next</a> "
        "<a name=\"src_action_type:extref;src_action_extrefid:" + linkId + ";src_win_new:true;src_win_defaultsize:true;"
        "src_win_defaultpos:true;src_win_scrollbars:false;src_win_status:false;\" href=\"x\">Partner</a> "
        "<a name=\"src_action_type:fixed;src_action_contentid:gone;src_action_removelinkcontent:true;\" href=\"x\">Gone</a></p>"
        "<a name=\"top\"></a>"
        "<p name=\"color:P{0};background-color:F{#FFEECC};\" style=\"float:left\">Coloured</p>"
        "<div name=\"src_border_top:P{0} 2px solid;src_border_bottom:F{#000000} 1px dotted;\">Bordered</div>"
        "<div name=\"src_REFTYPE:reftypeGRE;src_GREID:Heading;src_GREText:Back;background-position:center;\">On a picture</div>"
        "<table name=\"src_border:F{#FF0000} 1 dashed;\" cellpadding=\"0px\"><tr><td>Cell</td><td style=\"border:0px\">Two</td></tr></table>"
        "<object name=\"src_ResID:" + flashId + ";src_flash_quality:high;src_flash_loop:true;src_flash_bgcolor:F{#FFFFFF};\" "
        "classid=\"clsid:D27CDB6E-AE6D-11CF-96B8-444553540000\" width=\"100\" height=\"50\"></object>"
        "<code name=\"anchor\">mark</code>";
    return project;
}

}  // namespace golden
