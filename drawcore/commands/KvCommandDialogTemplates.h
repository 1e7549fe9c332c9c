#pragma once
// The dialog templates of the commands' small dialogs, entered into the control library's
// resource table (CKvDrawLocalResource::ControlResources) when the library loads.
#include "platform/win/WinTypes.h"

// Template ids.
constexpr UINT IDD_DRAWTEXT_DIALOG = 4064;
constexpr UINT IDD_GETPASSWORD_DIALOG = 4118;
constexpr UINT IDD_GETWEBFILE_DIALOG = 4053;
constexpr UINT IDD_OBLIQUEDIM_DIALOG = 6110;
constexpr UINT IDD_PREVIEWFILE_DIALOG = 4032;
constexpr UINT IDD_DRAWTODC_DIALOG = 4068;
constexpr UINT IDD_SEARCHSPACE_DIALOG = 4101;
constexpr UINT IDD_VERTICALSCROLL_DIALOG = 4150;
constexpr UINT IDD_DSVIEWER_DIALOG = 4045;
constexpr UINT IDD_DSVIEWER_CLIENT_DIALOG = 4046;
constexpr UINT IDD_MAGNIFYINGGLASS_DIALOG = 4041;
constexpr UINT IDD_MAGNIFYINGGLASS_CLIENT_DIALOG = 4042;

// Bitmaps.
constexpr UINT IDB_WEBFILE_HINT = 4020;

// Control ids.
constexpr UINT IDC_DRAWTEXT_CONTENT = 4007;
constexpr UINT IDC_DRAWTEXT_ROTANG = 4008;
constexpr UINT IDC_DRAWTEXT_STATIC = 4066;
constexpr UINT IDC_DRAWTEST_CONTENT_STATIC = 4067;
constexpr UINT IDC_DRAWTEXT_ROTANG_STATIC = 4068;
constexpr UINT IDC_DRAWTEXT_D_STATIC = 4069;
constexpr UINT IDC_GETPASSWORD_EDIT = 4033;
constexpr UINT IDC_WEBFILE_ADDRESS = 4005;
constexpr UINT IDC_WEBFILE_HINT_FRAME = 4006;
constexpr UINT IDC_WEBFILE_SAMPLE = 1010;
constexpr UINT IDC_WEBFILE_USE_SAMPLE = 1012;
constexpr UINT IDC_QD_ANGEL = 4031;
constexpr UINT IDC_QD_ANGEL_STATIC = 4095;
constexpr UINT IDC_PREVIEW_FRAME = 4034;
constexpr UINT IDC_SEARCHSPACE_FRAME = 4026;
constexpr UINT IDC_VERTICAL_SCROLLBAR = 4059;

class KvCommandDialogTemplates {
 public:
  // Enters every template again (a test that reset the templates calls it).
  static void Register();
};
