#pragma once
// The progress and status strip: a thin dialog under a control's view, for controls without the
// full status bar. It shows the document's status text, or during a long operation its own flat
// progress bar over the whole strip, and moves the bar even while the operation keeps the
// message loop from running.
#include <memory>

#include "drawcore/ui/CCustomProgressCtrl.h"
#include "kernel/core/CInformationObserver.h"
#include "platform/ui/CDialog.h"

class CStatusBarInformationManager;
class KvDocBase;

class CCustomStatusBarDlg : public CDialog, public CInformationObserver {
 public:
  static constexpr UINT kTemplateId = 4087;
  static constexpr UINT kTextId = 4025;
  static constexpr UINT kProgressId = 77876;
  // The height the control window lays out before the strip is made.
  static constexpr int kDefaultHeight = 20;

  // The manager makes the coordinate text (null: the plain numbers).
  CCustomStatusBarDlg(KvDocBase* document, CStatusBarInformationManager* manager);
  ~CCustomStatusBarDlg() override;
  CCustomStatusBarDlg(const CCustomStatusBarDlg&) = delete;
  CCustomStatusBarDlg& operator=(const CCustomStatusBarDlg&) = delete;

  // Makes the strip a shown child of the control window with its hidden progress bar over the
  // whole strip, and attaches it to the document's information face; FALSE when the dialog
  // could not be made.
  BOOL CreateStrip(CWnd* parent);
  // Enters the strip's template (once).
  static void RegisterTemplate();

  int Height() const { return m_height; }
  bool IsShown() const { return m_shown; }
  void SetShown(bool shown);
  CCustomProgressCtrl* Progress() const { return m_progress.get(); }
  // The static text's text.
  CString Text() const;

  void Update(CInformationFace* face) override;

 protected:
  BOOL OnInitDialog() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void ShowProgress(CInformationFace* face);
  void FitProgress();
  void Detach();

  KvDocBase* m_document;
  CStatusBarInformationManager* m_manager;
  std::unique_ptr<CCustomProgressCtrl> m_progress;
  int m_height = kDefaultHeight;
  bool m_shown = true;
  bool m_attached = false;
};
