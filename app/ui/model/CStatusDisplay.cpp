/*
 * Forwards each class-level call to the one registered display, held in a file-level pointer that
 * the first constructor sets and its destructor clears; later displays never take over.
 */
#include "app/ui/model/CStatusDisplay.h"

namespace {

CStatusDisplay* g_instance = nullptr;

}  // namespace

CStatusDisplay::CStatusDisplay() {
    if (!g_instance) g_instance = this;
}

CStatusDisplay::~CStatusDisplay() {
    if (g_instance == this) g_instance = nullptr;
}

CStatusDisplay* CStatusDisplay::GetInstance() { return g_instance; }

void CStatusDisplay::SetText(const CString& text) {
    if (g_instance) g_instance->DisplayText(text);
}

void CStatusDisplay::ShowProgress(bool show) {
    if (g_instance) g_instance->DisplayProgressBar(show);
}

void CStatusDisplay::SetProgressRange(int maximum) {
    if (g_instance) g_instance->SetProgressBarRange(maximum);
}

void CStatusDisplay::SetProgressPos(int pos) {
    if (g_instance) g_instance->SetProgressBarPos(pos);
}

void CStatusDisplay::SetProgress(int pos, int maximum, const CString& text) {
    if (!g_instance) return;
    SetText(text);
    // Pos 10 with max 10 hides the bar; pos 3 with max 10 shows it before range and position are
    // set.
    ShowProgress(pos < maximum);
    SetProgressRange(maximum);
    SetProgressPos(pos);
}
