// What the tests' drawing recorders share: a drawing whose geometry and traits are itself and
// whose every primitive and trait does nothing, so that each recorder overrides only what it
// records.
#pragma once

#include <cstddef>
#include <cstdint>

#include "dwgbridge/sdk/OdGi.h"

class GiRecorder : public OdGiWorldDraw, public OdGiWorldGeometry, public OdGiSubEntityTraits {
 public:
  OdGiWorldGeometry& geometry() override { return *this; }
  OdGiSubEntityTraits& subEntityTraits() override { return *this; }
  void setColor(uint16_t) override {}
  void setTrueColor(uint32_t) override {}
  void setLayer(OdDbObjectId) override {}
  void setLineType(OdDbObjectId) override {}
  void setLineTypeScale(double) override {}
  void circle(const OdGePoint3d&, double, const OdGeVector3d&) override {}
  void circle(const OdGePoint3d&, const OdGePoint3d&, const OdGePoint3d&) override {}
  void circularArc(const OdGePoint3d&, double, const OdGeVector3d&, const OdGeVector3d&, double,
                   int) override {}
  void circularArc(const OdGePoint3d&, const OdGePoint3d&, const OdGePoint3d&, int) override {}
  void polyline(std::size_t, const OdGePoint3d*, const OdGeVector3d*) override {}
  void polygon(std::size_t, const OdGePoint3d*) override {}
  void shell(std::size_t, const OdGePoint3d*, std::size_t, const int32_t*) override {}
  void pushModelTransform(const double (&)[16]) override {}
  void popModelTransform() override {}
};
