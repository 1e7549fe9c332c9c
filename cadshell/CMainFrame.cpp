#include "cadshell/CMainFrame.h"

IMPLEMENT_DYNAMIC(CMainFrame, CXTPMDIFrameWnd)

CMainFrame::CMainFrame() = default;

CMainFrame::~CMainFrame() = default;
