/*
 * Builds the state the editor tests run on: the lower folders first, then the editor's classes and
 * the document services, and last the shared registry entries and the command runners. Tests call
 * it again and again in one program, so the later steps check what is already there before they
 * add anything.
 */
#include "cadapi/editor/tests/EditorTestStart.h"

#include "base/KvBaseDll.h"
#include "cadapi/editor/CCmdRun.h"
#include "cadapi/editor/KplDbgSelSet.h"
#include "cadapi/editor/KvDocArx.h"
#include "cadapi/editor/KvQuickCommand.h"
#include "cadapi/editor/QyApDocument.h"
#include "cadapi/editor/QyApDocumentImp.h"
#include "cadapi/editor/QyDbJigLargeNumbersEntity.h"
#include "cadapi/editor/QyEdCommandStack.h"
#include "cadapi/editor/QyEditor.h"
#include "cadapi/runtime/ArxData.h"
#include "cadapi/runtime/KvServices.h"
#include "cadapi/runtime/QyRxDictionary.h"

namespace {

using KvTestStart::ClassRow;

// In the order and with the numbers of Kv::InitArx.
const ClassRow kEditorClasses[] = {
    {&QyDbJigLargeNumbersEntity::rxInit, 65},
    {&QyEdCommand::rxInit, 70},
    {&QyEdCommandStack::rxInit, 71},
    {&QyApDocument::rxInit, 75},
    {&QyApDocumentImp::rxInit, 76},
    {&QyEditorReactor::rxInit, 93},
    {&QyEditor::rxInit, 95},
    {&QyEditorImp::rxInit, 96},
};

}  // namespace

void KvTestStart::Editor() {
  Dimension();
  Hatch();
  Picture();
  Register(kEditorClasses);
  // The documents' services, as Kv::InitArx installs them.
  KvServices::Install({.documentName = &KvDocArxServices::Names(),
                       .databaseDocument = &KvDocArxServices::Documents(),
                       .layerDisplay = &KvDocArxServices::LayerDisplays()});
  ArxData& data = ArxData::Get();
  // Once the API itself has started, its registry and runners stay as they are; the classes and
  // services above are set up either way.
  if (data.started) return;
  QyRxDictionary& registry = *data.sysRegistry;
  // An entry is made just when it is missing, so a repeated call keeps the stack and the editor
  // that earlier tests may have used.
  if (registry.at(_T("QYCORE_REGISTERED_COMMANDS")) == nullptr)
    registry.atPut(_T("QYCORE_REGISTERED_COMMANDS"), new QyEdCommandStack());
  if (registry.at(_T("AcEditor")) == nullptr) registry.atPut(_T("AcEditor"), new QyEditorImp());
#ifndef KV_SERVER_FAMILY
  // The manager pointer doubles as the mark that the quick commands were loaded, which keeps a
  // second call from loading them again.
  if (data.cmdRunManager == nullptr) {
    data.cmdRunManager = &CCmdRunManager::Get();
    KvQuickCommand::Get().LoadAtStart(data.defQuickCommandFilePath, Kv::GetDllPath());
  }
#endif
}
