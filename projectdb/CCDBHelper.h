#pragma once
// Bridge records between component scripts and the project: a script describes a resource, a
// resource folder, a colour or a link action as an object of a script class of that name, and
// these records read such an object's member variables by name and write them back. Only the
// variables an object already has are exchanged, so a class may define fewer or more of them.
//
// Reading converts with the engine's value readers, so a variable of an unconvertible kind
// raises CZError to the caller. Writing never lets a script error out: an item that cannot be
// written is skipped, and the error is handed to the optional list.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/CString.h"
#include "projectdb/CCDBColor.h"
#include "script/CZError.h"

class CZClass;
class CZScript;
class CZVarList;

// Script errors met while a record wrote itself; each one skipped one item or variable.
using CCDBBridgeErrors = std::vector<CZError>;

namespace bridge {

// Script class names of the bridged objects.
constexpr const char* kResourceClass = "resource";
constexpr const char* kResourceFolderClass = "resourcefolder";
constexpr const char* kColorClass = "color";
constexpr const char* kActionClass = "action";
constexpr const char* kMenuClass = "menu";
constexpr const char* kMenuItemClass = "menuitem";

// The object's member variables; null for no object.
const CZVarList* MembersOf(const CZClass* object);
CZVarList* MembersOf(CZClass* object);
// The object has a member "Type": the sign that it is one of ours.
bool HasTypeVar(const CZClass* object);
// Change an existing variable's value in place to that kind and datum; a missing variable (or
// one without a value) is left alone.
void WriteString(CZVarList& vars, const char* name, const CString& value);
void WriteInt(CZVarList& vars, const char* name, int32_t value);
void WriteBool(CZVarList& vars, const char* name, bool value);

}  // namespace bridge

class CCDBHelperResource {
public:
    // The defaults, or the object's values when it has a "Type" member.
    explicit CCDBHelperResource(const CZClass* object = nullptr);

    // Nothing is written into a null object or one without a "Type" member.
    void ToValue(CZClass* object) const;
    // "NULL", "FOLDER", "IMAGE", "FLASH", "FILE", or "GRE", "CONTENTICONNORMAL",
    // "CONTENTICONSMALL" for image kinds 2, 4 and 5.
    CString GetTypeKeyword() const;

    int32_t m_type = 0;        // resource type: 0 none, 1 folder, 2 image, 3 Flash, 4 file
    CString m_id;
    int32_t m_imageKind = 0;   // 0 none, 1 resource image, 2 generated graphic, 4/5 document icons
    CString m_greId;
    CString m_greText;
    CString m_filename;
    CString m_thumbFilename;
    CString m_name;
    CString m_description;
    CString m_alt;
    int32_t m_width = 0;
    int32_t m_height = 0;
    int32_t m_thumbWidth = 0;
    int32_t m_thumbHeight = 0;
    int32_t m_fileSize = 0;
};

class CCDBHelperResourceFolder {
public:
    enum Kind : int32_t { kNone = 0, kFixed = 1, kContentRelated = 2 };

    explicit CCDBHelperResourceFolder(const CZClass* object = nullptr);
    CCDBHelperResourceFolder(const CCDBHelperResourceFolder&) = delete;
    CCDBHelperResourceFolder& operator=(const CCDBHelperResourceFolder&) = delete;
    virtual ~CCDBHelperResourceFolder() { DeleteItems(); }

    // Writes the fields, then refills "Children" with new "resource" objects made on the
    // script's heap (none for kind none). False when a script error skipped an item.
    bool ToValue(CZScript* script, CZClass* object, CCDBBridgeErrors* errors = nullptr) const;
    void DeleteItems() { m_items.clear(); }

    int32_t m_kind = kContentRelated;
    CString m_id;
    CString m_name;
    std::vector<std::unique_ptr<CCDBHelperResource>> m_items;
};

class CCDBHelperColor {
public:
    explicit CCDBHelperColor(const CZClass* object = nullptr);
    virtual ~CCDBHelperColor() = default;

    void ToValue(CZClass* object) const;

    CCDBColor m_color;
};

class CCDBHelperAction {
public:
    enum Type : int32_t {
        kNone = 0, kFixed = 1, kSelf = 2, kParent = 3, kFirstChild = 4,
        kNext = 5, kPrev = 6, kResource = 7, kExternal = 8, kExternalRef = 9,
    };

    explicit CCDBHelperAction(const CZClass* object = nullptr);
    virtual ~CCDBHelperAction() = default;

    void ToValue(CZClass* object) const;
    // The keyword of the type; "NONE" for anything outside 1-9.
    static CString GetTypeName(int32_t type);

    int32_t m_type = kNone;
    CString m_contentId;
    CString m_resId;
    CString m_ext;
    CString m_extRefId;
    CString m_anchor;
    bool m_removeLinkContents = false;
    bool m_loopNextPrev = false;
    bool m_newWindow = false;
    CString m_windowName;
    bool m_defaultSize = true;
    int32_t m_width = 750;
    int32_t m_height = 450;
    bool m_defaultPosition = true;
    int32_t m_left = 0;
    int32_t m_top = 0;
    bool m_copyHistory = false;
    bool m_directories = true;
    bool m_location = true;
    bool m_menuBar = true;
    bool m_resizable = true;
    bool m_scrollBars = true;
    bool m_status = true;
    bool m_toolBar = true;
    bool m_targetEnabled = false;
    CString m_href;
    CString m_hrefJs;
};

// The component reload's copy: when both objects are of the same bridged class ("resource",
// "resourcefolder", "color", "action" or "menu"), the record read from the old object is
// written into the new one, so the values of the variables both classes share survive. False
// when the classes differ or are not bridged, or a script error stopped the copy.
bool CopyBridgeObject(CZScript* script, const CZClass* from, CZClass* to, CCDBBridgeErrors* errors = nullptr);
