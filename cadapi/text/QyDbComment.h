#pragma once
// The comment: a text with a leader from an annotated place (the base point) to the text (the
// position), an optional marker or open arrowhead at the leader's tip and an optional shape
// around the annotated area (circle, rectangle, polygon or revision cloud). It keeps only these
// parameters; its graphics are made on demand by exploding it into lines, circles, polylines
// and a multi-line text, which drawing draws and discards. Its text is a multi-line text, so it
// lives with the text classes.
//
// Desktop family only; it registers like a custom entity class.
#include "cadapi/runtime/QyDbEntity.h"
#include "geometry/api/QyArray.h"
#include "geometry/api/QyGePoint3d.h"
#include "platform/win/CString.h"

class QyDbCurve;
class QyDbMText;
class QyDbPolyline;

class QyDbComment : public QyDbEntity {
  QYRX_DECLARE_MEMBERS(QyDbComment)
 public:
  // 1 a marker at the leader's tip, 2 an open arrowhead; any other value none.
  enum ArrowType : int { kArrowNone = 0, kArrowMarker = 1, kArrowOpen = 2 };
  // The shape around the annotated area, from the bounding points P0, P1, ...: 1 a circle on
  // the diameter P0 P1, 2 the rectangle of P0 and P1, 3 the polygon of all points, 4 a cloud
  // through all points (the rectangle's with two), 5 a round cloud on the diameter P0 P1, 6 the
  // rectangle's cloud with the leader starting at P1; any other value none.
  enum BoundingBoxType : int {
    kBoxNone = 0,
    kBoxCircle = 1,
    kBoxRectangle = 2,
    kBoxPolygon = 3,
    kBoxCloud = 4,
    kBoxRoundCloud = 5,
    kBoxLeaderCloud = 6
  };

  // Most bounding points a filed comment may hold, and most vertices a cloud line gets.
  static constexpr int kMaxBoundingPoints = 32767;
  static constexpr int kMaxCloudVertices = 100000;

  QyDbComment();
  QyDbComment(const QyDbComment&) = delete;
  QyDbComment& operator=(const QyDbComment&) = delete;
  ~QyDbComment() override;

  // Explodes itself and draws the parts; true.
  bool worldDraw(QyGiWorldDraw* worldDraw) override;
  // Except for the custom-entity filer, the entity part first; then version 2, base point,
  // position, text style, text height, text, edge number, shape radius, arrow and box types
  // and the bounding points. Version 1 data read back with arrow type 1, box type 0 and no
  // bounding points; a point count beyond what the filer holds is refused with 3.
  Qycore::ErrorStatus dwgInFields(QyDbDwgFiler* filer) override;
  Qycore::ErrorStatus dwgOutFields(QyDbDwgFiler* filer) const override;
  Qycore::ErrorStatus getGripPoints(QyArray<QyGePoint3d>& points, QyArray<int>& osnapModes,
                                    QyArray<int>& geomIds) const override;
  Qycore::ErrorStatus moveGripPointsAt(const QyArray<int>& indices,
                                       const QyGeVector3d& offset) override;
  // Base point, position, the text's box and the bounding points, in x and y.
  Qycore::ErrorStatus getGeomExtents(QyDbExtents& extents) const override;
  // Appends the shape, the leader, the text, the landing line and the marker or arrowhead;
  // the caller owns them. 0.
  Qycore::ErrorStatus explode(QyArray<void*>& entitySet) const override;
  // End points: the base point and the position.
  Qycore::ErrorStatus getOsnapPoints(QyDb::OsnapMode mode, int gsSelectionMark,
                                     const QyGePoint3d& pickPoint, const QyGePoint3d& lastPoint,
                                     const QyGeMatrix3d& viewTransform,
                                     QyArray<QyGePoint3d>& snapPoints,
                                     QyArray<int>& geomIds) const override;

  QyGePoint3d GetBasePoint() const;
  void SetBasePoint(const QyGePoint3d& point);
  QyGePoint3d GetPosition() const;
  void SetPosition(const QyGePoint3d& point);
  CString GetText() const;
  void SetText(const CString& text);
  double GetTextHeight() const;
  void SetTextHeight(double height);
  int EdgeNumber() const;
  void SetEdgeNumber(int edges);
  double ShapRadius() const;
  void SetShapRadius(double radius);
  ArrowType GetArrowType() const;
  void SetArrowType(ArrowType type);
  BoundingBoxType GetBoundingBoxType() const;
  void SetBoundingBoxType(BoundingBoxType type);
  const QyArray<QyGePoint3d>& getBounding() const;
  void setBounding(const QyArray<QyGePoint3d>& points);

  // A new multi-line text of the comment's text, owned by the caller: beside the position,
  // growing away from the leader.
  QyDbMText* GetDimText() const;
  QyDbMText* createDimText() const;
  // Contents, height, colour and (when set) text style of the multi-line text.
  void copyPropFromMText(const QyDbMText* text);
  // A new circle or polyline of the bounding shape, owned by the caller; null when there is
  // none.
  QyDbCurve* getTmpBoundingBox() const;
  // Appends the points p, p + step, p + 2 step, ... before q, then q, as vertices with bulge
  // -0.5. A step that is not positive, or would give more than kMaxCloudVertices vertices,
  // is widened.
  static void createCloudLine(const QyGePoint3d& p, const QyGePoint3d& q, double step,
                              QyDbPolyline* polyline);
  // A closed cloud through the points, which it takes over and frees; null with fewer than 3.
  static QyDbPolyline* createCloudeLineForPoints(QyArray<QyGePoint3d>* points);

 private:
  void ShapeBoxCentre(QyGePoint3d& centre) const;

  QyGePoint3d m_basePoint{0, 0, 0};
  QyGePoint3d m_position{0, 0, 0};
  CString m_text;
  double m_textHeight = 12.0;
  int m_edgeNumber = 0;
  double m_shapeRadius = 0.0;
  ArrowType m_arrowType = kArrowMarker;
  BoundingBoxType m_boxType = kBoxNone;
  QyArray<QyGePoint3d> m_bounding{0, 8};
};
