#pragma once
// Reader of list texts in the server family: numbers, quoted strings, the word Nil and
// parenthesised sub-lists, separated by commas or spaces, e.g. (12, "two words", Nil, (3 4)).
// The text is read as the bytes given (no code page); the only blank is the space.
#include "server/platform/KvStringA.h"

class CStrList {
 public:
  CStrList();
  CStrList(KvStringA text);
  CStrList(const CStrList& other) = default;
  CStrList& operator=(const CStrList& other) = default;
  virtual ~CStrList();

  void Init(KvStringA text);
  KvStringA Data();
  int GetCount();
  // Item `index` (from 0) as an integer or real; -999999999 (-999999999.0) when the list
  // is empty or the item is not a number text.
  int GetIntAt(int index);
  double GetDoubleAt(int index);
  // Item `index` with its enclosing quotes removed.
  KvStringA GetStrAt(int index);

  static int GetCount(KvStringA text);
  static KvStringA GetAt(KvStringA text, int index, int stripQuotes);

 private:
  // Each helper takes the remaining text, returns the item text and removes the item from
  // the text (nothing when the item is malformed).
  static KvStringA GetAtHelper(KvStringA& rest);
  static KvStringA GetListAtHelper(KvStringA& rest);
  static KvStringA GetStrAtHelper(KvStringA& rest);
  static KvStringA GetNilAtHelper(KvStringA& rest);
  static KvStringA GetNumAtHelper(KvStringA& rest);

  KvStringA m_text;
};
