#pragma once
// The X or Y distance of a point from an origin. Its block is never regenerated: it keeps the
// block the drawing gave it and moves that block when it is mirrored.
#include "cadapi/dimension/QyDbDimension.h"

class QyDbOrdinateDimensionImp {
 public:
  QyDbOrdinateDimensionImp() = default;
  QyDbOrdinateDimensionImp(const QyDbOrdinateDimensionImp&) = delete;
  QyDbOrdinateDimensionImp& operator=(const QyDbOrdinateDimensionImp&) = delete;
  virtual ~QyDbOrdinateDimensionImp() = default;

  bool m_usingXAxis = false;
  bool m_usingYAxis = false;
  QyGePoint3d m_origin{0, 0, 0};
  QyGePoint3d m_definingPoint{0, 0, 0};
  QyGePoint3d m_leaderEndPoint{0, 0, 0};
};

class QyDbOrdinateDimension : public QyDbDimension {
  QYRX_DECLARE_MEMBERS(QyDbOrdinateDimension)
 public:
  QyDbOrdinateDimension();
  QyDbOrdinateDimension(bool useXAxis, const QyGePoint3d& definingPoint,
                        const QyGePoint3d& leaderEndPoint, const TCHAR* dimText,
                        QyDbObjectId dimStyle);
  ~QyDbOrdinateDimension() override;

  Qycore::ErrorStatus dwgInFields(QyDbDwgFiler* filer) override;
  Qycore::ErrorStatus dwgOutFields(QyDbDwgFiler* filer) const override;
  Qycore::ErrorStatus transformBy(const QyGeMatrix3d& transform) override;
#ifndef KV_SERVER_FAMILY
  // Mirrors the points and moves the block by the origin's displacement; 3 for equal points.
  Qycore::ErrorStatus Mirror(QyGePoint3d p1, QyGePoint3d p2) override;
#endif

  QyGePoint3d origin() const;
  Qycore::ErrorStatus setOrigin(const QyGePoint3d& value);
  QyGePoint3d definingPoint() const;
  Qycore::ErrorStatus setDefiningPoint(const QyGePoint3d& value);
  QyGePoint3d leaderEndPoint() const;
  Qycore::ErrorStatus setLeaderEndPoint(const QyGePoint3d& value);
  bool isUsingXAxis() const;
  bool isUsingYAxis() const;
  // Neither clears the other flag.
  Qycore::ErrorStatus useXAxis();
  Qycore::ErrorStatus useYAxis();

  QyDbOrdinateDimensionImp* ownImp() const { return m_imp; }

 private:
  QyDbOrdinateDimensionImp* m_imp;
};
