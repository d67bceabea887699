#include "project/ComponentDefinitions.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "app/AppHelpers.h"
#include "app/Paths.h"
#include "app/StringTable.h"
#include "app/XmlLoaders.h"
#include "platform/PathUtil.h"
#include "platform/SplitString.h"
#include "projectdb/CCDBComp.h"
#include "render/markup/XValidator.h"
#include "script/CZClass.h"
#include "script/CZError.h"
#include "script/CZScript.h"
#include "script/CZVar.h"

namespace {

// The definition files of the language folder, in name order.
std::vector<CString> ListDefinitionFiles() {
    namespace fs = std::filesystem;
    std::vector<CString> files;
    std::error_code error;
    const fs::path folder = pathutil::ToFs(GetComponentsFolder() + GetLanguageFolderName());
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        CString name = pathutil::FromFs(it->path().filename().string());
        CString lower = name;
        lower.MakeLower();
        if (lower.GetLength() > 4 && lower.Right(4) == ".xml") files.push_back(pathutil::FromFs(it->path().string()));
    }
    std::sort(files.begin(), files.end());
    return files;
}

void SetString(CZValue* value, const CString& text) {
    if (value) *value = CZValue(text);
}

// Step 2 of applying a definition: the built-in members get a labelled attribute set.
void LabelBuiltInMembers(CZClass& main) {
    for (const char* name : {"Visible", "Alignment"}) {
        CZVar* member = main.m_members.m_vars.Find(name);
        if (!member || member->m_attributes) continue;
        auto* attributes = new CZAttrVar;
        attributes->SetValue("Name", CZValue(CString(name)));
        member->m_attributes.reset(attributes);
    }
}

// False when the entry does not fit the variable it names.
bool ApplyVariable(CZClass& main, const CXTag& entry, bool setDefaults) {
    const CString id = UnescapeText(entry.GetAttribute("id"));
    const CXAttribute* valueAttribute = entry.FindAttribute("value");
    const CString value = UnescapeText(entry.GetAttribute("value"));
    const CString name = UnescapeText(entry.GetAttribute("name"));
    const CString description = UnescapeText(entry.GetAttribute("description"));
    const CString enumsDisplay = UnescapeText(entry.GetAttribute("enumsdisplay"));

    CZVar* variable = main.m_members.m_vars.Find(id);
    if (!variable || !variable->GetAttribute("Name")) return false;
    SetString(variable->GetAttribute("Name"), name);
    SetString(variable->GetAttribute("Description"), description);
    if (setDefaults && valueAttribute && variable->m_value && variable->m_value->m_kind == CZValue::kString &&
        !variable->GetAttributeBool("EnumsFixed"))
        *variable->m_value = CZValue(value);
    if (variable->GetAttribute("Enums")) {
        std::vector<CString> enums, texts;
        SplitString(enums, variable->GetAttributeString("Enums"), ";");
        SplitString(texts, enumsDisplay, ";");
        if (enums.size() != texts.size()) return false;
        if (CZValue* display = variable->GetAttribute("EnumsDisplay"))
            SetString(display, enumsDisplay);
        else
            variable->m_attributes->AddVar(new CZVar("EnumsDisplay", new CZValue(enumsDisplay)));
    }
    return true;
}

}  // namespace

CString GetComponentsFolder() { return GetSystemPath() + "components/"; }

bool BuildComponentFileMap(std::map<CString, CString>& map) {
    for (const CString& file : ListDefinitionFiles()) {
        CXValidator document;
        CString text;
        if (!LoadXmlFile(file, document, &text)) continue;
        const CXTag* component = document.GetRoot().FindTag("twkcomponent");
        if (!component) continue;
        const CString id = component->GetAttribute("id");
        if (!id.IsEmpty()) map[id] = text;
    }
    return true;
}

bool FindComponentFile(CString& text, const CCDBComp* component, const std::map<CString, CString>& map) {
    if (!component || !component->GetMainClass()) return false;
    const auto found = map.find(component->GetMainClassName());
    if (found == map.end()) return false;
    text = found->second;
    return true;
}

bool ApplyComponentXml(CCDBComp* component, const CString& definition, bool setDefaults) {
    CZClass* main = component ? component->GetMainClass() : nullptr;
    if (!main) return false;
    try {
        LabelBuiltInMembers(*main);
        CXValidator document;
        try {
            document.Validate(definition);
        } catch (const CXError&) {
            // The tree keeps what was read, as every reader of these files does.
        }
        CXTag* root = &document.GetRoot();
        const CXTag* definitionTag = root->FindTag("twkcomponent");
        if (!definitionTag) return false;
        const CString id = UnescapeText(definitionTag->GetAttribute("id"));
        const CString name = UnescapeText(definitionTag->GetAttribute("name"));
        const CString description = UnescapeText(definitionTag->GetAttribute("description"));
        const CString type = UnescapeText(definitionTag->GetAttribute("type"));
        const CXTag* variables = root->FindTag("variables");
        if (id.IsEmpty() || name.IsEmpty() || !variables) return false;
        std::vector<CXTag*> entries;
        variables->FindChildTags("var", entries);
        for (const CXTag* entry : entries)
            if (!ApplyVariable(*main, *entry, setDefaults)) return false;
        SetString(main->m_attributes.GetValue("Name"), name);
        SetString(main->m_attributes.GetValue("Description"), description);
        SetString(main->m_attributes.GetValue("Type"), type);
        return true;
    } catch (const CZError&) {
        // A stored script whose attributes are not of the kinds they should be.
        return false;
    }
}
