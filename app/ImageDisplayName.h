#pragma once
// The text that lists and pickers show for a picture reference.
#include "platform/CString.h"

class CCDBImage;
class CCDBProject;

// Resources and generated graphics need the project (null gives an empty text for them);
// picture-library images are named from the library catalogue.
CString GetImageDisplayName(const CCDBImage& image, const CCDBProject* project);
