#pragma once
// The base of the review marks that carry a label: once the user has placed the label point,
// a leader runs to it from the outline's nearest point, and a status flag and a comment box
// stand at it. The subclasses draw the outline; every draw rebuilds the pieces from the
// defining fields.
#include <memory>
#include <vector>

#include "cadapi/runtime/QyDbEntity.h"
#include "geometry/api/QyGePoint3d.h"
#include "platform/win/CString.h"
#include "plugins/cadtools/review/CKvStatuMark.h"
#include "plugins/cadtools/review/CKvTextBoxMark.h"

class QyDbPolyline;

namespace CKvReviewcomments {

class CKvBaseMark : public QyDbEntity {
  QYRX_DECLARE_MEMBERS(CKvBaseMark)
 public:
  CKvBaseMark();
  CKvBaseMark(const CKvBaseMark&) = delete;
  CKvBaseMark& operator=(const CKvBaseMark&) = delete;
  ~CKvBaseMark() override;

  // Explodes the mark and draws each piece: texts in colour 7 above the rest, the others in
  // their own colour.
  bool worldDraw(QyGiWorldDraw* worldDraw) override;
  Qycore::ErrorStatus dwgInFields(QyDbDwgFiler* filer) override;
  Qycore::ErrorStatus dwgOutFields(QyDbDwgFiler* filer) const override;
  Qycore::ErrorStatus getGripPoints(QyArray<QyGePoint3d>& points, QyArray<int>& osnapModes,
                                    QyArray<int>& geomIds) const override;
  Qycore::ErrorStatus moveGripPointsAt(const QyArray<int>& indices,
                                       const QyGeVector3d& offset) override;
  Qycore::ErrorStatus getGeomExtents(QyDbExtents& extents) const override;
  // Moves, turns, scales or mirrors the label with the drawing; the subclasses add their
  // defining points.
  Qycore::ErrorStatus transformBy(const QyGeMatrix3d& transform) override;
  // The label parts alone.
  Qycore::ErrorStatus explode(QyArray<void*>& entitySet) const override;
  Qycore::ErrorStatus getOsnapPoints(QyDb::OsnapMode mode, int gsSelectionMark,
                                     const QyGePoint3d& pickPoint, const QyGePoint3d& lastPoint,
                                     const QyGeMatrix3d& viewTransform,
                                     QyArray<QyGePoint3d>& snapPoints,
                                     QyArray<int>& geomIds) const override;

  void setLabelPoint(const QyGePoint3d& point);
  // Whether the label has been placed: a label point whose z is -1 has not.
  bool labelPlaced() const { return m_labelPoint.z != -1; }

  CKvStatuMark& statusFlag() const { return *m_statusFlag; }
  CKvTextBoxMark& textBox() const { return *m_textBox; }
  const QyGePoint3d& anchorPoint() const { return *m_anchor; }

  QyGePoint3d m_labelPoint{0, 0, -1};
  // The last entry is the current reviewer.
  std::vector<CString> m_reviewers{CString(L"未命名")};
  // The designer's answer to the comment.
  CString m_feedback;

 protected:
  // The leader, the flag's pieces and the box's pieces for the anchor last found; nothing
  // while the label is not placed. The flag and the box take their places from the label.
  void AppendLabelParts(QyArray<void*>& entitySet) const;
  // Finds the anchor on the outline's vertices (when the label is placed), then the label
  // parts.
  void AppendLabelFor(const QyDbPolyline& outline, QyArray<void*>& entitySet) const;
  void SetAnchor(const QyGePoint3d& point) const { *m_anchor = point; }
  // The label point's snap for end points.
  void AppendEndSnaps(QyDb::OsnapMode mode, QyArray<QyGePoint3d>& snapPoints) const;

 private:
  std::unique_ptr<QyGePoint3d> m_anchor;
  std::unique_ptr<CKvStatuMark> m_statusFlag;
  std::unique_ptr<CKvTextBoxMark> m_textBox;
};

}  // namespace CKvReviewcomments
