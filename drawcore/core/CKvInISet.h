#pragma once
// The control's settings: a table of rows, each a text list whose item 0 is a key and item 1 its
// value, applied to the control's shared data (KvDrawData) and to options of the kernel and the
// CAD API. Keys and values are compared case-sensitively; "Y" and "N" are the only yes and no
// words. The start-up makes one, runs the first pass before the kernel starts and the second
// once the file modules were tried, then drops it. A table nothing filled has no rows, so both
// passes leave every option at its default.
#include "base/core/CBiaoWJ.h"
#include "platform/win/CString.h"

class KvDrawData;

class CKvInISet {
 public:
  CKvInISet();
  virtual ~CKvInISet();
  CKvInISet(const CKvInISet&) = delete;
  CKvInISet& operator=(const CKvInISet&) = delete;

  // Fills the table with the rows of a table file (comment and empty lines are no rows); 0 when
  // the file cannot be read.
  int LoadTable(const CString& path);
  int GetRowCount() { return m_table.GetRowCount(); }

  // The rows "ShxDir", in order, name the folder of the SHX font files.
  void FirstPass();
  // Every other known key, row by row in order, so a later row overrides an earlier one; rows
  // of unknown keys are skipped.
  void SecondPass(KvDrawData& data);
  void SecondPass();

 private:
  CBiaoWJ m_table;
};
