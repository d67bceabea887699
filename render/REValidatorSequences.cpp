// The two fixed orders in which the conversion passes turn the editor's markup into page
// markup: one for a layout, one for a document body. In the editing views most of the editor's
// own markup has to survive, so that saving the edit keeps it.
#include "render/REValidator.h"

void CREValidator::RunLayoutSequence(CCDBProject* project, CCDBBase* document, bool editing, bool layoutView,
                                     int alignment)
{
    if (!project)
        return;
    const bool published = !editing && !layoutView;
    ConvertImageReferences(*project, document);
    ConvertBackgroundReferences(*project, document);
    ApplyNameKeyStyles(*project, document);
    ApplyTableCellBorders(*project, document, layoutView && editing);
    ApplyDivBorders(*project, document, layoutView && editing);
    WrapInlineRuns(&m_root);
    if (!(editing && layoutView)) {
        DropFullWidth();
        ExpandOverflowBoxes();
    }
    if (!editing) {
        ConvertBookmarks();
        ConvertFlashObjects(*project, document);
    }
    if (!layoutView)
        ConvertActionLinks(*project, document);
    if (published) {
        ConvertFonts();
        RemoveEmptyInlineElements(&m_root);
        RestoreHeadings();
        AlignLayoutBlocks(alignment);
    }
    if (!layoutView) {
        ExpandFieldCodes(*project, document);
        RemoveNameAttributes();
    }
    TidyAttributes();
}

void CREValidator::RunBodySequence(CCDBProject* project, CCDBBase* document, bool editing, bool layoutView)
{
    if (!project)
        return;
    const bool published = !editing && !layoutView;
    RepairListItems();
    ConvertImageReferences(*project, document);
    ConvertBackgroundReferences(*project, document);
    ApplyNameKeyStyles(*project, document);
    if (!layoutView)
        ApplyTableCellBorders(*project, document, editing);
    if (published) {
        ConvertFlashObjects(*project, document);
        ConvertFonts();
        RemoveEmptyInlineElements(&m_root);
        ConvertActionLinks(*project, document);
        ExpandFieldCodes(*project, document);
        ConvertBookmarks();
        RestoreHeadings();
        RemoveNameAttributes();
    }
    TidyAttributes();
}
