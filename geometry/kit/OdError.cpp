#include "geometry/kit/OdError.h"

const char* OdError::description() const {
  switch (m_code) {
    case eOk:
      return "No error";
    case eInvalidInput:
      return "Invalid input";
    case eNotInvertible:
      return "Matrix is not invertible";
    case eDegenerateGeometry:
      return "Degenerate geometry";
    case eNotApplicable:
      return "Not applicable";
  }
  return "Unknown error";
}
