#pragma once
// The bridge record of a menu component's "menu" object: which documents to list and how to
// show them, and the tree of items (written into "menuitem" objects) that the renderer fills.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/CString.h"
#include "projectdb/CCDBHelper.h"

class CZClass;
class CZScript;

class CCDBHelperMenuItem {
public:
    CCDBHelperMenuItem() = default;
    CCDBHelperMenuItem(const CCDBHelperMenuItem&) = delete;
    CCDBHelperMenuItem& operator=(const CCDBHelperMenuItem&) = delete;
    virtual ~CCDBHelperMenuItem() { DeleteChildren(); }

    // Writes the item and, into new "menuitem" objects of its "Children" array, its subtree.
    // A script error skips the one variable or child (with its subtree) it came from; false
    // then, with the errors added to the list.
    bool ToValue(CZScript* script, CZClass* object, CCDBBridgeErrors* errors = nullptr) const;

    int GetChildCount() const { return static_cast<int>(m_children.size()); }
    CCDBHelperMenuItem* GetChild(int index) const { return m_children.at(static_cast<size_t>(index)).get(); }
    // Appends and takes over the child.
    CCDBHelperMenuItem* AddChild(CCDBHelperMenuItem* child);
    void DeleteChildren() { m_children.clear(); }

    CString m_name;
    CString m_description;
    CCDBHelperAction m_action;
    bool m_selected = false;
    bool m_parentToSelected = false;
    CString m_dateCreated;
    CString m_dateModified;
    CCDBHelperColor m_bgColor;
    CCDBHelperResource m_icon;
    CCDBHelperResource m_bgImage;
    CCDBHelperResource m_imageNormal;
    CCDBHelperResource m_imageDown;
    CCDBHelperResource m_imageOver;
    int32_t m_width = 0;
    int32_t m_height = 0;
    int32_t m_intValue = 0;
    CString m_stringValue;
    std::vector<std::unique_ptr<CCDBHelperMenuItem>> m_children;
};

class CCDBHelperMenu {
public:
    enum Generator : int32_t {
        kNodeChildren = 0,
        kCurPath = 1,
        kCurChildren = 2,
        kCurChildrenFromLevel = 3,
        kCurSiblings = 4,
        kCurSiblingsToParent = 5,
        kCurAssoc = 6,
        kContentGroup = 7,
    };

    // The two flags come from the menu variable's attributes; any object (even without a
    // "Type" member) is read. The root item is left empty for the renderer to fill.
    CCDBHelperMenu(const CZClass* object, bool useGre, bool makeTree);
    CCDBHelperMenu(const CCDBHelperMenu&) = delete;
    CCDBHelperMenu& operator=(const CCDBHelperMenu&) = delete;
    virtual ~CCDBHelperMenu() = default;

    // Writes the settings and, into the object of its "Root" member, the item tree. Nothing is
    // written without a script or an object. False when a script error skipped something.
    bool ToValue(CZScript* script, CZClass* object, CCDBBridgeErrors* errors = nullptr) const;

    CString GetGREStyleNormalId() const { return m_greStyleNormalId; }
    CString GetGREStyleDownId() const { return m_greStyleDownId; }
    CString GetGREStyleOverId() const { return m_greStyleOverId; }
    // "NODECHILDREN" for a value outside the table.
    static CString GetGeneratorName(int32_t generator);

    bool m_useGre;
    bool m_makeTree;
    int32_t m_generator = kNodeChildren;
    CString m_contentId;
    CString m_contentGroupId;
    bool m_includeSelf = false;
    int32_t m_level = 1;
    CString m_itemFormat;
    CString m_itemFormatSub;
    CCDBHelperMenuItem m_root;
    int32_t m_width = 0;
    int32_t m_height = 0;
    bool m_itemWidthFixed = false;
    bool m_itemHeightFixed = false;
    int32_t m_itemWidth = 0;
    int32_t m_itemHeight = 0;
    CString m_itemStyleNormal;
    CString m_itemStyleDown;
    CString m_itemStyleOver;
    CString m_greStyleNormalId;
    CString m_greStyleDownId;
    CString m_greStyleOverId;
};
