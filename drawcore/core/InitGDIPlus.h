#pragma once
// The GDI+ starter of the drawing control: the first start request of the process starts the
// graphics library, every request counts, and the last one counted back shuts it down again.
// The process-wide mark "GDIPlusInitID=<process id in hexadecimal>" says that one starter of
// the process started it already, so that another module's starter starts nothing.
#include <string>

#include "platform/ui/Gdiplus.h"
#include "platform/win/WinTypes.h"

class InitGDIPlus {
 public:
  // With automatic shut-down, destroying the starter counts one request back.
  explicit InitGDIPlus(bool autoShutdown);
  virtual ~InitGDIPlus();
  InitGDIPlus(const InitGDIPlus&) = delete;
  InitGDIPlus& operator=(const InitGDIPlus&) = delete;

  // Starts the library unless this starter did already or the process's mark is taken; counts
  // the request either way.
  void Initialize();
  // Counts one request back; at the last one, a starter that started the library shuts it
  // down and gives the mark up.
  void Deinitialize();

  bool IsStarted() const { return m_started; }
  int RequestCount() const { return m_requests; }
  // The name of the process's mark.
  static std::string MarkName();

 private:
  bool m_holdsMark = false;
  bool m_started = false;
  bool m_autoShutdown;
  ULONG_PTR m_token = 0;
  Gdiplus::GdiplusStartupInput m_input;
  int m_requests = 0;
};
