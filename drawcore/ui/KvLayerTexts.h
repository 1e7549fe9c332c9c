#pragma once
// The layer dialogs' texts that take a value: the value goes in place of the text's first "%d"
// or "%s" by plain replacement, so that a translated text (or a layer name holding "%") is never
// read as a format. A numbered text without its "%d" gets the number at its end, so that every
// number still gives a new name.
#include "platform/win/CString.h"

class KvLayerTexts {
 public:
  static CString WithNumber(const CString& pattern, int number);
  static CString WithText(const CString& pattern, const CString& text);
};
