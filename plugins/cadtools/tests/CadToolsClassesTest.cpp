// The class rows register in order under a parent registered before them, each once: a base row
// has no maker, DXF or application name; a full row carries its name as DXF name; a descriptor
// is always the class dictionary's.
#include <gtest/gtest.h>

#include "cadapi/global/KvInitArx.h"
#include "cadapi/runtime/KvRxGlobal.h"
#include "plugins/cadtools/CadToolsClasses.h"

namespace {

QyRxObject* MakeNothing() { return nullptr; }

TEST(CadToolsClasses, RowsRegisterOnceUnderTheirParentsInOrder) {
  Kv::InitArx(0, nullptr);
  QyRxClass* base = nullptr;
  QyRxClass* twoPoint = nullptr;
  QyRxClass* view = nullptr;
  const std::vector<cadtools::CadToolsClass> rows = {
      {_T("KvTestMarkBase"), _T("QyDbEntity"), &base, nullptr},
      {_T("KvTestTwoPtMark"), _T("KvTestMarkBase"), &twoPoint, &MakeNothing},
      {_T("KvTestViewMark"), _T("KvTestTwoPtMark"), &view, &MakeNothing},
  };
  cadtools::RegisterCadToolsClasses(rows);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(Kv::ClassDictionaryAt(CString(_T("KvTestViewMark"))), view);
  std::vector<CString> chain;
  for (const QyRxClass* c = view->myParent(); c != nullptr && chain.size() < 3; c = c->myParent())
    chain.emplace_back(c->name());
  EXPECT_EQ(chain,
            (std::vector<CString>{_T("KvTestTwoPtMark"), _T("KvTestMarkBase"), _T("QyDbEntity")}));
  EXPECT_EQ(CString(view->DXF0()), CString(_T("KvTestViewMark")));
  EXPECT_EQ(CString(view->App()), CString(_T("KvCAD KvTestViewMark Entity")));
  EXPECT_EQ(view->FileVar(), 500);
  EXPECT_EQ(view->Var(), 201);
  EXPECT_EQ(view->ProxyFlags(), 3071);
  EXPECT_EQ(base->create(), nullptr);
  EXPECT_TRUE(base->DXF0() == nullptr || CString(base->DXF0()).IsEmpty());
  EXPECT_TRUE(base->App() == nullptr || CString(base->App()).IsEmpty());
  EXPECT_EQ(base->ProxyFlags(), 3071);
  // A second load registers nothing again; a descriptor that is not the dictionary's (one kept
  // from an earlier drawing system) becomes the dictionary's.
  QyRxClass* const kept = view;
  cadtools::RegisterCadToolsClasses(rows);
  EXPECT_EQ(view, kept);
  view = base;
  cadtools::RegisterCadToolsClasses(rows);
  EXPECT_EQ(view, kept);
}

}  // namespace
