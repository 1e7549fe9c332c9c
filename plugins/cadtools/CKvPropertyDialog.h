#pragma once
// The attribute page: tag, prompt and value of every attribute, and the current one's value to
// edit.
#include "drawcore/grid/CMyListCtrl.h"
#include "platform/ui/CPropertyPage.h"

namespace cadtools {

class CKvAttdefController;

class CKvPropertyDialog : public CPropertyPage {
 public:
  // The list is made over the frame's place.
  enum : UINT { IDD = 15021, kList = 15058, kValue = 15051, kListFrame = 15059 };

  explicit CKvPropertyDialog(CKvAttdefController* controller);

  BOOL OnInitDialog() override;
  // Enter and Esc in the page end the editor as its "确定" and "取消" do.
  void OnOK() override;
  void OnCancel() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  // The list again from the rows, and the current row's value in the edit.
  virtual void refresh();

  CMyListCtrl& list() { return m_list; }
  // The list chose the item: it becomes the current row.
  void OnItemChanged(int item);

 private:
  void ShowValue(const CString& value);

  CKvAttdefController* m_controller;
  CMyListCtrl m_list;
  bool m_showing = false;
};

}  // namespace cadtools
