/*
 * Holds the process-wide default tolerance and, on the desktop, the scope object that overrides it
 * for a while.
 */
#include "geometry/api/QyGeTol.h"

#include "geometry/api/QyGeTolTmpSet.h"

QyGeTol QyGeContext::gTol;

#ifdef KV_SERVER_FAMILY
void QyGeContext::Init() {}
#else
// The scoped default of the desktop family.

QyGeTolTmpSet::QyGeTolTmpSet(double equalVector, double equalPoint) {
  // With a default of 1e-11, arguments (1e-6, 0) save 1e-11 and set equalVector to 1e-6;
  // equalPoint keeps both its value and its -1 marker, so the destructor skips it.
  if (equalVector > 0) {
    m_savedEqualVector = QyGeContext::gTol.equalVector();
    QyGeContext::gTol.setEqualVector(equalVector);
  }
  if (equalPoint > 0) {
    m_savedEqualPoint = QyGeContext::gTol.equalPoint();
    QyGeContext::gTol.setEqualPoint(equalPoint);
  }
}

QyGeTolTmpSet::~QyGeTolTmpSet() {
  if (m_savedEqualVector > 0) QyGeContext::gTol.setEqualVector(m_savedEqualVector);
  if (m_savedEqualPoint > 0) QyGeContext::gTol.setEqualPoint(m_savedEqualPoint);
}
#endif  // KV_SERVER_FAMILY
