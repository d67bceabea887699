/*
 * Builds a throwaway project in a temporary folder for the page renderer's tests. PageProject owns
 * the folder and the project, and starts the project with one layout named Main whose markup holds
 * the document text mark. Its helpers add layouts, documents and components, and each new document
 * or component goes onto Main unless another layout is given. A ComponentSpec describes a
 * component's main class, and MakeComponentScript turns it into a script whose entries each take a
 * text and a number and return the int 0. Entries and members hold shared pointers, so a spec can
 * be copied and reused: each script gets its own clone of every body and its own copy of every
 * value.
 */
#pragma once
// A small project for the page renderer's tests, made through the project API: one layout, and
// components whose scripts are built as trees (there is no script compiler).
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/PathUtil.h"
#include "projectdb/CCDBComp.h"
#include "projectdb/CCDBDoc.h"
#include "projectdb/CCDBPageTemplate.h"
#include "projectdb/CCDBProject.h"
#include "script/CZScript.h"
#include "tests/script/ScriptTreeBuilder.h"
#include "tests/support/TempFolder.h"

namespace pagetest {

// One entry "<class>::<function>(string text, int number)". A spec can make several scripts:
// each gets its own copy of the body and of the values.
struct ScriptEntry {
    // Takes over the raw body. The shared pointer lets copies of a spec share one tree, which
    // MakeComponentScript clones instead of handing out.
    ScriptEntry(const char* function, CZStmt* body) : function(function), body(body) {}
    const char* function;
    std::shared_ptr<CZStmt> body;
};

// A member variable of the main class; `client` marks it "UseOnClient".
struct ScriptMember {
    // Takes over the raw value in the same way as ScriptEntry; each script receives a copy of it.
    ScriptMember(const char* name, CZValue* value, bool client = false) : name(name), value(value), client(client) {}
    const char* name;
    std::shared_ptr<CZValue> value;
    bool client;
};

// The defaults give a main class named Box of type Box, with neither the text insert flag nor the
// search result flag set. The tests' markup addresses such a component's div as Comp1_Box,
// Comp2_Box and so on.
struct ComponentSpec {
    const char* className = "Box";
    const char* typeName = "Box";
    bool textInsert = false;
    bool searchResult = false;
    std::vector<ScriptMember> members;
    std::vector<ScriptEntry> entries;
};

// Built fresh for every function, so no two functions share one parameter list.
inline CZVarList* EntryParams()
{
    return zt::Params({zt::Local("text", zt::StrValue("")), zt::Local("number", zt::IntValue(0))});
}

// UseOnClient is always written, as false unless the member asks for the client. The value is
// copied, so the spec keeps its own.
inline CZVar* Member(const ScriptMember& member)
{
    auto* attributes = new CZAttrVar();
    attributes->SetValue("UseOnClient", CZValue(member.client));
    return new CZVar(member.name, new CZValue(*member.value), attributes);
}

// A script whose main class has the spec's attributes, members and entries.
inline CZScript* MakeComponentScript(const ComponentSpec& spec)
{
    auto* script = new CZScript(true);
    CZAttrClass attributes;
    attributes.SetValue("Name", CZValue(spec.typeName));
    attributes.SetValue("SystemTextInsert", CZValue(spec.textInsert));
    attributes.SetValue("SystemSearchResult", CZValue(spec.searchResult));
    auto* main = new CZClass(CZClass::kMain, spec.className, attributes);
    for (const ScriptMember& member : spec.members)
        main->m_members.m_vars.AddVar(Member(member));
    script->m_classes.emplace_back(main);
    // Each entry is named Class::function. If Add reports false, the current test fails without
    // stopping, and the script is still returned.
    for (const ScriptEntry& entry : spec.entries) {
        const CString name = CString(spec.className) + "::" + entry.function;
        auto* function = new CZFunc(name, EntryParams(), zt::IntValue(0), entry.body->Clone());
        EXPECT_TRUE(script->GetFuncList()->Add(function)) << name.str();
    }
    return script;
}

// "<function>" writing a fixed text.
inline ScriptEntry Writes(const char* function, const char* text)
{
    // The text is written exactly as given, so a mark such as [sys_doctext_insert] inside it is
    // left for the renderer to fill.
    return {function, zt::Block({zt::Write(zt::Str(text))})};
}

class PageProject {
public:
    // The page title format makes each page's title the document's title, which the tests check as
    // <title>Home</title>.
    PageProject()
    {
        project = std::make_unique<CCDBProject>(CString(folder.Path().c_str()));
        project->SetFileName("site.twk");
        project->m_settings.m_pageTitleFormat = "{Document Title}";
        auto owned = std::make_unique<CCDBPageTemplate>(CString("Main"));
        // The raw pointer stays valid while the fixture lives: the project holds the template in a
        // unique pointer, and pushing more templates does not move the template itself.
        layout = owned.get();
        layout->m_markup = "<p>[sys_doctext_insert]</p>";
        project->m_layouts.push_back(std::move(owned));
    }

    CCDBPageTemplate* AddLayout(const char* name, const char* markup)
    {
        auto owned = std::make_unique<CCDBPageTemplate>(CString(name));
        owned->m_markup = markup;
        CCDBPageTemplate* added = owned.get();
        project->m_layouts.push_back(std::move(owned));
        return added;
    }

    // Without a parent the document goes under the project root, and without a layout it uses
    // Main.
    CCDBDoc* AddDocument(const char* title, const char* filename, const char* html, CCDBBase* parent = nullptr,
                         const CCDBPageTemplate* pageLayout = nullptr)
    {
        auto* doc = new CCDBDoc(title);
        doc->SetFilename(filename);
        doc->SetLayoutId((pageLayout ? pageLayout : layout)->m_id);
        doc->m_html = html;
        (parent ? parent : &project->m_root)->AddChild(doc);
        return doc;
    }

    // Components go onto Main unless a target is given. In the tests' markup, the div numbers
    // Comp1, Comp2 follow the order of these calls.
    CCDBComp* AddComponent(const ComponentSpec& spec, CCDBPageTemplate* target = nullptr)
    {
        auto* component = new CCDBComp();
        component->SetScript(MakeComponentScript(spec));
        return (target ? target : layout)->AddComponent(component);
    }

    // Pages are built into the site subfolder. SitePath("") gives that folder itself, with a
    // trailing slash.
    std::string SitePath(const std::string& name) const { return folder.Path() + "/site/" + name; }

    // Declared before project, so the project is destroyed before its folder.
    TempFolder folder;
    std::unique_ptr<CCDBProject> project;
    CCDBPageTemplate* layout = nullptr;
};

}  // namespace pagetest
