/*
 * Keeps the single receiver pointer; DoUpdate returns false while none is registered, leaving the
 * record untouched.
 */
#include "app/ui/model/CGenericCmdUI.h"

namespace {

CUpdateUIReceiver* g_receiver = nullptr;

}  // namespace

void SetUpdateUIReceiver(CUpdateUIReceiver* receiver) { g_receiver = receiver; }
CUpdateUIReceiver* GetUpdateUIReceiver() { return g_receiver; }

bool CGenericCmdUI::DoUpdate() { return g_receiver && g_receiver->OnUpdateUIQuery(m_nID, *this); }
