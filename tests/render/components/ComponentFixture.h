#pragma once
// Components for the page tests: a script with a named main class, member variables with
// attributes, objects of the bridged classes on the script's heap, and entry functions; and a
// small project whose content tree the menus and actions are resolved against.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include "projectdb/CCDBComp.h"
#include "projectdb/CCDBDoc.h"
#include "projectdb/CCDBPageTemplate.h"
#include "projectdb/CCDBProject.h"
#include "script/CZClass.h"
#include "script/CZScript.h"
#include "script/CZValue.h"
#include "script/CZVar.h"
#include "tests/script/ScriptTreeBuilder.h"

namespace comptest {

using Attributes = std::initializer_list<std::pair<const char*, CZValue>>;

// A variable with the default attributes, some of them replaced or added.
inline CZVar* Member(const char* name, CZValue* value, Attributes attributes = {}) {
    auto* set = new CZAttrVar();
    for (const auto& [key, attribute] : attributes) {
        if (CZVar* existing = set->Find(key))
            existing->m_value = std::make_unique<CZValue>(attribute);
        else
            set->AddVar(new CZVar(key, new CZValue(attribute)));
    }
    return new CZVar(name, value, set);
}

inline CZValue* Str(const char* text) { return new CZValue(text); }
inline CZValue* Int(int32_t value) { return new CZValue(value); }
inline CZValue* Bool(bool value) { return new CZValue(value); }

inline CZValue* ArrayOf(int32_t elementKind, const char* className = "") {
    auto* value = new CZValue(CZValue::kArray, className);
    value->m_elementKind = elementKind;
    return value;
}

// The member's value inside an object (or class), by name.
inline CZValue& Field(const CZClass* object, const char* name) {
    CZValue* value = object ? object->m_members.m_vars.GetValue(name) : nullptr;
    if (!value) throw std::runtime_error(std::string("no member ") + name);
    return *value;
}
inline std::string Text(const CZClass* object, const char* name) { return Field(object, name).m_text.str(); }

class ComponentScript {
public:
    explicit ComponentScript(const char* mainClass) : m_script(std::make_unique<CZScript>()) {
        m_main = new CZClass(CZClass::kMain, mainClass, CZAttrClass());
        m_script->m_classes.emplace_back(m_main);
        zt::AddTestWrite(*m_script);
    }

    CZScript& Script() { return *m_script; }
    CZClass& Main() { return *m_main; }

    CZClass& AddClass(const char* name, std::initializer_list<CZVar*> members = {}) {
        auto* cls = new CZClass(CZClass::kOrdinary, name, CZAttrClass());
        for (CZVar* member : members) cls->m_members.m_vars.AddVar(member);
        m_script->m_classes.emplace_back(cls);
        return *cls;
    }
    CZVar& Add(CZVar* member, CZClass* cls = nullptr) {
        (cls ? cls : m_main)->m_members.m_vars.AddVar(member);
        return *member;
    }
    // A member of the main class that refers to a new object of the class.
    CZClass* AddObject(const char* name, const char* className, Attributes attributes = {}) {
        CZVar& member = Add(Member(name, new CZValue(m_script->NewObject(className, true)), attributes));
        return member.m_value->m_object;
    }
    // "<Main>::<function>(string name, int number)".
    void Entry(const char* function, CZStmt* body) {
        const std::string name = m_main->GetName().str() + "::" + function;
        auto* params = zt::Params({zt::Local("name", zt::StrValue("")), zt::Local("number", zt::IntValue(0))});
        auto* func = new CZFunc(name.c_str(), params, zt::IntValue(0), body);
        EXPECT_TRUE(m_script->GetFuncList()->Add(func)) << name;
    }
    // Writes the text whenever the function runs.
    void WriteEntry(const char* function, const char* text) { Entry(function, zt::Block({zt::Write(zt::Str(text))})); }

    // The bridged classes with the members the preparation reads and writes.
    void AddColorClass() {
        AddClass("color", {Member("Type", Str("NONE")), Member("HexValue", Str("")), Member("RefID", Str(""))});
    }
    void AddResourceClass() {
        auto& cls = AddClass("resource");
        for (const char* name : {"Type", "ID", "GREID", "GREText", "Filename", "FilenameThumb", "Name", "Description", "Alt"})
            Add(Member(name, Str("")), &cls);
        for (const char* name : {"Width", "Height", "WidthThumb", "HeightThumb", "Filesize"}) Add(Member(name, Int(0)), &cls);
    }
    void AddFolderClass() {
        AddClass("resourcefolder", {Member("Type", Str("NONE")), Member("ID", Str("")), Member("Name", Str("")),
                                    Member("Children", ArrayOf(CZValue::kObject, "resource"))});
    }
    void AddActionClass() {
        auto& cls = AddClass("action");
        for (const char* name : {"Type", "ContentID", "ResID", "Ext", "ExtRefID", "Anchor", "WindowName", "Href", "HrefJS"})
            Add(Member(name, Str("")), &cls);
        for (const char* name : {"LoopNextPrev", "NewWindow", "TargetEnabled"}) Add(Member(name, Bool(false)), &cls);
    }
    // "menu" and "menuitem", with the resource, colour and action classes they hold.
    void AddMenuClasses() {
        AddColorClass();
        AddResourceClass();
        AddActionClass();
        auto& item = AddClass("menuitem");
        for (const char* name : {"Name", "Desc", "DateCreated", "DateModified"}) Add(Member(name, Str("")), &item);
        for (const char* name : {"Selected", "ParentToSelected"}) Add(Member(name, Bool(false)), &item);
        Add(Member("Action", new CZValue(CZValue::kObject, "action")), &item);
        Add(Member("BGColor", new CZValue(CZValue::kObject, "color")), &item);
        for (const char* name : {"Icon", "ImageNormal", "ImageDown", "ImageOver"})
            Add(Member(name, new CZValue(CZValue::kObject, "resource")), &item);
        Add(Member("Children", ArrayOf(CZValue::kObject, "menuitem")), &item);
        auto& menu = AddClass("menu");
        for (const char* name : {"Generator", "ContentID", "ContentGroupID", "ItemFormat", "ItemFormatSub", "GREStyleNormalID",
                                 "GREStyleDownID", "GREStyleOverID"})
            Add(Member(name, Str("")), &menu);
        Add(Member("IncludeSelf", Bool(false)), &menu);
        Add(Member("Level", Int(1)), &menu);
        Add(Member("Root", new CZValue(CZValue::kObject, "menuitem")), &menu);
    }

    std::unique_ptr<CCDBComp> Build(const char* componentName) {
        auto component = std::make_unique<CCDBComp>(componentName);
        component->SetScript(m_script.release());
        return component;
    }

private:
    std::unique_ptr<CZScript> m_script;
    CZClass* m_main;
};

// A layout that owns the components it is given, in order.
inline std::unique_ptr<CCDBPageTemplate> LayoutOf(std::initializer_list<CCDBComp*> components) {
    auto layout = std::make_unique<CCDBPageTemplate>("L");
    for (CCDBComp* component : components) layout->m_components.emplace_back(component);
    return layout;
}

// The content tree of the menu and action tests:
//   Home
//   Products            (disabled)
//     Widgets           related: About, a deleted id, Home
//       Small
//       Hidden          (not in menus)
//       Large
//     Gadgets           (not in menus)
//     Tools
//   About
// and a document group holding Tools and Home.
struct SiteFixture {
    CCDBProject project{"/tmp/tarnwick-components/"};
    CCDBBase *home, *products, *widgets, *small, *hidden, *large, *gadgets, *tools, *about, *group;

    SiteFixture() {
        CCDBBase& root = project.m_root;
        home = Doc(root, "Home");
        products = Doc(root, "Products");
        widgets = Doc(*products, "Widgets");
        small = Doc(*widgets, "Small");
        hidden = Doc(*widgets, "Hidden");
        large = Doc(*widgets, "Large");
        gadgets = Doc(*products, "Gadgets");
        tools = Doc(*products, "Tools");
        about = Doc(root, "About");
        products->SetEnabled(false);
        hidden->SetInMenus(false);
        gadgets->SetInMenus(false);
        for (const CCDBBase* related : {about, static_cast<CCDBBase*>(nullptr), home})
            widgets->AddRelated(related ? related->GetId() : CString("{deleted}"));
        group = new CCDBBase("Group", CCDBBase::kGroup);
        group->AddRelated(tools->GetId());
        group->AddRelated(home->GetId());
        project.AddObject(group);
    }

    static CCDBBase* Doc(CCDBBase& parent, const char* title) {
        auto* doc = new CCDBDoc(title);
        doc->SetFilename(CString(title).MakeLower() + ".htm");
        return parent.AddChild(doc);
    }
};

}  // namespace comptest
