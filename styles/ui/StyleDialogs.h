#pragma once
// Makes the style dialogs reachable from the main window's commands (Project Colors 33144, GRE
// Styles 33145, Text Styles 33150).
void RegisterStyleDialogs();
