#pragma once
// Sets the default tolerance for the life of the object and restores it afterwards. Scopes
// restore correctly when they end in the reverse order of their start.

class QyGeTolTmpSet {
 public:
  // An argument of 0 or less leaves that field of the default alone.
  QyGeTolTmpSet(double equalVector, double equalPoint);
  // An object that changes and restores nothing (as built for arrays of them).
  QyGeTolTmpSet() = default;
  QyGeTolTmpSet(const QyGeTolTmpSet& other) = default;
  QyGeTolTmpSet& operator=(const QyGeTolTmpSet& other) = default;
  // Restores each saved field that is greater than 0.
  virtual ~QyGeTolTmpSet();

 private:
  double m_savedEqualVector = -1.0;  // -1: nothing saved
  double m_savedEqualPoint = -1.0;
};
