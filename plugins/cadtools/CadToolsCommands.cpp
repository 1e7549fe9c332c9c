#include "plugins/cadtools/CadToolsCommands.h"

#include "cadshell/public/KvCADDockingToolbarManager.h"
#include "drawcore/control/KvDraw.h"
#include "platform/ui/WinMessage.h"
#include "platform/win/Debug.h"
#include "platform/win/Profile.h"
#include "platform/win/ShellExecute.h"
#include "plugins/cadtools/CAppSetDialog.h"
#include "plugins/cadtools/CCompareDialog.h"
#include "plugins/cadtools/CInsertAttriDefDialog.h"
#include "plugins/cadtools/CKvAttdefController.h"
#include "plugins/cadtools/CKvCenterStart.h"
#include "plugins/cadtools/CKvDrawArcDragDraw.h"
#include "plugins/cadtools/CKvFeatureSettingDialog.h"
#include "plugins/cadtools/CKvStartPoint.h"
#include "plugins/cadtools/CQuickCommandSetDailog.h"
#include "plugins/cadtools/CadToolsViewCommands.h"
#include "plugins/cadtools/CattdefDialog.h"
#include "plugins/cadtools/KvAnnoCommands.h"
#include "plugins/cadtools/KvAppSettings.h"
#include "plugins/cadtools/KvWriteBlock.h"
#include "plugins/cadtools/cut/KvCutCommands.h"
#include "plugins/common/CPencilJig.h"

namespace cadtools {
namespace {

void SwitchPane(const TCHAR* title) {
  (void)KvCADDockingToolbarManager::getInstance()->SwitchShow(CString(title));
}

void ShowAnnotationPane() { SwitchPane(_T("批注")); }
void ShowDrawToolbar() { SwitchPane(_T("绘图")); }
void ShowEditToolbar() { SwitchPane(_T("编辑")); }
void ShowCloudToolbar() { SwitchPane(_T("云图")); }

// Kept so that callers of the old command window name still find a command.
void ShowCommandWindow() {}

// The address comes from the settings; the shell's opener refuses what its address rule does
// not allow, so a setting cannot make it run anything but a web address.
void OpenHelp() {
  const std::wstring address = WinGetProfileString(kSettingsSection, kHelpAddressKey, L"");
  if (address.empty()) {
    OutputDebugStringW(L"Kv_Help: no help address is set (APPSET, HelpAddress)");
    return;
  }
  (void)ShellExecuteW(nullptr, nullptr, address.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

// The dialog writes nothing: it only shows the layout and closes.
void WriteBlock() {
  KvWriteBlock control(new CKvWriteBlockDialog(KvDraw::GetKvDrawWnd(nullptr)));
  (void)control.run();
}

void EditQuickCommands() {
  CQuickCommandSetDailog dialog(KvDraw::GetKvDrawWnd(nullptr));
  QyApDocManager* manager = Kv::qyDocManager();
  if (manager != nullptr) manager->pushResourceHandle(CadToolsResources());
  (void)dialog.DoModal();
  if (manager != nullptr) manager->popResourceHandle();
}

}  // namespace

// Every command joins at its place in the registration order: the cut and conversion dialogs,
// the comparison pane, the batch dialogs, the layer and save commands of the cloud group, then
// the tools group's annotations, about, settings, attribute definition and the property
// editor's block command; the stored settings applied; the tools group's command window, arcs,
// write block, feature match, help, curve length, the three tool bars, pencil and PDF export;
// the cloud group's exports; the quick commands last.
const std::vector<CadToolsCommand>& CadToolsCommands() {
  static const std::vector<CadToolsCommand> rows = {
      {kCloudGroup, _T("Kv_ShowDWGtoPDFDialog"), 0, &ShowDwgToPdfDialog},
      {kCloudGroup, _T("Kv_ShowDWGtoBMPDialog"), 0, &ShowDwgToBmpDialog},
      {kCloudGroup, _T("Kv_ShowDWGCUTDialog"), 0, &ShowDwgCutDialog},
      {kCloudGroup, _T("Kv_ComPareDialog"), 0, &SwitchComparePanel},
      {kCloudGroup, _T("Kv_DWGBacthToPdfDialog"), 0, &ShowBatchToPdfDialog},
      {kCloudGroup, _T("Kv_DWGBacthToJpgDialog"), 0, &ShowBatchToJpgDialog},
      {kCloudGroup, _T("Kv_DWGBacthAddFlockDialog"), 0, &ShowBatchEncryptDialog},
      {kCloudGroup, _T("Kv_ChangeAllColor"), 0, &ChangeAllColor},
      {kCloudGroup, _T("KvCloud_SaveDwg"), 0, &SaveDwgOfVersion},
      {kToolsGroup, _T("Kv_ShowAnnoDialog"), 0, &ShowAnnotationPane},
      {kToolsGroup, _T("Kv_Arrow"), 0, &ArrowMark},
      {kToolsGroup, _T("Kv_CoorDinate"), 0, &CoorDinateMark},
      {kToolsGroup, _T("Kv_CircleMark"), 0, &CircleMark},
      {kToolsGroup, _T("Kv_MatrixMark"), 0, &MatrixMark},
      {kToolsGroup, _T("KvCAD_About"), 0, &ShowAbout},
      {kToolsGroup, _T("Kv_SetAppDialog"), 0, &ShowAppSettings},
      {kToolsGroup, _T("Kv_Attdef"), 0, &AttributeDefinitionCommand},
      {_T("KvPropertyEditor"), _T("Kv_BlockProperties"), 0xD000000, &BlockPropertiesCommand},
      {nullptr, nullptr, 0, &applyAppSettings},
      {nullptr, nullptr, 0, &AddAttribDefFunction},
      {kToolsGroup, _T("Kv_ShowCommandWindow"), 0, &ShowCommandWindow},
      {kToolsGroup, _T("Kv_ArcThreePt"), 0, &ArcThreePoints},
      {kToolsGroup, _T("Kv_ArcStartCenterPt"), 0, &ArcStartCenterPoint},
      {kToolsGroup, _T("Kv_ArcCenterStartPt"), 0, &ArcCenterStartPoint},
      {kToolsGroup, _T("Kv_ArcStartCenterAngle"), 0, &ArcStartCenterAngle},
      {kToolsGroup, _T("Kv_ArcCenterStartAngle"), 0, &ArcCenterStartAngle},
      {kToolsGroup, _T("Kv_ArcStartCenterLength"), 0, &ArcStartCenterLength},
      {kToolsGroup, _T("Kv_ArcCenterStartLength"), 0, &ArcCenterStartLength},
      {kToolsGroup, _T("Kv_StartPointAngle"), 0, &StartPointAngle},
      {kToolsGroup, _T("Kv_StartPointDirection"), 0, &StartPointDirection},
      {kToolsGroup, _T("Kv_StartPointRadius"), 0, &StartPointRadius},
      {kToolsGroup, _T("Kv_WBlock"), 0, &WriteBlock},
      {kToolsGroup, _T("Kv_FeatureMatch"), 0, &FeatureMatch},
      {kToolsGroup, _T("Kv_FeatureSetting"), 0, &FeatureSetting},
      {kToolsGroup, _T("Kv_Help"), 0, &OpenHelp},
      {kToolsGroup, _T("KvCloud_CalculateCurveLength"), 0, &CalculateCurveLength},
      {kToolsGroup, _T("Kv_ShowDrawToolbar"), 0, &ShowDrawToolbar},
      {kToolsGroup, _T("Kv_ShowEditToolbar"), 0, &ShowEditToolbar},
      {kToolsGroup, _T("Kv_ShowCloudToolbar"), 0, &ShowCloudToolbar},
      {kToolsGroup, _T("KvC_Pencil"), 0, &PencilCommand},
      {kToolsGroup, _T("KvCloud_ExportPdf"), 0, &ShowPdfExportDialog},
      {kCloudGroup, _T("ExportPdf"), 0, &ShowPdfExportDialog},
      {kCloudGroup, _T("_ExportJpg"), 0, &ExportJpg},
      {kCloudGroup, _T("KvCloud_ExportJpg"), 0, &ExportJpg},
      {kToolsGroup, _T("KvCloud_QuickCommand"), 0, &EditQuickCommands},
  };
  return rows;
}

void RegisterCadToolsCommands(QyEdCommandStack& stack) {
  for (const CadToolsCommand& row : CadToolsCommands()) {
    if (row.group == nullptr) {
      row.callback();
      continue;
    }
    (void)stack.addCommand(row.group, row.name, row.name, row.flags, row.callback);
  }
}

}  // namespace cadtools
