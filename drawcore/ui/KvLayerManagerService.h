#pragma once
// The layer manager as the commands open it: the control installs this at start-up.
#include "drawcore/core/KvDrawServices.h"

class KvLayerManagerService : public KvLayerManagerDialog {
 public:
  static KvLayerManagerService& Get();
  int DoModal(QyDbDatabase* database, CWnd* parent) override;
};
