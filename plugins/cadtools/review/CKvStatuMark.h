#pragma once
// The numbered flag of a review mark's label: a solid pennant coloured by the handling status
// with the mark number in it, standing on the label point or hanging from it.
#include <cstdint>

#include "cadapi/runtime/QyDbEntity.h"
#include "geometry/api/QyGePoint3d.h"

class QyRxClass;

namespace CKvReviewcomments {

class CKvStatuMark : public QyDbEntity {
  QYRX_DECLARE_MEMBERS(CKvStatuMark)
 public:
  CKvStatuMark();
  CKvStatuMark(const CKvStatuMark&) = delete;
  CKvStatuMark& operator=(const CKvStatuMark&) = delete;
  ~CKvStatuMark() override;

  static QyRxObject* Create();
  // The colour index of a status kind: 1 gives 2, 2 gives 3, 3 gives 5, 4 gives 6, any other 1.
  static std::uint16_t StatusColour(std::int32_t kind);

  bool worldDraw(QyGiWorldDraw* worldDraw) override;
  Qycore::ErrorStatus dwgInFields(QyDbDwgFiler* filer) override;
  Qycore::ErrorStatus dwgOutFields(QyDbDwgFiler* filer) const override;
  Qycore::ErrorStatus getGripPoints(QyArray<QyGePoint3d>& points, QyArray<int>& osnapModes,
                                    QyArray<int>& geomIds) const override;
  Qycore::ErrorStatus moveGripPointsAt(const QyArray<int>& indices,
                                       const QyGeVector3d& offset) override;
  Qycore::ErrorStatus getGeomExtents(QyDbExtents& extents) const override;
  Qycore::ErrorStatus transformBy(const QyGeMatrix3d& transform) override;
  // The pennant's solid hatch, then the number.
  Qycore::ErrorStatus explode(QyArray<void*>& entitySet) const override;
  Qycore::ErrorStatus getOsnapPoints(QyDb::OsnapMode mode, int gsSelectionMark,
                                     const QyGePoint3d& pickPoint, const QyGePoint3d& lastPoint,
                                     const QyGeMatrix3d& viewTransform,
                                     QyArray<QyGePoint3d>& snapPoints,
                                     QyArray<int>& geomIds) const override;

  // A new mark waits for handling: kind 1.
  std::int32_t m_statusKind = 1;
  // Set while the label lies above its anchor.
  std::int32_t m_above = 0;
  QyGePoint3d m_position{0, 0, 0};
  std::uint8_t m_number = 0;
  double m_size = 0;

 private:
  // How far the pennant hangs below the position: 0 when above, else its size.
  double Drop() const { return m_above != 0 ? 0.0 : m_size; }
};

}  // namespace CKvReviewcomments
