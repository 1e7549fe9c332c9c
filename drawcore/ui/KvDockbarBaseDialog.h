#pragma once
// The base of the dock bar's panels, exported for plug-ins: a resizable dialog that knows the
// control window it serves. A panel class must be creatable from its run-time class: the dock
// bar makes it on the first switch to that class and keeps it as long as the control window.
#include "drawcore/core/KvDrawResizingDialog.h"

class COcxDlg;

class KvDockbarBaseDialog : public KvDrawResizingDialog {
  DECLARE_DYNAMIC(KvDockbarBaseDialog)

 public:
  KvDockbarBaseDialog(UINT templateId, CWnd* parent);
  ~KvDockbarBaseDialog() override;

  COcxDlg* getKvDraw() const { return m_kvDraw; }
  void setKvDraw(COcxDlg* control) { m_kvDraw = control; }

  // Makes the panel's window as a child of the dock bar's frame; a plug-in makes its own
  // template with its own resources current.
  virtual bool createPanel(CWnd* parent) = 0;
  // The drawing's database was made anew.
  virtual void databaseReInit() {}
  // May lower or raise the narrowest width (pixels) the splitter leaves to each side; the
  // value is used whatever the answer.
  virtual bool getMinTrackSize(long& width) const;
  // Whether the class can be made from its run-time class.
  virtual bool isSuppordynamicCreate() const { return true; }

  BOOL PreTranslateMessage(MSG* msg) override;

 private:
  COcxDlg* m_kvDraw = nullptr;
};
