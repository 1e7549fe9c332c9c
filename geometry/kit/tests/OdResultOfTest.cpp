#include "geometry/kit/OdResultOf.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>
#include <string>

namespace {

TEST(OdResultOf, TheKitsRefusalBecomesItsCodeAndACallThatReturnsIsOk) {
  int ran = 0;
  EXPECT_EQ(OdResultOf([&] { ++ran; }), eOk);
  EXPECT_EQ(OdResultOf([] { throw OdError(eInvalidIndex); }), eInvalidIndex);
  std::string told;
  EXPECT_EQ(OdResultOf([] { throw OdError(eKeyNotFound, "LAYER1"); },
                       [&](const OdError& error) { told = error.detail(); }),
            eKeyNotFound);
  EXPECT_EQ(told, "LAYER1");
  EXPECT_EQ(OdResultOf([&] { ++ran; }, [&](const OdError&) { told.clear(); }), eOk);
  EXPECT_EQ(told, "LAYER1");
  EXPECT_EQ(ran, 2);
}

// Only the kit's refusal is a status: running out of memory and a library's own error reach
// the caller as they were raised.
TEST(OdResultOf, EveryOtherExceptionPassesThrough) {
  EXPECT_THROW(OdResultOf([] { throw std::bad_alloc(); }), std::bad_alloc);
  EXPECT_THROW(OdResultOf([] { throw std::out_of_range("index"); }), std::out_of_range);
  EXPECT_THROW(OdResultOf([] { throw std::bad_alloc(); }, [](const OdError&) {}), std::bad_alloc);
}

}  // namespace
