// Bridge records for resources, resource folders, colours and link actions.
#include "projectdb/CCDBHelper.h"

#include <iterator>

#include "projectdb/CCDBHelperMenu.h"
#include "script/CZClass.h"
#include "script/CZScript.h"
#include "script/CZValue.h"
#include "script/CZVar.h"
#include "script/CZVarList.h"

namespace {

// Each keyword's index is the numeric value it stands for, so a table converts in both directions
// by position, and its order must not change.
constexpr const char* kResourceTypeKeywords[] = {"NULL", "FOLDER", "IMAGE", "FLASH", "FILE"};
constexpr const char* kFolderKindKeywords[] = {"NONE", "FIXED", "CONTENTRELATED"};
constexpr const char* kColorKindKeywords[] = {"NONE", "SITE", "FIXED", "CONTENTPRIMARY", "CONTENTSECONDARY"};
// Action keywords line up with CCDBHelperAction::Type, from NONE at 0 to EXTREF at 9.
constexpr const char* kActionTypeKeywords[] = {"NONE", "FIXED", "SELF", "PARENT", "FIRSTCHILD",
                                               "NEXT", "PREV", "RES", "EXT", "EXTREF"};

// The position of the keyword in the table (exact comparison), or -1.
template <size_t N>
int FindKeyword(const char* const (&table)[N], const CString& text) {
    // Linear scan that returns the index of the first entry equal to the text.
    for (size_t i = 0; i < N; ++i)
        if (text == table[i]) return static_cast<int>(i);
    return -1;
}

template <size_t N>
const char* KeywordOf(const char* const (&table)[N], int32_t value, const char* fallback) {
    // A negative value, or one at least the table size, gives the fallback, e.g. folder kind 5
    // gives "NONE".
    return value >= 0 && static_cast<size_t>(value) < N ? table[value] : fallback;
}

// Drops the old datum and any object pointer and then sets the new kind, so the value holds only
// the datum the writer stores next.
void Rewrite(CZValue& value, int32_t kind) {
    value.Reset();
    value.m_object = nullptr;
    value.m_kind = kind;
}

}  // namespace

namespace bridge {

// Both overloads hand out the object's own variable list, so writes through the non-const one
// change the script object itself.
const CZVarList* MembersOf(const CZClass* object) { return object ? &object->m_members.m_vars : nullptr; }
CZVarList* MembersOf(CZClass* object) { return object ? &object->m_members.m_vars : nullptr; }

// Every reader and writer checks this first, and it also fails for null, so the later dereference
// of MembersOf never sees null.
bool HasTypeVar(const CZClass* object) { return object && object->m_members.m_vars.Find("Type") != nullptr; }

void WriteString(CZVarList& vars, const char* name, const CString& value) {
    // Writers never add a variable: a class without this name simply does not receive the value.
    CZValue* target = vars.GetValue(name);
    if (!target) return;
    Rewrite(*target, CZValue::kString);
    target->m_text = value;
}

void WriteInt(CZVarList& vars, const char* name, int32_t value) {
    CZValue* target = vars.GetValue(name);
    if (!target) return;
    Rewrite(*target, CZValue::kInt);
    target->m_intValue = value;
}

void WriteBool(CZVarList& vars, const char* name, bool value) {
    CZValue* target = vars.GetValue(name);
    if (!target) return;
    Rewrite(*target, CZValue::kBool);
    target->m_boolValue = value;
}

}  // namespace bridge

// --- resource ----------------------------------------------------------------------------

CCDBHelperResource::CCDBHelperResource(const CZClass* object) {
    // Without a "Type" member the record keeps all of its defaults.
    if (!bridge::HasTypeVar(object)) return;
    const CZVarList& vars = *bridge::MembersOf(object);
    const CString type = vars.GetString("Type");
    // Each keyword stands alone: an unknown one leaves both kinds at their defaults.
    if (type == "NULL") m_type = 0;
    if (type == "FOLDER") m_type = 1;
    // IMAGE is the only keyword that sets both kinds: type 2 with image kind 1.
    if (type == "IMAGE") {
        m_type = 2;
        m_imageKind = 1;
    }
    if (type == "FLASH") m_type = 3;
    if (type == "FILE") m_type = 4;
    // The three image keywords set only the image kind and leave m_type at 0, e.g. "GRE" gives
    // type 0 and image kind 2, which GetTypeKeyword maps back to "GRE".
    if (type == "GRE") m_imageKind = 2;
    if (type == "CONTENTICONNORMAL") m_imageKind = 4;
    if (type == "CONTENTICONSMALL") m_imageKind = 5;

    // These variable names must match the ones ToValue writes, or a value is lost on a round trip.
    m_id = vars.GetString("ID");
    m_greId = vars.GetString("GREID");
    m_greText = vars.GetString("GREText");
    m_filename = vars.GetString("Filename");
    m_thumbFilename = vars.GetString("FilenameThumb");
    m_name = vars.GetString("Name");
    m_description = vars.GetString("Description");
    m_alt = vars.GetString("Alt");
    m_width = vars.GetInt("Width");
    m_height = vars.GetInt("Height");
    m_thumbWidth = vars.GetInt("WidthThumb");
    m_thumbHeight = vars.GetInt("HeightThumb");
    m_fileSize = vars.GetInt("Filesize");
}

CString CCDBHelperResource::GetTypeKeyword() const {
    // Image kinds 2, 4 and 5 take precedence over the resource type, mirroring the constructor;
    // kinds 0 and 1 fall back to the type keyword, so an IMAGE resource comes back as "IMAGE".
    switch (m_imageKind) {
    case 2: return "GRE";
    case 4: return "CONTENTICONNORMAL";
    case 5: return "CONTENTICONSMALL";
    // A type outside 0-4 is written as "NULL".
    default: return KeywordOf(kResourceTypeKeywords, m_type, "NULL");
    }
}

void CCDBHelperResource::ToValue(CZClass* object) const {
    if (!bridge::HasTypeVar(object)) return;
    CZVarList& vars = *bridge::MembersOf(object);
    bridge::WriteString(vars, "Type", GetTypeKeyword());
    bridge::WriteString(vars, "ID", m_id);
    bridge::WriteString(vars, "GREID", m_greId);
    bridge::WriteString(vars, "GREText", m_greText);
    bridge::WriteString(vars, "Filename", m_filename);
    bridge::WriteString(vars, "FilenameThumb", m_thumbFilename);
    bridge::WriteString(vars, "Name", m_name);
    bridge::WriteString(vars, "Description", m_description);
    bridge::WriteString(vars, "Alt", m_alt);
    bridge::WriteInt(vars, "Width", m_width);
    bridge::WriteInt(vars, "Height", m_height);
    bridge::WriteInt(vars, "WidthThumb", m_thumbWidth);
    bridge::WriteInt(vars, "HeightThumb", m_thumbHeight);
    bridge::WriteInt(vars, "Filesize", m_fileSize);
}

// --- resource folder -----------------------------------------------------------------------

CCDBHelperResourceFolder::CCDBHelperResourceFolder(const CZClass* object) {
    if (!bridge::HasTypeVar(object)) return;
    const CZVarList& vars = *bridge::MembersOf(object);
    // An unknown keyword keeps the default kind, content related.
    const int kind = FindKeyword(kFolderKindKeywords, vars.GetString("Type"));
    if (kind >= 0) m_kind = kind;
    m_id = vars.GetString("ID");
    m_name = vars.GetString("Name");
    // Children are read whatever the kind; a missing or non-array "Children" variable leaves the
    // list empty.
    const CZValue* children = vars.GetValue("Children");
    if (!children || children->m_kind != CZValue::kArray) return;
    for (int i = 0; i < children->GetArraySize(); ++i) {
        const CZVar* item = children->GetArrayItem(i);
        // Slots with no variable or no value are skipped; a slot whose value holds no object still
        // gives a default resource record, since the constructor accepts null.
        if (!item || !item->m_value) continue;
        m_items.push_back(std::make_unique<CCDBHelperResource>(item->m_value->GetObject()));
    }
}

bool CCDBHelperResourceFolder::ToValue(CZScript* script, CZClass* object, CCDBBridgeErrors* errors) const {
    // An object that is not a bridged one counts as success, because there is nothing to write.
    if (!bridge::HasTypeVar(object)) return true;
    CZVarList& vars = *bridge::MembersOf(object);
    bridge::WriteString(vars, "Type", KeywordOf(kFolderKindKeywords, m_kind, "NONE"));
    bridge::WriteString(vars, "ID", m_id);
    bridge::WriteString(vars, "Name", m_name);

    CZValue* children = vars.GetValue("Children");
    if (!children || children->m_kind != CZValue::kArray) return true;
    // The old children are dropped before any check of kind or script, so for kind none or with no
    // script the array ends up empty.
    children->ClearArray();
    if (m_kind == kNone || !script) return true;
    bool complete = true;
    for (const auto& item : m_items) {
        try {
            // One new resource object per item, named after the item; it joins the array before
            // its variables are written.
            CZValue value = script->NewObject(bridge::kResourceClass, true);
            CZClass* created = value.m_object;
            children->AddArrayItem(new CZVar(item->m_name, new CZValue(value)));
            item->ToValue(created);
        } catch (const CZError& error) {
            // A failure skips only this item, and the loop goes on with the result turned false,
            // e.g. if creating one of three objects fails, two children are added and false is
            // returned.
            complete = false;
            if (errors) errors->push_back(error);
        }
    }
    return complete;
}

// --- colour ------------------------------------------------------------------------------

CCDBHelperColor::CCDBHelperColor(const CZClass* object) {
    if (!bridge::HasTypeVar(object)) return;
    const CZVarList& vars = *bridge::MembersOf(object);
    const int kind = FindKeyword(kColorKindKeywords, vars.GetString("Type"));
    // An unknown keyword keeps the colour's current kind.
    if (kind >= 0) m_color.m_kind = kind;
    const CString hex = vars.GetString("HexValue");
    // Only a seven-character hex text is parsed; any other length keeps the default value.
    if (hex.GetLength() == 7) m_color.m_rgba = ParseHexColor(hex);
    m_color.m_ref = vars.GetString("RefID");
}

void CCDBHelperColor::ToValue(CZClass* object) const {
    if (!bridge::HasTypeVar(object)) return;
    CZVarList& vars = *bridge::MembersOf(object);
    bridge::WriteString(vars, "Type", KeywordOf(kColorKindKeywords, m_color.m_kind, "NONE"));
    // Without a project or a document only a fixed colour has a value.
    bridge::WriteString(vars, "HexValue", m_color.ToHexString(nullptr, nullptr));
    bridge::WriteString(vars, "RefID", m_color.m_ref);
}

// --- action ------------------------------------------------------------------------------

CCDBHelperAction::CCDBHelperAction(const CZClass* object) {
    if (!bridge::HasTypeVar(object)) return;
    const CZVarList& vars = *bridge::MembersOf(object);
    const int type = FindKeyword(kActionTypeKeywords, vars.GetString("Type"));
    // An unknown keyword keeps kNone.
    if (type >= 0) m_type = type;
    m_contentId = vars.GetString("ContentID");
    m_resId = vars.GetString("ResID");
    m_ext = vars.GetString("Ext");
    m_extRefId = vars.GetString("ExtRefID");
    m_anchor = vars.GetString("Anchor");
    m_removeLinkContents = vars.GetBool("RemoveLinkContents");
    m_loopNextPrev = vars.GetBool("LoopNextPrev");
    m_newWindow = vars.GetBool("NewWindow");
    m_windowName = vars.GetString("WindowName");
    m_defaultSize = vars.GetBool("DefaultSize");
    m_width = vars.GetInt("Width");
    m_height = vars.GetInt("Height");
    m_defaultPosition = vars.GetBool("DefaultPosition");
    m_left = vars.GetInt("Left");
    m_top = vars.GetInt("Top");
    m_copyHistory = vars.GetBool("CopyHistory");
    m_directories = vars.GetBool("Directories");
    m_location = vars.GetBool("Location");
    m_menuBar = vars.GetBool("MenuBar");
    m_resizable = vars.GetBool("Resizable");
    m_scrollBars = vars.GetBool("ScrollBars");
    m_status = vars.GetBool("Status");
    m_toolBar = vars.GetBool("ToolBar");
    m_targetEnabled = vars.GetBool("TargetEnabled");
    m_href = vars.GetString("Href");
    m_hrefJs = vars.GetString("HrefJS");
}

CString CCDBHelperAction::GetTypeName(int32_t type) {
    // Types 1 to 9 index the table directly, while 0 and anything outside give "NONE", e.g. 7
    // gives "RES" and 12 gives "NONE".
    return type >= kFixed && type <= kExternalRef ? kActionTypeKeywords[type] : "NONE";
}

void CCDBHelperAction::ToValue(CZClass* object) const {
    if (!bridge::HasTypeVar(object)) return;
    CZVarList& vars = *bridge::MembersOf(object);
    bridge::WriteString(vars, "Type", GetTypeName(m_type));
    bridge::WriteString(vars, "ContentID", m_contentId);
    bridge::WriteString(vars, "ResID", m_resId);
    bridge::WriteString(vars, "Ext", m_ext);
    bridge::WriteString(vars, "ExtRefID", m_extRefId);
    bridge::WriteString(vars, "Anchor", m_anchor);
    bridge::WriteBool(vars, "RemoveLinkContents", m_removeLinkContents);
    bridge::WriteBool(vars, "LoopNextPrev", m_loopNextPrev);
    bridge::WriteBool(vars, "NewWindow", m_newWindow);
    bridge::WriteString(vars, "WindowName", m_windowName);
    bridge::WriteBool(vars, "DefaultSize", m_defaultSize);
    bridge::WriteInt(vars, "Width", m_width);
    bridge::WriteInt(vars, "Height", m_height);
    bridge::WriteBool(vars, "DefaultPosition", m_defaultPosition);
    bridge::WriteInt(vars, "Left", m_left);
    bridge::WriteInt(vars, "Top", m_top);
    bridge::WriteBool(vars, "CopyHistory", m_copyHistory);
    bridge::WriteBool(vars, "Directories", m_directories);
    bridge::WriteBool(vars, "Location", m_location);
    bridge::WriteBool(vars, "MenuBar", m_menuBar);
    bridge::WriteBool(vars, "Resizable", m_resizable);
    bridge::WriteBool(vars, "ScrollBars", m_scrollBars);
    bridge::WriteBool(vars, "Status", m_status);
    bridge::WriteBool(vars, "ToolBar", m_toolBar);
    bridge::WriteBool(vars, "TargetEnabled", m_targetEnabled);
    bridge::WriteString(vars, "Href", m_href);
    bridge::WriteString(vars, "HrefJS", m_hrefJs);
}

// --- copying between objects ----------------------------------------------------------------

bool CopyBridgeObject(CZScript* script, const CZClass* from, CZClass* to, CCDBBridgeErrors* errors) {
    // Both objects must exist and share a class name, and that name chooses which record does the
    // copy.
    if (!from || !to || from->GetName() != to->GetName()) return false;
    const CString name = from->GetName();
    try {
        if (name == bridge::kResourceClass) {
            // The record is read from the old object and written whole into the new one, so a
            // variable that only the new class has receives the record's default.
            CCDBHelperResource(from).ToValue(to);
        } else if (name == bridge::kResourceFolderClass) {
            // Folder and menu return their own result, which is false when a child could not be
            // written.
            return CCDBHelperResourceFolder(from).ToValue(script, to, errors);
        } else if (name == bridge::kColorClass) {
            CCDBHelperColor(from).ToValue(to);
        } else if (name == bridge::kActionClass) {
            CCDBHelperAction(from).ToValue(to);
        } else if (name == bridge::kMenuClass) {
            return CCDBHelperMenu(from, true, false).ToValue(script, to, errors);
        } else {
            return false;
        }
    } catch (const CZError& error) {
        // Errors raised while the old object is read end the copy here and are reported in the
        // same list as write errors.
        if (errors) errors->push_back(error);
        return false;
    }
    return true;
}
