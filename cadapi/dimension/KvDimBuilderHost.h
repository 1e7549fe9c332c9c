#pragma once
// The angular and radial layouts' host over a dimension block builder: texts formatted and
// measured the way the builder does it, entities appended to the builder's block on its layer
// with the builder's own emitters.
#include "cadapi/dimension/KvDimGeometryRules.h"

class MakeDimensions;

class KvDimBuilderHost : public DimGeometryHost {
 public:
  explicit KvDimBuilderHost(MakeDimensions& builder) : m_builder(builder) {}

  CString FormatMeasurement(double value, bool linear, const TCHAR* prefix) override;
  void MeasureText(const CString& text, int attachment, double rotation, double height,
                   double& width, double& extentHeight) override;
  void ResolveArrowNames(CString& first, CString& second) override;
  bool OpenBlock() override;
  bool AddLine(int32_t colour, int32_t lineWeight, const QyGePoint3d& start,
               const QyGePoint3d& end) override;
  bool AddArc(int32_t colour, int32_t lineWeight, const QyGePoint3d& centre, double radius,
              double startAngle, double endAngle) override;
  bool AddDefPoint(int32_t colour, const QyGePoint3d& position) override;
  bool AddText(const QyGePoint3d& position, double rotation, double height,
               const CString& contents) override;
  bool AddArrow(int which, const CString& name, const QyGePoint3d& tip, double rotation,
                int directionFlag) override;

 private:
  MakeDimensions& m_builder;
};
