/*
 * Asks for a distance under the refusals of the kind mask, and leaves the meaning of an empty
 * input to onEmpty, so a derived class can supply a default without its own go.
 */
#include "drawcore/prompt/KplDbgUiPrDist.h"

#include "cadapi/global/KvGlobalInput.h"

namespace {
// The input option flags that refuse a zero and a negative value.
constexpr int kRefuseZero = 0x2;
constexpr int kRefuseNegative = 0x4;
}  // namespace

int KplDbgUiPrDist::go() {
  int flags = 0;
  if ((m_kind & kNoZero) != 0) flags |= kRefuseZero;
  if ((m_kind & kNoNegative) != 0) flags |= kRefuseNegative;
  initGet(flags);
  const double base[3] = {m_base.x, m_base.y, m_base.z};
  double distance = 0.0;
  // Cleared before the call so that an answer from an earlier go does not linger.
  m_typed = false;
  const int result =
      Kv::qyedGetDist(m_hasBase ? base : nullptr, prompt(), &distance, m_draw, &m_typed);
  if (result == 5100) {
    m_value = distance;
    return kValue;
  }
  const int status = finish(result);
  return status == kEmpty ? onEmpty() : status;
}
