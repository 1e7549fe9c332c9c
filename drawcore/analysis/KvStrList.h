#pragma once
// One parenthesised list text held for the desktop program and the plug-ins: items are numbers,
// quoted strings, the word Nil and sub-lists, separated by blanks or commas. Every accessor reads
// the text afresh through the one list reader of the base library that it owns.
#include <memory>

#include "platform/win/CString.h"

class CStrList;

class KvStrList {
 public:
  KvStrList();
  explicit KvStrList(CString text);
  virtual ~KvStrList();

  // Replaces the text; the code page becomes the application's text code page again.
  void Init(CString text);
  int GetCount();
  // Item `index` (from 0): a string without its quotes, a sub-list with its parentheses; empty
  // for an empty text or an index outside the items.
  CString GetStrAt(int index);
  // -999999999 (-999999999.0) when the item is not a number text.
  int GetIntAt(int index);
  double GetDoubleAt(int index);
  CString Data();

 protected:
  // Each list owns its reader; two lists never share one.
  KvStrList(const KvStrList&) = delete;
  KvStrList& operator=(const KvStrList&) = delete;

 private:
  std::unique_ptr<CStrList> m_list;
};
