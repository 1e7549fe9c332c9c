/*
 * Checks the box computed over a database or one block record against lines placed in a fresh
 * model space. Add appends an entity, lets the test alter it while it is open and closes it;
 * ModelBound then asks for the box with a null record id. Outputs start at -7, so a test can tell
 * zeros that were written from values left alone.
 */
#include "cadapi/database/KvDatabaseBound.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbLayerTable.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/entities/tests/EntitiesTestStart.h"
#include "cadapi/runtime/QyDbObjectPointer.h"

namespace {

// A line that gives no extents.
class NoExtentsLine : public QyDbLine {
 public:
  using QyDbLine::QyDbLine;
  Qycore::ErrorStatus getGeomExtents(QyDbExtents&) const override { return Qycore::eInvalidInput; }
};

class DatabaseBound : public ::testing::Test {
 public:
  // The first test also calls this in its loop to swap in an empty database.
  void SetUp() override {
    KvTestStart::Entities();
    db = std::make_unique<QyDbDatabase>();
  }

  // A layer with the states, added and closed.
  QyDbObjectId AddLayer(LPCTSTR name, bool frozen, bool off) {
    // The record and the table are both closed before returning, so that later steps can open them
    // again.
    QyDbSymbolTable* table = nullptr;
    EXPECT_EQ(db->getLayerTable(table, QyDb::kForWrite), Qycore::eOk);
    auto* layer = new QyDbLayerTableRecord();
    layer->setName(name);
    layer->setIsFrozen(frozen);
    layer->setIsOff(off);
    QyDbObjectId id;
    EXPECT_EQ(table->add(id, layer), Qycore::eOk);
    layer->close();
    table->close();
    return id;
  }

  // Appends the entity to model space; `change` runs on it while it is still open.
  QyDbObjectId Add(
      QyDbEntity* entity, const std::function<void(QyDbEntity&)>& change = [](QyDbEntity&) {}) {
    // Model space stays open for writing until this function returns. The change runs after the
    // append, so a layer name or an erasure is applied to an entity that already belongs to the
    // database.
    QyDbObjectPointer<QyDbBlockTableRecord> space(db->modelSpace(), QyDb::kForWrite);
    QyDbObjectId id;
    EXPECT_EQ(space->appendAcDbEntity(id, entity), Qycore::eOk);
    change(*entity);
    entity->close();
    return id;
  }

  static QyDbLine* Line(double x1, double y1, double x2, double y2) {
    return new QyDbLine(QyGePoint3d(x1, y1, 0), QyGePoint3d(x2, y2, 0));
  }

  std::unique_ptr<QyDbDatabase> db;
};

struct Bound {
  bool found = false;
  // No expected box has a side at -7, so a side that was never written shows up.
  double minX = -7, minY = -7, maxX = -7, maxY = -7;
};

Bound ModelBound(QyDbDatabase* database) {
  Bound b;
  // The null id selects model space: a later test gets the same box by naming that record.
  b.found = Kv::GetQyDbDatabaseBound(database, b.minX, b.minY, b.maxX, b.maxY, QyDbObjectId());
  return b;
}

// Finding nothing has to clear all four sides as well as return false.
void ExpectNone(const Bound& b) {
  EXPECT_FALSE(b.found);
  EXPECT_EQ(b.minX, 0);
  EXPECT_EQ(b.minY, 0);
  EXPECT_EQ(b.maxX, 0);
  EXPECT_EQ(b.maxY, 0);
}

// Each way an entity can be left out of the extents: alone it gives none, and beside a shown
// line it does not widen the line's extents.
TEST_F(DatabaseBound, HiddenErasedAndExtentlessEntitiesDoNotCount) {
  // make may first add what the entity needs, such as its layer; change then hides or erases the
  // entity once it is appended.
  struct Row {
    const char* what;
    std::function<QyDbEntity*(DatabaseBound&)> make;
    std::function<void(QyDbEntity&)> change;
  };
  const auto keep = [](QyDbEntity&) {};
  // Each box reaches far outside the line from (5, 0) to (5, 10) added later. If a row's entity
  // counted, a side would move to 200 or -100.
  const Row rows[] = {
      {"frozen layer",
       [](DatabaseBound& t) {
         t.AddLayer(_T("Frozen"), true, false);
         return Line(100, 100, 200, 200);
       },
       [](QyDbEntity& e) { e.setLayer(_T("Frozen")); }},
      {"layer off",
       [](DatabaseBound& t) {
         t.AddLayer(_T("Off"), false, true);
         return Line(100, 100, 200, 200);
       },
       [](QyDbEntity& e) { e.setLayer(_T("Off")); }},
      {"invisible", [](DatabaseBound&) { return Line(-100, -100, 200, 200); },
       [](QyDbEntity& e) { e.setVisibility(QyDb::kInvisible); }},
      {"erased", [](DatabaseBound&) { return Line(-100, -100, 200, 200); },
       [](QyDbEntity& e) { e.erase(true); }},
      {"no extents",
       [](DatabaseBound&) {
         return new NoExtentsLine(QyGePoint3d(-100, -100, 0), QyGePoint3d(200, 200, 0));
       },
       keep},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // Without a new database, the shown line of the previous row would still be there and the
    // check for no extents would fail.
    SetUp();
    Add(row.make(*this), row.change);
    ExpectNone(ModelBound(db.get()));
    double minX = -7, minY = -7, maxX = -7, maxY = -7;
    EXPECT_FALSE(Kv::GetBlockRecordBound(db->modelSpace(), minX, minY, maxX, maxY));
    EXPECT_EQ(minX, 0);
    EXPECT_EQ(maxY, 0);

    // The line is vertical, so its box has no width; it must still count as found, with both X
    // sides at 5.
    Add(Line(5, 0, 5, 10));
    const Bound shown = ModelBound(db.get());
    EXPECT_TRUE(shown.found);
    EXPECT_EQ(shown.minX, 5);
    EXPECT_EQ(shown.minY, 0);
    EXPECT_EQ(shown.maxX, 5);
    EXPECT_EQ(shown.maxY, 10);
  }
}

TEST_F(DatabaseBound, WidensOverEveryShownEntityOfTheRecordAsked) {
  Add(Line(1, 2, 3, 4));
  Add(Line(-5, 8, 0, 9));
  const Bound b = ModelBound(db.get());
  EXPECT_TRUE(b.found);
  // Each line supplies two sides: -5 and 9 come from the second, 2 and 3 from the first.
  EXPECT_EQ(b.minX, -5);
  EXPECT_EQ(b.minY, 2);
  EXPECT_EQ(b.maxX, 3);
  EXPECT_EQ(b.maxY, 9);
  // The record given by id; the same through the record-only form.
  Bound byId;
  byId.found = Kv::GetQyDbDatabaseBound(db.get(), byId.minX, byId.minY, byId.maxX, byId.maxY,
                                        db->modelSpace());
  EXPECT_TRUE(byId.found);
  EXPECT_EQ(byId.minX, -5);
  EXPECT_EQ(byId.maxY, 9);
  // A record that does not open, and no database at all, give nothing.
  Bound none;
  none.found =
      Kv::GetQyDbDatabaseBound(nullptr, none.minX, none.minY, none.maxX, none.maxY, QyDbObjectId());
  ExpectNone(none);
  // An entity is no block record.
  const QyDbObjectId line = Add(Line(0, 0, 1, 1));
  none = Bound();
  none.found = Kv::GetBlockRecordBound(line, none.minX, none.minY, none.maxX, none.maxY);
  ExpectNone(none);
}

#ifdef KV_SERVER_FAMILY
TEST_F(DatabaseBound, ServerFormGivesHeightsAndTheBoundsOfOneEntity) {
  Add(Line(1, 2, 3, 4));
  const QyDbObjectId far = Add(Line(-5, 8, 0, 9));
  // The six values are the least X, Y and Z, then the greatest X, Y and Z.
  double b[6] = {-7, -7, -7, -7, -7, -7};
  ASSERT_TRUE(
      Kv::GetQyDbDatabaseBound(db.get(), b[0], b[1], b[2], b[3], b[4], b[5], QyDbObjectId()));
  EXPECT_EQ(b[0], -5);
  EXPECT_EQ(b[1], 2);
  EXPECT_EQ(b[2], 0);
  EXPECT_EQ(b[3], 3);
  EXPECT_EQ(b[4], 9);
  EXPECT_EQ(b[5], 0);
  // Given an entity's id, the call boxes that entity alone: the least Y is 8, where the whole
  // space gave 2.
  ASSERT_TRUE(Kv::GetQyDbDatabaseBound(db.get(), b[0], b[1], b[2], b[3], b[4], b[5], far));
  EXPECT_EQ(b[0], -5);
  EXPECT_EQ(b[1], 8);
  EXPECT_EQ(b[3], 0);
  EXPECT_EQ(b[4], 9);
  // Nothing shown: false and zeros.
  SetUp();
  // The array still holds the last box, so the zeros below must have been written by this call.
  EXPECT_FALSE(
      Kv::GetQyDbDatabaseBound(db.get(), b[0], b[1], b[2], b[3], b[4], b[5], QyDbObjectId()));
  for (double v : b) EXPECT_EQ(v, 0);
}
#endif

}  // namespace
