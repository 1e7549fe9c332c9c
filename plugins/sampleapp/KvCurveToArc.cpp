/*
 * Samples a spline, has the samples turned into arcs and lines, adds these to the current space
 * and erases the spline last. The spline stays open for reading throughout and is upgraded for the
 * erase, so the failures tested before that leave it in the drawing.
 */
#include "plugins/sampleapp/KvCurveToArc.h"

#include <cmath>
#include <memory>
#include <vector>

#include "cadapi/entities/QyDbCurve.h"
#include "cadapi/entities/QyDbSpline.h"
#include "cadapi/runtime/KplDbgUtils.h"
#include "cadapi/runtime/KvResbuf.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "plugins/common/KvCallerIds.h"
#include "plugins/sampleapp/KvArcChain.h"

namespace sampleapp {

bool CurveToArcFunction(const KvResbuf* input, KvResbuf*) {
  int64_t oldId = 0;
  double tol = 0.0, maxLen = 0.0;
  QyDbObjectId id;
  if (input == nullptr || !input->AtObjectId(0, oldId) || !input->AtDouble(1, tol) ||
      !input->AtDouble(2, maxLen) || !KvCallerIds::FromCaller(oldId, id))
    return false;
  // A tolerance of 0 would sample without end; no number compares as a length.
  if (!(tol > 0.0) || !std::isfinite(tol) || std::isnan(maxLen)) return false;
  QyDbObjectPointer<QyDbCurve> curve(id, QyDb::kForRead);
  // The class must match exactly; other curves, even ones derived from the spline class, are
  // refused.
  if (curve.openStatus() != Qycore::eOk || curve->isA() != QyDbSpline::desc()) return false;
  QyArray<QyGePoint3d> samples;
  QyArray<double> parameters;
  if (curve->QYDB_CURVE_SAMPLES(tol, samples, parameters) != Qycore::eOk) return false;
  KvArcChain chain(std::vector<QyGePoint3d>(samples.begin(), samples.end()), tol, maxLen);
  const bool started = chain.Run();
  std::vector<std::unique_ptr<QyDbEntity>> made = chain.Take();
  for (std::unique_ptr<QyDbEntity>& entity : made) {
    // Ownership is given up after a successful add; an entity that could not be added is deleted
    // with the list.
    if (KplDbgUtils::addToCurrentSpaceAndClose(entity.get()) == Qycore::eOk)
      (void)entity.release();  // the drawing owns it now
  }
  // Tested after the adding, so lines made without any arc still reach the drawing.
  if (!started || made.empty()) return false;
  if (curve->upgradeOpen() != Qycore::eOk) return false;
  curve->erase();
  return true;
}

}  // namespace sampleapp
