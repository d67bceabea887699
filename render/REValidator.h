#pragma once
// The parser that turns foreign HTML (the clipboard's, when the user pastes) into the editor's
// markup, and that carries the clean-up passes the page renderer runs before it writes a page.
// Parsing and writing are those of CXValidator; the conversion is a whitelist walk over the tree.
#include <functional>
#include <map>

#include "platform/CString.h"
#include "render/markup/XValidator.h"

class CCDBBase;
class CCDBProject;
class CCDBResBase;
class CCDBResFolder;
class CCDBResImage;

// Resource records made during one conversion run, by source address; null marks an address
// that failed for good in this run. Owned by the caller of the run; the records belong to the
// project's resource folder.
using ImportCache = std::map<CString, CCDBResBase*>;

// Reads the pixel size of a picture file; false when the file is not a picture it can read.
using ImageSizeReader = std::function<bool(const CString& path, int& width, int& height)>;
// The image decoder reads them unless another reader is set; null puts the decoder back.
void SetPastedImageSizeReader(ImageSizeReader reader);

class CREValidator : public CXValidator {
public:
    CREValidator() = default;
    ~CREValidator() override = default;

    // --- conversion of pasted markup ------------------------------------------------------------
    // Removes everything that runs (script elements, on* handlers, script addresses) and then
    // converts the whole tree to the editor's markup. Always true.
    bool ConvertPasted(CCDBProject& project, CCDBBase* document, const CString& base);
    // Applies the element rules to `element` (none for the root, when `parent` is null) and
    // converts its element children; false when the caller has to unwrap the element.
    bool NormalizeImport(CCDBProject& project, CCDBBase* document, ImportCache& cache, CXTag* parent, CXTag* element,
                         const CString& base);
    // Keeps the first "name" and "atomicselection" attributes, "name" first, and deletes the rest.
    void StripAttributes(CXTag* element);
    // The "value" of the first "param" child whose name matches without regard to case.
    CString GetParamValue(CXTag* element, const CString& name);
    // "#RRGGBB" for the first basic colour name found in the text; the text itself otherwise.
    CString ColorNameToHex(const CString& text);

    // --- pasted files -----------------------------------------------------------------------
    // Copies or downloads the file into the default resource folder and makes a record for it.
    CCDBResBase* ImportPastedResource(CCDBProject& project, ImportCache& cache, const CString& address,
                                      const CString& base);
    // As ImportPastedResource, for a picture: an image record with format and pixel size.
    CCDBResImage* ImportPastedImage(CCDBProject& project, ImportCache& cache, const CString& address,
                                    const CString& base);

    // --- output clean-up passes (null: the root) ------------------------------------------------
    void RemoveEmptyInlineElements(CXTag* element);
    void RestoreHeadings(CXTag* element = nullptr);
    void DropFullWidth(CXTag* element = nullptr);
    bool ExpandFieldCodes(CCDBProject& project, CCDBBase* document, CXTag* element = nullptr);
    void RemoveNameAttributes(CXTag* element = nullptr);
    void TidyAttributes(CXTag* element = nullptr);

private:
    // The element rules; each returns keep.
    bool ApplyRules(CCDBProject& project, ImportCache& cache, CXTag* parent, CXTag* element, const CString& base);
    bool ConvertBookmark(CXTag* element);
    bool ConvertParagraph(CCDBProject& project, CXTag* element, const CString& name);
    bool ConvertList(CXTag* element, CString& name);
    bool ConvertListItem(CCDBProject& project, CXTag* element);
    bool ConvertFont(CXTag* parent, CXTag* element);
    bool ConvertRule(CXTag* element);
    bool ConvertLink(CCDBProject& project, CXTag* element);
    bool ConvertDivision(CCDBProject& project, CXTag* element);
    bool ConvertFlash(CCDBProject& project, ImportCache& cache, CXTag* element, const CString& base);
    bool ConvertImage(CCDBProject& project, ImportCache& cache, CXTag* element, const CString& base);
    bool ConvertTable(CCDBProject& project, ImportCache& cache, CXTag* element, const CString& base);
    bool ConvertCell(CCDBProject& project, ImportCache& cache, CXTag* element, const CString& base);
    CXTag* Top(CXTag* element) { return element ? element : &m_root; }
};

// A free file name for the folder: no resource of it has the name (ignoring case) and no file of
// that name lies in its directory. Empty when `base` has nothing usable.
CString MakeUniqueResourceFileName(CCDBProject& project, CCDBResFolder* folder, const CString& base,
                                   const CString& ext);
// A document file name that no other document of the project uses (`node`'s own does not count).
CString MakeUniqueName(CCDBProject& project, const CString& base, const CString& suffix, const CCDBBase* node);

// What the paste commands do with the clipboard's HTML: parse, convert, write. On a parse error
// nothing is converted, `out` stays empty, `error` gets the message to show, and false returns.
bool ConvertPastedHtml(const CString& html, CCDBProject& project, CCDBBase* document, const CString& base,
                       CString& out, CString& error);
