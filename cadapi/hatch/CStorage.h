#pragma once
// The receiver of the faces that the curve Booleans find. A face arrives as: start a face, then
// for each of its loops (the outer boundary first, then the holes) start a loop, add its curves
// in order, end the loop; then end the face. Every call answers a status; the first non-zero one
// stops the delivery. The base refuses everything (-1); receivers override what they take.
#include <cstdint>

#include "geometry/curves/GeoObject.h"

class CCurve;

class CStorage : public CGeoObject {
 public:
  CStorage() = default;
  ~CStorage() override = default;
  CStorage(const CStorage&) = delete;
  CStorage& operator=(const CStorage&) = delete;

  // faceValue: the operation's face value (null in the face decomposition).
  virtual GeoStatus StartFace(const void* faceValue);
  // closed: the loop's first and last points coincide within the operation's tolerance.
  virtual GeoStatus StartLoop(bool closed);
  // The receiver owns the curve from this call on, also when it answers an error. value: the
  // value given with the input path the curve came from.
  virtual GeoStatus AddLoopCurve(CCurve* curve, int64_t value);
  virtual GeoStatus EndLoop();
  virtual GeoStatus EndFace(const void* faceValue);
};
