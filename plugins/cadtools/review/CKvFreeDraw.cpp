#include "plugins/cadtools/review/CKvFreeDraw.h"

#include <memory>

#include "cadapi/entities/QyDbPolyline.h"
#include "cadapi/runtime/QyDbDwgFiler.h"
#include "cadapi/runtime/QyDbExtents.h"
#include "geometry/api/QyGeMatrix3d.h"
#include "geometry/api/QyGeVector3d.h"
#include "platform/ui/WinMessage.h"
#include "plugins/cadtools/review/KvMarkParts.h"

namespace CKvReviewcomments {
namespace {

constexpr SHORT kDownBit = static_cast<SHORT>(0x8000);

// How many more items a count read from the data may claim: one item at least each.
int ReadCount32(QyDbDwgFiler* filer) {
  int32_t count = 0;
  filer->readInt32(&count);
  if (count < 0 || count > filer->itemsLeft()) return -1;
  return count;
}

}  // namespace

QYRX_DEFINE_MEMBERS_EXCEPT_INIT(CKvFreeDraw)
void CKvFreeDraw::rxInit(LPCTSTR, short, LPCTSTR) {}

CKvFreeDraw::CKvFreeDraw() = default;
CKvFreeDraw::~CKvFreeDraw() = default;

QyRxObject* CKvFreeDraw::Create() { return new CKvFreeDraw(); }

void CKvFreeDraw::removeLastPoint() {
  assertWriteEnabled(true, true, true);
  if (!m_strokes.empty()) m_strokes.pop_back();
}

void CKvFreeDraw::appendPoint(const QyGePoint3d&) { assertReadEnabled(); }

QyGePoint3d* CKvFreeDraw::lastPoint() {
  if (m_strokes.empty() || m_strokes.back().empty()) return nullptr;
  return &m_strokes.back().back();
}

void CKvFreeDraw::setLastPoint(const QyGePoint3d& point) {
  assertWriteEnabled(true, true, true);
  if (m_strokes.empty()) m_strokes.emplace_back();
  if ((GetAsyncKeyState(VK_LBUTTON) & kDownBit) != 0) {
    m_strokes.back().push_back(point);
  } else if (!m_strokes.back().empty()) {
    m_strokes.emplace_back();
  }
}

Qycore::ErrorStatus CKvFreeDraw::explode(QyArray<void*>& entitySet) const {
  assertReadEnabled();
  for (const std::vector<QyGePoint3d>& stroke : m_strokes) {
    auto line = std::make_unique<QyDbPolyline>();
    for (const QyGePoint3d& point : stroke)
      line->addVertexAt(line->numVerts(), QyGePoint2d(point.x, point.y), 0, -1, -1);
    entitySet.append(line.release());
  }
  return Qycore::eOk;
}

Qycore::ErrorStatus CKvFreeDraw::moveGripPointsAt(const QyArray<int>&, const QyGeVector3d& offset) {
  assertWriteEnabled(true, true, true);
  for (std::vector<QyGePoint3d>& stroke : m_strokes)
    for (QyGePoint3d& point : stroke) {
      point.x += offset.x;
      point.y += offset.y;
    }
  return Qycore::eOk;
}

Qycore::ErrorStatus CKvFreeDraw::getGeomExtents(QyDbExtents& extents) const {
  assertReadEnabled();
  if (m_strokes.empty() || m_strokes.back().empty()) return Qycore::eOk;
  bool first = true;
  for (const std::vector<QyGePoint3d>& stroke : m_strokes)
    for (const QyGePoint3d& point : stroke) {
      if (first) extents.set(point, point);
      extents.addPoint(point);
      first = false;
    }
  return Qycore::eOk;
}

Qycore::ErrorStatus CKvFreeDraw::transformBy(const QyGeMatrix3d& transform) {
  const Qycore::ErrorStatus status = CKvMultiPtBaseMark::transformBy(transform);
  if (status != Qycore::eOk) return status;
  for (std::vector<QyGePoint3d>& stroke : m_strokes)
    for (QyGePoint3d& point : stroke) point.transformBy(transform);
  return Qycore::eOk;
}

// The strokes follow the vertices under the second version, so that a free-hand mark read back
// keeps what was drawn; data of the first version still reads and leaves the strokes as they are.
Qycore::ErrorStatus CKvFreeDraw::dwgOutFields(QyDbDwgFiler* filer) const {
  assertReadEnabled();
  const Qycore::ErrorStatus status = CKvMultiPtBaseMark::dwgOutFields(filer);
  if (status != Qycore::eOk) return status;
  filer->writeInt32(static_cast<int32_t>(m_strokes.size()));
  for (const std::vector<QyGePoint3d>& stroke : m_strokes) {
    filer->writeInt32(static_cast<int32_t>(stroke.size()));
    for (const QyGePoint3d& point : stroke) filer->writePoint3d(point);
  }
  return Qycore::eOk;
}

Qycore::ErrorStatus CKvFreeDraw::dwgInFields(QyDbDwgFiler* filer) {
  assertWriteEnabled(true, true, true);
  const Qycore::ErrorStatus status = CKvMultiPtBaseMark::dwgInFields(filer);
  if (status != Qycore::eOk) return status;
  if (filedVersion() < kSecondVersion) return Qycore::eOk;
  const int strokes = ReadCount32(filer);
  if (strokes < 0) {
    filer->endData();
    return Qycore::eInvalidInput;
  }
  std::vector<std::vector<QyGePoint3d>> read;
  for (int i = 0; i < strokes; ++i) {
    const int count = ReadCount32(filer);
    if (count < 0) {
      filer->endData();
      return Qycore::eInvalidInput;
    }
    std::vector<QyGePoint3d> stroke(static_cast<size_t>(count), QyGePoint3d(0, 0, 0));
    for (QyGePoint3d& point : stroke) filer->readPoint3d(&point);
    read.push_back(std::move(stroke));
  }
  m_strokes = std::move(read);
  return Qycore::eOk;
}

}  // namespace CKvReviewcomments
