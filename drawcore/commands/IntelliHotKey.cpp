#include "drawcore/commands/IntelliHotKey.h"

#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/editor/KvDocArx.h"
#include "cadapi/editor/QyApDocManager.h"
#include "cadapi/runtime/KvDabebaseSystemVariable.h"
#include "drawcore/commands/KvClipboard.h"
#include "drawcore/core/KvDrawData.h"
#include "platform/ui/WinMessage.h"

namespace {

constexpr WPARAM kKeyC = 0x43;
constexpr WPARAM kKeyV = 0x56;
constexpr WPARAM kKeyX = 0x58;
constexpr WPARAM kKeyY = 0x59;
constexpr WPARAM kKeyZ = 0x5A;

bool ControlHeld() { return (GetKeyState(VK_CONTROL) & 0x8000) != 0; }

BOOL Send(KvDocArx* document, const wchar_t* command, bool echo) {
  QyApDocManager* manager = Kv::qyDocManager();
  if (manager == nullptr) return FALSE;
  manager->sendStringToExecute(document->QyApDoc(), command, true, false, echo);
  return TRUE;
}

// Ctrl+C, Ctrl+X and Ctrl+V: the command of the key, or null when the key is not one of them or
// its conditions do not hold.
const wchar_t* ClipboardCommand(WPARAM key, const KvDocArx& document) {
  if (key != kKeyC && key != kKeyX && key != kKeyV) return nullptr;
  if (!KvDrawData::Get().clipboard || !ControlHeld() || document.IsRunningCommand()) return nullptr;
  if (key == kKeyC) return IntelliHotKey::kCopyCommand;
  if (key == kKeyX) return IntelliHotKey::kCutCommand;
  return KvClipboard::GetClipboardFile(nullptr).IsEmpty() ? nullptr : IntelliHotKey::kPasteCommand;
}

// Ctrl+Z and Ctrl+Y: the switch first, so that disabled keys pass untouched.
const wchar_t* UndoCommand(WPARAM key, const KvDocArx& document) {
  if (key != kKeyZ && key != kKeyY) return nullptr;
  if (KvDrawData::Get().disableUndoHotKey || !ControlHeld()) return nullptr;
  if (key == kKeyZ) return document.UndoDataIsEmpty() ? nullptr : IntelliHotKey::kUndoCommand;
  return document.RedoDataIsEmpty() ? nullptr : IntelliHotKey::kRedoCommand;
}

BOOL SwitchSystemVariable(WPARAM key, QyDbDatabase* database) {
  if (database == nullptr) return FALSE;
  KvDabebaseSystemVariable& variables = database->imp()->SysVar();
  if (key == static_cast<WPARAM>(VK_F3)) {
    variables.SetOSmode(IntelliHotKey::ToggledOsmode(variables.GetOSmode()));
    // The command line still sees the key.
    return FALSE;
  }
  int ortho = 0;
  variables.GetSysVar(_T("ORTHOMODE"), ortho);
  variables.SetSysVar(_T("ORTHOMODE"), static_cast<int32_t>(ortho == 0 ? 1 : 0), true);
  return TRUE;
}

}  // namespace

int32_t IntelliHotKey::ToggledOsmode(int32_t mode) {
  if (mode != 0 && (mode & kSnapOffBit) == 0) return mode | kSnapOffBit;
  return mode & ~kSnapOffBit;
}

BOOL IntelliHotKey::OnCmdEditMsg(const MSG& msg) {
  // Only the press counts: its character and its release are the command line's.
  if (msg.message != WM_KEYDOWN) return FALSE;
  auto* document = dynamic_cast<KvDocArx*>(GetDocument());
  if (document == nullptr) return FALSE;
  const WPARAM key = msg.wParam;
  if (key == static_cast<WPARAM>(VK_F3) || key == static_cast<WPARAM>(VK_F8))
    return SwitchSystemVariable(key, document->GetDatabase());
  if (key == static_cast<WPARAM>(VK_DELETE)) {
    if (!m_deleteKeyEnabled || document->IsRunningCommand()) return FALSE;
    // Not echoed: the key is no command the user typed.
    return Send(document, kDeleteCommand, false);
  }
  const wchar_t* command = ClipboardCommand(key, *document);
  if (command == nullptr) command = UndoCommand(key, *document);
  return command != nullptr ? Send(document, command, true) : FALSE;
}
