#pragma once
// Scope guards that switch ortho or object snap off for a database's drags while they live:
// the point-input status GETPOINTESTATUS gets 0x4 (ortho off) or 0x2 (object snap off) added,
// and the value it had comes back at the end. Desktop family only.
#include <cstdint>

class QyDbDatabase;

// The inner guards the jigs use. A missing or non-integer status counts as 0.
class QyEdImpJigStatusBitTmpSet {
 public:
  QyEdImpJigStatusBitTmpSet(QyDbDatabase* database, int32_t bit);
  ~QyEdImpJigStatusBitTmpSet();
  QyEdImpJigStatusBitTmpSet(const QyEdImpJigStatusBitTmpSet&) = delete;
  QyEdImpJigStatusBitTmpSet& operator=(const QyEdImpJigStatusBitTmpSet&) = delete;

 private:
  QyDbDatabase* m_database;
  int32_t m_saved = 0;
};

class QyEdImpJigOrthoTmpDisable : public QyEdImpJigStatusBitTmpSet {
 public:
  explicit QyEdImpJigOrthoTmpDisable(QyDbDatabase* database)
      : QyEdImpJigStatusBitTmpSet(database, 0x4) {}
};

class QyEdImpJigOsnapTmpDisable : public QyEdImpJigStatusBitTmpSet {
 public:
  explicit QyEdImpJigOsnapTmpDisable(QyDbDatabase* database)
      : QyEdImpJigStatusBitTmpSet(database, 0x2) {}
};

// The plug-in forms: without a database the active document's is taken; without either
// nothing changes.
class KplDbgDisableOrtho {
 public:
  explicit KplDbgDisableOrtho(QyDbDatabase* database = nullptr);
  ~KplDbgDisableOrtho();
  KplDbgDisableOrtho(const KplDbgDisableOrtho&) = delete;
  KplDbgDisableOrtho& operator=(const KplDbgDisableOrtho&) = delete;

 private:
  QyEdImpJigOrthoTmpDisable* m_guard;
};

class KplDbgDisableOsnap {
 public:
  explicit KplDbgDisableOsnap(QyDbDatabase* database = nullptr);
  ~KplDbgDisableOsnap();
  KplDbgDisableOsnap(const KplDbgDisableOsnap&) = delete;
  KplDbgDisableOsnap& operator=(const KplDbgDisableOsnap&) = delete;

 private:
  QyEdImpJigOsnapTmpDisable* m_guard;
};
