/*
 * Answers commands and state requests from two lists of id ranges, searched in the order the
 * entries were added.
 */
#include "platform/ui/CCmdTarget.h"

void CCmdTarget::OnCommandRange(UINT first, UINT last, CommandHandler handler) {
  // Empty handlers never enter the table, so the lookup calls them without a test.
  if (first > last || !handler) return;
  m_commands.push_back({first, last, std::move(handler)});
}

void CCmdTarget::OnUpdateCommandUIRange(UINT first, UINT last, UpdateHandler handler) {
  if (first > last || !handler) return;
  m_updates.push_back({first, last, std::move(handler)});
}

BOOL CCmdTarget::OnCmdMsg(UINT id, CCmdUI* ui) { return OnOwnCmdMsg(id, ui); }

BOOL CCmdTarget::OnOwnCmdMsg(UINT id, CCmdUI* ui) {
  if (ui != nullptr) {
    for (const UpdateEntry& entry : m_updates) {
      if (id < entry.first || id > entry.last) continue;
      // A copy: the handler may change the tables it came from.
      UpdateHandler handler = entry.handler;
      handler(ui);
      return TRUE;
    }
  }
  for (const CommandEntry& entry : m_commands) {
    if (id < entry.first || id > entry.last) continue;
    // A state request with no update entry must not run the command.
    if (ui != nullptr) {
      ui->Enable(TRUE);
      return TRUE;
    }
    // Copied because the handler may add entries, which can move the vector's storage.
    CommandHandler handler = entry.handler;
    handler(id);
    return TRUE;
  }
  return FALSE;
}
