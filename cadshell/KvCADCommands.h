#pragma once
// The program's own commands, added to the command table so that menu items, tool bar buttons,
// pop-up menus, the command line, scripts and plug-ins reach the program's file handling, view
// switches and cloud functions by name. Most of them only post a command to the main window
// and return: the dialog or document action runs once the command has ended.
#include <cstdint>

#include "platform/win/WinTypes.h"

class KvCADCommands {
 public:
  // Adds the table; the main frame does this once when it is created. Adding it again
  // overwrites the same rows.
  static void Register();

  static constexpr const wchar_t* kSystemGroup = L"KvCADSysCmd";
  static constexpr const wchar_t* kCloudGroup = L"KvCloud";
  // Kept out of the list of recently used commands.
  static constexpr int32_t kNotRecent = 0x4000000;

  // The commands posted to the main window.
  static constexpr UINT kOpenDwgFirst = 311;
  static constexpr UINT kSaveAsDwg = 312;
  static constexpr UINT kImportPdf = 318;

  // The mode of the drawing windows: edit mode (1, the default) or browse mode (anything else).
  static constexpr const wchar_t* kUiSection = L"_CadShell_UISAVE_STATUS";
  static constexpr const wchar_t* kEditModeValue = L"_KVCAD_EDITMODE2_";
  // The view aids every drawing window shows: 1 means shown.
  static constexpr const wchar_t* kViewSection = L"CadShell_VALUE";
  static constexpr const wchar_t* kRulerValue = L"CadShell_SHOW_Ruler";
  static constexpr const wchar_t* kScaleBarValue = L"CadShell_SHOW_ScaleBar";
  // The folder of the last file dialog, with its trailing separator.
  static constexpr const wchar_t* kFolderSection = L"KvCloud";
  static constexpr const wchar_t* kFolderValue = L"OpenDir";

  // The tool bar files of the two modes, loaded by the drawing control.
  static constexpr const wchar_t* kEditToolBars =
      L"KvDraw-ToolBar-Edit.kvt,KvDraw-ToolBar-DrawParam.kvt,KvDraw-ToolBar-Draw.kvt,"
      L"KvDraw-ToolBar.kvt";
  static constexpr const wchar_t* kBrowseToolBars =
      L"KvDraw-ToolBar-Kvcloud.kvt,KvDraw-ToolBar-DrawParam-Kvcloud.kvt";
  // The tool bar files of a mode value as the profile keeps it.
  static const wchar_t* ToolBarsOfMode(int editMode) {
    return editMode == 1 ? kEditToolBars : kBrowseToolBars;
  }

  // The title of the advanced-tools pane, by which it is shown and hidden.
  static constexpr const wchar_t* kAdvancedToolsTitle = L"高级工具";

  // The callbacks, by their command names.
  static void Empty();
  static void OpenKvg();
  static void OpenDwg();
  static void SaveFile();
  static void SaveAsKvg();
  static void SaveAsDwg();
  static void New();
  static void ImpOpenDwg();
  static void VipTool();
  static void ShowUpdataDialog();
  static void TestOpen();
  static void ShowRuler();
  static void ShowScaleBar();
  static void SwitchEditMode();
  static void OpenPdf();
  static void ExportLayoutToDwg();
  // The commands whose work this build does not have yet: one debugger line.
  static void VipLogin();
  static void SendCloud();
  static void TestBatchSendCloud();
  static void BatchToPdf();
  static void BatchPrint();

  // Posts the command to the main window of this thread; nothing without one.
  static void PostToMainWindow(UINT command);
};
