// The removal of a subtree of the class tree keeps the descriptors that objects cached usable.
// The case needs a tree that no other case of the test classes changed first, and so a process of
// its own.
#include <gtest/gtest.h>

#include <memory>

#include "cadapi/global/tests/ArxTestClasses.h"
#include "cadapi/global/KvInitArx.h"
#include "cadapi/runtime/KvRxGlobal.h"
#include "kernel/core/KvKernel.h"
#include "platform/testing/FreshProcess.h"

namespace {

TEST_F(ArxClassTree, DeletingASubtreeKeepsCachedDescriptorsUsable) {
  KV_IN_FRESH_PROCESS();
  // Objects of the classes exist and their classes have cached their descriptors.
  TestLine line;
  ASSERT_NE(TestLine::desc(), nullptr);
  QyRxClass* curve = TestCurve::desc();
  Kv::deleteQyRxClass(curve);
  EXPECT_EQ(curve, nullptr);
  EXPECT_EQ(Kv::ClassDictionaryAt(CString(_T("TestCurve"))), nullptr);
  EXPECT_EQ(Kv::ClassDictionaryAt(CString(_T("TestLine"))), nullptr);
  EXPECT_EQ(TestShape::desc()->GetChild(), nullptr);
  // The line still answers its type tests through the descriptors it had.
  EXPECT_EQ(CString(line.isA()->name()), CString(_T("TestLine")));
  EXPECT_TRUE(line.isKindOf(TestShape::desc()));
  EXPECT_EQ(TestCurve::cast(&line), &line);
  // The root and unregistered classes are left alone.
  QyRxClass* root = QyRxObject::desc();
  Kv::deleteQyRxClass(root);
  EXPECT_EQ(root, QyRxObject::desc());
  QyRxClass* retired = TestLine::desc();
  Kv::deleteQyRxClass(retired);
  EXPECT_EQ(retired, TestLine::desc());
}

}  // namespace
