/*
 * Gives the test panels run-time creation by class, their windows and a message loop to run them
 * in.
 */
#include "drawcore/control/tests/PanelTestSupport.h"

#include "platform/ui/CDialog.h"

IMPLEMENT_DYNCREATE(FirstPanel, KvDockbarBaseDialog)
IMPLEMENT_DYNCREATE(SecondPanel, KvDockbarBaseDialog)
IMPLEMENT_DYNCREATE(WindowlessPanel, KvDockbarBaseDialog)

long TestPanel::minTrack = 0;

bool TestPanel::createPanel(CWnd* parent) { return Create(m_templateId, parent) != FALSE; }

bool TestPanel::getMinTrackSize(long& width) const {
  if (minTrack == 0) return false;
  width = minTrack;
  return true;
}

void RegisterTestPanels() {
  UiRegisterDialogTemplate(nullptr, FirstPanel::kTemplateId, CString(), WS_CHILD);
  UiRegisterDialogTemplate(nullptr, SecondPanel::kTemplateId, CString(), WS_CHILD);
  // The width is shared by all panels, so an earlier test's value is cleared.
  TestPanel::minTrack = 0;
}

void PumpMessages() {
  // The loop ends at WM_QUIT, so something must post it.
  MSG m{};
  while (GetMessage(&m, nullptr, 0, 0))
    if (!UiPreTranslateMessage(&m)) DispatchMessage(&m);
}
