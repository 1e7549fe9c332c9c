#include "cadapi/editor/QyEdCommandStack.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "cadapi/database/KvArxGuards.h"
#include "cadapi/database/tests/DatabaseTestSupport.h"
#include "cadapi/editor/QyEditor.h"
#include "cadapi/editor/tests/EditorTestStart.h"
#include "cadapi/runtime/KvResbuf.h"
#include "platform/win/Debug.h"

namespace {

void First() {}
void Second() {}

CString Str(const TCHAR* text) { return CString(text); }

#ifndef KV_SERVER_FAMILY
#define KV_ADD(stack, group, global, local, flags, fn, out) \
  (stack).addCommand(group, global, local, flags, fn, out, nullptr)
#else
#define KV_ADD(stack, group, global, local, flags, fn, out) \
  (stack).addCommand(group, global, local, flags, fn, out)
#endif

TEST(QyEdCommandStack, ARegistrationOfTheSameNameOverwritesTheRecordInPlace) {
  QyEdCommandStack stack;
  QyEdCommand* a = nullptr;
  QyEdCommand* b = nullptr;
#ifndef KV_SERVER_FAMILY
  EXPECT_EQ(stack.addCommand(L"G1", L"line", L"直线", 1, First, &a, nullptr), Qycore::eOk);
  EXPECT_EQ(a->exData(), nullptr);
  {
    // A plug-in may register with a text that goes away at once: the table keeps a copy.
    std::wstring data = L"data";
    EXPECT_EQ(stack.addCommand(L"G2", L"LINE", L"线", 0x4000000, Second, &b, data.c_str()),
              Qycore::eOk);
    ASSERT_NE(b->exData(), nullptr);
    EXPECT_NE(b->exData(), data.c_str());
    data.assign(64, L'x');
  }
  EXPECT_EQ(std::wstring(b->exData()), L"data");
  QyEdCommand kept(*b);
  b->setExData(L"other");
  EXPECT_EQ(std::wstring(kept.exData()), L"data");
  b->setExData(nullptr);
  EXPECT_EQ(b->exData(), nullptr);
  b->setExData(L"data");
#else
  EXPECT_EQ(stack.addCommand("G1", "line", "local", 1, First, &a), Qycore::eOk);
  EXPECT_EQ(stack.addCommand("G2", "LINE", "lokal", 0x4000000, Second, &b), Qycore::eOk);
#endif
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a, b);
  EXPECT_EQ(Str(b->groupName()), Str(_T("G2")));
  EXPECT_EQ(Str(b->globalName()), Str(_T("LINE")));
  EXPECT_EQ(b->commandFlags(), 0x4000000);
  EXPECT_EQ(b->functionAddr(), &Second);
  std::unique_ptr<QyEdCommandIterator> it(stack.iterator());
  ASSERT_FALSE(it->done());
  EXPECT_FALSE(it->next());  // one entry
  // The setters store what they are given; only registration upper-cases.
  b->SetGlobalName(_T("line"));
  EXPECT_EQ(Str(b->globalName()), Str(_T("line")));
  QyEdCommand copy(*b);
  EXPECT_EQ(Str(copy.groupName()), Str(_T("G2")));
  EXPECT_EQ(copy.isA(), QyEdCommand::desc());
}

TEST(QyEdCommandStack, LookupsByGlobalNameIgnoreCaseAndByLocalNameDoNot) {
  QyEdCommandStack stack;
  KV_ADD(stack, _T("G"), _T("CIRCLE"), _T("Circle"), 0, First, nullptr);
  KV_ADD(stack, _T("G"), _T("ARC"), _T("Circle"), 0, Second, nullptr);
  ASSERT_NE(stack.lookupGlobalCmd(_T("cIrClE")), nullptr);
  EXPECT_EQ(stack.lookupGlobalCmd(_T("nothing")), nullptr);
  EXPECT_EQ(stack.lookupGlobalCmd(nullptr), nullptr);
  // The first in name order wins.
  const QyEdCommand* local = stack.lookupLocalCmd(_T("Circle"));
  ASSERT_NE(local, nullptr);
  EXPECT_EQ(Str(local->globalName()), Str(_T("ARC")));
  EXPECT_EQ(stack.lookupLocalCmd(_T("circle")), nullptr);
}

TEST(QyEdCommandStack, RemovalByNameIgnoresTheGroupAndByGroupKeepsTheOthers) {
  QyEdCommandStack stack;
  struct Row {
    const TCHAR* group;
    const TCHAR* name;
  };
  const Row rows[] = {{_T("A"), _T("LINE")},
                      {_T("A"), _T("ARC")},
                      {_T("B"), _T("MOVE")},
                      {_T("a"), _T("COPY")},
                      {_T("B"), _T("ZOOM")}};
  for (const Row& r : rows) KV_ADD(stack, r.group, r.name, r.name, 0, First, nullptr);
  EXPECT_EQ(stack.removeCmd(_T("other"), _T("line")), Qycore::eOk);
  EXPECT_EQ(stack.lookupGlobalCmd(_T("LINE")), nullptr);
  EXPECT_EQ(stack.removeCmd(_T("other"), _T("NOTHERE")), Qycore::eOk);
  EXPECT_EQ(stack.removeCmd(_T("A"), _T("")), Qycore::eOk);
  EXPECT_EQ(stack.lookupGlobalCmd(_T("ARC")), nullptr);
  EXPECT_NE(stack.lookupGlobalCmd(_T("COPY")), nullptr);  // group "a" is another group
  EXPECT_EQ(stack.removeGroup(_T("B")), Qycore::eOk);
  std::vector<CString> left;
  std::unique_ptr<QyEdCommandIterator> it(stack.iterator());
  for (; !it->done(); it->next()) left.push_back(Str(it->command()->globalName()));
  EXPECT_EQ(left, std::vector<CString>{Str(_T("COPY"))});
}

TEST(QyEdCommandStack, IterationFollowsNameOrderAndEndsEmpty) {
  QyEdCommandStack stack;
  for (const TCHAR* name : {_T("zoom"), _T("Arc"), _T("LINE"), _T("_u")})
    KV_ADD(stack, _T("G"), name, name, 0, First, nullptr);
  std::unique_ptr<QyEdCommandIterator> it(stack.iterator());
  std::vector<CString> names;
  do {
    names.push_back(Str(it->command()->globalName()));
    EXPECT_EQ(Str(it->commandGroup()), Str(_T("G")));
  } while (it->next());
  // Ordinal order of the upper-cased names: "_" (0x5F) comes after the capitals.
  const std::vector<CString> want = {Str(_T("ARC")), Str(_T("LINE")), Str(_T("ZOOM")),
                                     Str(_T("_U"))};
  EXPECT_EQ(names, want);
  EXPECT_TRUE(it->done());
  EXPECT_EQ(it->command(), nullptr);
  EXPECT_EQ(Str(it->commandGroup()), Str(_T("")));
  EXPECT_FALSE(it->next());
  std::unique_ptr<QyEdCommandIterator> empty(QyEdCommandStack().iterator());
  EXPECT_TRUE(empty->done());
}

#ifdef KV_SERVER_FAMILY
TEST(QyEdCommandStack, TheShortFormUsesTheGlobalNameAsLocalName) {
  QyEdCommandStack stack;
  QyEdCommand* out = nullptr;
  EXPECT_EQ(stack.addCommand("G", "pline", 7, First, &out), Qycore::eOk);
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(Str(out->localName()), Str("pline"));
  EXPECT_EQ(Str(out->globalName()), Str("PLINE"));
}
#endif

TEST(QyEdCommandStack, EntityListsMoveOnlyWhenTheLastCommandAddedSome) {
  QyEdCommandStack stack;
  QyEdCommandStackImp* imp = stack.imp();
  imp->newEntities.resize(2);
  stack.MoveEntityLists();
  EXPECT_TRUE(imp->newEntities.empty());
  EXPECT_EQ(imp->lastCommandEntities.size(), 2u);
  stack.MoveEntityLists();
  EXPECT_EQ(imp->lastCommandEntities.size(), 2u);
}

TEST(QyEdCommandStack, ArgumentScopesOwnTheirListsAndClearTheName) {
  QyEdCommandStack stack;
  {
    QyEdCommandStackImpSetCommandParam command(&stack, Kv::qyutNewRb(KvRb::kLong), _T("LINE"));
    QyEdCommandStackImpSetCommandFunParam function(&stack, Kv::qyutNewRb(KvRb::kReal));
    EXPECT_NE(stack.imp()->commandArgs, nullptr);
    EXPECT_EQ(stack.imp()->functionArgs->restype, KvRb::kReal);
    EXPECT_EQ(stack.imp()->currentCommandName, Str(_T("LINE")));
  }
  // Released (the leak checker sees it otherwise) and cleared.
  EXPECT_EQ(stack.imp()->commandArgs, nullptr);
  EXPECT_EQ(stack.imp()->functionArgs, nullptr);
  EXPECT_TRUE(stack.imp()->currentCommandName.IsEmpty());
  // The stack's end releases a return list left behind.
  stack.imp()->returnArgs = Kv::qyutNewRb(KvRb::kLong);
}

// Custom functions go through the registry's table.
class CustomFunctions : public ::testing::Test {
 protected:
  void SetUp() override {
    KvTestStart::Editor();
    ASSERT_NE(Kv::qyedRegCmds(), nullptr);
  }
  void TearDown() override {
    Kv::RemoveCustomFunction(_T("TESTS"), nullptr);
    Kv::RemoveCustomFunction(_T("OTHER"), nullptr);
  }
  static bool Double(const KvResbuf* in, KvResbuf* out) {
    out->AddLong(in->GetCount() ? 2 * in->AtLong(0) : -1);
    return true;
  }
  static bool Refuse(const KvResbuf*, KvResbuf* out) {
    out->AddLong(0);
    return false;
  }
};

TEST_F(CustomFunctions, TheFirstRegistrationStaysAndNamesKeepTheirCase) {
  struct Case {
    const TCHAR* group;
    const TCHAR* name;
    KvCustomFunction function;
    Qycore::ErrorStatus want;
  };
  const Case cases[] = {
      {_T("TESTS"), _T("double"), &Double, Qycore::eOk},
      {_T("OTHER"), _T("double"), &Refuse, Qycore::eInvalidInput},  // taken
      {_T("TESTS"), _T("Double"), &Refuse, Qycore::eOk},            // another name
      {_T(""), _T("x"), &Double, Qycore::eInvalidInput},
      {_T("TESTS"), _T(""), &Double, Qycore::eInvalidInput},
      {nullptr, _T("x"), &Double, Qycore::eInvalidInput},
      {_T("TESTS"), _T("x"), nullptr, Qycore::eInvalidInput},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name ? CStringA(c.name).GetString() : "null");
    EXPECT_EQ(Kv::AddCustomFunction(c.group, c.name, c.function, 0), c.want);
  }
  KvResbuf in;
  in.AddLong(21);
  KvResbuf out;
  EXPECT_TRUE(Kv::CallCustomFunction(_T("double"), &in, &out));
  EXPECT_EQ(out.AtLong(0), 42);
  EXPECT_FALSE(Kv::CallCustomFunction(_T("Double"), &in, &out));
}

TEST_F(CustomFunctions, NullListsAreReplacedAndAMissingNameIsReported) {
  ASSERT_EQ(Kv::AddCustomFunction(_T("TESTS"), _T("double"), &Double, 0), Qycore::eOk);
  EXPECT_TRUE(Kv::CallCustomFunction(_T("double"), nullptr, nullptr));
  WinDebugCapture capture;
  EXPECT_FALSE(Kv::CallCustomFunction(_T("sampleapp_CutDwg"), nullptr, nullptr));
  EXPECT_TRUE(capture.Contains("自定义函数:sampleapp_CutDwg,不存在...."));
}

TEST_F(CustomFunctions, RemovalByGroupAndExactName) {
  ASSERT_EQ(Kv::AddCustomFunction(_T("TESTS"), _T("a"), &Double, 0), Qycore::eOk);
  ASSERT_EQ(Kv::AddCustomFunction(_T("TESTS"), _T("b"), &Double, 0), Qycore::eOk);
  ASSERT_EQ(Kv::AddCustomFunction(_T("OTHER"), _T("c"), &Double, 0), Qycore::eOk);
  EXPECT_EQ(Kv::RemoveCustomFunction(_T("TESTS"), _T("")), Qycore::eOk);   // nothing
  EXPECT_EQ(Kv::RemoveCustomFunction(_T("OTHER"), _T("a")), Qycore::eOk);  // not its group
  EXPECT_TRUE(Kv::CallCustomFunction(_T("a"), nullptr, nullptr));
  EXPECT_EQ(Kv::RemoveCustomFunction(_T("TESTS"), _T("a")), Qycore::eOk);
  EXPECT_FALSE(Kv::CallCustomFunction(_T("a"), nullptr, nullptr));
  EXPECT_TRUE(Kv::CallCustomFunction(_T("b"), nullptr, nullptr));
  EXPECT_EQ(Kv::RemoveCustomFunction(_T("TESTS"), nullptr), Qycore::eOk);
  EXPECT_FALSE(Kv::CallCustomFunction(_T("b"), nullptr, nullptr));
  EXPECT_TRUE(Kv::CallCustomFunction(_T("c"), nullptr, nullptr));
}

// Entities appended to a block are the running command's new entities, unless the option
// record's switch is off.
class NewEntities : public DatabaseTest {
 protected:
  void SetUp() override {
    DatabaseTest::SetUp();
    KvTestStart::Editor();
    stack = Kv::qyedRegCmds();
    ASSERT_NE(stack, nullptr);
    stack->imp()->newEntities.clear();
  }
  QyEdCommandStack* stack = nullptr;
};

TEST_F(NewEntities, AppendedEntitiesAreRecordedUnlessSwitchedOff) {
  const QyDbObjectId block = AddBlock(_T("B"));
  const QyDbObjectId first = AddBox(block);
  {
    CDisableCommandStackAddNewObjectOption off;
    AddBox(block);
  }
  const QyDbObjectId third = AddBox(block);
  EXPECT_EQ(stack->imp()->newEntities, (std::vector<QyDbObjectId>{first, third}));
  stack->MoveEntityLists();
  EXPECT_EQ(stack->imp()->lastCommandEntities, (std::vector<QyDbObjectId>{first, third}));
}

}  // namespace
