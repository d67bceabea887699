#pragma once
// Component scripts in a page: collecting the layout's script components, running their named
// functions ("RenderBody", "RenderHead", "RenderJSOnLoad", "RenderJSOnUnload",
// "RenderClassFuncs") with the renderer as the script host, and turning the members that
// scripts mark "UseOnClient" into client classes and serialised data for SYS_Archive.
//
// The page renderer owns one of these per build (or derives from it) and calls, per page:
//   CollectScriptComponents(layoutCopy, counter);
//   RenderComponentHeadParts(document, classes, data, onLoad, onUnload, head, counter);
//   AppendComponentFunction(document, body, component, "RenderBody", number, false);
#include "platform/CString.h"
#include "render/components/CREScriptHost.h"

class CCDBBase;
class CCDBComp;
class CCDBPageTemplate;
class CCDBProject;
class CZClass;
class CZVar;
class ComponentTypeCounter;

// Lists, in layout order, every component whose script is loaded and has a main class, and sets
// the counter's search-result flag when one of them is a search-result component.
void CollectScriptComponents(const CCDBPageTemplate& layout, ComponentTypeCounter& counter);

class CREComponentScripts : public CREScriptHost {
public:
    explicit CREComponentScripts(CCDBProject* project) : m_project(project) {}

    // Runs MainClass::function(component name, number) with this project and the document in the
    // script context; the result is what the function wrote. False when the function is missing
    // or has other parameters, or a script error (shown to the user) stopped it.
    bool RunComponentScript(CCDBBase* document, const CCDBComp* component, const CString& function, int number,
                            CString& result);
    // Appends a successful, non-empty output, wrapped in "{\r\n" ... "\r\n}\r\n" with braces.
    void AppendComponentFunction(CCDBBase* document, CString& target, const CCDBComp* component,
                                 const CString& function, int number, bool withBraces);
    // The five head texts of every listed component: client classes (once per type), client data,
    // onload and onunload code, head code. A component whose script fails with an error here is
    // reported and contributes none of them; the others go on.
    void RenderComponentHeadParts(CCDBBase* document, CString& classDefinitions, CString& clientData,
                                  CString& onLoadCode, CString& onUnloadCode, CString& headCode,
                                  const ComponentTypeCounter& counter);

    // One JavaScript class per script class that has client members or that such members refer
    // to, with its Serialize loader;
    // the main class also gets the output of "RenderClassFuncs".
    void RenderClientClasses(CCDBBase* document, CString& target, const CCDBComp* component);
    // The component's client variable and the block that fills it from its serialised members.
    static void RenderComponentData(CString& target, const CCDBComp* component);
    // The "UseOnClient" members of the object, in member order.
    static void SerializeClientObject(CString& target, const CCDBComp* component, const CZClass* object);
    static void SerializeClientValue(CString& target, const CCDBComp* component, const CZVar& variable);
    // "<prefix>this.<name> = <default>;\r\n" for the variable's kind; empty for other kinds.
    static CString AppendJsMemberInit(const CZVar& variable, const CString& prefix);
    // The loader line(s) that read the variable back as SerializeClientValue wrote it.
    static CString AppendJsMemberLoad(const CZVar& variable, const CString& prefix);

    CCDBProject* GetProject() const { return m_project; }

private:
    CCDBProject* m_project;
};
