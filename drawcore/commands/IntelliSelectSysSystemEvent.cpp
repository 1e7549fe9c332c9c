#include "drawcore/commands/IntelliSelectSysSystemEvent.h"

#include <array>

#include "cadapi/editor/KvDocArx.h"
#include "cadapi/editor/QyEdCommandStack.h"
#include "drawcore/commands/IntelliSelect.h"
#include "drawcore/core/KvDrawData.h"
#include "kernel/core/KvKernel.h"
#include "kernel/core/KvSystemEventManager.h"
#include "platform/win/KvStringA.h"

namespace {
// Never destroyed, so that the kernel's list may still name it at the process's exit.
IntelliSelectSysSystemEvent& Reactor() {
  static auto* reactor = new IntelliSelectSysSystemEvent();
  return *reactor;
}

bool SameIgnoringCase(const KvStringA& a, const char* b) {
  size_t i = 0;
  for (; i < a.size() && b[i] != '\0'; ++i) {
    const auto lower = [](char c) {
      return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
    };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return i == a.size() && b[i] == '\0';
}

// The flag of a command that keeps the pick-first set.
constexpr int32_t kKeepsPickFirst = 0x8000000;
}  // namespace

void IntelliSelectSysSystemEvent::Attach() {
  // The kernel's list may have been emptied by a shut-down since: register again then.
  KvSystemEventManager& manager = Kv::SystemEventManager();
  if (!manager.IsRegister(&Reactor())) manager.RegisterReactor(&Reactor());
}

void IntelliSelectSysSystemEvent::Release() { Kv::SystemEventManager().RemoveReactor(&Reactor()); }

bool IntelliSelectSysSystemEvent::Keeps(const KvStringA& name, const QyEdCommand* command) {
  if (command != nullptr && (command->commandFlags() & kKeepsPickFirst) != 0) return true;
  static constexpr std::array<const char*, 4> kept = {"IntelliSel", "GridEdit", "Kv_Properties",
                                                      "GridEditEx"};
  for (const char* keep : kept)
    if (SameIgnoringCase(name, keep)) return true;
  return false;
}

void IntelliSelectSysSystemEvent::StartRunCommand(KvDocBase* doc, const KvStringA& name,
                                                  const QyEdCommand* command) {
  IntelliSelect* select = IntelliSelect::OfDocument(doc);
  if (select == nullptr || Keeps(name, command)) return;
  select->TellSelectionGone();
  if (!KvDrawData::Get().autoClearSelectStatus) return;
  select->ClearGrips();
  if (auto* arx = dynamic_cast<KvDocArx*>(doc)) arx->RedrawView();
}

void IntelliSelectSysSystemEvent::EndRunCommand(KvDocBase* doc, const KvStringA& name,
                                                const QyEdCommand* command) {
  IntelliSelect* select = IntelliSelect::OfDocument(doc);
  if (select == nullptr || Keeps(name, command)) return;
  if (!KvDrawData::Get().autoClearSelectStatus) select->ClearGrips();
  select->ClearSelection(false, true);
}

void IntelliSelectSysSystemEvent::DatabaseReInit(KvDocBase* doc) {
  if (IntelliSelect* select = IntelliSelect::OfDocument(doc)) select->ForgetSelection();
}
