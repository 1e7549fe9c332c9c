#include "drawcore/commands/KvCommandMessage.h"

#include "kernel/desktop/KvKernelSettings.h"
#include "platform/ui/CWnd.h"
#include "platform/win/MessageBox.h"

int KvCommandMessage::Show(const CString& text, CWnd* owner) {
  return MessageBoxW(owner != nullptr ? owner->GetSafeHwnd() : nullptr, CStringW(text).GetString(),
                     CStringW(Kv::GetBulidName()).GetString(), MB_OK);
}
