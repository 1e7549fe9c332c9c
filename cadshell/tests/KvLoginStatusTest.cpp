// The logged-in user as the browser pane reports it.
#include "cadshell/KvLoginStatus.h"

#include <gtest/gtest.h>

namespace {

class KvLoginStatusTest : public ::testing::Test {
 protected:
  void TearDown() override { KvLoginStatus::DeleteInstance(); }
};

struct ReportCase {
  const wchar_t* report;
  bool parses;
  const wchar_t* name;  // after a start as "before"
};

TEST_F(KvLoginStatusTest, TakesTheUserNameFromTheLoosePageReport) {
  const ReportCase cases[] = {
      {L"{\"username\":\"zhang\"}", true, L"zhang"},
      // Standard JSON is read as it is: an apostrophe or an escape stays what it says.
      {L"{\"username\":\"O'Brien \\\"Z\\\" \\u4e2d\"}", true, L"O'Brien \"Z\" 中"},
      // The page quotes with single quotes, inside a pair of double quotes.
      {L"{'username':'李四','id':7}", true, L"李四"},
      {L"\"{'username':'wang'}\"", true, L"wang"},
      // A backslash is taken as itself, not as an escape.
      {L"{'username':'a\\b'}", true, L"a\\b"},
      // Parsed, but no name: a guest.
      {L"{'user':'x'}", true, L""},
      {L"{'username':12}", true, L""},
      {L"[1,2]", true, L""},
      // Not JSON: the name stays.
      {L"{'username':", false, L"before"},
      {L"", false, L"before"},
  };
  for (const ReportCase& c : cases) {
    SCOPED_TRACE(CStringA(c.report).GetString());
    KvLoginStatus* status = KvLoginStatus::GetInstance();
    status->SetUserName(L"before");
    EXPECT_EQ(status->SetFromReport(c.report), c.parses);
    EXPECT_EQ(status->GetUserName(), CString(c.name));
  }
}

TEST_F(KvLoginStatusTest, IsOneObjectUntilDeleted) {
  KvLoginStatus* first = KvLoginStatus::GetInstance();
  EXPECT_EQ(KvLoginStatus::GetInstance(), first);
  first->SetUserName(L"someone");
  KvLoginStatus::DeleteInstance();
  EXPECT_TRUE(KvLoginStatus::GetInstance()->GetUserName().IsEmpty());
}

}  // namespace
