#include "drawcore/commands/CMagnifyingGlassDialog.h"

#include <cmath>

#include "drawcore/commands/CMagnifyingGlassClientDialog.h"
#include "drawcore/commands/KvCommandDialogTemplates.h"
#include "drawcore/commands/KvSpecialCursorForCoustomRect.h"
#include "drawcore/commands/TempMagnifyingGlassCommand.h"

CMagnifyingGlassDialog::CMagnifyingGlassDialog(KvDocArx* document, double factor,
                                               TempMagnifyingGlassCommand* command)
    : CKvViewAidFrame(IDD_MAGNIFYINGGLASS_DIALOG,
                      std::make_unique<CMagnifyingGlassClientDialog>(document, factor),
                      IDD_MAGNIFYINGGLASS_CLIENT_DIALOG, "IDD_MAGNIFYINGGLASS_DIALOG"),
      m_command(command) {}

CMagnifyingGlassClientDialog* CMagnifyingGlassDialog::View() const {
  return static_cast<CMagnifyingGlassClientDialog*>(Client());
}

void CMagnifyingGlassDialog::MagnifiedSize(int& width, int& height) const {
  width = height = 0;
  const CMagnifyingGlassClientDialog* view = View();
  if (view == nullptr || view->GetSafeHwnd() == nullptr) return;
  RECT client;
  view->GetClientRect(&client);
  width = static_cast<int>(std::trunc((client.right - client.left) / view->Factor()));
  height = static_cast<int>(std::trunc((client.bottom - client.top) / view->Factor()));
}

void CMagnifyingGlassDialog::OnClientSized() {
  KvSpecialCursorForCoustomRect* cursor = m_command != nullptr ? m_command->Cursor() : nullptr;
  if (cursor == nullptr) return;
  int width = 0, height = 0;
  MagnifiedSize(width, height);
  cursor->SetCursorWidth(width, height);
}
