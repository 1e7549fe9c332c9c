#pragma once
// The templates of the linetype selection and loading dialogs, entered into the control
// library's resource table when the library loads.
#include "platform/win/WinTypes.h"

constexpr UINT IDD_LOAD_LINETYPE_DIALOG = 4119;
constexpr UINT IDD_LINESELECT_DIALOG = 4148;

// Both dialogs: the hidden frame whose rectangle the list takes, and the list's id.
constexpr UINT IDC_LINETYPE_LIST_FRAME = 4036;
constexpr UINT IDC_LINETYPE_LIST = 4025;
// The selection dialog.
constexpr UINT IDC_LOAD_FROMFILE_BUTTON = 1012;
constexpr UINT IDC_LS_ADY_STATIC = 4079;
// The loading dialog.
constexpr UINT IDC_OPENLINEFILE_BUTTON = 1012;
constexpr UINT IDC_LINEFILE_PATH = 4034;
constexpr UINT IDC_LLUSE_STATIC = 4080;
constexpr UINT IDC_RELOADALL_BUTTON = 4030;

class KvLinetypeDialogTemplates {
 public:
  // Enters both templates again (a test that reset the templates calls it).
  static void Register();
};
