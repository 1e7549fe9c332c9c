/*
 * Each step first tries for a typed value and goes on to a point when ValueEndsStep reports that
 * no value ended it. Both ways end in SetScaleFactor.
 */
#include "drawcore/commands/CScaleEntitysJig.h"

#include <algorithm>

#include "drawcore/commands/KvDrawShapeCommands.h"
#include "drawcore/commands/KvDrawTransformPrompt.h"

namespace {
// A picked factor grows no further: far points would make the drawing unusable.
constexpr double kLargestPickedFactor = 1e5;
}  // namespace

CScaleEntitysJig::~CScaleEntitysJig() = default;

QyEdJig::DragStatus CScaleEntitysJig::sampler() {
  CScaleEntitys* preview = m_preview.get();
  if (preview == nullptr) return kCancel;
  double distance = 0.0;
  DragStatus ended = kNormal;
  if (KvDrawTransformPrompt::ValueEndsStep(
          *this, [&] { return acquireDist(distance); }, ended)) {
    // The value is the factor itself, neither divided by the reference size nor capped: 2 doubles
    // the copies.
    if (ended == kNormal) preview->SetScaleFactor(distance);
    return ended;
  }
  QyGePoint3d point;
  const DragStatus status = acquirePoint(point, nullptr, KvDrawShapes::kPickEndsDrag);
  if (status != kNormal) return status;
  preview->SetCurrentPoint(point);
  const QyGePoint3d base = preview->BasePoint();
  // A distance of zero would shrink the copies to nothing, so the last factor stays.
  if (point.isEqualTo(base)) return kNormal;
  // With a reference of 1, a point 200000 away is held to 100000.
  preview->SetScaleFactor(
      std::min(base.distanceTo(point) / preview->ReferenceSize(), kLargestPickedFactor));
  return kNormal;
}

bool CScaleEntitysJig::update() { return KvDrawShapes::JigUpdate(); }
