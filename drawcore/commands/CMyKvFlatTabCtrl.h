#pragma once
// The control's layout tab strip: each tab carries, beside its caption, the name of the layout it
// stands for, owned by the strip.
#include <memory>
#include <vector>

#include "platform/ui/CXTFlatTabCtrl.h"

class CMyKvFlatTabCtrl : public CXTFlatTabCtrl {
 public:
  CMyKvFlatTabCtrl() = default;
  ~CMyKvFlatTabCtrl() override = default;

  // Inserts a tab with the caption standing for the layout; the index it got, -1 out of range.
  int InsertLayoutTab(int index, const CString& caption, const CString& layoutName);
  // Every tab goes, with the names they carried.
  void DeleteAllTabs();
  // The layout name the tab stands for; empty out of range.
  CString LayoutNameAt(int index) const;

 private:
  std::vector<std::unique_ptr<CString>> m_names;
};
