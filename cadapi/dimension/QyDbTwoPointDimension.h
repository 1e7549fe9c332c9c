#pragma once
// What the diametric and the radial dimension share: the two points of the measured line (the
// diametric dimension's chord and far chord points, the radial dimension's centre and chord
// point), the leader length and the extension arc's angles, filed in that order after the
// dimension's own fields. Each subclass names the two points for itself.
#include "base/core/KvNumeric.h"
#include "cadapi/dimension/QyDbDimension.h"

class QyDbTwoPointDimensionImp {
 public:
  QyDbTwoPointDimensionImp() = default;
  QyDbTwoPointDimensionImp(const QyDbTwoPointDimensionImp&) = delete;
  QyDbTwoPointDimensionImp& operator=(const QyDbTwoPointDimensionImp&) = delete;
  virtual ~QyDbTwoPointDimensionImp() = default;

  QyGePoint3d m_points[2] = {{0, 0, 0}, {0, 0, 0}};
  double m_leaderLength = 1.0;
  double m_extArcStartAngle = 0.0;
  double m_extArcEndAngle = KvBase::k2PI;
};

class QyDbTwoPointDimension : public QyDbDimension {
 public:
  ~QyDbTwoPointDimension() override;

  Qycore::ErrorStatus dwgInFields(QyDbDwgFiler* filer) override;
  Qycore::ErrorStatus dwgOutFields(QyDbDwgFiler* filer) const override;
  Qycore::ErrorStatus transformBy(const QyGeMatrix3d& transform) override;
#ifndef KV_SERVER_FAMILY
  // The grips are the two points, in their order.
  Qycore::ErrorStatus getGripPoints(QyArray<QyGePoint3d>& points, QyArray<int>& osnapModes,
                                    QyArray<int>& geomIds) const override;
  // The text keeps its distance from the point it stands beside, on the extension of the
  // measured line beyond that point.
  Qycore::ErrorStatus moveGripPointsAt(const QyArray<int>& indices,
                                       const QyGeVector3d& offset) override;
#endif

  double leaderLength() const;
  Qycore::ErrorStatus setLeaderLength(double value);
  double extArcStartAngle() const;
  Qycore::ErrorStatus setExtArcStartAngle(double value);
  double extArcEndAngle() const;
  Qycore::ErrorStatus setExtArcEndAngle(double value);

 protected:
  // Takes the fields (made by the subclass, of its own kind); textPoint (0 or 1) is the point
  // the text stands beside.
  QyDbTwoPointDimension(QyDbTwoPointDimensionImp* imp, int textPoint);
  // What the subclasses' value constructors set.
  void Init(const QyGePoint3d& first, const QyGePoint3d& second, double leaderLength,
            const TCHAR* dimText, QyDbObjectId dimStyle);
  QyGePoint3d Point(int which) const;
  Qycore::ErrorStatus SetPoint(int which, const QyGePoint3d& value);
  QyDbTwoPointDimensionImp* twoPointImp() const { return m_twoPoint; }

 private:
  QyDbTwoPointDimensionImp* m_twoPoint;
  int m_textPoint;
};
