#include "drawcore/core/InitGDIPlus.h"

#include <cstdio>
#include <mutex>
#include <set>

#include "platform/win/Sync.h"

namespace {
// The marks of the process; a module that starts the library through its own starter finds
// the mark of another starter here.
struct Marks {
  std::mutex lock;
  std::set<std::string> names;
};

Marks& ProcessMarks() {
  static Marks marks;
  return marks;
}

// True when the mark was free and is now taken.
bool TakeMark(const std::string& name) {
  Marks& marks = ProcessMarks();
  std::lock_guard<std::mutex> guard(marks.lock);
  return marks.names.insert(name).second;
}

void GiveUpMark(const std::string& name) {
  Marks& marks = ProcessMarks();
  std::lock_guard<std::mutex> guard(marks.lock);
  marks.names.erase(name);
}
}  // namespace

InitGDIPlus::InitGDIPlus(bool autoShutdown) : m_autoShutdown(autoShutdown) {}

InitGDIPlus::~InitGDIPlus() {
  if (m_autoShutdown) Deinitialize();
}

std::string InitGDIPlus::MarkName() {
  char name[40];
  std::snprintf(name, sizeof name, "GDIPlusInitID=%x",
                static_cast<unsigned>(GetCurrentProcessId()));
  return name;
}

void InitGDIPlus::Initialize() {
  if (!m_started && TakeMark(MarkName())) {
    m_holdsMark = true;
    m_started = Gdiplus::GdiplusStartup(&m_token, &m_input, nullptr) == Gdiplus::Ok;
    if (!m_started) {
      GiveUpMark(MarkName());
      m_holdsMark = false;
    }
  }
  ++m_requests;
}

void InitGDIPlus::Deinitialize() {
  if (m_requests == 0) return;
  --m_requests;
  if (m_started && m_requests == 0) {
    Gdiplus::GdiplusShutdown(m_token);
    m_token = 0;
    if (m_holdsMark) GiveUpMark(MarkName());
    m_holdsMark = false;
    m_started = false;
  }
}
