#pragma once
// The error exception of the geometry kit. The kit raises it for input it refuses; callers
// that expect a refusal catch it.
#include <exception>

enum OdResult {
  eOk = 0,
  eInvalidInput = 1,   // an argument outside what the operation accepts
  eNotInvertible = 2,  // a matrix without an inverse (pivot too small)
  eDegenerateGeometry = 3,
  eNotApplicable = 4,  // the curve has no such answer (an open end, a point beyond the curve)
};

class OdError : public std::exception {
 public:
  explicit OdError(OdResult code) : m_code(code) {}
  OdResult code() const { return m_code; }
  // A short text naming the code.
  const char* description() const;
  const char* what() const noexcept override { return description(); }

 private:
  OdResult m_code;
};
