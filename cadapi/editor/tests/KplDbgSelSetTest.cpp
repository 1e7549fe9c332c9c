/*
 * Tests the selection set wrapper against a scripted engine, and the result buffer list on
 * hand-made nodes. A selection call reaches Scripted, which takes its answer from g_answers and
 * logs the mode text in g_modes; the tests then compare status, length and mode. The list tests
 * also follow ownership: what is detached or orphaned is released by the test.
 */
#include "cadapi/editor/KplDbgSelSet.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "cadapi/editor/KplDbgRbList.h"
#include "cadapi/runtime/KvSelectionSet.h"
#include "cadapi/runtime/tests/ObjectTestSupport.h"

namespace {

// The scripted engine: answers the next result and records the modes it was asked with.
std::vector<int> g_answers;
// Its size also tells whether the engine was asked at all.
std::vector<CString> g_modes;
class Scripted : public KvSelectionEngine {
 public:
  int Select(const TCHAR* mode, const void*, const void*, const resbuf*, int32_t name[2],
             QyGePoint3d& p1, QyGePoint3d&, KvSSGetSubEntity*, int, bool) override {
    g_modes.push_back(CString(mode));
    // With no answer left the engine says -5001, nothing selected, so tests that don't care about
    // the result need no script.
    const int answer = g_answers.empty() ? -5001 : g_answers.front();
    if (!g_answers.empty()) g_answers.erase(g_answers.begin());
    // Just 5100 makes a set here. A set found after 5000 or -5001 was therefore made by
    // KplDbgSelSet itself.
    if (answer == 5100) KvSelectionSet::Create(name);
    p1 = QyGePoint3d(1, 2, 3);
    return answer;
  }
};

class SelSet : public ObjectStore {
 protected:
  void SetUp() override {
    ObjectStore::SetUp();
    m_engine.emplace(&m_scripted);
    g_answers.clear();
    g_modes.clear();
  }
  void TearDown() override {
    // Reset here, not left to the destructor, which would run after the store is torn down.
    m_engine.reset();
    ObjectStore::TearDown();
  }
  Scripted m_scripted;
  std::optional<KvScopedSelectionEngine> m_engine;
};

TEST_F(SelSet, ANewObjectIsCancelledAndHoldsNoSet) {
  KplDbgSelSet set;
  EXPECT_EQ(set.status(), KplDbgSelSet::kCanceled);
  EXPECT_EQ(set.length(), 0);
  set.add(AddClosed(1));  // no set: nothing happens
  EXPECT_EQ(set.length(), 0);
  // Filled with 5 so that the zero below proves asAdsName wrote to it.
  int32_t name[2] = {5, 5};
  set.asAdsName(name);
  EXPECT_EQ(name[0], 0);
}

TEST_F(SelSet, EngineResultsBecomeStatusesAndNothingSelectedLeavesAnEmptySet) {
  struct Case {
    int answer;
    KplDbgSelSet::SelSetStatus status;
    bool holdsSet;
  };
  const Case cases[] = {
      {5100, KplDbgSelSet::kSelected, true},   {-5005, KplDbgSelSet::kKeyword, false},
      {-5003, KplDbgSelSet::kRejected, false}, {-5002, KplDbgSelSet::kCanceled, false},
      {5000, KplDbgSelSet::kNone, true},       {-5001, KplDbgSelSet::kNone, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    KplDbgSelSet set;
    g_answers = {c.answer};
    EXPECT_EQ(set.windowSelect(QyGePoint3d(), QyGePoint3d(1, 1, 0)), c.status);
    const QyDbObjectId id = AddClosed(7);
    // A length of 0 looks the same for an empty set and for none. Adding an object tells them
    // apart, since add does nothing without a set.
    set.add(id);
    EXPECT_EQ(set.length(), c.holdsSet ? 1 : 0);
  }
  EXPECT_EQ(g_modes.back(), CString(_T("_W")));
}

TEST_F(SelSet, AnEmptyPointListIsCancelledWithoutTheEngine) {
  KplDbgSelSet set;
  // One answer for allSelect; the fence at the end finds the script empty and gets -5001, hence
  // kNone.
  g_answers = {5100};
  ASSERT_EQ(set.allSelect(), KplDbgSelSet::kSelected);
  QyArray<QyGePoint3d> none;
  EXPECT_EQ(set.crossingPolygonSelect(none), KplDbgSelSet::kCanceled);
  EXPECT_EQ(set.windowPolygonSelect(none), KplDbgSelSet::kCanceled);
  EXPECT_EQ(set.fenceSelect(none), KplDbgSelSet::kCanceled);
  // The one entry is allSelect's: the three calls with no points never reached the engine.
  EXPECT_EQ(g_modes.size(), 1u);
  EXPECT_EQ(set.length(), 0);  // the earlier set was released
  QyArray<QyGePoint3d> two;
  two.append(QyGePoint3d(0, 0, 0));
  two.append(QyGePoint3d(1, 0, 0));
  EXPECT_EQ(set.fenceSelect(two), KplDbgSelSet::kNone);
  EXPECT_EQ(g_modes.back(), CString(_T("_F")));
}

TEST_F(SelSet, RemoveTakesOutTheFirstOccurrenceOnly) {
  KplDbgSelSet set;
  ASSERT_EQ(set.createEmptySet(), KplDbgSelSet::kSelected);
  const QyDbObjectId a = AddClosed(1);
  const QyDbObjectId b = AddClosed(2);
  set.add(a);
  set.add(b);
  set.add(a);
  // From a, b, a the first a goes, which leaves b, a in that order.
  set.remove(a);
  QyArray<QyDbObjectId> ids;
  set.asArray(ids);
  ASSERT_EQ(ids.length(), 2);
  EXPECT_TRUE(ids[0] == b);
  EXPECT_TRUE(ids[1] == a);
  // A null id matches nothing and leaves the set alone.
  set.remove(QyDbObjectId());
  EXPECT_EQ(set.length(), 2);
}

TEST_F(SelSet, InteractiveModeTextsFollowTheFlags) {
  struct Case {
    bool singleOnly;
    bool usePickFirst;
    bool prompts;
    const TCHAR* want;
  };
  // Single-only adds "+.:S", preceded by "+L" when pick-first is on; without either flag the text
  // gets ":NL", and prompts add ":$".
  const Case cases[] = {{false, true, false, _T("_")},
                        {false, true, true, _T("_:$")},
                        {true, false, false, _T("_+.:S")},
                        {true, true, false, _T("_+L+.:S")},
                        {false, false, false, _T("_:NL")}};
  for (const Case& c : cases) {
    KplDbgSelSet set;
    set.setAllowSingleOnly(c.singleOnly, c.usePickFirst);
    if (c.prompts)
      set.userSelect(_T("add"), nullptr, nullptr);
    else
      set.userSelect();
    EXPECT_EQ(set.modeText(), CString(c.want));
    EXPECT_EQ(g_modes.back(), CString(c.want));
  }
  KplDbgSelSet all;
  // The parts are appended in a fixed order. No ":NL" appears, as in the rows with pick-first on,
  // although setAllowSingleOnly was not called.
  all.setIsWhileSelect(false);
  all.setSelectHighlight(false);
  all.setFilterLockedLayers(true);
#ifndef KV_SERVER_FAMILY
  all.setEcsClearSelect(true);
  all.userSelect();
  EXPECT_EQ(all.modeText(), CString(_T("_:NW:NH:L:Q")));
#else
  all.userSelect();
  EXPECT_EQ(all.modeText(), CString(_T("_:NW:NH:L")));
#endif
  QyGePoint3d p1, p2;
  all.getSelectPoint(p1, p2);
  // The y of the point (1, 2, 3) that Scripted hands out, kept from the last selection.
  EXPECT_EQ(p1.y, 2);
}

// A single node that belongs to the caller until a list takes it.
resbuf* Node(int32_t value) {
  resbuf* rb = Kv::qyutNewRb(KvRb::kLong);
  rb->resval.rlong = value;
  return rb;
}

std::vector<int> Values(const KplDbgRbList& list) {
  std::vector<int> out;
  for (resbuf* rb = list; rb; rb = rb->rbnext) out.push_back(rb->resval.rlong);
  return out;
}

TEST(KplDbgRbList, HeadAndTailFollowEveryChange) {
  KplDbgRbList list;
  EXPECT_TRUE(list.isEmpty());
  resbuf* two = Node(2);
  list.addTail(two);
  list.addHead(Node(1));
  resbuf* three = Node(3);
  list.addTail(three);
  EXPECT_EQ(Values(list), (std::vector<int>{1, 2, 3}));
  // Detaching the tail makes its predecessor the tail.
  resbuf* detached = list.detach(three);
  ASSERT_EQ(detached, three);
  EXPECT_EQ(list.tail(), two);
  Kv::qyutRelRb(detached);
  resbuf* stray = Node(9);
  // A node that isn't in the list gives null and stays the caller's to release.
  EXPECT_EQ(list.detach(stray), nullptr);  // not in the list
  Kv::qyutRelRb(stray);

  KplDbgRbList empty;
  // Appending an empty list must leave the tail on 2, because the next append links its nodes
  // there.
  list.append(empty);
  EXPECT_EQ(Values(list), (std::vector<int>{1, 2}));
  KplDbgRbList more(Node(4));
  more.addTail(Node(5));
  list.append(more);
  // The nodes move over and the source is left empty, so they have one owner.
  EXPECT_TRUE(more.isEmpty());
  EXPECT_EQ(list.length(), 4);
  EXPECT_EQ(list.tail()->resval.rlong, 5);
  // A run from the second to the third node.
  resbuf* run = list.detach(list.head()->rbnext, list.head()->rbnext->rbnext);
  ASSERT_NE(run, nullptr);
  EXPECT_EQ(run->resval.rlong, 2);
  EXPECT_EQ(run->rbnext->rbnext, nullptr);
  Kv::qyutRelRb(run);
  EXPECT_EQ(Values(list), (std::vector<int>{1, 5}));
  list.removeHead();
  list.removeTail();
  EXPECT_TRUE(list.isEmpty());
  // Taking out the last node must clear the tail too, or it would point at a node no longer in the
  // list.
  EXPECT_EQ(list.tail(), nullptr);
  list.adoptData(Node(6));
  // orphanData gives the chain up, so the test has to release it.
  resbuf* orphan = list.orphanData();
  EXPECT_TRUE(list.isEmpty());
  Kv::qyutRelRb(orphan);
}

}  // namespace
