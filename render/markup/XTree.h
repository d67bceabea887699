#pragma once
// The in-memory markup tree: elements (CXTag), text nodes (CXText) and attributes (CXAttribute).
// The tree keeps the source as it stood: no entity decoding, comments and CDATA sections stay
// verbatim inside text nodes. Every walk over the tree is iterative, so a very deep tree (a
// crafted page nested a hundred thousand levels) cannot exhaust the stack.
#include <string_view>
#include <vector>

#include "platform/CString.h"

class CXTag;

class CXBase {
public:
    enum { kTag = 0, kText = 1 };

    explicit CXBase(int kind) : m_kind(kind) {}
    virtual ~CXBase() = default;
    CXBase(const CXBase&) = delete;
    CXBase& operator=(const CXBase&) = delete;

    int GetKind() const { return m_kind; }
    bool IsTag() const { return m_kind == kTag; }
    inline CXTag* AsTag();
    inline const CXTag* AsTag() const;

    // Appends the markup of the node to `out`.
    virtual bool Write(CString& out) const;
    virtual bool Contains(const CXBase* node) const;
    // A new node owned by the caller.
    virtual CXBase* Clone(bool deep) const;
    // Debugging text form; every line ends with a line feed alone.
    virtual void Dump(CString& out, bool withAttributes, const CString& indent) const;

private:
    int m_kind;
};

class CXText : public CXBase {
public:
    explicit CXText(const CString& text = CString()) : CXBase(kText), m_text(text) {}

    const CString& GetText() const { return m_text; }
    void SetText(const CString& text) { m_text = text; }
    CString& Text() { return m_text; }

    bool Write(CString& out) const override;
    bool Contains(const CXBase*) const override { return false; }
    CXBase* Clone(bool deep) const override;
    void Dump(CString& out, bool withAttributes, const CString& indent) const override;

private:
    CString m_text;
};

// A value as it is written between double quotes. Values that hold name:value; declarations
// (the style attribute, the editor's name keys) are read and changed with the Style members.
class CXAttribute {
public:
    CXAttribute() = default;
    CXAttribute(const CString& name, const CString& value) : m_name(name), m_value(value) {}
    CXAttribute(const CXAttribute&) = default;
    CXAttribute& operator=(const CXAttribute&) = default;
    virtual ~CXAttribute() = default;
    virtual CXAttribute* Clone() const { return new CXAttribute(m_name, m_value); }

    const CString& GetName() const { return m_name; }
    const CString& GetValue() const { return m_value; }
    void SetValue(const CString& value) { m_value = value; }
    void SetName(const CString& name) { m_name = name; }

    // The value of the first declaration called `name`: false and empty when there is none,
    // true and empty when that declaration has no colon.
    bool GetStyleProperty(const CString& name, CString& out) const;
    CString GetStyleProperty(const CString& name) const;
    // Every declaration called `name` gets `value`; without one, "name:value;" goes in front.
    void SetStyleProperty(const CString& name, const CString& value);
    void RemoveStyleProperty(const CString& name);
    void RemoveStylePropertiesWithPrefix(const CString& prefix);
    // The editor's name keys: values are kept escaped.
    bool GetStylePropertyUnescaped(const CString& name, CString& out) const;
    CString GetStylePropertyUnescaped(const CString& name) const;
    void SetStylePropertyEscaped(const CString& name, const CString& value);

private:
    CString m_name;
    CString m_value;
};

// One attribute per declaration of `text`, in order.
std::vector<CXAttribute> ParseStyleList(const CString& text);

class CXTag : public CXBase {
public:
    explicit CXTag(const CString& name = CString()) : CXBase(kTag), m_name(name) {}
    ~CXTag() override;

    const CString& GetName() const { return m_name; }
    void SetName(const CString& name) { m_name = name; }
    void SetSelfClosing(bool on) { m_selfClosing = on; }
    bool IsSelfClosing() const { return m_selfClosing; }
    void SetEndTagSeen(bool on) { m_endTagSeen = on; }
    bool IsEndTagSeen() const { return m_endTagSeen; }

    int GetChildCount() const { return static_cast<int>(m_children.size()); }
    CXBase* GetChild(int i) const { return m_children[static_cast<size_t>(i)]; }
    int GetAttributeCount() const { return static_cast<int>(m_attributes.size()); }
    CXAttribute* GetAttributeAt(int i) const { return m_attributes[static_cast<size_t>(i)]; }
    // Direct access for the parser and the repairs, which splice whole runs of children.
    std::vector<CXBase*>& Children() { return m_children; }
    const std::vector<CXBase*>& Children() const { return m_children; }

    // Both take ownership.
    CXBase* AddChild(CXBase* node);
    CXAttribute* AddAttribute(CXAttribute* attribute);
    void DeleteAttributes();
    void DeleteChildren();
    // Empties the list without deleting: only after the nodes were handed to another element.
    void ClearChildren() { m_children.clear(); }

    int IndexOfChild(const CXBase* node) const;
    bool InsertBefore(const CXBase* child, CXBase* node);
    bool RemoveChild(CXBase* node);
    bool UnwrapChild(CXBase* node);
    virtual bool HasChild(const CXBase* node) const;
    void ReplaceInTexts(const CString& from, const CString& to);

    // Lookups of the XML readers: exact, case-sensitive comparisons.
    CXTag* FindTag(const CString& name);
    void FindChildTags(const CString& name, std::vector<CXTag*>& out) const;
    CXAttribute* FindAttribute(const CString& name) const;
    CString GetAttribute(const CString& name) const;

    // Operations of the import normaliser and the conversion passes.
    CXAttribute* SetAttribute(const CString& name, const CString& value);
    int IndexOfAttribute(const CXAttribute* attribute) const;
    bool RemoveAttribute(CXAttribute* attribute);
    bool RemoveAttributeAt(int i);
    bool DetachAttribute(CXAttribute* attribute);
    CXBase* DetachChildAt(int i);
    bool DetachChild(CXBase* node);
    CXTag* FindParent(const CXBase* node);

    bool Write(CString& out) const override;
    bool Contains(const CXBase* node) const override;
    CXBase* Clone(bool deep) const override;
    void Dump(CString& out, bool withAttributes, const CString& indent) const override;

private:
    CString m_name;
    bool m_selfClosing = false;
    bool m_endTagSeen = false;
    std::vector<CXAttribute*> m_attributes;
    std::vector<CXBase*> m_children;
};

// Whether the '<' at `lt` begins markup. As in a browser, only a letter, '/', '!' or '?' after it
// does; any other '<' ("a < b", "<%", "<'", a '<' at the end) is text.
bool StartsMarkup(std::string_view text, size_t lt);

inline CXTag* CXBase::AsTag() { return m_kind == kTag ? static_cast<CXTag*>(this) : nullptr; }
inline const CXTag* CXBase::AsTag() const { return m_kind == kTag ? static_cast<const CXTag*>(this) : nullptr; }
