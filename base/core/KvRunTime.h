#pragma once
// Stop-watches on the performance counter that write elapsed seconds to the debugger output as
// "\n___<seconds : label>___".
#include <cstdint>

#include "platform/win/CString.h"

class RunTimeTest2 {
 public:
  RunTimeTest2();
  // Both marks to now.
  void ReInit();
  // Seconds since the last mark; the last mark moves to now.
  void RunTime(const CString& label);
  // Seconds since the start mark; the start mark moves to now.
  void RunAllTime(const CString& label);

 private:
  int64_t m_frequency;
  int64_t m_last;
  int64_t m_start;
};

// The process-wide stop-watch.
class KvRunTime {
 public:
  static KvRunTime* getInstance();
  static void destroyInstance();

  virtual ~KvRunTime();
  KvRunTime(const KvRunTime&) = delete;
  KvRunTime& operator=(const KvRunTime&) = delete;

  void OutTime(const CString& label);
  // The label is "text,(file.line)" with the bare file name of the source path.
  void OutTime(const char* text, const char* sourceFile, int line);
  void OutAllTime(const char* text, const char* sourceFile, int line);
  void ReInit();

 private:
  struct Record {
    int64_t frequency;
    int64_t last;
    int64_t start;
  };
  KvRunTime();

  Record* m_record;
};

// A stop-watch that writes nothing.
class RunTimeTest {
 public:
  RunTimeTest();
  virtual ~RunTimeTest();
  void RunTime(const CString& label);
};
