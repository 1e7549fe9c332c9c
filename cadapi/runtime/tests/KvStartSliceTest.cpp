#include "cadapi/runtime/KvStartSlice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// What the rows' registrations and the slice's step were called with, in order.
std::vector<std::string> g_calls;

void Record(LPCTSTR dxfName, short number, LPCTSTR appName) {
  g_calls.push_back(std::string(dxfName != nullptr ? CStringA(dxfName).GetString() : "null") + "/" +
                    std::to_string(number) + "/" +
                    (appName != nullptr ? CStringA(appName).GetString() : "null"));
}

void Registered() { g_calls.push_back("registered"); }

const KvClassRow kRows[] = {
    {&Record, 7},
    {&Record, -2, nullptr, nullptr},
    {&Record, 33, _T("LINE"), _T("line")},
};

TEST(StartSlice, RegistersItsRowsInOrderThenSetsWhatItSetsOnThem) {
  g_calls.clear();
  KvStart::RegisterClasses({.classes = kRows, .classesRegistered = &Registered});
  EXPECT_EQ(g_calls,
            (std::vector<std::string>{"/7/null", "null/-2/null", "LINE/33/line", "registered"}));
  // A slice without classes or a step does nothing.
  g_calls.clear();
  KvStart::RegisterClasses({});
  EXPECT_TRUE(g_calls.empty());
}

const KvClassRow kFirstRows[] = {{&Record, 1}};
const KvClassRow kFamilyRows[] = {{&Record, 20}, {&Record, 21}};

// A family's rows keep their place among the shared ones: the first ones before them all, the
// others after the first `familyAt` of them, or after them all when it runs past the end.
TEST(StartSlice, RegistersTheFamilysRowsWhereTheyStandAmongTheSharedOnes) {
  struct Case {
    std::size_t familyAt;
    std::vector<std::string> calls;
  };
  const Case cases[] = {
      {0, {"/1/null", "/20/null", "/21/null", "/7/null", "null/-2/null", "LINE/33/line"}},
      {1, {"/1/null", "/7/null", "/20/null", "/21/null", "null/-2/null", "LINE/33/line"}},
      {3, {"/1/null", "/7/null", "null/-2/null", "LINE/33/line", "/20/null", "/21/null"}},
      {99, {"/1/null", "/7/null", "null/-2/null", "LINE/33/line", "/20/null", "/21/null"}},
  };
  for (const Case& c : cases) {
    g_calls.clear();
    KvStart::RegisterClasses({.classes = kRows,
                              .familyFirst = kFirstRows,
                              .familyClasses = kFamilyRows,
                              .familyAt = c.familyAt,
                              .classesRegistered = &Registered});
    std::vector<std::string> expected = c.calls;
    expected.push_back("registered");
    EXPECT_EQ(g_calls, expected) << "family rows after " << c.familyAt;
  }
  // By default they come after the shared rows.
  g_calls.clear();
  KvStart::RegisterClasses({.classes = kRows, .familyClasses = kFirstRows});
  EXPECT_EQ(g_calls,
            (std::vector<std::string>{"/7/null", "null/-2/null", "LINE/33/line", "/1/null"}));
}

class OtherClip : public KvClipService {};
class OtherUndoEcho : public KvUndoEchoService {};

// Joined lowest first: a later slice's service replaces an earlier one's, and a service a later
// slice leaves null stays the earlier one's.
TEST(StartSlice, ALaterSlicesServiceReplacesAnEarlierOnesAndANullOneLeavesIt) {
  KvClipService lowClip;
  OtherClip highClip;
  OtherUndoEcho echo;
  const KvStartSlice low{.services = {.clip = &lowClip, .undoEcho = &echo}};
  const KvStartSlice high{.services = {.clip = &highClip}};
  KvServices::Set joined;
  KvStart::AddServices(low, joined);
  KvStart::AddServices(high, joined);
  EXPECT_EQ(joined.clip, &highClip);
  EXPECT_EQ(joined.undoEcho, &echo);
  EXPECT_EQ(joined.entityDisplay, nullptr);
  // A slice started alone installs its services over the ones in use; the rest stay.
  {
    const KvScopedService<KvUndoEchoService> before(nullptr);
    const KvScopedService<KvClipService> clipBefore(nullptr);
    KvStart::Start(high);
    EXPECT_EQ(&KvServices::Clip(), &highClip);
    EXPECT_NE(&KvServices::UndoEcho(), &echo);
  }
}

}  // namespace
