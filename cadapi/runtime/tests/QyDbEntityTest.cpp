#include "cadapi/runtime/KvScopedOption.h"
#include "cadapi/runtime/QyDbEntity.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cadapi/runtime/KvDisplayDataControl.h"
#include "cadapi/runtime/KvServices.h"
#include "cadapi/runtime/QyDbEntityXData.h"
#include "cadapi/runtime/tests/ObjectTestSupport.h"

namespace {
// A chain of (code, text) items; codes of numbers get the long value instead.
resbuf* Chain(std::initializer_list<std::pair<short, const TCHAR*>> items) {
  resbuf* head = nullptr;
  resbuf** tail = &head;
  for (const auto& item : items) {
    resbuf* node = Kv::qyutNewRb(item.first);
    if (Kv::OwnsString(item.first)) node->resval.rstring = Kv::NewString(item.second);
    *tail = node;
    tail = &node->rbnext;
  }
  return head;
}

std::vector<short> Codes(const resbuf* chain) {
  std::vector<short> codes;
  for (; chain != nullptr; chain = chain->rbnext) codes.push_back(chain->restype);
  return codes;
}

std::vector<CString> AppNames(const QyDbEntity& entity) {
  CStringArray names;
  entity.GetAllAppName(names);
  std::vector<CString> out;
  for (INT_PTR i = 0; i < names.GetSize(); ++i) out.push_back(names.GetAt(i));
  return out;
}

void SetApp(QyDbEntity& entity, const TCHAR* name) {
  resbuf* chain = Chain({{1001, name}, {1000, _T("data")}});
  ASSERT_EQ(entity.setXData(chain), Qycore::eOk);
  Kv::qyutRelRb(chain);
}

// What the display-data controls heard of the write checks, without the undo and no-mark
// bits.
std::vector<uint32_t> g_heard;
class HearingControl : public KvDisplayDataControl {
 public:
  void OnOpenForWrite(uint32_t flags) override { g_heard.push_back(flags & 0x3); }
};
class HearingControls : public KvEntityDisplayService {
 public:
  KvDisplayDataControl* MakeControl(QyDbEntity*) override { return new HearingControl(); }
};
HearingControls g_hearingControls;

class EntityStore : public ObjectStore {
 protected:
  void SetUp() override {
    ObjectStore::SetUp();
    g_heard.clear();
  }
  KvScopedService<KvEntityDisplayService> m_controls{&g_hearingControls};
  // A new entity added to the list (open for write).
  QyDbEntity* AddOpen() {
    auto* entity = new QyDbEntity();
    QyDbObjectId id;
    QyDbHandle handle;
    EXPECT_EQ(KvIdList::AddObject(list, id, entity, nullptr, handle), Qycore::eOk);
    return entity;
  }
};
}  // namespace

TEST(EntityBase, NewEntityHoldsTheDefaults) {
  QyDbEntity entity;
  EXPECT_EQ(entity.colorIndex(), 256);
  EXPECT_EQ(entity.lineWeight(), QyDb::kLnWtByLwDefault);
  EXPECT_EQ(entity.linetypeScale(), 1.0);
  EXPECT_EQ(entity.visibility(), QyDb::kVisible);
  EXPECT_TRUE(entity.normal() == QyGeVector3d(0, 0, 1));
  EXPECT_EQ(Kv::GetEnityDrawOrder(&entity), -1);
  EXPECT_EQ(entity.thickness(), 0.0);
  EXPECT_EQ(entity.transparency().serializeOut(), 0u);
  EXPECT_TRUE(entity.layerId().isNull());
  EXPECT_TRUE(entity.linetypeId().isNull());
  EXPECT_TRUE(entity.textStyle().isNull());
  EXPECT_EQ(entity.xData(), nullptr);
  EXPECT_FALSE(entity.isOCS());
  QyDbExtents extents;
  EXPECT_EQ(entity.getGeomExtents(extents), Qycore::eInvalidExtents);
}

// An entity made by new keeps both implementation objects in its own block. One whose
// constructor runs while the room of another block is on offer (made while the arguments of
// that block's entity are evaluated, or on the stack) keeps them apart; none shares another's.
TEST(EntityBase, EveryEntityHasImplementationsOfItsOwnWhereverItIsMade) {
  struct Carrier : QyDbEntity {
    explicit Carrier(QyDbEntity* carried) : inner(carried) {}
    ~Carrier() override { delete inner; }
    QyDbEntity* inner;
  };
  auto* plain = new QyDbEntity();
  auto* outer = new Carrier(new QyDbEntity());
  QyDbEntity onStack;
  struct Case {
    const char* name;
    QyDbEntity* entity;
    bool inBlock;
  };
  const Case cases[] = {{"plain", plain, true},
                        {"made inside another's arguments", outer->inner, true},
                        {"made around it", outer, false},
                        {"on the stack", &onStack, false}};
  uint16_t color = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.entity->imp()->object(), c.entity);
    EXPECT_EQ(c.entity->imp()->inObjectBlock(), c.inBlock);
    EXPECT_EQ(c.entity->setColorIndex(color++), Qycore::eOk);
  }
  color = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.entity->colorIndex(), color++);
  }
  delete plain;
  delete outer;
}

TEST(EntityBase, BaseAnswersOfTheGeometricProtocol) {
  QyDbEntity entity;
  QyArray<void*> parts;
  EXPECT_EQ(entity.explode(parts), Qycore::eInvalidInput);
  EXPECT_EQ(entity.transformBy(QyGeMatrix3d::kIdentity), Qycore::eInvalidInput);
  EXPECT_EQ(entity.Mirror(QyGePoint3d(1, 1, 0), QyGePoint3d(1, 1, 0)), Qycore::eInvalidInput);
  EXPECT_EQ(entity.setDimensionStyle(QyDbObjectId()), Qycore::eInvalidInput);
  EXPECT_TRUE(entity.cloneMeForDragging());
  QyArray<QyGePoint3d> points;
  EXPECT_EQ(entity.intersectWith(&entity, QyDb::kOnBothOperands, points), Qycore::eInvalidInput);
  EXPECT_EQ(points.length(), 0);
  entity.setNormal(QyGeVector3d(0, 0, 2));
  EXPECT_TRUE(entity.isOCS());
  EXPECT_TRUE(entity.normal() == QyGeVector3d(0, 0, 2));  // not normalised
}

TEST(EntityBase, ReversedModesAndFlags) {
  struct Row {
    QyDb::Intersect mode;
    QyDb::Intersect reversed;
  };
  for (const Row& row :
       {Row{QyDb::kOnBothOperands, QyDb::kOnBothOperands}, Row{QyDb::kExtendThis, QyDb::kExtendArg},
        Row{QyDb::kExtendArg, QyDb::kExtendThis}, Row{QyDb::kExtendBoth, QyDb::kExtendBoth}})
    EXPECT_EQ(Kv::ReverseIntersectType(row.mode), row.reversed);
  EXPECT_EQ(Kv::ReverseExtendDirection(0x1), 0x4);
  EXPECT_EQ(Kv::ReverseExtendDirection(0x2), 0x8);
  EXPECT_EQ(Kv::ReverseExtendDirection(0x4), 0x1);
  EXPECT_EQ(Kv::ReverseExtendDirection(0x9), 0x6);
  EXPECT_EQ(Kv::ReverseExtendDirection(0xF), 0xF);
}

// --- Filing ---
TEST_F(EntityStore, EachFilerTypeFilesItsOwnSetOfFields) {
  QyDbEntity entity;
  entity.setColorIndex(3);
  entity.setLinetypeScale(2.5);
  entity.setVisibility(QyDb::kInvisible);
  entity.setLineWeight(QyDb::kLnWt050);
  entity.setNormal(QyGeVector3d(0, 1, 0));
  Kv::SetEnityDrawOrder(&entity, 7);
  SetApp(entity, _T("MyApp"));
  entity.setTransparency(QyCmTransparency(static_cast<uint8_t>(90)));

  struct Row {
    QyDb::FilerType type;
    size_t items;
  };
  // 10: colour, scale, visibility, weight, normal; 0: the same and the draw order; copy: the
  // erased flag, colour, layer, linetype, scale, visibility, weight, normal, text style, the
  // marked xdata group (start, name, two items, end) and the transparency.
  for (const Row& row : {Row{QyDb::kCustomEntityFiler, 5}, Row{QyDb::kFileFiler, 6},
                         Row{QyDb::kCopyFiler, 1 + 8 + 5 + 1}}) {
    SCOPED_TRACE(row.type);
    QyDbDwgFiler filer(row.type, QyDb::kCurrentEntityVersion);
    ASSERT_EQ(entity.dwgOutFields(&filer), Qycore::eOk);
    EXPECT_EQ(Codes(filer.firstItem()).size(), row.items);
    filer.Rewind();
    QyDbEntity back;
    ASSERT_EQ(back.dwgInFields(&filer), Qycore::eOk);
    EXPECT_EQ(back.colorIndex(), 3);
    EXPECT_EQ(back.linetypeScale(), 2.5);
    EXPECT_EQ(back.visibility(), QyDb::kInvisible);
    EXPECT_EQ(back.lineWeight(), QyDb::kLnWt050);
    EXPECT_TRUE(back.normal() == QyGeVector3d(0, 1, 0));
    EXPECT_EQ(back.drawOrder(), row.type == QyDb::kFileFiler ? 7 : -1);
    EXPECT_EQ(AppNames(back).size(), row.type == QyDb::kCopyFiler ? 1u : 0u);
    EXPECT_EQ(back.transparency().alpha(), row.type == QyDb::kCopyFiler ? 90 : 0);
  }
}

TEST_F(EntityStore, XDataCopiesThroughTheCopyRoadAndReplacesThePresentOne) {
  QyDbEntity from;
  SetApp(from, _T("First"));
  SetApp(from, _T("Second"));
  QyDbEntity to;
  SetApp(to, _T("Stale"));
  ASSERT_EQ(to.setPropertiesFrom(&from), Qycore::eOk);
  const std::vector<CString> names = AppNames(to);
  ASSERT_EQ(names.size(), 2u);
  EXPECT_EQ(names[0], CString(_T("First")));
  EXPECT_EQ(names[1], CString(_T("Second")));
  CString value;
  EXPECT_EQ(to.GetxData(_T("second"), value, 1000, 0), 0);
  EXPECT_EQ(value, CString(_T("data")));
}

// --- The extended-data store ---
TEST(EntityXData, StoreKeepsOneChainPerApplicationWhateverTheCase) {
  QyDbEntity entity;
  resbuf* bad = Chain({{1000, _T("no application")}});
  EXPECT_EQ(entity.setXData(bad), Qycore::eInvalidInput);
  Kv::qyutRelRb(bad);
  resbuf* unnamed = Chain({{1001, _T("")}, {1000, _T("x")}});
  EXPECT_EQ(entity.setXData(unnamed), Qycore::eInvalidInput);
  Kv::qyutRelRb(unnamed);

  resbuf* two = Chain({{1001, _T("zeta")}, {1000, _T("z")}, {1001, _T("alpha")}, {1000, _T("a")}});
  ASSERT_EQ(entity.setXData(two), Qycore::eOk);
  Kv::qyutRelRb(two);
  resbuf* found = entity.xData(_T("ZeTa"));
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(CString(found->resval.rstring), CString(_T("zeta")));  // the case it was stored with
  Kv::qyutRelRb(found);

  // All chains, in upper-cased name order.
  resbuf* all = entity.xData(nullptr);
  EXPECT_EQ(Codes(all), (std::vector<short>{1001, 1000, 1001, 1000}));
  EXPECT_EQ(CString(all->resval.rstring), CString(_T("alpha")));
  Kv::qyutRelRb(all);

  // The 1001 item alone removes the application.
  resbuf* remove = Chain({{1001, _T("ALPHA")}});
  ASSERT_EQ(entity.setXData(remove), Qycore::eOk);
  Kv::qyutRelRb(remove);
  EXPECT_EQ(AppNames(entity), std::vector<CString>{CString(_T("zeta"))});
}

// The copy, undo and deep-clone roads file the map between items of -9000 (start), -9001
// (name) and -9002 (end): an item of one of them in the data ended an application or split
// it after a copy. They are refused, and nothing is stored.
TEST(EntityXData, TheCopyRoadsOwnMarkersAreRefused) {
  for (short code : {-9000, -9001, -9002}) {
    SCOPED_TRACE(code);
    QyDbEntity entity;
    resbuf* chain =
        Chain({{1001, _T("APP")}, {1000, _T("a")}, {code, _T("OTHER")}, {1000, _T("b")}});
    EXPECT_EQ(entity.setXData(chain), Qycore::eInvalidInput);
    Kv::qyutRelRb(chain);
    EXPECT_TRUE(AppNames(entity).empty());
  }
  // Codes next to them are data like any other.
  QyDbEntity entity;
  resbuf* chain = Chain({{1001, _T("APP")}, {-8999, nullptr}, {-9003, nullptr}});
  EXPECT_EQ(entity.setXData(chain), Qycore::eOk);
  Kv::qyutRelRb(chain);
}

TEST(EntityXData, FlagsAndHyperlinksLiveInTheirApplications) {
  QyDbEntity entity;
  EXPECT_FALSE(entity.isDrawSelectLine());
  entity.setDrawSelectLine(true);
  entity.setAlwaysShowLineWeight(true);
  EXPECT_TRUE(entity.isDrawSelectLine());
  EXPECT_TRUE(entity.isAlwaysShowLineWeight());
  entity.setDrawSelectLine(false);
  EXPECT_FALSE(entity.isDrawSelectLine());
  EXPECT_TRUE(entity.isAlwaysShowLineWeight());

  entity.SetHyperlinks(_T("https://example.invalid/a"));
  EXPECT_EQ(entity.GetHyperlinks(), CString(_T("https://example.invalid/a")));
  entity.SetHyperlinks(_T("second"));
  EXPECT_EQ(entity.GetHyperlinks(), CString(_T("second")));
  entity.SetHyperlinks(_T(""));
  EXPECT_EQ(entity.GetHyperlinks(), CString());
  EXPECT_EQ(AppNames(entity), std::vector<CString>{CString(_T("_KvShowLineWeight"))});
}

TEST(EntityXData, ItemsAreAddressedByCodeAndIndex) {
  QyDbEntity entity;
  // Index 2 of a missing code: two empty items and the one holding the value.
  ASSERT_TRUE(entity.SetxData(_T("App"), 2.5, 1040, 2));
  resbuf* chain = entity.xData(_T("APP"));
  EXPECT_EQ(Codes(chain), (std::vector<short>{1001, 1040, 1040, 1040}));
  Kv::qyutRelRb(chain);
  double real = -1;
  EXPECT_EQ(entity.GetxData(_T("App"), real, 1040, 0), 0);
  EXPECT_EQ(real, 0.0);
  EXPECT_EQ(entity.GetxData(_T("App"), real, 1040, 2), 2);
  EXPECT_EQ(real, 2.5);

  // Past the end: the count minus one, the value untouched (the point becomes the origin).
  ASSERT_TRUE(entity.SetxData(_T("Txt"), _T("one"), 1000, 0));
  ASSERT_TRUE(entity.SetxData(_T("Txt"), _T("two"), 1000, 1));
  CString text = _T("kept");
  EXPECT_EQ(entity.GetxData(_T("Txt"), text, 1000, 3), 1);
  EXPECT_EQ(text, CString(_T("kept")));
  EXPECT_EQ(entity.GetxData(_T("Txt"), text, 1000, 1), 1);
  EXPECT_EQ(text, CString(_T("two")));
  QyGePoint3d point(5, 5, 5);
  EXPECT_EQ(entity.GetxData(_T("Txt"), point, 1010, 0), -1);
  EXPECT_TRUE(point == QyGePoint3d(0, 0, 0));

  // A long read as 16 bits.
  ASSERT_TRUE(entity.SetxData(_T("Num"), int32_t{70000}, 1071, 0));
  int16_t shortValue = 0;
  EXPECT_EQ(entity.GetxData(_T("Num"), shortValue, 1071, 0), 0);
  EXPECT_EQ(shortValue, 4464);
  int32_t longValue = 0;
  EXPECT_EQ(entity.GetxData(_T("Num"), longValue, 1071, 0), 0);
  EXPECT_EQ(longValue, 70000);
}

TEST(EntityXData, ValuesThatWouldCorruptAnItemAreRefused) {
  QyDbEntity entity;
  // A number in a text item would be freed as a text; a text in a number item never would.
  EXPECT_FALSE(entity.SetxData(_T("App"), int32_t{5}, 1000, 0));
  EXPECT_FALSE(entity.SetxData(_T("App"), _T("text"), 1070, 0));
  EXPECT_FALSE(entity.SetxData(_T("App"), 1.0, 1040, -1));
  EXPECT_EQ(entity.xData(), nullptr);
}

// Application names are matched as names when they name an application: '(' must not throw
// and '.' must not stand for any character.
TEST(EntityXData, DeleteTakesApplicationNamesLiterally) {
  struct Row {
    const TCHAR* pattern;
    std::vector<CString> deleted;
    std::vector<CString> left;
  };
  const Row rows[] = {
      {_T("("), {_T("(")}, {_T("A.B"), _T("AXB"), _T("KV1")}},
      {_T("a.b"), {_T("A.B")}, {_T("("), _T("AXB"), _T("KV1")}},
      {_T("KV.*"), {_T("KV1")}, {_T("("), _T("A.B"), _T("AXB")}},
      {_T("[unclosed"), {}, {_T("("), _T("A.B"), _T("AXB"), _T("KV1")}},
      {_T(""), {_T("("), _T("A.B"), _T("AXB"), _T("KV1")}, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(CStringA(row.pattern).GetString());
    QyDbEntity entity;
    for (const TCHAR* name : {_T("("), _T("A.B"), _T("AXB"), _T("KV1")}) SetApp(entity, name);
    CStringArray deleted;
    deleted.Add(CString(_T("stale")));
    EXPECT_TRUE(entity.DeleteXData(row.pattern, deleted));
    std::vector<CString> got;
    for (INT_PTR i = 0; i < deleted.GetSize(); ++i) got.push_back(deleted.GetAt(i));
    EXPECT_EQ(got, row.deleted);
    EXPECT_EQ(AppNames(entity), row.left);
  }
}

// A name of a hundred thousand characters (from a drawing, say) must not exhaust the stack
// of the expression engine, and is matched as an expression like any other.
TEST(EntityXData, VeryLongNamesAreMatchedWithoutExhaustingTheStack) {
  const CString huge(CString(_T("A")) + CString(std::basic_string<TCHAR>(100000, 'B').c_str()));
  EXPECT_TRUE(Kv::qyutWcMatchEx(huge.GetString(), _T("(.*)"), false));
  EXPECT_TRUE(Kv::qyutWcMatchEx(huge.GetString(), _T("A.*"), false));
  EXPECT_FALSE(Kv::qyutWcMatchEx(huge.GetString(), _T("^B.*"), false));
  EXPECT_TRUE(Kv::qyutWcMatchEx(huge.GetString(), huge.GetString(), true));
  QyDbEntity entity;
  SetApp(entity, huge.GetString());
  SetApp(entity, _T("Short"));
  CStringArray deleted;
  entity.DeleteXData(_T("S.*"), deleted);
  EXPECT_EQ(AppNames(entity).size(), 1u);
  entity.DeleteXData(_T(""), deleted);
  EXPECT_EQ(deleted.GetSize(), 1);
  EXPECT_TRUE(AppNames(entity).empty());
}

// An expression that does not parse matches nothing (the entity's removal takes a pattern
// that names an application literally before it asks the matcher).
TEST(EntityXData, MatcherRefusesAnInvalidExpression) {
  EXPECT_TRUE(Kv::qyutWcMatchEx(_T("ANY"), _T("(.*)"), false));
  EXPECT_TRUE(Kv::qyutWcMatchEx(_T("Abc"), _T("aBC"), true));
  EXPECT_FALSE(Kv::qyutWcMatchEx(_T("Abc"), _T("aBC"), false));
  EXPECT_FALSE(Kv::qyutWcMatchEx(_T("a(b"), _T("A(B"), true));
  EXPECT_FALSE(Kv::qyutWcMatchEx(_T("ab"), _T("a("), false));
}

// --- The three kinds of write check ---
TEST_F(EntityStore, PropertyAndGraphicsChangesTellTheDisplayTheirKind) {
  struct Row {
    const char* name;
    void (*change)(QyDbEntity&);
    uint32_t heard;
  };
  const Row rows[] = {
      {"colour index", [](QyDbEntity& e) { e.setColorIndex(1); }, 1},
      {"colour", [](QyDbEntity& e) { e.setColor(QyCmColor()); }, 1},
      {"line weight", [](QyDbEntity& e) { e.setLineWeight(QyDb::kLnWt030); }, 1},
      {"visibility", [](QyDbEntity& e) { e.setVisibility(QyDb::kInvisible); }, 1},
      {"layer id", [](QyDbEntity& e) { e.setLayer(QyDbObjectId()); }, 1},
      {"linetype scale", [](QyDbEntity& e) { e.setLinetypeScale(3); }, 2},
      {"normal", [](QyDbEntity& e) { e.setNormal(QyGeVector3d(1, 0, 0)); }, 2},
      {"thickness", [](QyDbEntity& e) { e.setThickness(1); }, 2},
      {"xdata", [](QyDbEntity& e) { e.setDrawSelectLine(true); }, 2},
      {"draw order", [](QyDbEntity& e) { Kv::SetEnityDrawOrder(&e, 3); }, 2},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    QyDbEntity* entity = AddOpen();
    entity->imp()->record()->flags &= ~KvIdFlag::kModified;
    g_heard.clear();
    row.change(*entity);
    EXPECT_EQ(g_heard, std::vector<uint32_t>{row.heard});
    EXPECT_TRUE(entity->imp()->record()->has(KvIdFlag::kModified));
    entity->close();
  }
}

TEST_F(EntityStore, HighlightRecordsNothingButTheHighlightFlags) {
  QyDbEntity* entity = AddOpen();
  entity->imp()->record()->flags &= ~KvIdFlag::kModified;
  g_heard.clear();
  EXPECT_EQ(entity->highlight(), Qycore::eOk);
  EXPECT_TRUE(entity->isHightlight());
  EXPECT_EQ(g_heard, std::vector<uint32_t>{0});  // neither kind
  EXPECT_FALSE(entity->imp()->record()->has(KvIdFlag::kModified));
  EXPECT_EQ(entity->unhighlight(), Qycore::eOk);
  EXPECT_FALSE(entity->isHightlight());
  EXPECT_TRUE(entity->imp()->record()->has(KvIdFlag::kHighlight1));
  entity->close();
}

TEST_F(EntityStore, VisibilityIsAGraphicsChangeWhileInvisibleEntitiesStayOutOfTheSpace) {
  QyDbEntity* entity = AddOpen();
  {
    const KvScopedOption<bool> keptInSpace(ArxThreadSwitches::Get().enableInvisibleToSpace, false);
    entity->setVisibility(QyDb::kInvisible);
  }
  entity->setVisibility(QyDb::kVisible);
  EXPECT_EQ(g_heard, (std::vector<uint32_t>{2, 1}));
  entity->close();
}

TEST_F(EntityStore, ChangesOfAnEntityOpenForReadThrow) {
  QyDbEntity* entity = AddOpen();
  const QyDbObjectId id = entity->objectId();
  entity->close();
  QyDbEntity* read = nullptr;
  ASSERT_EQ(Kv::qydbOpenAcDbEntity(read, id, QyDb::kForRead), Qycore::eOk);
  EXPECT_THROW(read->setColorIndex(2), std::logic_error);
  EXPECT_EQ(read->colorIndex(), 256);
  read->close();
}

TEST_F(EntityStore, OpeningAsAnEntityRefusesOtherObjects) {
  const QyDbObjectId item = AddClosed();
  QyDbEntity* entity = nullptr;
  EXPECT_EQ(Kv::qydbOpenAcDbEntity(entity, item, QyDb::kForRead), Qycore::eNotAnEntity);
  EXPECT_EQ(entity, nullptr);
  // It was closed again: it opens for write.
  QyDbObject* object = nullptr;
  ASSERT_EQ(Kv::qydbOpenQyDbObject(object, item, QyDb::kForWrite), Qycore::eOk);
  object->close();
  EXPECT_EQ(Kv::qydbOpenAcDbEntity(entity, QyDbObjectId(), QyDb::kForRead), Qycore::eNullObjectId);
}

TEST_F(EntityStore, ClearLeavesAnUndoableEraseAndNeedsABlockAsOwner) {
  QyDbEntity* entity = AddOpen();
  link.recording = true;
  EXPECT_EQ(entity->clear(), Qycore::eInvalidInput);
  EXPECT_TRUE(entity->isErased());
  EXPECT_FALSE(entity->imp()->record()->has(KvIdFlag::kDeleteAtClose));
  link.recording = false;
  // Owned by no block record.
  EXPECT_EQ(entity->clear(), Qycore::eNotApplicable);
  EXPECT_FALSE(entity->imp()->record()->has(KvIdFlag::kDeleteAtClose));
  entity->close();
}
