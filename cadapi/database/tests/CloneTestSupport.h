#pragma once
// Two databases with their default drawings, and a small entity that files (beside the entity
// base's fields, its layer among them) a value, a reference to another object and a position,
// so that copies between databases can be followed.
#include <gtest/gtest.h>

#include <memory>

#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbIdMapping.h"
#include "cadapi/runtime/QyDbEntity.h"

class CloneTestItem : public QyDbEntity {
  QYRX_DECLARE_MEMBERS(CloneTestItem)
 public:
  int32_t value() const {
    assertReadEnabled();
    return m_value;
  }
  void setValue(int32_t value) {
    modifyStep();
    m_value = value;
  }
  QyDbObjectId reference() const {
    assertReadEnabled();
    return m_reference;
  }
  void setReference(const QyDbObjectId& id) {
    modifyStep();
    m_reference = id;
  }
  QyGePoint3d position() const {
    assertReadEnabled();
    return m_position;
  }
  Qycore::ErrorStatus transformBy(const QyGeMatrix3d& matrix) override;
  Qycore::ErrorStatus dwgOutFields(QyDbDwgFiler* filer) const override;
  Qycore::ErrorStatus dwgInFields(QyDbDwgFiler* filer) override;

  // How often any item read its fields back.
  static int s_reads;

 private:
  int32_t m_value = 0;
  QyDbObjectId m_reference;
  QyGePoint3d m_position{0, 0, 0};
};

class CloneTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A new item in the block (model space when null) of the database, closed.
  QyDbObjectId AddItem(QyDbDatabase* db, int32_t value, const QyDbObjectId& layer = QyDbObjectId(),
                       const QyDbObjectId& reference = QyDbObjectId(),
                       QyDbObjectId block = QyDbObjectId());
  // A new layer (with the linetype when given), closed.
  QyDbObjectId AddLayer(QyDbDatabase* db, LPCTSTR name, int colorIndex,
                        const QyDbObjectId& linetype = QyDbObjectId());
  QyDbObjectId AddLinetype(QyDbDatabase* db, LPCTSTR name, LPCTSTR comments);
  QyDbObjectId AddBlock(QyDbDatabase* db, LPCTSTR name);
  // The id of a named record of the block table (null when there is none; erased ones too).
  QyDbObjectId BlockId(QyDbDatabase* db, LPCTSTR name);
  QyDbObjectId LayerId(QyDbDatabase* db, LPCTSTR name);
  // The ids of the block's entities (erased ones left out), appended first first.
  std::vector<QyDbObjectId> Entities(const QyDbObjectId& block);
  int32_t ValueOf(const QyDbObjectId& item);
  QyDbObjectId ReferenceOf(const QyDbObjectId& item);
  QyDbObjectId LayerOf(const QyDbObjectId& item);
  CString NameOf(const QyDbObjectId& record);

  std::unique_ptr<QyDbDatabase> source;
  std::unique_ptr<QyDbDatabase> destination;
};
