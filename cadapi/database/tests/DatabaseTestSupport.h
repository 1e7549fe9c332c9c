#pragma once
// A database with a block table, and an entity whose extents a test sets.
#include <gtest/gtest.h>

#include <memory>

#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/runtime/QyDbEntity.h"

class DbTestBox : public QyDbEntity {
  QYRX_DECLARE_MEMBERS(DbTestBox)
 public:
  void setBox(double x0, double y0, double x1, double y1) {
    modifyStep();
    m_min = QyGePoint3d(x0, y0, 0);
    m_max = QyGePoint3d(x1, y1, 0);
  }
  Qycore::ErrorStatus getGeomExtents(QyDbExtents& extents) const override {
    assertReadEnabled();
    extents = QyDbExtents(m_min, m_max);
    return Qycore::eOk;
  }

 private:
  QyGePoint3d m_min{0, 0, 0};
  QyGePoint3d m_max{1, 1, 0};
};

class DatabaseTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A new block record with the name, added and closed.
  QyDbObjectId AddBlock(LPCTSTR name);
  // A box appended to the block and closed; its draw order first when given.
  QyDbObjectId AddBox(const QyDbObjectId& block, int32_t drawOrder = -1);
  // The name of a record, read through a short open.
  CString NameOf(const QyDbObjectId& id);

  std::unique_ptr<QyDbDatabase> db;
  QyDbObjectId tableId;
  QyDbBlockTable* table = nullptr;  // kept open for write by the fixture
};
