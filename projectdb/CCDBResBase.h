#pragma once
// Resources: files that the user imports into a project (images, Flash movies, other files),
// and the resource folders that own them. Each folder's directory lies under the site's "res"
// folder; the project answers for the paths.
#include <cstdint>
#include <memory>
#include <vector>

#include "persist/CPSFactory.h"
#include "platform/CString.h"
#include "projectdb/CCDBColor.h"
#include "projectdb/CCDBLang.h"

class CCDBResBase : public CPSBase {
    PS_DECLARE_PERSISTENT(CCDBResBase)
public:
    enum Type : int32_t {
        kNone = 0,
        kFolder = 1,
        kImage = 2,
        kFlash = 3,
        kFile = 4,
    };

    // A fresh id, language 0, both colours of kind none (opaque black underneath).
    CCDBResBase(const CString& name = CString(), int32_t type = kNone, const CString& filename = CString(), int32_t fileSize = 0);
    // Copies keep the id: they stand for the same resource.
    CCDBResBase(const CCDBResBase&) = default;
    CCDBResBase& operator=(const CCDBResBase&) = default;
    ~CCDBResBase() override = default;

    void Serialize(CPSArchive& ar) override;
    // The caller owns the copy; it keeps the id.
    virtual CCDBResBase* Clone() const { return new CCDBResBase(*this); }

    virtual CString GetName() const { return m_name; }
    virtual void SetName(const CString& name) { m_name = name; }
    virtual int32_t GetType() const { return m_type; }
    virtual void SetType(int32_t type) { m_type = type; }
    virtual CString GetDescription() const { return m_description; }
    virtual void SetDescription(const CString& description) { m_description = description; }
    virtual CString GetId() const { return m_id; }
    virtual void SetId(const CString& id) { m_id = id; }
    virtual CString GetFilename() const { return m_filename; }
    virtual void SetFilename(const CString& filename) { m_filename = filename; }
    // The file size measured at import.
    virtual int32_t GetAuxInt() const { return m_fileSize; }
    virtual void SetAuxInt(int32_t value) { m_fileSize = value; }
    virtual CCDBLang& GetLanguage() { return m_language; }
    virtual CCDBColor GetColor1() const { return m_color1; }
    virtual void SetColor1(const CCDBColor& color) { m_color1 = color; }
    virtual CCDBColor GetColor2() const { return m_color2; }
    virtual void SetColor2(const CCDBColor& color) { m_color2 = color; }

protected:
    CString m_name;
    int32_t m_type = kNone;
    CString m_description;
    CString m_id;
    CString m_filename;  // of a folder: its directory name
    int32_t m_fileSize = 0;
    CCDBLang m_language{CCDBLang::kProjectDefault};
    CCDBColor m_color1;
    CCDBColor m_color2;
};

class CCDBResImage : public CCDBResBase {
    PS_DECLARE_PERSISTENT(CCDBResImage)
public:
    enum Format : int32_t { kPng = 1, kGif = 2, kJpeg = 3 };

    // Type 2, no thumbnail, sizes 0, no tool tip.
    CCDBResImage(const CString& name = CString(), int32_t format = 0, const CString& filename = CString(), int32_t fileSize = 0);
    CCDBResImage(const CCDBResImage&) = default;
    CCDBResImage& operator=(const CCDBResImage&) = default;
    ~CCDBResImage() override = default;

    void Serialize(CPSArchive& ar) override;
    CCDBResImage* Clone() const override { return new CCDBResImage(*this); }

    virtual void SetFormat(int32_t format) { m_format = format; }
    virtual CString GetToolTip() const { return m_toolTip; }
    virtual void SetToolTip(const CString& text) { m_toolTip = text; }
    int32_t GetFormat() const { return m_format; }

    int32_t m_format = 0;
    bool m_hasThumbnail = false;
    int32_t m_width = 0;
    int32_t m_height = 0;
    int32_t m_thumbWidth = 0;
    int32_t m_thumbHeight = 0;

private:
    CString m_toolTip;
};

class CCDBResFolder : public CCDBResBase {
    PS_DECLARE_PERSISTENT(CCDBResFolder)
public:
    enum Kind : int32_t { kDefaultFolder = 0, kOrdinaryFolder = 2 };

    // Type 1, size 0, no children; the file name is the directory name.
    CCDBResFolder(const CString& name = CString(), const CString& filename = CString(), int32_t kind = kOrdinaryFolder);
    // Deep: every child cloned, ids kept.
    CCDBResFolder(const CCDBResFolder& other);
    CCDBResFolder& operator=(const CCDBResFolder& other);
    ~CCDBResFolder() override = default;

    // Reading replaces the children with the stored ones.
    void Serialize(CPSArchive& ar) override;
    CCDBResFolder* Clone() const override { return new CCDBResFolder(*this); }

    void Clear() { m_children.clear(); }
    int GetCount() const { return static_cast<int>(m_children.size()); }
    CCDBResBase* GetChild(int index) const { return m_children.at(static_cast<size_t>(index)).get(); }
    // Identity, not equality.
    bool Contains(const CCDBResBase* resource) const;
    // Appends and takes over the resource; a null one is ignored.
    CCDBResBase* AddChild(CCDBResBase* resource);
    // Takes the resource out without deleting it: the caller owns it then. Others are ignored.
    void RemoveChild(CCDBResBase* resource);
    // Takes the resource out and deletes it. Others are ignored.
    void DeleteChild(CCDBResBase* resource);
    // Puts `replacement` in the place of `resource` and hands `resource` back to the caller, who
    // owns it then. False, and nothing changed, when `resource` is not a child.
    bool ReplaceChild(CCDBResBase* resource, CCDBResBase* replacement);

    int32_t m_kind = kOrdinaryFolder;
    std::vector<std::unique_ptr<CCDBResBase>> m_children;

private:
    void CopyFrom(const CCDBResFolder& other);
};
