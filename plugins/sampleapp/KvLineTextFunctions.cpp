#include "plugins/sampleapp/KvLineTextFunctions.h"

#include <functional>
#include <map>
#include <memory>

#include "cadapi/editor/KplDbgRbList.h"
#include "cadapi/editor/KplDbgSelSet.h"
#include "cadapi/entities/QyDbCurve.h"
#include "cadapi/runtime/KplDbgUtils.h"
#include "cadapi/runtime/KvResbuf.h"
#include "cadapi/runtime/KvRxGlobal.h"
#include "cadapi/runtime/QyDbExtents.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/text/QyDbBlockReference.h"
#include "geometry/api/QyGeVector3d.h"
#include "plugins/common/KvCallerIds.h"
#include "plugins/sampleapp/CMyLineTextsampleapp.h"

namespace sampleapp {

namespace {

// Reals at or below this in the optional items of a new line-text take the defaults.
constexpr double kUnset = 1e-6;
constexpr double kDefaultLengthScale = 1.0;
constexpr double kDefaultTextHeight = 500.0;
constexpr double kDefaultPenWidth = 10.0;
constexpr double kSmallestLengthScale = 0.001;
constexpr double kDefaultEndTolerance = 10.0;

using LineText = QyDbObjectPointer<CMyLineTextsampleapp>;

// The caller's number at the index, an integer item widened with its sign or an id item;
// false when there is neither.
bool CallerNumber(const KvResbuf* input, int32_t index, int64_t& value) {
  int32_t small = 0;
  if (input->AtLong(index, small)) {
    value = small;
    return true;
  }
  return input->AtObjectId(index, value);
}

// A required id: a number other than 0 that names a live object.
bool RequiredId(const KvResbuf* input, int32_t index, QyDbObjectId& id) {
  int64_t value = 0;
  return CallerNumber(input, index, value) && KvCallerIds::FromCaller(value, id);
}

// Runs the change on the line-text open for write, after the write check that records undo
// data and marks it modified.
bool ChangeOne(const QyDbObjectId& id, const std::function<void(CMyLineTextsampleapp&)>& change) {
  LineText entity(id, QyDb::kForWrite);
  if (entity.openStatus() != Qycore::eOk) return false;
  entity->assertWriteEnabled(true, true, true);
  change(*entity.object());
  return true;
}

// The change on every line-text of the current space; entities of other classes are passed
// over without being opened for write.
void ChangeAll(const std::function<void(CMyLineTextsampleapp&)>& change) {
  KplDbgSelSet selection;
  if (selection.allSelect() != KplDbgSelSet::kSelected) return;
  QyArray<QyDbObjectId> ids;
  selection.asArray(ids);
  for (const QyDbObjectId& id : ids) {
    {
      LineText probe(id, QyDb::kForRead);
      if (probe.openStatus() != Qycore::eOk) continue;
    }
    (void)ChangeOne(id, change);
  }
}

// Item 1 absent or 0 changes every line-text; any other number must name one.
bool ChangeOneOrAll(const KvResbuf* input,
                    const std::function<void(CMyLineTextsampleapp&)>& change) {
  int64_t value = 0;
  if (!CallerNumber(input, 1, value) || value == 0) {
    ChangeAll(change);
    return true;
  }
  QyDbObjectId id;
  return KvCallerIds::FromCaller(value, id) && ChangeOne(id, change);
}

// An optional real that takes the default when absent or not above the unset mark.
double OptionalReal(const KvResbuf* input, int32_t index, double fallback) {
  double value = 0.0;
  if (!input->AtDouble(index, value) || value < kUnset) return fallback;
  return value;
}

// An optional point of two reals, set only when both are there.
bool OptionalPoint(const KvResbuf* input, int32_t index, QyGePoint3d& point) {
  double x = 0.0, y = 0.0;
  if (!input->AtDouble(index, x) || !input->AtDouble(index + 1, y)) return false;
  point = QyGePoint3d(x, y, 0);
  return true;
}

// The block reference nearest the point among those whose extents box, widened so that its
// half-diagonal grows by the tolerance, holds the point; of equal distances the first found.
QyDbObjectId FindNearestBlockReference(const QyGePoint3d& p, double tolerance) {
  KplDbgRbList filter(Kv::qyutBuildList(KvRb::kString2, _T("INSERT"), 0));
  QyArray<QyDbObjectId> found;
  (void)KplDbgUtils::findEntAtPoint(p, filter, found, tolerance, nullptr);
  std::map<double, QyDbObjectId> byDistance;
  for (const QyDbObjectId& id : found) {
    QyDbObjectPointer<QyDbBlockReference> reference(id, QyDb::kForRead);
    QyDbExtents box;
    if (reference.openStatus() != Qycore::eOk || reference->getGeomExtents(box) != Qycore::eOk)
      continue;
    const QyGeVector3d half = (box.maxPoint() - box.minPoint()) * 0.5;
    const QyGePoint3d c = box.minPoint() + half;
    const QyGeVector3d v = half.normal() * (half.length() + tolerance);
    if (c.x - v.x < p.x && p.x < c.x + v.x && c.y - v.y < p.y && p.y < c.y + v.y)
      byDistance.emplace(c.distanceTo(p), id);
  }
  return byDistance.empty() ? QyDbObjectId() : byDistance.begin()->second;
}

QyGePoint3d BlockPosition(const QyDbObjectId& id) {
  QyDbObjectPointer<QyDbBlockReference> reference(id, QyDb::kForRead);
  if (reference.openStatus() != Qycore::eOk) return QyGePoint3d::kOrigin;
  return reference->position();
}

bool LineEnds(const QyDbObjectId& id, QyGePoint3d& start, QyGePoint3d& end) {
  QyDbObjectPointer<QyDbEntity> entity(id, QyDb::kForRead);
  if (entity.openStatus() != Qycore::eOk) return false;
  if (const QyDbCurve* curve = QyDbCurve::cast(entity.object()); curve != nullptr)
    return curve->getStartPoint(start) == Qycore::eOk && curve->getEndPoint(end) == Qycore::eOk;
  if (const auto* text = CMyLineTextsampleapp::cast(entity.object()); text != nullptr) {
    start = text->startPoint;
    end = text->endPoint;
    return true;
  }
  return false;
}

}  // namespace

bool DrawLineTextFunction(const KvResbuf* input, KvResbuf* output) {
  double ends[5] = {};
  if (input == nullptr || output == nullptr) return false;
  for (int32_t i = 0; i < 5; ++i)
    if (!input->AtDouble(i, ends[i])) return false;
  const QyDbObjectId style =
      KplDbgUtils::addTextStyle(_T("MyTextSTyle"), _T("txt.shx"), _T("hztxt.shx"), 1.0, nullptr);
  auto entity = std::make_unique<CMyLineTextsampleapp>();
  entity->startPoint = QyGePoint3d(ends[0], ends[1], 0);
  entity->endPoint = QyGePoint3d(ends[2], ends[3], 0);
  entity->textStyleId = style;
  entity->hasMidPoint1 = OptionalPoint(input, 8, entity->midPoint1);
  entity->hasMidPoint2 = OptionalPoint(input, 10, entity->midPoint2);
  entity->lineWidth = ends[4];
  entity->lengthScale = OptionalReal(input, 5, kDefaultLengthScale);
  entity->textHeight = OptionalReal(input, 6, kDefaultTextHeight);
  entity->lineWidth2 = OptionalReal(input, 7, kDefaultPenWidth);
  const double length = entity->LineTextLength();
  if (KplDbgUtils::addToCurrentSpace(entity.get()) != Qycore::eOk) return false;
  CMyLineTextsampleapp* added = entity.release();  // the drawing owns it now
  output->AddDouble(length);
  output->AddObjectId(added->objectId().asOldId());
  added->close();
  return true;
}

bool GetLineTextLenFunction(const KvResbuf* input, KvResbuf* output) {
  QyDbObjectId id;
  if (input == nullptr || output == nullptr || !RequiredId(input, 0, id)) return false;
  LineText entity(id, QyDb::kForRead);
  if (entity.openStatus() != Qycore::eOk) return false;
  output->AddDouble(entity->LineTextLength());
  return true;
}

bool ModifyLineWidth2Function(const KvResbuf* input, KvResbuf*) {
  int32_t width = 0;
  if (input == nullptr || !input->AtLong(0, width)) return false;
  return ChangeOneOrAll(input, [width](CMyLineTextsampleapp& e) { e.lineWidth2 = width; });
}

bool ModifyLineTextColorFunction(const KvResbuf* input, KvResbuf*) {
  int32_t colour = 0;
  if (input == nullptr || !input->AtLong(0, colour) || colour < 1) return false;
  return ChangeOneOrAll(input, [colour](CMyLineTextsampleapp& e) { e.textColorIndex = colour; });
}

bool ModifyLineTextHeightFunction(const KvResbuf* input, KvResbuf*) {
  int32_t height = 0;
  if (input == nullptr || !input->AtLong(0, height) || height < 1) return false;
  ChangeAll([height](CMyLineTextsampleapp& e) { e.textHeight = height; });
  return true;
}

bool SetLineTextSuffixFunction(const KvResbuf* input, KvResbuf*) {
  QyDbObjectId id;
  CString suffix;
  if (input == nullptr || !RequiredId(input, 0, id) || !input->AtString(1, suffix)) return false;
  return ChangeOne(id, [&suffix](CMyLineTextsampleapp& e) { e.suffix = suffix; });
}

bool SetAllLineTextScaleFunction(const KvResbuf* input, KvResbuf*) {
  double scale = 0.0;
  if (input == nullptr || !input->AtDouble(0, scale) || !(scale >= kSmallestLengthScale))
    return false;
  ChangeAll([scale](CMyLineTextsampleapp& e) { e.lengthScale = scale; });
  return true;
}

bool ExtendLineToBlockFunction(const KvResbuf* input, KvResbuf* output) {
  QyDbObjectId id;
  if (input == nullptr || output == nullptr || !RequiredId(input, 0, id)) return false;
  double tolerance = kDefaultEndTolerance;
  (void)input->AtDouble(1, tolerance);
  QyGePoint3d ends[2];
  if (!LineEnds(id, ends[0], ends[1])) return false;
  for (const QyGePoint3d& end : ends) {
    const QyDbObjectId block = FindNearestBlockReference(end, tolerance);
    const QyGePoint3d at = BlockPosition(block);
    output->AddObjectId(block.isNull() ? 0 : block.asOldId());
    output->AddDouble(at.x);
    output->AddDouble(at.y);
  }
  return true;
}

}  // namespace sampleapp
