#pragma once
// The kit's MDI frame: an MDI frame with the kit's command bars along its sides and, when a tab
// client is attached, the tab strip above the children.
#include <memory>

#include "platform/ui/CMDIFrameWnd.h"
#include "platform/ui/CXTPCommandBars.h"

class CXTPDockingPaneManager;
class CXTPTabClientWnd;

class CXTPMDIFrameWnd : public CMDIFrameWnd {
  DECLARE_DYNAMIC(CXTPMDIFrameWnd)

 public:
  CXTPMDIFrameWnd();
  ~CXTPMDIFrameWnd() override;

  // Makes the command bars with this frame as their site; FALSE when there are some already.
  BOOL InitCommandBars();
  CXTPCommandBars* GetCommandBars() const { return m_commandBars.get(); }

  // The bars take their sides, the docking panes theirs of what is left, the tab strip the top
  // of what is left then, the children the rest.
  void RecalcLayout() override;
  void UiSetTabClient(CXTPTabClientWnd* tabs) { m_tabs = tabs; }
  CXTPTabClientWnd* UiTabClient() const { return m_tabs; }
  // The docking panes installed in the frame (not owned); null for none.
  void UiSetDockingPanes(CXTPDockingPaneManager* panes) { m_panes = panes; }

 private:
  std::unique_ptr<CXTPCommandBars> m_commandBars;
  CXTPTabClientWnd* m_tabs = nullptr;
  CXTPDockingPaneManager* m_panes = nullptr;
};
