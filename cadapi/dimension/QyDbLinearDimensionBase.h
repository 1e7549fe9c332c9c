#pragma once
// What the aligned and the rotated dimension share: the two extension-line points, the point
// the dimension line passes through and the obliquing angle of the extension lines, with their
// accessors, their transform and the grips every linear dimension has. Each subclass files the
// fields itself (the rotated dimension puts its rotation before them).
#include "cadapi/dimension/QyDbDimension.h"

class QyDbLinearDimensionBaseImp {
 public:
  QyDbLinearDimensionBaseImp() = default;
  QyDbLinearDimensionBaseImp(const QyDbLinearDimensionBaseImp&) = delete;
  QyDbLinearDimensionBaseImp& operator=(const QyDbLinearDimensionBaseImp&) = delete;
  virtual ~QyDbLinearDimensionBaseImp() = default;

  QyGePoint3d m_xLine1Point{0, 0, 0};
  QyGePoint3d m_xLine2Point{0, 0, 0};
  QyGePoint3d m_dimLinePoint{0, 0, 0};
  double m_oblique = 0.0;
};

class QyDbLinearDimensionBase : public QyDbDimension {
 public:
  ~QyDbLinearDimensionBase() override;

  Qycore::ErrorStatus transformBy(const QyGeMatrix3d& transform) override;

  QyGePoint3d xLine1Point() const;
  Qycore::ErrorStatus setXLine1Point(const QyGePoint3d& value);
  QyGePoint3d xLine2Point() const;
  Qycore::ErrorStatus setXLine2Point(const QyGePoint3d& value);
  QyGePoint3d dimLinePoint() const;
  Qycore::ErrorStatus setDimLinePoint(const QyGePoint3d& value);
  double oblique() const;
  Qycore::ErrorStatus setOblique(double value);

 protected:
  // Takes the fields, made by the subclass of its own kind.
  explicit QyDbLinearDimensionBase(QyDbLinearDimensionBaseImp* imp);
  // What the subclasses' value constructors set.
  void Init(const QyGePoint3d& xLine1Point, const QyGePoint3d& xLine2Point,
            const QyGePoint3d& dimLinePoint, const TCHAR* dimText, QyDbObjectId dimStyle);
  // The three points and the obliquing angle, in this order.
  void WritePoints(QyDbDwgFiler* filer) const;
  void ReadPoints(QyDbDwgFiler* filer);
  // The points' part of transformBy, without the write check.
  void TransformPoints(const QyGeMatrix3d& transform);
  // The grips of a linear dimension, and the move of the one at indices[0] (nothing for none).
  void GetLinearGrips(QyArray<QyGePoint3d>& points) const;
  void MoveLinearGrip(const QyArray<int>& indices, const QyGeVector3d& offset);
  QyDbLinearDimensionBaseImp* linearImp() const { return m_linear; }

 private:
  QyDbLinearDimensionBaseImp* m_linear;
};
