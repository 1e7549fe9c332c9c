#pragma once
// Tolerance of the geometry kit; its default is 1e-10 for points and vectors.

class OdGeTol {
 public:
  static constexpr double kDefault = 1e-10;
  constexpr OdGeTol() = default;
  explicit OdGeTol(double t) : m_equalPoint(t), m_equalVector(t) {}
  OdGeTol(double equalPoint, double equalVector)
      : m_equalPoint(equalPoint), m_equalVector(equalVector) {}
  double equalPoint() const { return m_equalPoint; }
  double equalVector() const { return m_equalVector; }

 private:
  double m_equalPoint = kDefault;
  double m_equalVector = kDefault;
};

struct OdGeContext {
  static OdGeTol gTol;
};
