#pragma once
// The per-project cache of generated pictures: every distinct look (style resolved for the
// document, text with its fields filled in) is drawn once into "<site>/gre/gre<N>.png" and
// reused by every page that needs it. The records and the never-decreasing number counter live
// in the project and are saved with it.
#include "imaging/GreCacheIndex.h"
#include "imaging/GreImageSource.h"
#include "platform/CString.h"

class CCDBBase;
class CCDBGREStyle;
class CCDBHelperMenuItem;
class CCDBHelperResource;
class CCDBProject;

class CIGreImageCache : public IGreImageSource {
public:
    // The site-relative address ("gre/gre<N>.png"), the filled-in text, the picture's size and
    // its file size. A record whose file has gone is drawn again under its number. A picture
    // that cannot be drawn or saved gives false; its record is dropped, its number stays used
    // and no page links a file that was never written.
    bool GetGreImage(CCDBProject* project, CCDBBase* document, CCDBGREStyle* style, const CString& text,
                     CString& address, CString& expandedText, int& width, int& height, int& fileSize) override;

private:
    // Draws and saves the record's picture; the record takes the picture's size and file size.
    static bool RenderRecord(CCDBProject& project, CCDBBase* document, const CCDBGREStyle& style, const CString& text,
                             CCDBGREStyle& record);
    static void RemoveRecord(CCDBProject& project, const CCDBGREStyle* record);

    CIGreCacheIndex m_index;
};

// Makes the picture cache the default source of generated graphics (GetGreImage in
// GreImageSource.h). Called once by the program's start and by page builds that run alone.
void RegisterGreImageCache();

// The picture of a menu entry's name: the address, alternative text, size and file size go into
// the resource record. False, the record unchanged, when no picture could be made.
bool ResolveGreImage(CCDBProject* project, CCDBBase* document, const CCDBHelperMenuItem* entry, CCDBGREStyle* style,
                     CCDBHelperResource& resource);

// Deletes every PNG file of the project's picture folder (those that cannot be deleted stay)
// and forgets the records; numbering goes on after the last number issued.
bool PurgeGreImages(CCDBProject* project);
