/*
 * Gives the test classes their run-time class members and registers four of them in the fixture's
 * SetUp. Only TestLine gets a creator function.
 */
#include "cadapi/global/tests/ArxTestClasses.h"

#include "cadapi/global/KvInitArx.h"

namespace {
// Passed as TestLine's creator. The object belongs to whoever called create().
QyRxObject* NewLine() { return new TestLine(); }
}  // namespace

QYRX_DEFINE_MEMBERS(TestShape, QyRxObject, nullptr)
QYRX_DEFINE_MEMBERS(TestCurve, TestShape, nullptr)
QYRX_DEFINE_MEMBERS(TestLine, TestCurve, NewLine)
QYRX_DEFINE_MEMBERS(TestTable, QyRxObject, nullptr)
QYRX_DEFINE_MEMBERS(TestUnregistered, QyRxObject, nullptr)

void ArxClassTree::SetUp() {
  // Comes first: the test classes hang under QyRxObject, and a class whose parent is not
  // registered is not made.
  Kv::InitArx(0, nullptr);
  // Parents go before children for the same reason.
  TestShape::rxInit(_T("SHAPE"), -2, _T("shape"));
  TestCurve::rxInit(_T(""), -2, nullptr);
  TestLine::rxInit(_T("LINE"), -2, _T("line"));
  TestTable::rxInit(_T(""), -2, nullptr);
}
