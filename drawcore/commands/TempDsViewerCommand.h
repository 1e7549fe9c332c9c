#pragma once
// The floating aerial view of "DsViewer": its frame lives while the command runs, and the
// rectangle follows every zoom and pan of the main view meanwhile. Clicks in the main view are
// consumed; its mouse moves and wheel keep their own work.
#include "drawcore/commands/KvViewAidCommand.h"

class CDsViewerDialog;

class TempDsViewerCommand : public KvViewAidCommand {
 public:
  void OnBeginCommand() override;
  void OnEndCommand(bool forced) override;
  BOOL OnViewMButtonDblClk(UINT, POINT) override { return TRUE; }
  BOOL OnViewMouseMove(UINT, POINT) override { return FALSE; }
  CDsViewerDialog* Dialog() const;

 protected:
  void OnViewChanged() override;
};
