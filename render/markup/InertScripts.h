#pragma once
// Keeps a page being edited from running its own scripts: in the editing page every `script`
// element gets a type no browser runs and every event attribute (on...) a name no browser reads;
// saving puts both back. The rule that matters: the two are exact inverses, so a body opened and
// saved without a change keeps its scripts and handlers as they stood, attribute order included.
//   <script>            ->  <script type="text/x-twk-inert">
//   <script type="X">   ->  <script data-twk-type="X" type="text/x-twk-inert">
//   onclick="..."       ->  data-twk-onclick="..."
#include "platform/CString.h"

class CXTag;

// The type an inert script carries, and the prefix of a parked attribute name.
inline constexpr const char* kInertScriptType = "text/x-twk-inert";
inline constexpr const char* kParkedAttributePrefix = "data-twk-";

// Rewrites the start tags of `html` (a whole page or a fragment). Comments, the raw text of
// script and style elements and text between tags are copied unchanged.
void MakeScriptsInert(CString& html);
// Undoes MakeScriptsInert on every element below `root` (the parsed markup of the edited body).
void RestoreInertScripts(CXTag& root);
