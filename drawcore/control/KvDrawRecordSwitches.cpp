// The library record's switches that the host writes and reads back, one field each.
#include "drawcore/control/KvDraw.h"
#include "drawcore/core/KvDrawData.h"

void KvDraw::ShowToolBarContextMenu(bool on) { KvDrawData::Get().toolBarContextMenu = on; }

void KvDraw::SetIsEditLayerForPE(bool on) { KvDrawData::Get().editLayerForPE = on; }

bool KvDraw::IsEditLayerForPE() { return KvDrawData::Get().editLayerForPE; }

void KvDraw::CorrectPrintPageMargin(bool on) { KvDrawData::Get().correctPrintPageMargin = on; }

void KvDraw::SetCorrectPrintValue(double value) { KvDrawData::Get().correctPrintValue = value; }

void KvDraw::SetCallFindTextEvent(bool on) { KvDrawData::Get().callFindTextEvent = on; }

bool KvDraw::IsCallFindTextEvent() { return KvDrawData::Get().callFindTextEvent; }

void KvDraw::SetDrawGridLine(bool on) { KvDrawData::Get().drawGridLine = on; }

void KvDraw::SetShowStatusBarButton(bool on) { KvDrawData::Get().showStatusBarButton = on; }

void KvDraw::EnableCustomEditControl(bool on) { KvDrawData::Get().customEditControl = on; }

void KvDraw::EnableCustomDeskCommandWindow(bool on) {
  KvDrawData::Get().customDeskCommandWindow = on;
}

void KvDraw::SetEcsExitFullScreen(bool on) { KvDrawData::Get().escExitFullScreen = on; }

void KvDraw::SetKvCAD(bool on) { KvDrawData::Get().isKvCad = on; }

bool KvDraw::IsKvCAD() { return KvDrawData::Get().isKvCad; }

namespace Kv {

bool IsShowToolBar() { return KvDrawData::Get().showToolBar; }
bool IsDrawExGripFrame() { return KvDrawData::Get().drawExGripFrame; }
bool IsCorelDRAWMode() { return KvDrawData::Get().corelDrawMode; }
bool IsEnableExGripPoint() { return KvDrawData::Get().enableExGripPoint; }
bool IsShowCommandWindow() { return KvDrawData::Get().showCommandWindow; }
bool IsShowMenuBar() { return KvDrawData::Get().showMenuBar; }
bool IsShowStatusBar() { return KvDrawData::Get().showStatusBar; }
bool IsShowModleBar() { return KvDrawData::Get().showModelBar; }
bool IsShowRulerWindow() { return KvDrawData::Get().showRulerWindow; }
bool IsShowScrollWindow() { return KvDrawData::Get().showScrollWindow; }

void GetFtp(CString& server, CString& user, CString& password, int& port) {
  const KvDrawData& data = KvDrawData::Get();
  server = data.ftpServer;
  user = data.ftpUser;
  password.Empty();
  port = data.ftpPort;
}

}  // namespace Kv
