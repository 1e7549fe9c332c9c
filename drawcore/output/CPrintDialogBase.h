#pragma once
// The common frame of the main and batch print dialogs: each embeds the print settings dialog,
// kept in its holder, and hears its requests to pick the print window in the drawing.
#include "drawcore/core/CKvDrawDialog.h"
#include "drawcore/output/CKvPrintSetDlg.h"

class CPrintDialogBase : public CKvDrawDialog {
 public:
  CPrintDialogBase(UINT templateId, CWnd* parent, CKvPrintPreView* holder, CKvPrintData* printData,
                   const KvPrintSetTarget& target);

  // The settings dialog's free selection and fixed-ratio selection; nothing in the base.
  virtual void OnFreeSelect() {}
  virtual void OnFixedRatioSelect() {}

  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  // The settings dialog, once made.
  CKvPrintSetDlg* SetDialog() const { return m_holder->m_setDialog.get(); }

 protected:
  // Makes the settings dialog at the top-left corner of the frame control.
  bool EmbedSettings(UINT frameId, const KvPrintSetTarget& target);
  // The window of the settings dialog goes with this one's.
  BOOL DestroyWindow() override;

  CKvPrintPreView* m_holder;
  CKvPrintData* m_printData;
  KvPrintSetTarget m_target;
};
