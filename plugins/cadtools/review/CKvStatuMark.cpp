#include "plugins/cadtools/review/CKvStatuMark.h"

#include <memory>

#include "cadapi/draw/QyGiWorldDraw.h"
#include "cadapi/hatch/QyDbHatch.h"
#include "cadapi/runtime/QyDbDwgFiler.h"
#include "cadapi/runtime/QyDbExtents.h"
#include "cadapi/text/QyDbText.h"
#include "geometry/api/QyGeMatrix3d.h"
#include "geometry/api/QyGeVector3d.h"
#include "plugins/cadtools/review/KvMarkParts.h"
#include "plugins/common/KvExplodedDraw.h"

namespace CKvReviewcomments {
namespace {

constexpr std::int32_t kPolylineLoop = 2;
constexpr std::uint16_t kTextColour = 7;

}  // namespace

QYRX_DEFINE_MEMBERS_EXCEPT_INIT(CKvStatuMark)
void CKvStatuMark::rxInit(LPCTSTR, short, LPCTSTR) {}

CKvStatuMark::CKvStatuMark() : m_size(ViewPixels(40)) {}
CKvStatuMark::~CKvStatuMark() = default;

QyRxObject* CKvStatuMark::Create() { return new CKvStatuMark(); }

std::uint16_t CKvStatuMark::StatusColour(std::int32_t kind) {
  switch (kind) {
    case 1:
      return 2;
    case 2:
      return 3;
    case 3:
      return 5;
    case 4:
      return 6;
    default:
      return 1;
  }
}

Qycore::ErrorStatus CKvStatuMark::explode(QyArray<void*>& entitySet) const {
  assertReadEnabled();
  const double x = m_position.x, y = m_position.y, s = m_size, d = Drop();
  auto hatch = std::make_unique<QyDbHatch>();
  hatch->setHatchStyle(QyDbHatch::kNormal);
  hatch->setHatchObjectType(QyDbHatch::kHatchObject);
  hatch->setPattern(QyDbHatch::kPreDefined, _T("SOLID"));
  QyArray<QyGePoint2d> pennant;
  pennant.append(QyGePoint2d(x, y - d));
  pennant.append(QyGePoint2d(x + 1.5 * s, y - d));
  pennant.append(QyGePoint2d(x + s, y - d + 0.5 * s));
  pennant.append(QyGePoint2d(x + 1.5 * s, y + s - d));
  pennant.append(QyGePoint2d(x, y + s - d));
  QyArray<double> bulges;
  for (int i = 0; i < 5; ++i) bulges.append(0.0);
  hatch->appendLoop(kPolylineLoop, pennant, bulges);
  hatch->setColorIndex(StatusColour(m_statusKind));

  auto text = std::make_unique<QyDbText>();
  CString number;
  number.Format(_T("%d"), static_cast<int>(m_number));
  text->setTextString(number);
  text->setColorIndex(kTextColour);
  text->setVerticalMode(static_cast<QyDb::TextVertMode>(2));
  text->setHorizontalMode(static_cast<QyDb::TextHorzMode>(4));
  text->setHeight(0.6 * s);
  const QyGePoint3d at(x + 0.5 * s, y - d + 0.5 * s, 0);
  text->setPosition(at);
  text->setAlignmentPoint(at);
  entitySet.append(hatch.release());
  entitySet.append(text.release());
  return Qycore::eOk;
}

bool CKvStatuMark::worldDraw(QyGiWorldDraw* worldDraw) {
  assertReadEnabled();
  return KvExplodedDraw::DrawPieces(*this, worldDraw);
}

Qycore::ErrorStatus CKvStatuMark::dwgOutFields(QyDbDwgFiler* filer) const {
  assertReadEnabled();
  const Qycore::ErrorStatus status = WriteEntityFields(*this, filer);
  if (status != Qycore::eOk) return status;
  filer->writeInt(kFirstVersion);
  filer->writeInt(m_statusKind);
  filer->writeInt(m_above);
  filer->writeInt(m_number);
  filer->writePoint3d(m_position);
  filer->writeDouble(m_size);
  return Qycore::eOk;
}

Qycore::ErrorStatus CKvStatuMark::dwgInFields(QyDbDwgFiler* filer) {
  assertWriteEnabled(true, true, true);
  const Qycore::ErrorStatus status = ReadEntityFields(*this, filer);
  if (status != Qycore::eOk) return status;
  int version = 0, kind = 0, above = 0, number = 0;
  filer->readInt(&version);
  filer->readInt(&kind);
  filer->readInt(&above);
  filer->readInt(&number);
  filer->readPoint3d(&m_position);
  filer->readDouble(&m_size);
  m_statusKind = kind;
  m_above = above;
  m_number = static_cast<std::uint8_t>(number & 0xFF);
  return Qycore::eOk;
}

Qycore::ErrorStatus CKvStatuMark::getGripPoints(QyArray<QyGePoint3d>& points, QyArray<int>&,
                                                QyArray<int>&) const {
  assertReadEnabled();
  points.append(m_position);
  return Qycore::eOk;
}

Qycore::ErrorStatus CKvStatuMark::moveGripPointsAt(const QyArray<int>& indices,
                                                   const QyGeVector3d& offset) {
  assertWriteEnabled(true, true, true);
  if (indices.length() > 0 && indices[0] == 0) m_position += offset;
  return Qycore::eOk;
}

Qycore::ErrorStatus CKvStatuMark::getGeomExtents(QyDbExtents& extents) const {
  assertReadEnabled();
  const double d = Drop();
  extents.set(QyGePoint3d(m_position.x, m_position.y - d, 0),
              QyGePoint3d(m_position.x + 1.5 * m_size, m_position.y + m_size - d, 0));
  return Qycore::eOk;
}

Qycore::ErrorStatus CKvStatuMark::transformBy(const QyGeMatrix3d& transform) {
  assertWriteEnabled(true, true, true);
  m_position.transformBy(transform);
  return Qycore::eOk;
}

Qycore::ErrorStatus CKvStatuMark::getOsnapPoints(QyDb::OsnapMode mode, int, const QyGePoint3d&,
                                                 const QyGePoint3d&, const QyGeMatrix3d&,
                                                 QyArray<QyGePoint3d>& snapPoints,
                                                 QyArray<int>&) const {
  assertReadEnabled();
  if (mode == QyDb::kOsModeEnd) snapPoints.append(m_position);
  return Qycore::eOk;
}

}  // namespace CKvReviewcomments
