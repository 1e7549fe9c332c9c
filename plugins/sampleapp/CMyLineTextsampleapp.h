#pragma once
// The line-text: a measured line from a start point to an end point, through up to two
// intermediate points, drawn as single lines or as bands of a width, and labelled with its
// length ("L=" the length, a blank and a suffix). The label is no object of its own: a
// temporary text is made each time the entity is drawn or exploded.
#include <cstdint>

#include "cadapi/runtime/QyDbEntity.h"
#include "cadapi/runtime/QyDbObjectId.h"
#include "geometry/api/QyGePoint3d.h"
#include "platform/win/CString.h"

class QyDbText;

namespace sampleapp {

class CMyLineTextsampleapp : public QyDbEntity {
  QYRX_DECLARE_MEMBERS(CMyLineTextsampleapp)
 public:
  static constexpr int kVersion = 1;
  // The quarter turn that places the label. It is a little short of a right angle on purpose:
  // the sign of the tiny Y it leaves on a vertical line puts the label on the line's left,
  // whichever way the line was drawn.
  static constexpr double kQuarterTurn = 1.570796325;

  CMyLineTextsampleapp();
  CMyLineTextsampleapp(const CMyLineTextsampleapp&) = delete;
  CMyLineTextsampleapp& operator=(const CMyLineTextsampleapp&) = delete;
  ~CMyLineTextsampleapp() override;

  static QyRxObject* Create();

  bool worldDraw(QyGiWorldDraw* worldDraw) override;
  Qycore::ErrorStatus dwgInFields(QyDbDwgFiler* filer) override;
  Qycore::ErrorStatus dwgOutFields(QyDbDwgFiler* filer) const override;
  // The start, the end and their midpoint.
  Qycore::ErrorStatus getGripPoints(QyArray<QyGePoint3d>& points, QyArray<int>& osnapModes,
                                    QyArray<int>& geomIds) const override;
  // Only the first index counts: 0 moves the start, 1 the end, 2 both; the intermediate
  // points stay.
  Qycore::ErrorStatus moveGripPointsAt(const QyArray<int>& indices,
                                       const QyGeVector3d& offset) override;
  // A new grip data object holding the index; the caller owns it.
  QyDbGridPointData* getGripPointData(int index) override;
  // The box of the start and the end only.
  Qycore::ErrorStatus getGeomExtents(QyDbExtents& extents) const override;
  Qycore::ErrorStatus setColor(const QyCmColor& color, bool doSubents = true) override;
  Qycore::ErrorStatus setColorIndex(uint16_t index, bool doSubents = true) override;
  // Every point by the matrix, and the widths and the text height by its scale, so that a
  // moved, turned, mirrored or scaled drawing keeps its line-texts in place.
  Qycore::ErrorStatus transformBy(const QyGeMatrix3d& transform) override;
  // A colour-7 line from the start to the end, then the length text.
  Qycore::ErrorStatus explode(QyArray<void*>& entitySet) const override;
  // End points for the end mode, their midpoint for the middle mode.
  Qycore::ErrorStatus getOsnapPoints(QyDb::OsnapMode mode, int gsSelectionMark,
                                     const QyGePoint3d& pickPoint, const QyGePoint3d& lastPoint,
                                     const QyGeMatrix3d& viewTransform,
                                     QyArray<QyGePoint3d>& snapPoints,
                                     QyArray<int>& geomIds) const override;

  // The points of the line in order: start, the intermediate points that belong to it, end.
  QyArray<QyGePoint3d> LinePoints() const;
  // The length along the line divided by the length scale.
  double LineTextLength() const;
  // The scale the length is divided by: a filed scale too near 0 to divide by counts as 1.
  double EffectiveLengthScale() const;
  // A new text, owned by the caller and in no database: the length label above the middle
  // of the labelled segment, turned along it.
  QyDbText* MakeLengthText() const;
  // Draws one segment as a line or, for a width, as the outline of a band around it.
  void DrawLineTextSegment(const QyGePoint3d& a, const QyGePoint3d& b,
                           QyGiWorldDraw* worldDraw) const;

  QyGePoint3d startPoint{0, 0, 0};
  QyGePoint3d endPoint{0, 0, 0};
  QyDbHardPointerId textStyleId;
  double lineWidth = 0.0;
  double lengthScale = 1.0;
  double textHeight = 500.0;
  double lineWidth2 = 0.0;
  QyGePoint3d midPoint1{0, 0, 0};
  bool hasMidPoint1 = false;
  QyGePoint3d midPoint2{0, 0, 0};
  bool hasMidPoint2 = false;
  std::int32_t textColorIndex = 6;
  CString suffix;
};

}  // namespace sampleapp
