#pragma once
// The comment: a leader from a base point to a text point, one line of text beside the text
// point with an underline as long as the text, and optionally a circle or regular polygon
// frame around the base point. In circle mode only a circle around the base point through the
// text point shows. The graphics are made on demand from a temporary text.
#include <cstdint>

#include "cadapi/runtime/QyDbEntity.h"
#include "cadapi/runtime/QyDbObjectId.h"
#include "geometry/api/QyGePoint3d.h"
#include "platform/win/CString.h"

class QyDbText;

class KvCommentEntity : public QyDbEntity {
  QYRX_DECLARE_MEMBERS(KvCommentEntity)
 public:
  // The version the entity files; older data lacks the circle mode (1) or the frame (1, 2).
  static constexpr int kVersion = 3;
  static constexpr int kCircleFrame = 2;

  KvCommentEntity();
  KvCommentEntity(const KvCommentEntity&) = delete;
  KvCommentEntity& operator=(const KvCommentEntity&) = delete;
  ~KvCommentEntity() override;

  static QyRxObject* Create();

  bool worldDraw(QyGiWorldDraw* worldDraw) override;
  Qycore::ErrorStatus dwgInFields(QyDbDwgFiler* filer) override;
  Qycore::ErrorStatus dwgOutFields(QyDbDwgFiler* filer) const override;
  Qycore::ErrorStatus getGripPoints(QyArray<QyGePoint3d>& points, QyArray<int>& osnapModes,
                                    QyArray<int>& geomIds) const override;
  Qycore::ErrorStatus moveGripPointsAt(const QyArray<int>& indices,
                                       const QyGeVector3d& offset) override;
  Qycore::ErrorStatus getGeomExtents(QyDbExtents& extents) const override;
  // Moves both points; a scaling transform scales the height and the frame radius too, so that
  // a moved, rotated or scaled comment keeps its shape.
  Qycore::ErrorStatus transformBy(const QyGeMatrix3d& transform) override;
  // The leader, the text and the underline, in that order, in the comment's colour.
  Qycore::ErrorStatus explode(QyArray<void*>& entitySet) const override;
  Qycore::ErrorStatus getOsnapPoints(QyDb::OsnapMode mode, int gsSelectionMark,
                                     const QyGePoint3d& pickPoint, const QyGePoint3d& lastPoint,
                                     const QyGeMatrix3d& viewTransform,
                                     QyArray<QyGePoint3d>& snapPoints,
                                     QyArray<int>& geomIds) const override;

  // A new text, owned by the caller and in no database, placed beside the text point.
  QyDbText* createText() const;
  // The frame around the base point, owned by the caller: a circle for kind 2, a closed
  // polyline through the corners of a regular polygon for kind 3 or more, else null.
  QyDbEntity* createFrame() const;
  // True when the text point lies right of the base point or straight above or below it.
  bool FacesRight() const;
  // The end of the underline, which starts at the text point.
  QyGePoint3d UnderlineEnd() const;
  // The frame's radius as drawn: the own one above 0.001, else twice the text height.
  double DrawnFrameRadius() const;

  QyGePoint3d m_basePoint{0, 0, 0};
  QyGePoint3d m_textPoint{0, 0, 0};
  CString m_text;
  QyDbHardPointerId m_textStyle;
  double m_textHeight = 12.0;
  bool m_circleMode = false;
  std::int32_t m_frameKind = 0;
  double m_frameRadius = 0.0;
};
