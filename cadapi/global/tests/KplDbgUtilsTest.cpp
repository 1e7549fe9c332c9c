/*
 * Runs the KplDbgUtils helpers against the drawing that the fixtures supply and reads the results
 * back by opening the objects. Many helpers take a database or fall back to that of the active
 * document; a scoped null document takes this fallback away to show what happens without one.
 * Objects opened only for a check sit in inner blocks, so that they are closed before a later call
 * needs them. Groups, wipeouts, image definitions and picking are tested outside the server family
 * only. The picking cases queue their clicks before the call that waits for them.
 */
#include "cadapi/runtime/KplDbgUtils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <list>
#include <numbers>
#include <string>

#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbLayerTable.h"
#include "cadapi/database/QyDbTextStyleTable.h"
#include "cadapi/editor/tests/SelectionTestSupport.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/runtime/KvDabebaseSystemVariable.h"
#include "cadapi/runtime/QyDbHandle.h"
#include "cadapi/runtime/QyDbObjectPointer.h"

#ifndef KV_SERVER_FAMILY
#include "cadapi/database/QyDbDictionary.h"
#include "cadapi/database/QyDbGroup.h"
#include "cadapi/database/QyDbRasterImageDef.h"
#include "cadapi/editor/KvDocArx.h"
#include "cadapi/picture/QyDbWipeout.h"
#include "cadapi/database/KvArxOptions.h"
#include "cadapi/runtime/KvServices.h"
#include "platform/ui/InputInjector.h"
#include "kernel/core/KvKernel.h"
#endif

namespace {

// Adds nothing to its base. It gives the cases a suite name of their own and serves as the base of
// the suite with parameters.
class Utils : public ActiveSelectionTest {};

TEST_F(Utils, NamesHandlesAndIds) {
  const QyDbObjectId line = AddLine(0, 0, 1, 1);
  // An entity name is a pair of 32-bit integers. The test does not look at their values, only that
  // they lead back to the same id.
  int32_t name[2] = {0, 0};
  QyDbObjectId back;
  EXPECT_EQ(KplDbgUtils::objIdToEname(line, name), Qycore::eOk);
  EXPECT_EQ(KplDbgUtils::enameToObjId(name, back), Qycore::eOk);
  EXPECT_EQ(back, line);

  CString text;
  // The text comes back twice, as the return value and in the second argument.
  EXPECT_STRNE(KplDbgUtils::objIdToHandleStr(line, text), _T(""));
  TCHAR expected[20] = {0};
  line.handle().getIntoAsciiBuffer(expected);
  EXPECT_EQ(text, CString(expected));
  QyDbObjectId found;
  EXPECT_EQ(KplDbgUtils::handleStrToObjId(db.get(), text, found), Qycore::eOk);
  EXPECT_EQ(found, line);
  // Well-formed as a handle, but no object of this small drawing has it.
  EXPECT_EQ(KplDbgUtils::handleStrToObjId(db.get(), _T("7FFFFF00"), found), Qycore::eInvalidInput);
  // The text is a good one here, so the refusal comes from the null database alone.
  EXPECT_EQ(KplDbgUtils::handleStrToObjId(nullptr, text, found), Qycore::eInvalidInput);

  // Outside a database an object has handle 0; an id that does not open leaves the text.
  QyDbLine loose(QyGePoint3d(0, 0, 0), QyGePoint3d(1, 0, 0));
  EXPECT_STREQ(KplDbgUtils::objToHandleStr(&loose, text), _T("0"));
  text = _T("kept");
  // On failure the return value and the argument part ways: the first is empty while the second
  // keeps its old content. A caller who reads only the argument would see a stale handle.
  EXPECT_STREQ(KplDbgUtils::objIdToHandleStr(QyDbObjectId(), text), _T(""));
  EXPECT_EQ(text, CString(_T("kept")));
}

TEST_F(Utils, AddingToTheCurrentSpace) {
  EXPECT_EQ(KplDbgUtils::addToCurrentSpace(nullptr), Qycore::eInvalidInput);
  // Made with new because the database takes over a line that is added. The line further down may
  // live on the stack, since its add must fail and it stays with the test.
  auto* line = new QyDbLine(QyGePoint3d(0, 0, 0), QyGePoint3d(5, 0, 0));
  ASSERT_EQ(KplDbgUtils::addToCurrentSpaceAndClose(line), Qycore::eOk);
  QyDbObjectPointer<QyDbEntity> entity(line->objectId(), QyDb::kForRead);
  ASSERT_EQ(entity.openStatus(), Qycore::eOk);
  EXPECT_EQ(entity->ownerId(), db->modelSpace());
  // Without any database nothing is added.
  const KvScopedService<KvActiveDocument> noDocument(nullptr);
  QyDbLine other(QyGePoint3d(0, 0, 0), QyGePoint3d(1, 0, 0));
  EXPECT_EQ(KplDbgUtils::addToCurrentSpace(&other), Qycore::eInvalidInput);
  // A refused entity must not have been given an id on the way.
  EXPECT_TRUE(other.objectId().isNull());
}

// The width passed in, and the xScale() expected in the record.
struct WidthCase {
  double given;
  double stored;
};

class TextStyleWidths : public Utils, public ::testing::WithParamInterface<WidthCase> {};

// The cases bracket the limit: 0.05 is stored as 1 while 0.1 is kept, so it lies above 0.05 and no
// higher than 0.1. There is no matching limit at 2.5.
TEST_P(TextStyleWidths, NarrowWidthsBecomeOne) {
  const QyDbObjectId id =
      KplDbgUtils::addTrueTypeTextStyle(_T("Labels"), _T("Arial"), GetParam().given);
  QyDbObjectPointer<QyDbTextStyleTableRecord> style(id, QyDb::kForRead);
  ASSERT_EQ(style.openStatus(), Qycore::eOk);
  EXPECT_DOUBLE_EQ(style->xScale(), GetParam().stored);
}

INSTANTIATE_TEST_SUITE_P(Widths, TextStyleWidths,
                         ::testing::Values(WidthCase{0.05, 1.0}, WidthCase{0.1, 0.1},
                                           WidthCase{0.0, 1.0}, WidthCase{2.5, 2.5}));

TEST_F(Utils, ExistingRecordsComeBackUnchanged) {
  const QyDbObjectId style = KplDbgUtils::addTrueTypeTextStyle(_T("Labels"), _T("Arial"), 0.7);
  ASSERT_FALSE(style.isNull());
  // Asks for another font and another width, and names the database instead of leaving it to the
  // default. The record of that name wins, so the width read below is still 0.7 and not 3.
  EXPECT_EQ(KplDbgUtils::addTrueTypeTextStyle(_T("Labels"), _T("Courier"), 3.0, db.get()), style);
  {
    QyDbObjectPointer<QyDbTextStyleTableRecord> record(style, QyDb::kForRead);
    EXPECT_DOUBLE_EQ(record->xScale(), 0.7);
  }
  EXPECT_TRUE(KplDbgUtils::addTrueTypeTextStyle(_T(""), _T("Arial")).isNull());
  EXPECT_TRUE(KplDbgUtils::addTrueTypeTextStyle(_T("X"), nullptr).isNull());
  EXPECT_TRUE(KplDbgUtils::addTextStyle(_T("X"), _T("txt.shx"), _T("")).isNull());

  QyCmColor red;
  red.setColorIndex(1);
  // The null id in second place does not prevent the layer from being made.
  const QyDbObjectId layer = KplDbgUtils::addLayer(_T("WALLS"), QyDbObjectId(), &red);
  ASSERT_FALSE(layer.isNull());
  {
    QyDbObjectPointer<QyDbLayerTableRecord> record(layer, QyDb::kForRead);
    EXPECT_EQ(record->color().colorIndex(), 1);
    EXPECT_FALSE(record->isLocked());
  }
  QyCmColor blue;
  blue.setColorIndex(5);
  // The layer exists, so blue is ignored and the colour index read below is still 1, not 5. A
  // caller who wants to change a layer has to open its record.
  EXPECT_EQ(KplDbgUtils::addLayer(_T("WALLS"), QyDbObjectId(), &blue), layer);
  {
    QyDbObjectPointer<QyDbLayerTableRecord> record(layer, QyDb::kForRead);
    EXPECT_EQ(record->color().colorIndex(), 1);
  }
  EXPECT_TRUE(KplDbgUtils::addLayer(_T("")).isNull());
  EXPECT_EQ(KplDbgUtils::getSymbolTableRecordName(layer), CString(_T("WALLS")));
}

// A name such as *U7 is withheld unless the second argument asks for it. An id that does not open
// gives an empty name even then.
TEST_F(Utils, RecordNamesAndLockedLayers) {
  const QyDbObjectId anonymous = AddBlock(_T("*U7"));
  EXPECT_EQ(KplDbgUtils::getSymbolTableRecordName(anonymous), CString());
  EXPECT_EQ(KplDbgUtils::getSymbolTableRecordName(anonymous, true), CString(_T("*U7")));
  EXPECT_EQ(KplDbgUtils::getSymbolTableRecordName(QyDbObjectId(), true), CString());

  const QyDbObjectId locked = AddLayer(_T("LOCKED"));
  {
    QyDbObjectPointer<QyDbLayerTableRecord> record(locked, QyDb::kForWrite);
    // The record closes at the end of this block, which puts the lock in place before the layer is
    // used and read below.
    record->setIsLocked(true);
  }
  const QyDbObjectId onLocked = AddLine(0, 0, 1, 0, _T("LOCKED"));
  const QyDbObjectId free = AddLine(0, 0, 1, 0);
  EXPECT_TRUE(KplDbgUtils::isOnLockedLayer(onLocked));
  EXPECT_FALSE(KplDbgUtils::isOnLockedLayer(free));
  // An id that does not open counts as locked, so code that leaves locked entities alone leaves
  // this one alone too.
  EXPECT_TRUE(KplDbgUtils::isOnLockedLayer(QyDbObjectId()));
}

TEST_F(Utils, TheBlockBaseMovesToTheMiddleOfItsEntities) {
  const QyDbObjectId block = AddBlock(_T("PART"));
  // An empty block has no extents to take the middle of.
  EXPECT_FALSE(KplDbgUtils::compteBlkOriginPointToCenter(block));
  // Together the two lines span x from -4 to 10 and y from 1 to 5, so the middle is (3, 3). In z
  // they reach from 0 to 3, but the base point gets 0 and not 1.5.
  Add(new QyDbLine(QyGePoint3d(2, 1, 0), QyGePoint3d(10, 5, 3)), _T(""), 256, block);
  const QyDbObjectId line =
      Add(new QyDbLine(QyGePoint3d(-4, 1, 0), QyGePoint3d(0, 2, 0)), _T(""), 256, block);
  EXPECT_TRUE(KplDbgUtils::compteBlkOriginPointToCenter(block));
  QyDbObjectPointer<QyDbBlockTableRecord> record(block, QyDb::kForRead);
  EXPECT_EQ(record->origin(), QyGePoint3d(3, 3, 0));
  // The entities stay where they were.
  QyDbObjectPointer<QyDbLine> first(line, QyDb::kForRead);
  // Only the origin of the record changes. Since the coordinates stay, a reference to the block
  // would show its content shifted against the insertion point.
  EXPECT_EQ(first->startPoint(), QyGePoint3d(-4, 1, 0));
  EXPECT_FALSE(KplDbgUtils::compteBlkOriginPointToCenter(QyDbObjectId()));
}

TEST_F(Utils, PointsConvertInPlaceThroughTheUserSystem) {
  // The rotation stands on the right and so applies first. (1, 0, 0) turns to (0, 1, 0) and then
  // moves to (10, 21, 0); with the factors swapped it would end elsewhere.
  db->imp()->setUcsMatrix(QyGeMatrix3d::translation(QyGeVector3d(10, 20, 0)) *
                          QyGeMatrix3d::rotation(std::numbers::pi / 2, QyGeVector3d::kZAxis));
  double point[3] = {1, 0, 0};
  KplDbgUtils::ucsToWcs(point);
  // A tolerance is needed because the cosine of pi / 2 is not exactly 0 in floating point.
  EXPECT_NEAR(point[0], 10, 1e-12);
  EXPECT_NEAR(point[1], 21, 1e-12);
  KplDbgUtils::wcsToUcs(point, db.get());
  EXPECT_NEAR(point[0], 1, 1e-12);
  EXPECT_NEAR(point[1], 0, 1e-12);
  QyArray<QyGePoint3d> points;
  points.append(QyGePoint3d(0, 0, 0));
  points.append(QyGePoint3d(0, 2, 5));
  KplDbgUtils::ucsToWcs(points);
  EXPECT_TRUE(points[0].isEqualTo(QyGePoint3d(10, 20, 0)));
  // (0, 2, 5) turns to (-2, 0, 5) and moves to (8, 20, 5). The z value passes through, as the
  // system turns about the z axis and is not raised.
  EXPECT_TRUE(points[1].isEqualTo(QyGePoint3d(8, 20, 5)));
  KplDbgUtils::wcsToUcs(points);
  EXPECT_TRUE(points[1].isEqualTo(QyGePoint3d(0, 2, 5)));
  // Without any database the points stay.
  const KvScopedService<KvActiveDocument> noDocument(nullptr);
  KplDbgUtils::ucsToWcs(points);
  EXPECT_TRUE(points[1].isEqualTo(QyGePoint3d(0, 2, 5)));
}

TEST_F(Utils, SystemVariablesByType) {
  // A 16-bit value comes back sign-extended.
  resbuf small{};
  small.restype = KvRb::kShort;
  small.resval.rint = -5;
  {
    // Held for this block only, so the read of NOSUCHVARIABLE at the end runs without it.
    KvDabebaseSystemVariableAutoCreateSysVar create(&db->imp()->SysVar());
    ASSERT_TRUE(db->imp()->SysVar().SetSysVar(_T("KVSHORTVALUE"), &small, false));
  }
  int32_t integer = 0;
  EXPECT_EQ(KplDbgUtils::getSysVar(_T("KVSHORTVALUE"), integer), Qycore::eOk);
  EXPECT_EQ(integer, -5);
  // -70000 does not fit into 16 bits, so the value can only come back intact if it is stored as a
  // 32-bit one. The type is spelt out to pick the integer overload.
  EXPECT_EQ(KplDbgUtils::setSysVar(_T("USERI2"), int32_t{-70000}), Qycore::eOk);
  EXPECT_EQ(KplDbgUtils::getSysVar(_T("USERI2"), integer, db.get()), Qycore::eOk);
  EXPECT_EQ(integer, -70000);

  double real = 0;
  EXPECT_EQ(KplDbgUtils::setSysVar(_T("USERR1"), 2.5), Qycore::eOk);
  EXPECT_EQ(KplDbgUtils::getSysVar(_T("USERR1"), real), Qycore::eOk);
  EXPECT_DOUBLE_EQ(real, 2.5);

  CString text;
  EXPECT_EQ(KplDbgUtils::setSysVar(_T("USERS1"), _T("note")), Qycore::eOk);
  EXPECT_EQ(KplDbgUtils::getSysVar(_T("USERS1"), text), Qycore::eOk);
  EXPECT_EQ(text, CString(_T("note")));

  QyGePoint3d base;
  EXPECT_EQ(KplDbgUtils::setSysVar(_T("INSBASE"), QyGePoint3d(1, 2, 3)), Qycore::eOk);
  EXPECT_EQ(KplDbgUtils::getSysVar(_T("INSBASE"), base), Qycore::eOk);
  EXPECT_EQ(base, QyGePoint3d(1, 2, 3));
  QyGePoint2d flat;
  // The same variable read through the overload for plane points: (1, 2, 3) becomes (1, 2) and the
  // call still succeeds.
  EXPECT_EQ(KplDbgUtils::getSysVar(_T("INSBASE"), flat), Qycore::eOk);
  EXPECT_EQ(flat, QyGePoint2d(1, 2));

  EXPECT_EQ(KplDbgUtils::getSysVar(_T("NOSUCHVARIABLE"), integer), Qycore::eInvalidInput);
  // The variable exists but holds a number, so the text is refused. The error is the same as for
  // an unknown name and does not tell the two apart.
  EXPECT_EQ(KplDbgUtils::setSysVar(_T("LTSCALE"), _T("text")), Qycore::eInvalidInput);
}

// Checks the three helpers against each other and not against fixed names: every listed name must
// lead to a layout, and the current one must be in the list.
TEST_F(Utils, Layouts) {
  std::list<CString> names;
  KplDbgUtils::GetAllLayoutName(names);
  ASSERT_FALSE(names.empty());
  for (const CString& name : names) {
    const QyDbObjectId id = KplDbgUtils::getLayoutId(db.get(), name);
    EXPECT_FALSE(id.isNull()) << CStringA(name).GetString();
  }
  EXPECT_NE(std::find(names.begin(), names.end(), KplDbgUtils::GetCurrentLayout()), names.end());
  EXPECT_TRUE(KplDbgUtils::getLayoutId(db.get(), _T("NoSuchLayout")).isNull());
}

#ifndef KV_SERVER_FAMILY
TEST_F(Utils, ImageDefinitionsLiveInTheImageDictionary) {
  // No name is given, so the entry is named after the file, without its folder and its last
  // extension. Only the last dot counts: site.v2.png becomes site.v2.
  const QyDbObjectId plan = KplDbgUtils::addImageDefine(_T("/maps/site.v2.png"));
  ASSERT_FALSE(plan.isNull());
  {
    QyDbObjectPointer<QyDbDictionary> named(db->namedObjectsDictionaryId(), QyDb::kForRead);
    QyDbObjectId images;
    // The dictionary was not set up by the test, so finding it shows that the call sees to it.
    ASSERT_EQ(named->getAt(_T("ACAD_IMAGE_DICT"), images), Qycore::eOk);
    QyDbObjectPointer<QyDbDictionary> dictionary(images, QyDb::kForRead);
    QyDbObjectId entry;
    EXPECT_EQ(dictionary->getAt(_T("site.v2"), entry), Qycore::eOk);
    EXPECT_EQ(entry, plan);
  }
  // The same name keeps its own file.
  EXPECT_EQ(KplDbgUtils::addImageDefine(_T("/other/file.jpg"), _T("site.v2")), plan);
  QyDbObjectPointer<QyDbRasterImageDef> definition(plan, QyDb::kForRead);
  // The second call named another file and got this definition back, so its path was dropped
  // without an error.
  EXPECT_STREQ(definition->sourceFileName(), _T("/maps/site.v2.png"));
}

// Line a ends up in two groups, b only in DOORS and c only in the unnamed one. The deletions at
// the end rely on this spread.
TEST_F(Utils, Groups) {
  const QyDbObjectId a = AddLine(0, 0, 1, 0), b = AddLine(0, 1, 1, 1), c = AddLine(0, 2, 1, 2);
  QyDbObjectIdArray first;
  first.append(a);
  QyDbObjectId doors;
  EXPECT_EQ(KplDbgUtils::createGroup(_T("DOORS"), db.get(), first, &doors), Qycore::eOk);
  ASSERT_FALSE(doors.isNull());
  QyDbObjectIdArray more;
  more.append(b);
  QyDbObjectId again;
  // A name in use is no error: the new entities join the group that exists, and its id is
  // returned.
  EXPECT_EQ(KplDbgUtils::createGroup(_T("DOORS"), db.get(), more, &again), Qycore::eOk);
  EXPECT_EQ(again, doors);
  {
    QyDbObjectPointer<QyDbGroup> group(doors, QyDb::kForRead);
    EXPECT_TRUE(group->has(a));
    EXPECT_TRUE(group->has(b));
  }
  QyDbObjectIdArray withA;
  withA.append(a);
  withA.append(c);
  QyDbObjectId unnamed;
  // The group without a name does not join an earlier one, and a may be in it although DOORS holds
  // a already.
  EXPECT_EQ(KplDbgUtils::createGroup(_T(""), db.get(), withA, &unnamed), Qycore::eOk);
  EXPECT_NE(unnamed, doors);
  EXPECT_EQ(KplDbgUtils::getGroup(_T("DOORS"), db.get()), doors);
  EXPECT_TRUE(KplDbgUtils::getGroup(_T("NONE"), db.get()).isNull());
  QyDbObjectIdArray all;
  KplDbgUtils::getAllGroupName(all, db.get());
  EXPECT_EQ(all.length(), 2);
  QyDbObjectIdArray holding;
  EXPECT_TRUE(KplDbgUtils::getGroupForEntity(a, holding));
  EXPECT_EQ(holding.length(), 2);

  // Only the first group holding the entity goes: the unnamed one comes first ("*A1").
  EXPECT_EQ(KplDbgUtils::deleteGroupEx(a), Qycore::eOk);
  // Emptied by hand, so that the count below can only come from the next call and not from ids
  // left over from the last one.
  all.setLogicalLength(0);
  KplDbgUtils::getAllGroupName(all, db.get());
  EXPECT_EQ(all.length(), 1);
  EXPECT_EQ(KplDbgUtils::getGroup(_T("DOORS"), db.get()), doors);
  holding.setLogicalLength(0);
  // c was in the deleted group only, so no group holds it now. a would still be found through
  // DOORS.
  EXPECT_FALSE(KplDbgUtils::getGroupForEntity(c, holding));
  EXPECT_EQ(KplDbgUtils::deleteGroupEx(c), Qycore::eInvalidInput);
  EXPECT_EQ(KplDbgUtils::deleteGroup(_T("NONE"), db.get()), Qycore::eNotApplicable);
  EXPECT_EQ(KplDbgUtils::deleteGroup(_T(""), db.get()), Qycore::eNotApplicable);
  // A missing database gives the same answer as a group that is not found, not eInvalidInput.
  EXPECT_EQ(KplDbgUtils::createGroup(_T("X"), nullptr, first), Qycore::eNotApplicable);
}

// Two points enclose no area and give a null id. Three are enough, and the first is repeated at
// the end, so 3 points become 4 vertices.
TEST_F(Utils, AWipeoutClosesItsPolygon) {
  QyArray<QyGePoint3d> points;
  points.append(QyGePoint3d(0, 0, 0));
  points.append(QyGePoint3d(4, 0, 0));
  EXPECT_TRUE(KplDbgUtils::createWipeout(points).isNull());
  points.append(QyGePoint3d(4, 3, 0));
  const QyDbObjectId id = KplDbgUtils::createWipeout(points);
  ASSERT_FALSE(id.isNull());
  QyDbObjectPointer<QyDbWipeout> wipeout(id, QyDb::kForRead);
  ASSERT_EQ(wipeout.openStatus(), Qycore::eOk);
  const QyArray<QyGePoint3d>& vertices = wipeout->getVertices();
  ASSERT_EQ(vertices.length(), 4);
  EXPECT_EQ(vertices[3], QyGePoint3d(0, 0, 0));
  // The clip boundary is closed in the same way as the vertices.
  EXPECT_EQ(wipeout->clipBoundary().length(), 4);
  EXPECT_EQ(wipeout->ownerId(), db->modelSpace());
}
#endif

#ifndef KV_SERVER_FAMILY
// Picking on the selection fixture's document: drawing (x, y) is view pixel
// (x / 10, 80 - y / 10); the pick box is 10 pixels, 100 drawing units.
class UtilsPick : public SelectionDocumentTest {
 protected:
  // The base goes first, since it makes the document whose view and command windows the injector
  // is built on.
  void SetUp() override {
    SelectionDocumentTest::SetUp();
    doc->SetCursorRectWidth(10.0f);
    input = std::make_unique<InputInjector>(doc->GetViewWindow(), doc->GetCmdFace()->GetWindow());
  }
  void TearDown() override {
    // Undone in the opposite order: the injector works on the document's windows and so goes
    // before the base takes the document down. The precise selection is a program-wide setting
    // that one of the cases turns on.
    input.reset();
    Kv::SetPreciseSelection(false);
    SelectionDocumentTest::TearDown();
  }
  void SetDrawOrder(const QyDbObjectId& id, int32_t order) {
    // The entity closes when the function returns, so the new order is in the database before the
    // next pick.
    QyDbObjectPointer<QyDbEntity> entity(id, QyDb::kForWrite);
    entity->setDrawOrder(order);
  }
  std::unique_ptr<InputInjector> input;
};

TEST_F(UtilsPick, TheNearestPickWinsUnlessAnotherNearlyAsNearIsDrawnOnTop) {
  // The click at pixel (50, 40) is the drawing point (500, 400). It lies on this line and 20 units
  // below the other one, which is still well inside the pick box.
  const QyDbObjectId near = AddLine(400, 400, 600, 400);
  const QyDbObjectId close = AddLine(400, 420, 600, 420);
  SetDrawOrder(near, 1);
  SetDrawOrder(close, 1);
  Regen();
  QyDbObjectId id;
  QyGePoint3d point;
  // Equal draw orders: the nearer one.
  input->LClick(50, 80 - 40);
  EXPECT_EQ(KplDbgUtils::selectEnt(_T("\nPick:"), nullptr, id, point), 5100);
  EXPECT_EQ(id, near);
  EXPECT_NEAR(point.x, 500, 1e-9);
  EXPECT_NEAR(point.y, 400, 1e-9);
  // Within five pick sizes the one drawn on top.
  SetDrawOrder(close, 9);
  input->LClick(50, 80 - 40);
  EXPECT_EQ(KplDbgUtils::selectEnt(nullptr, nullptr, id, point), 5100);
  EXPECT_EQ(id, close);
  // The filter leaves only one to choose.
  FilterList layerZero{{8, _T("0")}};
  input->LClick(50, 80 - 40);
  EXPECT_EQ(KplDbgUtils::selectEnt(nullptr, layerZero.head, id, point), 5100);
  EXPECT_EQ(id, close);
}

TEST_F(UtilsPick, EmptySpaceACancelAndNoDocument) {
  AddLine(100, 100, 200, 100);
  Regen();
  QyDbObjectId id;
  QyGePoint3d point;
  Kv::SetPreciseSelection(true);
  input->LClick(80, 80 - 70);
  // Pixel (80, 10) is the point (800, 700), far from the only line. The miss has its own answer
  // and still reports the point, while the id stays null.
  EXPECT_EQ(KplDbgUtils::selectEnt(nullptr, nullptr, id, point), 5101);
  EXPECT_TRUE(id.isNull());
  EXPECT_NEAR(point.x, 800, 1e-9);
  input->Esc();
  EXPECT_EQ(KplDbgUtils::selectEnt(nullptr, nullptr, id, point), -5002);
  // Takes the active document away for one call, to tell this answer from that of the cancel. It
  // is set again at once, before the fixture ends.
  Kv::SetActiveDoc(nullptr);
  EXPECT_EQ(KplDbgUtils::selectEnt(nullptr, nullptr, id, point), -5001);
  Kv::SetActiveDoc(doc);
}

struct ToleranceCase {
  const char* name;
  // In drawing units. A negative value asks for the default of 0.6 pick sizes, which is 60 units
  // here and finds the lines at 10 and 50 but not the one at 70.
  double tolerance;
  size_t found;  // of the lines 10, 50 and 70 units above the point
};

class UtilsFind : public SelectionDocumentTest,
                  public ::testing::WithParamInterface<ToleranceCase> {};

TEST_P(UtilsFind, EntitiesAtAPoint) {
  doc->SetCursorRectWidth(10.0f);  // 0.6 pick sizes: 60 drawing units
  AddLine(400, 410, 600, 410);
  AddLine(400, 450, 600, 450);
  AddLine(400, 470, 600, 470);
  Regen();
  QyArray<QyDbObjectId> ids;
  // A leftover entry put in on purpose. The list must be emptied even when nothing is found, or
  // the case Nothing would end with a length of 1.
  ids.append(QyDbObjectId());
  const bool any =
      KplDbgUtils::findEntAtPoint(QyGePoint3d(500, 400, 0), nullptr, ids, GetParam().tolerance);
  EXPECT_EQ(any, GetParam().found != 0);
  EXPECT_EQ(static_cast<size_t>(ids.length()), GetParam().found);
}

// The given distances fall between those of the lines: 5 lies below all three, 20 takes in the
// first and 80 takes in all. The names become part of the test names, so they must be unique and
// hold no spaces.
INSTANTIATE_TEST_SUITE_P(Tolerances, UtilsFind,
                         ::testing::Values(ToleranceCase{"PickSizes", -1.0, 2},
                                           ToleranceCase{"Given", 20.0, 1},
                                           ToleranceCase{"Nothing", 5.0, 0},
                                           ToleranceCase{"Wide", 80.0, 3}),
                         [](const auto& info) { return std::string(info.param.name); });
#endif

}  // namespace
