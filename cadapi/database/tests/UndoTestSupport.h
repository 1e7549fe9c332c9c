#pragma once
// A database that records undo, a small object with a point and a few fields to change, and a
// private temporary folder for the batch files.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "cadapi/database/KvUndo.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/runtime/KvServices.h"

class UndoTestThing : public QyDbObject {
  QYRX_DECLARE_MEMBERS(UndoTestThing)
 public:
  Qycore::ErrorStatus dwgOutFields(QyDbDwgFiler* filer) const override;
  Qycore::ErrorStatus dwgInFields(QyDbDwgFiler* filer) override;
  void setPoint(const QyGePoint3d& point) {
    modifyStep();
    m_point = point;
  }
  void setCount(int32_t count) {
    modifyStep();
    m_count = count;
  }
  QyGePoint3d point() const {
    assertReadEnabled();
    return m_point;
  }
  int32_t count() const {
    assertReadEnabled();
    return m_count;
  }

 private:
  QyGePoint3d m_point{0, 0, 0};
  int32_t m_count = 0;
  double m_scale = 1.0;
  CString m_label = _T("thing");
};

// Whole-file reads and writes: empty when the file cannot be read; false when it cannot be
// written.
std::string UndoReadFile(const std::string& path);
bool UndoWriteFile(const std::string& path, const std::string& bytes);

// A fresh private folder that points the per-user temporary folder into itself while it lives,
// removed with everything in it at its end.
class UndoTempFolderScope {
 public:
  UndoTempFolderScope();
  ~UndoTempFolderScope();
  UndoTempFolderScope(const UndoTempFolderScope&) = delete;
  UndoTempFolderScope& operator=(const UndoTempFolderScope&) = delete;
  const std::string& path() const { return m_path; }

 private:
  std::string m_path;
  std::string m_old;
  bool m_hadOld = false;
};

// Collects what undo shows on the command line.
struct UndoEchoLog : KvUndoEchoService {
  UndoEchoLog();
  ~UndoEchoLog() override;
  void Echo(const TCHAR* text) override;
  static std::vector<CString>& lines();

 private:
  KvScopedService<KvUndoEchoService> m_collecting{this};
};

class UndoDatabaseTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A new database; it records undo when asked to.
  static std::unique_ptr<QyDbDatabase> MakeDatabase(bool recording);
  // A new thing in the database, added and closed (recorded as added while recording).
  QyDbObjectId AddThing(QyDbDatabase* database, double x);
  QyDbObjectId AddThing(double x) { return AddThing(db.get(), x); }
  // Opens, moves and closes the thing.
  void Move(const QyDbObjectId& id, double x);
  // The x of the thing's point; NaN when it cannot be opened.
  double XOf(const QyDbObjectId& id);
  bool IsErased(const QyDbObjectId& id);
  size_t UnitCount() const;
  void Command(LPCTSTR name, uint32_t flags = 0);
  void Undo();

  UndoTempFolderScope temp;
  UndoEchoLog echo;
  std::unique_ptr<QyDbDatabase> db;
  KvUndo* undo = nullptr;
};
