#pragma once
// The batch conversion dialogs' base: the list holds drawing files chosen together instead of
// areas, each shown by its stored preview, and the conversion runs in the progress dialog with
// a hidden control of its own, which leaves the open drawing alone.
#include "plugins/cadtools/cut/UtilDwgCut.h"

class CDWGBatchDialog : public UtilDwgCut {
 public:
  CDWGBatchDialog(UINT templateId, CWnd* parent);
  BOOL OnInitDialog() override;
  void OnStartConvert() override;
  bool AddItem() override;
  bool RemoveItem(int index) override;

  const std::vector<CString>& files() const { return m_files; }
  // The file's stored preview fitted into a 188 by 186 box 4 pixels in from the corner of a
  // cleared 200 by 200 picture; the cleared picture when the file has none.
  static UiImage MakeFileThumbnail(const CString& path);

 protected:
  // The password the files are written with; none here.
  virtual CString Password() const { return CString(); }
  void RebuildFilesFrom(int position);

  std::vector<CString> m_files;
};
