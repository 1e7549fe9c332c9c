#pragma once
// Holder of a multi-byte copy of a text, in a buffer it owns (null for an empty text).
// Desktop family: the wide text converted to the application code page. Server family: a copy
// of the narrow text. The code-page argument has no effect in either.
#include "platform/win/CString.h"

class KvW2A {
 public:
  KvW2A(const CString& text, unsigned int codePage);
  virtual ~KvW2A();
  KvW2A(const KvW2A&) = delete;
  KvW2A& operator=(const KvW2A&) = delete;

  char* Get();

 private:
  char* m_buffer;
};
