/*
 * Writes elapsed seconds to the debugger output, measured from marks on the performance counter.
 * RunTimeTest2 and KvRunTime both hold the counter's frequency, a lap mark and a start mark;
 * WriteElapsed reports from the mark it is given and moves only that one. KvRunTime is reached
 * through a single instance created on demand.
 */
#include "base/core/KvRunTime.h"

#include <string>

#include "platform/win/Debug.h"
#include "platform/win/Time.h"
#include "platform/win/WinPath.h"

namespace {

int64_t Now() {
  LARGE_INTEGER v;
  QueryPerformanceCounter(&v);
  return v.QuadPart;
}

int64_t Frequency() {
  LARGE_INTEGER v;
  QueryPerformanceFrequency(&v);
  // The fallback of 1 keeps the division in WriteElapsed from dividing by zero.
  return v.QuadPart > 0 ? v.QuadPart : 1;
}

// Writes the seconds since `mark` and moves the mark to the counter's value read anew.
void WriteElapsed(int64_t& mark, int64_t frequency, const CString& label) {
  const int64_t now = Now();
  // With a frequency of 10,000,000, a difference of 25,000,000 counts gives 2.5 seconds.
  const double seconds = static_cast<double>(now - mark) / static_cast<double>(frequency);
  CString line;
  line.Format(_T("\n___<%lf : %s>___"), seconds, label.GetString());
  OutputDebugString(line.GetString());
  // A second reading keeps the time spent formatting and writing the line out of the next
  // interval.
  mark = Now();
}

CString SourceLabel(const char* text, const char* sourceFile, int line) {
  char name[_MAX_FNAME] = {};
  char ext[_MAX_EXT] = {};
  if (sourceFile) _splitpath_s(sourceFile, nullptr, 0, nullptr, 0, name, _MAX_FNAME, ext, _MAX_EXT);
  CStringA label;
  label.Format("%s,(%s%s.%d)", text ? text : "", name, ext, line);
  return CString(label);
}

KvRunTime* s_instance = nullptr;

}  // namespace

// m_start copies m_last, so m_last must stay declared before it in the class.
RunTimeTest2::RunTimeTest2() : m_frequency(Frequency()), m_last(Now()), m_start(m_last) {}

void RunTimeTest2::ReInit() { m_last = m_start = Now(); }

void RunTimeTest2::RunTime(const CString& label) { WriteElapsed(m_last, m_frequency, label); }

void RunTimeTest2::RunAllTime(const CString& label) { WriteElapsed(m_start, m_frequency, label); }

KvRunTime* KvRunTime::getInstance() {
  if (!s_instance) s_instance = new KvRunTime();
  return s_instance;
}

// Pointers obtained earlier are dead after this; the next getInstance starts a new watch with
// fresh marks.
void KvRunTime::destroyInstance() {
  delete s_instance;
  s_instance = nullptr;
}

KvRunTime::KvRunTime() : m_record(new Record) {
  m_record->frequency = Frequency();
  m_record->last = m_record->start = Now();
}

KvRunTime::~KvRunTime() { delete m_record; }

void KvRunTime::OutTime(const CString& label) {
  WriteElapsed(m_record->last, m_record->frequency, label);
}

void KvRunTime::OutTime(const char* text, const char* sourceFile, int line) {
  OutTime(SourceLabel(text, sourceFile, line));
}

void KvRunTime::OutAllTime(const char* text, const char* sourceFile, int line) {
  WriteElapsed(m_record->start, m_record->frequency, SourceLabel(text, sourceFile, line));
}

void KvRunTime::ReInit() { m_record->last = m_record->start = Now(); }

RunTimeTest::RunTimeTest() = default;
RunTimeTest::~RunTimeTest() = default;
void RunTimeTest::RunTime(const CString& /*label*/) {}
