#include "platform/ui/CWinApp.h"

namespace {
CWinApp* s_app = nullptr;
}

CWinApp::CWinApp() { s_app = this; }

CWinApp::~CWinApp() {
  if (s_app == this) s_app = nullptr;
}

CWinApp* AfxGetApp() { return s_app; }

CWnd* AfxGetMainWnd() { return s_app ? s_app->m_pMainWnd : nullptr; }
