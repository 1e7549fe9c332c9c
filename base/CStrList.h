#pragma once
// Reader of list texts: numbers, quoted strings, the word Nil and parenthesised sub-lists,
// separated by commas or blanks, e.g. (12, "two words", Nil, (3 4)). The class only reads.
#include <string>

#include "platform/win/CString.h"

class CStrList {
 public:
  CStrList();
  CStrList(CString text);
  virtual ~CStrList();
  CStrList(const CStrList& other) = default;
  CStrList& operator=(const CStrList& other) = default;

  void Init(CString text);
  CString Data();
  int GetCount();
  // Item `index` (from 0) with its enclosing quotes removed.
  CString GetStrAt(int index);
  // Item `index` as a number; -999999999 (-999999999.0) when it is not a number text.
  int GetIntAt(int index);
  double GetDoubleAt(int index);

  void SetCodePage(unsigned int codePage);
  // Code page 0 means the application code page.
  static int GetCount(CString text, int codePage);
  static CString GetAt(CString text, int index, int stripQuotes, int codePage);

 private:
  // Each helper takes the remaining multi-byte text, returns the item text and removes the item
  // from the text (nothing when the item is malformed).
  static std::string GetAtHelper(std::string& rest, unsigned int codePage);
  static std::string GetListAtHelper(std::string& rest, unsigned int codePage);
  static std::string GetStrAtHelper(std::string& rest, unsigned int codePage);
  static std::string GetNilAtHelper(std::string& rest);
  static std::string GetNumAtHelper(std::string& rest);
  static int CountItems(const CString& text, unsigned int codePage);
  static CString ItemAt(const CString& text, int index, int stripQuotes, unsigned int codePage);

  CString m_text;
  unsigned int m_codePage;
};
