#pragma once
// Object snap suspended for the object's lifetime in the drawing of the active document: the
// suspend bit of OSMODE is set, and the previous OSMODE comes back when the object ends, so the
// running modes the user chose are kept. Without an active drawing it does nothing.
class QyDbDatabase;

class KplDbgTmpDisableSnap {
 public:
  KplDbgTmpDisableSnap();
  ~KplDbgTmpDisableSnap();
  KplDbgTmpDisableSnap(const KplDbgTmpDisableSnap&) = delete;
  KplDbgTmpDisableSnap& operator=(const KplDbgTmpDisableSnap&) = delete;

 private:
  QyDbDatabase* m_database = nullptr;
  int m_previous = 0;
};
