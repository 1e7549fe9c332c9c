#pragma once
// A small hierarchy of test classes beside the built-in ones, and the fixture that starts the CAD
// API and registers them, for the class tree's cases.
#include <gtest/gtest.h>

#include "cadapi/runtime/KvRxGlobal.h"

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

// Starts the CAD API and registers the test classes (but not TestUnregistered).
class ArxClassTree : public ::testing::Test {
 protected:
  void SetUp() override;
};
