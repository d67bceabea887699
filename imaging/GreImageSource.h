#pragma once
// The one door through which page conversion, the stylesheet and component preparation ask for a
// generated graphic. The picture cache installs itself as the default source; tests put a fake in.
#include "platform/CString.h"

class CCDBProject;
class CCDBBase;
class CCDBGREStyle;

class IGreImageSource {
public:
    virtual ~IGreImageSource() = default;
    // Renders or reuses the picture of a style and a text for a document. On failure nothing is
    // written to the outputs.
    virtual bool GetGreImage(CCDBProject* project, CCDBBase* document, CCDBGREStyle* style,
                             const CString& text, CString& address, CString& expandedText,
                             int& width, int& height, int& fileSize) = 0;
};

// The source in use: the one installed last, else the default one, else none.
IGreImageSource* GetGreImageSource();
// Installs a source (null: back to the default). Returns the previous installed one.
IGreImageSource* SetGreImageSource(IGreImageSource* source);
// Registers the source used when none is installed (the picture cache does this).
void SetDefaultGreImageSource(IGreImageSource* source);

// Forwards to the source in use; false when there is none.
bool GetGreImage(CCDBProject* project, CCDBBase* document, CCDBGREStyle* style, const CString& text,
                 CString& address, CString& expandedText, int& width, int& height, int& fileSize);
