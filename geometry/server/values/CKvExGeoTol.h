#pragma once
// Sets the tolerance of the segment test of the line intersection for the life of the object
// and restores the value that was in force before. Scopes nest: the innermost live one decides.
// One unguarded process-wide value: scopes on several threads at once overwrite each other.

class CKvExGeoTol {
 public:
  explicit CKvExGeoTol(double tol);
  // A copy keeps the saved value only: it leaves the tolerance alone now and restores the
  // same saved value when it is destroyed.
  CKvExGeoTol(const CKvExGeoTol& other);
  CKvExGeoTol& operator=(const CKvExGeoTol& other);
  virtual ~CKvExGeoTol();

 private:
  double m_saved;
};
