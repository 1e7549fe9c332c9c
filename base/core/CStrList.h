#pragma once
// Reader of list texts: numbers, quoted strings, the word Nil and parenthesised sub-lists,
// separated by commas or blanks, e.g. (12, "two words", Nil, (3 4)). The class only reads.
//
// The two families read the same grammar with these differences. Desktop: wide text converted
// through a code page (the application code page unless set), so a trail byte of a double-byte
// character is never taken for a delimiter; every blank of the run-time library separates.
// Server: the bytes of a KvStringA as given, no code page; the space is the only blank; an
// escaped quote is replaced as KvStringA::Replace does; numbers are tested by the server's
// classifier and read with atoi/atof.
#include <string>
#include <string_view>
#include <vector>

#ifdef KV_SERVER_FAMILY
#include "platform/win/KvStringA.h"
#else
#include "platform/win/CString.h"
#endif

class CStrList {
 public:
#ifdef KV_SERVER_FAMILY
  using Text = KvStringA;
#else
  using Text = CString;
#endif

  CStrList();
  CStrList(Text text);
  virtual ~CStrList();
  CStrList(const CStrList& other) = default;
  CStrList& operator=(const CStrList& other) = default;

  void Init(Text text);
  Text Data();
  int GetCount();
  // Item `index` (from 0) with its enclosing quotes removed; empty for an empty text.
  Text GetStrAt(int index);
  // Item `index` as a number; -999999999 (-999999999.0) when the text is empty or the item is
  // not a number text.
  int GetIntAt(int index);
  double GetDoubleAt(int index);
  // Items 0 to count - 1 as GetStrAt gives each, read in one pass over the text.
  std::vector<Text> GetStrs(int count);

#ifdef KV_SERVER_FAMILY
  static int GetCount(KvStringA text);
  static KvStringA GetAt(KvStringA text, int index, int stripQuotes);
#else
  void SetCodePage(unsigned int codePage);
  // As GetStrs, for a row given as bytes in the code page, so that the row itself is never
  // converted.
  static std::vector<CString> GetStrs(std::string_view bytes, int count, unsigned int codePage);
  // Code page 0 means the application code page.
  static int GetCount(CString text, int codePage);
  static CString GetAt(CString text, int index, int stripQuotes, int codePage);
#endif

 private:
  // Each helper takes the remaining multi-byte text, returns the item text and removes the item
  // from the text (nothing when the item is malformed). The code page is the desktop's; the
  // server passes 0 and reads bytes.
  static std::string GetAtHelper(std::string& rest, unsigned int codePage);
  static std::string GetListAtHelper(std::string& rest, unsigned int codePage);
  static std::string GetStrAtHelper(std::string& rest, unsigned int codePage);
  static std::string GetNilAtHelper(std::string& rest);
  static std::string GetNumAtHelper(std::string& rest);
  static int CountItems(std::string rest, unsigned int codePage);
  static std::string ItemAt(std::string rest, int index, int stripQuotes, unsigned int codePage);
  static std::vector<std::string> ItemsAt(std::string rest, int count, unsigned int codePage);

  Text m_text;
#ifndef KV_SERVER_FAMILY
  unsigned int m_codePage;
#endif
};
