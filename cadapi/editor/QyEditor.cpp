#include "cadapi/editor/QyEditor.h"

#include "cadapi/runtime/KvRxGlobal.h"
#include "cadapi/runtime/QyRxDictionary.h"

namespace {
QyRxObject* NewEditor() { return new QyEditorImp(); }

template <class T>
T* RegistryEntry(LPCTSTR key) {
  QyRxDictionary* registry = Kv::qyrxSysRegistry();
  return registry != nullptr ? T::cast(registry->at(key)) : nullptr;
}
}  // namespace

QYRX_DEFINE_MEMBERS(QyEditorReactor, QyRxEventReactor, nullptr)
QYRX_DEFINE_MEMBERS(QyEditor, QyRxEvent, nullptr)
QYRX_DEFINE_MEMBERS(QyEditorImp, QyEditor, NewEditor)

namespace Kv {
QyEdCommandStack* qyedRegCmds() {
  return RegistryEntry<QyEdCommandStack>(_T("QYCORE_REGISTERED_COMMANDS"));
}
QyEditor* qyedEditor() { return RegistryEntry<QyEditor>(_T("AcEditor")); }
}  // namespace Kv
