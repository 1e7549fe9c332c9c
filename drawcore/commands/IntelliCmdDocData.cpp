/*
 * Creates a document's input handlers and registers plain pointers to them, while the record keeps
 * ownership. All handlers are created first and registered last, because the order in Register,
 * not the order of creation, sets their place in the lists.
 */
#include "drawcore/commands/IntelliCmdDocData.h"

#include "drawcore/commands/IntelliFilterWinMsg.h"
#include "drawcore/commands/IntelliGridEdit.h"
#include "drawcore/commands/IntelliHotKey.h"
#include "drawcore/commands/IntelliKvExGrip.h"
#include "drawcore/commands/IntelliMouseInputPointMonitor.h"
#include "drawcore/commands/IntelliPanTool.h"
#include "drawcore/commands/IntelliPanToolForLB.h"
#include "drawcore/commands/IntelliRealTimeZoom.h"
#include "drawcore/commands/IntelliSelect.h"
#include "drawcore/commands/IntelliZoomWindow.h"
#include "drawcore/core/KvDrawData.h"
#include "kernel/desktop/IMessagePorc.h"
#include "kernel/desktop/KvMessageManager.h"

IntelliCmdDocData::IntelliCmdDocData(KvDocBase* document) : m_document(document) {
  // The switches are read once here; real-time zoom and the middle-button pan start from the same
  // one.
  const KvDrawData& data = KvDrawData::Get();
  m_realTimeZoom = std::make_unique<IntelliRealTimeZoom>(document, data.mouseMoveView);
  m_panTool = std::make_unique<IntelliPanTool>(document, data.mouseMoveView);
  m_gridEdit = std::make_unique<IntelliGridEdit>(document);
  m_exGrip = std::make_unique<IntelliKvExGrip>(document);
  m_zoomWindow = std::make_unique<IntelliZoomWindow>(document);
  m_select = std::make_unique<IntelliSelect>(document, data.useIntelliSelect);
  m_inputPointMonitor = std::make_unique<IntelliMouseInputPointMonitor>(document);
  m_panToolForLB = std::make_unique<IntelliPanToolForLB>(document, data.leftButtonMoveView);
  // The left-button pan gets an unowned pointer, so the selection must already have been created.
  m_panToolForLB->SetSelection(m_select.get());
  m_filterWinMsg = std::make_unique<IntelliFilterWinMsg>(document);
  m_hotKey = std::make_unique<IntelliHotKey>(document, data.enableDeleteKey);
  Register();
}

void IntelliCmdDocData::Register() {
  KvMessageManager* manager = Kv::GetDocMessageManager(m_document);
  // Without a manager the handlers still exist and the getters return them, but none is
  // registered.
  if (manager == nullptr) return;
  // A document without processors has no idle state whose handlers could be asked.
  IMessagePorc* idle = manager->GetWaitMsgProc();
  // With no idle processor the five idle handlers are skipped, while the other five still go to
  // the manager.
  auto toIdle = [idle](IIntelliCmd* handler) {
    if (idle) idle->RegistIntelliCmd(handler);
  };
  manager->RegistIntelliCmd(m_filterWinMsg.get());
  manager->RegistIntelliCmd(m_inputPointMonitor.get());
  toIdle(m_exGrip.get());
  toIdle(m_gridEdit.get());
  manager->RegistIntelliCmd(m_realTimeZoom.get());
  manager->RegistIntelliCmd(m_panTool.get());
  toIdle(m_panToolForLB.get());
  toIdle(m_select.get());
  toIdle(m_zoomWindow.get());
  manager->RegistIntelliCmd(m_hotKey.get());
}

// Defined here because the header only forward-declares the handler types, and unique_ptr needs
// them complete to delete. The resets replace the implicit order, which would start with m_exGrip,
// the last member declared.
IntelliCmdDocData::~IntelliCmdDocData() {
  m_realTimeZoom.reset();
  m_panTool.reset();
  m_gridEdit.reset();
  m_exGrip.reset();
  m_select.reset();
  m_inputPointMonitor.reset();
  m_zoomWindow.reset();
  m_panToolForLB.reset();
  m_filterWinMsg.reset();
  m_hotKey.reset();
}
