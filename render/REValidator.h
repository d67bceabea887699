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
    // Removes everything that runs or hides markup (script and style elements with their text,
    // comments, CDATA sections, on* handlers, script addresses; markup kept unparsed before the
    // html element is parsed first) and then converts the whole tree to the editor's markup.
    void NormalizePasted(CCDBProject& project, CCDBBase* document, const CString& base);
    // NormalizePasted, then references, colours, borders and links resolved for the editing
    // view (the editor keys stay). Always true.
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

    // --- output conversion (null: the root) ------------------------------------------------------
    // The passes that turn the editor's markup of a layout or a document body into page markup,
    // by render mode (editing) and the layout view. A null project changes nothing.
    void RunLayoutSequence(CCDBProject* project, CCDBBase* document, bool editing, bool layoutView, int alignment);
    void RunBodySequence(CCDBProject* project, CCDBBase* document, bool editing, bool layoutView);
    // Images that name a resource, a generated graphic or a document icon get their address;
    // false when `element` itself is an image that has to go (the caller unwraps it).
    bool ConvertImageReferences(CCDBProject& project, CCDBBase* document, CXTag* element = nullptr);
    // Backgrounds of tables, cells and boxes named the same way become CSS. Always true.
    bool ConvertBackgroundReferences(CCDBProject& project, CCDBBase* document, CXTag* element = nullptr);
    // Flash objects become an object with its parameters and a script that writes the embed;
    // false when `element` itself is a Flash object without a movie (the caller unwraps it).
    bool ConvertFlashObjects(CCDBProject& project, CCDBBase* document, CXTag* element = nullptr);
    // Links with a link action get their address for this document, or go when the target is
    // missing or switched off. Always true.
    bool ConvertActionLinks(CCDBProject& project, CCDBBase* document, CXTag* element = nullptr);

    // --- name-key styles and borders (null: the root) ------------------------------------------
    // CSS declarations kept in the name attribute go into style, colour references resolved.
    bool ApplyNameKeyStyles(CCDBProject& project, CCDBBase* document, CXTag* element = nullptr);
    // Borders of boxes from their src_border_<side> keys; the preview draws missing ones dashed.
    bool ApplyDivBorders(CCDBProject& project, CCDBBase* document, bool dashedPreview, CXTag* element = nullptr);
    // Borders of every table cell from the table's src_border key; always the whole tree.
    bool ApplyTableCellBorders(CCDBProject& project, CCDBBase* document, bool dashedPreview);

    // --- structural passes and character entities ------------------------------------------
    // Stray content of ul/ol goes into list items. Always true.
    bool RepairListItems(CXTag* element = nullptr);
    // Top-level runs of text and inline elements go into paragraphs; false without a root.
    bool WrapInlineRuns(CXTag* root);
    void ExpandOverflowBoxes(CXTag* element = nullptr);
    void ConvertBookmarks(CXTag* element = nullptr);
    void ConvertFonts(CXTag* element = nullptr);
    // 0 default, 1 left, 2 center, 3 right, 4 justify; only 2 and 3 change the top-level blocks.
    void AlignLayoutBlocks(int alignment);
    // Bytes 128-255 and their decimal references become named entities, in place.
    static void ReplaceCharacterEntities(CString& text);

private:
    void WalkTableCells(CCDBProject& project, CCDBBase* document, CXTag* table, CXTag* element, int row, int column,
                        bool dashedPreview);
    void ApplyCellBorder(CCDBProject& project, CCDBBase* document, CXTag* table, CXTag* cell, int row, int column,
                         bool dashedPreview);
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
