#include <gtest/gtest.h>

#include <cmath>
#include <new>

#include "geometry/curves/RealFunction.h"

namespace {

// f(x) = a x^2 + b x + c with its derivative.
class Quadratic : public CRealFunction {
 public:
  Quadratic(double a, double b, double c, double start, double end) : m_a(a), m_b(b), m_c(c) {
    SetDomain(start, end);
  }
  CRealFunction* Clone() const override { return new (std::nothrow) Quadratic(*this); }
  GeoStatus EvaluateWithDerivative(double x, double* v, double* d) override {
    ++calls;
    *v = (m_a * x + m_b) * x + m_c;
    *d = 2 * m_a * x + m_b;
    return kGeoOk;
  }
  GeoStatus Evaluate(double x, double* v) override {
    double d;
    return EvaluateWithDerivative(x, v, &d);
  }
  int calls = 0;

 private:
  double m_a, m_b, m_c;
};

// x^k on demand, for the exactness of the quadrature.
class Power : public CRealFunction {
 public:
  explicit Power(int k) : m_k(k) {}
  CRealFunction* Clone() const override { return new (std::nothrow) Power(m_k); }
  GeoStatus Evaluate(double x, double* v) override {
    *v = std::pow(x, m_k);
    return kGeoOk;
  }

 private:
  int m_k;
};

class Failing : public CRealFunction {
 public:
  CRealFunction* Clone() const override { return nullptr; }
  GeoStatus Evaluate(double x, double* v) override {
    *v = 1;
    return x > 0.5 ? kGeoOutOfDomain : kGeoOk;
  }
};

}  // namespace

TEST(RealFunction, NewtonFindsALinearRootInOneStep) {
  Quadratic f(0, 1, -2, -10, 10);
  double x = 0;
  EXPECT_EQ(f.Solve(&x), kGeoOk);
  EXPECT_EQ(x, 2.0);
  EXPECT_EQ(f.calls, 2);  // one step, then the check at the root
}

TEST(RealFunction, NewtonWithoutARealRootGivesUp) {
  Quadratic f(1, 0, 1, -100, 100);
  double x = 0.3;
  EXPECT_EQ(f.Solve(&x), kGeoNotFound);
  EXPECT_LE(f.calls, 20);
}

TEST(RealFunction, NewtonZeroIterationsEvaluatesNothing) {
  Quadratic f(0, 1, -2, -10, 10);
  f.SetMaxIterations(0);
  double x = 0;
  EXPECT_EQ(f.Solve(&x), kGeoNotFound);
  EXPECT_EQ(f.calls, 0);
}

TEST(RealFunction, NewtonClampedAtTheStartOnceThenStops) {
  // f(x) = x + 5 on [0, 10]: the first step leaves below the start and is clamped to 0; the
  // next leaves at the same end again, so the iteration stops with |f(0)| = 5.
  Quadratic f(0, 1, 5, 0, 10);
  double x = 3;
  EXPECT_EQ(f.Solve(&x), kGeoNotFound);
  EXPECT_EQ(x, 0.0);
  EXPECT_EQ(f.calls, 2);
  // 1e-3 (x + 1e-6) on [0, 1]: stuck at 0, where |f| = 1e-9 is within the value tolerance;
  // the answer is the start, never the rejected step below it.
  Quadratic g(0, 1e-3, 1e-9, 0, 1);
  x = 0.5;
  EXPECT_EQ(g.Solve(&x), kGeoOk);
  EXPECT_EQ(x, 0.0);
}

TEST(RealFunction, KeepInDomainWrapsPeriodicFunctions) {
  struct Periodic : Quadratic {
    Periodic() : Quadratic(0, 1, 0, 0, 2) {}
    double Period() const override { return 2; }
  } f;
  int lo = 0, hi = 0;
  double x = -5.5;
  EXPECT_EQ(f.KeepInDomain(&x, &lo, &hi), 0);
  EXPECT_DOUBLE_EQ(x, 0.5);
  x = 7.25;
  EXPECT_EQ(f.KeepInDomain(&x, &lo, &hi), 0);
  EXPECT_DOUBLE_EQ(x, 1.25);
  x = NAN;
  EXPECT_EQ(f.KeepInDomain(&x, &lo, &hi), 1);
  x = -INFINITY;
  EXPECT_EQ(f.KeepInDomain(&x, &lo, &hi), 1);
}

// A period far below the spacing of doubles near the iterate: one step of it moves nothing, so
// the iterate must still land inside the domain at once.
TEST(RealFunction, KeepInDomainWithATinyPeriodEnds) {
  struct Tiny : Quadratic {
    Tiny() : Quadratic(0, 1, 0, 1000, 1001) {}
    double Period() const override { return 1e-20; }
  } f;
  for (const double start : {-3.0e6, 0.0, 999.9, 1001.5, 7.0e5, 1.0e300}) {
    SCOPED_TRACE(start);
    int lo = 0, hi = 0;
    double x = start;
    EXPECT_EQ(f.KeepInDomain(&x, &lo, &hi), 0);
    EXPECT_GE(x, 1000.0);
    EXPECT_LE(x, 1001.0);
  }
}

TEST(RealFunction, GaussRuleIsExactUpToDegreeEleven) {
  for (int k = 0; k <= 11; ++k) {
    Power f(k);
    double v = 0;
    ASSERT_EQ(CRealFunction::GaussIntegrate(&f, -1.0, 2.0, &v), kGeoOk);
    const double exact = (std::pow(2.0, k + 1) - std::pow(-1.0, k + 1)) / (k + 1);
    EXPECT_NEAR(v, exact, 1e-11 * std::max(1.0, std::fabs(exact))) << k;
  }
  Power twelve(12);
  double v = 0;
  CRealFunction::GaussIntegrate(&twelve, 0.0, 1.0, &v);
  EXPECT_GT(std::fabs(v - 1.0 / 13), 1e-9);  // degree 12 is no longer exact
  Power f(3);
  ASSERT_EQ(CRealFunction::GaussIntegrate(&f, 4.0, 4.0, &v), kGeoOk);
  EXPECT_EQ(v, 0.0);
  Failing bad;
  EXPECT_EQ(CRealFunction::GaussIntegrate(&bad, 0.0, 1.0, &v), kGeoOutOfDomain);
}
