// Run-time class records of the window classes: lookup by name, the base chain, kind tests and
// creation from a record.
#include "platform/ui/CObject.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/ui/CDialog.h"
#include "platform/ui/CWnd.h"

namespace {

// A window class that can be made from its record.
class UiTestPane : public CWnd {
  DECLARE_DYNCREATE(UiTestPane)
};
IMPLEMENT_DYNCREATE(UiTestPane, CWnd)

TEST(RuntimeClass, RecordsAreFoundByTheirExactNameInBothWidths) {
  struct Case {
    const char* name;
    const wchar_t* wide;
    CRuntimeClass* expected;
  };
  const Case cases[] = {
      {"CObject", L"CObject", RUNTIME_CLASS(CObject)},
      {"CWnd", L"CWnd", RUNTIME_CLASS(CWnd)},
      {"CFrameWnd", L"CFrameWnd", RUNTIME_CLASS(CFrameWnd)},
      {"CDialog", L"CDialog", RUNTIME_CLASS(CDialog)},
      {"UiTestPane", L"UiTestPane", RUNTIME_CLASS(UiTestPane)},
      {"cwnd", L"cwnd", nullptr},
      {"CWn", L"CWn", nullptr},
      {"CWndX", L"CWndX", nullptr},
      {"", L"", nullptr},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CRuntimeClass::FromName(c.name), c.expected) << c.name;
    EXPECT_EQ(CRuntimeClass::FromName(c.wide), c.expected) << c.name;
  }
  EXPECT_EQ(CRuntimeClass::FromName(static_cast<LPCSTR>(nullptr)), nullptr);
  EXPECT_EQ(CRuntimeClass::FromName(static_cast<LPCWSTR>(nullptr)), nullptr);
  // A wide character beyond one byte never matches a narrow name that shares its low byte.
  EXPECT_EQ(CRuntimeClass::FromName(L"CWn\u0164"), nullptr);
}

TEST(RuntimeClass, RecordsChainToTheirBasesAndObjectsAnswerTheirKind) {
  EXPECT_STREQ(RUNTIME_CLASS(CDialog)->m_lpszClassName, "CDialog");
  EXPECT_EQ(RUNTIME_CLASS(CDialog)->m_pBaseClass, RUNTIME_CLASS(CWnd));
  EXPECT_EQ(RUNTIME_CLASS(CFrameWnd)->m_pBaseClass, RUNTIME_CLASS(CWnd));
  EXPECT_EQ(RUNTIME_CLASS(CWnd)->m_pBaseClass, RUNTIME_CLASS(CObject));
  EXPECT_EQ(RUNTIME_CLASS(CObject)->m_pBaseClass, nullptr);
  EXPECT_EQ(RUNTIME_CLASS(CDialog)->m_nObjectSize, static_cast<int>(sizeof(CDialog)));

  CDialog dialog;
  CFrameWnd frame;
  const CObject& asObject = dialog;
  EXPECT_EQ(asObject.GetRuntimeClass(), RUNTIME_CLASS(CDialog));
  struct Case {
    const CObject* object;
    CRuntimeClass* cls;
    bool kind;
  };
  const Case cases[] = {
      {&dialog, RUNTIME_CLASS(CDialog), true},
      {&dialog, RUNTIME_CLASS(CWnd), true},
      {&dialog, RUNTIME_CLASS(CObject), true},
      {&dialog, RUNTIME_CLASS(CFrameWnd), false},
      {&frame, RUNTIME_CLASS(CDialog), false},
      {&frame, RUNTIME_CLASS(CWnd), true},
      {&dialog, nullptr, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.object->IsKindOf(c.cls) != FALSE, c.kind)
        << c.object->GetRuntimeClass()->m_lpszClassName << " "
        << (c.cls ? c.cls->m_lpszClassName : "null");
}

TEST(RuntimeClass, OnlyCreatableRecordsMakeObjects) {
  EXPECT_EQ(RUNTIME_CLASS(CDialog)->CreateObject(), nullptr);
  std::unique_ptr<CObject> made(CRuntimeClass::FromName("UiTestPane")->CreateObject());
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->GetRuntimeClass(), RUNTIME_CLASS(UiTestPane));
  EXPECT_TRUE(made->IsKindOf(RUNTIME_CLASS(CWnd)));
}

TEST(RuntimeClass, ARecordEnteredAgainStaysOnceInTheList) {
  // A library's objects linked into two modules of one process register the same record twice;
  // the list must neither loop nor hide the records entered after it.
  AFX_CLASSINIT again(RUNTIME_CLASS(CWnd));
  AFX_CLASSINIT twice(RUNTIME_CLASS(UiTestPane));
  int steps = 0;
  const CRuntimeClass* it = RUNTIME_CLASS(CWnd);
  while (it != nullptr && steps < 100000) it = it->m_pNextClass, ++steps;
  EXPECT_EQ(it, nullptr) << "the list loops";
  for (const char* name : {"CWnd", "UiTestPane", "CDialog", "CFrameWnd"})
    EXPECT_NE(CRuntimeClass::FromName(name), nullptr) << name;
  EXPECT_EQ(CRuntimeClass::FromName("CObject"), RUNTIME_CLASS(CObject));
}

}  // namespace
