#pragma once
// The program's PNG pictures (button strips, splash, icons), embedded at build time. A language
// pack may carry its own picture of the same name (images/<NAME>), which then takes precedence.
#include <string>

#include "imaging/ImageRGBA.h"
#include "platform/CString.h"

// The bytes of the picture of that name (case-insensitive); empty when there is none.
std::string FindPngResource(const CString& name);
// Decodes the picture from memory; false when it is missing or no readable PNG.
bool LoadPngResource(const CString& name, CIImageRGBA& image);
// Writes the picture's bytes to a file; false when it is missing or the file cannot be written.
bool WritePngResourceToFile(const CString& name, const CString& path);
