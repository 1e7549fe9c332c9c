// The class tree: registration, look-up by name and number, type tests, protocol extensions
// and the removal of subtrees, over the built-in classes and a small hierarchy of test classes.
#include <gtest/gtest.h>

#include <memory>

#include "cadapi/global/tests/ArxTestClasses.h"
#include "cadapi/global/KvInitArx.h"
#include "cadapi/runtime/KvRxGlobal.h"
#include "kernel/core/KvKernel.h"

namespace {

// The built-in classes registered at start-up: number, class, parent, whether it can be made.
struct BuiltInRow {
  // The expected GetFileId(), and the key for the look-up by number. The rows are not in number
  // order. 90 has no row in either family, and the built-in classes' case relies on that for a
  // look-up that must fail.
  short number;
  const TCHAR* name;
  // Checked as the name of the direct parent only, so each row proves one link. The rows for the
  // parents prove the rest of the chain up to QyRxObject.
  const TCHAR* parent;
  // False means that create() must return null for the class, not that the class is missing: its
  // descriptor is still found by number and by name.
  bool creatable;
  // This member and those after it have defaults, so a row may stop after four values. A row that
  // needs a later member must spell out the ones before it: QyDbLayerTableRecord gives true and 2
  // again only to reach upgrade.
  bool setModify = true;
  // 1 for classes whose drawing is rebuilt on every regeneration, 3 for images.
  int regenType = 2;
  // Objects filed by older versions are brought up to date when opened for write.
  bool upgrade = false;
};

// The two families do not agree on every number. 20 is QyDbDwgFilerImplement with KV_SERVER_FAMILY
// and QyDbDwgCopyFiler without it, while 23 is the same class under another parent. A row added or
// renumbered therefore has to go into the right branch, or into both.
const BuiltInRow kBuiltIn[] = {
    {18, _T("QyDbObjectReactor"), _T("QyRxObject"), false},
    {19, _T("QyDbDwgFiler"), _T("QyRxObject"), false},
#ifdef KV_SERVER_FAMILY
    // The server's road filers derive from its concrete chain filer.
    {20, _T("QyDbDwgFilerImplement"), _T("QyDbDwgFiler"), false},
    {21, _T("QyDbDwgCopyFiler"), _T("QyDbDwgFilerImplement"), false},
    {22, _T("QyDbUndoFiler"), _T("QyDbDwgFilerImplement"), false},
    {23, _T("KvFileRelpaceIdFilter"), _T("QyDbDwgFilerImplement"), false},
#else
    {20, _T("QyDbDwgCopyFiler"), _T("QyDbDwgFiler"), false},
    {21, _T("QyDbDeepCloneFiler"), _T("QyDbDwgFiler"), false},
    {22, _T("QyDbUndoFiler"), _T("QyDbDwgFiler"), false},
    {23, _T("KvFileRelpaceIdFilter"), _T("QyDbDwgFiler"), false},
#endif
    {24, _T("QyGiDrawable"), _T("QyRxObject"), true},
    {25, _T("QyDbObject"), _T("QyGiDrawable"), false},
    {26, _T("QyDbSymbolTable"), _T("QyDbObject"), false},
    {1, _T("QyDbBlockTable"), _T("QyDbSymbolTable"), true},
    {2, _T("QyDbLayerTable"), _T("QyDbSymbolTable"), true},
    {3, _T("QyDbLinetypeTable"), _T("QyDbSymbolTable"), true},
    {4, _T("QyDbTextStyleTable"), _T("QyDbSymbolTable"), true},
    {5, _T("QyDbAbstractViewTable"), _T("QyDbSymbolTable"), true},
    {6, _T("QyDbViewportTable"), _T("QyDbAbstractViewTable"), true},
    {7, _T("QyDbRegAppTable"), _T("QyDbSymbolTable"), true},
    {8, _T("QyDbDimStyleTable"), _T("QyDbSymbolTable"), true},
    {9, _T("QyDbBlockTableRecord"), _T("QyDbSymbolTableRecord"), true},
    {10, _T("QyDbLayerTableRecord"), _T("QyDbSymbolTableRecord"), true, true, 2, true},
    {11, _T("QyDbLinetypeTableRecord"), _T("QyDbSymbolTableRecord"), true},
    {12, _T("QyDbTextStyleTableRecord"), _T("QyDbSymbolTableRecord"), true},
    {13, _T("QyDbAbstractViewTableRecord"), _T("QyDbSymbolTableRecord"), true},
    {14, _T("QyDbViewportTableRecord"), _T("QyDbAbstractViewTableRecord"), true, false},
    {15, _T("QyDbRegAppTableRecord"), _T("QyDbSymbolTableRecord"), true},
    {16, _T("QyDbDimStyleTableRecord"), _T("QyDbSymbolTableRecord"), true, true, 2, true},
    {17, _T("QyDbDictionary"), _T("QyDbObject"), true},
    {27, _T("QyDbDictionaryIterator"), _T("QyRxObject"), false},
    {28, _T("QyDbDictionaryIteratorImp"), _T("QyDbDictionaryIterator"), false},
    {29, _T("QyDbXrecord"), _T("QyDbObject"), true},
    {30, _T("QyDbRasterImageDef"), _T("QyDbObject"), true},
    {31, _T("QyDbEntity"), _T("QyDbObject"), true},
    {32, _T("QyDbCurve"), _T("QyDbEntity"), true},
    {33, _T("QyDbLine"), _T("QyDbCurve"), true, true, 1},
    {34, _T("QyDbCircle"), _T("QyDbCurve"), true, true, 1},
    {35, _T("QyDbArc"), _T("QyDbCurve"), true, true, 1},
    {36, _T("QyDbPolyline"), _T("QyDbCurve"), true, true, 1, true},
    {37, _T("QyDbEllipse"), _T("QyDbCurve"), true, true, 1},
    {38, _T("QyDbSpline"), _T("QyDbCurve"), true, true, 1},
    {40, _T("QyDbText"), _T("QyDbEntity"), true, true, 1},
    {41, _T("QyDbAttribute"), _T("QyDbText"), true, true, 1, true},
    {42, _T("QyDbAttributeDefinition"), _T("QyDbText"), true, true, 1},
    {43, _T("QyDbProxyEntity"), _T("QyDbEntity"), true},
    {46, _T("QyDbBlockReference"), _T("QyDbEntity"), true},
    {47, _T("QyDbHatch"), _T("QyDbEntity"), true, true, 1, true},
    {48, _T("QyDbSolid"), _T("QyDbEntity"), true, true, 1},
    {49, _T("QyDbTrace"), _T("QyDbEntity"), true, true, 1},
    {50, _T("QyDbMText"), _T("QyDbEntity"), true, true, 1},
    {51, _T("QyDbDimension"), _T("QyDbEntity"), true},
    {52, _T("QyDbRotatedDimension"), _T("QyDbDimension"), true},
    {53, _T("QyDbAlignedDimension"), _T("QyDbDimension"), true},
    {54, _T("QyDb3PointAngularDimension"), _T("QyDbDimension"), true},
    {55, _T("QyDb2LineAngularDimension"), _T("QyDbDimension"), true},
    {56, _T("QyDbDiametricDimension"), _T("QyDbDimension"), true},
    {57, _T("QyDbOrdinateDimension"), _T("QyDbDimension"), true},
    {58, _T("QyDbRadialDimension"), _T("QyDbDimension"), true},
    {59, _T("QyDbRadialDimensionLarge"), _T("QyDbDimension"), true},
    {60, _T("QyDbArcDimension"), _T("QyDbDimension"), true},
    {61, _T("QyDbPoint"), _T("QyDbEntity"), true, true, 1},
#ifndef KV_SERVER_FAMILY
    {44, _T("QyDbImage"), _T("QyDbEntity"), true, true, 3},
    {45, _T("QyDbRasterImage"), _T("QyDbImage"), true, true, 3},
#else
    {45, _T("QyDbRasterImage"), _T("QyDbEntity"), true, true, 3},
#endif
#ifndef KV_SERVER_FAMILY
    {39, _T("QyDbXline"), _T("QyDbCurve"), true, true, 1},
    {101, _T("QyDbRay"), _T("QyDbCurve"), true},
#endif
    {62, _T("QyDbViewport"), _T("QyDbEntity"), true, true, 2, true},
    {63, _T("QyDbLayoutBackground"), _T("QyDbEntity"), true},
    {64, _T("QyDbCustomBackground"), _T("QyDbEntity"), true, false},
    {65, _T("QyDbJigLargeNumbersEntity"), _T("QyDbEntity"), true},
    {66, _T("QyDbMline"), _T("QyDbEntity"), true, true, 1},
    {67, _T("QyDbDatabase"), _T("QyRxObject"), false},
    {68, _T("QyDbHostApplicationServices"), _T("QyRxObject"), false},
    {77, _T("QyGiGeometry"), _T("QyRxObject"), false},
    {78, _T("QyGiWorldGeometry"), _T("QyGiGeometry"), false},
    {79, _T("QyGiWorldGeometryImp"), _T("QyGiWorldGeometry"), false},
    {80, _T("QyGiWorldGeometryImpWithEcs"), _T("QyGiWorldGeometryImp"), false},
    {81, _T("QyGiCommonDraw"), _T("QyRxObject"), false},
    {82, _T("QyGiWorldDraw"), _T("QyGiCommonDraw"), false},
    {83, _T("QyGiWorldDrawImp"), _T("QyGiWorldDraw"), false},
    {84, _T("QyGiSubEntityTraits"), _T("QyRxObject"), false},
    {85, _T("QyGiTextStyle"), _T("QyRxObject"), false},
    {86, _T("QyDbPlotSettings"), _T("QyDbObject"), true},
    {87, _T("QyDbLayout"), _T("QyDbPlotSettings"), true},
#ifndef KV_SERVER_FAMILY
    {88, _T("QyDbGroup"), _T("QyDbObject"), true},
    {89, _T("QyDbMlineStyle"), _T("QyDbObject"), true},
    {91, _T("QyDbOle2Frame"), _T("QyDbEntity"), true},
    {98, _T("QyDbWipeout"), _T("QyDbRasterImage"), true},
#endif
    {69, _T("QyRxDictionary"), _T("QyRxObject"), true},
    {70, _T("QyEdCommand"), _T("QyRxObject"), true},
    {71, _T("QyEdCommandStack"), _T("QyRxObject"), true},
    {72, _T("QyRxDynamicLinker"), _T("QyRxObject"), false},
    {73, _T("QyRxDynamicLinkerImp"), _T("QyRxDynamicLinker"), true},
    {74, _T("QyRxDLinkerReactor"), _T("QyRxObject"), false},
    {75, _T("QyApDocument"), _T("QyRxObject"), false},
    {76, _T("QyApDocumentImp"), _T("QyApDocument"), false},
    {92, _T("QyRxEventReactor"), _T("QyRxObject"), false},
    {93, _T("QyEditorReactor"), _T("QyRxEventReactor"), false},
    {94, _T("QyRxEvent"), _T("QyRxObject"), false},
    {95, _T("QyEditor"), _T("QyRxEvent"), false},
    {96, _T("QyEditorImp"), _T("QyEditor"), true},
    {97, _T("QyDbSysVarUndoObject"), _T("QyDbObject"), true, false},
    {99, _T("QyDbFilter"), _T("QyDbObject"), false},
    {100, _T("QyDbSpatialFilter"), _T("QyDbFilter"), true},
    {102, _T("QyDbViewTableRecord"), _T("QyDbAbstractViewTableRecord"), true, false},
#ifndef KV_SERVER_FAMILY
    {103, _T("QyDbShape"), _T("QyDbEntity"), true, true, 1},
#else
    // The render material is the server family's only.
    {105, _T("QyDbMaterial"), _T("QyDbObject"), true},
#endif
};

// Takes each row through both look-ups and compares the descriptor with the row. What is the same
// for all built-in classes is written into the checks as a constant, and what differs is a column
// of the table.
TEST_F(ArxClassTree, BuiltInClassesCarryTheirNumbersParentsAndDefaults) {
  for (const BuiltInRow& row : kBuiltIn) {
    // All rows run through the same checks, so a failure message needs the number to tell which
    // class it is about.
    SCOPED_TRACE(row.number);
    const QyRxClass* byNumber = Kv::ClassDictionaryAt(row.number);
    // An ASSERT, because the checks below dereference the pointer. The first number that is not
    // found ends the case, and the later rows are not looked at.
    ASSERT_NE(byNumber, nullptr);
    // Compares pointers, not contents: the look-ups by name and by number must lead to one and the
    // same descriptor.
    EXPECT_EQ(Kv::ClassDictionaryAt(CString(row.name)), byNumber);
    EXPECT_EQ(CString(byNumber->name()), CString(row.name));
    ASSERT_NE(byNumber->GetParent(), nullptr);
    // Goes through the parent's own name, so the row needs no pointer. For 45 this is QyDbImage,
    // or QyDbEntity in the server family.
    EXPECT_EQ(CString(byNumber->GetParent()->name()), CString(row.parent));
    EXPECT_EQ(byNumber->GetFileId(), row.number);
    EXPECT_TRUE(byNumber->IsSystemEntity());
    EXPECT_EQ(byNumber->IsSetModifyFlag(), row.setModify);
    // These three values have no column since every built-in class carries the same ones. A class
    // registered with another value would need a new member in BuiltInRow.
    EXPECT_EQ(byNumber->FileVar(), 500);
    EXPECT_EQ(byNumber->Var(), 201);
    EXPECT_EQ(byNumber->ProxyFlags(), 3071);
    EXPECT_EQ(byNumber->getDynmainRegenType(), row.regenType);
    EXPECT_EQ(byNumber->isUpgrade(), row.upgrade);
    // create() is not const while the pointer from the look-up is, hence the cast. The caller owns
    // the new object, and the unique_ptr deletes it at the end of each round.
    std::unique_ptr<QyRxObject> made(const_cast<QyRxClass*>(byNumber)->create());
    EXPECT_EQ(made != nullptr, row.creatable);
    if (made) {
      // The object must report the very descriptor that made it. A class registered with a
      // neighbour's creator function would pass the null check above and fail here.
      EXPECT_EQ(made->isA(), byNumber);
    }
  }
  // SetUp registered four test classes with -2, yet the look-up finds none of them: -2 is what a
  // class without a number of its own carries, not a key.
  EXPECT_EQ(Kv::ClassDictionaryAt(static_cast<short>(-2)), nullptr);
  // A gap inside the used range, since 89 and 91 exist outside the server family, so the look-up
  // has to cope with holes and not just with an upper bound.
  EXPECT_EQ(Kv::ClassDictionaryAt(static_cast<short>(90)), nullptr);
  // Spelt out as 16-bit units with a closing 0, so the test does not depend on how wide TCHAR is.
  // The name is that of number 95.
  const unsigned short utf16[] = {'Q', 'y', 'E', 'd', 'i', 't', 'o', 'r', 0};
  EXPECT_EQ(Kv::_ClassDictionaryAt(utf16), Kv::ClassDictionaryAt(static_cast<short>(95)));
  EXPECT_EQ(Kv::ClassDictionaryAt(CString(_T("qyeditor"))), nullptr);  // names keep their case
}

// The chain under test is TestLine, TestCurve, TestShape, QyRxObject. TestTable hangs directly
// under the root on a branch of its own, so it shares only the root with the others.
TEST_F(ArxClassTree, TypeTestsAndCastsFollowTheParentLinks) {
  TestLine line;
  TestTable table;
  // The casts start from the root type, so the static type gives nothing away and the answer has
  // to come from the object's own class.
  const QyRxObject* asRoot = &line;
  EXPECT_EQ(line.isA(), TestLine::desc());
  EXPECT_TRUE(line.isKindOf(TestCurve::desc()));
  EXPECT_TRUE(line.isKindOf(TestShape::desc()));
  EXPECT_TRUE(line.isKindOf(QyRxObject::desc()));
  EXPECT_FALSE(line.isKindOf(TestTable::desc()));
  EXPECT_FALSE(table.isKindOf(TestShape::desc()));
  // A null class matches nothing, not even as the end of the parent chain. This matters because
  // desc() of an unregistered class is null.
  EXPECT_FALSE(line.isKindOf(nullptr));
  EXPECT_EQ(TestCurve::cast(asRoot), &line);
  EXPECT_EQ(TestShape::cast(asRoot), &line);
  EXPECT_EQ(TestTable::cast(asRoot), nullptr);
  EXPECT_EQ(TestLine::cast(nullptr), nullptr);
  // A class that was never registered has no descriptor, and nothing casts to it.
  EXPECT_EQ(TestUnregistered::desc(), nullptr);
  EXPECT_EQ(TestUnregistered::cast(asRoot), nullptr);
#ifndef KV_SERVER_FAMILY
  // The text is the one that SetUp passed to TestLine::rxInit.
  EXPECT_EQ(CString(line.appName()), CString(_T("line")));
#endif
  // create() runs the function NewLine that TestLine was defined with and returns the root type,
  // which is why the result goes through cast() before it is checked.
  std::unique_ptr<QyRxObject> made(TestLine::desc()->create());
  ASSERT_NE(TestLine::cast(made.get()), nullptr);
  // TestCurve was defined with a null creator, so it has a descriptor and can be tested against,
  // but cannot be made.
  EXPECT_EQ(TestCurve::desc()->create(), nullptr);
}

// A class stores the address of the extension object, not a copy. The three objects here are
// locals, so whatever is added must be taken off again before the case ends, or the tree would
// keep a dangling pointer.
TEST_F(ArxClassTree, ProtocolExtensionsAreFoundThroughTheParents) {
  QyRxObject onShape, onCurve, second;
  // The key is itself a class descriptor. TestTable is no relative of the shapes, which shows that
  // the key need not be.
  QyRxClass* key = TestTable::desc();
  // addX answers with the object that is stored under the key after the call. For a free key that
  // is the one just given.
  EXPECT_EQ(TestShape::desc()->addX(key, &onShape), &onShape);
  // TestLine holds nothing itself: the search climbs over TestCurve to TestShape.
  EXPECT_EQ(TestLine::desc()->queryX(key), &onShape);
  EXPECT_EQ(TestCurve::desc()->addX(key, &onCurve), &onCurve);
  EXPECT_EQ(TestLine::desc()->queryX(key), &onCurve);  // the nearest class wins
  // A second object under a taken key is not stored.
  EXPECT_EQ(TestCurve::desc()->addX(key, &second), &onCurve);
  // delX returns what it took out. Getting onCurve back confirms that the refused second object
  // did not replace it.
  EXPECT_EQ(TestCurve::desc()->delX(key), &onCurve);
  // Unlike queryX, delX does not climb: TestShape still has an object under this key, yet the
  // answer is null.
  EXPECT_EQ(TestCurve::desc()->delX(key), nullptr);
  // With the nearer object gone, the search reaches the one on TestShape again, which had only
  // been hidden.
  EXPECT_EQ(TestLine::desc()->queryX(key), &onShape);
  EXPECT_EQ(TestShape::desc()->delX(key), &onShape);
  EXPECT_EQ(TestLine::desc()->queryX(key), nullptr);
}

// The second registration differs in its parent and in both texts, and none of these may reach the
// class that exists.
TEST_F(ArxClassTree, RegisteringANameTwiceKeepsTheFirstRegistration) {
  QyRxClass* first = Kv::newQyRxClass(CString(_T("TestCustom")), CString(_T("TestShape")), nullptr,
                                      _T("CUSTOM"), _T("first"));
  ASSERT_NE(first, nullptr);
  EXPECT_FALSE(first->IsSystemEntity());
  // No number was given, so the class gets -2 and does not count as a system class.
  EXPECT_EQ(first->GetFileId(), -2);
  QyRxClass* second = Kv::newQyRxClass(CString(_T("TestCustom")), CString(_T("TestTable")), 27, 1,
                                       7, nullptr, _T("OTHER"), _T("second"));
  EXPECT_EQ(second, first);
  EXPECT_EQ(CString(first->DXF0()), CString(_T("CUSTOM")));
  EXPECT_EQ(CString(first->App()), CString(_T("first")));
  EXPECT_EQ(first->GetParent(), TestShape::desc());
  // An unregistered parent makes nothing.
  EXPECT_EQ(Kv::newQyRxClass(CString(_T("TestOrphan")), CString(_T("NoSuchParent"))), nullptr);
  EXPECT_EQ(Kv::ClassDictionaryAt(CString(_T("TestOrphan"))), nullptr);
  // Children are linked in registration order.
  QyRxClass* child = TestShape::desc()->GetChild();
  // TestCurve comes first because SetUp registers it before this case adds TestCustom. The checks
  // expect exactly these two children, so a case that runs earlier and leaves another class under
  // TestShape would break them.
  ASSERT_EQ(child, TestCurve::desc());
  EXPECT_EQ(child->GetSibling(), first);
  EXPECT_EQ(first->GetSibling(), nullptr);
}

// The opposite of the rule for registering a name twice: under this status the new parent, text,
// flag and number all replace the old ones, in the same descriptor.
TEST_F(ArxClassTree, RunStatusTwoAppliesARegistrationAgainAndMovesTheClassOnce) {
  QyRxClass* cls = Kv::newQyRxClass(CString(_T("TestMoving")), CString(_T("TestShape")));
  ASSERT_NE(cls, nullptr);
  // The old status is put back directly after the one call, before any check, so the look-ups
  // below and the later cases run under the usual one.
  const Kv::RunStatus saved = Kv::GetRunStatus();
  Kv::SetRunStatus(static_cast<Kv::RunStatus>(2));
  QyRxClass* again = Kv::innerNewQyRxClass(CString(_T("TestMoving")), CString(_T("TestTable")),
                                           nullptr, _T("MOVED"), false, 4000, nullptr);
  Kv::SetRunStatus(saved);
  // The descriptor is changed in place. A new one would leave pointers that others hold to the old
  // class out of date.
  EXPECT_EQ(again, cls);
  EXPECT_EQ(cls->GetParent(), TestTable::desc());
  EXPECT_EQ(CString(cls->DXF0()), CString(_T("MOVED")));
  EXPECT_FALSE(cls->IsSetModifyFlag());
  // The class had no number before. 4000 lies well above the highest built-in one, 105, so it
  // takes no other class's place.
  EXPECT_EQ(Kv::ClassDictionaryAt(static_cast<short>(4000)), cls);
  int underShape = 0, underTable = 0;
  // Adds 1 for each link that leads to the class. A count is used and not a flag, so that a class
  // linked twice under TestTable would show up as 2.
  for (QyRxClass* c = TestShape::desc()->GetChild(); c; c = c->GetSibling()) underShape += c == cls;
  for (QyRxClass* c = TestTable::desc()->GetChild(); c; c = c->GetSibling()) underTable += c == cls;
  EXPECT_EQ(underShape, 0);
  EXPECT_EQ(underTable, 1);
}

}  // namespace
