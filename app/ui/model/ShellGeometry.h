#pragma once
// Where the shell's windows put things: the status bar's progress bar, a centred image, the
// splash window. Integer divisions truncate toward zero.
#include "platform/Geometry.h"

// The progress bar inside a status bar of cx × cy: right-aligned, at most 146 wide, 4 pixels from
// the right, from y 7 with height cy − 10; at x 0 in a bar not wider than 150.
CRect GetStatusProgressRect(int cx, int cy);

// The top-left corner of an image centred in a client area; negative when the image is larger.
CPoint GetCenteredOrigin(CSize client, CSize image);

// The splash window's rectangle: the image centred on the screen.
CRect GetSplashRect(CSize screen, CSize image);
