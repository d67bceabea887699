/*
 * Finds the XML definition files of the current language in the user's and the system's components
 * folders and puts them to three uses. They become a map from main class name to definition text,
 * the list of definitions offered for insertion, and the source of texts and defaults applied to a
 * component's script. ListDefinitionFiles fixes the search order: the user's folder first, with
 * one file per name. ApplyComponentXml parses a definition and passes each var tag to
 * ApplyVariable, stopping at the first one that does not fit. Failures become messages from the
 * string table through Misfit, or the script error's own text.
 */
#include "project/ComponentDefinitions.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "app/AppHelpers.h"
#include "app/Paths.h"
#include "app/StringTable.h"
#include "app/XmlLoaders.h"
#include "platform/PathUtil.h"
#include "platform/SplitString.h"
#include "projectdb/CCDBComp.h"
#include "projectdb/ComponentFile.h"
#include "render/markup/XValidator.h"
#include "script/CZClass.h"
#include "script/CZError.h"
#include "script/CZScript.h"
#include "script/CZVar.h"

namespace {

// Texts of the reports of a component that cannot be made.
constexpr unsigned kTextUnreadableScript = 11306;
constexpr unsigned kTextDefinitionMisfit = 11307;
constexpr unsigned kTextNoVariable = 11308;
constexpr unsigned kTextNoLabel = 11309;
constexpr unsigned kTextEnumCount = 11310;
constexpr unsigned kTextNoMainClass = 11311;
constexpr unsigned kTextNoDefinition = 11312;

// The components that need the server framework on the web server.
const char* const kServerComponents[] = {
    "TwkfCounter",        "TwkfFormMailer", "TwkfGuestbookDisplay", "TwkfGuestbookInput",
    "TwkfGuestbookNav",   "TwkfSecureGuard", "TwkfSecureLogin",     "TwkfTipAFriend",
};

// Matched without regard to case, so "twkfcounter" counts as "TwkfCounter".
bool IsServerComponent(const CString& id) {
    return std::any_of(std::begin(kServerComponents), std::end(kServerComponents),
                       [&](const char* name) { return id.CompareNoCase(name) == 0; });
}

// The user's folder before the system's; a folder that is not set is left out.
std::vector<CString> ComponentFolders() {
    std::vector<CString> folders;
    // The system folder is always included. The user's folder is added in front only when a user
    // data folder exists.
    if (const CString user = GetUserComponentsFolder(); !user.IsEmpty()) folders.push_back(user);
    folders.push_back(GetComponentsFolder());
    return folders;
}

// The "*.xml" files of a folder by name (the extension in any case), sorted so that the order does
// not depend on the file system.
std::vector<CString> ListXmlFiles(const CString& folder) {
    std::vector<CString> names;
    std::error_code error;
    // An error while opening or stepping through the folder ends the listing, so a missing folder
    // gives an empty list rather than an exception.
    for (std::filesystem::directory_iterator entry(pathutil::ToFs(folder), error), end; !error && entry != end;
         entry.increment(error)) {
        const CString name = pathutil::FromFs(entry->path().filename().string());
        // The length test keeps out a file named just ".xml". An error from is_regular_file skips
        // the entry and also ends the loop.
        if (name.GetLength() > 4 && name.Right(4).CompareNoCase(".xml") == 0 && entry->is_regular_file(error))
            names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// The parsed file and its text after the quote replacement; false when it cannot be read.
struct DefinitionFile {
    CString path;
    // True when the file was found in the user's components folder.
    bool fromUser;
};

// The definition files of the current language: the user's first, then those of the system whose
// name (compared without regard to case) the user has not.
std::vector<DefinitionFile> ListDefinitionFiles() {
    std::vector<DefinitionFile> files;
    std::vector<CString> seen;
    const CString user = GetUserComponentsFolder();
    for (const CString& folder : ComponentFolders()) {
        const CString languageFolder = folder + GetLanguageFolderName();
        for (const CString& name : ListXmlFiles(languageFolder)) {
            // Because the comparison ignores case, a user file "Counter.XML" hides the system's
            // "counter.xml".
            if (std::any_of(seen.begin(), seen.end(), [&](const CString& earlier) { return earlier.CompareNoCase(name) == 0; }))
                continue;
            seen.push_back(name);
            files.push_back({languageFolder + name, !user.IsEmpty() && folder == user});
        }
    }
    return files;
}

bool LoadDefinition(const CString& path, CXValidator& document, CString& text) {
    try {
        // A file that fails to parse is treated like one that cannot be read.
        return LoadXmlFile(path, document, &text);
    } catch (const CXError&) {
        return false;
    }
}

CString Unescaped(const CXTag& tag, const char* name) { return UnescapeText(tag.GetAttribute(name)); }

// Sets the attribute to a string value, whatever kind it held.
void SetStringAttribute(CZValue& attribute, const CString& text) { attribute = CZValue(text); }

// A built-in member without attributes gets the default set, labelled with its own name.
void GiveDefaultAttributes(CZClass& main, const char* member) {
    // Only a member that exists and has no attribute set at all gets the defaults. A member with
    // attributes keeps them, even without "Name".
    CZVar* var = main.m_members.m_vars.Find(member);
    if (!var || var->m_attributes) return;
    auto attributes = std::make_unique<CZAttrVar>();
    attributes->SetValue("Name", CZValue(member));
    var->m_attributes = std::move(attributes);
}

// Names what does not fit, for the message that reports it.
bool Misfit(CString* problem, unsigned textId, const CString& variable, int values = 0, int texts = 0) {
    // The format receives the variable's name and then the two counts, and formats that use only
    // the name ignore the counts. Misfit always returns false, so callers can return its result
    // directly.
    if (problem) problem->Format(LoadStringById(textId).c_str(), variable.c_str(), values, texts);
    return false;
}

bool ApplyVariable(CZClass& main, const CXTag& entry, bool setDefaults, CString* problem) {
    const CString id = Unescaped(entry, "id");
    // The presence of "value" is kept apart from its text, so an empty value still replaces a
    // default while a missing one leaves it alone.
    const bool hasValue = entry.FindAttribute("value") != nullptr;
    const CString value = Unescaped(entry, "value");
    const CString name = Unescaped(entry, "name");
    const CString description = Unescaped(entry, "description");
    const CString enumsDisplay = Unescaped(entry, "enumsdisplay");

    CZVar* var = main.m_members.m_vars.Find(id);
    if (!var) return Misfit(problem, kTextNoVariable, id);
    if (!var->GetAttribute("Name")) return Misfit(problem, kTextNoLabel, id);
    // The label and description are set before the enumeration check, so a variable that fails
    // that check keeps its new texts.
    SetStringAttribute(*var->GetAttribute("Name"), name);
    if (CZValue* attribute = var->GetAttribute("Description")) SetStringAttribute(*attribute, description);
    // Only string values whose enumeration is not marked "EnumsFixed" get the definition's
    // default.
    if (setDefaults && hasValue && var->m_value && var->m_value->m_kind == CZValue::kString && !var->GetAttributeBool("EnumsFixed"))
        *var->m_value = CZValue(value);
    if (var->GetAttribute("Enums")) {
        std::vector<CString> values, texts;
        // Both lists are split the same way, so a trailing ';' adds no piece. "a;b;" against "A;B"
        // gives 2 and 2 and fits; "a;b;c" against "A;B" gives 3 against 2 and is reported with
        // both counts.
        SplitString(values, var->GetAttributeString("Enums"), ";");
        SplitString(texts, enumsDisplay, ";");
        if (values.size() != texts.size())
            return Misfit(problem, kTextEnumCount, id, static_cast<int>(values.size()), static_cast<int>(texts.size()));
        if (CZValue* display = var->GetAttribute("EnumsDisplay"))
            SetStringAttribute(*display, enumsDisplay);
        else
            var->m_attributes->AddVar(new CZVar("EnumsDisplay", new CZValue(enumsDisplay)));
    }
    return true;
}

}  // namespace

CString GetComponentsFolder() { return GetSystemPath() + "components/"; }

CString GetUserComponentsFolder() {
    const CString user = GetUserDataFolder();
    return user.IsEmpty() ? CString() : user + "components/";
}

CString FindComponentScriptFile(const CString& fileName) {
    // A name with a folder part, or any other segment the check refuses, is never looked up.
    if (!pathutil::IsSafePathSegment(fileName)) return CString();
    for (const CString& folder : ComponentFolders()) {
        // The user's folder is tried first, so a script installed there is found before the
        // system's.
        const CString path = pathutil::JoinPath(folder, pathutil::ResolveNameCase(folder, fileName));
        if (pathutil::FileExists(path)) return path;
    }
    return CString();
}

bool BuildComponentFileMap(ComponentFileMap& map) {
    // A later file of an id replaces an earlier one: the system's files in their order, then the
    // user's, so that the user's win.
    const std::vector<DefinitionFile> files = ListDefinitionFiles();
    for (const bool fromUser : {false, true}) {
        for (const DefinitionFile& file : files) {
            if (file.fromUser != fromUser) continue;
            CXValidator document;
            CString text;
            // Files that cannot be read or that lack the root tag are passed over. The function
            // still returns true.
            if (!LoadDefinition(file.path, document, text)) continue;
            const CXTag* root = document.GetRoot().FindTag("twkcomponent");
            if (!root) continue;
            const CString id = root->GetAttribute("id");
            if (!id.IsEmpty()) map[id] = text;
        }
    }
    return true;
}

bool FindComponentFile(CString& text, const CCDBComp* component, const ComponentFileMap& map) {
    const CZClass* main = component ? component->GetMainClass() : nullptr;
    if (!main) return false;
    const auto found = map.find(main->GetName());
    if (found == map.end()) return false;
    text = found->second;
    return true;
}

bool ApplyComponentXml(CCDBComp* component, const CString& definition, bool setDefaults, CString* problem) {
    CZClass* main = component ? component->GetMainClass() : nullptr;
    if (!main) return Misfit(problem, kTextNoMainClass, CString());
    // An attribute of a damaged script that holds the wrong kind makes the definition not fit.
    try {
        // These two built-in members get their defaults before anything else, so a definition that
        // lists them finds a "Name" to set. They keep the defaults even if the definition later
        // fails.
        GiveDefaultAttributes(*main, "Visible");
        GiveDefaultAttributes(*main, "Alignment");

        CXValidator document;
        try {
            document.Validate(definition);
        } catch (const CXError&) {
            // What was read before the fault is used, as when the file was loaded.
        }
        CXTag* root = document.GetRoot().FindTag("twkcomponent");
        if (!root) return Misfit(problem, kTextNoDefinition, CString());
        const CString id = Unescaped(*root, "id");
        const CString name = Unescaped(*root, "name");
        const CString description = Unescaped(*root, "description");
        const CString type = Unescaped(*root, "type");
        CXTag* variables = document.GetRoot().FindTag("variables");
        // An id is required even though only the name, description and type are used below. The
        // variables tag must be present but may hold no var tags.
        if (id.IsEmpty() || name.IsEmpty() || !variables) return Misfit(problem, kTextNoDefinition, CString());

        std::vector<CXTag*> entries;
        variables->FindChildTags("var", entries);
        // Variables are applied in document order, and the first misfit stops the rest, with
        // problem already filled by ApplyVariable.
        for (const CXTag* entry : entries)
            if (!ApplyVariable(*main, *entry, setDefaults, problem)) return false;

        // The class attributes change only after every variable fits, and only the attributes the
        // class already has.
        if (CZValue* attribute = main->GetAttribute("Name")) SetStringAttribute(*attribute, name);
        if (CZValue* attribute = main->GetAttribute("Description")) SetStringAttribute(*attribute, description);
        if (CZValue* attribute = main->GetAttribute("Type")) SetStringAttribute(*attribute, type);
        return true;
    } catch (const CZError& error) {
        // A script error in any step above reports its own message in place of a misfit text.
        if (problem) *problem = error.GetMessage();
        return false;
    }
}

std::vector<ComponentDefinition> LoadComponentDefinitions(bool serverProfilesAvailable) {
    std::vector<ComponentDefinition> definitions;
    // Files come in ListDefinitionFiles order, the user's first. Unlike the map, two files with
    // different names but the same id are both listed.
    for (const DefinitionFile& file : ListDefinitionFiles()) {
        CXValidator document;
        ComponentDefinition definition;
        if (!LoadDefinition(file.path, document, definition.definition)) continue;
        const CXTag* root = document.GetRoot().FindTag("twkcomponent");
        if (!root) continue;
        const CString id = Unescaped(*root, "id");
        definition.name = Unescaped(*root, "name");
        definition.type = Unescaped(*root, "type");
        definition.description = Unescaped(*root, "description");
        definition.filename = Unescaped(*root, "filename");
        if (definition.name.IsEmpty() || definition.filename.IsEmpty()) continue;
        if (!serverProfilesAvailable && IsServerComponent(id)) continue;
        definitions.push_back(std::move(definition));
    }
    return definitions;
}

std::unique_ptr<CCDBComp> CreateComponentFromDefinition(const ComponentDefinition& definition, CString* problem) {
    // An empty path, whether from a refused name or a file not found, is reported like an
    // unreadable script.
    const CString path = FindComponentScriptFile(definition.filename);
    std::unique_ptr<CCDBComp> component = path.IsEmpty() ? nullptr : LoadComponentFile(path);
    if (!component) {
        Misfit(problem, kTextUnreadableScript, definition.filename);
        return nullptr;
    }
    CString misfit;
    // The misfit text is inserted into a second message, so the caller gets one text that names
    // both the failure and its cause.
    if (!ApplyComponentXml(component.get(), definition.definition, true, &misfit)) {
        if (problem) problem->Format(LoadStringById(kTextDefinitionMisfit).c_str(), misfit.c_str());
        return nullptr;
    }
    return component;
}

std::unique_ptr<CCDBComp> LoadFolderComponent(const CString& componentsFolder, const CString& mainClass) {
    // The script and the English definition are found by the main class name:
    // "<folder><class>.vcomp" and "<folder>en/<class>.xml".
    std::unique_ptr<CCDBComp> component = LoadComponentFile(componentsFolder + mainClass + ".vcomp");
    CXValidator definition;
    CString text;
    // The definition is parsed here to get its text and then parsed again by ApplyComponentXml. No
    // problem text is requested.
    if (!component || !LoadXmlFile(componentsFolder + "en/" + mainClass + ".xml", definition, &text) ||
        !ApplyComponentXml(component.get(), text, true))
        return nullptr;
    return component;
}
