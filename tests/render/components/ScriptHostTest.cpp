/*
 * Drives the script host's request entry point directly and through a component script, and checks
 * that each answer comes from the project and document a CREScriptContext has made current.
 * HostFixture builds a project whose settings and single red text style feed every request code.
 * Ask seeds both outputs with sentinels, so a case can tell a written output from an untouched
 * one. Requests answer only while a context is alive, and when the context ends no project or
 * document is left current.
 */
#include <gtest/gtest.h>

#include "projectdb/CCDBDoc.h"
#include "projectdb/CCDBProject.h"
#include "projectdb/CCDBStyle.h"
#include "render/components/CREComponentScripts.h"
#include "render/components/CREScriptHost.h"
#include "render/stylesheet/StyleToCss.h"
#include "tests/render/components/ComponentFixture.h"

namespace {

struct HostFixture {
    CCDBProject project{"/tmp/tarnwick-host/"};
    CCDBDoc* document = new CCDBDoc("Page");

    HostFixture() {
        // Attaching the document under the root is what lets request 300 expand its title field to
        // 'Page'.
        project.m_root.AddChild(document);
        CCDBProjectSettings& settings = project.m_settings;
        settings.m_longDateFormat = "%A %d";
        settings.m_shortDateFormat = "%d.%m";
        settings.m_websiteAddress = "www.example.com";
        settings.SetValue("TWKFSYSTEM_ADMINDIRECTORY", "admin");
        settings.SetValue("TWKFSYSTEM_TYPE", "LAMP");
        settings.SetValue("MAIL_SERVICEPAGE", "mail.php");
        settings.SetValue("DB_FILE", "data/db.txt");
        // The red text is what the CSS check looks for, and it is what request 201 returns for
        // 'color'.
        auto* style = new CCDBStyle("Head", "Head", 1);
        style->m_textColor = CCDBColor(CIColorRGBA{255, 0, 0, 255});
        project.m_styleLib.AddStyle(style);
    }

    // Renders the Head style the way request 200 should, with tab indent and CRLF line ends.
    CString StyleCss() {
        CString css;
        StyleToCss(&project, css, project.m_styleLib.FindStyleByName("Head"), CString(), document, "\t", "\r\n");
        return css;
    }
};

struct Answer {
    int result;
    int outInt;
    std::string outText;
};

// The -7 and 'before' sentinels show which output a request wrote: 200 appends to the text, 201
// and 300 replace it, and 401 writes only the integer.
Answer Ask(int code, const char* inText, const char* outText = "before") {
    Answer answer{0, -7, outText};
    CString text(outText);
    answer.result = CREScriptHost::OnScriptRequest(code, 0, inText, answer.outInt, text);
    answer.outText = text.str();
    return answer;
}

TEST(ScriptHost, AnswersEachRequestFromTheCurrentProjectAndDocument) {
    HostFixture f;
    CREScriptContext context(&f.project, f.document);
    const std::string css = f.StyleCss().str();
    ASSERT_NE(css.find("color:#FF0000;"), std::string::npos) << css;

    const struct {
        int code;
        const char* in;
        Answer expected;
    } cases[] = {
        {100, "", {0, -7, "%A %d"}},
        {101, "", {0, -7, "%d.%m"}},
        {102, "", {0, -7, f.project.m_settings.GetDateNames(f.document).str()}},
        {200, "Head", {0, -7, "before" + css}},
        {200, "head", {0, -7, "before" + css}},
        {200, "Missing", {-1, -7, "before"}},
        {201, "Head~~~color", {0, -7, "#FF0000"}},
        {201, " Head ~~~COLOR", {0, -7, "#FF0000"}},
        {201, "Head~~~no-such-property", {0, -7, ""}},
        {201, "~~~color", {-1, -7, ""}},
        {201, "Missing~~~color", {-1, -7, ""}},
        {300, "{Document Title} of {Unknown}", {0, -7, "Page of {Unknown}"}},
        {400, "mail", {0, -7, "http://www.example.com/admin/mail.php"}},
        {400, "guestbook", {0, -7, ""}},
        {401, "Mail", {0, 1, "before"}},
        {401, "guestbook", {0, 0, "before"}},
        {402, "", {0, -7, "LAMP"}},
        {403, "DB_FILE", {0, -7, "data/db.txt"}},
        {403, "NOT_THERE", {0, -7, ""}},
        {404, "DB_FILE", {0, -7, "admin/data/db.txt"}},
        {405, "DB_FILE", {0, -7, "http://www.example.com/admin/data/db.txt"}},
        {99, "", {-2, -7, "before"}},
        {406, "", {-2, -7, "before"}},
    };
    // Reading the table: style names match without case, and 201 trims blanks around the name and
    // ignores the property's case. An unknown property still succeeds with empty text, but an
    // empty or unknown style gives -1 and clears the text. Unknown fields stay as written, and an
    // unset framework page gives an empty address. Codes outside the handled set answer -2 and
    // touch nothing.
    for (const auto& c : cases) {
        const Answer answer = Ask(c.code, c.in);
        EXPECT_EQ(answer.result, c.expected.result) << c.code << " " << c.in;
        EXPECT_EQ(answer.outInt, c.expected.outInt) << c.code << " " << c.in;
        EXPECT_EQ(answer.outText, c.expected.outText) << c.code << " " << c.in;
    }
}

TEST(ScriptHost, SiteAddressIsPreparedAsABaseForFrameworkPages) {
    HostFixture f;
    CREScriptContext context(&f.project, f.document);
    const struct {
        const char* address;
        const char* page;
    } cases[] = {
        {"", "http://admin/mail.php"},
        {"https://secure.example.com/", "https://secure.example.com/admin/mail.php"},
        {"example.com/site", "http://example.com/site/admin/mail.php"},
    };
    for (const auto& c : cases) {
        f.project.m_settings.m_websiteAddress = c.address;
        EXPECT_EQ(Ask(400, "MAIL").outText, c.page) << c.address;
    }
}

TEST(ScriptHost, AnswersNothingOutsideAScriptRunOrWithoutADocument) {
    HostFixture f;
    // No context exists yet, so every code, including one the host does not handle, answers -1 and
    // leaves both sentinels.
    for (const int code : {100, 101, 102, 200, 201, 300, 400, 401, 402, 403, 404, 405, 7}) {
        const Answer answer = Ask(code, "Head~~~color");
        EXPECT_EQ(answer.result, -1) << code;
        EXPECT_EQ(answer.outText, "before") << code;
        EXPECT_EQ(answer.outInt, -7) << code;
    }
    {
        // With a context but no document, the document-bound date names fail while the
        // project-only date format still answers.
        CREScriptContext context(&f.project, nullptr);
        EXPECT_EQ(Ask(102, "").result, -1);
        EXPECT_EQ(Ask(100, "").outText, "%A %d");
    }
    EXPECT_EQ(CREScriptContext::GetCurrentProject(), nullptr);
    EXPECT_EQ(CREScriptContext::GetCurrentDocument(), nullptr);
}

TEST(ScriptHost, ComponentFunctionsReachTheHostOnlyWhileTheyRun) {
    HostFixture f;
    comptest::ComponentScript script("Counter");
    // The entry writes the results of two host functions, which shows that the component run
    // installs the project and document: the title field expands to 'Page' and the system type is
    // 'LAMP'.
    script.Entry("RenderBody", zt::Block({
                                   zt::Write(zt::Call("CdbFieldsReplaceInText", {zt::Str("[{Document Title}]")})),
                                   zt::Write(zt::Call("TwkfGetSystemType")),
                               }));
    auto component = script.Build("Comp1_Counter");
    CREComponentScripts scripts(&f.project);
    CString body;
    ASSERT_TRUE(scripts.RunComponentScript(f.document, component.get(), "RenderBody", 1, body));
    EXPECT_EQ(body.str(), "[Page]LAMP");
    EXPECT_EQ(CREScriptContext::GetCurrentProject(), nullptr);
    EXPECT_EQ(CREScriptContext::GetCurrentDocument(), nullptr);
}

}  // namespace
