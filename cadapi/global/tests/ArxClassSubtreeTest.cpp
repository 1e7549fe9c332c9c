// The removal of a subtree of the class tree keeps the descriptors that objects cached usable.
// The case needs a tree that no other case of the test classes changed first, and so a process of
// its own.
#include <gtest/gtest.h>

#include <memory>

#include "cadapi/global/KvInitArx.h"
#include "cadapi/runtime/KvRxGlobal.h"
#include "kernel/core/KvKernel.h"

// Test classes with the run-time class members (outside an unnamed namespace: every member of
// the family is defined, used or not).
class TestShape : public QyRxObject {
  QYRX_DECLARE_MEMBERS(TestShape)
};
class TestCurve : public TestShape {
  QYRX_DECLARE_MEMBERS(TestCurve)
};
class TestLine : public TestCurve {
  QYRX_DECLARE_MEMBERS(TestLine)
};
class TestTable : public QyRxObject {
  QYRX_DECLARE_MEMBERS(TestTable)
};
// Declares the members but is never registered.
class TestUnregistered : public QyRxObject {
  QYRX_DECLARE_MEMBERS(TestUnregistered)
};

namespace {
QyRxObject* NewLine() { return new TestLine(); }
}  // namespace

QYRX_DEFINE_MEMBERS(TestShape, QyRxObject, nullptr)
QYRX_DEFINE_MEMBERS(TestCurve, TestShape, nullptr)
QYRX_DEFINE_MEMBERS(TestLine, TestCurve, NewLine)
QYRX_DEFINE_MEMBERS(TestTable, QyRxObject, nullptr)
QYRX_DEFINE_MEMBERS(TestUnregistered, QyRxObject, nullptr)

namespace {

class ArxClassTree : public ::testing::Test {
 protected:
  void SetUp() override {
    Kv::InitArx(0, nullptr);
    TestShape::rxInit(_T("SHAPE"), -2, _T("shape"));
    TestCurve::rxInit(_T(""), -2, nullptr);
    TestLine::rxInit(_T("LINE"), -2, _T("line"));
    TestTable::rxInit(_T(""), -2, nullptr);
  }
};

TEST_F(ArxClassTree, DeletingASubtreeKeepsCachedDescriptorsUsable) {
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
