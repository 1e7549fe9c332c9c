/*
 * Turns the kind mask into input flags, asks for the angle and sorts the result: a value is
 * stored, an empty input goes to onEmpty, and a keyword or cancel is answered as finish gives it.
 */
#include "drawcore/prompt/KplDbgUiPrAngle.h"

#include "cadapi/global/KvGlobalInput.h"

namespace {
constexpr int kRefuseZero = 0x2;
constexpr int kRefuseNegative = 0x4;
}  // namespace

int KplDbgUiPrAngle::go() {
  int flags = 0;
  // The two masks use different bits, so they are mapped one by one: kind 3 becomes 0x2 | 0x4 =
  // 0x6.
  if ((m_kind & kNoZero) != 0) flags |= kRefuseZero;
  if ((m_kind & kNoNegative) != 0) flags |= kRefuseNegative;
  initGet(flags);
  const double base[3] = {m_base.x, m_base.y, m_base.z};
  double angle = 0.0;
  const int result = Kv::qyedGetAngle(m_hasBase ? base : nullptr, prompt(), &angle, m_draw);
  if (result == 5100) {
    m_value = angle;
    return kValue;
  }
  const int status = finish(result);
  return status == kEmpty ? onEmpty() : status;
}
