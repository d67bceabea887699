#pragma once
// The dialogs of other window folders that the graphic style dialogs open: the name prompt, the
// picture picker (library mode) and the text-with-fields dialog. The program sets the real ones
// when it starts; until then plain stand-ins serve, and tests answer them themselves.
#include <functional>

#include "platform/CString.h"

class CCDBImage;
class CCDBProject;
class wxWindow;

// True after OK, with the typed name (as typed).
using GreNamePrompt = std::function<bool(const CString& caption, const CString& label, CString& name, wxWindow* parent)>;
// True after OK, with the picked reference; Cancel leaves `image` as it was.
using GreImagePicker = std::function<bool(CCDBProject* project, CCDBImage& image, wxWindow* parent)>;
// True after OK; the text is in stored form before and after.
using GreTextEditor = std::function<bool(CCDBProject* project, CString& storedText, wxWindow* parent)>;

// Each returns the one it replaces; an empty function puts the stand-in back.
GreNamePrompt SetGreNamePrompt(GreNamePrompt prompt);
GreImagePicker SetGreImagePicker(GreImagePicker picker);
GreTextEditor SetGreTextEditor(GreTextEditor editor);

bool PromptGreName(const CString& caption, const CString& label, CString& name, wxWindow* parent);
bool PickGreImage(CCDBProject* project, CCDBImage& image, wxWindow* parent);
bool EditGreText(CCDBProject* project, CString& storedText, wxWindow* parent);
