#include "cadapi/global/KvGlobalSelection.h"

#include <gtest/gtest.h>

#include <vector>

#include "cadapi/editor/KplDbgSelSet.h"
#include "cadapi/editor/QyEdCommandStack.h"
#include "cadapi/editor/QyEditor.h"
#ifndef KV_SERVER_FAMILY
#include "cadapi/editor/KvDocArx.h"
#include "kernel/core/KvKernel.h"
#endif
#include "cadapi/editor/tests/SelectionTestSupport.h"
#include "cadapi/runtime/KvSelectionSet.h"
#include "cadapi/runtime/QyDbObjectPointer.h"

namespace {

using GlobalSelection = SelectionTest;

std::vector<QyDbObjectId> Names(const int32_t set[2]) {
  std::vector<QyDbObjectId> ids;
  int32_t count = 0;
  if (Kv::qyedSSLength(set, &count) != 5100) return ids;
  for (int32_t i = 0; i < count; ++i) {
    int32_t entity[2] = {0, 0};
    EXPECT_EQ(Kv::qyedSSName(set, i, entity), 5100);
    QyDbObjectId id;
    Kv::qydbGetObjectId(id, entity);
    ids.push_back(id);
  }
  return ids;
}

TEST_F(GlobalSelection, AddDeleteAndNameKeepTheMemberOrder) {
  int32_t a[2], b[2], c[2];
  const QyDbObjectId ia = AddLine(0, 0, 1, 0), ib = AddLine(0, 0, 2, 0), ic = AddLine(0, 0, 3, 0);
  Kv::qydbGetAdsName(a, ia);
  Kv::qydbGetAdsName(b, ib);
  Kv::qydbGetAdsName(c, ic);
  int32_t set[2] = {0, 0};
  ASSERT_EQ(Kv::qyedSSAdd(nullptr, nullptr, set), 5100);
  int32_t count = -1;
  EXPECT_EQ(Kv::qyedSSLength(set, &count), 5100);
  EXPECT_EQ(count, 0);
  int32_t out[2] = {0, 0};
  for (const int32_t* e : {a, b, c, a}) EXPECT_EQ(Kv::qyedSSAdd(e, set, out), 5100);
  EXPECT_EQ(Names(set), (std::vector<QyDbObjectId>{ia, ib, ic, ia}));
  EXPECT_EQ(Kv::qyedSSAddProcRepeat(b, set, out), 5100);
  EXPECT_EQ(Names(set).size(), 4u);
  EXPECT_EQ(Kv::qyedSSAdd(nullptr, set, out), -5003);

  // The first of equal members goes, the rest move up in order.
  EXPECT_EQ(Kv::qyedSSDel(a, set), 5100);
  EXPECT_EQ(Names(set), (std::vector<QyDbObjectId>{ib, ic, ia}));
  EXPECT_EQ(Kv::qyedSSDel(c, set), 5100);
  EXPECT_EQ(Names(set), (std::vector<QyDbObjectId>{ib, ia}));
  EXPECT_EQ(Kv::qyedSSDel(c, set), -5002);
  const int32_t nullName[2] = {0, 0};
  EXPECT_EQ(Kv::qyedSSDel(nullName, set), -5003);

  int32_t entity[2] = {0, 0};
  EXPECT_EQ(Kv::qyedSSName(set, 2, entity), -5003);
  EXPECT_EQ(Kv::qyedSSName(set, -1, entity), -5003);
  EXPECT_EQ(Kv::qyedSSGetFirst(nullptr, nullptr), 5000);
  EXPECT_EQ(Kv::qyedSSFree(set), 5100);
}

TEST_F(GlobalSelection, InvalidAndFreedSetsGiveMinus5003) {
  int32_t set[2] = {0, 0};
  ASSERT_EQ(Kv::qyedSSAdd(nullptr, nullptr, set), 5100);
  ASSERT_EQ(Kv::qyedSSFree(set), 5100);
  // The name still holds the freed record's address: it is refused, not read.
  int32_t count = 0, entity[2] = {0, 0}, out[2] = {0, 0};
  const int32_t nullName[2] = {0, 0};
  const QyDbObjectId line = AddLine(0, 0, 1, 0);
  int32_t member[2];
  Kv::qydbGetAdsName(member, line);
  for (const int32_t* name :
       {static_cast<const int32_t*>(set), nullName, static_cast<const int32_t*>(member)}) {
    EXPECT_EQ(Kv::qyedSSLength(name, &count), -5003);
    EXPECT_EQ(Kv::qyedSSName(name, 0, entity), -5003);
    EXPECT_EQ(Kv::qyedSSAdd(member, name == nullName ? set : name, out), -5003);
    EXPECT_EQ(Kv::qyedSSDel(member, name), -5003);
    EXPECT_EQ(Kv::qyedSSFree(name), -5003);
  }
  const double identity[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
  EXPECT_EQ(Kv::qyedXformSS(set, identity), 5100);
}

TEST_F(GlobalSelection, EntDelErasesOnce) {
  const QyDbObjectId line = AddLine(0, 0, 1, 0);
  int32_t name[2];
  Kv::qydbGetAdsName(name, line);
  EXPECT_EQ(Kv::qydbEntDel(name), 5100);
  EXPECT_TRUE(line.isErased());
  EXPECT_EQ(Kv::qydbEntDel(name), -5001);
  const int32_t nullName[2] = {0, 0};
  EXPECT_EQ(Kv::qydbEntDel(nullName), -5001);
}

// An engine that selects the ids it is given, or nothing.
std::vector<QyDbObjectId> g_selectable;
// Whether the engine was given a first point, and its y. The point lives only during the call,
// so it is read there.
bool g_hadFirst = false;
double g_firstY = 0;

class Scripted : public KvSelectionEngine {
 public:
  int Select(const TCHAR*, const void* first, const void*, const resbuf*, int32_t name[2],
             QyGePoint3d&, QyGePoint3d&, KvSSGetSubEntity*, int, bool) override {
    g_hadFirst = first != nullptr;
    if (first != nullptr) g_firstY = static_cast<const double*>(first)[1];
    if (g_selectable.empty()) return -5002;
    auto* members = new QyDbObjectIdArray();
    for (const QyDbObjectId& id : g_selectable) members->append(id);
    KvSelectionSet::Create(name, members);
    return 5100;
  }
};

TEST_F(GlobalSelection, SSGetAccumulatesAndFreesItsSet) {
  Scripted engine;
  KvScopedSelectionEngine scripted(&engine);
  const QyDbObjectId a = AddLine(0, 0, 1, 0), b = AddLine(0, 0, 2, 0);
  QyArray<QyDbObjectId> ids;
  g_selectable = {a};
  const QyGePoint3d point(3, 4, 5);
  EXPECT_EQ(Kv::SSGet(_T("_POINT"), &point, nullptr, nullptr, ids), 1);
  ASSERT_TRUE(g_hadFirst);
  EXPECT_EQ(g_firstY, 4.0);
  g_selectable = {b, a};
  EXPECT_EQ(Kv::SSGet(_T("X"), nullptr, nullptr, nullptr, ids), 1);
  ASSERT_EQ(ids.length(), 3);
  EXPECT_EQ(ids[0], a);
  EXPECT_EQ(ids[1], b);
  EXPECT_EQ(ids[2], a);
  // Nothing selected leaves the array as it was.
  g_selectable.clear();
  EXPECT_EQ(Kv::SSGet(_T("X"), nullptr, nullptr, nullptr, ids), 0);
  EXPECT_EQ(ids.length(), 3);
  int32_t set[2] = {7, 7};
  EXPECT_EQ(Kv::qyedSSGet(_T("X"), nullptr, nullptr, nullptr, set), -5002);
  EXPECT_EQ(set[0], 0);
  EXPECT_EQ(set[1], 0);
}

}  // namespace

namespace {

TEST_F(GlobalSelection, EntitiesOfTheCurrentAndThePreviousCommand) {
  QyEdCommandStack* stack = Kv::qyedRegCmds();
  ASSERT_NE(stack, nullptr);
  auto& lists = *stack->imp();
  const auto savedNew = lists.newEntities, savedLast = lists.lastCommandEntities;
  lists.newEntities.clear();
  lists.lastCommandEntities.clear();
  const QyDbObjectId a = AddLine(0, 0, 1, 0), b = AddLine(0, 0, 2, 0);
  lists.newEntities.clear();
  QyArray<QyDbObjectId> ids;
  ids.append(a);
  int32_t name[2] = {5, 5};
  EXPECT_EQ(Kv::qydbEntityLast(name), -5001);
  EXPECT_EQ(name[0], 0);
  EXPECT_EQ(Kv::qydbEntitysLastCmd(ids), -5001);
  EXPECT_EQ(ids.length(), 1);  // untouched
  lists.newEntities = {a, b};
  EXPECT_EQ(Kv::qydbEntitysNewAddCmd(ids), 5100);
  EXPECT_EQ(ids.length(), 2);
  stack->MoveEntityLists();
  // An entity erased since is left out.
  int32_t erased[2];
  Kv::qydbGetAdsName(erased, a);
  ASSERT_EQ(Kv::qydbEntDel(erased), 5100);
  EXPECT_EQ(Kv::qydbEntitysLastCmd(ids), 5100);
  ASSERT_EQ(ids.length(), 1);
  EXPECT_EQ(ids[0], b);
  EXPECT_EQ(Kv::qydbEntityLast(name), 5100);
  QyDbObjectId last;
  Kv::qydbGetObjectId(last, name);
  EXPECT_EQ(last, b);
  lists.newEntities = savedNew;
  lists.lastCommandEntities = savedLast;
}

}  // namespace

namespace {

TEST_F(GlobalSelection, DragGenWithoutAHostIsCancelled) {
  int32_t set[2] = {0, 0};
  QyGePoint3d point;
  EXPECT_EQ(Kv::qyedDragGen(set, _T("drag"), 0, nullptr, point), -5002);
}

#ifndef KV_SERVER_FAMILY
using GlobalSelectionOnDisplay = SelectionDocumentTest;

TEST_F(GlobalSelectionOnDisplay, SelectEntListsWhatTheKernelFinds) {
  const QyDbObjectId inside = AddLine(100, 100, 150, 120);
  const QyDbObjectId crossing = AddLine(180, 100, 300, 100);
  AddLine(600, 600, 650, 650);
  Regen();
  QyArray<QyDbObjectId> ids;
  ids.append(QyDbObjectId());
  ASSERT_TRUE(Kv::SelectEnt(50, 50, 200, 200, ids, SpaceData::kGetWindow, display));
  ASSERT_EQ(ids.length(), 1);
  EXPECT_EQ(ids[0], inside);
  ASSERT_TRUE(Kv::SelectEnt(50, 50, 200, 200, ids, SpaceData::kGetCross, display));
  EXPECT_EQ(ids.length(), 2);
  EXPECT_TRUE(ids.contains(crossing));
  EXPECT_FALSE(Kv::SelectEnt(400, 10, 500, 50, ids, SpaceData::kGetCross, display));
  EXPECT_EQ(ids.length(), 0);
}

bool Highlighter(QyDbEntity*, bool, void*) { return true; }
resbuf* Keywords(const TCHAR*) { return nullptr; }

TEST_F(GlobalSelectionOnDisplay, CallbacksApplyToTheNextPromptOnly) {
  int data = 0;
  EXPECT_EQ(Kv::qyedSSGetHighlightFunPtr(&Highlighter, &data), 5100);
  EXPECT_EQ(Kv::qyedSSSetKwordCallbackPtr(&Keywords), 5100);
  {
    CKvQyedInitGet taken(doc);
    EXPECT_EQ(taken.Options().highlightCallback, &Highlighter);
    EXPECT_EQ(taken.Options().highlightData, &data);
    EXPECT_EQ(taken.Options().keywordCallback, &Keywords);
  }
  EXPECT_EQ(doc->PendingInputOptions().highlightCallback, nullptr);
  EXPECT_EQ(doc->PendingInputOptions().keywordCallback, nullptr);
  Kv::SetActiveDoc(nullptr);
  EXPECT_EQ(Kv::qyedSSGetHighlightFunPtr(&Highlighter, &data), -5001);
  EXPECT_EQ(Kv::qyedSSSetKwordCallbackPtr(&Keywords), -5001);
  Kv::SetActiveDoc(doc);
}
#endif

}  // namespace
