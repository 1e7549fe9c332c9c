#pragma once
// File names made from drawing texts: only letters, digits, "-" and "_" are kept, every other
// character becomes "_", so that no text leads a file out of its folder ("/", "\", "..") or
// names a device; a name given before gets a numbered suffix, so that no sheet overwrites
// another.
#include <set>

#include "platform/win/CString.h"

namespace sampleapp {

class KvOutputNames {
 public:
  // The safe form of the text, "_2", "_3", ... appended when it was given already (in any
  // letter case); "_" for an empty text.
  CString Take(const CString& text);

 private:
  std::set<CString> m_taken;
};

}  // namespace sampleapp
