#pragma once
// The process-wide error object of the server family: a module that fails records a text
// here; a caller higher up reads it (Get), shows it (Out) or clears it. No lock and no log
// text: callers that share it between threads serialise their calls.
#include "server/platform/KvStringA.h"

class KvError {
 public:
  KvError();
  KvError(const KvError& other);
  KvError& operator=(const KvError& other);
  virtual ~KvError();

  // Text = the formatted text; a null format empties it.
  void Set1(const char* format, ...);
  // Text = `text`; null empties it.
  void Set2(const char* text);
  KvStringA Get();
  void Clear();
  // Shows "Tip:<text>" ("Empty Error" for an empty text) in a box captioned "KvErrorTip".
  // The server's boxes never block: the text is logged and the box answers OK.
  void Out();
  void Out(const char* format, ...);

 private:
  static KvStringA FormatErrHelp(const KvStringA& text);

  KvStringA m_error;
};

namespace Kv {
// The error object made when the library was loaded (or, before that, a fallback object
// made on first use).
KvError& ErrObj();
}  // namespace Kv
