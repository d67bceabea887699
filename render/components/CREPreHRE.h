#pragma once
// Resolves the settings of a layout copy's components for one document before their scripts
// run: field placeholders in texts, and the colour, resource, resource folder, link action and
// menu objects turned into concrete values (fixed colours, file addresses with sizes, link
// addresses and scripts, a generated menu tree). Stateless; made on the stack for one call.
#include "platform/CString.h"

class CCDBBase;
class CCDBHelperMenuItem;
class CCDBHelperResource;
class CCDBResBase;
class CCDBPageTemplate;
class CCDBProject;
class CZClass;
class CZScript;
class CZVar;

class CREPreHRE {
public:
    // False when one of the three is missing. A script error while one member is handled is
    // shown to the user and leaves that member as it was; the others go on.
    bool PrepareForPage(CCDBProject* project, CCDBBase* document, CCDBPageTemplate* layout);

    // Each does nothing when one of its pointers is null.
    void ResolveColor(CCDBProject* project, CCDBBase* document, CZClass* object);
    void ResolveResource(CCDBProject* project, CCDBBase* document, CZClass* object);
    void ResolveResourceFolder(CCDBProject* project, CCDBBase* document, CZScript* script, CZClass* object);
    void ResolveAction(CCDBProject* project, CCDBBase* document, CZClass* object);
    void ResolveMenu(CCDBProject* project, CCDBBase* document, CZScript* script, const CZVar* variable, CZClass* object);

    // The item of one content node, appended to the parent's children (with its subtree when
    // makeTree is set); null, and nothing appended, for a missing, disabled or hidden node.
    CCDBHelperMenuItem* BuildMenuItem(CCDBProject* project, CCDBHelperMenuItem* parent, CCDBBase* root, CCDBBase* node,
                                      CCDBBase* current, bool makeTree, const CString& itemFormat,
                                      const CString& subItemFormat, int index, int level);

private:
    // Address, name, description, file size and, for images, size and alternative text; the
    // alternative text is emptied for other kinds.
    static void FillFromResource(CCDBHelperResource& record, const CCDBResBase& resource, const CString& address);
    void PrepareMember(CCDBProject* project, CCDBBase* document, CZScript* script, CZVar& variable);
};
