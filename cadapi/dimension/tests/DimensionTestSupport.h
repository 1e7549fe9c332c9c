#pragma once
// What the dimension tests share: a database with its default dimension style, a stand-in
// builder that puts one line from (0,0) to (10,0) into the block it is asked to fill (and
// counts its calls), and short ways to add, open, draw and count.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/dimension/MakeDimensions.h"
#include "cadapi/dimension/QyDbDimension.h"
#include "cadapi/entities/tests/CurveTestSupport.h"
#include "cadapi/draw/tests/DrawTestSupport.h"
#include "cadapi/runtime/KvServices.h"

// A dimension builder that measures every text with the function it is given instead of the
// fonts, so that a test knows the box each text takes.
class FixedMeasureBuilder : public KvDimensionBuilder {
 public:
  using Measure = bool (*)(const CString& contents, double height, double rotation,
                           const QyDbObjectId& style, QyDbDatabase* database, double& width,
                           double& boxHeight);
  explicit FixedMeasureBuilder(Measure measure) : m_measure(measure) {}
  bool MeasureText(const CString& contents, double height, double rotation,
                   const QyDbObjectId& style, QyDbDatabase* database, double& width,
                   double& boxHeight) const override {
    return m_measure(contents, height, rotation, style, database, width, boxHeight);
  }

 private:
  Measure m_measure;
};

class DimensionTest : public DrawTest {
 public:
  // Calls of the stand-in builder.
  static int builds;

 protected:
  void SetUp() override;
  void TearDown() override;

  // Appended to the model space and closed.
  QyDbObjectId AddToModel(QyDbEntity* entity);
  // Appended to the block and closed.
  QyDbObjectId AddTo(const QyDbObjectId& block, QyDbEntity* entity);
  // A new named block record.
  QyDbObjectId AddBlock(LPCTSTR name);
  // The number of entities (not erased) in a block.
  int CountIn(const QyDbObjectId& block);
  // The number of graph units the entity's drawing makes, under an owner of its own.
  size_t Drawn(QyDbEntity* entity);
  // Writes the entity with a filer of the type and reads it into a fresh object of its class.
  static std::unique_ptr<QyDbEntity> RoundTrip(const QyDbEntity& entity, QyDb::FilerType type);
  // Opens, changes and closes an object.
  template <class T>
  void Change(const QyDbObjectId& id, const std::function<void(T*)>& f);

  QyDbObjectId standard;

 private:
  std::optional<KvScopedDimensionBlockFiller> m_builder;
  int64_t m_owner = 100;
};

template <class T>
void DimensionTest::Change(const QyDbObjectId& id, const std::function<void(T*)>& f) {
  QyDbObject* object = nullptr;
  ASSERT_EQ(Kv::qydbOpenQyDbObject(object, id, QyDb::kForWrite), Qycore::eOk);
  T* typed = T::cast(object);
  ASSERT_NE(typed, nullptr);
  f(typed);
  object->close();
}
