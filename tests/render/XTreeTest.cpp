/*
 * Tests the markup tree: hand-built nodes written back as text, name lookups, cloning, unwrapping,
 * inserting and removing, the indented debug dump, and attributes whose value is read as a
 * "name:value;" style list. Lookups run on trees built by CXValidator from sample markup, and each
 * edit is checked by writing the tree out again.
 */
#include <gtest/gtest.h>

#include "render/markup/XValidator.h"

namespace {

std::string Written(const CXBase& node)
{
    CString out;
    node.Write(out);
    return out.str();
}

TEST(XTree, WritesElementsTextsAndEmptyElements)
{
    CXTag root;
    root.AddChild(new CXText("a"));
    auto* b = static_cast<CXTag*>(root.AddChild(new CXTag("b")));
    b->AddAttribute(new CXAttribute("class", "x"));
    b->AddChild(new CXText("c"));
    auto* br = static_cast<CXTag*>(root.AddChild(new CXTag("br")));
    br->SetSelfClosing(true);
    br->AddChild(new CXText("never written"));
    auto* unnamed = static_cast<CXTag*>(root.AddChild(new CXTag("")));
    unnamed->AddChild(new CXText("d"));
    // A self-closing tag writes " />" and drops its children, and a tag with an empty name writes
    // only its children.
    EXPECT_EQ(Written(root), "a<b class=\"x\">c</b><br />d");
}

TEST(XTree, LookupsAreExactAndDepthFirst)
{
    CXValidator v;
    v.Validate("<div><p id=inner>x</p></div><p id=outer>y</p>");
    CXTag& root = v.GetRoot();
    // The search is depth-first, so the p inside the div is found before the later top-level p;
    // tag and attribute names match case-sensitively, and a missing attribute reads as empty.
    EXPECT_EQ(root.FindTag("p")->GetAttribute("id").str(), "inner");
    EXPECT_EQ(root.FindTag("P"), nullptr);
    EXPECT_EQ(root.FindTag("div")->FindAttribute("ID"), nullptr);
    EXPECT_EQ(root.FindTag("div")->GetAttribute("missing").str(), "");
    std::vector<CXTag*> found{&root};
    // The starting contents, including root itself, are gone afterward, and only the direct child
    // p is added, not the one inside the div.
    root.FindChildTags("p", found);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]->GetAttribute("id").str(), "outer");
    CXTag* inner = root.FindTag("p");
    EXPECT_EQ(root.FindParent(inner), root.FindTag("div"));
    EXPECT_TRUE(root.Contains(inner));
    // A tag contains itself, while a text is never reported as contained.
    EXPECT_TRUE(inner->Contains(inner));
    EXPECT_FALSE(root.Contains(inner->GetChild(0)));  // texts are never "contained"
    // HasChild looks only at direct children.
    EXPECT_FALSE(root.HasChild(inner));
}

TEST(XTree, CloneUnwrapReplaceAndRemove)
{
    CXValidator v;
    v.Validate("<a>1</a><b>2</b><s x=1>x<i>y</i><!--x--></s>");
    CXTag& root = v.GetRoot();
    CXTag* s = root.FindTag("s");
    // A shallow clone copies the tag and its attributes without children and without the end-tag
    // flag; unquoted values are written in double quotes.
    std::unique_ptr<CXBase> shallow(s->Clone(false));
    EXPECT_EQ(Written(*shallow), "<s x=\"1\"></s>");
    EXPECT_FALSE(shallow->AsTag()->IsEndTagSeen());
    std::unique_ptr<CXBase> deep(s->Clone(true));
    EXPECT_EQ(Written(*deep), "<s x=\"1\">x<i>y</i><!--x--></s>");
    // Texts and the comment body change from x to z, but the attribute named x keeps its value.
    root.ReplaceInTexts("x", "z");
    EXPECT_EQ(s->GetAttribute("x").str(), "1");
    // Unwrapping puts s's children in its place, leaving a, b, the text, i and the comment, so i
    // is at index 3; a node outside the tree cannot be unwrapped.
    EXPECT_TRUE(root.UnwrapChild(s));
    EXPECT_EQ(Written(root), "<a>1</a><b>2</b>z<i>y</i><!--z-->");
    EXPECT_EQ(root.GetChild(3)->AsTag()->GetName().str(), "i");
    EXPECT_FALSE(root.UnwrapChild(deep.get()));
    EXPECT_TRUE(root.RemoveChild(root.GetChild(0)));
    EXPECT_TRUE(root.InsertBefore(root.GetChild(0), new CXText("!")));
    EXPECT_EQ(Written(root), "!<b>2</b>z<i>y</i><!--z-->");
    CXTag* b = root.FindTag("b");
    // Setting an existing name returns the same attribute and updates it, so the count stays 1.
    EXPECT_EQ(b->SetAttribute("k", "1"), b->SetAttribute("k", "2"));
    EXPECT_EQ(b->GetAttributeCount(), 1);
    EXPECT_TRUE(b->RemoveAttributeAt(0));
    EXPECT_FALSE(b->RemoveAttributeAt(0));
}

TEST(XTree, DumpShowsStructure)
{
    CXValidator v;
    v.Validate("<a h=1>0123456789AB<b></b>\r\n</a>");
    CString out;
    v.GetRoot().FindTag("a")->Dump(out, true, "");
    // Each child is indented two spaces, a text shows at most its first ten characters with \r\n
    // escaped, and no closing line is written.
    EXPECT_EQ(out.str(), "<a h=\"1\">\n  \"0123456789\"\n  <b>\n  \"\\r\\n\"\n");
}

struct StyleCase {
    const char* value;
    const char* op;  // get, set, remove, prefix
    const char* name;
    const char* arg;
    const char* result;  // value read, or the rebuilt list
    bool found;
};

class StyleTable : public testing::TestWithParam<StyleCase> {};

TEST_P(StyleTable, ReadsAndRebuildsLists)
{
    const StyleCase& c = GetParam();
    CXAttribute a("style", c.value);
    std::string op = c.op;
    if (op == "get") {
        // Starting from "junk" shows that the output is overwritten even when the name is not
        // found.
        CString out = "junk";
        EXPECT_EQ(a.GetStyleProperty(c.name, out), c.found);
        EXPECT_EQ(out.str(), c.result);
        return;
    }
    if (op == "set")
        a.SetStyleProperty(c.name, c.arg);
    else if (op == "remove")
        a.RemoveStyleProperty(c.name);
    else
        a.RemoveStylePropertiesWithPrefix(c.name);
    EXPECT_EQ(a.GetValue().str(), c.result);
}

// Names match case-sensitively, and a value keeps its leading space and runs to the next
// semicolon, so "y:z" keeps its colon. An entry without a colon is found with an empty value; set
// puts a new name first and updates every duplicate; an empty prefix removes everything; a
// whitespace-only entry is rebuilt as ":;" while empty pieces are dropped.
INSTANTIATE_TEST_SUITE_P(Cases, StyleTable, testing::Values(
    StyleCase{"color: red; width:10px", "get", "width", "", "10px", true},
    StyleCase{"color: red; width:10px", "get", "color", "", " red", true},
    StyleCase{"color: red; width:10px", "get", "Color", "", "", false},
    StyleCase{"x: y:z;bold", "get", "x", "", " y:z", true},
    StyleCase{"x: y:z; bold ", "get", "bold", "", "", true},
    StyleCase{"color: red", "set", "height", "5px", "height:5px;color: red;", false},
    StyleCase{"color:red;color:green", "set", "color", "blue", "color:blue;color:blue;", false},
    StyleCase{"", "set", "a", "1", "a:1;", false},
    StyleCase{"x_a:1;y:2;x_b:3", "prefix", "x_", "", "y:2;", false},
    StyleCase{"x_a:1;y:2;x_b:3", "prefix", "", "", "", false},
    StyleCase{"", "remove", "b", "", "", false},
    StyleCase{"a:1; ", "remove", "b", "", "a:1;:;", false},
    StyleCase{";;a:1", "remove", "a", "", "", false}));

TEST(XTree, EscapedKeysAndStyleLists)
{
    CXAttribute name("name", "");
    name.SetStylePropertyEscaped("src_action_ext", "http://x.org/p.htm");
    // The stored value does not contain "http:" literally, but reading it unescaped returns it
    // intact.
    EXPECT_EQ(name.GetValue().Find("http:"), -1);
    EXPECT_EQ(name.GetStylePropertyUnescaped("src_action_ext").str(), "http://x.org/p.htm");
    // Names are trimmed, values keep their leading space, and the empty piece between ";;" makes
    // no entry, leaving three.
    std::vector<CXAttribute> list = ParseStyleList(" a :1;b;;c: 2");
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].GetName().str(), "a");
    EXPECT_EQ(list[1].GetName().str(), "b");
    EXPECT_EQ(list[2].GetValue().str(), " 2");
}

}  // namespace
