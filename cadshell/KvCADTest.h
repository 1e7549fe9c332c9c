#pragma once
// The test run of the program: every drawing file of a folder and its subfolders opened in
// turn, one window at a time, to see that each of them reads. One runner per process, made on
// first use and deleted by the program's exit.
#include <deque>

#include "platform/win/CString.h"

class KvCADTest {
 public:
  static KvCADTest* GetInstance();
  static void DeleteInstance();

  // Adds every file below the folder whose extension, in lower case, is "dwg" or "dwf"; true
  // when the queue then holds a file. A folder that cannot be read adds nothing.
  bool ScanFolder(const CString& folder);
  // The file at the back of the queue, told to the debugger output with the number taken so
  // far and the total; empty when the queue is empty.
  CString NextFile();
  // Empties the queue, so that a new run starts afresh.
  void Clear();

  int Total() const { return m_total; }
  void SetTotal(int total) { m_total = total; }
  size_t Queued() const { return m_queue.size(); }

  // Set while the next file of a run is being opened: open failures then go to the debugger
  // output instead of a message box, so that one bad file does not stop the run.
  bool testRunning = false;

 private:
  KvCADTest() = default;
  std::deque<CString> m_queue;
  int m_total = 0;
  int m_taken = 0;
};
