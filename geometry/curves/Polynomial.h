#pragma once
// Real polynomials of low degree: closed-form real roots up to degree four and a bracketing
// search for the real roots inside an interval. The conic routines (elliptical arcs, arc-pair
// intersection) build their quadratics and quartics with it.
#include <vector>

class CPolynomial {
 public:
  explicit CPolynomial(int degree);
  CPolynomial(double c0, double c1, double c2);
  CPolynomial(double c0, double c1, double c2, double c3);
  CPolynomial(double c0, double c1, double c2, double c3, double c4);
  CPolynomial(const CPolynomial& other);
  virtual ~CPolynomial();

  // Horner's rule from the highest coefficient; 0 without coefficients.
  virtual double Evaluate(double x) const;
  virtual void SetDegree(int n);
  virtual int Degree() const { return m_count - 1; }
  // New polynomial owned by the caller.
  virtual CPolynomial* Derivative() const;
  // All real roots by closed forms; trims near-zero leading coefficients first (for good).
  virtual bool Roots(std::vector<double>& out);
  // Real roots inside [a, b] by bracketing, appended to out.
  virtual bool RootsIn(std::vector<double>& out, double a, double b) const;
  virtual bool operator==(const CPolynomial& other) const;
  virtual bool operator!=(const CPolynomial& other) const { return !(*this == other); }
  virtual CPolynomial& operator=(const CPolynomial& other);
  virtual CPolynomial& operator*=(double f);
  virtual CPolynomial& operator*=(const CPolynomial& other);

  int Count() const { return m_count; }
  // Coefficient k belongs to x^k; callers keep 0 <= k < Count().
  double Coefficient(int k) const { return m_coefs[k]; }
  void SetCoefficient(int k, double value) { m_coefs[k] = value; }

 private:
  void Trim();
  bool Bisect(double a, double b, double* root) const;

  double* m_coefs = nullptr;  // coefficient k of x^k
  int m_count = 0;            // degree + 1
};
