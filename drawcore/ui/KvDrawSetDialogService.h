#pragma once
// The drafting settings dialog as the control's service: the custom functions and the status
// bar open it through KvDrawServices::DraftingSettings.
#include "drawcore/core/KvDrawServices.h"

class KvDrawSetDialogService : public KvDraftingSettingsDialog {
 public:
  static KvDrawSetDialogService& Get();
  // Runs CDrawSetDialog on the page for the document, owned by the window its view lives in; 2
  // (cancelled) without a document.
  int DoModal(int page, KvDocArx* document, COcxDlg* control) override;
};
