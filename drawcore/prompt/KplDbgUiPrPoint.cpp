/*
 * Asks for one point and stores it only when a value came; after any other answer value() still
 * holds what it held before.
 */
#include "drawcore/prompt/KplDbgUiPrPoint.h"

#include "cadapi/global/KvGlobalInput.h"

int KplDbgUiPrPoint::go() {
  initGet(0);
  const double base[3] = {m_base.x, m_base.y, m_base.z};
  double point[3] = {0, 0, 0};
  const int result = Kv::qyedGetPoint(m_hasBase ? base : nullptr, prompt(), point, m_draw);
  if (result != 5100) return finish(result);
  m_value = QyGePoint3d(point[0], point[1], point[2]);
  return kValue;
}
