/*
 * Builds a text and a rectangular frame sized to it, on demand, from the stored text, position,
 * size and placement. MakePieces measures the text, asks Frame for the corners and centres the
 * text between them. Explode hands both pieces out, drawing goes through KvExplodedDraw, and the
 * extents are read from the frame's own vertices, so a change in MakePieces or Frame reaches all
 * of them. Nothing built is cached.
 */
#include "plugins/cadtools/review/CKvTextBoxMark.h"

#include <memory>

#include "cadapi/entities/QyDbPolyline.h"
#include "cadapi/runtime/QyDbDwgFiler.h"
#include "cadapi/runtime/QyDbExtents.h"
#include "cadapi/text/QyDbText.h"
#include "geometry/api/QyGeMatrix3d.h"
#include "geometry/api/QyGeVector3d.h"
#include "plugins/cadtools/review/KvMarkParts.h"
#include "plugins/common/KvExplodedDraw.h"

namespace CKvReviewcomments {

QYRX_DEFINE_MEMBERS_EXCEPT_INIT(CKvTextBoxMark)
void CKvTextBoxMark::rxInit(LPCTSTR, short, LPCTSTR) {}

// The size starts from the view at construction; dwgInFields replaces it with the stored one, so a
// loaded box does not depend on the current view.
CKvTextBoxMark::CKvTextBoxMark() : m_size(ViewPixels(20)) {}
CKvTextBoxMark::~CKvTextBoxMark() = default;

QyRxObject* CKvTextBoxMark::Create() { return new CKvTextBoxMark(); }

// The position is the box's right-hand corner, upper right for placement 0 and lower right for 1,
// and the box grows to the left. With position (100, 50), size 4 and a text of 30 by 6, placement
// 0 gives (66, 40) to (100, 50) and placement 1 gives (66, 50) to (100, 60). The size is added
// once per direction, which leaves a margin of 2 on each side.
bool CKvTextBoxMark::Frame(double width, double height, QyGePoint3d& low, QyGePoint3d& high) const {
  const double x = m_position.x, y = m_position.y, s = m_size;
  if (m_placement == 0) {
    low = QyGePoint3d(x - s - width, y - s - height, 0);
    high = QyGePoint3d(x, y, 0);
    return true;
  }
  if (m_placement == 1) {
    low = QyGePoint3d(x - s - width, y, 0);
    high = QyGePoint3d(x, y + s + height, 0);
    return true;
  }
  low = high = QyGePoint3d(0, 0, 0);
  return false;
}

// Both pieces stay in unique_ptrs until the end, so the output pointers are set together once
// nothing more can fail.
void CKvTextBoxMark::MakePieces(QyDbText*& text, QyDbPolyline*& frame) const {
  const double s = m_size;
  auto made = std::make_unique<QyDbText>();
  made->setTextString(m_text.GetString());
  // This position is provisional: the text has to be measured before the frame, and with it the
  // final alignment point, can be known.
  made->setPosition(QyGePoint3d(m_position.x - s / 2, m_position.y - s / 2, 0));
  made->setHeight(s);
  made->setVerticalMode(static_cast<QyDb::TextVertMode>(2));
  made->setHorizontalMode(static_cast<QyDb::TextHorzMode>(4));
  // Only the width and height of the measured box are used, not where it lies. If the text cannot
  // be measured, as may happen with an empty one, both stay 0 and the frame is a square of side
  // m_size.
  double width = 0, height = 0;
  QyDbExtents box;
  if (made->getGeomExtents(box) == Qycore::eOk && box.IsValid()) {
    width = box.maxPoint().x - box.minPoint().x;
    height = box.maxPoint().y - box.minPoint().y;
  }
  QyGePoint3d low, high;
  Frame(width, height, low, high);
  made->setAlignmentPoint(QyGePoint3d((low.x + high.x) / 2, (low.y + high.y) / 2, 0));
  auto outline = std::make_unique<QyDbPolyline>();
  // The vertex order matters to getGeomExtents, which reads vertex 0 as the low corner and vertex
  // 2 as the high one.
  outline->addVertexAt(0u, QyGePoint2d(low.x, low.y), 0, -1, -1);
  outline->addVertexAt(1u, QyGePoint2d(low.x, high.y), 0, -1, -1);
  outline->addVertexAt(2u, QyGePoint2d(high.x, high.y), 0, -1, -1);
  outline->addVertexAt(3u, QyGePoint2d(high.x, low.y), 0, -1, -1);
  outline->setClosed(true);
  text = made.release();
  frame = outline.release();
}

Qycore::ErrorStatus CKvTextBoxMark::explode(QyArray<void*>& entitySet) const {
  assertReadEnabled();
  QyDbText* text = nullptr;
  QyDbPolyline* frame = nullptr;
  MakePieces(text, frame);
  // The set receives raw pointers, and whoever passed it in must free them.
  entitySet.append(text);
  entitySet.append(frame);
  return Qycore::eOk;
}

bool CKvTextBoxMark::worldDraw(QyGiWorldDraw* worldDraw) {
  assertReadEnabled();
  return KvExplodedDraw::DrawPieces(*this, worldDraw);
}

Qycore::ErrorStatus CKvTextBoxMark::getGeomExtents(QyDbExtents& extents) const {
  assertReadEnabled();
  QyDbText* text = nullptr;
  QyDbPolyline* frame = nullptr;
  // The text is built too, though only the frame is read, because the frame's size comes from
  // measuring it. Both are freed on return.
  MakePieces(text, frame);
  std::unique_ptr<QyDbText> ownText(text);
  std::unique_ptr<QyDbPolyline> ownFrame(frame);
  QyGePoint2d low, high;
  frame->getPointAt(0u, low);
  frame->getPointAt(2u, high);
  extents.set(QyGePoint3d(low.x, low.y, 0), QyGePoint3d(high.x, high.y, 0));
  return Qycore::eOk;
}

Qycore::ErrorStatus CKvTextBoxMark::dwgOutFields(QyDbDwgFiler* filer) const {
  assertReadEnabled();
  const Qycore::ErrorStatus status = WriteEntityFields(*this, filer);
  if (status != Qycore::eOk) return status;
  // The order of version, text, placement, position and size must match dwgInFields, as the data
  // carries no field names here.
  filer->writeInt(kFirstVersion);
  filer->writeString(m_text.GetString());
  filer->writeInt(m_placement);
  filer->writePoint3d(m_position);
  filer->writeDouble(m_size);
  return Qycore::eOk;
}

Qycore::ErrorStatus CKvTextBoxMark::dwgInFields(QyDbDwgFiler* filer) {
  assertWriteEnabled(true, true, true);
  const Qycore::ErrorStatus status = ReadEntityFields(*this, filer);
  if (status != Qycore::eOk) return status;
  int version = 0, placement = 0;
  // The version is read to step past it; the fields that follow are read the same way whatever its
  // value.
  filer->readInt(&version);
  const TCHAR* text = nullptr;
  filer->readString(text);
  m_text = text != nullptr ? CString(text) : CString();
  filer->readInt(&placement);
  m_placement = placement;
  filer->readPoint3d(&m_position);
  filer->readDouble(&m_size);
  return Qycore::eOk;
}

Qycore::ErrorStatus CKvTextBoxMark::getGripPoints(QyArray<QyGePoint3d>& points, QyArray<int>&,
                                                  QyArray<int>&) const {
  assertReadEnabled();
  points.append(m_position);
  return Qycore::eOk;
}

Qycore::ErrorStatus CKvTextBoxMark::moveGripPointsAt(const QyArray<int>& indices,
                                                     const QyGeVector3d& offset) {
  assertWriteEnabled(true, true, true);
  // Index 0 is the single point that getGripPoints gives out; other indices change nothing and
  // still return eOk.
  if (indices.length() > 0 && indices[0] == 0) m_position += offset;
  return Qycore::eOk;
}

Qycore::ErrorStatus CKvTextBoxMark::transformBy(const QyGeMatrix3d& transform) {
  assertWriteEnabled(true, true, true);
  // The text height and margin keep their value under a scaling matrix, since only the position is
  // transformed.
  m_position.transformBy(transform);
  return Qycore::eOk;
}

Qycore::ErrorStatus CKvTextBoxMark::getOsnapPoints(QyDb::OsnapMode mode, int, const QyGePoint3d&,
                                                   const QyGePoint3d&, const QyGeMatrix3d&,
                                                   QyArray<QyGePoint3d>& snapPoints,
                                                   QyArray<int>&) const {
  assertReadEnabled();
  if (mode == QyDb::kOsModeEnd) snapPoints.append(m_position);
  return Qycore::eOk;
}

}  // namespace CKvReviewcomments
