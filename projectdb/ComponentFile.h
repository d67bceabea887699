#pragma once
// Component files (".vcomp"): one component record as it serialises itself (name, number, then the
// script tree), with nothing before or after it. The program's component set ships in this form;
// inserting a component reads one, the component compiler writes them.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/CString.h"

class CCDBComp;

// The record read from the file, or null when the file cannot be opened or does not read to its
// end without an error: a damaged file never gives a partly read component.
std::unique_ptr<CCDBComp> LoadComponentFile(const CString& path);
std::unique_ptr<CCDBComp> LoadComponentBytes(const std::vector<uint8_t>& bytes);

// The record's bytes as a component file holds them.
std::vector<uint8_t> SaveComponentBytes(CCDBComp& component);
// Writes the file only when complete (an earlier file stays until the new one is on disk).
bool SaveComponentFile(const CString& path, CCDBComp& component);
