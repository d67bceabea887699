#pragma once
// The machine-wide setting `UpdateOnStart`: any value other than 0 makes the program look for
// updates when it starts.
bool GetUpdateOnStart();
void SetUpdateOnStart(bool enabled);
