#include "platform/ui/CWinApp.h"

#include "platform/win/Profile.h"

namespace {
CWinApp* s_app = nullptr;
}

CWinApp::CWinApp() { s_app = this; }

CWinApp::~CWinApp() {
  if (s_app == this) s_app = nullptr;
}

UINT CWinApp::GetProfileInt(LPCWSTR section, LPCWSTR entry, int defaultValue) const {
  return static_cast<UINT>(WinGetProfileInt(section, entry, defaultValue));
}

BOOL CWinApp::WriteProfileInt(LPCWSTR section, LPCWSTR entry, int value) {
  return WinWriteProfileInt(section, entry, value) ? TRUE : FALSE;
}

CWinApp* AfxGetApp() { return s_app; }
