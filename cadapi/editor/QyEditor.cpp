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

void QyEditorReactor::gripEditEnded(QyDbDatabase*, QyDbObjectId, int) {}
void QyEditorReactor::gripEditCancelled(QyDbDatabase*, QyDbObjectId, int) {}
void QyEditorReactor::selectModified(QyDbDatabase*, const QyArray<QyDbObjectId>&,
                                     const QyArray<QyDbObjectId>&, bool, const QyGePoint3d*,
                                     const QyGePoint3d*) {}
void QyEditorReactor::unknownCommand(const TCHAR*, QyArray<void*>*) {}
void QyEditorReactor::commandWillStart(const TCHAR*) {}
void QyEditorReactor::commandEnded(const TCHAR*) {}
void QyEditorReactor::commandCancelled(const TCHAR*) {}
void QyEditorReactor::commandFailed(const TCHAR*) {}

namespace {
// Process-wide, as the selection of every view goes through the one editor.
bool g_inSelectModified = false;
}  // namespace

bool QyEditorImp::FireGripEditEnded(QyDbDatabase* database, QyDbObjectId entity, int data) {
  m_reactors.Walk([&](QyEditorReactor* r) { r->gripEditEnded(database, entity, data); });
  return true;
}

bool QyEditorImp::FireGripEditCancelled(QyDbDatabase* database, QyDbObjectId entity, int data) {
  m_reactors.Walk([&](QyEditorReactor* r) { r->gripEditCancelled(database, entity, data); });
  return true;
}

bool QyEditorImp::FireSelectModified(QyDbDatabase* database, const QyArray<QyDbObjectId>& previous,
                                     const QyArray<QyDbObjectId>& current, bool flag,
                                     const QyGePoint3d* first, const QyGePoint3d* second) {
  if (g_inSelectModified) return true;
  struct Guard {
    Guard() { g_inSelectModified = true; }
    ~Guard() { g_inSelectModified = false; }
  } guard;
  m_reactors.Walk([&](QyEditorReactor* r) {
    r->selectModified(database, previous, current, flag, first, second);
  });
  return true;
}

void QyEditorImp::FireUnknownCommand(const TCHAR* command, QyArray<void*>* list) {
  m_reactors.Walk([&](QyEditorReactor* r) { r->unknownCommand(command, list); });
}

void QyEditorImp::FireCommandWillStart(const TCHAR* command) {
  m_reactors.Walk([&](QyEditorReactor* r) { r->commandWillStart(command); });
}

void QyEditorImp::FireCommandEnded(const TCHAR* command) {
  m_reactors.Walk([&](QyEditorReactor* r) { r->commandEnded(command); });
}

void QyEditorImp::FireCommandCancelled(const TCHAR* command) {
  m_reactors.Walk([&](QyEditorReactor* r) { r->commandCancelled(command); });
}

void QyEditorImp::FireCommandFailed(const TCHAR* command) {
  m_reactors.Walk([&](QyEditorReactor* r) { r->commandFailed(command); });
}
