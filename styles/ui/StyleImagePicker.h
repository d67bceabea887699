#pragma once
// The picture picker of the text style sheet's background. The project's picker lives with the
// resource views, which this folder cannot link: the program registers it at start, and without
// one the sheet offers no picture choice.
#include <functional>

class CCDBImage;
class CCDBProject;
class wxWindow;

// Runs the picker modally on the picture; true when the user confirmed a (possibly empty) one.
using StyleImagePicker = std::function<bool(CCDBProject* project, CCDBImage& image, wxWindow* parent)>;

void SetStyleImagePicker(StyleImagePicker picker);
bool HasStyleImagePicker();
bool RunStyleImagePicker(CCDBProject* project, CCDBImage& image, wxWindow* parent);
