#pragma once
// The open project: identity and version, the text styles, the content tree, the settings,
// eight lists of owned objects (layouts, resource folders, external links, site colours, the
// user's graphic styles and three more), the project fields, the resolved graphic styles of
// the pictures already generated, the keywords, the doctype choice and two built-in document
// icons. It answers the lookups other parts need, its folders and resource paths, and reads and
// writes its project file.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "platform/CString.h"
#include "projectdb/CCDBBase.h"
#include "projectdb/CCDBExtUrl.h"
#include "projectdb/CCDBGREStyle.h"
#include "projectdb/CCDBPageTemplate.h"
#include "projectdb/CCDBProjectSettings.h"
#include "projectdb/CCDBResBase.h"
#include "projectdb/CCDBSiteColor.h"
#include "projectdb/CCDBStyleLib.h"

class CPSArchive;
class CPSStream;

class CCDBProject {
public:
    static constexpr const char* kNormalIconId = "contenticonnormal";
    static constexpr const char* kSmallIconId = "contenticonsmall";

    // A new project in the folder; '\' becomes '/' and the folder ends with one '/' unless it
    // is empty.
    explicit CCDBProject(const CString& folder);
    CCDBProject(const CCDBProject&) = delete;
    CCDBProject& operator=(const CCDBProject&) = delete;
    virtual ~CCDBProject();

    // --- the container interface over list 4 ---------------------------------------------
    virtual int GetObjectCount() const { return static_cast<int>(m_objects.size()); }
    virtual CPSBase* GetObject(int index) const { return m_objects.at(static_cast<size_t>(index)).get(); }
    // Appends and takes over the object.
    virtual CPSBase* AddObject(CPSBase* object);
    // Deletes the object when the list holds it; false, and nothing deleted, otherwise.
    virtual bool RemoveObject(CPSBase* object);
    virtual void ClearObjects() { m_objects.clear(); }

    // Empties the eight lists and the keywords; everything else stays.
    void ClearAll();

    CString GetName() const { return m_name; }
    CString GetDescription() const { return m_description; }
    CString GetFileName() const { return m_fileName; }
    void SetFileName(const CString& fileName) { m_fileName = fileName; }
    CString GetFolder() const { return m_folder; }
    CString GetStartPageId() const { return m_startPageId; }
    void SetStartPage(const CCDBBase* document) { m_startPageId = document ? document->GetId() : CString(); }
    bool IsStartPage(const CCDBBase& node) const { return ::IsStartPage(node, m_startPageId); }
    CCDBBase* FindStartPage() { return ::FindStartPage(&m_root, m_startPageId); }

    // --- lookups (ids compared exactly unless said otherwise) ------------------------------
    CCDBPageTemplate* FindPageTemplate(const CString& id) const;
    // The first layout whose system flag is set: the layout a project is made with.
    CCDBPageTemplate* FindDefaultPageTemplate() const;
    // Takes the layout out of list 1 and deletes it; false, nothing deleted, when the list lacks it.
    bool RemovePageTemplate(const CCDBPageTemplate* layout);
    CCDBExtUrl* FindExtUrl(const CString& id) const;
    CCDBSiteColor* FindColor(const CString& id) const;
    int FindSiteColorIndex(const CString& id) const;
    int GetSiteColorCount() const { return static_cast<int>(m_siteColors.size()); }
    CCDBSiteColor* GetSiteColor(int index) const { return m_siteColors.at(static_cast<size_t>(index)).get(); }
    CCDBGREStyle* FindGREStyleById(const CString& id) const;
    // The first graphic style of list 8 with exactly that name (generated graphics name theirs).
    CCDBGREStyle* FindGREStyleByName(const CString& name) const;
    // Stored markup and styles name a graphic style by id, older ones by name: the id wins.
    CCDBGREStyle* FindGREStyleByReference(const CString& reference) const;
    // The node with the last component of the path ('/' or '\' separate) as its file name.
    CCDBBase* FindDocumentByFilename(const CString& path);
    int GetKeywordCount() const { return static_cast<int>(m_keywords.size()); }
    CString GetKeyword(int index) const { return m_keywords.at(static_cast<size_t>(index)); }

    // --- graphic styles and the styles of generated pictures -------------------------------
    // Some colour of the named style is a document colour; false for an unknown id.
    bool GREStyleUsesDocumentColors(const CString& id) const;
    // One of the named style's images is a document icon; false for an unknown id.
    bool GREStyleUsesDocumentIcon(const CString& id) const;
    // The stored resolved style equal to the given one, or null.
    CCDBGREStyle* FindGREStyle(const CCDBGREStyle& style) const;
    // The equal stored style, or a copy appended under the next picture number ("%d").
    CCDBGREStyle* AddGREStyle(const CCDBGREStyle& style);
    // Numbering goes on after the last number issued.
    void ClearGreImages() { m_greCache.clear(); }
    int GetGreImageCount() const { return static_cast<int>(m_greCache.size()); }
    CCDBGREStyle* GetGreImage(int index) const { return m_greCache.at(static_cast<size_t>(index)).get(); }

    // --- project fields ----------------------------------------------------------------------
    CString GetMapValue(const CString& key) const;
    bool SetMapValue(const CString& key, const CString& value);
    int GetCustomFieldCount() const { return static_cast<int>(m_fields.size()); }
    // Key and value of the n-th field in ascending key order; empty outside the map.
    CString GetCustomFieldName(int index) const;
    CString GetCustomFieldValue(int index) const;
    // The project fields first (ascending keys), then the dates, the project's name and
    // description and times, and with a document its ten placeholders. Plain, case-sensitive.
    CString ReplaceFields(const CString& text, CCDBBase* document);

    // Marks the documents of the subtree (the whole tree for null) whose layout holds a
    // search-result component; a layout id that names no layout stands for the first layout.
    void MarkSearchResultPagesForBuild(CCDBBase* node);
    // The document type line, without a line end.
    CString GetDoctype() const;

    // --- folders, resources, paths and URLs --------------------------------------------------
    // Every folder ends with '/'.
    CString GetSiteFolder() const { return m_folder + "site/"; }
    CString GetGreFolder() const { return GetSiteFolder() + "gre/"; }
    CString GetSiteImgFolder() const { return GetSiteFolder() + "img/"; }
    CString GetSiteResFolder() const { return GetSiteFolder() + "res/"; }
    CString GetCacheFolder() const { return m_folder + "cache/"; }
    CString GetLibraryFolder() const { return m_folder + "library/"; }

    // Ids ignoring case; the built-in icons answer to their ids when no folder resource does.
    CCDBResBase* FindResource(const CString& id) const;
    CCDBResFolder* FindResourceFolderOf(const CString& id) const;
    CCDBResFolder* FindResFolderOf(const CCDBResBase* resource) const;
    CCDBResFolder* FindResFolderById(const CString& id) const;
    CCDBResFolder* FindResFolderByDir(const CString& directory) const;
    // The first folder of the default kind, or null.
    CCDBResFolder* GetDefaultResFolder() const;
    CCDBResImage& GetNormalIcon() { return m_normalIcon; }
    CCDBResImage& GetSmallIcon() { return m_smallIcon; }

    // Empty when the folder or the resource is missing, or a name is empty or is not one safe
    // path segment. The built-in icons lie in "res/default/" whatever the folder.
    CString GetResourceFilePath(const CCDBResFolder* folder, const CCDBResBase* resource) const;
    // Thumbnails of image resources that have one, in the folder's "tn" subfolder, as PNG.
    CString GetResourceThumbFilePath(const CCDBResFolder* folder, const CCDBResBase* resource) const;
    // Site-relative, URL-escaped (the built-in icons' fixed names are not).
    CString GetResourceUrl(const CCDBResFolder* folder, const CCDBResBase* resource) const;
    CString GetResourceThumbUrl(const CCDBResFolder* folder, const CCDBResBase* resource) const;
    CString GetResourcePathById(const CString& id) const;
    CString GetResourceThumbPathById(const CString& id) const;
    CString GetResourceUrlById(const CString& id) const;
    CString GetResourceThumbUrlById(const CString& id) const;

    // The project file's name with ".css" for its extension; empty without a dot.
    CString GetStyleSheetFileName() const;
    CString GetStyleSheetPath() const { return GetSiteFolder() + GetStyleSheetFileName(); }

    // A whole file as an int32 size and its bytes. False, nothing written, when the file cannot
    // be read or is 2 GB or more.
    bool WriteFileBlock(CPSArchive& ar, const CString& path);
    // Writes the block to folder + relative path, making the folders on the way; a file that
    // exists is never overwritten (its block is read and dropped). False, the block unread, when
    // the target can be neither found nor made, or the path is not made of safe segments.
    bool ReadFileBlock(CPSArchive& ar, const CString& relativePath, const CString& folder);

    // --- layout and colour-scheme exchange files ---------------------------------------------
    // Writes the layout with the styles, graphic styles and resources it uses (the caller's
    // lists of this project's own objects, only read) and the files behind them. Nothing is
    // left at the path unless every byte is written.
    bool ExportLayout(const CString& path, const CCDBPageTemplate* layout, const std::vector<CCDBStyle*>& styles,
                      const std::vector<CCDBGREStyle*>& greStyles, const std::vector<CCDBResBase*>& resources);
    // Reads a layout file and merges it in, the layout last. The whole file is read and every
    // stored path checked before any file is extracted or anything merged; a file that breaks
    // off, is newer than this project or names a path outside the project changes nothing.
    bool ImportLayout(const CString& path);
    bool ExportColorSchema(const CString& path);
    // Takes the RGBA of each stored colour into the site colour at the same place; colours
    // beyond this project's palette are appended whole.
    bool ImportColorSchema(const CString& path);

    // --- the project file --------------------------------------------------------------------
    // Writes a new file beside the old one and puts it in its place only when every byte is on
    // disk; false, and the old file as it was, otherwise. Sets the modification time. A path that
    // is a link saves into the linked file; a file the user may not write is refused. A good save
    // removes the temporary files that killed saves of the same file left.
    bool Save(const CString& path);
    // Why the last Save failed ("<file>: <system reason>"), for the message that reports it;
    // empty after a good save.
    const CString& GetLastSaveError() const { return m_lastSaveError; }
    // Reads into a fresh project and takes its content over only when the whole file read.
    // False for a file that cannot be opened (the lists emptied), a newer file (the lists
    // emptied, folder and file name set from the path) and a malformed one (nothing changed).
    bool Load(const CString& path);
    // Writes the file's fields to a storing archive; false when the archive failed.
    bool Serialize(CPSArchive& ar);

    int32_t m_major = 2006;
    int32_t m_minor = 0;
    int32_t m_build = 1;
    CString m_description = "Tarnwick";
    CString m_id;
    CString m_name;
    CString m_fileName;
    CString m_startPageId;
    CString m_folder;
    CCDBStyleLib m_styleLib;
    CCDBBase m_root;
    CCDBProjectSettings m_settings;
    std::vector<std::unique_ptr<CCDBPageTemplate>> m_layouts;    // list 1
    std::vector<std::unique_ptr<CPSBase>> m_reserved2;           // list 2
    std::vector<std::unique_ptr<CCDBResFolder>> m_resFolders;    // list 3
    std::vector<std::unique_ptr<CPSBase>> m_objects;             // list 4
    std::vector<std::unique_ptr<CCDBExtUrl>> m_extUrls;          // list 5
    std::vector<std::unique_ptr<CCDBSiteColor>> m_siteColors;    // list 6
    std::vector<std::unique_ptr<CPSBase>> m_reserved7;           // list 7
    std::vector<std::unique_ptr<CCDBGREStyle>> m_greStyles;      // list 8
    std::map<CString, CString> m_fields;
    std::vector<std::unique_ptr<CCDBGREStyle>> m_greCache;  // each named by its picture number
    int32_t m_lastGreNumber = 0;
    std::vector<CString> m_keywords;
    int32_t m_doctype = 1;
    CString m_customDoctype;

private:
    // Reads the file's fields after the version triple.
    void SerializeBody(CPSArchive& ar);
    void ConvertOldSiteColors();
    // Takes over everything a file holds from the other project.
    void TakeContentFrom(CCDBProject& other);

    CCDBResImage m_normalIcon;
    CCDBResImage m_smallIcon;
    CString m_lastSaveError;
};

// The first two numbers of a project file's version; false when it cannot be opened or is
// shorter than the triple.
bool ReadProjectFileVersion(const CString& path, int32_t& major, int32_t& minor);
