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
