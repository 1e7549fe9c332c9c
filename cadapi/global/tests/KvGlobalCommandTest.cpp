// Commands run from code with scripted answers, and the argument and result lists commands and
// custom functions pass each other.
#include "cadapi/global/KvGlobalCommand.h"

#include <gtest/gtest.h>

#include <vector>

#include "cadapi/editor/QyEdCommandStack.h"
#include "cadapi/editor/QyEditor.h"
#include "cadapi/global/KvInitArx.h"

#ifndef KV_SERVER_FAMILY
#include "cadapi/editor/CCmdRun.h"
#include "cadapi/editor/KvDocArx.h"
#include "cadapi/editor/KvQuickCommand.h"
#include "cadapi/editor/QyEdJig.h"
#include "cadapi/editor/tests/ShowDrawingWindow.h"
#include "cadapi/entities/QyDbLine.h"
#include "kernel/core/KvKernel.h"
#include "platform/ui/InputInjector.h"
#endif

namespace {

// The caller owns the new node and must release it or hand it to a function that takes lists over.
resbuf* LongItem(int32_t value) {
  resbuf* rb = Kv::qyutNewRb(KvRb::kLong);
  rb->resval.rlong = value;
  return rb;
}

class CommandLists : public ::testing::Test {
 protected:
  void SetUp() override {
    Kv::InitArx(0, nullptr);
    stack = Kv::qyedRegCmds();
    ASSERT_NE(stack, nullptr);
  }
  // Takes whatever result list a test left behind and frees it, so the next test starts with none.
  void TearDown() override { Kv::qyutRelRb(Kv::qyedGetRetArgsNeedFree()); }
  QyEdCommandStack* stack = nullptr;
};

TEST_F(CommandLists, ResultListsAreReplacedTakenOrLeft) {
  Kv::qyedSetRetArgs(LongItem(1));
  resbuf* second = LongItem(2);
  Kv::qyedSetRetArgs(second);  // the first is freed
  EXPECT_EQ(Kv::qyedGetRetArgs(), second);
  // Setting the list already held must not free it, or the pointer taken below would be dangling
  // and released twice.
  Kv::qyedSetRetArgs(second);  // the same list again stays
  EXPECT_EQ(Kv::qyedGetRetArgs(), second);
  // Taking the list empties the slot and passes ownership to the test, which therefore releases it
  // itself.
  resbuf* taken = Kv::qyedGetRetArgsNeedFree();
  EXPECT_EQ(taken, second);
  EXPECT_EQ(Kv::qyedGetRetArgs(), nullptr);
  Kv::qyutRelRb(taken);
}

TEST_F(CommandLists, ArgumentsAreReadOrTakenOnce) {
  EXPECT_EQ(Kv::qyedGetArgs(), nullptr);
  EXPECT_TRUE(Kv::qyedGetCommandName().IsEmpty());
  // The lists carry 1, 2 and 3 from the outside in, but the checks compare pointers: each scope
  // must hand out the very list it was given.
  resbuf* queued = LongItem(1);
  {
    QyEdCommandStackImpSetCommandParam command(stack, queued, _T("OUTER"));
    EXPECT_EQ(Kv::qyedGetCommandName(), CString(_T("OUTER")));
    EXPECT_EQ(Kv::qyedGetArgs(), queued);
    resbuf* direct = LongItem(2);
    {
      QyEdCommandStackImpSetCommandFunParam call(stack, direct);
      // A directly called command's list comes first.
      EXPECT_EQ(Kv::qyedGetArgs(), direct);
      resbuf* inner = LongItem(3);
      {
        QyEdCommandStackImpSetCommandFunParam nested(stack, inner);
        EXPECT_EQ(Kv::qyedGetArgs(), inner);
      }
      // The outer direct call keeps its list when a nested one ends.
      EXPECT_EQ(Kv::qyedGetArgs(), direct);
    }
    EXPECT_EQ(Kv::qyedGetArgs(), queued);
    // By now both direct calls have ended, so the list taken is the queued one. A second take
    // finds null, although the command's scope is still open.
    resbuf* taken = Kv::qyedGetReleaseArgs();
    EXPECT_EQ(taken, queued);
    EXPECT_EQ(Kv::qyedGetReleaseArgs(), nullptr);
    Kv::qyutRelRb(taken);  // the runner does not free it a second time
  }
  EXPECT_TRUE(Kv::qyedGetCommandName().IsEmpty());
}

// Each of these calls reports 5100 yet leaves the stored result list alone. Handing them that same
// list must neither free nor replace it, which the pointer and the value 7 show afterwards.
TEST_F(CommandLists, TheClassicResultFunctionsDoNothing) {
  const double point[3] = {1, 2, 3};
  const int32_t name[2] = {0, 0};
  Kv::qyedSetRetArgs(LongItem(7));
  resbuf* kept = Kv::qyedGetRetArgs();
  const std::vector<int> results = {Kv::qyedRetVoid(),
                                    Kv::qyedRetNil(),
                                    Kv::qyedRetT(),
                                    Kv::qyedRetInt(5),
                                    Kv::qyedRetReal(1.5),
                                    Kv::qyedRetPoint(point),
                                    Kv::qyedRetStr(_T("text")),
                                    Kv::qyedRetName(name, 5006),
                                    Kv::qyedRetVal(kept),
                                    Kv::qyedRetList(kept),
                                    Kv::qyedRedraw(name, 1),
                                    Kv::qydbRegApp(_T("APP"))};
  // The expected vector takes its length from the results, so a call added to the list above needs
  // no change here.
  EXPECT_EQ(results, std::vector<int>(results.size(), 5100));
  EXPECT_EQ(Kv::qyedGetRetArgs(), kept);
  EXPECT_EQ(kept->resval.rlong, 7);
}

#ifndef KV_SERVER_FAMILY
// Asks for a point in one drag.
class PointJig : public QyEdJig {
 public:
  DragStatus sampler() override { return acquirePoint(point); }
  bool update() override { return true; }
  // In a const method the member's address is a pointer to const, while the base asks for a plain
  // one, hence the cast. The jig keeps ownership of the line.
  QyDbEntity* entity() const override { return const_cast<QyDbLine*>(&line); }
  QyGePoint3d point;
  QyDbLine line;
};

// Commands are registered as plain functions without arguments, so they reach the running test
// through these globals. The fixture points the first three at its own vectors; g_nested is a list
// the test owns until a command takes it.
std::vector<double>* g_xs = nullptr;
std::vector<int>* g_statuses = nullptr;
std::vector<int>* g_outer = nullptr;
resbuf* g_nested = nullptr;

// A command that asks for two points.
void TwoPoints() {
  for (int i = 0; i < 2; ++i) {
    PointJig jig;
    const int status = jig.drag();
    // The status is stored before it is checked, so a drag that ends without a point still leaves
    // its status but adds no x.
    g_statuses->push_back(status);
    if (status != QyEdJig::kNormal) return;
    g_xs->push_back(jig.point.x);
  }
}

// A command that runs the two-point command with its own list while it runs.
void Outer() {
  // The call takes g_nested by reference and clears it, so the next line records 1 when the list
  // was taken. The third entry counts the points already in, which shows whether the inner command
  // had finished by then.
  g_outer->push_back(Kv::qyedCommand(g_nested));
  g_outer->push_back(g_nested == nullptr ? 1 : 0);
  g_outer->push_back(static_cast<int>(g_xs->size()));
}

// Adds a document and two registered commands to the list fixture, so that commands can run for
// real while their answers come from the list.
class CommandCalls : public CommandLists {
 protected:
  void SetUp() override {
    CommandLists::SetUp();
    stack->addCommand(L"CALLTEST", L"TWOPOINTS", L"两点", 0, &TwoPoints);
    stack->addCommand(L"CALLTEST", L"OUTER", L"外层", 0, &Outer);
    KvQuickCommand::Get().SetAlias(L"TP", L"TWOPOINTS");
    // An alias whose target is not registered, for the case where the alias resolves but the
    // command does not exist.
    KvQuickCommand::Get().SetAlias(L"NOPE", L"NOSUCHCOMMAND");
    g_xs = &xs;
    g_statuses = &statuses;
    g_outer = &outer;
    doc = new KvDocArx();
    ASSERT_TRUE(CreateViewWithoutDisplay(*doc, 100, 80));
    Kv::SetActiveDoc(doc);
    // Nobody types: a prompt that waits for the user fails the test.
    input = new InputInjector(doc->GetViewWindow(), doc->GetCmdFace()->GetWindow());
  }
  void TearDown() override {
    delete input;
    Kv::SetActiveDoc(nullptr);
    delete doc;
    KvQuickCommand::Get().Clear();
    // Takes the test's functions off the stack again; they would otherwise stay callable after the
    // vectors they write to are gone.
    stack->removeGroup(L"CALLTEST");
    // Holds something only if a test built the nested list and no command took it; after a
    // handover the pointer is already null.
    Kv::qyutRelRb(g_nested);
    g_nested = nullptr;
    g_xs = nullptr;
    g_statuses = nullptr;
    g_outer = nullptr;
    CommandLists::TearDown();
  }
  static resbuf* Text(const wchar_t* text) {
    resbuf* rb = Kv::qyutNewRb(KvRb::kString);
    Kv::qyutNewString(text, &rb->resval.rstring);
    return rb;
  }
  static resbuf* Point(double x, double y) {
    resbuf* rb = Kv::qyutNewRb(KvRb::kPoint3d);
    rb->resval.rpoint[0] = x;
    rb->resval.rpoint[1] = y;
    return rb;
  }
  // Chains the nodes in order and returns the head. Writing the bound as i + 1 < size keeps an
  // empty vector from wrapping around in the unsigned subtraction; it gives null.
  static resbuf* List(std::vector<resbuf*> items) {
    for (size_t i = 0; i + 1 < items.size(); ++i) items[i]->rbnext = items[i + 1];
    return items.empty() ? nullptr : items.front();
  }

  std::vector<double> xs;
  std::vector<int> statuses;
  std::vector<int> outer;
  KvDocArx* doc = nullptr;
  InputInjector* input = nullptr;
};

TEST_F(CommandCalls, ACommandAskingForTwoPointsTakesThemFromTheList) {
  struct Case {
    const char* what;
    resbuf* list;
    int result;
    std::vector<double> xs;
  };
  // Three results are told apart: 5100 when the command ran, -5001 when the name leads to no
  // command, and 5014 when the list does not start with a usable name. With spare answers, 7 and 8
  // are used and 9 is left over.
  const std::vector<Case> cases = {
      {"by name", List({Text(L"twopoints"), Point(1, 2), Point(3, 4)}), 5100, {1, 3}},
      {"by alias", List({Text(L"tp"), Point(5, 0), Point(6, 0)}), 5100, {5, 6}},
      {"spare answers are freed",
       List({Text(L"TWOPOINTS"), Point(7, 0), Point(8, 0), Point(9, 0)}),
       5100,
       {7, 8}},
      {"no command", List({Text(L"NOSUCHCOMMAND"), Point(1, 2)}), -5001, {}},
      {"alias of no command", List({Text(L"NOPE"), Point(1, 2)}), -5001, {}},
      {"a long first", List({LongItem(1), Point(1, 2)}), 5014, {}},
      {"an empty name", List({Text(L""), Point(1, 2)}), 5014, {}},
      {"no list", nullptr, 5014, {}},
  };
  for (const Case& c : cases) {
    xs.clear();
    // The case is const, and the call needs a pointer it can set to null.
    resbuf* list = c.list;
    EXPECT_EQ(Kv::qyedCommand(list), c.result) << c.what;
    // The list is the function's from the start: the caller's pointer is null.
    EXPECT_EQ(list, nullptr) << c.what;
    EXPECT_EQ(xs, c.xs) << c.what;
    // Answers left over from one case must not be waiting for the next command's prompts.
    EXPECT_EQ(CCmdRunManager::Get().ScriptedInput(), nullptr) << c.what;
  }
  EXPECT_EQ(input->ExhaustedWaits(), 0);
}

TEST_F(CommandCalls, TheListFormAndTheBuiltFormRunAlike) {
  const double a[3] = {1, 0, 0};
  const double b[3] = {2, 0, 0};
  // Arguments come in pairs of type and value, closed by a 0; a point is passed as an array of
  // three doubles.
  EXPECT_EQ(Kv::qyedCommand(KvRb::kString, L"TWOPOINTS", KvRb::kPoint3d, a, KvRb::kPoint3d, b, 0),
            5100);
  EXPECT_EQ(xs, (std::vector<double>{1, 2}));
  // A list that cannot be built runs nothing.
  EXPECT_EQ(Kv::qyedCommand(KvRb::kRtNone), 5014);
}

TEST_F(CommandCalls, ACommandCalledInsideARunningCommandRunsAtOnce) {
  // The fixture's TearDown frees this list if the outer command never gets to use it.
  g_nested = List({Text(L"TWOPOINTS"), Point(1, 0), Point(2, 0)});
  resbuf* outerList = Text(L"OUTER");
  EXPECT_EQ(Kv::qyedCommand(outerList), 5100);
  // The nested call returned 5100, had taken the list and the points were in before it ended.
  EXPECT_EQ(outer, (std::vector<int>{5100, 1, 2}));
  EXPECT_EQ(xs, (std::vector<double>{1, 2}));
  EXPECT_EQ(input->ExhaustedWaits(), 0);
}

TEST_F(CommandCalls, WithoutAnActiveDocumentNothingRuns) {
  Kv::SetActiveDoc(nullptr);
  resbuf* list = List({Text(L"TWOPOINTS"), Point(1, 2), Point(3, 4)});
  // The list is taken over even when nothing can run, so the caller must not release it after a
  // failure either.
  EXPECT_EQ(Kv::qyedCommand(list), -5001);
  EXPECT_EQ(list, nullptr);
  EXPECT_TRUE(xs.empty());
}
#endif

}  // namespace
