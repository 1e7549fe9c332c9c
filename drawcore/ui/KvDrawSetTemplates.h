#pragma once
// The dialog templates of the drafting settings dialog and its three pages, entered into the
// control library's resource table (CKvDrawLocalResource::ControlResources) when the library
// loads, and their control ids.
#include "platform/win/WinTypes.h"

// Templates.
constexpr UINT IDD_DRAWSET_DIALOG = 4071;
constexpr UINT IDD_SMODE_SET_PROPPAGE = 4070;
constexpr UINT IDD_POLOARTRACE_DIALOG = 4124;
constexpr UINT IDD_GRID_DIALOG = 4126;

// Object snap page.
constexpr UINT IDC_OS_ENABLE_CHECK = 4009;
constexpr UINT IDC_OS_END_CHECK = 4010;
constexpr UINT IDC_OS_MID_CHECK = 4011;
constexpr UINT IDC_OS_CEN_CHECK = 4012;
constexpr UINT IDC_OS_NODE_CHECK = 4013;
constexpr UINT IDC_OS_QUAD_CHECK = 4014;
constexpr UINT IDC_OS_INT_CHECK = 4015;
constexpr UINT IDC_OS_EXT_CHECK = 4016;
constexpr UINT IDC_OS_INS_CHECK = 4017;
constexpr UINT IDC_OS_PERP_CHECK = 4018;
constexpr UINT IDC_OS_TAN_CHECK = 4019;
constexpr UINT IDC_OS_NEA_CHECK = 4020;
constexpr UINT IDC_OS_APP_CHECK = 4021;
constexpr UINT IDC_OS_PAR_CHECK = 4022;
constexpr UINT IDC_OSMODESET_STATIC = 4060;
constexpr UINT IDC_OS_SELALL_BUTTON = 1012;
constexpr UINT IDC_OS_DELALL_BUTTON = 4023;

// Polar tracking page.
constexpr UINT IDC_POLOARTACE_CHECK = 4037;
constexpr UINT IDC_POLOARTRACE_STATIC = 4061;
constexpr UINT IDC_POLOARTRACE_ANG_STATIC = 4062;
constexpr UINT IDC_POLOARTRACE_ANG_COMBO = 1009;

// Grid and snap page.
constexpr UINT IDC_GRID_CHECK = 4038;
constexpr UINT IDC_GRID_SPACE_STATIC = 4063;
constexpr UINT IDC_GRID_SPACEX_STATIC = 4064;
constexpr UINT IDC_GRID_SPACEY_STATIC = 4065;
constexpr UINT IDC_GRID_SPACEX_EDIT = 4039;
constexpr UINT IDC_GRID_SPACEY_EDIT = 1010;

class KvDrawSetTemplates {
 public:
  // Enters every template again (a test that reset the templates calls it).
  static void Register();
};
