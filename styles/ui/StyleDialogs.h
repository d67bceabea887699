#pragma once
// Makes the style dialogs reachable from the main window's commands (Project Colors, 33144).
void RegisterStyleDialogs();
