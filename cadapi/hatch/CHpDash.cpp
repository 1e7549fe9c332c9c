/*
 * Walks the dashes and the filled intervals of a line side by side. Start places the first dash,
 * and EmitLine emits overlaps, advancing whichever of dash and interval ends first.
 */
#include "cadapi/hatch/CHpDash.h"

#include <algorithm>
#include <cmath>

#include "cadapi/hatch/CHpInstance.h"

CHpDash::CHpDash(const double* dashes, int32_t count, double period)
    : m_lastIndex(count - 1), m_dashes(dashes), m_period(period), m_inversePeriod(1.0 / period) {}

void CHpDash::Start(double firstCrossing) {
  // With dashes 5 and -3 a crossing at 19 gives k = 2 and the dash 16 to 21.
  const double k = std::floor(firstCrossing * m_inversePeriod);
  m_dashStart = k * m_period;
  m_index = 0;
  m_periodCounter = 0;
  m_dashEnd = m_dashStart + std::fabs(m_dashes[0]);
  m_failed = false;
  if (m_dashes[0] < 0.0) m_failed = !NextDrawnDash();
}

bool CHpDash::NextDrawnDash() {
  do {
    m_dashStart = m_dashEnd;
    if (m_index == m_lastIndex) {
      m_index = 0;
      if (m_periodCounter >= kMaxPeriods) return false;
      ++m_periodCounter;
    } else {
      ++m_index;
    }
    m_dashEnd = m_dashStart + std::fabs(m_dashes[m_index]);
  } while (m_dashes[m_index] < 0.0);
  return true;
}

bool CHpDash::EmitLine(const double direction[2], CHpInstance& line, bool& done) {
  if (m_failed) return false;
  done = line.Count() - line.CurrentCrossing() < 2;
  while (!done) {
    const int32_t i = line.CurrentCrossing();
    const double a = std::max(m_dashStart, line[i]);
    double b;
    if (m_dashEnd >= line[i + 1]) {
      b = line[i + 1];
      line.SetCurrentCrossing(i + 2);
      done = line.Count() - (i + 2) < 2;
    } else {
      b = m_dashEnd;
      if (!NextDrawnDash()) return false;
    }
    // The dash may end before the interval begins: for a crossing at 22 and the dash 16 to 21, a
    // exceeds b and nothing is emitted.
    if (a <= b && !line.EmitSegment(direction, a, b)) return false;
  }
  return true;
}
