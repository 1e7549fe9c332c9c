// The custom entity creator with a plug-in class that refers to another entity: written, the
// entity becomes a tagged reference to an anonymous block of its pieces centred on their
// extents, and read back through a file it is an entity of its class again with its data and
// its reference mapped to the entity read; a tagged reference is read as an ordinary one when
// its class is unknown or disabled or its data empty (leaving no entity of the class behind),
// and data continues over numbered applications up to the first one missing; a dimension piece
// comes with its geometry block.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "cadapi/database/KvArxOptions.h"
#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/dimension/QyDbAlignedDimension.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/runtime/KvRxGlobal.h"
#include "cadapi/runtime/QyDbDwgFiler.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/text/QyDbBlockReference.h"
#include "dwgbridge/converter/KvEntityData.h"
#include "dwgbridge/converter/KvOptDatabase.h"
#include "dwgbridge/creators/EntityCreator.h"
#include "dwgbridge/sdk/OdDbBlockReference.h"
#include "dwgbridge/sdk/OdDbDimension.h"
#include "dwgbridge/sdk/OdDbLine.h"
#include "dwgbridge/sdk/OdStreamBuf.h"
#include "dwgbridge/tests/BridgeTestSupport.h"
#include "dwgbridge/values/KvOdText.h"

// A plug-in's entity: three numbers, a reference to another entity and a position; it
// explodes into two lines from the position, and with three pieces also a dimension.
class PlugInMark : public QyDbEntity {
  // Pairs with the QYRX_DEFINE_MEMBERS line further down, which gives the class its parent and its
  // maker. Count relies on the resulting cast to tell marks from other entities.
  QYRX_DECLARE_MEMBERS(PlugInMark)
 public:
  // All three start at 0, so a number that the stored data does not reach stays 0. The case with a
  // missing continuation counts on this when it expects 1, 2, 0.
  int32_t a = 0, b = 0, c = 0;
  QyDbObjectId reference;
  QyGePoint3d position;
  // Set by a test before writing and left out of dwgOutFields, so a mark that is read back has 2
  // again, whatever it was written with.
  int pieces = 2;
  // The counts add up: 1 gives the first line, 2 both lines, 3 the dimension as well. With 0 the
  // set stays empty and the result is still eOk, so a caller has to look at the set and not just
  // at the status. The pieces are newly made and not kept here, so they pass to the caller.
  Qycore::ErrorStatus explode(QyArray<void*>& entitySet) const override {
    if (pieces >= 1) entitySet.append(new QyDbLine(position, position + QyGeVector3d(4, 0, 0)));
    if (pieces >= 2) entitySet.append(new QyDbLine(position, position + QyGeVector3d(0, 2, 0)));
    // Appended last so that the dimension is piece number 2 counting from 0, which is where the
    // dimension test looks for it. An entity in no database has no dimension style to offer and
    // passes a null id.
    if (pieces >= 3)
      entitySet.append(new QyDbAlignedDimension(
          position, position + QyGeVector3d(10, 0, 0), position + QyGeVector3d(5, -6, 0), nullptr,
          database() != nullptr ? database()->dimstyle() : QyDbObjectId()));
    return Qycore::eOk;
  }
  // The filer gets bare values with no field names, so dwgInFields must read the same types in the
  // same order. A field added to one must be added at the same place in the other.
  Qycore::ErrorStatus dwgOutFields(QyDbDwgFiler* filer) const override {
    filer->writeLong(a);
    filer->writeLong(b);
    filer->writeLong(c);
    // Filed as an id and not as a number like the others, so that the conversion can map it to the
    // entity read in the other drawing.
    filer->writeHardPointerId(reference);
    filer->writePoint3d(position);
    return Qycore::eOk;
  }
  // The results of the single reads are not looked at, so data that stops early still gives a
  // mark: with 1 and 2 stored, c, the reference and the position have nothing to take.
  Qycore::ErrorStatus dwgInFields(QyDbDwgFiler* filer) override {
    filer->readLong(&a);
    filer->readLong(&b);
    filer->readLong(&c);
    // The filer reads into a hard pointer id, which is then assigned to the plain id the class
    // keeps.
    QyDbHardPointerId id;
    filer->readHardPointerId(&id);
    reference = id;
    filer->readPoint3d(&position);
    return Qycore::eOk;
  }
};

namespace {
// Used twice, by the class definition below and by the registration in SetUp; both need a maker
// that takes no arguments.
QyRxObject* NewPlugInMark() { return new PlugInMark(); }
}  // namespace

// Stands between the two unnamed namespaces because PlugInMark is a global class, and members of a
// class can be defined only in a namespace that encloses it.
QYRX_DEFINE_MEMBERS(PlugInMark, QyDbEntity, &NewPlugInMark)

namespace {

class CreatorKvCustomEntityTest : public bridgetest::BridgeTest {
 protected:
  // The base fixture comes up first, then the class is registered. Its first name, PlugInMark, is
  // the string that the hand-made tagged references further down carry as their class name.
  void SetUp() override {
    BridgeTest::SetUp();
    // As a plug-in registers its class: not one of the system's own.
    Kv::newQyRxClass(_T("PlugInMark"), _T("QyDbEntity"), &NewPlugInMark, _T("PLUGINMARK"));
  }
  // The kit drawing the CAD API drawing is written into.
  OdDbDatabasePtr Write(QyDbDatabase* drawing) {
    OdDbDatabasePtr written = bridgetest::Services().createDatabase(true);
    // The kit database is the first argument and the CAD API drawing the second, both here and in
    // Read; the method called afterwards, Qy2Od or Od2Qy, sets the direction.
    KvOptDatabase writer(written.get(), drawing);
    // A failed conversion is reported but the drawing is still returned, so the checks of the
    // calling test run as well.
    EXPECT_TRUE(writer.Qy2Od());
    return written;
  }
  // The caller owns the new drawing. The converter ends with this function, so the tests judge
  // what is in the drawing itself and nothing held by the converter.
  std::unique_ptr<QyDbDatabase> Read(OdDbDatabase* kit) {
    auto drawing = std::make_unique<QyDbDatabase>();
    KvOptDatabase reader(kit, drawing.get());
    KvOptDatabase::VisitedDrawings visited;
    EXPECT_TRUE(reader.Od2Qy(visited, KvOptDatabase::defaultReadFlags()));
    return drawing;
  }
  // Gathers ids and opens no entity, so that callers can open each one in turn with the space
  // already closed.
  static std::vector<QyDbObjectId> ModelSpace(QyDbDatabase* drawing) {
    std::vector<QyDbObjectId> ids;
    QyDbObjectPointer<QyDbBlockTableRecord> space(drawing->modelSpace(), QyDb::kForRead);
    QyDbBlockTableRecordIterator* it = nullptr;
    space->newIterator(it);
    for (; !it->done(); it->step()) {
      QyDbObjectId id;
      it->getEntityId(id);
      ids.push_back(id);
    }
    // newIterator hands over an iterator that the caller must delete.
    delete it;
    return ids;
  }
  // Counts what T::cast accepts, which takes in classes derived from T. An id that does not open
  // is left out, so tests that must exclude leftovers compare the size of ModelSpace too.
  template <class T>
  static int Count(QyDbDatabase* drawing) {
    int n = 0;
    for (const QyDbObjectId& id : ModelSpace(drawing)) {
      QyDbObjectPointer<QyDbEntity> e(id, QyDb::kForRead);
      if (e.openStatus() == Qycore::eOk && T::cast(e.object()) != nullptr) ++n;
    }
    return n;
  }
  // A kit drawing of one reference to a block of a line, with the extended data groups given
  // as (application, items) pairs.
  static OdDbDatabasePtr Tagged(
      const std::vector<std::pair<std::string, std::vector<OdResBufPtr>>>& groups) {
    OdDbDatabasePtr kit = bridgetest::Services().createDatabase(true);
    OdDbBlockTablePtr table = kit->getBlockTableId().safeOpenObject(true);
    OdDbBlockTableRecordPtr record = OdDbBlockTableRecord::createObject();
    record->setName(OdString("*U"));
    // The record joins the table before anything asks for its id, since the reference below is
    // bound through record->objectId().
    table->add(record.get());
    OdSmartPtr<OdDbLine> line = OdDbLine::createObject();
    line->setDatabaseDefaults(kit.get());
    line->setEndPoint(OdGePoint3d(1, 0, 0));
    record->appendOdDbEntity(line.get());
    OdSmartPtr<OdDbBlockReference> reference = OdDbBlockReference::createObject();
    reference->setDatabaseDefaults(kit.get());
    reference->setBlockTableRecord(record->objectId());
    OdDbBlockTableRecordPtr(kit->getModelSpaceId().safeOpenObject(true))
        ->appendOdDbEntity(reference.get());
    // The groups become one linked chain. Two groups, A with items x and y and B with none, give:
    // 1001 A, x, y, 1001 B.
    OdResBufPtr head, tail;
    for (const auto& [app, items] : groups) {
      // Extended data may be stored only under an application registered in the drawing, so each
      // name is registered before its data is attached.
      kit->newRegApp(OdString(app));
      // Code 1001 opens an application's group, and what follows belongs to it up to the next
      // 1001.
      OdResBufPtr name = OdResBuf::newRb(1001, OdString(app));
      if (head.isNull())
        head = name;
      else
        tail->setNext(name);
      tail = name;
      for (const OdResBufPtr& item : items) {
        // Items are linked in place and not copied, so an item can stand in one chain only. Each
        // case below therefore builds its own items.
        tail->setNext(item);
        tail = item;
      }
    }
    reference->setXData(head.get());
    return kit;
  }
};

TEST_F(CreatorKvCustomEntityTest, AWrittenCustomEntityIsReadBackWithItsDataAndReference) {
  auto drawing = std::make_unique<QyDbDatabase>();
  QyDbObjectId lineId, markId;
  {
    QyDbObjectPointer<QyDbBlockTableRecord> space(drawing->modelSpace(), QyDb::kForWrite);
    auto* line = new QyDbLine(QyGePoint3d(0, 0, 0), QyGePoint3d(9, 9, 0));
    // The line goes in first because the mark needs its id for the reference.
    ASSERT_EQ(space->appendAcDbEntity(lineId, line), Qycore::eOk);
    line->close();
    auto* mark = new PlugInMark();
    // A negative number and one beyond 16 bits, so that a lost sign or a narrowed value shows.
    mark->a = 42, mark->b = -7, mark->c = 100000;
    mark->reference = lineId;
    // The lines run from here to (14, 20) and to (10, 22). The extents are 10 to 14 by 20 to 22
    // and their centre is (12, 21), the position checked below.
    mark->position = QyGePoint3d(10, 20, 0);
    ASSERT_EQ(space->appendAcDbEntity(markId, mark), Qycore::eOk);
    mark->close();
  }
  // Both entities and the space are closed by now, the space by the end of the block above, so the
  // writer can open them.
  OdDbDatabasePtr written = Write(drawing.get());
  {
    OdDbBlockTableRecordPtr space = written->getModelSpaceId().safeOpenObject();
    OdDbBlockReference* carrier = nullptr;
    // The ordinary line is in the space too, so the carrier is picked out by its class.
    for (const OdDbObjectId& id : space->entityIds())
      if (auto* r = OdDbBlockReference::cast(id.safeOpenObject().get())) carrier = r;
    ASSERT_NE(carrier, nullptr);
    EXPECT_DOUBLE_EQ(carrier->position().x, 12) << "the centre of the pieces' extents";
    EXPECT_DOUBLE_EQ(carrier->position().y, 21);
    OdDbBlockTableRecordPtr block = carrier->blockTableRecord().safeOpenObject();
    EXPECT_EQ(block->entityIds().size(), 2u) << "the two exploded lines";
    // The origin equals the insertion point, so a reference that is neither scaled nor turned
    // shows the pieces at the coordinates they are stored at.
    EXPECT_DOUBLE_EQ(block->origin().x, 12);
    EXPECT_FALSE(carrier->xData(KvEntityData::kCustomClassApp).isNull());
  }
  OdMemoryStreamPtr stream = OdMemoryStream::createNew();
  // Passing through DXF text yields a new kit database, so the reference has to be found from what
  // the file holds and not from an id that is still in memory.
  written->writeFile(stream.get(), OdDb::kDxf, OdDb::kDHL_1027);
  OdDbDatabasePtr reread =
      bridgetest::ReadDxf(std::string(stream->data().begin(), stream->data().end()));
  auto back = Read(reread.get());
  // An assertion, because the loop below skips whatever is not a mark and would check nothing if
  // none had been read.
  ASSERT_EQ(Count<PlugInMark>(back.get()), 1);
  EXPECT_EQ(Count<QyDbBlockReference>(back.get()), 0) << "the carrier is not read as well";
  for (const QyDbObjectId& id : ModelSpace(back.get())) {
    QyDbObjectPointer<QyDbEntity> e(id, QyDb::kForRead);
    auto* mark = dynamic_cast<PlugInMark*>(e.object());
    if (mark == nullptr) continue;
    EXPECT_EQ(mark->a, 42);
    EXPECT_EQ(mark->b, -7);
    EXPECT_EQ(mark->c, 100000);
    EXPECT_DOUBLE_EQ(mark->position.y, 20);
    ASSERT_FALSE(mark->reference.isNull());
    // Opening as a QyDbLine also checks the class: an id mapped to some other kind of entity would
    // not give eOk. The end point then shows that it is the line written above.
    QyDbObjectPointer<QyDbLine> line(mark->reference, QyDb::kForRead);
    ASSERT_EQ(line.openStatus(), Qycore::eOk) << "the reference names the line read";
    EXPECT_DOUBLE_EQ(line->endPoint().x, 9);
  }
}

// A dimension among the pieces has its graphics in a block of no drawing: the file gets a
// geometry block of them, which readers need to show the dimension.
TEST_F(CreatorKvCustomEntityTest, ADimensionPieceIsWrittenWithItsGeometryBlock) {
  auto drawing = std::make_unique<QyDbDatabase>();
  {
    QyDbObjectPointer<QyDbBlockTableRecord> space(drawing->modelSpace(), QyDb::kForWrite);
    auto* mark = new PlugInMark();
    // Three is the smallest count at which explode adds the dimension. The position stays at the
    // origin.
    mark->pieces = 3;
    ASSERT_EQ(space->appendAcDbEntity(mark), Qycore::eOk);
    mark->close();
  }
  OdDbDatabasePtr written = Write(drawing.get());
  OdDbBlockTableRecordPtr space = written->getModelSpaceId().safeOpenObject();
  // The mark is the sole entity in the drawing, so its carrier must be alone in the space and can
  // be taken by index.
  ASSERT_EQ(space->entityIds().size(), 1u);
  auto* carrier = OdDbBlockReference::cast(space->entityIds()[0].safeOpenObject().get());
  ASSERT_NE(carrier, nullptr);
  OdDbBlockTableRecordPtr block = carrier->blockTableRecord().safeOpenObject();
  ASSERT_EQ(block->entityIds().size(), 3u);
  // The smart pointer keeps the piece open while the plain pointer cast from it is in use.
  OdSmartPtr<OdDbObject> piece = block->entityIds()[2].safeOpenObject();
  auto* dimension = OdDbDimension::cast(piece.get());
  ASSERT_NE(dimension, nullptr);
  ASSERT_FALSE(dimension->dimBlockId().isNull());
  OdDbBlockTableRecordPtr geometry = dimension->dimBlockId().safeOpenObject();
  // *D begins the names of the anonymous blocks that hold the graphics of dimensions.
  EXPECT_EQ(geometry->getName().utf8().substr(0, 2), "*D");
  // A lower bound, so the test does not depend on how many entities the style draws.
  EXPECT_GE(geometry->entityIds().size(), 3u) << "the dimension line, its arrows and its text";
}

TEST_F(CreatorKvCustomEntityTest, EntitiesWithoutPiecesAreNotWritten) {
  auto drawing = std::make_unique<QyDbDatabase>();
  {
    QyDbObjectPointer<QyDbBlockTableRecord> space(drawing->modelSpace(), QyDb::kForWrite);
    auto* mark = new PlugInMark();
    // explode then succeeds with an empty set. The writer must drop the mark and not leave a
    // reference to an empty block.
    mark->pieces = 0;
    ASSERT_EQ(space->appendAcDbEntity(mark), Qycore::eOk);
    mark->close();
  }
  OdDbDatabasePtr written = Write(drawing.get());
  OdDbBlockTableRecordPtr space = written->getModelSpaceId().safeOpenObject();
  EXPECT_TRUE(space->entityIds().empty());
}

TEST_F(CreatorKvCustomEntityTest, TaggedReferencesAreReadAsOrdinaryOnesUnlessTheyHoldAnEntity) {
  const std::string data = KvEntityData::kCustomDataApp;
  auto name = [](const char* cls) {
    return std::pair<std::string, std::vector<OdResBufPtr>>{KvEntityData::kCustomClassApp,
                                                            {OdResBuf::newRb(1000, OdString(cls))}};
  };
  // Each number becomes one item of code 1071, a 32-bit integer. An empty list gives a group with
  // an application name and no items, as in the second case.
  auto longs = [](const std::string& app, std::vector<int32_t> values) {
    std::vector<OdResBufPtr> items;
    for (int32_t v : values) {
      OdResBufPtr item = OdResBuf::newRb(1071);
      item->setInt32(v);
      items.push_back(item);
    }
    return std::pair<std::string, std::vector<OdResBufPtr>>{app, items};
  };
  // With marks at 0 the reference must come back as an ordinary one, and values is not compared.
  // Continuations are looked up by number: with 1 and 3 present, reading stops at the missing 2,
  // so the 3 stored under the last one never reaches c.
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::vector<OdResBufPtr>>> groups;
    bool disable;
    int marks;
    std::vector<int32_t> values;
  } cases[] = {
      {"an unknown class", {name("NoSuchClass"), longs(data, {1})}, false, 0, {}},
      {"data of the name alone", {name("PlugInMark"), longs(data, {})}, false, 0, {}},
      {"no class name", {longs(data, {1})}, false, 0, {}},
      {"continuations 1 and 2 in order",
       {name("PlugInMark"), longs(data, {1}), longs(data + "1", {2}), longs(data + "2", {3})},
       false,
       1,
       {1, 2, 3}},
      {"continuation 3 after a missing 2",
       {name("PlugInMark"), longs(data, {1}), longs(data + "1", {2}), longs(data + "3", {3})},
       false,
       1,
       {1, 2, 0}},
      {"the disabled class", {name("kvdrawxcustomentity"), longs(data, {1})}, true, 0, {}},
      {"another class while disabled", {name("PlugInMark"), longs(data, {5})}, true, 1, {5, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The switch is global. It is set just before the read and cleared straight after it, ahead of
    // the checks, so that the next case and later tests start with the class enabled.
    Kv::setDisableKvDrawXCustomEntity(c.disable);
    OdDbDatabasePtr kit = Tagged(c.groups);
    auto back = Read(kit.get());
    Kv::setDisableKvDrawXCustomEntity(false);
    EXPECT_EQ(Count<PlugInMark>(back.get()), c.marks);
    // The reference and the mark exclude each other: one is expected exactly where the other is
    // not.
    EXPECT_EQ(Count<QyDbBlockReference>(back.get()), c.marks == 0 ? 1 : 0);
    EXPECT_EQ(ModelSpace(back.get()).size(), 1u) << "nothing else is left in the drawing";
    for (const QyDbObjectId& id : ModelSpace(back.get())) {
      QyDbObjectPointer<QyDbEntity> e(id, QyDb::kForRead);
      if (auto* mark = dynamic_cast<PlugInMark*>(e.object())) {
        // The extra parentheses keep the commas inside the braces from being taken as separators
        // of macro arguments.
        EXPECT_EQ((std::vector<int32_t>{mark->a, mark->b, mark->c}), c.values);
      }
    }
  }
}

}  // namespace
