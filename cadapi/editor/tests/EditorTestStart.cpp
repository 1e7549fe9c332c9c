#include "cadapi/editor/tests/EditorTestStart.h"

#include "base/core/KvBaseDll.h"
#include "cadapi/editor/CCmdRun.h"
#include "cadapi/editor/KvEditorSlice.h"
#include "cadapi/editor/KvQuickCommand.h"
#include "cadapi/editor/QyEdCommandStack.h"
#include "cadapi/editor/QyEditor.h"
#include "cadapi/runtime/ArxData.h"
#include "cadapi/runtime/QyRxDictionary.h"

void KvTestStart::Editor() {
  Dimension();
  Hatch();
  Picture();
  KvStart::Start(KvEditorSlice());
  ArxData& data = ArxData::Get();
  if (data.started) return;
  QyRxDictionary& registry = *data.sysRegistry;
  if (registry.at(_T("QYCORE_REGISTERED_COMMANDS")) == nullptr)
    registry.atPut(_T("QYCORE_REGISTERED_COMMANDS"), new QyEdCommandStack());
  if (registry.at(_T("AcEditor")) == nullptr) registry.atPut(_T("AcEditor"), new QyEditorImp());
#ifndef KV_SERVER_FAMILY
  if (data.cmdRunManager == nullptr) {
    data.cmdRunManager = &CCmdRunManager::Get();
    KvQuickCommand::Get().LoadAtStart(data.defQuickCommandFilePath, Kv::GetDllPath());
  }
#endif
}
