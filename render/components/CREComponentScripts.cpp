/*
 * Gathers the script components of a page layout into a ComponentTypeCounter, then runs their
 * script functions to build the page's head texts. CollectScriptComponents must run first, because
 * RenderComponentHeadParts reads only the counter's entries. Each run goes through
 * RunComponentScript, with this object passed to the script as its host. Script errors are
 * reported, and the failing component is skipped without stopping the others.
 */
#include "render/components/CREComponentScripts.h"

#include "projectdb/CCDBComp.h"
#include "projectdb/CCDBPageTemplate.h"
#include "script/CZClass.h"
#include "script/CZError.h"
#include "script/CZScript.h"

void CollectScriptComponents(const CCDBPageTemplate& layout, ComponentTypeCounter& counter) {
    for (const auto& component : layout.m_components) {
        // Null components, unloaded scripts and scripts without a main class are passed over, so
        // the counter never holds such a component.
        const CZScript* script = component ? component->GetScript() : nullptr;
        const CZClass* mainClass = script ? script->GetMainClass() : nullptr;
        if (!mainClass) continue;
        bool searchResult = false;
        // The query can raise a script error. The catch below skips the component before it is
        // added, so it is neither counted nor able to set the flag.
        try {
            searchResult = mainClass->IsSystemSearchResult();
        } catch (const CZError& error) {
            ReportScriptError(error);  // a component the page cannot judge stays out of it
            continue;
        }
        // The component is added even when the flag stays false. Across the loop the flag only
        // ever changes from false to true.
        counter.Add(component.get());
        if (searchResult) counter.m_hasSearchResult = true;
    }
}

bool CREComponentScripts::RunComponentScript(CCDBBase* document, const CCDBComp* component, const CString& function,
                                             int number, CString& result) {
    CZScript* script = component ? component->GetScript() : nullptr;
    if (!script) return false;
    // The context stays in scope until RunFunction returns.
    CREScriptContext context(m_project, document);
    return script->RunFunction(function, component->m_name, number, result, this);
}

void CREComponentScripts::AppendComponentFunction(CCDBBase* document, CString& target, const CCDBComp* component,
                                                  const CString& function, int number, bool withBraces) {
    CString output;
    // A failed run and an empty output both append nothing, not even the braces.
    if (!RunComponentScript(document, component, function, number, output) || output.IsEmpty()) return;
    if (withBraces) target += "{\r\n";
    target += output;
    if (withBraces) target += "\r\n}\r\n";
}

void CREComponentScripts::RenderComponentHeadParts(CCDBBase* document, CString& classDefinitions, CString& clientData,
                                                   CString& onLoadCode, CString& onUnloadCode, CString& headCode,
                                                   const ComponentTypeCounter& counter) {
    for (const auto& [component, number] : counter.m_entries) {
        // Built aside, so a component that fails half-way leaves nothing half-written in the page.
        CString classes, data, onLoad, onUnload, head;
        try {
            const CZScript* script = component ? component->GetScript() : nullptr;
            // Client classes are written only for the entry whose number is 1.
            if (script && script->UsesClientScript() && number == 1) RenderClientClasses(document, classes, component);
            RenderComponentData(data, component);
            AppendComponentFunction(document, onLoad, component, "RenderJSOnLoad", number, true);
            AppendComponentFunction(document, onUnload, component, "RenderJSOnUnload", number, true);
            AppendComponentFunction(document, head, component, "RenderHead", number, false);
        } catch (const CZError& error) {
            ReportScriptError(error);
            continue;
        }
        // These outputs are merged only after every step has succeeded. The catch's continue skips
        // these lines, so a failing component adds nothing to any of the five outputs.
        classDefinitions += classes;
        clientData += data;
        onLoadCode += onLoad;
        onUnloadCode += onUnload;
        headCode += head;
    }
}
