#pragma once
// The receiver of the browser panes' script calls: the browser client hands every call it gets
// to it, by name and text, on the browser library's own thread (not the window thread), so an
// implementation touches only data kept under its own locks.
#include "platform/win/CString.h"

class ICEFDataObserver {
 public:
  virtual ~ICEFDataObserver() = default;
  virtual void OnCefData(const CString& name, const CString& text) = 0;
};
