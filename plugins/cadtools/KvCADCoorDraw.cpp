#include "plugins/cadtools/KvCADCoorDraw.h"

#include <algorithm>
#include <memory>

#include "cadapi/draw/QyGiSubEntityTraits.h"
#include "cadapi/draw/QyGiWorldDraw.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/runtime/KplDbgUtils.h"
#include "cadapi/runtime/QyDbDwgFiler.h"
#include "cadapi/runtime/QyDbExtents.h"
#include "cadapi/text/QyDbText.h"
#include "cadshell/public/KvCADFun.h"
#include "drawcore/control/KvDraw.h"
#include "geometry/api/QyGeMatrix3d.h"
#include "geometry/api/QyGeVector3d.h"

namespace cadtools {
namespace {

constexpr int kVersion = 1;
// ±30° for the arrowhead, with π taken as 3.1415926.
constexpr double kArrowTurn = 0.5235987666666667;
constexpr double kArrowTurnBack = -1.0471975333333334;

std::unique_ptr<QyDbText> MakeText(const CString& contents, const QyGePoint3d& at, double height,
                                   bool toRight) {
  auto text = std::make_unique<QyDbText>();
  text->setTextString(contents);
  text->setPosition(at);
  text->setAlignmentPoint(at);
  text->setHeight(height);
  text->setTextStyle(KvDraw::getKvDimTextStyle(nullptr));
  text->setHorizontalMode(static_cast<QyDb::TextHorzMode>(toRight ? 0 : 2));
  text->setVerticalMode(static_cast<QyDb::TextVertMode>(1));
  text->setRotation(0);
  return text;
}

double Width(const QyDbEntity& entity) {
  QyDbExtents box;
  if (entity.getGeomExtents(box) != Qycore::eOk) return 0;
  return box.maxPoint().x - box.minPoint().x;
}

}  // namespace

QYRX_DEFINE_MEMBERS_EXCEPT_INIT(KvCADCoorDraw)
void KvCADCoorDraw::rxInit(LPCTSTR, short, LPCTSTR) {}

KvCADCoorDraw::KvCADCoorDraw(const QyGePoint3d& point, const QyGePoint3d& textPoint)
    : m_point(point), m_textPoint(textPoint) {}
KvCADCoorDraw::~KvCADCoorDraw() = default;

QyRxObject* KvCADCoorDraw::Create() { return new KvCADCoorDraw(); }

Qycore::ErrorStatus KvCADCoorDraw::explode(QyArray<void*>& entitySet) const {
  assertReadEnabled();
  const double h = m_textHeight;
  const QyGePoint3d& t = m_textPoint;
  const bool toRight = (t - m_point).dotProduct(QyGeVector3d::kXAxis) >= 0;
  double user[3] = {m_point.x, m_point.y, m_point.z};
  KplDbgUtils::wcsToUcs(user);
  const QyGeVector3d side = QyGeVector3d::kXAxis * (toRight ? 0.5 * h : -0.5 * h);
  auto upper = MakeText(KvCADFun::GetPzString(user[1], L"Y = "),
                        t + QyGeVector3d::kYAxis * (0.25 * h) + side, h, toRight);
  auto lower = MakeText(KvCADFun::GetPzString(user[0], L"X = "),
                        t - QyGeVector3d::kYAxis * (0.25 * h + h) + side, h, toRight);
  const double w = 1.1 * std::max(Width(*upper), Width(*lower));
  const QyGePoint3d shelfEnd(toRight ? t.x + w : t.x - w, t.y, 0);
  std::unique_ptr<QyDbLine> lines[4];
  lines[0] = std::make_unique<QyDbLine>(t, shelfEnd);
  lines[1] = std::make_unique<QyDbLine>(m_point, t);
  // A leader of no length has no direction: its arrow lines have none either.
  const QyGeVector3d toText = t - m_point;
  QyGeVector3d arrow =
      toText.length() > 0 ? toText * (m_symbolSize / toText.length()) : QyGeVector3d(0, 0, 0);
  arrow.rotateBy(kArrowTurn, QyGeVector3d::kZAxis);
  lines[2] = std::make_unique<QyDbLine>(m_point, m_point + arrow);
  arrow.rotateBy(kArrowTurnBack, QyGeVector3d::kZAxis);
  lines[3] = std::make_unique<QyDbLine>(m_point, m_point + arrow);
  entitySet.append(upper.release());
  entitySet.append(lower.release());
  for (auto& line : lines) {
    line->setLineWeight(static_cast<QyDb::LineWeight>(m_lineWeight), true);
    entitySet.append(line.release());
  }
  return Qycore::eOk;
}

bool KvCADCoorDraw::worldDraw(QyGiWorldDraw* worldDraw) {
  assertReadEnabled();
  QyArray<void*> pieces;
  explode(pieces);
  for (int i = 0; i < pieces.length(); ++i) {
    std::unique_ptr<QyDbEntity> piece(static_cast<QyDbEntity*>(pieces[i]));
    worldDraw->subEntityTraits().setLineWeight(piece->lineWeight());
    piece->worldDraw(worldDraw);
  }
  return true;
}

Qycore::ErrorStatus KvCADCoorDraw::dwgOutFields(QyDbDwgFiler* filer) const {
  assertReadEnabled();
  if (filer->filerType() != QyDb::kCustomEntityFiler) {
    const Qycore::ErrorStatus status = QyDbEntity::dwgOutFields(filer);
    if (status != Qycore::eOk) return status;
  }
  filer->writeInt(kVersion);
  filer->writePoint3d(m_point);
  filer->writePoint3d(m_textPoint);
  filer->writeDouble(m_textHeight);
  filer->writeDouble(m_symbolSize);
  return Qycore::eOk;
}

Qycore::ErrorStatus KvCADCoorDraw::dwgInFields(QyDbDwgFiler* filer) {
  assertWriteEnabled(true, true, true);
  if (filer->filerType() != QyDb::kCustomEntityFiler) {
    const Qycore::ErrorStatus status = QyDbEntity::dwgInFields(filer);
    if (status != Qycore::eOk) return status;
  }
  int version = 0;
  filer->readInt(&version);
  filer->readPoint3d(&m_point);
  filer->readPoint3d(&m_textPoint);
  filer->readDouble(&m_textHeight);
  filer->readDouble(&m_symbolSize);
  m_lineWeight = KvCADAnnoNature().m_lineWeight;
  return Qycore::eOk;
}

Qycore::ErrorStatus KvCADCoorDraw::getGripPoints(QyArray<QyGePoint3d>& points, QyArray<int>&,
                                                 QyArray<int>&) const {
  assertReadEnabled();
  points.append(m_point);
  points.append(m_textPoint);
  return Qycore::eOk;
}

Qycore::ErrorStatus KvCADCoorDraw::moveGripPointsAt(const QyArray<int>& indices,
                                                    const QyGeVector3d& offset) {
  assertWriteEnabled(true, true, true);
  if (indices.length() == 0) return Qycore::eOk;
  if (indices[0] == 0) m_point += offset;
  if (indices[0] == 1) m_textPoint += offset;
  return Qycore::eOk;
}

Qycore::ErrorStatus KvCADCoorDraw::getGeomExtents(QyDbExtents& extents) const {
  assertReadEnabled();
  extents = QyDbExtents(m_point, m_textPoint);
  return Qycore::eOk;
}

Qycore::ErrorStatus KvCADCoorDraw::transformBy(const QyGeMatrix3d& transform) {
  assertWriteEnabled(true, true, true);
  m_point.transformBy(transform);
  m_textPoint.transformBy(transform);
  return Qycore::eOk;
}

Qycore::ErrorStatus KvCADCoorDraw::getOsnapPoints(QyDb::OsnapMode mode, int, const QyGePoint3d&,
                                                  const QyGePoint3d&, const QyGeMatrix3d&,
                                                  QyArray<QyGePoint3d>& snapPoints,
                                                  QyArray<int>&) const {
  assertReadEnabled();
  if (mode != QyDb::kOsModeEnd) return Qycore::eOk;
  snapPoints.append(m_point);
  snapPoints.append(m_textPoint);
  return Qycore::eOk;
}

}  // namespace cadtools
