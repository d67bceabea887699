#pragma once
// The few things the window kit leaves to GTK itself.
#include <wx/toplevel.h>

// Makes the window's native parts before it is shown. A window shown unmade waits for the window
// manager's frame sizes and then shrinks its client area by them, squeezing a menu bar and the
// children laid out for the larger size (GTK then reports allocation errors); a made window keeps
// its client area and grows by the frame instead.
void RealizeBeforeShow(wxTopLevelWindow* window);
// Puts the window in a group of its own, so that a modal dialog elsewhere in the program does not
// take its input: the help window stays readable while the dialog that opened it waits.
void SeparateFromModalDialogs(wxTopLevelWindow* window);
