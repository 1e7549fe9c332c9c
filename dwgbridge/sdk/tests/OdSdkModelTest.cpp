// The object model of the SDK stand-in: ids, classes and protocol extensions, tables,
// dictionaries, extended data, entities' accessors and the errors they raise.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "dwgbridge/sdk/OdDb2dPolyline.h"
#include "dwgbridge/sdk/OdDb2dVertex.h"
#include "dwgbridge/sdk/OdDb3dPolyline.h"
#include "dwgbridge/sdk/OdDb3dPolylineVertex.h"
#include "dwgbridge/sdk/OdDbArc.h"
#include "dwgbridge/sdk/OdDbAttribute.h"
#include "dwgbridge/sdk/OdDbAttributeDefinition.h"
#include "dwgbridge/sdk/OdDbBlockReference.h"
#include "dwgbridge/sdk/OdDbCircle.h"
#include "dwgbridge/sdk/OdDbCurve.h"
#include "dwgbridge/sdk/OdDbEllipse.h"
#include "dwgbridge/sdk/OdDbHostAppServices.h"
#include "dwgbridge/sdk/OdDbLine.h"
#include "dwgbridge/sdk/OdDbMInsertBlock.h"
#include "dwgbridge/sdk/OdDbPoint.h"
#include "dwgbridge/sdk/OdDbPolyFaceMesh.h"
#include "dwgbridge/sdk/OdDbPolyline.h"
#include "dwgbridge/sdk/OdDbRay.h"
#include "dwgbridge/sdk/OdDbSolid.h"
#include "dwgbridge/sdk/OdDbSpline.h"
#include "dwgbridge/sdk/OdDbText.h"
#include "dwgbridge/sdk/OdDbTrace.h"
#include "dwgbridge/sdk/OdDbXline.h"
#include "dwgbridge/sdk/OdDxfCodec.h"
#include "dwgbridge/sdk/OdThumbnail.h"
#include "platform/testing/TempFolder.h"

namespace {

// GoogleTest builds a new fixture for each test, so changes to db do not reach the next one. The
// services must stay declared before db: its initializer uses them, and members are destroyed in
// reverse order, so db lets go of its database first.
class SdkModel : public ::testing::Test {
 protected:
  ExHostAppServices services;
  OdDbDatabasePtr db = services.createDatabase();

  // Opens the record for writing, so that tests can append to it. Repeated calls give the same
  // record, and converting to the typed pointer would raise an error if the id led to another
  // class.
  OdDbBlockTableRecordPtr modelSpace() {
    return OdDbBlockTableRecordPtr(db->getModelSpaceId().safeOpenObject(true));
  }
  OdDbSymbolTablePtr table(OdDbObjectId id) { return OdDbSymbolTablePtr(id.safeOpenObject(true)); }
};

// The code an operation raises, or eOk.
template <class F>
OdResult CodeOf(F&& f) {
  // Only the kit's error is caught; any other exception reaches GoogleTest and fails the test. A
  // result that f returns instead of raising is ignored.
  try {
    f();
  } catch (const OdError& e) {
    return e.code();
  }
  return eOk;
}

TEST_F(SdkModel, IdsOrderTotallyByDatabaseThenHandle) {
  OdDbDatabasePtr other = services.createDatabase();
  OdDbLinePtr a = OdDbLine::createObject(), b = OdDbLine::createObject(),
              c = OdDbLine::createObject();
  OdDbObjectId ia = db->addOdDbObject(a.get(), OdDbObjectId(), OdDbHandle(0x500));
  OdDbObjectId ib = db->addOdDbObject(b.get(), OdDbObjectId(), OdDbHandle(0x40));
  OdDbObjectId ic = other->addOdDbObject(c.get(), OdDbObjectId(), OdDbHandle(0x9001));
  // The handle decides within one database, not the order of adding: 0x40 sorts before 0x500
  // although its line came second.
  EXPECT_TRUE(ib < ia);
  EXPECT_FALSE(ia < ib);
  EXPECT_TRUE(ia < ic);  // the older database first
  // The null id sorts before a real one and is not less than itself, as a strict order for sorted
  // containers requires.
  EXPECT_TRUE(OdDbObjectId() < ib);
  EXPECT_FALSE(OdDbObjectId() < OdDbObjectId());
  EXPECT_EQ(db->getOdDbObjectId(OdDbHandle(0x40)), ib);
  EXPECT_EQ(ib.getHandle().ascii(), "40");
  // A handle another object has is refused, and so is an object added twice.
  OdDbLinePtr d = OdDbLine::createObject();
  // The refused line stays outside the database, while the id found under 0x40 above still belongs
  // to b.
  EXPECT_EQ(CodeOf([&] { db->addOdDbObject(d.get(), OdDbObjectId(), OdDbHandle(0x40)); }),
            eHandleInUse);
  EXPECT_EQ(CodeOf([&] { db->addOdDbObject(a.get()); }), eAlreadyInDb);
}

TEST_F(SdkModel, OpeningNullErasedAndWrongClassIdsRaisesTheKitErrors) {
  OdDbLinePtr line = OdDbLine::createObject();
  OdDbObjectId id = modelSpace()->appendOdDbEntity(line.get());
  // Erasing keeps the object's id valid and non-null, so the cases below can tell an erased object
  // from a null id.
  line->erase();
  // The second argument of safeOpenObject admits erased objects. The last two cases set it so that
  // opening succeeds and the conversion to the typed pointer alone decides: a line is no circle,
  // but it is a curve.
  struct Case {
    const char* what;
    std::function<void()> run;
    OdResult code;
  } cases[] = {
      {"null id", [&] { OdDbObjectId().safeOpenObject(); }, eNullObjectId},
      {"erased", [&] { id.safeOpenObject(); }, eWasErased},
      {"erased, open erased", [&] { id.safeOpenObject(false, true); }, eOk},
      {"wrong class", [&] { OdDbCirclePtr c(id.safeOpenObject(false, true)); },
       eNotThatKindOfClass},
      {"base class", [&] { OdDbCurvePtr c(id.safeOpenObject(false, true)); }, eOk},
  };
  for (const Case& c : cases) EXPECT_EQ(CodeOf(c.run), c.code) << c.what;
  EXPECT_STREQ(OdError(eNotThatKindOfClass).description(), "Not that kind of class");
  // Unlike the conversion of a pointer, which raises an error, cast answers a wrong class with
  // null.
  EXPECT_EQ(OdDbCircle::cast(line.get()), nullptr);
}

TEST(SdkClasses, TheClassTableKnowsTheDwgTypesAndDxfNames) {
  // This test has no fixture, so it initializes the kit itself before it asks for classes.
  odInitialize();
  // The DXF name alone does not identify a class: types 10 and 11 share VERTEX, and 15, 16 and 29
  // share POLYLINE. The type number does, so the lookup goes by number and the name is checked on
  // the class found.
  struct Row {
    int type;
    OdRxClass* cls;
    const char* dxf;
  } rows[] = {
      {1, OdDbText::desc(), "TEXT"},
      {2, OdDbAttribute::desc(), "ATTRIB"},
      {3, OdDbAttributeDefinition::desc(), "ATTDEF"},
      {7, OdDbBlockReference::desc(), "INSERT"},
      {10, OdDb2dVertex::desc(), "VERTEX"},
      {11, OdDb3dPolylineVertex::desc(), "VERTEX"},
      {15, OdDb2dPolyline::desc(), "POLYLINE"},
      {16, OdDb3dPolyline::desc(), "POLYLINE"},
      {17, OdDbArc::desc(), "ARC"},
      {18, OdDbCircle::desc(), "CIRCLE"},
      {19, OdDbLine::desc(), "LINE"},
      {27, OdDbPoint::desc(), "POINT"},
      {29, OdDbPolyFaceMesh::desc(), "POLYLINE"},
      {31, OdDbSolid::desc(), "SOLID"},
      {32, OdDbTrace::desc(), "TRACE"},
      {35, OdDbEllipse::desc(), "ELLIPSE"},
      {36, OdDbSpline::desc(), "SPLINE"},
      {40, OdDbRay::desc(), "RAY"},
      {41, OdDbXline::desc(), "XLINE"},
      {77, OdDbPolyline::desc(), "LWPOLYLINE"},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(OdRx::classByDwgType(r.type), r.cls) << r.type;
    EXPECT_EQ(r.cls->dxfName(), r.dxf) << r.type;
    EXPECT_TRUE(r.cls->isDerivedFrom(OdDbEntity::desc())) << r.type;
  }
  // An unknown type number gives null and raises nothing.
  EXPECT_EQ(OdRx::classByDwgType(9999), nullptr);
  EXPECT_TRUE(OdDbMInsertBlock::desc()->isDerivedFrom(OdDbBlockReference::desc()));
  // A class without a constructor cannot make objects.
  EXPECT_EQ(CodeOf([] { OdRxObject::desc()->create(); }), eNotLoaded);
}

TEST(SdkClasses, ProtocolExtensionsAreFoundAtTheNearestBaseThatHasOne) {
  // The new class serves as the key under which extensions are attached and looked up; no object
  // of it is made.
  OdRxClass* creator = OdRx::createRxClass("TestCreator", nullptr);
  // A second class of the name is refused (313); so is deleting one that is missing (255).
  EXPECT_EQ(CodeOf([] { OdRx::createRxClass("TestCreator", nullptr); }), eAlreadyRegistered);
  EXPECT_EQ(static_cast<int>(eAlreadyRegistered), 313);
  // The class descriptors outlast this test's local variables, so the extensions attached to them
  // are static and their addresses stay valid.
  static OdStaticRxObject<OdRxObject> forEntities, forReferences, forLines;
  OdDbEntity::desc()->addX(creator, &forEntities);
  OdDbBlockReference::desc()->addX(creator, &forReferences);
  // addX returns the extension it replaces, which is null the first time.
  EXPECT_EQ(OdDbLine::desc()->addX(creator, &forLines).get(), nullptr);
  // The lookup climbs from the object's class and stops at the first hit. A line has its own
  // extension, a circle climbs to the entity class, and a multiple insert stops at the block
  // reference before it gets there. An xrecord meets none on its way and gives null.
  struct Case {
    OdRxObjectPtr object;
    OdRxObject* expected;
  } cases[] = {
      {OdRxObjectPtr(OdDbLine::createObject().get()), &forLines},
      {OdRxObjectPtr(OdDbCircle::createObject().get()), &forEntities},          // none of its own
      {OdRxObjectPtr(OdDbMInsertBlock::createObject().get()), &forReferences},  // its base's
      {OdRxObjectPtr(OdDbBlockReference::createObject().get()), &forReferences},
      {OdRxObjectPtr(OdDbXrecord::createObject().get()), nullptr},  // not an entity
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.object->queryX(creator), c.expected) << c.object->isA()->name();
  // Replacing gives back the former extension; deleting the class removes its extensions.
  EXPECT_EQ(OdDbLine::desc()->addX(creator, &forEntities).get(), &forLines);
  // Registration is global to the process. If the name stayed registered, repeating this test in
  // one run would fail at createRxClass, and the entity classes would keep their test extensions.
  OdRx::deleteRxClass("TestCreator");
  EXPECT_EQ(OdDbLine::desc()->getX(creator).get(), nullptr);
  EXPECT_EQ(CodeOf([] { OdRx::deleteRxClass("TestCreator"); }), eNotRegistered);
  EXPECT_EQ(static_cast<int>(eNotRegistered), 255);
}

TEST_F(SdkModel, TablesFindRecordsByNameAndIteratorsSkipErasedRecords) {
  OdDbSymbolTablePtr layers = table(db->getLayerTableId());
  std::vector<OdDbObjectId> ids;
  for (const char* name : {"A", "B", "C"}) {
    OdDbLayerTableRecordPtr rec = OdDbLayerTableRecord::createObject();
    rec->setName(name);
    ids.push_back(layers->add(rec.get()));
  }
  // B lies between two live records, so the iterator has to step over it in the middle of the
  // table.
  OdDbObjectPtr(ids[1].safeOpenObject(true))->erase();
  std::vector<std::string> seen;
  for (OdDbSymbolTableIteratorPtr it = layers->newIterator(); !it->done(); it->step())
    seen.push_back(it->getRecord()->getName().utf8());
  // Layer "0" comes with a newly created database and stands before the added ones.
  EXPECT_EQ(seen, (std::vector<std::string>{"0", "A", "C"}));
  seen.clear();
  // The second flag set to false includes erased records. The step needs it as well as the start,
  // since a step with default arguments passes over them, as the loop above shows.
  for (OdDbSymbolTableIteratorPtr it = layers->newIterator(true, false); !it->done();
       it->step(true, false))
    seen.push_back(it->getRecord()->getName().utf8());
  EXPECT_EQ(seen, (std::vector<std::string>{"0", "A", "B", "C"}));
  EXPECT_EQ(layers->getAt("a"), ids[0]);  // names ignore ASCII case
  // An erased record is hidden from a lookup by name unless the second argument asks for erased
  // ones.
  EXPECT_TRUE(layers->getAt("B").isNull());
  EXPECT_EQ(layers->getAt("B", true), ids[1]);
  // Erased records free their name for a new one.
  OdDbLayerTableRecordPtr again = OdDbLayerTableRecord::createObject();
  again->setName("B");
  // The new B gets an id of its own; the erased record does not come back to life.
  EXPECT_NE(layers->add(again.get()), ids[1]);
  // The whole sequence of naming and adding is measured, so either call may raise the error. "A"
  // clashes with a live layer. An asterisk is accepted as the first character, but not inside a
  // name.
  struct Case {
    const char* name;
    OdResult code;
  } cases[] = {{"A", eDuplicateRecordName},
               {"bad<name", eInvalidName},
               {"", eInvalidName},
               {"*Anonymous", eOk},
               {"a*b", eInvalidName}};
  for (const Case& c : cases) {
    OdDbLayerTableRecordPtr rec = OdDbLayerTableRecord::createObject();
    EXPECT_EQ(CodeOf([&] {
                rec->setName(c.name);
                layers->add(rec.get());
              }),
              c.code)
        << c.name;
  }
  // A record of another table is refused.
  OdDbTextStyleTableRecordPtr style = OdDbTextStyleTableRecord::createObject();
  style->setName("S");
  EXPECT_EQ(CodeOf([&] { layers->add(style.get()); }), eNotThatKindOfClass);
}

TEST_F(SdkModel, BlockRecordsIterateTheirEntitiesSkippingErasedOnes) {
  OdDbBlockTableRecordPtr ms = modelSpace();
  OdDbLinePtr a = OdDbLine::createObject();
  OdDbCirclePtr b = OdDbCircle::createObject();
  OdDbArcPtr c = OdDbArc::createObject();
  // The three smart pointers have unrelated types, so the plain pointers are cast to the common
  // base to fit one list. The record becomes the owner of each entity.
  for (OdDbEntity* e : {static_cast<OdDbEntity*>(a.get()), static_cast<OdDbEntity*>(b.get()),
                        static_cast<OdDbEntity*>(c.get())})
    ms->appendOdDbEntity(e);
  // The erased entity is the middle one, so the iterator must pass over it between two live ones.
  b->erase();
  std::vector<std::string> seen;
  for (OdDbObjectIteratorPtr it = ms->newIterator(); !it->done(); it->step())
    seen.push_back(it->entity()->isA()->name());
  EXPECT_EQ(seen, (std::vector<std::string>{"OdDbLine", "OdDbArc"}));
  EXPECT_EQ(a->ownerId(), ms->objectId());
  // Another record cannot take an entity the first owns.
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
  block->setName("B1");
  // The block joins the database first, so the refusal that follows concerns the line and not a
  // block without a database.
  table(db->getBlockTableId())->add(block.get());
  EXPECT_EQ(CodeOf([&] { block->appendOdDbEntity(a.get()); }), eAlreadyInDb);
}

TEST_F(SdkModel, AppendingListsEachEntityOnceAndFillsARecordInLinearTime) {
  OdDbBlockTableRecordPtr ms = modelSpace();
  // Appended again, an entity the record lists already stays listed once, whichever way it
  // came into the database: appended new, or added first without an owner (as the writer
  // adds entities under their own handles) or with the record as its owner.
  OdDbLinePtr fresh = OdDbLine::createObject();
  // The record now lists this line, so the appends in the loop below must find it there.
  ms->appendOdDbEntity(fresh.get());
  OdDbLinePtr ownerless = OdDbLine::createObject();
  // Added without an owner, the line is in the database but in no record; the append that follows
  // lists it and makes the record its owner.
  db->addOdDbObject(ownerless.get());
  ms->appendOdDbEntity(ownerless.get());
  OdDbLinePtr owned = OdDbLine::createObject();
  // Here the owner is set before any append. The expected list has this line last, whether it is
  // listed at this point or by its first append in the loop.
  db->addOdDbObject(owned.get(), ms->objectId());
  for (int pass = 0; pass < 2; ++pass) {
    ms->appendOdDbEntity(owned.get());
    ms->appendOdDbEntity(fresh.get());
    ms->appendOdDbEntity(ownerless.get());
  }
  EXPECT_EQ(ms->entityIds(), (std::vector<OdDbObjectId>{fresh->objectId(), ownerless->objectId(),
                                                        owned->objectId()}));
  EXPECT_EQ(ownerless->ownerId(), ms->objectId());

  // A record of 200,000 entities added without an owner: compared with every one listed before
  // it, each append would make this take minutes.
  constexpr int kMany = 200000;
  // A steady clock does not jump when the system time is changed, so the measured span stays true.
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < kMany; ++i) {
    OdDbLinePtr line = OdDbLine::createObject();
    db->addOdDbObject(line.get());
    ms->appendOdDbEntity(line.get());
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // The three lines of the first part are still listed, hence the 3 on top.
  EXPECT_EQ(ms->entityIds().size(), static_cast<std::size_t>(kMany + 3));
  // A generous bound for slow machines that still tells the two apart: comparing each new entity
  // with the ones before it would take about 200000 * 200000 / 2, or 20 billion, comparisons.
  EXPECT_LT(seconds, 20.0);
}

TEST_F(SdkModel, DictionariesKeepKeyOrderAndOneOwnerPerObject) {
  OdDbDictionaryPtr root(db->getNamedObjectsDictionaryId().safeOpenObject(true));
  OdDbDictionaryPtr mine = OdDbDictionary::createObject();
  // The dictionary goes into the root first, so that it is in the database when the records are
  // put into it.
  root->setAt("ZED", mine.get());
  OdDbXrecordPtr x1 = OdDbXrecord::createObject(), x2 = OdDbXrecord::createObject();
  // The keys go in as b, A and are listed as A, b: by key and not by insertion.
  mine->setAt("b", x1.get());
  mine->setAt("A", x2.get());
  std::vector<std::string> keys;
  for (OdDbDictionaryIteratorPtr it = mine->newIterator(); !it->done(); it->next())
    keys.push_back(it->name().utf8());
  EXPECT_EQ(keys, (std::vector<std::string>{"A", "b"}));
  // Lookup ignores case, so "B" finds the entry stored as "b", while the iterator shows the key as
  // it was given.
  EXPECT_EQ(mine->getAt("B"), x1->objectId());
  EXPECT_EQ(x1->ownerId(), mine->objectId());
  // An object a dictionary owns cannot join another one, nor a dictionary itself.
  OdDbDictionaryPtr other = OdDbDictionary::createObject();
  root->setAt("OTHER", other.get());
  EXPECT_EQ(CodeOf([&] { other->setAt("x", x1.get()); }), eAlreadyInDb);
  EXPECT_EQ(CodeOf([&] { other->setAt("self", other.get()); }), eSelfReference);
  // The two forms of getAt treat a missing key differently: with an open mode it raises an error,
  // and without one it returns a null id.
  EXPECT_EQ(CodeOf([&] { other->getAt("missing", OdDb::kForRead); }), eKeyNotFound);
  EXPECT_TRUE(other->getAt("missing").isNull());
}

TEST_F(SdkModel, ExtendedDataIsKeptPerApplication) {
  OdDbLinePtr line = OdDbLine::createObject();
  modelSpace()->appendOdDbEntity(line.get());
  // A chain of extended data begins with group 1001, the application's name, and its values
  // follow. The number 70000 does not fit 16 bits, so it must travel as the 32-bit group 1071.
  OdResBufPtr rb = OdResBuf::newRb(1001, "APP1");
  rb->setNext(OdResBuf::newRb(1071, 70000));
  // An application the database has not registered is refused.
  EXPECT_EQ(CodeOf([&] { line->setXData(rb.get()); }), eRegappIdNotFound);
  // True means that the name was added; false means that it was there already, with case ignored.
  EXPECT_TRUE(db->newRegApp("APP1"));
  EXPECT_FALSE(db->newRegApp("app1"));
  db->newRegApp("APP2");
  line->setXData(rb.get());
  OdResBufPtr second = OdResBuf::newRb(1001, "APP2");
  second->setNext(OdResBuf::newRb(1000, "text"));
  // Setting one application's data leaves the other's alone: the data of APP1 is still there in
  // the checks below.
  line->setXData(second.get());
  EXPECT_EQ(line->xData("APP1")->next()->getInt32(), 70000);
  EXPECT_EQ(line->xData("APP2")->next()->getString().utf8(), "text");
  int groups = 0;
  // Called without a name, xData gives the groups of all applications in one chain, so counting
  // the 1001 nodes counts the applications.
  for (OdResBufPtr p = line->xData(); p; p = p->next()) groups += p->restype() == 1001;
  EXPECT_EQ(groups, 2);
  // The name alone removes the application's data.
  line->setXData(OdResBuf::newRb(1001, "APP1").get());
  EXPECT_TRUE(line->xData("APP1").isNull());
  EXPECT_FALSE(line->xData("APP2").isNull());
  // A chain that does not start with 1001 names no application, so there is nothing to file it
  // under.
  EXPECT_EQ(CodeOf([&] { line->setXData(OdResBuf::newRb(1000, "no app").get()); }), eInvalidInput);
}

TEST(SdkResBuf, ValuesFollowTheKindOfTheirGroupCode) {
  // Sample codes for the ranges that decide how a value is stored. A code outside the known
  // ranges, negative or large, gives Unknown and raises nothing.
  struct Row {
    int code;
    OdDxfCode::Type kind;
  } rows[] = {{1, OdDxfCode::String},
              {8, OdDxfCode::Name},
              {10, OdDxfCode::Point},
              {40, OdDxfCode::Double},
              {50, OdDxfCode::Angle},
              {62, OdDxfCode::Integer16},
              {90, OdDxfCode::Integer32},
              {160, OdDxfCode::Integer64},
              {280, OdDxfCode::Integer8},
              {290, OdDxfCode::Bool},
              {310, OdDxfCode::BinaryChunk},
              {330, OdDxfCode::SoftPointerId},
              {340, OdDxfCode::HardPointerId},
              {350, OdDxfCode::SoftOwnershipId},
              {360, OdDxfCode::HardOwnershipId},
              {390, OdDxfCode::ObjectId},
              {1003, OdDxfCode::LayerName},
              {1004, OdDxfCode::BinaryChunk},
              {1005, OdDxfCode::Handle},
              {1071, OdDxfCode::Integer32},
              {-3, OdDxfCode::Unknown},
              {5016, OdDxfCode::Unknown}};
  for (const Row& r : rows) EXPECT_EQ(OdDxfCode::_getType(r.code), r.kind) << r.code;
  OdResBufPtr real = OdResBuf::newRb(40, 2.5);
  EXPECT_EQ(real->getDouble(), 2.5);
  // Getters do not convert: group 40 holds a double, so asking for a handle or a string raises an
  // error.
  EXPECT_EQ(CodeOf([&] { real->getHandle(); }), eInvalidResBuf);
  EXPECT_EQ(CodeOf([&] { real->getString(); }), eInvalidResBuf);
  OdResBufPtr chain = OdResBuf::newRb(1000, "a");
  chain->setNext(OdResBuf::newRb(1070, 7));
  // sameChain compares codes and values, so the copy equals the original although its nodes are
  // different objects. Setting 8 in the copy's second node makes the chains differ, which shows
  // that copyChain copies the nodes after the first as well.
  OdResBufPtr copy = chain->copyChain();
  EXPECT_TRUE(OdResBuf::sameChain(chain.get(), copy.get()));
  copy->next()->setInt16(8);
  EXPECT_FALSE(OdResBuf::sameChain(chain.get(), copy.get()));
}

TEST_F(SdkModel, EntityAccessorsRefuseWhatTheKitRefuses) {
  OdDbEllipsePtr e = OdDbEllipse::createObject();
  const OdGeVector3d z(0, 0, 1), x(2, 0, 0);
  // The ratio of minor to major axis may run from 1e-6 to 1, both ends included. Above 1 the minor
  // axis would be the longer one. A null major axis, or one along the normal, leaves no plane to
  // draw in.
  struct Case {
    const char* what;
    OdGeVector3d normal, major;
    double ratio;
    OdResult code;
  } cases[] = {{"ratio 0.5", z, x, 0.5, eOk},
               {"ratio 1", z, x, 1.0, eOk},
               {"ratio 1e-6", z, x, 1e-6, eOk},
               {"ratio 2", z, x, 2.0, eInvalidInput},
               {"ratio 1e-7", z, x, 1e-7, eInvalidInput},
               {"null axis", z, OdGeVector3d(), 0.5, eInvalidInput},
               {"axis along the normal", z, OdGeVector3d(0, 0, 3), 0.5, eInvalidInput}};
  for (const Case& c : cases)
    EXPECT_EQ(CodeOf([&] { e->set(OdGePoint3d(), c.normal, c.major, c.ratio, 0.3, 2.0); }), c.code)
        << c.what;
  // Angles and parameters agree at the axes and round-trip elsewhere.
  e->set(OdGePoint3d(), z, x, 0.5, 0.0, std::numbers::pi / 2);
  EXPECT_EQ(e->startParam(), 0.0);
  EXPECT_NEAR(e->endParam(), std::numbers::pi / 2, 1e-15);
  // Away from the axes the two differ: with ratio 0.5 the angle 0.7 has the parameter
  // atan(tan(0.7) / 0.5), about 1.035. The end angle 4.0 lies in the third quadrant, so the way
  // back must keep the quadrant and give 4.0, not 4.0 less a full turn.
  e->set(OdGePoint3d(), z, x, 0.5, 0.7, 4.0);
  EXPECT_NEAR(e->startAngle(), 0.7, 1e-12);
  EXPECT_NEAR(e->endAngle(), 4.0, 1e-12);
  EXPECT_FALSE(e->isClosed());

  OdDbBlockReferencePtr ref = OdDbBlockReference::createObject();
  // A zero factor would flatten the block and is refused; a negative one mirrors it and is
  // accepted.
  EXPECT_EQ(CodeOf([&] { ref->setScaleFactors(OdGeScale3d(0, 2, 3)); }), eInvalidInput);
  EXPECT_EQ(CodeOf([&] { ref->setScaleFactors(OdGeScale3d(-1, 2, 3)); }), eOk);

  OdDbPolylinePtr pl = OdDbPolyline::createObject();
  // The bulge is the tangent of a quarter of the arc's angle, so 1 means 4 * 45 = 180 degrees. A
  // positive bulge runs counterclockwise, which from (0, 0) to (2, 0) passes below the X axis with
  // radius 1.
  pl->addVertexAt(0, OdGePoint2d(0, 0), 1.0);  // a half circle up to (2, 0) below the chord
  pl->addVertexAt(1, OdGePoint2d(2, 0));
  // A vertex may go at an index up to the present count, as the two calls above do by appending;
  // with two vertices, 5 is out of range. Reading is stricter, and index 2 already fails.
  EXPECT_EQ(CodeOf([&] { pl->addVertexAt(5, OdGePoint2d()); }), eInvalidIndex);
  EXPECT_EQ(CodeOf([&] { pl->getBulgeAt(2); }), eInvalidIndex);
  OdGeExtents3d box;
  // The box must include the arc itself: the vertices alone would give a lowest y of 0, while the
  // half circle reaches -1.
  ASSERT_EQ(pl->getGeomExtents(box), eOk);
  EXPECT_NEAR(box.minPoint().y, -1.0, 1e-12);
  EXPECT_NEAR(box.maxPoint().y, 0.0, 1e-12);
  EXPECT_FALSE(pl->hasWidth());
  // One nonzero width, here the end width of a single segment, is enough to make the polyline
  // wide.
  pl->setWidthsAt(1, 0.0, 2.0);
  EXPECT_TRUE(pl->hasWidth());
  EXPECT_EQ(CodeOf([&] { pl->convertFrom(OdDb2dPolyline::createObject().get()); }),
            eNotImplemented);

  OdDbSolidPtr solid = OdDbSolid::createObject();
  // A solid has four corners, numbered 0 to 3, so 3 is the last valid index and 4 the first
  // refused.
  solid->setPointAt(3, OdGePoint3d(1, 2, 3));
  OdGePoint3d p;
  solid->getPointAt(3, p);
  EXPECT_EQ(p.y, 2.0);
  EXPECT_EQ(CodeOf([&] { solid->getPointAt(4, p); }), eInvalidIndex);

  OdDbSplinePtr spline = OdDbSpline::createObject();
  // Four control points of degree 3 need 4 + 3 + 1 = 8 knots. The calls below give a valid set,
  // then seven knots, then a knot that falls from 1 to 0.5, and last a rational curve with two
  // weights for its four points.
  const OdGePoint3dArray points = {OdGePoint3d(0, 0, 0), OdGePoint3d(1, 1, 0), OdGePoint3d(2, 0, 0),
                                   OdGePoint3d(3, 1, 0)};
  EXPECT_EQ(CodeOf([&] {
              spline->setNurbsData(3, false, false, false, points,
                                   OdGeKnotVector({0, 0, 0, 0, 1, 1, 1, 1}), {});
            }),
            eOk);
  EXPECT_EQ(CodeOf([&] {
              spline->setNurbsData(3, false, false, false, points,
                                   OdGeKnotVector({0, 0, 0, 1, 1, 1, 1}), {});
            }),
            eInvalidInput);
  EXPECT_EQ(CodeOf([&] {
              spline->setNurbsData(3, false, false, false, points,
                                   OdGeKnotVector({0, 0, 0, 0, 1, 0.5, 1, 1}), {});
            }),
            eInvalidInput);
  EXPECT_EQ(CodeOf([&] {
              spline->setNurbsData(3, true, false, false, points,
                                   OdGeKnotVector({0, 0, 0, 0, 1, 1, 1, 1}), {1, 1});
            }),
            eInvalidInput);
  // The spline was set by control points, so it has no fit data to return, and the call raises an
  // error rather than filling the output arguments.
  EXPECT_EQ(CodeOf([&] {
              OdGePoint3dArray fit;
              int degree;
              double tol;
              bool tangents;
              OdGeVector3d s, t;
              spline->getFitData(fit, degree, tol, tangents, s, t);
            }),
            eNotApplicable);
}

TEST_F(SdkModel, TextStylesKeepTheirTypefaceAsExtendedData) {
  OdDbTextStyleTableRecordPtr style = OdDbTextStyleTableRecord::createObject();
  style->setName("T");
  // The style joins the database before its font is set, because extended data needs an
  // application registered there.
  table(db->getTextStyleTableId())->add(style.get());
  // After the face come bold, italic, the character set and the pitch, and the getter returns them
  // in the same order.
  style->setFont("Arial", true, false, 134, 34);
  OdString face;
  bool bold, italic;
  int charset, pitch;
  style->font(face, bold, italic, charset, pitch);
  EXPECT_EQ(face.utf8(), "Arial");
  EXPECT_TRUE(bold);
  EXPECT_FALSE(italic);
  EXPECT_EQ(charset, 134);
  EXPECT_EQ(pitch, 34);
  style->setIsBackwards(true);
  style->setIsUpsideDown(true);
  // Backwards is bit 2 and upside down is bit 4, so both together give 6.
  EXPECT_EQ(style->generationFlags(), 6);
}

TEST(SdkStrings, EightBitStringsKeepTheirBytesAndCodePage) {
  const std::string gbk = "\xD6\xD0\xCE\xC4";  // two Chinese characters in code page 936
  // The string keeps the bytes it was given along with their code page, so bytes() returns them
  // unchanged while utf8() gives the converted text.
  OdString s = OdString::fromCodePage(gbk, 936);
  EXPECT_TRUE(s.has8BitForm());
  EXPECT_EQ(s.codePage(), 936);
  EXPECT_EQ(s.bytes(), gbk);
  EXPECT_EQ(s.utf8(), "\xE4\xB8\xAD\xE6\x96\x87");
  // Equality goes by characters and not by storage: the 8-bit string equals one made from UTF-8.
  EXPECT_EQ(s, OdString("\xE4\xB8\xAD\xE6\x96\x87"));
  EXPECT_EQ(s.inCodePage(936), gbk);
  // Characters the code page lacks become escapes, which read back as the characters.
  const OdString euro("\xE2\x82\xAC and \xE4\xB8\xAD");
  // The euro sign exists in code page 1252 as byte 0x80 and stays one byte. The ideograph U+4E2D
  // does not, so it becomes the seven characters \U+4E2D, which fromCodePage turns back into the
  // character.
  EXPECT_EQ(euro.inCodePage(1252), "\x80 and \\U+4E2D");
  EXPECT_EQ(OdString::fromCodePage(euro.inCodePage(1252), 1252).utf8(), euro.utf8());
  EXPECT_EQ(OdString(L"\u4e2d").utf8(), "\xE4\xB8\xAD");
  EXPECT_EQ(OdString("AbC").iCompare(OdString("aBc")), 0);
  // Names match whatever their case. DOS437 yields 1252 and not a page of its own.
  struct Row {
    const char* name;
    int codePage;
  } rows[] = {
      {"ANSI_936", 936}, {"ansi_1252", 1252}, {"ANSI_932", 932}, {"UTF8", 65001}, {"DOS437", 1252}};
  for (const Row& r : rows) EXPECT_EQ(OdCodePage::fromDxfName(r.name), r.codePage) << r.name;
}

TEST_F(SdkModel, HeaderVariablesTravelAsATableThroughTheFile) {
  OdResBufPtr units = OdResBuf::newRb(70, 4);
  db->setSysVar("$INSUNITS", units.get());
  OdResBufPtr extmin = OdResBuf::newRb(10, OdGePoint3d(-1.5, 2.25, 0));
  db->setSysVar("$EXTMIN", extmin.get());
  db->setSysVar("$PROJECTNAME", OdResBuf::newRb(1, "site").get());
  // The name must carry its dollar sign; without it the variable is refused and not created under
  // a second name.
  EXPECT_EQ(CodeOf([&] { db->setSysVar("INSUNITS", units.get()); }), eInvalidInput);
  OdMemoryStreamPtr out = OdMemoryStream::createNew();
  db->writeFile(out.get(), OdDb::kDxf, 27);
  // Writing leaves the stream at its end, so it is rewound before the read.
  out->seek(0);
  OdDbDatabasePtr back = services.readFile(out.get());
  EXPECT_EQ(back->getSysVar("$INSUNITS")->getInt16(), 4);
  // A variable is found whatever the case of its name. One that is not there gives a null pointer,
  // as the last check shows.
  EXPECT_EQ(back->getSysVar("$extmin")->getPoint3d().y, 2.25);
  EXPECT_EQ(back->getSysVar("$PROJECTNAME")->getString().utf8(), "site");
  EXPECT_EQ(back->originalFileVersion(), 27);
  EXPECT_TRUE(back->getSysVar("$NOSUCHVAR").isNull());
}

TEST(SdkHost, FindFileLooksInTheSearchFoldersAndAddsTheFontExtension) {
  ExHostAppServices services;
  kvtest::TempFolder folder("odsdk-host");
  folder.MakeFolder("fonts");
  const std::string font = folder.Write("fonts/romans.shx", "font");
  const std::string image = folder.Write("pic.png", "png");
  services.searchFolders().push_back(folder.Path() + "/fonts");
  // The font hint does two things: it tries the name with .shx added, and it drops the folders of
  // a Windows path, so C:\drawings\romans.shx is found in the search folder. With the default hint
  // the bare name finds nothing, and an empty name gives an empty result.
  struct Case {
    const char* name;
    OdDbBaseHostAppServices::FindFileHint hint;
    std::string found;
  } cases[] = {
      {"romans", OdDbBaseHostAppServices::kFontFile, font},
      {"ROMANS.shx", OdDbBaseHostAppServices::kDefault, ""},  // files are found by their own name
      {"C:\\drawings\\romans.shx", OdDbBaseHostAppServices::kFontFile, font},
      {"romans", OdDbBaseHostAppServices::kDefault, ""},
      {"", OdDbBaseHostAppServices::kFontFile, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(services.findFile(c.name, nullptr, c.hint).utf8(), c.found) << c.name;
  // A full path to an existing file is returned as it is, although its folder is not among the
  // search folders.
  EXPECT_EQ(services.findFile(OdString(image)).utf8(), image);
  services.warning("careful");
  // A warning given as an error code is recorded by its description, in the same list as the plain
  // texts.
  services.warning(eFileNotFound);
  EXPECT_EQ(services.warnings(), (std::vector<std::string>{"careful", "File not found"}));
  // The meter belongs to the services and goes back through releaseProgressMeter; the caller does
  // not delete it.
  OdDbHostAppProgressMeter* meter = services.newProgressMeter();
  meter->start("reading");
  meter->setLimit(10);
  meter->meterProgress();
  meter->stop();
  services.releaseProgressMeter(meter);
}

}  // namespace

namespace {
// The database written as R2010 DXF and read back.
OdDbDatabasePtr ThroughDxf(ExHostAppServices& services, OdDbDatabase* db) {
  OdMemoryStreamPtr stream = OdMemoryStream::createNew();
  db->writeFile(stream.get(), OdDb::kDxf, OdDb::kDHL_1024);
  // The new database starts without the default contents, so the records a test finds in it come
  // from the DXF text.
  OdDbDatabasePtr back = services.createDatabase(false);
  back->readDxf(reinterpret_cast<const char*>(stream->data().data()), stream->data().size());
  return back;
}
}  // namespace

TEST_F(SdkModel, LayerAndLinetypeRecordsFileWhatTheirSettersSet) {
  OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
  layer->setName("NOTES");
  table(db->getLayerTableId())->add(layer.get());
  layer->setVPDFLT(true);
  layer->setIsLocked(true);
  // The description is filed as extended data under AcAecLayerStandard, which is why the end of
  // this test looks for that application on the layer.
  layer->setDescription("For the notes");
  // Bit 2 stands for frozen in new viewports and bit 4 for locked: 2 + 4 = 6. Bit 1, the frozen
  // flag, stays clear.
  EXPECT_EQ(layer->recordFlags(), 6);

  OdDbLinetypeTableRecordPtr lt = OdDbLinetypeTableRecord::createObject();
  lt->setName("GAS");
  table(db->getLinetypeTableId())->add(lt.get());
  // The number of dashes comes first, since the setters below address dashes by index.
  lt->setNumDashes(3);
  lt->setDashLengthAt(0, 0.5);
  lt->setDashLengthAt(1, -0.2);
  lt->setTextAt(1, "GAS");
  lt->setShapeStyleAt(1, db->getTextStyleStandardId());
  lt->setShapeScaleAt(1, 0.1);
  lt->setShapeRotationAt(1, std::numbers::pi / 2);
  lt->setShapeOffsetAt(1, OdGeVector2d(-0.1, -0.05));
  lt->setShapeIsUcsOrientedAt(1, true);
  lt->setDashLengthAt(2, -0.25);
  // The pattern length is the sum of the dash lengths without their signs, 0.5 + 0.2 + 0.25 =
  // 0.95. Negative lengths are gaps.
  lt->setPatternLength(0.95);
  lt->setIsScaledToFit(true);
  // A shape number makes the dash draw a shape unless it has a text.
  lt->setShapeNumberAt(2, 131);
  // Setting 0 takes the shape away again, so dash 2 must come back as a plain gap with neither
  // text nor shape.
  lt->setShapeNumberAt(2, 0);

  OdDbDatabasePtr back = ThroughDxf(services, db.get());
  OdDbLayerTableRecordPtr layerBack(
      back->findRecord(back->getLayerTableId(), "NOTES").safeOpenObject());
  EXPECT_TRUE(layerBack->VPDFLT());
  EXPECT_TRUE(layerBack->isLocked());
  EXPECT_FALSE(layerBack->isFrozen());
  EXPECT_EQ(layerBack->description().utf8(), "For the notes");
  OdDbLinetypeTableRecordPtr ltBack(
      back->findRecord(back->getLinetypeTableId(), "GAS").safeOpenObject());
  ASSERT_EQ(ltBack->numDashes(), 3);
  EXPECT_TRUE(ltBack->isScaledToFit());
  EXPECT_DOUBLE_EQ(ltBack->patternLength(), 0.95);
  EXPECT_EQ(ltBack->textAt(1).utf8(), "GAS");
  // Ids belong to one database, so the style is compared with the standard style of the database
  // read back, not with the id that was set.
  EXPECT_EQ(ltBack->shapeStyleAt(1), back->getTextStyleStandardId());
  EXPECT_DOUBLE_EQ(ltBack->shapeScaleAt(1), 0.1);
  EXPECT_NEAR(ltBack->shapeRotationAt(1), std::numbers::pi / 2, 1e-12);
  EXPECT_DOUBLE_EQ(ltBack->shapeOffsetAt(1).y, -0.05);
  EXPECT_TRUE(ltBack->shapeIsUcsOrientedAt(1));
  EXPECT_EQ(ltBack->textAt(2).utf8(), "");
  EXPECT_EQ(ltBack->shapeNumberAt(2), 0);
  EXPECT_DOUBLE_EQ(ltBack->dashLengthAt(2), -0.25);

  // An empty description removes it.
  layer->setDescription(OdString());
  EXPECT_EQ(layer->description().utf8(), "");
  // An empty description removes the application's data as a whole instead of leaving an empty
  // text behind.
  EXPECT_FALSE(layer->xData("AcAecLayerStandard"));
}

TEST_F(SdkModel, DimensionStylesFileTheirVariablesAndRefuseValuesOutOfRange) {
  OdDbDimStyleTableRecordPtr style = OdDbDimStyleTableRecord::createObject();
  style->setName("D");
  // Arrows by name need the database.
  EXPECT_EQ(CodeOf([&] { style->setDimblk(OdString("_OPEN")); }), eNotInDatabase);
  table(db->getDimStyleTableId())->add(style.get());
  style->setDimscale(48.0);
  style->setDimasz(0.125);
  style->setDimpost("<> mm");
  style->setDimclrd(OdDbDimStyleTableRecord::IndexColorOf(3));
  style->setDimlwd(OdDb::LineWeight(25));
  style->setDimdsep(',');
  style->setDimtxsty(db->getTextStyleStandardId());
  style->setDimltex1(db->getLinetypeContinuousId());
  style->setDimadec(3);
  style->setDimarcsym(2);
  style->setDimblk(OdString("_OPEN"));
  // After the setter has run, the block table has a record of that name, and the style refers to
  // it by id.
  const OdDbObjectId open = db->findRecord(db->getBlockTableId(), "_OPEN");
  ASSERT_FALSE(open.isNull());
  EXPECT_EQ(style->dimblk(), open);
  style->setDimblk1(OdString("_open"));  // the same block, found by name
  EXPECT_EQ(style->dimblk1(), open);
  // An empty name clears the arrow, which is then a null id and stays null through the file.
  style->setDimblk2(OdString());
  EXPECT_TRUE(style->dimblk2().isNull());

  // The values lie outside their ranges: 3 is accepted for DIMADEC but 9 and -2 are not, and
  // DIMARCSYM takes 2 but not 3. NaN needs a check of its own, because a comparison such as v < 0
  // is false for it.
  struct Case {
    const char* what;
    std::function<void()> set;
  } refused[] = {
      {"DIMADEC 9", [&] { style->setDimadec(9); }},
      {"DIMADEC -2", [&] { style->setDimadec(-2); }},
      {"DIMTXT -1", [&] { style->setDimtxt(-1.0); }},
      {"DIMTXT NaN", [&] { style->setDimtxt(std::nan("")); }},
      {"DIMZIN 16", [&] { style->setDimzin(16); }},
      {"DIMTZIN -1", [&] { style->setDimtzin(-1); }},
      {"DIMFXL -0.5", [&] { style->setDimfxl(-0.5); }},
      {"DIMARCSYM 3", [&] { style->setDimarcsym(3); }},
  };
  for (const Case& c : refused) EXPECT_EQ(CodeOf(c.set), eInvalidInput) << c.what;
  // A refused call leaves the earlier value in place.
  EXPECT_EQ(style->dimadec(), 3);
  EXPECT_EQ(style->dimarcsym(), 2);

  OdDbDatabasePtr back = ThroughDxf(services, db.get());
  OdDbDimStyleTableRecordPtr got(
      back->findRecord(back->getDimStyleTableId(), "D").safeOpenObject());
  EXPECT_DOUBLE_EQ(got->dimscale(), 48.0);
  EXPECT_DOUBLE_EQ(got->dimasz(), 0.125);
  EXPECT_EQ(got->dimpost().utf8(), "<> mm");
  EXPECT_EQ(got->dimclrd().colorIndex(), 3);
  // This color was never set, so it shows the default, by block, next to the one set above.
  EXPECT_TRUE(got->dimclre().isByBlock());
  EXPECT_EQ(got->dimlwd(), 25);
  EXPECT_EQ(got->dimdsep(), ',');
  EXPECT_EQ(got->dimadec(), 3);
  EXPECT_EQ(got->dimarcsym(), 2);
  EXPECT_EQ(got->dimtxsty(), back->getTextStyleStandardId());
  EXPECT_EQ(got->dimltex1(), back->getLinetypeContinuousId());
  // The arrow travels by reference, so it must lead to the _OPEN block of the new database and not
  // to the old id.
  EXPECT_EQ(got->dimblk(), back->findRecord(back->getBlockTableId(), "_OPEN"));
  EXPECT_FALSE(got->dimblk().isNull());
  EXPECT_TRUE(got->dimblk2().isNull());
}

namespace {

TEST_F(SdkModel, SortTablesKeepTheRelativeOrderTheyAreGiven) {
  OdDbBlockTableRecordPtr space = modelSpace();
  // A space has no sort table until one is asked for with true; later calls without the flag
  // return that same table.
  EXPECT_TRUE(space->getSortentsTable().isNull());
  std::vector<OdDbObjectId> ids;
  for (int i = 0; i < 4; ++i)
    ids.push_back(space->appendOdDbEntity(OdDbLine::createObject().get()));
  OdDbSortentsTablePtr sort = space->getSortentsTable(true);
  ASSERT_FALSE(sort.isNull());
  EXPECT_EQ(space->getSortentsTable().get(), sort.get());
  std::vector<OdDbObjectId> full;
  sort->getFullDrawOrder(full);
  // Before any change the draw order is the order of appending.
  EXPECT_EQ(full, ids);
  // The last and the second change places among themselves; the others stay where they are.
  sort->setRelativeDrawOrder({ids[3], ids[1]});
  sort->getFullDrawOrder(full);
  EXPECT_EQ(full, (std::vector<OdDbObjectId>{ids[0], ids[3], ids[2], ids[1]}));
  // Erased entities leave the order, new ones join it at the end.
  OdDbObjectPtr(ids[2].safeOpenObject(true))->erase();
  OdDbObjectId added = space->appendOdDbEntity(OdDbLine::createObject().get());
  sort->getFullDrawOrder(full);
  EXPECT_EQ(full, (std::vector<OdDbObjectId>{ids[0], ids[3], ids[1], added}));
  OdDbLinePtr loose = OdDbLine::createObject();
  // This line lies in paper space, so the sort table of model space refuses to order it.
  OdDbObjectId stranger = OdDbBlockTableRecordPtr(db->getPaperSpaceId().safeOpenObject(true))
                              ->appendOdDbEntity(loose.get());
  EXPECT_EQ(CodeOf([&] { sort->setRelativeDrawOrder({stranger}); }), eInvalidInput);
}

TEST_F(SdkModel, ExternalReferenceBlocksAndObjectsByClassName) {
  // The last argument chooses an overlay over an attachment. The call also enters the block in the
  // block table, so the lookup by name below finds it without a separate add.
  OdDbBlockTableRecordPtr xref =
      OdDbXRefManExt::addNewXRefDefBlock(db.get(), OdString("parts/a.dwg"), OdString("A"), true);
  EXPECT_TRUE(xref->isFromExternalReference());
  EXPECT_TRUE(xref->isFromOverlayReference());
  EXPECT_EQ(xref->pathName(), OdString("parts/a.dwg"));
  EXPECT_EQ(table(db->getBlockTableId())->getAt(OdString("A")), xref->objectId());
  EXPECT_FALSE(OdDbXRefManExt::addNewXRefDefBlock(db.get(), OdString("b.dwg"), OdString("B"), false)
                   ->isFromOverlayReference());

  OdRxObjectPtr point = OdRx::createObjectOf("OdDbPoint");
  EXPECT_NE(OdDbPoint::cast(point.get()), nullptr);
  // CodeOf would return the code alone; the error is caught here because its text must name the
  // missing class as well.
  try {
    OdRx::createObjectOf("OdDbNoSuchThing");
    ADD_FAILURE() << "a class that is not registered made an object";
  } catch (const OdError& error) {
    EXPECT_EQ(error.code(), eNotLoaded);
    EXPECT_NE(std::string(error.description()).find("OdDbNoSuchThing is not loaded"),
              std::string::npos);
  }
}

// Reports of an audit, as the bridge's audit object takes them.
class RecordingAudit : public OdDbAuditInfo {
 public:
  void printError(const OdString& name, const OdString& value, const OdString& validation,
                  const OdString& defaultValue) override {
    // The four fields are joined with a bar, so a test can match the first one together with its
    // end.
    errors.push_back(name.utf8() + "|" + value.utf8() + "|" + validation.utf8() + "|" +
                     defaultValue.utf8());
  }
  std::vector<std::string> errors;
};

TEST_F(SdkModel, AnAuditReportsObjectsWhoseOwnerIsNotInTheDatabaseAndErasesThemWhenFixing) {
  // Declared outside the loop, so the foreign owner's id stays valid through both passes.
  OdDbDatabasePtr other = services.createDatabase();
  for (const bool fix : {false, true}) {
    SCOPED_TRACE(fix ? "fixing" : "reporting");
    OdDbDatabasePtr drawing = services.createDatabase();
    OdDbLinePtr owned = OdDbLine::createObject();
    drawing->addOdDbObject(owned.get(), drawing->getModelSpaceId());
    OdDbLinePtr stray = OdDbLine::createObject();
    // The stray line names as owner the model space of another database. The owned line next to it
    // is the control that must stay untouched.
    drawing->addOdDbObject(stray.get(), other->getModelSpaceId());
    RecordingAudit audit;
    audit.setFixErrors(fix);
    drawing->auditDatabase(&audit);
    ASSERT_EQ(audit.errors.size(), 1u);
    // rfind with position 0 tests for a prefix. The closing bar makes the handle match as a whole:
    // 2A would not pass for 2AB.
    EXPECT_EQ(audit.errors[0].rfind("LINE " + stray->handle().ascii() + "|", 0), 0u)
        << audit.errors[0];
    EXPECT_EQ(audit.numErrors(), 1);
    // The error is counted in both passes, but the fix is counted, and the line erased, only when
    // fixing is on.
    EXPECT_EQ(audit.numFixes(), fix ? 1 : 0);
    EXPECT_EQ(stray->isErased(), fix);
    EXPECT_FALSE(owned->isErased());
  }
  // A clean database reports nothing.
  RecordingAudit clean;
  db->auditDatabase(&clean);
  EXPECT_TRUE(clean.errors.empty());
}

TEST_F(SdkModel, SecurityParamsAreRecordedOnlyWithAPassword) {
  OdSecurityParams params;
  // Without a password on record the call returns false. Setting parameters with an empty
  // password, as at the end of this test, brings back that state.
  EXPECT_FALSE(db->securityParams(params));
  params.password = OdString("secret");
  params.nAlgId = 0x6801;
  params.nKeyLength = 40;
  db->setSecurityParams(params);
  OdSecurityParams back;
  ASSERT_TRUE(db->securityParams(back));
  EXPECT_EQ(back.nAlgId, 0x6801u);
  EXPECT_EQ(back.nKeyLength, 40u);
  // The DXF written afterwards does not carry the password.
  OdMemoryStreamPtr stream = OdMemoryStream::createNew();
  db->writeFile(stream.get(), OdDb::kDxf, 27);
  const std::string text(stream->data().begin(), stream->data().end());
  EXPECT_EQ(text.find("secret"), std::string::npos);
  db->setSecurityParams(OdSecurityParams());
  EXPECT_FALSE(db->securityParams(back));
}

}  // namespace

namespace {

TEST(SdkSummary, CustomPropertiesAreTheHeadersPairsAndSurviveAWrite) {
  // A custom property takes two header variables, the tag with its name and then the value, and
  // the reader pairs them in file order.
  const std::string text =
      "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1027\n"
      "9\n$CUSTOMPROPERTYTAG\n1\nAuthor\n9\n$CUSTOMPROPERTY\n1\nAnn\n"
      "9\n$CUSTOMPROPERTYTAG\n1\nStage\n9\n$CUSTOMPROPERTY\n1\ndraft\n"
      "0\nENDSEC\n0\nEOF\n";
  ExHostAppServices services;
  OdMemoryStreamPtr in = OdMemoryStream::createNew();
  in->putBytes(text.data(), text.size());
  in->seek(0);
  OdDbDatabasePtr db = services.readFile(in.get());
  using Pairs = std::vector<std::pair<std::string, std::string>>;
  // Turns the kit's strings into standard ones, so that whole lists can be compared and printed on
  // failure.
  auto pairsOf = [](const OdDbDatabase& d) {
    Pairs out;
    for (const auto& p : d.customSummaryInfo()) out.emplace_back(p.first.utf8(), p.second.utf8());
    return out;
  };
  EXPECT_EQ(pairsOf(*db), (Pairs{{"Author", "Ann"}, {"Stage", "draft"}}));
  // Setting a name that exists replaces its value in place, and a new name goes to the end: Stage
  // stays second and Project becomes third. The write must keep that order.
  db->setCustomSummaryInfo(OdString("Stage"), OdString("final"));
  db->setCustomSummaryInfo(OdString("Project"), OdString("P1"));
  const Pairs expected{{"Author", "Ann"}, {"Stage", "final"}, {"Project", "P1"}};
  EXPECT_EQ(pairsOf(*db), expected);
  OdMemoryStreamPtr out = OdMemoryStream::createNew();
  db->writeFile(out.get(), OdDb::kDxf, 31);
  out->seek(0);
  OdDbDatabasePtr back = services.readFile(out.get());
  EXPECT_EQ(pairsOf(*back), expected);
}

}  // namespace

namespace {

TEST(SdkSummary, AThumbnailIsWrittenOnlyWhenTheSaveAsksForIt) {
  ExHostAppServices services;
  OdDbDatabasePtr db = services.createDatabase();
  db->setThumbnailBitmap(std::vector<uint8_t>(300, 0x5A));
  for (const bool asked : {false, true}) {
    SCOPED_TRACE(asked);
    OdMemoryStreamPtr out = OdMemoryStream::createNew();
    // The last argument asks for the thumbnail. Having one in the database is not enough to get it
    // written.
    db->writeFile(out.get(), OdDb::kDxf, 27, asked);
    out->seek(0);
    std::vector<uint8_t> block;
    // The function reports whether it found a thumbnail; when there is none, the block stays
    // empty.
    EXPECT_EQ(odReadDxfThumbnail(out.get(), block), asked);
    EXPECT_EQ(block, asked ? db->thumbnailBitmap() : std::vector<uint8_t>());
    // Looking for the thumbnail moves the stream, so it is rewound before the whole file is read.
    out->seek(0);
    EXPECT_NO_THROW(services.readFile(out.get()));  // the reader passes the section by
  }
}

}  // namespace

namespace {

// Host services whose meters record what the read tells them.
class MeteredServices : public ExHostAppServices {
 public:
  // The limit starts at -1, so a read that never sets it can be told from one that sets 0.
  struct Record {
    int starts = 0, stops = 0, steps = 0, limit = -1;
  };
  class Meter : public OdDbHostAppProgressMeter {
   public:
    // The meter holds a reference to the record in the services, so the counts survive the
    // deletion of the meter.
    explicit Meter(Record& record) : m_record(record) {}
    void start(const OdString&) override { ++m_record.starts; }
    void stop() override { ++m_record.stops; }
    void meterProgress() override { ++m_record.steps; }
    void setLimit(int max) override { m_record.limit = max; }

   private:
    Record& m_record;
  };
  // The caller receives a plain pointer and must hand it back through releaseProgressMeter, which
  // counts the return and deletes the meter. All meters write to the same record.
  OdDbHostAppProgressMeter* newProgressMeter() override { return new Meter(record); }
  void releaseProgressMeter(OdDbHostAppProgressMeter* meter) override {
    ++released;
    delete meter;
  }
  Record record;
  int released = 0;
};

}  // namespace

TEST(SdkProgress, ADxfReadTellsTheHostsMeterHowFarItIsAndGivesTheMeterBackHoweverItEnds) {
  MeteredServices services;
  OdDbDatabasePtr db = services.createDatabase();
  OdDbBlockTableRecordPtr space(db->getModelSpaceId().safeOpenObject(true));
  for (int i = 0; i < 2000; ++i) {
    OdDbLinePtr line = OdDbLine::createObject();
    line->setEndPoint(OdGePoint3d(i, 1, 0));
    space->appendOdDbEntity(line.get());
  }
  OdMemoryStreamPtr stream = OdMemoryStream::createNew();
  db->writeFile(stream.get(), OdDb::kDxf, OdDb::kDHL_1024);
  const std::string dxf(reinterpret_cast<const char*>(stream->data().data()),
                        stream->data().size());

  // A whole file: every step, after the limit, between one start and one stop.
  services.record = {};
  // The record was cleared just before, but the released count is not: it reads 1 after this read
  // and 2 after the next. That it is 1 here also shows that the write above released no meter.
  OdDbDatabasePtr back = services.createDatabase(false);
  back->readDxf(dxf.data(), dxf.size());
  EXPECT_EQ(services.record.starts, 1);
  EXPECT_EQ(services.record.limit, OdDxfIn::kMeterSteps);
  // The limit and the number of steps agree, so a complete read takes the meter exactly to its
  // end.
  EXPECT_EQ(services.record.steps, OdDxfIn::kMeterSteps);
  EXPECT_EQ(services.record.stops, 1);
  EXPECT_EQ(services.released, 1);

  // A file cut in half fails part of the way, and its meter is stopped and given back.
  services.record = {};
  OdDbDatabasePtr cut = services.createDatabase(false);
  // Half of the text breaks off among the entities, so the file lacks its end and the read raises
  // an error after part of the work.
  EXPECT_EQ(CodeOf([&] { cut->readDxf(dxf.data(), dxf.size() / 2); }), eBadDxfFile);
  // The bounds are wide on purpose: the read must have advanced before it failed, and it may not
  // step past the limit. The stop and the release must happen although the read leaves by an
  // exception.
  EXPECT_GT(services.record.steps, OdDxfIn::kMeterSteps / 4);
  EXPECT_LE(services.record.steps, OdDxfIn::kMeterSteps);
  EXPECT_EQ(services.record.stops, 1);
  EXPECT_EQ(services.released, 2);
}
