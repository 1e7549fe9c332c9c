#include "cadshell/CKvCADApp.h"

CKvCADApp::CKvCADApp() = default;

CKvCADApp::~CKvCADApp() = default;

BOOL CKvCADApp::InitInstance() { return CWinApp::InitInstance(); }

int CKvCADApp::ExitInstance() { return CWinApp::ExitInstance(); }

CKvCADApp* KvCADGetApp() { return dynamic_cast<CKvCADApp*>(AfxGetApp()); }
