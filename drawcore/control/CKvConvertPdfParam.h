#pragma once
// What a host hands a folder's conversion into PDF files to steer and follow it: which files
// to convert, the pages of each, and the failures of single files. The default converts every
// file with one page of its extents.
#include <vector>

#include "geometry/api/QyGePoint3d.h"
#include "platform/win/CString.h"

class COcxDlg;

class CKvConvertPdfParam {
 public:
  // One page of a drawing.
  struct stuParam {
    QyGePoint3d first;
    QyGePoint3d second;
    // The print job's name, from which the PDF driver names its file.
    CString documentName;
    // As the driver names its papers.
    CString paperName;
    // 1 portrait, 2 landscape, -1 chosen from the window's shape.
    int orientation = -1;
  };

  CKvConvertPdfParam() = default;
  CKvConvertPdfParam(const CKvConvertPdfParam&) = default;
  CKvConvertPdfParam& operator=(const CKvConvertPdfParam&) = default;
  virtual ~CKvConvertPdfParam();
  virtual void ReoprtOpenFileFailed(const CString& file);
  virtual void ReoprtConvertFileFailed(const CString& file, const CString& error);
  // The pages of the drawing opened in the control; 0 skips the file. No page added: one page
  // of the drawing's extents.
  virtual int GetParam(COcxDlg* control, const CString& file, std::vector<stuParam>& pages);
  virtual void Begin(int fileCount);
  virtual void End();
  // `process` comes in true; false leaves the file out.
  virtual void Step(int index, const CString& file, bool& process);
};
